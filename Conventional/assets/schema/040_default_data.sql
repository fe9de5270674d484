-- The settings of the default configuration that the items built so far
-- read. The build writes the default data file from these rows, and every
-- load of that file brings them back.
INSERT INTO StaticDataTable (FieldID, theData) VALUES
    ('chkSelcallEnabled', '0'),
    ('txtUserSecurityPIN', 'NONE'),
    ('txtDTMFEmergencySequence', 'NONE');

-- The default configuration's one channel, as the channels page adds a
-- channel to the default data (a universal-band radio): the radio needs at
-- least one channel, so a new configuration opens with it and can be saved
-- and programmed as it is.
INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Rx, CTCSS_DCS_Tx, TxDeviation, TxPowerLevel,
                          Squelch, Network_ID, SecureMode) VALUES
    (1, '   CHAN1', '0', '0', 'NONE', 'NONE', '3', '3', '0', 'NONE', '0');

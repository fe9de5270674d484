-- The settings of the default configuration that the items built so far
-- read. The build writes the default data file from these rows, and every
-- load of that file brings them back.
INSERT INTO StaticDataTable (FieldID, theData) VALUES
    ('chkSelcallEnabled', '0'),
    ('txtUserSecurityPIN', 'NONE'),
    ('txtDTMFEmergencySequence', 'NONE');

-- Tables of the calibration program's working database.

-- Single values of the radio in hand, keyed by the name of the page control
-- that edits them or of the calibration constant; emptied at every start.
CREATE TABLE StaticDataTable (
    FieldID TEXT NOT NULL COLLATE NOCASE,
    TheData TEXT
);
CREATE UNIQUE INDEX StaticDataIndex ON StaticDataTable (FieldID);

-- Reference values of each band. Decimal numbers are text with "." as the
-- decimal separator; frequencies in MHz, the IF offset in Hz (signed).
CREATE TABLE EditBandData (
    Band TEXT NOT NULL,
    Description TEXT,
    High_Power_Value INTEGER,
    Mid_Power_Ratio TEXT,
    Low_Power_Ratio TEXT,
    IF_Offset INTEGER,
    SINAD_Nar_Nar TEXT,
    SINAD_Nar_Med TEXT,
    SINAD_Nar_Wid TEXT,
    SINAD_Wid_Med TEXT,
    SINAD_Wid_Wid TEXT,
    Tx_Freq_0 TEXT,
    Tx_Freq_1 TEXT,
    Tx_Freq_2 TEXT,
    Tx_Freq_3 TEXT,
    Tx_Freq_4 TEXT,
    Rx_Freq_0 TEXT,
    Rx_Freq_1 TEXT,
    Rx_Freq_2 TEXT,
    Rx_Freq_3 TEXT,
    Rx_Freq_4 TEXT
);
CREATE UNIQUE INDEX "EditBandData:Band" ON EditBandData (Band);

-- Squelch threshold limits of each band, as the squelch data editor edits them.
CREATE TABLE EditKV47SquelchData (
    Band TEXT NOT NULL,
    NBMaxOpen INTEGER,
    NBMaxClose INTEGER,
    NBMinOpen INTEGER,
    NBMinClose INTEGER,
    MBMaxOpen INTEGER,
    MBMaxClose INTEGER,
    MBMinOpen INTEGER,
    MBMinClose INTEGER,
    WBMaxOpen INTEGER,
    WBMaxClose INTEGER,
    WBMinOpen INTEGER,
    WBMinClose INTEGER
);
CREATE UNIQUE INDEX "EditKV47SquelchData:Band" ON EditKV47SquelchData (Band);

-- Two tables of the same columns: the reference limits that the squelch data
-- editor copies back, and the limits of the single-squelch page.
CREATE TABLE OriginalKV47SquelchData AS SELECT * FROM EditKV47SquelchData WHERE 0;
CREATE UNIQUE INDEX "OriginalKV47SquelchData:Band" ON OriginalKV47SquelchData (Band);
CREATE TABLE BetaKV47SquelchData AS SELECT * FROM EditKV47SquelchData WHERE 0;
CREATE UNIQUE INDEX "BetaKV47SquelchData:Band" ON BetaKV47SquelchData (Band);

-- Kept open for the run; nothing reads or writes it.
CREATE TABLE EditAdvancedSettings (
    FieldID TEXT NOT NULL COLLATE NOCASE,
    TheData TEXT
);
CREATE UNIQUE INDEX AdvancedSettingsIndex ON EditAdvancedSettings (FieldID);

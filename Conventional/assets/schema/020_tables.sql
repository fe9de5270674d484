-- The record tables of the working database. Each table starts with the
-- columns by which its rows are known (ident, name); the transforms and pages
-- that fill a table add the columns they need. Rows keep the order in which
-- they were added.

-- Configuration tables, emptied before every load.
CREATE TABLE ChannelTable (
    ChanID INTEGER,
    ChanName TEXT
);
CREATE TABLE SelcallTable (
    SelcallID INTEGER,
    ToneSet TEXT
);
CREATE TABLE ScanGroupTable (
    ScanGroupID INTEGER,
    ScanGroupName TEXT
);
CREATE TABLE DTMFTable (
    DTMF_ID INTEGER,
    DTMFPreset TEXT
);
CREATE TABLE AlphaSymbolsTable (
    AlphaName TEXT,
    AlphaNumber TEXT
);
CREATE TABLE StatusLabelsTable (
    StatusDigits TEXT,
    StatusLabel TEXT
);
CREATE TABLE BirdieChannelTable (
    BirdieChannelID INTEGER
);
CREATE TABLE ChanSigPresetsTable (
    PresetLabel TEXT
);
CREATE TABLE ToneSetTable (
    ToneNumber INTEGER,
    ToneFreq TEXT
);
CREATE TABLE ChannelSelectionTable (
    ChannelID INTEGER
);
CREATE TABLE NetworkTable (
    NetworkID INTEGER
);
CREATE TABLE MDC1200Table (
    MDC1200ID INTEGER
);
CREATE TABLE GStarTable (
    GStarID INTEGER
);
CREATE TABLE TwoToneTable (
    TwoToneID INTEGER
);
CREATE TABLE MDC1200_ANITable (
    MDC1200ID TEXT,
    Label TEXT
);
CREATE TABLE AudibleToneTable (
    ToneID INTEGER
);

-- The user-defined menu and the radio messages, which survive every load,
-- are in 060_menu_messages.sql.

-- Reference lists of the sub-audible signalling codes (rows in
-- 030_signalling_codes.sql).
CREATE TABLE CTCSSTable (
    CTCSSTone TEXT
);
CREATE TABLE DCSTable (
    DCSTone TEXT
);
CREATE TABLE DCS_CTCSSTable (
    DCS_CTCSSTone TEXT,
    DCS_CTCSSValue TEXT
);

-- The record tables of the working database. Each table starts with the
-- columns by which its rows are known (ident, name); the transforms and pages
-- that fill a table add the columns they need. Rows keep the order in which
-- they were added.

-- Configuration tables, emptied before every load.
CREATE TABLE ChannelTable (
    ChanID INTEGER,
    ChanName TEXT,
    RxFreq TEXT,
    TxFreq TEXT,
    CTCSS_DCS_Tx TEXT,
    CTCSS_DCS_Rx TEXT,
    TxDeviation TEXT,
    TxPowerLevel TEXT,
    Squelch TEXT,
    SecureMode TEXT,
    Network_ID TEXT,
    Selcall_ID TEXT,
    DTMF_ID TEXT
);
CREATE TABLE SelcallTable (
    SelcallID INTEGER,
    ToneSet TEXT
);
CREATE TABLE ScanGroupTable (
    ScanGroupID INTEGER,
    ScanGroupName TEXT,
    ScanGroupType TEXT,
    ScanGroupUser TEXT,
    ScanGroupMem1 TEXT,
    ScanGroupMem2 TEXT,
    ScanGroupMem3 TEXT,
    ScanGroupMem4 TEXT,
    ScanGroupMem5 TEXT,
    ScanGroupMem6 TEXT,
    ScanGroupMem7 TEXT,
    ScanGroupMem8 TEXT,
    ScanGroupMem9 TEXT,
    ScanGroupMem10 TEXT,
    ScanGroupMem11 TEXT,
    ScanGroupMem12 TEXT,
    ScanGroupMem13 TEXT,
    ScanGroupMem14 TEXT,
    ScanGroupMem15 TEXT,
    ScanGroupMem16 TEXT,
    ScanGroupFastVote TEXT
);
CREATE TABLE DTMFTable (
    DTMF_ID INTEGER,
    DTMFPreset TEXT
);
CREATE TABLE AlphaSymbolsTable (
    AlphaID INTEGER PRIMARY KEY,
    AlphaName TEXT,
    AlphaNewChannel TEXT,
    AlphaNewStatus TEXT,
    AlphaType TEXT,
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
    NetworkID INTEGER,
    RxSignallingType TEXT,
    RxSignallingID TEXT,
    TxSignallingType TEXT,
    TxSignallingID TEXT,
    LeadingANI TEXT,
    SelectiveCallMute INTEGER,
    DTMFID TEXT,
    RandomANI INTEGER,
    TrailingANI INTEGER,
    ProceedToTalk INTEGER,
    EmergencyFlag INTEGER,
    ANISuppressionTimer INTEGER,
    EmergencyChannelType TEXT,
    EmergencyChannel TEXT,
    NumberCallOuts INTEGER,
    CallOutRepeatInterval INTEGER,
    CyclingType TEXT,
    NumberCycles INTEGER,
    RxCycleTime INTEGER,
    ForcedAudioMute INTEGER,
    TxCycleTime INTEGER,
    EmergencyANI INTEGER,
    UseDTMF INTEGER,
    RepeaterInSequence INTEGER,
    EmergencySequence TEXT,
    CallOutType TEXT,
    SignallingEmphasis INTEGER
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

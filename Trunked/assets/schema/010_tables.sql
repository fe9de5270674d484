-- The working database of the trunked programming program. Radio-wide
-- settings are the columns of the one row of CommonData, the settings of
-- each network the columns of its row of NonGridData (the row of network n
-- is the n-th row and holds n in Network), and the grids of each network
-- its own tables (020_grid_tables.sql). Flags are stored as 1 and 0, texts
-- as the user sees them (translated words in the interface language of the
-- moment). The pages and transforms that fill a table add the columns they
-- need.

CREATE TABLE CommonData (
    RadioSerialNumber TEXT,
    CBSN TEXT,
    UserSecurityPIN TEXT,
    ESSN TEXT,
    RadioMessageLanguage TEXT,
    MPTDynRegroup INTEGER,
    ESN TEXT,
    ManufacturersCode TEXT,
    ModelCode TEXT,
    BarAccess TEXT,
    BarFrequency TEXT,
    MinVolumeLevel INTEGER,
    ScramblerFrequency TEXT,
    DisplayEncryptionCode TEXT,
    FlatAudio INTEGER,
    UseExtMic INTEGER,
    NumEncryptionCodes INTEGER,
    BoardOption INTEGER,
    MaxVolumeLevel INTEGER,
    MinToneVolume INTEGER,
    MaxToneVolume INTEGER,
    AudIndSelect INTEGER,
    EnhancedAudio INTEGER,
    RadioModel TEXT,
    ProductCode TEXT,
    RadioBand TEXT,
    BandWidth TEXT
);
INSERT INTO CommonData (RadioMessageLanguage) VALUES ('English');

CREATE TABLE NonGridData (
    Network INTEGER,
    -- A new network's name until its data or AddSystem names it.
    NetworkName TEXT DEFAULT 'NETWORK1',
    NetworkType TEXT,
    MultipleRegistration INTEGER,
    st INTEGER,
    BacklightingTimer INTEGER,
    PowerReductionLevel INTEGER,
    PowerUpMessageLine1 TEXT,
    PowerUpMessageLine2 TEXT,
    EmergencyCallString TEXT,
    SilentSOSCalls INTEGER,
    SOSNumberRetries INTEGER,
    SOSCallTimeLimit INTEGER,
    SOSRxTime INTEGER,
    SOSTxTime INTEGER,
    SOSRxMute INTEGER,
    MimicFOACSU INTEGER,
    IndividualCallPattern TEXT,
    PABXCallPattern TEXT,
    PSTNCallPattern TEXT,
    StatusCallPattern TEXT,
    SDMCallPattern TEXT,
    EmergencyCallPattern TEXT,
    IncludeCallPattern TEXT,
    StatusAlertDuration INTEGER,
    SDMAlertDuration INTEGER,
    FOACSUAlertDuration INTEGER,
    IndividualTones TEXT,
    GroupTones TEXT,
    EmergencyTones TEXT,
    QueueTones TEXT,
    CancelSOSOverride TEXT,
    EnableOutOfServiceIndicator INTEGER,
    ServiceLossDuration INTEGER,
    TGITimer INTEGER,
    TGGTimer INTEGER,
    ShortMenu1 TEXT,
    ShortMenu2 TEXT,
    ShortMenu3 TEXT,
    ShortMenuMode TEXT,
    TiltAngle INTEGER,
    NoMovement INTEGER,
    ManDown INTEGER,
    KeyPressSensing INTEGER,
    SearchAlert INTEGER,
    TalkerID TEXT,
    MDInactivityTimer INTEGER,
    NoMovementInactivityTimer INTEGER,
    FuncKey1Long TEXT,
    FuncKey1Short TEXT,
    FuncKey2Long TEXT,
    FuncKey2Short TEXT,
    TopKeyLong TEXT,
    TopKeyShort TEXT,
    ExternalFuncKey1Short TEXT,
    ExternalFuncKey2Short TEXT,
    ExternalFuncKey1Long TEXT,
    ExternalFuncKey2Long TEXT,
    StatusCalls INTEGER,
    PABXCalls INTEGER,
    PSTNCalls INTEGER,
    InterfleetCalls INTEGER,
    AbbreviatedDialling INTEGER DEFAULT 0,
    HuntTypeOnExpNENR TEXT,
    TxInhibitOnBusy TEXT,
    SiteSelect INTEGER,
    ManualDTMFDialling INTEGER
);
INSERT INTO NonGridData (Network, NetworkName) VALUES (1, '');

-- The radio's message texts being edited and their factory copy, one column
-- per language.
CREATE TABLE UserDefinedRadioMessages (
    MessageID INTEGER,
    RMEnglish TEXT,
    RMFrench TEXT,
    RMSpanish TEXT,
    RMGerman TEXT,
    RMItalian TEXT,
    RMPortuguese TEXT
);
CREATE TABLE UserDefinedRadioMessagesOriginal (
    MessageID INTEGER,
    RMEnglish TEXT,
    RMFrench TEXT,
    RMSpanish TEXT,
    RMGerman TEXT,
    RMItalian TEXT,
    RMPortuguese TEXT
);

-- The audible indicators' tone settings, one row per indicator (1 to 42).
CREATE TABLE AudibleToneData (
    IndicatorID INTEGER,
    ToneVolume INTEGER
);

-- The radio's user menu: one row per entry, its number in the radio's menu
-- item, the label the radio shows, whether it is ticked (and its default
-- tick), the function it invokes, the models that have it and the default
-- label of each language.
CREATE TABLE RadioMenuTreeCurrent (
    Offset INTEGER,
    CurrentLabel TEXT,
    Checked INTEGER,
    DefaultValue INTEGER,
    FunctionLabel TEXT,
    ModelList TEXT,
    EnglishFactory TEXT,
    EnglishDefault TEXT,
    FrenchDefault TEXT,
    SpanishDefault TEXT,
    GermanDefault TEXT,
    ItalianDefault TEXT,
    PortugueseDefault TEXT
);

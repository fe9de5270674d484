-- The channel signalling presets, the channel selector, the signalling
-- systems (MDC1200, two-tone, G-Star), the MDC1200 identity labels, the
-- networks and the audible tone volumes with every column their items use;
-- these replace the first forms of 020_tables.sql. A network's columns
-- default to the values a new network gets.

DROP TABLE ChanSigPresetsTable;
CREATE TABLE ChanSigPresetsTable (
    PresetLabel TEXT,
    TxSignal TEXT,
    RxSignal TEXT
);

DROP TABLE ChannelSelectionTable;
CREATE TABLE ChannelSelectionTable (
    ChannelID INTEGER
);

DROP TABLE MDC1200Table;
CREATE TABLE MDC1200Table (
    MDC1200ID INTEGER,
    RadioID TEXT,
    LeadInDelay INTEGER,
    LeadOutDelay INTEGER
);

-- Tones in hertz as text with the user's decimal symbol ("0.0": not in
-- use), durations in milliseconds, flags 0 or 1.
DROP TABLE TwoToneTable;
CREATE TABLE TwoToneTable (
    TwoToneID INTEGER,
    CNEFormat INTEGER,
    CustomTone INTEGER,
    ToneA TEXT,
    ToneB TEXT,
    ToneC TEXT,
    ToneD TEXT,
    CustToneA TEXT,
    CustToneB TEXT,
    CustToneC TEXT,
    CustToneD TEXT,
    MinFirstTone INTEGER,
    MaxFirstTone INTEGER,
    MinGapPeriod INTEGER,
    MaxGapPeriod INTEGER,
    Min2ndTone INTEGER,
    Max2ndTone INTEGER,
    MinAllCallTone INTEGER,
    MaxAllCallTone INTEGER,
    DecodeIndividualCall INTEGER,
    DecodeGroupCall INTEGER,
    DecodeSuperGroupCall INTEGER
);

DROP TABLE GStarTable;
CREATE TABLE GStarTable (
    GStarID INTEGER,
    ANIID INTEGER,
    LeadInDelay INTEGER,
    LeadOutDelay INTEGER
);

DROP TABLE MDC1200_ANITable;
CREATE TABLE MDC1200_ANITable (
    MDC1200ID TEXT,
    Label TEXT
);

DROP TABLE NetworkTable;
CREATE TABLE NetworkTable (
    NetworkID INTEGER,
    RxSignallingType TEXT DEFAULT 'NONE',
    RxSignallingID TEXT DEFAULT 'NONE',
    TxSignallingType TEXT DEFAULT 'NONE',
    TxSignallingID TEXT DEFAULT 'NONE',
    LeadingANI TEXT DEFAULT 'Disabled',
    SelectiveCallMute INTEGER DEFAULT 0,
    DTMFID TEXT DEFAULT 'NONE',
    RandomANI INTEGER DEFAULT 0,
    TrailingANI INTEGER DEFAULT 0,
    ProceedToTalk INTEGER DEFAULT 0,
    EmergencyFlag INTEGER DEFAULT 0,
    ANISuppressionTimer INTEGER DEFAULT 30,
    EmergencyChannelType TEXT DEFAULT 'Current',
    EmergencyChannel TEXT DEFAULT 'NONE',
    NumberCallOuts INTEGER DEFAULT 3,
    CallOutRepeatInterval INTEGER DEFAULT 5,
    CyclingType TEXT DEFAULT 'Fixed',
    NumberCycles INTEGER DEFAULT 30,
    RxCycleTime INTEGER DEFAULT 10,
    ForcedAudioMute INTEGER DEFAULT 0,
    TxCycleTime INTEGER DEFAULT 10,
    EmergencyANI INTEGER DEFAULT 0,
    UseDTMF INTEGER DEFAULT 0,
    RepeaterInSequence INTEGER DEFAULT 0,
    EmergencySequence TEXT DEFAULT '',
    CallOutType TEXT DEFAULT 'Disabled',
    SignallingEmphasis INTEGER DEFAULT 0
);

-- ToneID 255 stands for all indicators together.
DROP TABLE AudibleToneTable;
CREATE TABLE AudibleToneTable (
    ToneID INTEGER,
    MinimumVolume INTEGER,
    MaximumVolume INTEGER
);

INSERT INTO StaticDataTable (FieldID, theData) VALUES
    ('txtDTMFEmergencyChannel', 'NONE'),
    ('txtDTMFRetries', '3'),
    ('txtDTMFRetryInterval', '5'),
    ('cboAudIndSelect', 'Radio');

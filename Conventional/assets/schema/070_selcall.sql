-- The selcall systems, one row per system, with every column the selcall
-- pages and the selcall systems item use; the working table of the
-- user-defined tone set; the radio-wide selcall settings. Both tables
-- replace the first forms of 020_tables.sql.

DROP TABLE SelcallTable;
CREATE TABLE SelcallTable (
    SelcallId INTEGER,
    TxFormat TEXT,
    TxFormatBurstOrder TEXT,
    TxFormatBBurstLength INTEGER,
    TxFormatCBurstLength INTEGER,
    TxFormatRBurstLength INTEGER,
    TxFormatSBurstLength INTEGER,
    TxFormatGap1Length INTEGER,
    TxFormatGap2Length INTEGER,
    TxFormatGap3Length INTEGER,
    RxFormat TEXT,
    RxFormatBurstOrder TEXT,
    RxFormatCBurstLength INTEGER,
    RxFormatRBurstLength INTEGER,
    RxFormatSBurstLength INTEGER,
    RxFormatGap1Length INTEGER,
    RxFormatGap2Length INTEGER,
    RxDecodeSequence1 TEXT,
    RxDecodeSequence2 TEXT,
    RMRSequence TEXT,
    SelcallMuting TEXT,
    FCSTxCall TEXT,
    FCSStatus TEXT,
    FCSRepeater TEXT,
    FCSCallerID TEXT,
    VCSTxCall TEXT,
    VCSStatus TEXT,
    VCSRepeater TEXT,
    VCSCallerID TEXT,
    FuncKeyPresetCall1 TEXT,
    FuncKeyPresetCall2 TEXT,
    ANISequence TEXT,
    AutoAckSequence TEXT,
    RBISPreset1 TEXT,
    RBISPreset2 TEXT,
    RBISANI TEXT,
    RBISAutoAck TEXT,
    ToneSet TEXT,
    TonePeriod TEXT,
    GapPeriod TEXT,
    FirstTone TEXT,
    LeadInTone TEXT,
    LeadInDelay INTEGER,
    RepAccessTone TEXT,
    RepAccessToneDuration INTEGER,
    GroupTone TEXT,
    GroupFormat TEXT
);

-- Frequencies and decode bounds as four hex digits (so that their text
-- order is their numeric order), tone numbers as numbers.
DROP TABLE ToneSetTable;
CREATE TABLE ToneSetTable (
    ToneNumber INTEGER,
    ToneFreq TEXT,
    LowerBound TEXT,
    UpperBound TEXT
);

INSERT INTO StaticDataTable (FieldID, theData) VALUES
    ('txtSeq1AlertPattern', '11001100'),
    ('txtSeq1InternalAlertDuration', '30'),
    ('txtSeq2AlertPattern', '11111000'),
    ('txtSeq2InternalAlertDuration', '30'),
    ('txtGCDAlertPattern', '11111110'),
    ('txtGCDInternalAlertDuration', '5'),
    ('txtPCDAlertPattern', '10101010'),
    ('txtPCDInternalAlertDuration', '250'),
    ('txtPriorityCallControlStatus', 'NONE'),
    ('txtQuietInterrogationControlStatus', 'NONE'),
    ('txtAcitvateStunControlStatus', 'NONE'),
    ('txtDeactivateStunControlStatus', 'NONE'),
    ('txtDiversionStatus', 'NONE'),
    ('txtDiversionChannnel', 'NONE'),
    ('txtNumNoAckRetries', '0'),
    ('txtWaitForAck', '6'),
    ('txtSwitchToChannel', 'NONE'),
    ('txtTxCycling', '0'),
    ('chkRepeaterBurstInSequence', '0'),
    ('txtRxCycling', '0'),
    ('txtEmergencySelcallSeq', 'NONE'),
    ('EmergencySelcallGroupTone', 'A');

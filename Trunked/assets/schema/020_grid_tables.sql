-- The grid tables of the four networks: "System", the network number and
-- the base name. All four sets exist whatever the number of networks in
-- use, and the four tables of one base name have the same columns. Each
-- starts with the number by which its rows are known; the pages that fill a
-- grid add the columns they need.

-- Network 1.
CREATE TABLE System1AcqAuthTable (
    ID INTEGER
);
CREATE TABLE System1ConventionalChannels (
    ID INTEGER
);
CREATE TABLE System1FleetStructGridTable (
    ID INTEGER
);
CREATE TABLE System1GroupGridTable (
    ID INTEGER
);
CREATE TABLE System1LookupTable (
    ID INTEGER
);
CREATE TABLE System1NDDPrefTable (
    ID INTEGER
);
CREATE TABLE System1NetworkIDCode (
    ID INTEGER
);
CREATE TABLE System1NonApplicableChannels (
    ID INTEGER
);
CREATE TABLE System1NormalHuntChannels (
    ID INTEGER
);
CREATE TABLE System1PresetCalls (
    ID INTEGER
);
CREATE TABLE System1TrunkedChannelBlocks (
    ID INTEGER,
    ChanStart TEXT,
    ChanStop INTEGER,
    Spacing TEXT,
    RxFreq TEXT,
    TxFreq TEXT,
    TxDev TEXT,
    PowerLevel TEXT,
    CTCSSRx TEXT,
    CTCSSTx TEXT
);
CREATE TABLE System1StatusLabelTable (
    ID INTEGER
);
CREATE TABLE System1SelectiveScan (
    ID INTEGER
);
CREATE TABLE System1SDMTable (
    ID INTEGER
);

-- Network 2.
CREATE TABLE System2AcqAuthTable (
    ID INTEGER
);
CREATE TABLE System2ConventionalChannels (
    ID INTEGER
);
CREATE TABLE System2FleetStructGridTable (
    ID INTEGER
);
CREATE TABLE System2GroupGridTable (
    ID INTEGER
);
CREATE TABLE System2LookupTable (
    ID INTEGER
);
CREATE TABLE System2NDDPrefTable (
    ID INTEGER
);
CREATE TABLE System2NetworkIDCode (
    ID INTEGER
);
CREATE TABLE System2NonApplicableChannels (
    ID INTEGER
);
CREATE TABLE System2NormalHuntChannels (
    ID INTEGER
);
CREATE TABLE System2PresetCalls (
    ID INTEGER
);
CREATE TABLE System2TrunkedChannelBlocks (
    ID INTEGER,
    ChanStart TEXT,
    ChanStop INTEGER,
    Spacing TEXT,
    RxFreq TEXT,
    TxFreq TEXT,
    TxDev TEXT,
    PowerLevel TEXT,
    CTCSSRx TEXT,
    CTCSSTx TEXT
);
CREATE TABLE System2StatusLabelTable (
    ID INTEGER
);
CREATE TABLE System2SelectiveScan (
    ID INTEGER
);
CREATE TABLE System2SDMTable (
    ID INTEGER
);

-- Network 3.
CREATE TABLE System3AcqAuthTable (
    ID INTEGER
);
CREATE TABLE System3ConventionalChannels (
    ID INTEGER
);
CREATE TABLE System3FleetStructGridTable (
    ID INTEGER
);
CREATE TABLE System3GroupGridTable (
    ID INTEGER
);
CREATE TABLE System3LookupTable (
    ID INTEGER
);
CREATE TABLE System3NDDPrefTable (
    ID INTEGER
);
CREATE TABLE System3NetworkIDCode (
    ID INTEGER
);
CREATE TABLE System3NonApplicableChannels (
    ID INTEGER
);
CREATE TABLE System3NormalHuntChannels (
    ID INTEGER
);
CREATE TABLE System3PresetCalls (
    ID INTEGER
);
CREATE TABLE System3TrunkedChannelBlocks (
    ID INTEGER,
    ChanStart TEXT,
    ChanStop INTEGER,
    Spacing TEXT,
    RxFreq TEXT,
    TxFreq TEXT,
    TxDev TEXT,
    PowerLevel TEXT,
    CTCSSRx TEXT,
    CTCSSTx TEXT
);
CREATE TABLE System3StatusLabelTable (
    ID INTEGER
);
CREATE TABLE System3SelectiveScan (
    ID INTEGER
);
CREATE TABLE System3SDMTable (
    ID INTEGER
);

-- Network 4.
CREATE TABLE System4AcqAuthTable (
    ID INTEGER
);
CREATE TABLE System4ConventionalChannels (
    ID INTEGER
);
CREATE TABLE System4FleetStructGridTable (
    ID INTEGER
);
CREATE TABLE System4GroupGridTable (
    ID INTEGER
);
CREATE TABLE System4LookupTable (
    ID INTEGER
);
CREATE TABLE System4NDDPrefTable (
    ID INTEGER
);
CREATE TABLE System4NetworkIDCode (
    ID INTEGER
);
CREATE TABLE System4NonApplicableChannels (
    ID INTEGER
);
CREATE TABLE System4NormalHuntChannels (
    ID INTEGER
);
CREATE TABLE System4PresetCalls (
    ID INTEGER
);
CREATE TABLE System4TrunkedChannelBlocks (
    ID INTEGER,
    ChanStart TEXT,
    ChanStop INTEGER,
    Spacing TEXT,
    RxFreq TEXT,
    TxFreq TEXT,
    TxDev TEXT,
    PowerLevel TEXT,
    CTCSSRx TEXT,
    CTCSSTx TEXT
);
CREATE TABLE System4StatusLabelTable (
    ID INTEGER
);
CREATE TABLE System4SelectiveScan (
    ID INTEGER
);
CREATE TABLE System4SDMTable (
    ID INTEGER
);

-- The network identity, the short data messages, the preset calls and the
-- five-digit lookup of each network.

-- Network 1.
ALTER TABLE System1SDMTable ADD COLUMN Preset TEXT;
ALTER TABLE System1NetworkIDCode ADD COLUMN Code INTEGER;
ALTER TABLE System1PresetCalls ADD COLUMN PresetID INTEGER;
ALTER TABLE System1PresetCalls ADD COLUMN CallString TEXT;
CREATE INDEX "System1PresetCalls:PresetID" ON System1PresetCalls (PresetID);
ALTER TABLE System1LookupTable ADD COLUMN Shortcut TEXT;
ALTER TABLE System1LookupTable ADD COLUMN FleetType TEXT;
ALTER TABLE System1LookupTable ADD COLUMN Prefix INTEGER;
ALTER TABLE System1LookupTable ADD COLUMN FleetNumber INTEGER;
ALTER TABLE System1LookupTable ADD COLUMN HighestNumInFlt INTEGER;

-- Network 2.
ALTER TABLE System2SDMTable ADD COLUMN Preset TEXT;
ALTER TABLE System2NetworkIDCode ADD COLUMN Code INTEGER;
ALTER TABLE System2PresetCalls ADD COLUMN PresetID INTEGER;
ALTER TABLE System2PresetCalls ADD COLUMN CallString TEXT;
CREATE INDEX "System2PresetCalls:PresetID" ON System2PresetCalls (PresetID);
ALTER TABLE System2LookupTable ADD COLUMN Shortcut TEXT;
ALTER TABLE System2LookupTable ADD COLUMN FleetType TEXT;
ALTER TABLE System2LookupTable ADD COLUMN Prefix INTEGER;
ALTER TABLE System2LookupTable ADD COLUMN FleetNumber INTEGER;
ALTER TABLE System2LookupTable ADD COLUMN HighestNumInFlt INTEGER;

-- Network 3.
ALTER TABLE System3SDMTable ADD COLUMN Preset TEXT;
ALTER TABLE System3NetworkIDCode ADD COLUMN Code INTEGER;
ALTER TABLE System3PresetCalls ADD COLUMN PresetID INTEGER;
ALTER TABLE System3PresetCalls ADD COLUMN CallString TEXT;
CREATE INDEX "System3PresetCalls:PresetID" ON System3PresetCalls (PresetID);
ALTER TABLE System3LookupTable ADD COLUMN Shortcut TEXT;
ALTER TABLE System3LookupTable ADD COLUMN FleetType TEXT;
ALTER TABLE System3LookupTable ADD COLUMN Prefix INTEGER;
ALTER TABLE System3LookupTable ADD COLUMN FleetNumber INTEGER;
ALTER TABLE System3LookupTable ADD COLUMN HighestNumInFlt INTEGER;

-- Network 4.
ALTER TABLE System4SDMTable ADD COLUMN Preset TEXT;
ALTER TABLE System4NetworkIDCode ADD COLUMN Code INTEGER;
ALTER TABLE System4PresetCalls ADD COLUMN PresetID INTEGER;
ALTER TABLE System4PresetCalls ADD COLUMN CallString TEXT;
CREATE INDEX "System4PresetCalls:PresetID" ON System4PresetCalls (PresetID);
ALTER TABLE System4LookupTable ADD COLUMN Shortcut TEXT;
ALTER TABLE System4LookupTable ADD COLUMN FleetType TEXT;
ALTER TABLE System4LookupTable ADD COLUMN Prefix INTEGER;
ALTER TABLE System4LookupTable ADD COLUMN FleetNumber INTEGER;
ALTER TABLE System4LookupTable ADD COLUMN HighestNumInFlt INTEGER;

-- The network's numbering (beside the dialling scheme, the fleet prefix and
-- fleet number of 042): the radio's unit number, the individual and group
-- number ranges and the radio's ANN number, whose parts are texts (a fleet
-- of a small or mini ANN fleet has two digits, "05"); the defaults are the
-- values that reading all-zero items gives.
ALTER TABLE NonGridData ADD COLUMN ANNLeadingDigit TEXT DEFAULT '';
ALTER TABLE NonGridData ADD COLUMN ANNFleet TEXT DEFAULT '';
ALTER TABLE NonGridData ADD COLUMN ANNRadioUnitID TEXT DEFAULT '';
ALTER TABLE NonGridData ADD COLUMN RadioUnitID INTEGER DEFAULT 200;
ALTER TABLE NonGridData ADD COLUMN RangeIndMin INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN RangeIndMax INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN FleetGrpNumber INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN MaxGrpNumberInFleet INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN RangeGrpMin INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN RangeGrpMax INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN MaxNumberOfGroups INTEGER DEFAULT 0;

-- The fleet structure of each network: prefix ranges with the ANN FPP and
-- MEP values and the LMS class boundaries of the CPSX scheme.
ALTER TABLE System1FleetStructGridTable ADD COLUMN StartPrefix INTEGER;
ALTER TABLE System1FleetStructGridTable ADD COLUMN StopPrefix INTEGER;
ALTER TABLE System1FleetStructGridTable ADD COLUMN ANN_FPP INTEGER;
ALTER TABLE System1FleetStructGridTable ADD COLUMN ANN_MEP INTEGER;
ALTER TABLE System1FleetStructGridTable ADD COLUMN LMS_L INTEGER;
ALTER TABLE System1FleetStructGridTable ADD COLUMN LMS_M INTEGER;
ALTER TABLE System1FleetStructGridTable ADD COLUMN LMS_S INTEGER;
ALTER TABLE System2FleetStructGridTable ADD COLUMN StartPrefix INTEGER;
ALTER TABLE System2FleetStructGridTable ADD COLUMN StopPrefix INTEGER;
ALTER TABLE System2FleetStructGridTable ADD COLUMN ANN_FPP INTEGER;
ALTER TABLE System2FleetStructGridTable ADD COLUMN ANN_MEP INTEGER;
ALTER TABLE System2FleetStructGridTable ADD COLUMN LMS_L INTEGER;
ALTER TABLE System2FleetStructGridTable ADD COLUMN LMS_M INTEGER;
ALTER TABLE System2FleetStructGridTable ADD COLUMN LMS_S INTEGER;
ALTER TABLE System3FleetStructGridTable ADD COLUMN StartPrefix INTEGER;
ALTER TABLE System3FleetStructGridTable ADD COLUMN StopPrefix INTEGER;
ALTER TABLE System3FleetStructGridTable ADD COLUMN ANN_FPP INTEGER;
ALTER TABLE System3FleetStructGridTable ADD COLUMN ANN_MEP INTEGER;
ALTER TABLE System3FleetStructGridTable ADD COLUMN LMS_L INTEGER;
ALTER TABLE System3FleetStructGridTable ADD COLUMN LMS_M INTEGER;
ALTER TABLE System3FleetStructGridTable ADD COLUMN LMS_S INTEGER;
ALTER TABLE System4FleetStructGridTable ADD COLUMN StartPrefix INTEGER;
ALTER TABLE System4FleetStructGridTable ADD COLUMN StopPrefix INTEGER;
ALTER TABLE System4FleetStructGridTable ADD COLUMN ANN_FPP INTEGER;
ALTER TABLE System4FleetStructGridTable ADD COLUMN ANN_MEP INTEGER;
ALTER TABLE System4FleetStructGridTable ADD COLUMN LMS_L INTEGER;
ALTER TABLE System4FleetStructGridTable ADD COLUMN LMS_M INTEGER;
ALTER TABLE System4FleetStructGridTable ADD COLUMN LMS_S INTEGER;

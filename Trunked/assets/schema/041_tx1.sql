-- The network's numbering: dialling scheme, fleet prefix, the radio's own
-- fleet and unit number, the individual and group number ranges, the ANN
-- number of the radio, and the prime despatcher and emergency numbers; the
-- defaults are the values that reading all-zero items gives (MPT 1343
-- numbering from prefix 200, fleet 2000).
ALTER TABLE NonGridData ADD COLUMN DiallingScheme TEXT DEFAULT 'MPT 1343';
ALTER TABLE NonGridData ADD COLUMN ANNNumberingModel TEXT DEFAULT 'Small';
ALTER TABLE NonGridData ADD COLUMN FleetNumberPrefix INTEGER DEFAULT 200;
ALTER TABLE NonGridData ADD COLUMN ANNPrefix TEXT DEFAULT '0';
ALTER TABLE NonGridData ADD COLUMN ANNLeadingDigit TEXT DEFAULT '';
ALTER TABLE NonGridData ADD COLUMN ANNFleet TEXT DEFAULT '';
ALTER TABLE NonGridData ADD COLUMN ANNRadioUnitID TEXT DEFAULT '';
ALTER TABLE NonGridData ADD COLUMN FleetIndNumber INTEGER DEFAULT 2000;
ALTER TABLE NonGridData ADD COLUMN RadioUnitID INTEGER DEFAULT 200;
ALTER TABLE NonGridData ADD COLUMN MaxIndNumberInFleet INTEGER DEFAULT 200;
ALTER TABLE NonGridData ADD COLUMN RangeIndMin INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN RangeIndMax INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN FleetGrpNumber INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN MaxGrpNumberInFleet INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN RangeGrpMin INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN RangeGrpMax INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN MaxNumberOfGroups INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN PrimeDespNum INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN PrimeEmergNum INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN PrimeEmergPrefix INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN PrimeEmergIdent INTEGER DEFAULT 0;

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

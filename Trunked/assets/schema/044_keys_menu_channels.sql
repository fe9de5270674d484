-- The columns of the keys and radio menu, the feature and call option
-- flags and the conventional channels. A flag or text that an all-zero
-- option item reads into the database has that value as its default.

-- The feature and call option flags of a network (the kinds of call are
-- allowed when set; abbreviated dialling is off while its limit is 0).
ALTER TABLE NonGridData ADD COLUMN PseudoAirInterface INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN SoftError INTEGER DEFAULT 1;
ALTER TABLE NonGridData ADD COLUMN JoinBusyGroup INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN CallTimerCountUp INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN NokiaTsChannelSupport INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN IgnoreTSCCallTimeLimit INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN FOACSU INTEGER DEFAULT 1;
ALTER TABLE NonGridData ADD COLUMN PreEmphasis TEXT DEFAULT 'Other';
ALTER TABLE NonGridData ADD COLUMN TechnicianCalls INTEGER DEFAULT 1;
ALTER TABLE NonGridData ADD COLUMN InterfleetGroupCalls INTEGER DEFAULT 1;
ALTER TABLE NonGridData ADD COLUMN DoNotDisturb INTEGER DEFAULT 1;
ALTER TABLE NonGridData ADD COLUMN DivertOwnCalls INTEGER DEFAULT 1;
ALTER TABLE NonGridData ADD COLUMN DivertThirdPartyCalls INTEGER DEFAULT 1;
ALTER TABLE NonGridData ADD COLUMN ALLICalls INTEGER DEFAULT 1;
ALTER TABLE NonGridData ADD COLUMN NetworkOpServiceCalls INTEGER DEFAULT 1;
ALTER TABLE NonGridData ADD COLUMN CallbackFacility INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN PTTShiftKey INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN ChannelDisplay INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN DynamicGroupInsert INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN StunRevive INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN LoneWorkerCallType TEXT DEFAULT 'Prime Emergency Number';
ALTER TABLE NonGridData ADD COLUMN ChannelDisplayGroup INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN ReverseToneBurstPhaseShift TEXT DEFAULT '180';
ALTER TABLE NonGridData ADD COLUMN UponError TEXT DEFAULT 'Indicate Error';
ALTER TABLE NonGridData ADD COLUMN DisplayID INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN MenuInitiatesCall INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN ReRegisterPowerUp INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN EnablePriorityScan INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN DefaultMicrophone TEXT DEFAULT 'Top';
ALTER TABLE NonGridData ADD COLUMN AudioNoiseReduction INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN EnabledOnPowerOn INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN WorkerDetection TEXT DEFAULT 'Key Press';
ALTER TABLE NonGridData ADD COLUMN CallbackCancel INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN DeleteSDMCallInTheQueue INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN MAP27 INTEGER DEFAULT 0;

-- Radio-wide: whether the menu lists wrap round.
ALTER TABLE CommonData ADD COLUMN MenuWrap TEXT DEFAULT 'Stop at end of list';

-- The radio menu as a tree: the menu that holds the entry (the top menu is
-- 1) and its order there, "M" for an entry that opens the menu
-- SubMenuFunc, "F" for one that calls the function SubMenuFunc, and the
-- length of its label on the display (8: one line).
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN Menu INTEGER;
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN MenuOrder INTEGER;
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN MFlag TEXT;
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN SubMenuFunc INTEGER;
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN MaxLen INTEGER;

-- The radio functions a menu entry can call, by code, with the partial flag
-- that the menu item carries for each (0: clear; a function without a row
-- here has it set).
CREATE TABLE radiomenufunctions (
    code INTEGER,
    Partial INTEGER
);

-- The conventional channels of each network: the access number (101 to
-- 110), the frequencies in MHz, the deviation (0 wide, 2 medium, 3
-- narrow), the power level (0 to 3), the squelch (1 city, 0 country) and
-- the tone labels.
ALTER TABLE System1ConventionalChannels ADD COLUMN AccessNumber INTEGER;
ALTER TABLE System1ConventionalChannels ADD COLUMN RxFreq TEXT;
ALTER TABLE System1ConventionalChannels ADD COLUMN TxFreq TEXT;
ALTER TABLE System1ConventionalChannels ADD COLUMN TxDev TEXT;
ALTER TABLE System1ConventionalChannels ADD COLUMN PowerLevel TEXT;
ALTER TABLE System1ConventionalChannels ADD COLUMN Squelch TEXT;
ALTER TABLE System1ConventionalChannels ADD COLUMN CTCSSRx TEXT;
ALTER TABLE System1ConventionalChannels ADD COLUMN CTCSSTx TEXT;
ALTER TABLE System2ConventionalChannels ADD COLUMN AccessNumber INTEGER;
ALTER TABLE System2ConventionalChannels ADD COLUMN RxFreq TEXT;
ALTER TABLE System2ConventionalChannels ADD COLUMN TxFreq TEXT;
ALTER TABLE System2ConventionalChannels ADD COLUMN TxDev TEXT;
ALTER TABLE System2ConventionalChannels ADD COLUMN PowerLevel TEXT;
ALTER TABLE System2ConventionalChannels ADD COLUMN Squelch TEXT;
ALTER TABLE System2ConventionalChannels ADD COLUMN CTCSSRx TEXT;
ALTER TABLE System2ConventionalChannels ADD COLUMN CTCSSTx TEXT;
ALTER TABLE System3ConventionalChannels ADD COLUMN AccessNumber INTEGER;
ALTER TABLE System3ConventionalChannels ADD COLUMN RxFreq TEXT;
ALTER TABLE System3ConventionalChannels ADD COLUMN TxFreq TEXT;
ALTER TABLE System3ConventionalChannels ADD COLUMN TxDev TEXT;
ALTER TABLE System3ConventionalChannels ADD COLUMN PowerLevel TEXT;
ALTER TABLE System3ConventionalChannels ADD COLUMN Squelch TEXT;
ALTER TABLE System3ConventionalChannels ADD COLUMN CTCSSRx TEXT;
ALTER TABLE System3ConventionalChannels ADD COLUMN CTCSSTx TEXT;
ALTER TABLE System4ConventionalChannels ADD COLUMN AccessNumber INTEGER;
ALTER TABLE System4ConventionalChannels ADD COLUMN RxFreq TEXT;
ALTER TABLE System4ConventionalChannels ADD COLUMN TxFreq TEXT;
ALTER TABLE System4ConventionalChannels ADD COLUMN TxDev TEXT;
ALTER TABLE System4ConventionalChannels ADD COLUMN PowerLevel TEXT;
ALTER TABLE System4ConventionalChannels ADD COLUMN Squelch TEXT;
ALTER TABLE System4ConventionalChannels ADD COLUMN CTCSSRx TEXT;
ALTER TABLE System4ConventionalChannels ADD COLUMN CTCSSTx TEXT;

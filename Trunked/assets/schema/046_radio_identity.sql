-- The timers, DTMF timing and battery type of the radio items, and the
-- tone levels of the audible tones. A network's timers without a value of
-- their own have those the radio is given for a zero item.
ALTER TABLE NonGridData ADD COLUMN LoneWorkerInactivityTimer INTEGER DEFAULT 30;
ALTER TABLE NonGridData ADD COLUMN LoneWorkerWarningTimer INTEGER DEFAULT 60;
ALTER TABLE NonGridData ADD COLUMN TransmitKeyUpDelay INTEGER DEFAULT 500;
ALTER TABLE NonGridData ADD COLUMN InterdigitTXHoldTime INTEGER DEFAULT 1000;
ALTER TABLE NonGridData ADD COLUMN MinToneDurationDigit INTEGER DEFAULT 60;
ALTER TABLE NonGridData ADD COLUMN MinToneDurationStarHash INTEGER DEFAULT 60;
ALTER TABLE NonGridData ADD COLUMN MinIntertoneGap INTEGER DEFAULT 10;
ALTER TABLE CommonData ADD COLUMN BatteryType INTEGER DEFAULT 0;
ALTER TABLE AudibleToneData ADD COLUMN ToneID INTEGER;
ALTER TABLE AudibleToneData ADD COLUMN MinimumVolume INTEGER;
ALTER TABLE AudibleToneData ADD COLUMN MaximumVolume INTEGER;

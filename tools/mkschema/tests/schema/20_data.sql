/* Static data,
   several statements on one line. */
INSERT INTO Zones VALUES (1, 'North'); INSERT INTO Zones VALUES (2, 'South; East');
INSERT INTO Zones VALUES (3, 'It''s west');

INSERT INTO Channels (ZoneID, ChanName) VALUES (1, 'Alpha'), (2, 'Bravo');
-- nothing after this comment

-- Squelch threshold limits, one row per band: the editable limits, their
-- reference copy (the same values) and the single-squelch page's limits.
INSERT INTO EditKV47SquelchData (Band, NBMaxOpen, NBMaxClose, NBMinOpen, NBMinClose, MBMaxOpen, MBMaxClose, MBMinOpen, MBMinClose, WBMaxOpen, WBMaxClose, WBMinOpen, WBMinClose) VALUES
    ('A4', 120, 110, 40, 30, 125, 115, 45, 35, 130, 120, 50, 40),
    ('B1', 120, 110, 40, 30, 125, 115, 45, 35, 130, 120, 50, 40),
    ('C0', 120, 110, 40, 30, 125, 115, 45, 35, 130, 120, 50, 40),
    ('D1', 120, 110, 40, 30, 125, 115, 45, 35, 130, 120, 50, 40),
    ('G2', 120, 110, 40, 30, 125, 115, 45, 35, 130, 120, 50, 40),
    ('H5', 120, 110, 40, 30, 125, 115, 45, 35, 130, 120, 50, 40),
    ('H6', 120, 110, 40, 30, 125, 115, 45, 35, 130, 120, 50, 40),
    ('K6', 120, 110, 40, 30, 125, 115, 45, 35, 130, 120, 50, 40),
    ('L3', 120, 110, 40, 30, 125, 115, 45, 35, 130, 120, 50, 40);
INSERT INTO OriginalKV47SquelchData SELECT * FROM EditKV47SquelchData;
INSERT INTO BetaKV47SquelchData SELECT * FROM EditKV47SquelchData;

-- Tables of the sample database; a ';' inside a comment is no end.
CREATE TABLE Zones (
    ZoneID   INTEGER PRIMARY KEY,
    ZoneName TEXT COLLATE NOCASE
);
CREATE TABLE Channels (
    ChanID   INTEGER PRIMARY KEY,
    ZoneID   INTEGER NOT NULL REFERENCES Zones (ZoneID),
    ChanName TEXT COLLATE NOCASE   /* shown on the radio */
);
CREATE UNIQUE INDEX ChanZoneName ON Channels (ZoneID, ChanName);
PRAGMA user_version = 3;

-- Single settings of the configuration, keyed by the name of the page
-- control that edits them.
CREATE TABLE StaticDataTable (
    FieldID TEXT NOT NULL COLLATE NOCASE,
    theData TEXT
);
CREATE UNIQUE INDEX StaticDataIndex ON StaticDataTable (FieldID);

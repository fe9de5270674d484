-- The radio menu page and the key settings page: the entries that can
-- never be switched off, the factory labels of every radio-message
-- language, the interface language the table was last filled in, and the
-- default menu the key settings page copies into an empty menu table.
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN Fixed INTEGER DEFAULT 0;
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN FrenchFactory TEXT;
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN SpanishFactory TEXT;
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN GermanFactory TEXT;
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN ItalianFactory TEXT;
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN PortugueseFactory TEXT;
ALTER TABLE RadioMenuTreeCurrent ADD COLUMN current TEXT;
CREATE TABLE RadioMenuTreeDefault AS SELECT * FROM RadioMenuTreeCurrent WHERE 0;

-- The top key's short form, "None" on models without a top key.
ALTER TABLE NonGridData ADD COLUMN TopKeySForm3 TEXT;

-- Set when a menu label has been edited.
ALTER TABLE CommonData ADD COLUMN DisplayStringsModified INTEGER DEFAULT 0;

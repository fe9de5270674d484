-- The factory menu of the models with a display, KV4735 and KV4740 (ModelList
-- "4735,4740"; the other models have no user-defined menu). Menu 1 is the top menu; CALLS
-- opens menu 2 and SECURITY menu 3. A function entry's SubMenuFunc is its
-- code in radiomenufunctions, the one list of the menu's function codes.
-- Entries ticked by default are those whose option the default
-- configuration has (Do Not Disturb and Call Queuing), with the sub-menu
-- that holds them, so the default data passes the menu rules. A label of
-- MaxLen 8 takes one display line, of 16 two lines of 8; the default and
-- factory texts are equal as shipped. RadioMenuTreeDefault keeps the
-- factory menu: a file's or a radio's menu moves entries of the current one
-- to other menus and places, and File > New, Restore Factory Settings and
-- a model change give each entry its menu and place from here again.

-- The function codes the menu's entries call (Partial: the partial flag of
-- their records).
ALTER TABLE radiomenufunctions ADD COLUMN FunctionLabel TEXT;
INSERT INTO radiomenufunctions (code, Partial, FunctionLabel) VALUES
    (2, 0, 'SELECT PRESET'),
    (3, 0, 'SELECT STATUS'),
    (4, 0, 'DATA ENTRY'),
    (5, 0, 'QUEUE'),
    (6, 0, 'DTMF'),
    (7, 0, 'SELECT SITE'),
    (8, 0, 'QUIET'),
    (9, 0, 'KEYLOCK'),
    (10, 0, 'ENCRYPT'),
    (11, 0, 'SELECT CODE');

INSERT INTO RadioMenuTreeDefault (FunctionLabel, Menu, MenuOrder, MFlag, SubMenuFunc, MaxLen, ModelList, DefaultValue, Checked, Fixed, Offset, CurrentLabel, EnglishDefault, FrenchDefault, SpanishDefault, GermanDefault, ItalianDefault, PortugueseDefault, EnglishFactory, FrenchFactory, SpanishFactory, GermanFactory, ItalianFactory, PortugueseFactory) VALUES
    ('CALLS', 1, 1, 'M', 2, 8, '4735,4740', 1, 1, 0, 0, 'CALLS', 'CALLS', 'APPELS', 'LLAMADAS', 'RUFE', 'CHIAMATE', 'CHAMADAS', 'CALLS', 'APPELS', 'LLAMADAS', 'RUFE', 'CHIAMATE', 'CHAMADAS'),
    ('SELECT SITE', 1, 2, 'F', 7, 16, '4735,4740', 0, 0, 0, 0, 'SELECT SITE', 'SELECT SITE', 'CHOIX SITE', 'ELEGIR SITIO', 'SITE WAEHLEN', 'SCEGLI SITO', 'ESCOLHER SITIO', 'SELECT SITE', 'CHOIX SITE', 'ELEGIR SITIO', 'SITE WAEHLEN', 'SCEGLI SITO', 'ESCOLHER SITIO'),
    ('QUIET', 1, 3, 'F', 8, 8, '4735,4740', 1, 1, 0, 0, 'QUIET', 'QUIET', 'SILENCE', 'SILENCIO', 'RUHE', 'SILENZIO', 'SILENCIO', 'QUIET', 'SILENCE', 'SILENCIO', 'RUHE', 'SILENZIO', 'SILENCIO'),
    ('KEYLOCK', 1, 4, 'F', 9, 8, '4735,4740', 0, 0, 0, 0, 'KEYLOCK', 'KEYLOCK', 'VERROU', 'BLOQUEO', 'SPERRE', 'BLOCCO', 'BLOQUEIO', 'KEYLOCK', 'VERROU', 'BLOQUEO', 'SPERRE', 'BLOCCO', 'BLOQUEIO'),
    ('SECURITY', 1, 5, 'M', 3, 8, '4735,4740', 0, 0, 0, 0, 'SECURITY', 'SECURITY', 'SECURITE', 'CIFRADO', 'SCHUTZ', 'CIFRA', 'CIFRA', 'SECURITY', 'SECURITE', 'CIFRADO', 'SCHUTZ', 'CIFRA', 'CIFRA'),
    ('SELECT PRESET', 2, 1, 'F', 2, 16, '4735,4740', 0, 0, 0, 0, 'SELECT PRESET', 'SELECT PRESET', 'CHOIX APPEL', 'ELEGIR LLAMADA', 'RUF WAEHLEN', 'SCEGLI CHIAMATA', 'ESCOLHER CHAMADA', 'SELECT PRESET', 'CHOIX APPEL', 'ELEGIR LLAMADA', 'RUF WAEHLEN', 'SCEGLI CHIAMATA', 'ESCOLHER CHAMADA'),
    ('SELECT STATUS', 2, 2, 'F', 3, 16, '4735,4740', 0, 0, 0, 0, 'SELECT STATUS', 'SELECT STATUS', 'CHOIX ETAT', 'ELEGIR ESTADO', 'STATUS WAEHLEN', 'SCEGLI STATO', 'ESCOLHER ESTADO', 'SELECT STATUS', 'CHOIX ETAT', 'ELEGIR ESTADO', 'STATUS WAEHLEN', 'SCEGLI STATO', 'ESCOLHER ESTADO'),
    ('DATA ENTRY', 2, 3, 'F', 4, 16, '4735,4740', 0, 0, 0, 0, 'DATA ENTRY', 'DATA ENTRY', 'SAISIE DONNEES', 'ENTRADA DATOS', 'DATEN EINGABE', 'INSERIM DATI', 'ENTRADA DADOS', 'DATA ENTRY', 'SAISIE DONNEES', 'ENTRADA DATOS', 'DATEN EINGABE', 'INSERIM DATI', 'ENTRADA DADOS'),
    ('QUEUE', 2, 4, 'F', 5, 8, '4735,4740', 1, 1, 0, 0, 'QUEUE', 'QUEUE', 'FILE', 'COLA', 'RUFLISTE', 'CODA', 'FILA', 'QUEUE', 'FILE', 'COLA', 'RUFLISTE', 'CODA', 'FILA'),
    ('DTMF', 2, 5, 'F', 6, 8, '4740', 0, 0, 0, 0, 'DTMF', 'DTMF', 'DTMF', 'DTMF', 'DTMF', 'DTMF', 'DTMF', 'DTMF', 'DTMF', 'DTMF', 'DTMF', 'DTMF', 'DTMF'),
    ('ENCRYPT', 3, 1, 'F', 10, 8, '4735,4740', 0, 0, 0, 0, 'ENCRYPT', 'ENCRYPT', 'CHIFFRER', 'CIFRAR', 'KRYPTO', 'CIFRARE', 'CIFRAR', 'ENCRYPT', 'CHIFFRER', 'CIFRAR', 'KRYPTO', 'CIFRARE', 'CIFRAR'),
    ('SELECT CODE', 3, 2, 'F', 11, 16, '4735,4740', 0, 0, 0, 0, 'SELECT CODE', 'SELECT CODE', 'CHOIX CODE', 'ELEGIR CODIGO', 'CODE WAEHLEN', 'SCEGLI CODICE', 'ESCOLHER CODIGO', 'SELECT CODE', 'CHOIX CODE', 'ELEGIR CODIGO', 'CODE WAEHLEN', 'SCEGLI CODICE', 'ESCOLHER CODIGO');
INSERT INTO RadioMenuTreeCurrent SELECT * FROM RadioMenuTreeDefault;

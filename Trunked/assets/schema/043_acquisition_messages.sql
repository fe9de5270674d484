-- Columns of the acquisition and hunting items (13 to 18), background
-- search, ring patterns and call queuing (27 to 29), call time limits,
-- non-applicable channels and keypad lock (33 to 35), and the radio
-- messages item (56). A column's default is what reading its item from an
-- all-zero image stores (the call-queuing mode: items 29 and 30 together).

ALTER TABLE NonGridData ADD COLUMN ZoneFieldLength INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN HomeZone INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN ControlCategory TEXT DEFAULT 'A';
ALTER TABLE NonGridData ADD COLUMN ComprehensiveHunt INTEGER DEFAULT 1;
ALTER TABLE NonGridData ADD COLUMN BackgroundSearch INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN Toneset TEXT DEFAULT 'Dolv';
ALTER TABLE NonGridData ADD COLUMN CallQueuing TEXT DEFAULT 'Full';
ALTER TABLE NonGridData ADD COLUMN DefCallTimeLimit INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN DefEmergCallTimeLimit INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN KLDPTT INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN KLDExternalPTT INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN KLDFunctionKeys INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN KLDExternalFunction INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN KLDModeKeys INTEGER DEFAULT 0;
ALTER TABLE NonGridData ADD COLUMN KLDNumber INTEGER DEFAULT 0;

ALTER TABLE System1AcqAuthTable ADD COLUMN Type TEXT;
ALTER TABLE System1AcqAuthTable ADD COLUMN Code INTEGER;
ALTER TABLE System1NDDPrefTable ADD COLUMN Value INTEGER;
ALTER TABLE System1NDDPrefTable ADD COLUMN Priority INTEGER;
ALTER TABLE System1NDDPrefTable ADD COLUMN FieldLen INTEGER;
ALTER TABLE System1NormalHuntChannels ADD COLUMN Type INTEGER;
ALTER TABLE System1NormalHuntChannels ADD COLUMN Channel INTEGER;
ALTER TABLE System1NonApplicableChannels ADD COLUMN "From" INTEGER;
ALTER TABLE System1NonApplicableChannels ADD COLUMN "To" INTEGER;

ALTER TABLE System2AcqAuthTable ADD COLUMN Type TEXT;
ALTER TABLE System2AcqAuthTable ADD COLUMN Code INTEGER;
ALTER TABLE System2NDDPrefTable ADD COLUMN Value INTEGER;
ALTER TABLE System2NDDPrefTable ADD COLUMN Priority INTEGER;
ALTER TABLE System2NDDPrefTable ADD COLUMN FieldLen INTEGER;
ALTER TABLE System2NormalHuntChannels ADD COLUMN Type INTEGER;
ALTER TABLE System2NormalHuntChannels ADD COLUMN Channel INTEGER;
ALTER TABLE System2NonApplicableChannels ADD COLUMN "From" INTEGER;
ALTER TABLE System2NonApplicableChannels ADD COLUMN "To" INTEGER;

ALTER TABLE System3AcqAuthTable ADD COLUMN Type TEXT;
ALTER TABLE System3AcqAuthTable ADD COLUMN Code INTEGER;
ALTER TABLE System3NDDPrefTable ADD COLUMN Value INTEGER;
ALTER TABLE System3NDDPrefTable ADD COLUMN Priority INTEGER;
ALTER TABLE System3NDDPrefTable ADD COLUMN FieldLen INTEGER;
ALTER TABLE System3NormalHuntChannels ADD COLUMN Type INTEGER;
ALTER TABLE System3NormalHuntChannels ADD COLUMN Channel INTEGER;
ALTER TABLE System3NonApplicableChannels ADD COLUMN "From" INTEGER;
ALTER TABLE System3NonApplicableChannels ADD COLUMN "To" INTEGER;

ALTER TABLE System4AcqAuthTable ADD COLUMN Type TEXT;
ALTER TABLE System4AcqAuthTable ADD COLUMN Code INTEGER;
ALTER TABLE System4NDDPrefTable ADD COLUMN Value INTEGER;
ALTER TABLE System4NDDPrefTable ADD COLUMN Priority INTEGER;
ALTER TABLE System4NDDPrefTable ADD COLUMN FieldLen INTEGER;
ALTER TABLE System4NormalHuntChannels ADD COLUMN Type INTEGER;
ALTER TABLE System4NormalHuntChannels ADD COLUMN Channel INTEGER;
ALTER TABLE System4NonApplicableChannels ADD COLUMN "From" INTEGER;
ALTER TABLE System4NonApplicableChannels ADD COLUMN "To" INTEGER;

-- The radio's fixed messages: one row per message number, in MessageID
-- order (message n is the n-th row); RMLeadingChar set puts a blank before
-- the text, RMTrailingChar set a colon after it. Every language's list of
-- the newest record format fits the item's 593 bytes.

ALTER TABLE UserDefinedRadioMessages ADD COLUMN RMDescription TEXT;
ALTER TABLE UserDefinedRadioMessages ADD COLUMN RMMaxLength INTEGER;
ALTER TABLE UserDefinedRadioMessages ADD COLUMN RMLeadingChar TEXT;
ALTER TABLE UserDefinedRadioMessages ADD COLUMN RMTrailingChar TEXT;

ALTER TABLE UserDefinedRadioMessagesOriginal ADD COLUMN RMDescription TEXT;
ALTER TABLE UserDefinedRadioMessagesOriginal ADD COLUMN RMMaxLength INTEGER;
ALTER TABLE UserDefinedRadioMessagesOriginal ADD COLUMN RMLeadingChar TEXT;
ALTER TABLE UserDefinedRadioMessagesOriginal ADD COLUMN RMTrailingChar TEXT;

INSERT INTO UserDefinedRadioMessagesOriginal (MessageID, RMDescription, RMMaxLength, RMLeadingChar, RMTrailingChar, RMEnglish, RMFrench, RMGerman, RMSpanish, RMItalian, RMPortuguese) VALUES
    (1, 'Power-up greeting', 10, NULL, NULL, 'HELLO', 'BONJOUR', 'HALLO', 'HOLA', 'CIAO', 'OLA'),
    (2, 'Please wait', 10, NULL, NULL, 'WAIT', 'ATTENTE', 'WARTEN', 'ESPERE', 'ATTESA', 'ESPERE'),
    (3, 'Service required', 10, NULL, NULL, 'SERVICE', 'SERVICE', 'SERVICE', 'SERVICIO', 'ASSIST', 'SERVICO'),
    (4, 'Battery low', 10, NULL, NULL, 'LOW BAT', 'BAT BAS', 'BAT LEER', 'BAT BAJA', 'BAT BAS', 'BAT BAIX'),
    (5, 'Battery empty', 10, NULL, NULL, 'NO BAT', 'BAT VIDE', 'BAT AUS', 'SIN BAT', 'BAT ESAU', 'SEM BAT'),
    (6, 'Transmit inhibited', 10, NULL, NULL, 'TX INH', 'TX INT', 'TX GESP', 'TX INH', 'TX INIB', 'TX INIB'),
    (7, 'Transmit time-out', 10, NULL, NULL, 'TX TOT', 'TX TOT', 'TX ZEIT', 'TX TOT', 'TX TOT', 'TX TOT'),
    (8, 'Channel busy', 10, NULL, NULL, 'BUSY', 'OCCUPE', 'BELEGT', 'OCUPADO', 'OCCUPATO', 'OCUPADO'),
    (9, 'Out of range', 10, NULL, NULL, 'NO SIG', 'HORS ZN', 'KEIN EMP', 'SIN SEN', 'NO SEG', 'SEM SIN'),
    (10, 'Call received', 10, NULL, NULL, 'CALL', 'APPEL', 'RUF', 'LLAMADA', 'CHIAMATA', 'CHAMADA'),
    (11, 'Call sent', 10, NULL, NULL, 'SENT', 'ENVOYE', 'GESENDET', 'ENVIADO', 'INVIATO', 'ENVIADO'),
    (12, 'Call failed', 10, NULL, NULL, 'FAILED', 'ECHEC', 'FEHLER', 'FALLO', 'FALLITO', 'FALHOU'),
    (13, 'Call acknowledged', 10, NULL, NULL, 'ACK', 'ACQ', 'QUITT', 'ACUSE', 'CONF', 'CONF'),
    (14, 'No acknowledgement', 10, NULL, NULL, 'NO ACK', 'SANS ACQ', 'KEIN QT', 'SIN ACU', 'NO CONF', 'SEM CONF'),
    (15, 'Group call', 10, NULL, NULL, 'GROUP', 'GROUPE', 'GRUPPE', 'GRUPO', 'GRUPPO', 'GRUPO'),
    (16, 'All call', 10, NULL, NULL, 'ALL', 'TOUS', 'ALLE', 'TODOS', 'TUTTI', 'TODOS'),
    (17, 'Emergency', 10, NULL, NULL, 'EMERG', 'URGENCE', 'NOTRUF', 'EMERG', 'EMERG', 'EMERG'),
    (18, 'Emergency sent', 10, NULL, NULL, 'EMG SENT', 'URG ENV', 'NOT GES', 'EMG ENV', 'EMG INV', 'EMG ENV'),
    (19, 'Emergency cleared', 10, NULL, NULL, 'EMG CLR', 'URG FIN', 'NOT AUS', 'EMG FIN', 'EMG FIN', 'EMG FIM'),
    (20, 'Scan on', 10, NULL, NULL, 'SCAN', 'SCAN', 'SCAN', 'RASTREO', 'SCAN', 'VARRER'),
    (21, 'Scan off', 10, NULL, NULL, 'NO SCAN', 'SANS SCN', 'KEIN SCN', 'SIN RAST', 'NO SCAN', 'SEM VARR'),
    (22, 'Priority channel', 10, NULL, NULL, 'PRIO', 'PRIO', 'PRIO', 'PRIO', 'PRIO', 'PRIO'),
    (23, 'Nuisance deleted', 10, NULL, NULL, 'DELETED', 'SUPPRIME', 'GELOESCHT', 'BORRADO', 'CANCELL', 'APAGADO'),
    (24, 'Monitor on', 10, NULL, NULL, 'MONITOR', 'ECOUTE', 'MONITOR', 'MONITOR', 'ASCOLTO', 'MONITOR'),
    (25, 'Monitor off', 10, NULL, NULL, 'MON OFF', 'ECT ARR', 'MON AUS', 'MON APAG', 'ASC OFF', 'MON DESL'),
    (26, 'Squelch open', 10, NULL, NULL, 'SQ OPEN', 'SQ OUV', 'SQ AUF', 'SQ ABIER', 'SQ APERT', 'SQ ABERT'),
    (27, 'Keypad locked', 10, NULL, NULL, 'LOCKED', 'VERROU', 'GESPERRT', 'BLOQUEO', 'BLOCCATO', 'BLOQUEIO'),
    (28, 'Keypad unlocked', 10, NULL, NULL, 'UNLOCKED', 'LIBRE', 'FREI', 'LIBRE', 'LIBERO', 'LIVRE'),
    (29, 'Low power', 10, NULL, NULL, 'LOW PWR', 'PUIS BAS', 'LEIST NDR', 'POT BAJA', 'POT BASS', 'POT BAIX'),
    (30, 'High power', 10, NULL, NULL, 'HI PWR', 'PUIS HT', 'LEIST HCH', 'POT ALTA', 'POT ALTA', 'POT ALTA'),
    (31, 'Talkaround', 10, NULL, NULL, 'DIRECT', 'DIRECT', 'DIREKT', 'DIRECTO', 'DIRETTO', 'DIRECTO'),
    (32, 'Repeater', 10, NULL, NULL, 'REPEAT', 'RELAIS', 'RELAIS', 'REPET', 'RIPET', 'REPET'),
    (33, 'Channel', 10, NULL, ':', 'CH', 'CX', 'KN', 'CN', 'CN', 'CN'),
    (34, 'Zone', 10, NULL, ':', 'ZONE', 'ZONE', 'ZONE', 'ZONA', 'ZONA', 'ZONA'),
    (35, 'Bank', 10, NULL, ':', 'BANK', 'BANQUE', 'BANK', 'BANCO', 'BANCO', 'BANCO'),
    (36, 'Group', 10, NULL, ':', 'GRP', 'GRP', 'GRP', 'GRP', 'GRP', 'GRP'),
    (37, 'Status', 10, NULL, ':', 'STATUS', 'ETAT', 'STATUS', 'ESTADO', 'STATO', 'ESTADO'),
    (38, 'Identity', 10, NULL, ':', 'ID', 'ID', 'ID', 'ID', 'ID', 'ID'),
    (39, 'Number', 10, NULL, ':', 'NO', 'NO', 'NR', 'NUM', 'NUM', 'NUM'),
    (40, 'Code', 10, NULL, ':', 'CODE', 'CODE', 'CODE', 'CODIGO', 'CODICE', 'CODIGO'),
    (41, 'Volume', 10, NULL, ':', 'VOL', 'VOL', 'LAUT', 'VOL', 'VOL', 'VOL'),
    (42, 'Level', 10, NULL, ':', 'LEVEL', 'NIVEAU', 'PEGEL', 'NIVEL', 'LIVELLO', 'NIVEL'),
    (43, 'Menu', 10, NULL, NULL, 'MENU', 'MENU', 'MENUE', 'MENU', 'MENU', 'MENU'),
    (44, 'Exit', 10, NULL, NULL, 'EXIT', 'SORTIE', 'ENDE', 'SALIR', 'ESCI', 'SAIR'),
    (45, 'Select', 10, NULL, NULL, 'SELECT', 'CHOIX', 'WAHL', 'ELEGIR', 'SCEGLI', 'ESCOLHA'),
    (46, 'Enter', 10, NULL, NULL, 'ENTER', 'ENTRER', 'EINGABE', 'ENTRAR', 'INVIO', 'ENTRAR'),
    (47, 'Clear', 10, NULL, NULL, 'CLEAR', 'EFFACER', 'LOESCHEN', 'BORRAR', 'CANCELLA', 'LIMPAR'),
    (48, 'Yes', 10, NULL, NULL, 'YES', 'OUI', 'JA', 'SI', 'SI', 'SIM'),
    (49, 'No', 10, NULL, NULL, 'NO', 'NON', 'NEIN', 'NO', 'NO', 'NAO'),
    (50, 'On', 10, NULL, NULL, 'ON', 'MARCHE', 'EIN', 'ACT', 'ON', 'LIG'),
    (51, 'Off', 10, NULL, NULL, 'OFF', 'ARRET', 'AUS', 'DESACT', 'OFF', 'DESL'),
    (52, 'Saved', 10, NULL, NULL, 'SAVED', 'ENREG', 'GESP', 'GUARD', 'SALVATO', 'SALVO'),
    (53, 'Invalid', 10, NULL, NULL, 'INVALID', 'INVALIDE', 'UNGUELT', 'INVALID', 'NON VAL', 'INVALID'),
    (54, 'Empty', 10, NULL, NULL, 'EMPTY', 'VIDE', 'LEER', 'VACIO', 'VUOTO', 'VAZIO'),
    (55, 'Full', 10, NULL, NULL, 'FULL', 'PLEIN', 'VOLL', 'LLENO', 'PIENO', 'CHEIO'),
    (56, 'Queue', 10, NULL, NULL, 'QUEUE', 'FILE', 'LISTE', 'COLA', 'CODA', 'FILA'),
    (57, 'Queue empty', 10, NULL, NULL, 'Q EMPTY', 'FILE VIDE', 'LST LEER', 'COLA VAC', 'CODA VUO', 'FILA VAZ'),
    (58, 'Diverted', 10, NULL, NULL, 'DIVERT', 'DEVIE', 'UMGEL', 'DESVIO', 'DEVIATO', 'DESVIO'),
    (59, 'Deferred', 10, NULL, NULL, 'DEFER', 'DIFFERE', 'VERZOEG', 'DIFERIDO', 'DIFFERIT', 'ADIADO'),
    (60, 'Message', 10, NULL, NULL, 'MSG', 'MSG', 'NACHR', 'MSJ', 'MSG', 'MSG'),
    (61, 'Message sent', 10, NULL, NULL, 'MSG SENT', 'MSG ENV', 'NACH GES', 'MSJ ENV', 'MSG INV', 'MSG ENV'),
    (62, 'Message failed', 10, NULL, NULL, 'MSG FAIL', 'MSG ECH', 'NACH FEH', 'MSJ FALL', 'MSG FALL', 'MSG FALH'),
    (63, 'Data mode', 10, NULL, NULL, 'DATA', 'DONNEES', 'DATEN', 'DATOS', 'DATI', 'DADOS'),
    (64, 'Spare', 10, NULL, NULL, 'SPARE', 'RESERVE', 'RESERVE', 'RESERVA', 'RISERVA', 'RESERVA'),
    (65, 'Encryption on', 10, NULL, NULL, 'ENCRYPT', 'CHIFFRE', 'VERSCHL', 'CIFRADO', 'CIFRATO', 'CIFRADO'),
    (66, 'Encryption off', 10, NULL, NULL, 'CLEAR TX', 'CLAIR', 'KLAR', 'CLARO', 'CHIARO', 'CLARO'),
    (67, 'Encryption code', 10, NULL, ':', 'ENC CODE', 'CODE CHF', 'SCHLUESS', 'COD CIFR', 'COD CIFR', 'COD CIFR'),
    (68, 'Economy', 10, NULL, NULL, 'ECONOMY', 'ECO', 'SPAR', 'AHORRO', 'RISPARM', 'ECONOM'),
    (69, 'Night mode', 10, NULL, NULL, 'NIGHT', 'NUIT', 'NACHT', 'NOCHE', 'NOTTE', 'NOITE'),
    (70, 'Backlight', 10, NULL, NULL, 'LIGHT', 'ECLAIR', 'LICHT', 'LUZ', 'LUCE', 'LUZ'),
    (71, 'Contrast', 10, NULL, NULL, 'CONTRAST', 'CONTRAST', 'KONTRAST', 'CONTRAST', 'CONTRAST', 'CONTRAST'),
    (72, 'Lone worker', 10, NULL, NULL, 'LONE WKR', 'TRAV ISO', 'ALLEINAR', 'TRAB SOLO', 'LAV SOLO', 'TRAB ISO'),
    (73, 'Man down', 10, NULL, NULL, 'MAN DOWN', 'HOMME MT', 'MANN UNT', 'HOMBRE CA', 'UOMO ATT', 'HOMEM CA'),
    (74, 'Warning', 10, NULL, NULL, 'WARNING', 'ALERTE', 'WARNUNG', 'AVISO', 'AVVISO', 'AVISO'),
    (75, 'Alarm', 10, '1', NULL, 'ALARM', 'ALARME', 'ALARM', 'ALARMA', 'ALLARME', 'ALARME'),
    (76, 'Alert', 10, NULL, NULL, 'ALERT', 'ALERTE', 'ALARM', 'ALERTA', 'ALLERTA', 'ALERTA'),
    (77, 'Tones on', 10, NULL, NULL, 'TONES', 'BIPS', 'TOENE', 'TONOS', 'TONI', 'TONS'),
    (78, 'Tones off', 10, NULL, NULL, 'SILENT', 'SILENCE', 'STUMM', 'SILENCIO', 'SILENZIO', 'SILENCIO');

INSERT INTO UserDefinedRadioMessages (MessageID, RMDescription, RMMaxLength, RMLeadingChar, RMTrailingChar, RMEnglish, RMFrench, RMGerman, RMSpanish, RMItalian, RMPortuguese)
    SELECT MessageID, RMDescription, RMMaxLength, RMLeadingChar, RMTrailingChar, RMEnglish, RMFrench, RMGerman, RMSpanish, RMItalian, RMPortuguese
    FROM UserDefinedRadioMessagesOriginal ORDER BY MessageID;

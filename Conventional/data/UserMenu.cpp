// The user-defined radio menu: restoring it and its texts from the reference
// copy, the rules for switching entries on and off, the function-key and
// short-menu look-ups, and the layout of the switched-on entries for the radio.
#include "data/UserMenu.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/Trap.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"

#include <functional>

namespace mavek {

namespace {

using Rs = plat::dao::Recordset;

// Turns a missing working database into a run-time error that a caller's trap can handle, instead
// of a null dereference.
plat::dao::Database& db()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_DB;
}

// Runs the statements of one procedure in one transaction; a failure rolls
// them back and is reported with the location.
void inTransaction(const char* location, const std::function<void()>& body)
{
    // The trap stands outside the transaction, so the error has already left it when the message
    // appears. The error ends here, so callers set a flag as the last step of the body to learn
    // whether it ran through.
    app::Trap<void>([&] { plat::dao::InTransaction(db(), body); }, app::kTrapAlways,
                    [&] { DisplayError(QString::fromLatin1(location)); });
}

// The language names of the text columns; the first is the fallback.
constexpr const char* kMenuLanguages[] = {"English", "French", "Spanish", "German", "Italian", "Portuguese"};

// A column name made of a fixed prefix, one of kMenuLanguages and a fixed
// suffix: never anything taken from the data.
QString languageColumn(int line, const QString& language, const char* kind)
{
    for (const char* name : kMenuLanguages)
        if (language == QLatin1String(name))
            return QStringLiteral("MenuString%1%2%3").arg(line).arg(language, QLatin1String(kind));
    // Raised before any SQL is built, so an unlisted name cannot reach a statement.
    plat::Raise(plat::ErrNo::InvalidProcedureCall, QStringLiteral("Unknown menu language"));
}

// Sets the current texts of one table from its text columns of a language.
void setTexts(const char* table, const QString& language, const char* kind)
{
    // Without a WHERE clause both updates reach all rows of the table, switched on or not.
    for (int line = 1; line <= 2; ++line)
        db().Execute(QStringLiteral("UPDATE [%1] SET [MenuString%2] = [%3];")
                         .arg(QLatin1String(table))
                         .arg(line)
                         .arg(languageColumn(line, language, kind)));
}

// An open record set may still show the rows from before the change. Call this after the
// transaction has ended, so that it reads the committed rows; with no set open there is nothing to
// refresh.
void requeryMenu()
{
    if (g_rsUserDefinedMenu)
        g_rsUserDefinedMenu->Requery();
}

// The reference copy, with its texts of the kind, becomes the working menu.
void restoreMenu(const char* location, const char* kind)
{
    // Empty when the trapped look-up failed; English then takes its place below.
    const QString language = ConvertMessageLangToEnglish();
    bool done = false;
    inTransaction(location, [&] {
        // The texts go into the reference copy first, because the INSERT below carries them over
        // with the rest of each row. SELECT * needs both tables to have the same columns in the
        // same order.
        setTexts("UserDefinedMenuOriginal", language.isEmpty() ? QStringLiteral("English") : language, kind);
        db().Execute(QStringLiteral("DELETE FROM [UserDefinedMenu];"));
        db().Execute(QStringLiteral("INSERT INTO [UserDefinedMenu] SELECT * FROM [UserDefinedMenuOriginal];"));
        done = true;
    });
    if (done)
        requeryMenu();
}

// Changes only the two text columns of the working menu, from its own "Default" columns. Unlike
// restoreMenu it keeps the rows, so switches and positions survive.
void defaultTexts(const char* location, const QString& language)
{
    bool done = false;
    inTransaction(location, [&] {
        setTexts("UserDefinedMenu", language.isEmpty() ? QStringLiteral("English") : language, "Default");
        done = true;
    });
    if (done)
        requeryMenu();
}

// --- Values of rows and settings -------------------------------------------------

QString text(const Rs& rs, const char* field) { return rs.Field(QString::fromLatin1(field)).toString(); }
// A null or non-numeric field reads as 0, as QVariant converts it.
long number(const Rs& rs, const char* field) { return rs.Field(QString::fromLatin1(field)).toLongLong(); }

// Ignores case, and a null text equals an empty one.
bool equalText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Removes blanks at the end only; leading blanks stay, which trimmed() would also remove.
QString rightTrimmed(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// The label of a row: line 1, a blank and line 2, trailing blanks removed.
QString labelOf(const Rs& rs)
{
    return rightTrimmed(text(rs, "MenuString1") + QLatin1Char(' ') + text(rs, "MenuString2"));
}

// A slot or key setting as a number ("X", a key without a row, is 0).
long settingNumber(const QString& key)
{
    // The 0 for "X" is the function number that ReturnShortMenuString shows as NONE.
    const QString v = GetStaticData(key);
    if (equalText(v, QStringLiteral("X")))
        return 0;
    return static_cast<long>(plat::TextToNumber(v));
}

// An exact text comparison: a stored "01" is not "1", and an empty setting is not "0".
bool settingIs(const char* key, const char* value)
{
    return GetStaticData(QString::fromLatin1(key)) == QLatin1String(value);
}


// The order matters: anyKeypadLockOption counts just the first six, so the mode and volume locks
// must stay last. ClearKeypadLockOptions resets the whole list.
const char* const kKeypadLockOptions[] = {
    "chkKLDPTT",       "chkKLDFunctionKeys", "chkKLDNumber",   "chkDirectionalControlKeys",
    "chkKLDExternalFunction", "chkKLDExternalPTT", "chkKLDModeKeys", "chkKLDVolKeys",
};

// --- Rules of the entries ------------------------------------------------------------

bool anyKeypadLockOption()
{
    // The mode and volume key locks do not count: they alone leave the keypad usable.
    for (int i = 0; i < 6; ++i)
        if (settingIs(kKeypadLockOptions[i], "1"))
            return true;
    return false;
}

// Whether a shared record set holds a row; its position is left alone.
bool hasRows(const Recordset& rs)
{
    // A set that was never opened is an error, not an empty list.
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return rs->RecordCount() > 0;
}

// One group whose ScanGroupUser is "1" is enough. The search moves a clone, so the shared set
// keeps its current row.
bool userScanGroupDefined()
{
    if (!g_rsScanGroup)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const auto groups = g_rsScanGroup->Clone();
    return groups->FindFirst([](const Rs& rs) { return rs.Field(QStringLiteral("ScanGroupUser")).toString() == QLatin1String("1"); });
}

// Translated at each call, because the stored selector setting is compared as display text.
QString zonesChannelSelection() { return NLSFmt(QStringLiteral("Zones - Channel Selection")); }

// One rule can serve several menu keys. The message takes the entry's label as %0:s; only a
// message that also has %1:s needs the function in second.
struct DependencyRule {
    std::vector<const char*> keys;
    std::function<bool()> refused; // when switching on
    const char* message;
    std::function<QString()> second{}; // %1:s of the message
};

const std::vector<DependencyRule>& dependencyRules()
{
    // The table is built once, but its conditions read the settings and globals when called, so a
    // check follows the current state. Keys are matched by text: changing a key's spelling here
    // detaches the rule from its entry.
    static const std::vector<DependencyRule> rules = {
        {{"KeyPad2"}, [] { return !anyKeypadLockOption(); },
         "Menu item '%0:s' can only be enabled if one of the Keypad Locks Disables options is enabled."},
        {{"SendSelcall1", "DialSelcall2", "SelectStatus2"}, [] { return !g_SelcallEnabled; },
         "Menu item '%0:s' can only be enabled if Selcall is enabled."},
        {{"AlphaSymbols1"}, [] { return !hasRows(g_rsAlphaSymbols); },
         "Menu item '%0:s' can only be enabled if an address book entry has been defined."},
        {{"SendSDM1"}, [] { return settingIs("chkSDMOption", "0"); },
         "Menu item '%0:s' can only be enabled if SDM is enabled."},
        {{"ProgamGroups2"}, [] { return !userScanGroupDefined(); },
         "Menu item '%0:s' can only be enabled if a Scan Group has been defined with the 'User' field set to 'Yes'."},
        {{"ProgamSignal2"}, [] { return !hasRows(g_rsChanSigPresets); },
         "Menu item '%0:s' can only be enabled if a Channel Signalling Preset has been defined."},
        {{"ProgramRoamsweep2"}, [] { return settingIs("chkUserProg", "0") || !g_ScanGroupsRead; },
         "Menu item '%0:s' can only be enabled if Background Scan 'User Programmable' has been enabled and the "
         "background scan group 'Member Channels' are defined."},
        {{"Economy2"}, [] { return settingIs("txtEconomyDutyTimer", "0"); },
         "Menu item '%0:s' can only be enabled if 'Economy Timer' has been set."},
        {{"DTMF2"}, [] { return settingIs("chkManualDTMFDialling", "0"); },
         "Menu item '%0:s' can only be enabled if 'Manual DTMF Dialling' has been enabled."},
        {{"ChannelBank1"},
         [] { return !equalText(GetStaticData(QStringLiteral("cboChannelSelector")), zonesChannelSelection()); },
         "Menu item '%0:s' can only be enabled if '16-way Selector Mode' has been set to '%1:s'.",
         zonesChannelSelection},
        {{"Encryption2", "SelectCode2"}, [] { return !settingIs("txtOptionBoardID", "2"); },
         "Menu item '%0:s' can only be enabled if the Encryption 'Board Option' has been selected."},
    };
    return rules;
}

// The entries that the KV4715 does not offer.
constexpr const char* kNotOn4715[] = {"DialSelcall2", "DialDTMF1", "DTMF2", "SendSDM1"};
constexpr int32_t kModel4715 = 15;

// The escape character must be the one MenuModelPattern puts before wildcards, a single backslash
// in the SQL; change both together.
const QString kModelFilter = QStringLiteral("ModelList LIKE ? ESCAPE '\\'");

// Values belong in params, in the order of the question marks, not in the SQL text. The set is a
// dynaset because LayOutMenu writes through it.
std::unique_ptr<Rs> open(const QString& sql, const QVariantList& params = {})
{
    return db().OpenRecordset(sql, plat::dao::Dynaset, params);
}

// Needs a current row. A caller with several fields to write does better with one Edit and Update
// of its own, as each call here writes the row once.
void setField(Rs& rs, const char* field, const QVariant& value)
{
    rs.Edit();
    rs.SetField(QString::fromLatin1(field), value);
    rs.Update();
}

} // namespace

// --- Restoring -----------------------------------------------------------------------

QString MenuLanguageOf(const QString& translatedLanguage)
{
    // Compares with each name as translated into the display language and returns the English one,
    // which the column names are made of. An unknown name falls back to English.
    for (const char* name : kMenuLanguages)
        if (translatedLanguage.compare(NLSFmt(QString::fromLatin1(name)), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    return QStringLiteral("English");
}

// Compares with the untranslated names and returns the list's own spelling, which languageColumn
// needs: "french" gives "French".
QString MenuLanguageOfEnglishName(const QString& englishName)
{
    for (const char* name : kMenuLanguages)
        if (englishName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    return QStringLiteral("English");
}

// Differs from LoadDefaultUserDefinedMenu only in the text columns used. Rows, order and switches
// come from the same reference copy in both.
void RestoreFactoryMenu() { restoreMenu("CommonFunc::RestoreFactoryMenu()", "Factory"); }

void LoadDefaultUserDefinedMenu() { restoreMenu("CommonFunc::LoadDefaultUserDefinedMenu()", "Default"); }

// Reads the "Default" columns of the working table, whereas StoreDefaultMenuText writes those of
// the reference copy. Newly stored texts therefore arrive here only after a restore has copied the
// reference rows.
void RestoreDefaultMenuText() { defaultTexts("CommonFunc::RestoreDefaultMenuText()", ConvertMessageLangToEnglish()); }

// The reverse of setTexts on the reference copy: for German, MenuString1 is saved into
// MenuString1GermanDefault. It has no trap or transaction of its own, so errors pass to the
// caller.
void StoreDefaultMenuText()
{
    const QString language = ConvertMessageLangToEnglish();
    for (int line = 1; line <= 2; ++line)
        db().Execute(QStringLiteral("UPDATE [UserDefinedMenuOriginal] SET [%1] = [MenuString%2];")
                         .arg(languageColumn(line, language.isEmpty() ? QStringLiteral("English") : language, "Default"))
                         .arg(line));
}

// Takes the language by its translated name, not from the radio message setting as
// RestoreDefaultMenuText does.
void SetLanguageDependentUserMenuItems(const QString& language)
{
    defaultTexts("SetLanguageDependentUserMenuItems", MenuLanguageOf(language));
}

// --- Rules -------------------------------------------------------------------------------

bool CheckNodeDependenciesAreTrue2(const QString& menuKey, const QString& label, bool switchOn, bool showMessages)
{
    // True means the entry may be switched as asked. A trapped failure gives False, so an unopened
    // record set also blocks the change.
    return Trapped<bool>(QStringLiteral("CheckNodeDependenciesAreTrue2"), false, [&]() -> bool {
        // Gives False whether or not the message is shown. A null second text means that the
        // message has no %1:s; the test is for null, so an empty text would still be passed on.
        const auto refuse = [&](const QString& message, const QString& second = {}) {
            if (showMessages) {
                QStringList args{label};
                if (!second.isNull())
                    args << second;
                NLSMsgBox(NLSFmt(message, args), 64);
            }
            return false;
        };

        // Comes before the rules, so on this model SendSDM1 is refused for the model whatever
        // chkSDMOption says.
        if (switchOn && g_RadioModel == kModel4715)
            for (const char* key : kNotOn4715)
                if (equalText(menuKey, QLatin1String(key)))
                    return refuse(QStringLiteral("The menu item '%0:s' is not available for the %1:s."),
                                  app::AppGetRadioModel(kModel4715));

        // The first refusing rule ends the check, so the user sees one message. The key is
        // compared before refused() runs, so a rule for another entry does not read its settings
        // or raise on its record set.
        if (switchOn)
            for (const DependencyRule& rule : dependencyRules())
                for (const char* key : rule.keys)
                    if (equalText(menuKey, QLatin1String(key)) && rule.refused())
                        return refuse(QString::fromLatin1(rule.message), rule.second ? rule.second() : QString());

        if (!switchOn) {
            // The slots hold function numbers, so each is turned into its label for the
            // comparison. If ShortMenuFunction2 is 5 and the row with IsFunction 5 reads "Send"
            // and "SDM", switching off "Send SDM" is refused. The label must come without trailing
            // blanks, as the one compared has none.
            for (int slot = 1; slot <= 3; ++slot) {
                const long function = settingNumber(QStringLiteral("ShortMenuFunction%1").arg(slot));
                if (equalText(label, ReturnShortMenuString(static_cast<int16_t>(function))))
                    return refuse(QStringLiteral("Menu item '%0:s' is selected as a Short Menu Item and cannot be disabled."));
            }
        }
        return true;
    }, true);
}

// Keeps the lock options only while the keypad can be locked: by an assigned function key or, on
// models 15 and 16, by the switched-on KeyPad2 entry. Once they are cleared, KeyPad2 cannot be
// switched on again until one of the first six options is set.
void CheckKeypadLock()
{
    bool canLock = IsFunctionKeyAssigned(NLSFmt(QStringLiteral("Keypad Lock")));
    if (!canLock && (g_RadioModel == 15 || g_RadioModel == 16)) {
        const auto row = open(QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [MenuKey] = ?;"),
                              {QStringLiteral("KeyPad2")});
        // A menu without this row counts as having the entry switched off.
        if (!row->Eof())
            canLock = number(*row, "Checked") != 0;
    }
    if (!canLock)
        ClearKeypadLockOptions();
}

void ClearKeypadLockOptions()
{
    for (const char* key : kKeypadLockOptions)
        SetStaticData(QString::fromLatin1(key), QStringLiteral("0"));
}

// --- Function keys -----------------------------------------------------------------------

QString ReturnFuncKeyString(const QString& actionCode)
{
    return Trapped<QString>(QStringLiteral("ReturnFuncKeyString"), QString(), [&]() -> QString {
        if (equalText(actionCode, QStringLiteral("X")))
            return NLSFmt(QStringLiteral("None"));
        const double code = plat::TextToNumber(actionCode);
        // The code is an index into the action table: "35" passes, while "36", "-1" and "3.5"
        // raise an error, which the trap turns into an empty text. A longer table needs a higher
        // limit here.
        if (code < 0 || code > 35 || code != static_cast<int>(code))
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        const QString& name = g_FunctionKeyActions[static_cast<size_t>(code)];
        // A table place without a usable action is shown like a key without one.
        if (name == QLatin1String("Invalid"))
            return NLSFmt(QStringLiteral("None"));
        return name;
    }, true);
}

int16_t ReturnFuncKeyValue(const QString& actionName)
{
    return Trapped<int16_t>(QStringLiteral("Common Functions ReturnFuncKeyValue"), 0, [&]() -> int16_t {
        // Codes are tried upwards, so the lowest one wins if two share a name.
        for (size_t code = 0; code < g_FunctionKeyActions.size(); ++code)
            if (equalText(actionName, g_FunctionKeyActions[code]))
                return static_cast<int16_t>(code);
        // The 0 that follows is also the code of the first action, so the return value alone does
        // not tell a caller that the name was unknown.
        NLSMsgBox(NLSFmt(QStringLiteral("Not a valid value. %0:s"), QStringList{QStringLiteral("[ReturnFuncKeyValue]")}), 64);
        return 0;
    }, true);
}

// The order is part of the result: keys 1 to 3 have Long before Short, the external keys Short
// before Long, so code that goes by index must not assume one pattern.
const std::array<const char*, 10>& FunctionKeySettings()
{
    static const std::array<const char*, 10> keys = {
        "cboFuncKey1Long",     "cboFuncKey1Short",    "cboFuncKey2Long",     "cboFuncKey2Short",
        "cboFuncKey3Long",     "cboFuncKey3Short",    "cboExtFuncKey1Short", "cboExtFuncKey1Long",
        "cboExtFuncKey2Short", "cboExtFuncKey2Long",
    };
    return keys;
}

// Compares the displayed names, not the codes. Asking for the translated "None" therefore finds
// keys set to "X" as well as those whose action is "Invalid".
bool IsFunctionKeyAssigned(const QString& actionName)
{
    for (const char* key : FunctionKeySettings())
        if (equalText(ReturnFuncKeyString(GetStaticData(QString::fromLatin1(key))), actionName))
            return true;
    return false;
}

// --- Short menu ---------------------------------------------------------------------------

int16_t ReturnShortMenuFunction(const QString& label)
{
    // The 0 stands for NONE, for a label that no row has and for a trapped failure alike.
    return Trapped<int16_t>(QStringLiteral("ReturnShortMenuFunction"), 0, [&]() -> int16_t {
        if (equalText(label, NLSFmt(QStringLiteral("NONE"))))
            return 0;
        const QString wanted = rightTrimmed(label);
        // Switched-off entries are searched too; CheckMenuOptionValid is the one that asks for
        // Checked.
        const auto rows = open(QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [IsFunction] > 0;"));
        // The label is spread over two columns, so it is put together row by row: "Send" and "SDM"
        // match "Send SDM", and "Zone" with an empty second line matches "Zone". The first match
        // wins.
        for (; !rows->Eof(); rows->MoveNext())
            if (equalText(labelOf(*rows), wanted))
                return static_cast<int16_t>(number(*rows, "IsFunction"));
        return 0;
    }, true);
}

// Gives the column's text untrimmed. Function 0, a number without a row and a part other than 1 or
// 2 all give an empty text.
QString ReturnShortMenuPartString(int16_t function, int16_t part)
{
    return Trapped<QString>(QStringLiteral("ReturnShortMenuPartString"), QString(), [&]() -> QString {
        if (function == 0)
            return {};
        const auto row = open(QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [IsFunction] = ?;"), {function});
        if (row->Eof())
            return {};
        if (part == 1)
            return text(*row, "MenuString1");
        if (part == 2)
            return text(*row, "MenuString2");
        return {};
    }, true);
}

QString ReturnShortMenuString(int16_t function)
{
    return Trapped<QString>(QStringLiteral("ReturnShortMenuString"), QString(), [&]() -> QString {
        if (function == 0)
            return NLSFmt(QStringLiteral("NONE"));
        const QString label =
            rightTrimmed(ReturnShortMenuPartString(function, 1) + QLatin1Char(' ') + ReturnShortMenuPartString(function, 2));
        return label.isEmpty() ? NLSFmt(QStringLiteral("NONE")) : label;
    }, true);
}

// Gives the label back if a switched-on function entry has it, otherwise NONE. This is how a slot
// whose entry has been switched off comes to show NONE.
QString CheckMenuOptionValid(const QString& label)
{
    const auto body = [&] {
        QString result = NLSFmt(QStringLiteral("NONE"));
        const auto rows = open(QStringLiteral(
            "SELECT * FROM [UserDefinedMenu] WHERE [IsFunction] > 0 AND [Checked] = 1 ORDER BY [PositionInItem] ASC;"));
        for (; !rows->Eof(); rows->MoveNext()) {
            // This entry is passed over even when switched on, so its label gives NONE.
            if (equalText(text(*rows, "MenuKey"), QStringLiteral("QueueCalls1")))
                continue;
            QString entry = text(*rows, "MenuString1");
            const QString second = text(*rows, "MenuString2");
            if (!second.isEmpty())
                entry += QLatin1Char(' ') + second;
            // The search runs on after a match, so the last match counts. Matches differ at most
            // in case, and the result has the menu's spelling, not the caller's.
            if (equalText(entry, label))
                result = entry;
        }
        return result;
    };
    // In debug mode errors go to the caller instead of ending in the trap.
    if (g_DebugMode)
        return body();
    return Trapped<QString>(QStringLiteral("CheckMenuOptionValid"), QString(), [&]() -> QString {
        return body();
    }, true);
}

// Goes from setting to number to label and then checks that the entry is switched on. A slot
// holding "X" becomes 0, then NONE, and stays NONE.
QString GetKeyShortMenuText(const QString& slotKey)
{
    return CheckMenuOptionValid(ReturnShortMenuString(static_cast<int16_t>(settingNumber(slotKey))));
}

// --- Layout ----------------------------------------------------------------------------------

QString MenuModelPattern()
{
    // The name anywhere in ModelList, without regard to case; LIKE's
    // wildcards in the name are taken as themselves.
    QString name = app::AppGetRadioModel(g_RadioModel);
    // The backslash must be doubled first, or the ones added for the wildcards would be doubled
    // too. A name A_1% ends up as the pattern %A\_1\%%.
    name.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + name + QLatin1Char('%');
}

// Runs the layout in one transaction, so a failure halfway leaves the earlier numbers and pointers
// in place.
void BuildMenuPtrs()
{
    bool done = false;
    inTransaction("BuildMenuPtrs", [&] {
        LayOutMenu();
        done = true;
    });
    // Opened anew rather than requeried, so it works even if no set was open. After a failure the
    // earlier set stays.
    if (done)
        g_rsUserDefinedMenu = db().OpenRecordset(QStringLiteral("UserDefinedMenu"), plat::dao::Dynaset);
}

// Works in two passes: first all entries get their numbers, then the lists are linked by them.
// With A and B on level 1, A1 and A2 under A and B1 under B, the numbers are 1, 2, 3, 4 and 5. A1
// and A2 get DeclinePtr 1, B1 gets 2; A gets AcceptPtr 3, B gets 5. SOL marks A, A1 and B1, EOL
// marks B, A2 and B1.
void LayOutMenu()
{
    const QVariantList model{MenuModelPattern()};
    // Only the columns the layout reads or writes: the rows of this table
    // are wide (the texts of every language), and each write reads its row
    // again.
    const QString layoutColumns = QStringLiteral("[MenuKey], [Parent], [PositionInItem], [AcceptPtr], [DeclinePtr], [SOL], [EOL]");
    // %1 is the level and %2 the sort column; level 2 sorts by PositionInMenu, the others by
    // SubMenuOrder. The model pattern, with its percent signs, is bound as a parameter and so
    // stays out of the arg() replacement.
    const QString ofLevel = QStringLiteral("SELECT ") + layoutColumns +
                            QStringLiteral(" FROM [UserDefinedMenu] WHERE [Level] = %1 AND [Checked] = 1 AND ") +
                            kModelFilter + QStringLiteral(" ORDER BY [%2] ASC;");
    const QString level1 = ofLevel.arg(1).arg(QStringLiteral("SubMenuOrder"));
    const QString level2 = ofLevel.arg(2).arg(QStringLiteral("PositionInMenu"));
    const QString level3 = ofLevel.arg(3).arg(QStringLiteral("SubMenuOrder"));
    // Uses the same switch and model filters as the numbering, so that a list does not include
    // entries this layout left without a number.
    const QString children = QStringLiteral("SELECT ") + layoutColumns +
                             QStringLiteral(" FROM [UserDefinedMenu] WHERE [Parent] = ? AND [Checked] = 1 AND ") +
                             kModelFilter + QStringLiteral(" ORDER BY [SubMenuOrder] ASC;");
    const QString byKey = QStringLiteral("SELECT [PositionInItem] FROM [UserDefinedMenu] WHERE [MenuKey] = ?;");

    // The count runs on through all three levels. It starts at 1, so 0, the value LayOutMenuAfresh
    // resets to, does not stand for an entry.
    int16_t p = 1;
    {
        const auto rows = open(level1, model);
        for (; !rows->Eof(); rows->MoveNext())
            setField(*rows, "PositionInItem", p++);
    }
    // Level 2 must come before level 3, because each row copies the number its parent has just
    // been given.
    for (const QString& sql : {level2, level3}) {
        const auto rows = open(sql, model);
        for (; !rows->Eof(); rows->MoveNext()) {
            const auto parent = open(byKey, {text(*rows, "Parent")});
            // An entry whose Parent names no row stops the layout; under BuildMenuPtrs this rolls
            // everything back.
            if (parent->Eof())
                plat::Raise(plat::ErrNo::DbNoCurrentRecord);
            // Both fields go into one Edit and Update, so the row is written once.
            rows->Edit();
            rows->SetField(QStringLiteral("PositionInItem"), p++);
            rows->SetField(QStringLiteral("DeclinePtr"), parent->Field(QStringLiteral("PositionInItem")));
            rows->Update();
        }
    }

    // The first and last of a list, and the parent's pointer to its first.
    const auto markList = [&](Rs& list) {
        // The list must not be empty, so callers test Eof first. A list of one entry gets both
        // marks. The set is left on its last row.
        list.MoveFirst();
        const QVariant first = list.Field(QStringLiteral("PositionInItem"));
        setField(list, "SOL", 1);
        list.MoveLast();
        setField(list, "EOL", 1);
        return first;
    };
    for (const QString& sql : {level1, level2}) {
        const auto rows = open(sql, model);
        // The top list belongs to no parent, so it is marked here; the lower lists are marked as
        // children of their parents below.
        if (sql == level1 && !rows->Eof()) {
            markList(*rows);
            // Without this the loop would start on the last row, where markList stopped, and skip
            // the others.
            rows->MoveFirst();
        }
        for (; !rows->Eof(); rows->MoveNext()) {
            const auto kids = open(children, {text(*rows, "MenuKey"), model.first()});
            // An entry with no children to show keeps the AcceptPtr it had.
            if (kids->Eof())
                continue;
            const QVariant first = markList(*kids);
            setField(*rows, "AcceptPtr", first);
        }
    }
}

// LayOutMenu sets marks and pointers but does not clear old ones, so an entry switched off since
// the last layout would keep its own. The reset covers the whole table for that reason. Neither
// step opens a transaction here; a caller that needs both or neither must supply it.
void LayOutMenuAfresh()
{
    db().Execute(QStringLiteral(
        "UPDATE [UserDefinedMenu] SET [PositionInItem] = 0, [AcceptPtr] = 0, [DeclinePtr] = 0, [SOL] = 0, [EOL] = 0;"));
    LayOutMenu();
}

QString ConvertMessageLangToEnglish()
{
    return Trapped<QString>(QStringLiteral("CommonFunc ConvertMessageLangToEnglish"), QString(), [&]() -> QString {
        // The setting holds a translated name, so it is compared with the translations in the
        // current display language. A text that matches none of them gives English; only a trapped
        // failure gives the empty text that callers replace.
        const QString stored = GetStaticData(QStringLiteral("cboRadioMessageLanguage"));
        for (const char* name : kLanguages)
            if (stored.compare(NLSFmt(QString::fromLatin1(name)), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(name);
        return QStringLiteral("English");
    }, true);
}

} // namespace mavek

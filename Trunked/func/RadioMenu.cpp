/*
 * Translates between interface texts and the codes or menu offsets kept for the radio, and
 * maintains the table RadioMenuTreeCurrent against the shipped RadioMenuTreeDefault. Key functions
 * come from fixed tables, menu entries from the database through g_DB. FactoryMenuStructure only
 * builds SQL statements; SetDefaultMenu and ClearMenuTicks run them in list order and then set the
 * ticks. The enabled tests read the menu table or the NonGridData rows. SplitMenuLabel and
 * FormatMenuLabel convert a label to and from its two-line form.
 */
#include "func/RadioMenu.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/DAOLib.h"
#include "func/ValueMaps.h"
#include "platform/Dao.h"
#include "nls/NLS.h"

#include <QRegularExpression>
#include <QStringList>

namespace ralun {

namespace {

constexpr int kExclamation = 48;

struct FunctionCode {
    int16_t code;
    const char* name;
    int fromVersion; // the name gives the code only from this data-format version on
};

// Both lookups scan this table. Codes 13 to 15 have no row, so ReturnFuncKeyString shows them as
// "None". Names go through NLSFmt before they are compared or returned, so texts are matched in
// the interface language.
const FunctionCode kFunctionCodes[] = {
    {0, "None", 0},
    {1, "Clear", 0},
    {2, "Backlighting On", 0},
    {3, "Low Power", 0},
    {4, "Auxilary", 0},
    {5, "Monitor", 0},
    {6, "Preset Call (No. One)", 0},
    {7, "Preset Call (No. Two)", 0},
    {8, "Audible Indicators", 0},
    {9, "Keypad Lock", 0},
    {10, "Do Not Disturb", 0},
    {11, "Night Use", 0},
    {12, "Dynamic Power Control", 0},
    {16, "Site Select", 0},
    {17, "Contrast Adjustment", 0},
    {18, "DTMF Mode", 0},
    {19, "Queue On/Off", 0},
    {20, "Lone Worker", 0},
    {21, "SOS Call", 0},
    {22, "Short Menu Key", 201},
    {23, "Scrambler", 201},
    {24, "Encryption", 203},
    {25, "Select Encryption Code", 203},
};

const std::pair<int16_t, const char*> kLongPress[] = {
    {0, "Disabled"}, {2, "Function Key 1 Long Press"}, {4, "Function Key 2 Long Press"}};

// Fields that IsKeyFunctionAssigned searches; a key whose field is not listed here is not seen by
// it.
const char* const kKeyFields[] = {"FuncKey1Long",          "FuncKey1Short",         "FuncKey2Long",
                                  "FuncKey2Short",         "TopKeyLong",            "TopKeyShort",
                                  "ExternalFuncKey1Short", "ExternalFuncKey2Short", "ExternalFuncKey1Long",
                                  "ExternalFuncKey2Long"};

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Text that is not a whole number gives 0, and then only the functions with fromVersion 0 yield
// their codes.
int formatVersion() { return g_FileFormatVersion.toInt(); }

plat::dao::Database& db()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_DB;
}

// Runs an update; its failure passes to the caller's trap.
void execute(const QString& sql)
{
    db().Execute(sql);
}

// Pads only: a longer text is returned uncut, and a zero or negative width changes nothing.
QString padRight(QString text, int width)
{
    if (text.size() < width)
        text += QString(width - text.size(), QLatin1Char(' '));
    return text;
}

} // namespace

int16_t ReturnFuncKeyValue(const QString& functionName)
{
    return Trapped<int16_t>(QStringLiteral("Common Functions - ReturnFuncKeyValue"), 0, [&]() -> int16_t {
        for (const FunctionCode& f : kFunctionCodes)
            if (same(NLSFmt(QString::fromLatin1(f.name)), functionName))
                return formatVersion() >= f.fromVersion ? f.code : 0;
        return 0;
    });
}

QString ReturnFuncKeyString(int16_t code)
{
    // This direction does not look at the format version: code 24 gives its name even where
    // ReturnFuncKeyValue would turn that name into 0.
    return Trapped<QString>(QStringLiteral("Common Functions - ReturnFuncKeyString"), QString(), [&] {
        for (const FunctionCode& f : kFunctionCodes)
            if (f.code == code)
                return NLSFmt(QString::fromLatin1(f.name));
        return NLSFmt(QStringLiteral("None"));
    });
}

// Only 0, 2 and 4 can come back; a text that matches no row counts as disabled.
int16_t ReturnLongPressFuncNumber(const QString& text)
{
    for (const auto& [code, name] : kLongPress)
        if (same(NLSFmt(QString::fromLatin1(name)), text))
            return code;
    return 0;
}

QString ReturnLongPressFuncString(int16_t code)
{
    for (const auto& [c, name] : kLongPress)
        if (c == code)
            return NLSFmt(QString::fromLatin1(name));
    return NLSFmt(QStringLiteral("Disabled"));
}

int16_t ReturnMenuValue(const QString& label, bool showMessage)
{
    return Trapped<int16_t>(QStringLiteral("Common Functions - ReturnMenuValue"), -1, [&]() -> int16_t {
        // "NONE" is answered before the database is touched, so it needs no open database entry
        // and shows no message.
        if (same(label, NLSFmt(QStringLiteral("NONE"))))
            return 0;
        // Only ticked entries count, so a label that exists but is unticked is handled like a
        // missing one. Both give 0, while -1 is the value for a failed lookup.
        const QVariant offset = dbGetEntity(db(), QStringLiteral("[RadioMenuTreeCurrent]"), QStringLiteral("[Offset]"),
                                            QStringLiteral("[CurrentLabel] = ? COLLATE NOCASE AND [Checked] <> 0"), {label});
        if (offset.toString().isEmpty()) {
            if (showMessage)
                NLSMsgBox(NLSFmt(QStringLiteral("Menu Short form [%0:s] is not in the current menu."), QStringList{label}),
                          kExclamation);
            return 0;
        }
        return static_cast<int16_t>(offset.toInt());
    });
}

QString ReturnMenuString(int16_t offset)
{
    return Trapped<QString>(QStringLiteral("Common Functions - ReturnMenuString"), QString(), [&] {
        const QString none = NLSFmt(QStringLiteral("NONE"));
        // Offsets below 1 stand for no function and return without a query or a message.
        if (offset < 1)
            return none;
        // Checked is not tested here, unlike in ReturnMenuValue, so the offset of an unticked
        // entry still gives its label.
        std::unique_ptr<plat::dao::Recordset> rs = db().OpenRecordset(
            QStringLiteral("SELECT CurrentLabel FROM [RadioMenuTreeCurrent] WHERE [Offset] = ?"), plat::dao::Snapshot,
            {offset});
        // The user is told that the key is disabled, but nothing is written here; the returned
        // "NONE" is what carries the change to the caller.
        if (rs->Eof()) {
            NLSMsgBox(NLSFmt(QStringLiteral("Function Key Short form Function [%0:s] is not in the current menu. The "
                                            "Function key has been disabled."),
                             QStringList{QString::number(offset)}),
                      kExclamation);
            return none;
        }
        return rs->Field(0).toString();
    });
}

void ResetMenuLabels()
{
    // The column of the default labels is named after one of the fixed
    // language names ConvertMessageLangToEnglish gives.
    execute(QStringLiteral("update [RadioMenuTreeCurrent] set [CurrentLabel] = [") + ConvertMessageLangToEnglish() +
            QStringLiteral("Default];"));
}

QString KeptMenuEntriesRemoval()
{
    // The inner IS NOT NULL matters: a single NULL in a NOT IN list keeps the test from ever being
    // true, and nothing would be deleted. Entries without a FunctionLabel are left alone.
    return QStringLiteral("DELETE FROM [RadioMenuTreeCurrent] WHERE [FunctionLabel] IS NOT NULL AND [FunctionLabel] "
                          "NOT IN (SELECT [FunctionLabel] FROM [RadioMenuTreeDefault] WHERE [FunctionLabel] IS NOT NULL);");
}

void RemoveKeptMenuEntries() { execute(KeptMenuEntriesRemoval()); }

QStringList FactoryMenuStructure()
{
    // A file's or a radio's menu moves entries to other menus and places and
    // renumbers the menus; the shipped menu gives each entry back its menu,
    // place, kind, sub-menu or function, label length, models and fixed and
    // factory ticks. The labels (and the user's default labels) are left.
    QString assignments;
    // Each column becomes one assignment with its own subquery, and LIMIT 1 takes one value if a
    // label occurs twice in the shipped table. A further column to restore only has to be added to
    // this list.
    for (const char* column : {"Menu", "MenuOrder", "MFlag", "SubMenuFunc", "MaxLen", "ModelList", "Fixed",
                               "DefaultValue"}) {
        if (!assignments.isEmpty())
            assignments += QStringLiteral(", ");
        // Both %1 marks are filled by the one arg call, so source and target column are the same.
        assignments += QStringLiteral("[%1] = (SELECT d.[%1] FROM [RadioMenuTreeDefault] d WHERE d.[FunctionLabel] = "
                                      "[RadioMenuTreeCurrent].[FunctionLabel] LIMIT 1)")
                           .arg(QString::fromLatin1(column));
    }
    // The WHERE of the update keeps entries without a shipped counterpart out; their subqueries
    // would find no row and set the columns to NULL. The insert uses SELECT *, so both tables must
    // have the same columns in the same order. Rows it adds bring the shipped labels and ticks
    // with them.
    return {KeptMenuEntriesRemoval(),
            QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET ") + assignments +
                QStringLiteral(" WHERE [FunctionLabel] IN (SELECT [FunctionLabel] FROM [RadioMenuTreeDefault]);"),
            // An entry of the shipped menu that the table lost comes back.
            QStringLiteral("INSERT INTO [RadioMenuTreeCurrent] SELECT * FROM [RadioMenuTreeDefault] WHERE "
                           "[FunctionLabel] IS NOT NULL AND [FunctionLabel] NOT IN (SELECT [FunctionLabel] FROM "
                           "[RadioMenuTreeCurrent] WHERE [FunctionLabel] IS NOT NULL);")};
}

void SetDefaultMenu()
{
    TrappedVoid(QStringLiteral("Common Functions - SetDefaultMenu"), [] {
        // The structure comes first so that entries put back by its last statement also get the
        // default label of the message language and the default tick.
        for (const QString& sql : FactoryMenuStructure())
            execute(sql);
        ResetMenuLabels();
        execute(QStringLiteral("update [RadioMenuTreeCurrent] set [Checked] = [DefaultValue]"));
    });
}

void ClearMenuTicks()
{
    // Unticking follows the structure statements because the re-inserted entries arrive with the
    // shipped ticks. There is no trap here, so a failed statement reaches the caller and the later
    // ones do not run.
    for (const QString& sql : FactoryMenuStructure())
        execute(sql);
    execute(QStringLiteral("update [RadioMenuTreeCurrent] set [Checked] = 0;"));
}

// Example: the function is in menu 5, menu 5 opens from an entry in menu 2, and menu 2 from one in
// menu 1. The walk collects 5, 2 and 1, and the entries whose SubMenuFunc is 5 or 2 are ticked
// with the function. UNION drops menus already collected, which is what ends a circle. The label
// is bound twice, once for the start of the walk and once for the update. An unknown label ticks
// nothing.
void TickMenuFunction(const QString& functionLabel)
{
    // The radio's menu holds only the entries reached from the top menu
    // through ticked sub-menu entries, so the sub-menu entries on the way to
    // the function are ticked with it (as a ticked child ticks its parent on
    // the menu page); a function under an unticked sub-menu would otherwise
    // be dropped by the next save or programming. The walk up ends at the top
    // menu and at a menu met before (a menu table that runs in a circle).
    db().Execute(QStringLiteral("WITH RECURSIVE up(menu) AS (SELECT [Menu] FROM [RadioMenuTreeCurrent] WHERE "
                                "[FunctionLabel] = ? UNION SELECT r.[Menu] FROM [RadioMenuTreeCurrent] r JOIN up ON "
                                "r.[MFlag] = 'M' COLLATE NOCASE AND r.[SubMenuFunc] = up.menu WHERE up.menu <> 1) "
                                "UPDATE [RadioMenuTreeCurrent] SET [Checked] = 1 WHERE [FunctionLabel] = ? OR "
                                "([MFlag] = 'M' COLLATE NOCASE AND [SubMenuFunc] IN (SELECT menu FROM up WHERE menu <> "
                                "1))"),
                 {functionLabel, functionLabel});
}

// Reads only the row g_rsNonGridData stands on and does not move it. It has no trap, so a missing
// recordset raises an error to the caller.
bool IsKeyFunctionAssigned(const QString& functionName)
{
    if (!g_rsNonGridData)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    for (const char* field : kKeyFields) {
        const QVariant v = g_rsNonGridData->Field(QString::fromLatin1(field));
        // Null fields are skipped, so an unset key does not match an empty function name.
        if (v.isValid() && !v.isNull() && same(v.toString(), functionName))
            return true;
    }
    return false;
}

bool CheckMenuFunctionIsEnabled(const QString& functionLabel)
{
    return Trapped<bool>(QStringLiteral("CheckMenuFunctionIsEnabled"), false, [&] {
        std::unique_ptr<plat::dao::Recordset> rs =
            db().OpenRecordset(QStringLiteral("SELECT * FROM [RadioMenuTreeCurrent] WHERE FunctionLabel = ? COLLATE NOCASE"),
                               plat::dao::Snapshot, {functionLabel});
        // A function that is not in the menu counts as not enabled.
        if (rsEmptySet(*rs))
            return false;
        return rs->Field(QStringLiteral("Checked")).toLongLong() != 0;
    }, true);
}

bool CheckFormOptionIsEnabled(const QString& fieldName)
{
    return Trapped<bool>(QStringLiteral("CheckFormOptionIsEnabled"), false, [&] {
        // The field is a column name of the program's own, never a value.
        static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // A column name cannot be bound as a parameter and is pasted into the SQL, so it must be a
        // plain identifier before it gets there.
        if (!name.match(fieldName).hasMatch())
            plat::Raise(plat::ErrNo::DbItemNotFound);
        std::unique_ptr<plat::dao::Recordset> rs = db().OpenRecordset(
            QStringLiteral("SELECT * FROM NonGridData WHERE [") + fieldName + QStringLiteral("] <> 0"),
            plat::dao::Snapshot);
        // True as soon as one row of NonGridData has a non-zero value, whichever network it
        // belongs to. CheckCallFormOptionIsEnabled is the test for a single network.
        return !rsEmptySet(*rs);
    }, true);
}

bool CheckCallFormOptionIsEnabled(const QString& fieldName, int network)
{
    return Trapped<bool>(QStringLiteral("CheckCallFormOptionIsEnabled"), false, [&] {
        std::unique_ptr<plat::dao::Recordset> rs =
            db().OpenRecordset(QStringLiteral("SELECT * FROM NonGridData;"), plat::dao::Snapshot);
        if (rsEmptySet(*rs))
            return false;
        rs->MoveFirst();
        // Networks are found by position: network 1 is the first row and network 3 is two rows
        // further. Values below 1 read the first row too.
        if (network > 1)
            rs->Move(network - 1);
        return rs->Field(fieldName).toLongLong() != 0;
    }, true);
}

QString SplitMenuLabel(QString& label, int maxLength)
{
    label = label.trimmed();
    // A short label for a one-line field is done here and keeps its blanks; everything else is
    // split into words.
    if (label.size() <= 8 && maxLength < 9)
        return padRight(label, 8);
    QStringList words = label.split(QLatin1Char(' '));
    if (words.size() == 1) {
        if (label.size() <= 8)
            return padRight(label, 8);
        QString rebuilt;
        QString rest = label;
        qsizetype hyphen = 0;
        // A single long word may break after its hyphens: "Auto-Answering" becomes "Auto-
        // Answering" and so two words. The hyphen stays at the end of the first part.
        while ((hyphen = rest.indexOf(QLatin1Char('-'))) >= 0) {
            rebuilt += rest.left(hyphen + 1) + QLatin1Char(' ');
            rest = rest.mid(hyphen + 1);
        }
        rebuilt += rest;
        words = rebuilt.split(QLatin1Char(' '));
        // Nothing to break at, so the text runs on from line one into line two, up to 16
        // characters and without padding.
        if (words.size() == 1)
            return label.left(16);
    }
    QString line1;
    qsizetype next = 0;
    // line1 carries a leading blank that is trimmed later, so this sum already covers the blank
    // between words and the trimmed line stays within 8. "Do Not Disturb" runs 0+2, then 3+3, and
    // gives "Do Not". The last word is left for line two in any case, and a first word over 8
    // characters leaves line one blank.
    while (next < words.size() - 1 && line1.size() + words[next].size() <= 8)
        line1 += QLatin1Char(' ') + words[next++];
    QString line2;
    for (; next < words.size(); ++next)
        line2 += QLatin1Char(' ') + words[next];
    // Line one is padded to exactly 8 because readers such as FormatMenuLabel find line two by
    // position. "Low Power" with maxLength 16 becomes "Low", 5 blanks, "Power", 3 blanks. Line two
    // is padded but not cut.
    line1 = padRight(line1.trimmed(), 8);
    line2 = padRight(line2.trimmed(), maxLength - 8);
    return line1 + line2;
}

QString FormatMenuLabel(const QString& displayText)
{
    // Joins the two lines with one blank, so the padded form of "Low Power" reads "Low Power"
    // again. A label with an empty second line keeps that blank at its end.
    return displayText.left(8).trimmed() + QLatin1Char(' ') + displayText.mid(8).trimmed();
}

} // namespace ralun

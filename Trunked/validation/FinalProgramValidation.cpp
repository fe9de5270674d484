// The frame of the final programming check and what its rule groups share.
#include "validation/FinalProgramValidation.h"

#include "common/Application.h"
#include "common/PageDispatch.h"
#include "func/CommonFunc.h"
#include "data/CurrentNetwork.h"
#include "func/PageFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/FinalProgramRules.h"
#include "validation/Int16.h"
#include "validation/ValidateKit.h"

namespace ralun {

namespace fpv {

// Runs the final check over the networks and supplies the reading and reporting helpers its rule
// groups call. The frame makes each network current, runs the groups in a fixed order and stops at
// the first that returns false. The field readers raise on values a rule cannot use, and the trap
// around the whole run turns such a failure into a refusal. The current page and the current
// network are globals, so they are set before the rules that depend on them.
void AtPage(int32_t page) { g_CurrentPage = page; }

void OpenPage(int32_t page)
{
    if (app::PageForm* form = app::PageWindow(page))
        app::AppShowForm(form, 0, nullptr);
}

void Show(const char* english, const QStringList& args) { vkit::Inform(english, args); }

// Takes text that is ready to display, while Show takes an English message still to be translated
// and filled.
void ShowText(const QString& text) { NLSMsgBox(text, vkit::kInformation); }

bool Refuse(int32_t page, const char* english, const QStringList& args)
{
    OpenPage(page);
    Show(english, args);
    return false;
}

bool RefuseMessageFirst(int32_t page, const char* english, const QStringList& args)
{
    Show(english, args);
    OpenPage(page);
    return false;
}

QString Word(const char* english) { return vkit::Word(english); }

QVariant Value(const plat::dao::Recordset& rs, const char* field) { return rs.Field(QString::fromLatin1(field)); }

namespace {

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Gives a value the text form the rules compare. Fifteen significant digits hide binary rounding,
// so a stored 0.30000000000000004 reads "0.3". Booleans are spelled out because Qt's own
// conversion gives lower-case words.
QString asText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

} // namespace

QString Text(const plat::dao::Recordset& rs, const char* field)
{
    const QVariant v = Value(rs, field);
    if (isNull(v))
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return asText(v);
}

QString TextOrEmpty(const plat::dao::Recordset& rs, const char* field)
{
    const QVariant v = Value(rs, field);
    return isNull(v) ? QString() : asText(v);
}

int16_t Int(const plat::dao::Recordset& rs, const char* field) { return int16::FromValue(Value(rs, field)); }

int32_t Long(const plat::dao::Recordset& rs, const char* field)
{
    const QVariant v = Value(rs, field);
    if (isNull(v))
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    if (v.typeId() == QMetaType::QString)
        return plat::TextToWhole<int32_t>(v.toString());
    return plat::ToWhole<int32_t>(v.toDouble());
}

bool NotZero(const QVariant& value)
{
    if (isNull(value))
        return false;
    if (value.typeId() == QMetaType::QString)
        return vkit::NumberOf(value.toString()) != 0;
    return value.toDouble() != 0;
}

bool Flag(const plat::dao::Recordset& rs, const char* field)
{
    const QVariant v = Value(rs, field);
    if (isNull(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Other types are judged by their text: "-1" and "1" are on, "0" is off, and a word other than
    // true or false fails as a number.
    const QString t = v.toString().trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return vkit::NumberOf(t) != 0;
}

plat::dao::Recordset& NetworkRow() { return Table(g_rsNonGridData); }

plat::dao::Recordset& Table(const Recordset& rs)
{
    // Raising here lets the trap report a table that is not open, where following the empty handle
    // would be undefined behaviour.
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

} // namespace fpv

bool FinalProgramValidation()
{
    using namespace fpv;
    // Any failure on the way refuses: a check that could not run to its end
    // has not shown the data to be sound.
    return Trapped<bool>(QStringLiteral("Final Program Validation (ValidateFunc )"), false, [] {
        // One Run serves all the networks, so a failure recorded by a rule that goes on is still
        // there at the end.
        Run run;
        Busy(NLSFmt(QStringLiteral("Validating Data")));
        // SwitchToSystem changes the current network, so the user's own is kept for the way back.
        const int16_t saved = g_CurrentNetwork;
        const int16_t count = g_NetworkCount;
        for (int16_t n = 1; n <= count; ++n) {
            SwitchToSystem(n);
            // The early return skips the restoring steps below: if network 2 of 3 fails, it stays
            // current for the user to correct and network 3 is not checked.
            if (!NumberingRules(run) || !FleetStructureRules(run) || !ChannelAndTableRules(run)
                || !KeyAndOptionRules(run, n) || !PresetAndQelRules(run))
                return false;
        }
        // The menu is checked against all networks, so it waits until each has passed its own
        // rules.
        if (!MenuRules(run))
            return false;
        g_CurrentPage = 1;
        SwitchToSystem(saved);
        Ready();
        UpdateStatusBar({}, {}, {}, QString());
        // Getting this far is not yet a pass, because a rule may have set the result to false and
        // let the check continue.
        return run.result;
    });
}

} // namespace ralun

// The function-key action validator.
#include "validation/FunctionKeyValidator.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "common/Trap.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"

#include <functional>

namespace mavek {

namespace {

// Decides whether a function-key action fits the current configuration by running it through a
// chain of tests, each tied to one action or a small group of them. ValidateFunctionKeyAction
// calls refusal under an error trap and turns its text into the result: empty text allows the
// action, other text is kept in g_MessageText and optionally shown. The tests read the settings, a
// few global flags and the shared record sets, so those must be open and up to date beforehand. A
// missing record set raises an error, which the trap turns into a refusal.
QString word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Turns a record set that is not open into a raised error, so that it is not mistaken for one
// without rows.
plat::dao::Recordset& shared(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// Looks at the count only and leaves the current row alone, unlike anyRow.
bool hasRows(const Recordset& rs) { return shared(rs).RecordCount() > 0; }

// Walks the shared record set from its first row and stops on the first row
// that passes; the record set stays where the walk stopped.
bool anyRow(const Recordset& rs, const std::function<bool(const plat::dao::Recordset&)>& test)
{
    // Callers that rely on the current row of the shared record set must position it again
    // afterwards; after a walk without a match it stands at the end.
    plat::dao::Recordset& r = shared(rs);
    if (r.RecordCount() == 0)
        return false;
    for (r.MoveFirst(); !r.Eof(); r.MoveNext())
        if (test(r))
            return true;
    return false;
}

QString text(const plat::dao::Recordset& r, const char* field) { return r.Field(QString::fromLatin1(field)).toString(); }

// A stored flag: a number other than 0, or the word True.
bool flag(const QVariant& v)
{
    // A null value becomes empty text here and so counts as not set. The words and the blank are
    // settled before the conversion: "True" gives true, "" and "False" give false, "-1" gives true
    // and "0" false.
    const QString t = v.toString().trimmed();
    if (same(t, QStringLiteral("True")))
        return true;
    if (t.isEmpty() || same(t, QStringLiteral("False")))
        return false;
    return plat::TextToNumber(t) != 0;
}

double staticNumber(const char* key) { return plat::TextToNumber(GetStaticData(QString::fromLatin1(key))); }

// The list is written in English and translated entry by entry, because the action arrives under
// its displayed name.
bool isOneOf(const QString& action, std::initializer_list<const char*> english)
{
    for (const char* e : english)
        if (same(action, word(e)))
            return true;
    return false;
}

// The message of the first test that fails; empty when the action may be
// assigned.
QString refusal(const QString& action)
{
    // "None" clears a key and needs nothing from the configuration, so it leaves before any record
    // set is touched.
    if (same(action, word("None")))
        return {};
    // The model test precedes the feature tests, so the user is told the radio lacks the action
    // before being asked to configure anything for it.
    if (g_RadioModel == 14 && isOneOf(action, {"Backlighting On/Off", "Keypad Lock", "Night Use",
                                               "Program Roamsweep", "Contrast", "Short Menu Key"}))
        return NLSFmt(QStringLiteral("%0:s cannot be selected with an %1:s radio."),
                      QStringList{action, app::AppGetRadioModel(g_RadioModel)});
    if (same(action, word("One Touch")) && !hasRows(g_rsAlphaSymbols))
        return word("One Touch has been selected on a function key, but no address book entries have been defined.");
    if (same(action, word("Economy Mode Control")) && staticNumber("txtEconomyDutyTimer") == 0)
        return word("Economy Mode Control is not valid as Economy Mode Timer is set to 0.");
    // One network with its emergency flag set is enough; it need not be the current one.
    if (same(action, word("Emergency")) &&
        !anyRow(g_rsNetwork, [](const plat::dao::Recordset& r) { return flag(r.Field(QStringLiteral("EmergencyFlag"))); }))
        return word("A Network with Emergency enabled must be defined before 'Emergency' can be selected on a function key.");
    if (isOneOf(action, {"Preset Call (No. One)", "Preset Call (No. Two)"}) && !g_SelcallEnabled)
        return NLSFmt(QStringLiteral("Selcall must be enabled before PresetCall (No. One) ") + QStringLiteral("\r\n") +
                      QStringLiteral(" or PresetCall (No. Two) can be selected."));
    // Both conditions are needed: the user-programmable option and scan groups that have been
    // read. The toggle action below asks only for the second.
    if (same(action, word("Program Background Scan")) && (staticNumber("chkUserProg") == 0 || !g_ScanGroupsRead))
        return NLSFmt(QStringLiteral("The Background Scan 'User Programmable' option must be enabled, and there must be "
                                     "background scan group 'Member Channels' defined before '%0:s' can be selected."),
                      QStringList{word("Program Background Scan")});
    if (same(action, word("Toggle Background Scan")) && !g_ScanGroupsRead)
        return NLSFmt(QStringLiteral("There must be at least two Background Scan Group 'Member Channels' defined before "
                                     "'%0:s' can be selected."),
                      QStringList{word("Toggle Background Scan")});
    // Read through flag rather than staticNumber, so a setting stored as the word True is accepted
    // as well as a number.
    if (same(action, word("Repeater Talk Around")) && !flag(GetStaticData(QStringLiteral("chkRepeaterTalkAround"))))
        return NLSFmt(QStringLiteral("'%0:s' must be enabled before it can be selected."),
                      QStringList{word("Repeater Talk Around")});
    // A scan group qualifies by ID 510 whatever its type, or by type 1, 2 or 6. A table holding
    // only other groups refuses the action just as an empty one does.
    if (same(action, word("Nuisance Delete")) && !anyRow(g_rsScanGroup, [](const plat::dao::Recordset& r) {
            const QString type = text(r, "ScanGroupType").trimmed();
            return text(r, "ScanGroupID").trimmed() == QLatin1String("510") || type == QLatin1String("1") ||
                   type == QLatin1String("2") || type == QLatin1String("6");
        }))
        return NLSFmt(QStringLiteral("A non-Voting Scan Group must be defined before '%0:s' can be selected."),
                      QStringList{word("Nuisance Delete")});
    if (same(action, word("Channel's DTMF Preset")) && !hasRows(g_rsDTMF))
        return NLSFmt(QStringLiteral("A DTMF Preset must be defined before '%0:s' can be selected."),
                      QStringList{word("Channel's DTMF Preset")});
    // Two actions share one walk over the selcall systems; this flag selects the field to examine.
    const bool accessTone = same(action, word("Repeater Access Tone"));
    if ((accessTone || same(action, word("Fixed Selcall Sequence"))) &&
        !anyRow(g_rsSelcall, [accessTone](const plat::dao::Recordset& r) {
            // The two fields mark "not set" differently: the access tone with "0", the fixed
            // sequence with the translated word NONE. One system with either value set is enough
            // for its action.
            return accessTone ? text(r, "RepAccessTone").trimmed() != QLatin1String("0")
                              : !same(text(r, "FCSTxCall"), word("NONE"));
        }))
        return NLSFmt(QStringLiteral("A Selcall System must be defined with a '%0:s' before this can be selected."),
                      QStringList{action});
    // The four channel selections clash with zone selection on the channel selector, which is
    // stored under its translated name.
    const QString zones = word("Zones - Zone Selection");
    if (isOneOf(action, {"Channel Selection 1", "Channel Selection 2", "Channel Selection 3", "Channel Selection 4"}) &&
        same(GetStaticData(QStringLiteral("cboChannelSelector")), zones))
        return NLSFmt(QStringLiteral("Action '%0:s' is not valid as the 16-Way Selector is assigned to '%1:s'."),
                      QStringList{action, zones});
    // An action that none of the tests names ends here too and is allowed.
    return {};
}

} // namespace

bool ValidateFunctionKeyAction(const QString& action, bool bShowMsg)
{
    // refusal can raise from a missing record set or a failed read; the second function then
    // supplies the result.
    return app::Trap<bool>([&]() -> bool {
        const QString message = refusal(action);
        if (message.isEmpty())
            return true;
        // Written only on a refusal, so after a success it still holds an earlier text; callers
        // must look at the result first.
        g_MessageText = message;
        if (bShowMsg)
            NLSMsgBox(g_MessageText, 64);
        return false;
    }, g_DebugMode, [&]() -> bool {
        DisplayError(QStringLiteral("FunctionKeys"));
        // The configuration could not be examined: the action is not known
        // to be valid, so it is not assigned.
        return false;
    });
}

} // namespace mavek

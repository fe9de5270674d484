// The checks of the functions assigned to the radio's keys.
#include "validation/Validators.h"

#include "common/Application.h"
#include "common/PageDispatch.h"
#include "platform/Error.h"
#include "func/CommonFunc.h"
#include "validation/ValidateKit.h"

#include <QCheckBox>

#include <array>

namespace ralun {

using namespace vkit;

namespace {

// Decides whether a function may be put on one of the radio's keys, given the radio model and the
// settings of the current network. ValidateKeyFunctionForModel is the main check: it refuses
// functions the model lacks and functions whose underlying option is not set up, reading the
// network's row through networkNumber and NetworkField, and the keypad lock groups through
// lockGroups. ValidateKeySettings and CheckSOSCallKey answer narrower questions: whether a
// function is on a key at all, and what an SOS key must become when no call string exists.
constexpr int32_t kKV4730 = 17;

// Each key has one field for a short and one for a long press; a key added to the network's row
// must be entered here, or ValidateKeySettings will miss functions assigned to it.
const char* const kKeyFields[] = {"FuncKey1Short", "FuncKey2Short", "TopKeyShort", "ExternalFuncKey1Short",
                                  "ExternalFuncKey2Short", "FuncKey1Long", "FuncKey2Long", "TopKeyLong",
                                  "ExternalFuncKey1Long", "ExternalFuncKey2Long"};
// Each name serves twice: as a field of the network's row and, behind "chk", as the name of a
// check box on the page. The number of entries must match the array in lockGroups, which is
// indexed in step with this one.
const char* const kLockGroupFields[] = {"KLDPTT", "KLDFunctionKeys", "KLDNumber", "KLDExternalFunction",
                                        "KLDExternalPTT", "KLDModeKeys"};

// A flag or number of the network's row: a null or empty field is 0, a
// text other than a number counts as set.
double networkNumber(const char* field)
{
    const QString text = NetworkField(field).trimmed();
    if (text.isEmpty())
        return 0;
    // -1 stands for true; the callers just compare with 0, so any number other than 0 means set.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return -1;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    return NumberOf(text);
}

// The groups ticked on the open key settings page, saved or not (its
// check boxes are named "chk" and the field); without that page, those
// of the network's row, which a page opened now would show.
std::array<bool, 6> lockGroups(bool fromPage)
{
    std::array<bool, 6> groups{};
    const app::PageInfo* keySettings = app::ProgramPages().PageByWindow(QStringLiteral("frmKeySettings"));
    // Ticks not yet saved count when fromPage is set and the page exists; otherwise page stays
    // null and the stored row decides.
    app::PageForm* page = fromPage && keySettings ? app::ExistingPageWindow(keySettings->page) : nullptr;
    for (size_t i = 0; i < groups.size(); ++i) {
        const QString field = QString::fromLatin1(kLockGroupFields[i]);
        if (!page) {
            groups[i] = networkNumber(kLockGroupFields[i]) != 0;
            continue;
        }
        auto* box = page->findChild<QCheckBox*>(QStringLiteral("chk") + field);
        // A missing check box is a failure, not an unticked group, so a renamed box cannot pass
        // for a cleared setting.
        if (!box)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
        groups[i] = box->isChecked();
    }
    return groups;
}

} // namespace

bool ValidateKeyFunctionForModel(const QString& function, bool fromPage, bool showMessage)
{
    // A function that none of the tests names is accepted; a failure on the way gives false, the
    // same as a refusal.
    return Trapped(QStringLiteral("ValidateFunc FunctionKeys"), false, [&] {
        if (g_RadioModel == kKV4730) {
            for (const char* f : {"Backlighting On", "Keypad Lock", "Night Use", "Site Select", "Contrast Adjustment"}) {
                if (function == Word(f)) {
                    if (showMessage)
                        Inform("%0:s can not be selected with an %1:s Radio.",
                               {function, app::AppGetRadioModel(g_RadioModel)});
                    return false;
                }
            }
        }
        // One ticked group out of the six is enough, since a lock without a group would lock
        // nothing.
        if (function == Word("Keypad Lock")) {
            bool any = false;
            for (const bool g : lockGroups(fromPage))
                any = any || g;
            if (!any) {
                Inform("At least one keypad lock group must be selected.");
                return false;
            }
        }
        if (function == Word("Site Select") && networkNumber("SiteSelect") == 0) {
            Inform("Site Select (on the Hunting Parameters form) must be enabled before it can used from a function "
                   "key.");
            return false;
        }
        if (function == Word("Monitor") && networkNumber("AccessConvChannels") == 0) {
            Inform("Access Conventional Channels (on the Conventional Channels form) must be enabled before Monitor can "
                   "used from a function key.");
            return false;
        }
        if (function == Word("Queue On/Off") && NetworkField("CallQueuing") != Word("Full")) {
            Inform("Call Queuing (on the Call Options form) must be set to Full before it can used from a function "
                   "key.");
            return false;
        }
        // Applies just when Lone Worker calls the prime emergency number. Number, ident and prefix
        // must all be 0 to count as not set; one value other than 0 is enough to pass.
        if (function == Word("Lone Worker") && NetworkField("LoneWorkerCallType") == Word("Prime Emergency Number")
            && networkNumber("PrimeEmergNum") == 0 && networkNumber("PrimeEmergIdent") == 0
            && networkNumber("PrimeEmergPrefix") == 0) {
            Inform("A Prime Emergency Number (on the Fleet Identity form) must be set before Lone Worker can used from "
                   "a function key.");
            return false;
        }
        if (function == Word("SOS Call") && NetworkField("EmergencyCallString") == Word("NONE")) {
            Inform("SOS Call String (on the SOS Options form) must be defined before it can used from a function key.");
            return false;
        }
        return true;
    });
}

bool ValidateKeySettings(const QString& function)
{
    // True means that the function is on at least one key, by a short or a long press; nothing is
    // judged beyond that. The field is read on the left of the ||, so the loop reads every field
    // even after a match.
    bool assigned = false;
    for (const char* field : kKeyFields)
        assigned = (NetworkField(field) == function) || assigned;
    return assigned;
}

QString CheckSOSCallKey(const QString& label, const QString& keyText, const QString& emergencyCallString,
                        const QString& networkName)
{
    QString result = keyText;
    // An SOS key without a call string would have nothing to send, so it is replaced by NONE and
    // the change logged under the label and network name. Other keys come back unchanged, and the
    // caller must store the result.
    if (keyText == Word("SOS Call") && emergencyCallString == Word("NONE")) {
        ValidateError(label + QStringLiteral(" (") + networkName + QStringLiteral(")"), keyText, Word("NONE"));
        result = Word("NONE");
    }
    return result;
}

} // namespace ralun

// The repairs after a read.
#include "validation/FinalReadValidation.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "data/NetworkConversion.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/ChannelValidators.h"

namespace mavek {

namespace {

// Repairs the settings and menu records of a freshly read image in one fixed sequence, run under
// an error trap by FinalReadValidation. The helpers read and write named settings through
// GetStaticData and SetStaticData, so each step sees what the steps before it stored. Conversion
// and defaults therefore come first, and the tests that compare settings with each other follow.
// The hidden-channel check on function keys closes the sequence in its fixing mode; called with
// fix false, the same function only reports.
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
// Settings such as cboChannelSelector are compared with the translated word, so an English literal
// has to pass through here before it is compared or stored.
QString word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
QString setting(const char* key) { return GetStaticData(QString::fromLatin1(key)); }
void store(const char* key, const QString& value) { SetStaticData(QString::fromLatin1(key), value); }
double settingNumber(const char* key) { return static_cast<double>(app::SettingNumber(setting(key))); }

// Menu entries of features that are switched off leave the radio's menu.
void uncheckMenuEntriesOfFeaturesOff()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    // The version bound leaves out entries whose DatabaseVersion is above the version of the image
    // being repaired.
    const auto menu = g_DB->OpenRecordset(
        QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [PositionInItem] > 0 and [Checked] = 1 and "
                       "[DatabaseVersion] <= ? ORDER BY [PositionInItem] ASC;"),
        plat::dao::Dynaset, {DatabaseVersionNumber()});
    if (menu->RecordCount() == 0)
        return;
    // Works on whichever row the record set stands on, so it may only be called inside the walk
    // below.
    const auto uncheck = [&menu] {
        menu->Edit();
        menu->SetField(QStringLiteral("Checked"), 0);
        menu->Update();
    };
    for (menu->MoveFirst(); !menu->Eof(); menu->MoveNext()) {
        const QString key = menu->Field(QStringLiteral("MenuKey")).toString();
        if (same(key, QStringLiteral("SendSDM1")) && settingNumber("chkSDMOption") == 0)
            uncheck();
        // This entry depends on records rather than on a setting: it goes when the address book
        // has no rows at all.
        if (same(key, QStringLiteral("AlphaSymbols1"))) {
            if (!g_rsAlphaSymbols)
                plat::Raise(plat::ErrNo::ObjectVariableNotSet);
            if (g_rsAlphaSymbols->RecordCount() == 0)
                uncheck();
        }
    }
}

// The order matters: the defaults replace "X" in txtChannelSelection1 to 4 before the last step
// converts those settings to numbers.
void repair()
{
    // Networks of an older image are built from its radio-wide settings
    // before anything here looks at them.
    ConvertStaticDataToNetwork();
    SetDefaultsForMissingData();
    uncheckMenuEntriesOfFeaturesOff();
    // Zone selection on the channel selector and the channel entry lock exclude each other; the
    // selector wins and the lock is cleared.
    if (same(setting("cboChannelSelector"), word("Zones - Zone Selection")) && settingNumber("chkChannelEntryLock") == 1)
        store("chkChannelEntryLock", QStringLiteral("0"));
    // An image of version 101 with Lone Worker on a key gets keypress sensing switched on,
    // replacing the "0" the defaults may just have stored; one of version 102 keeps its own value.
    if (DatabaseVersionNumber() < 102 && IsFunctionKeyAssigned(word("Lone Worker")))
        store("chkKeypressSensing", QStringLiteral("1"));
    if (g_QELImport)
        ResetInvalidChannelFrequencies(NLSFmt(setting("cboBand")));
    // The result is dropped because in fixing mode it stays true.
    ValidateChannelSelectionFncKey(true);
}

} // namespace

bool FinalReadValidation()
{
    // A failure skips the remaining repairs, yet the caller still gets True, so the return value
    // cannot be used to detect one.
    TrappedVoid(QStringLiteral("Final Read Validation "), repair, true);
    return true;
}

void SetDefaultsForMissingData()
{
    // A value is replaced only when it reads "X" in either case: txtMaxVolLevel "X" becomes "255",
    // while "120", "0" or an empty value stays as it is.
    const std::pair<const char*, QString> defaults[] = {
        {"txtChannelSelection1", QStringLiteral("0")},
        {"txtChannelSelection2", QStringLiteral("0")},
        {"txtChannelSelection3", QStringLiteral("0")},
        {"txtChannelSelection4", QStringLiteral("0")},
        {"txtMDInactivityTimer", QStringLiteral("30")},
        {"txtMovementInactivityTimer", QStringLiteral("30")},
        {"chkSearchAlert", QStringLiteral("0")},
        {"chkKeypressSensing", QStringLiteral("0")},
        {"chkLWOnStartUp", QStringLiteral("0")},
        {"chkDisplayEncryptionCode", QStringLiteral("0")},
        {"txtMaxVolLevel", QStringLiteral("255")},
        {"chkUseExtMicInEmergency", QStringLiteral("0")},
        {"cboAudIndSelect", word("Radio")},
        {"chkFlatAudio", QStringLiteral("0")},
        {"chkEnhancedAudio", QStringLiteral("1")},
    };
    for (const auto& [key, value] : defaults)
        if (same(setting(key), QStringLiteral("X")))
            store(key, value);
}

bool ValidateChannelSelectionFncKey(bool fix)
{
    // Captured by reference, since the trapped body returns nothing itself; a plain return inside
    // it leaves the result true.
    bool result = true;
    TrappedVoid(QStringLiteral("ValidateChannelSelectionFncKey "), [&] {
        if (setting("chkHiddenChannels") != QLatin1String("1"))
            return;
        const char* const selections[] = {"txtChannelSelection1", "txtChannelSelection2", "txtChannelSelection3",
                                          "txtChannelSelection4"};
        for (int n = 1; n <= 4; ++n) {
            const char* selection = selections[n - 1];
            // Must give the same translated text as the entries for codes 32 to 35 in the
            // function-key action names, as assignment is tested by name.
            const QString action = NLSFmt(QStringLiteral("Channel Selection ") + QString::number(n));
            // A selection no key uses is passed over, even if its channel is hidden.
            if (!IsFunctionKeyAssigned(action))
                continue;
            const auto channel = plat::TextToWhole<int16_t>(setting(selection));
            if (!IsScanGroupMember(QString::number(channel)))
                continue;
            if (!fix) {
                result = false;
                // Goes on to the next selection, so a check without fix shows no message and
                // writes nothing.
                continue;
            }
            NLSMsgBox(NLSFmt(QStringLiteral("Function Key Action 'Select Channel ") + QString::number(n) +
                                 QStringLiteral(" is now set to a hidden channel '%0:s'. This may have occured because "
                                                "the user has added the channel to a Scan Group on the radio. The "
                                                "Function Key Action will be reset."),
                             QStringList{QString::number(channel)}),
                      64);
            store(selection, QStringLiteral("0"));
            // Several keys can carry the same action, so the search does not stop at the first. If
            // selection 2 names hidden channel 45, txtChannelSelection2 becomes "0" and so does
            // each key setting that reads back as "Channel Selection 2"; "0" is the code of
            // "None".
            for (const char* key : FunctionKeySettings())
                if (same(ReturnFuncKeyString(setting(key)), action))
                    store(key, QStringLiteral("0"));
        }
    }, true);
    return result;
}

} // namespace mavek

// The final programming check of a network's short menu, function keys and
// the options those keys depend on, and, once after the last network, the
// radio menu against the options of all networks.
#include "common/Application.h"
#include "data/DataFunc.h"
#include "func/RadioMenu.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/FinalProgramRules.h"
#include "validation/Validators.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace ralun::fpv {

namespace {

using Rs = plat::dao::Recordset;

bool isModelWithTopKey(int32_t model) { return model == 7 || model == 18 || model == 8 || model == 19; }
// The models on which the keylock groups are not valid (Ferin, 3918, 4730).
bool isModelWithoutKeylockGroups(int32_t model) { return model == 1 || model == 6 || model == 17; }

// A flag that rows of older working copies may not hold: absent is off.
bool optionalFlag(const Rs& row, const char* field)
{
    return row.Fields().contains(QString::fromLatin1(field)) && Flag(row, field);
}

// The used entries of the short menu move to the front, in their order.
void compactShortMenu(Rs& row)
{
    if (!Flag(row, "ShortMenuMode"))
        return;
    const QString none = Word("NONE");
    const auto set = [&row](std::initializer_list<std::pair<const char*, QString>> values) {
        row.Edit();
        for (const auto& [field, value] : values)
            row.SetField(QString::fromLatin1(field), value);
        row.Update();
    };
    QString m1 = Text(row, "ShortMenu1"), m2 = Text(row, "ShortMenu2"), m3 = Text(row, "ShortMenu3");
    if (m3 != none && (m1 == none || m2 == none)) {
        if (m2 == none)
            set({{"ShortMenu2", m3}, {"ShortMenu3", none}});
        else
            set({{"ShortMenu1", m2}, {"ShortMenu2", m3}, {"ShortMenu3", none}});
    }
    m1 = Text(row, "ShortMenu1");
    m2 = Text(row, "ShortMenu2");
    if (m2 != none && m1 == none)
        set({{"ShortMenu1", m2}, {"ShortMenu2", none}});
}

long rowsOf(int network, const char* base)
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    // The table name is the program's own, never a value from outside.
    const std::unique_ptr<Rs> rs = g_DB->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM ") + GridTableName(network, base), plat::dao::Snapshot);
    return rs->Field(0).toLongLong();
}

bool callOptions(const Rs& row, int16_t network)
{
    AtPage(kCallOptionsPage);
    if (ValidateKeySettings(Word("Do Not Disturb")) && !Flag(row, "DoNotDisturb"))
        return Refuse(kCallOptionsPage,
                      "'Do Not Disturb' has been set to a function key, however it is not enabled on the Call Options "
                      "form.");
    if (rowsOf(network, "StatusLabelTable") > 0 && !CheckCallFormOptionIsEnabled(QStringLiteral("StatusCalls"), network)) {
        const QString text = NLSFmt(QStringLiteral("Network ")) + QString::number(network)
                             + NLSFmt(QStringLiteral(": Status Labels have been entered, but Status Calls are disabled."))
                             + QLatin1Char('\r');
        OpenPage(kCallOptionsPage);
        ShowText(text);
        return false;
    }
    return true;
}

bool keys(Run& run, const Rs& row)
{
    AtPage(kConventionalChannelsPage);
    if (!Flag(row, "AccessConvChannels") && IsKeyFunctionAssigned(Word("Monitor")))
        return Refuse(kConventionalChannelsPage,
                      "Monitor has been set to a function key, however Access Conventional Channels is not enabled");
    AtPage(kKeySettingsPage);
    bool anyGroup = false;
    for (const char* g : {"KLDPTT", "KLDFunctionKeys", "KLDNumber", "KLDModeKeys", "KLDExternalFunction", "KLDExternalPTT"})
        anyGroup = anyGroup || Flag(row, g);
    if (!anyGroup && IsKeyFunctionAssigned(Word("Keypad Lock")))
        return Refuse(kKeySettingsPage,
                      "Keypad Lock has been set to a function key, however no keylock groups have been enabled");
    // Every key is tried, each refusal showing its own message.
    bool valid = true;
    const auto tryKeys = [&](std::initializer_list<const char*> fields) {
        for (const char* f : fields)
            if (!ValidateKeyFunctionForModel(Text(row, f), false, true))
                valid = false;
    };
    tryKeys({"FuncKey1Long", "FuncKey2Long", "FuncKey1Short", "FuncKey2Short", "ExternalFuncKey1Short",
             "ExternalFuncKey2Short", "ExternalFuncKey1Long", "ExternalFuncKey2Long"});
    if (isModelWithoutKeylockGroups(g_RadioModel)) {
        bool set = optionalFlag(row, "KLDDirectionalKeys");
        for (const char* g : {"KLDPTT", "KLDModeKeys", "KLDExternalFunction", "KLDExternalPTT", "KLDNumber", "KLDFunctionKeys"})
            set = set || Flag(row, g);
        if (set) {
            Show("Keypad Lock Disables options not valid for an %0:s radio.", {app::AppGetRadioModel(g_RadioModel)});
            run.result = false;
            valid = false;
        }
    }
    if (isModelWithTopKey(g_RadioModel))
        tryKeys({"TopKeyLong", "TopKeyShort"});
    if (!valid) {
        OpenPage(kKeySettingsPage);
        return false;
    }
    return true;
}

void cancelSosOverride(Rs& row)
{
    const QString disabled = Word("Disabled");
    if (TextOrEmpty(row, "CancelSOSOverride") != disabled && !ValidateKeySettings(Word("SOS Call"))) {
        row.Edit();
        row.SetField(QStringLiteral("CancelSOSOverride"), disabled);
        row.Update();
    }
}

bool encryptionBoard()
{
    AtPage(kGeneralSettingsPage);
    const bool encryption = IsKeyFunctionAssigned(Word("Encryption"));
    const bool selectCode = IsKeyFunctionAssigned(Word("Select Encryption Code"));
    if ((encryption || selectCode) && TextOrEmpty(Table(g_rsCommonData), "BoardOption") != QLatin1String("2"))
        return RefuseMessageFirst(kGeneralSettingsPage,
                                  "To make use of the Function Key '%0:s' action you must have selected the Encryption "
                                  "'Board Option'.",
                                  {encryption ? Word("Encryption") : Word("Select Encryption Code")});
    return true;
}

bool anyNetworkHas(const char* base)
{
    for (int n = 1; n <= g_NetworkCount; ++n)
        if (rowsOf(n, base) > 0)
            return true;
    return false;
}

bool anyKeylockGroup()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const std::unique_ptr<Rs> rs = g_DB->OpenRecordset(
        QStringLiteral("SELECT * FROM NonGridData WHERE KLDPTT <> 0 or KLDNumber <> 0 or KLDFunctionKeys <> 0 or "
                       "KLDExternalPTT <> 0 or KLDExternalFunction <> 0 or KLDModeKeys <> 0"),
        plat::dao::Snapshot);
    return rs->RecordCount() > 0;
}

} // namespace

bool KeyAndOptionRules(Run& run, int16_t network)
{
    Rs& row = NetworkRow();
    compactShortMenu(row);
    if (!callOptions(row, network) || !keys(run, row))
        return false;
    cancelSosOverride(row);
    return encryptionBoard();
}

bool MenuRules(Run&)
{
    if (!isModelWithTopKey(g_RadioModel))
        return true;
    AtPage(kRadioMenuPage);
    QString collected;
    const auto add = [&collected](const char* english) {
        collected += NLSFmt(QString::fromLatin1(english)) + QLatin1Char('\r');
    };
    const auto enabled = [](const char* label) { return CheckMenuFunctionIsEnabled(QString::fromLatin1(label)); };
    const auto option = [](const char* field) { return CheckFormOptionIsEnabled(QString::fromLatin1(field)); };
    if (enabled("SELECT SITE") && !option("SiteSelect"))
        add("Site Select has been enabled in the menu, but none of the defined networks have Site Select enabled.");
    if ((g_RadioModel == 8 || g_RadioModel == 19) && enabled("DTMF") && !option("ManualDTMFDialling"))
        add("DTMF has been enabled in the menu, but none of the defined networks have Manual DTMF Dialling enabled.");
    if (enabled("QUIET") && !option("DoNotDisturb"))
        add("Quiet has been enabled in the menu, but none of the defined networks have Do Not Disturb enabled.");
    if (enabled("QUEUE") && !option("CallQueuing"))
        add("Queue On/Off has been enabled in the menu, but none of the defined networks have Call Queuing enabled.");
    if (enabled("KEYLOCK") && !anyKeylockGroup())
        add("Keylock has been enabled in the menu, but none of the defined networks have any keylock groups enabled.");
    const bool statusLabels = anyNetworkHas("StatusLabelTable");
    if (statusLabels && !enabled("SELECT STATUS"))
        add("Status Labels have been entered, but the menu does not have Select Status enabled.");
    if (!statusLabels && enabled("SELECT STATUS"))
        add("Select Status has been enabled in the menu, but none of the defined networks have Status Labels entered.");
    if (enabled("SELECT PRESET") && !anyNetworkHas("PresetCalls"))
        add("Select Preset has been enabled in the menu, but none of the defined networks have any Preset Calls.");
    if (enabled("ENCRYPT") || enabled("SELECT CODE")) {
        if (TextOrEmpty(Table(g_rsCommonData), "BoardOption") != QLatin1String("2"))
            add("An Encryption Menu Item has been enabled in the menu, but the 'Encryption Board' option has not been "
                "selected.");
        if (plat::TextToWhole<int16_t>(g_FileFormatVersion) < 203)
            add("An 'Encryption' Menu Item has been enabled in the menu but is not supported in this database.");
    }
    if (collected.isEmpty())
        return true;
    ShowText(NLSFmt(collected));
    OpenPage(kRadioMenuPage);
    return false;
}

} // namespace ralun::fpv

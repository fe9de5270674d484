// The default rows of the working database, the emptying (and moving down)
// of the grid tables, and the access numbers of the networks.
#include "Globals.h"
#include "func/CommonFunc.h"
#include "data/DataFunc.h"
#include "func/ValueMaps.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QVariant>

#include <array>
#include <functional>

namespace ralun {

namespace {

// How a default is written: as it stands, or translated into the
// interface language of the moment.
enum class Kind { Text, Translated, Integer, Byte, Boolean, Network, Language };

struct Default {
    const char* field;
    Kind kind;
    const char* text; // the text, or the number as text
    bool newRowOnly = false;
};

// The one row of CommonData, in the order written.
const Default kCommonDefaults[] = {
    {"RadioSerialNumber", Kind::Text, "10000000"},
    {"CBSN", Kind::Text, "0"},
    {"UserSecurityPIN", Kind::Translated, "NONE"},
    {"ESSN", Kind::Translated, "NOT SET"},
    {"RadioMessageLanguage", Kind::Language, ""},
    {"MPTDynRegroup", Kind::Translated, "Disabled"},
    {"ESN", Kind::Text, "0"},
    {"ManufacturersCode", Kind::Text, "4"},
    {"ModelCode", Kind::Text, "0"},
    {"BarAccess", Kind::Translated, "None"},
    {"BarFrequency", Kind::Text, "0"},
    {"MinVolumeLevel", Kind::Text, "0"},
    {"ScramblerFrequency", Kind::Text, "2850"},
    {"DisplayEncryptionCode", Kind::Boolean, "0"},
    {"FlatAudio", Kind::Text, "0"},
    {"UseExtMic", Kind::Text, "0"},
    {"NumEncryptionCodes", Kind::Text, "4"},
    {"BoardOption", Kind::Text, "0"},
    {"MaxVolumeLevel", Kind::Text, "255"},
    {"MinToneVolume", Kind::Text, "0"},
    {"MaxToneVolume", Kind::Text, "255"},
    {"AudIndSelect", Kind::Translated, "Radio"},
    {"EnhancedAudio", Kind::Text, "1"},
};

// A network's row of NonGridData, in the order written.
const Default kNetworkDefaults[] = {
    {"Network", Kind::Network, ""},
    {"NetworkType", Kind::Translated, "National"},
    {"MultipleRegistration", Kind::Translated, "Enabled"},
    {"st", Kind::Integer, "42"},
    {"BacklightingTimer", Kind::Integer, "5"},
    {"PowerReductionLevel", Kind::Integer, "32"},
    {"PowerUpMessageLine1", Kind::Text, ""},
    {"PowerUpMessageLine2", Kind::Text, ""},
    {"EmergencyCallString", Kind::Text, ""},
    {"SilentSOSCalls", Kind::Integer, "0"},
    {"SOSNumberRetries", Kind::Integer, "20"},
    {"SOSCallTimeLimit", Kind::Integer, "120"},
    {"SOSRxTime", Kind::Integer, "7"},
    {"SOSTxTime", Kind::Integer, "8"},
    {"SOSRxMute", Kind::Integer, "1"},
    {"MimicFOACSU", Kind::Integer, "0"},
    {"IndividualCallPattern", Kind::Text, "11011000"},
    {"PABXCallPattern", Kind::Text, "11011000"},
    {"PSTNCallPattern", Kind::Text, "11011000"},
    {"StatusCallPattern", Kind::Text, "11011000"},
    {"SDMCallPattern", Kind::Text, "11011000"},
    {"EmergencyCallPattern", Kind::Text, "11011000"},
    {"IncludeCallPattern", Kind::Text, "11011000"},
    {"StatusAlertDuration", Kind::Byte, "0"},
    {"SDMAlertDuration", Kind::Byte, "0"},
    {"FOACSUAlertDuration", Kind::Byte, "30"},
    {"IndividualTones", Kind::Integer, "1", true},
    {"GroupTones", Kind::Integer, "1", true},
    {"EmergencyTones", Kind::Integer, "1", true},
    {"QueueTones", Kind::Integer, "1", true},
    {"CancelSOSOverride", Kind::Translated, "Disabled"},
    {"EnableOutOfServiceIndicator", Kind::Integer, "0"},
    {"ServiceLossDuration", Kind::Byte, "30"},
    {"TGITimer", Kind::Text, "5"},
    {"TGGTimer", Kind::Text, "10"},
    {"ShortMenu1", Kind::Translated, "NONE"},
    {"ShortMenu2", Kind::Translated, "NONE"},
    {"ShortMenu3", Kind::Translated, "NONE"},
    {"ShortMenuMode", Kind::Boolean, "0"},
    {"TiltAngle", Kind::Text, "0"},
    {"NoMovement", Kind::Text, "0"},
    {"ManDown", Kind::Text, "0"},
    {"KeyPressSensing", Kind::Text, "0"},
    {"SearchAlert", Kind::Text, "0"},
    {"TalkerID", Kind::Text, "0"},
    {"MDInactivityTimer", Kind::Text, "30"},
    {"NoMovementInactivityTimer", Kind::Text, "30"},
};

QVariant valueOf(const Default& d)
{
    const QString text = QString::fromLatin1(d.text);
    switch (d.kind) {
    case Kind::Text: return text;
    case Kind::Translated: return NLSFmt(text);
    case Kind::Integer: return QVariant(static_cast<int>(text.toShort()));
    case Kind::Byte: return QVariant(static_cast<int>(static_cast<uint8_t>(text.toUShort())));
    case Kind::Boolean: return QVariant(text != QLatin1String("0"));
    case Kind::Network: return QVariant(static_cast<int>(g_CurrentNetwork));
    case Kind::Language: return ConvertAppLang();
    }
    return {};
}

plat::dao::Recordset& shared(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// The tables' base names in the order they are emptied and copied.
constexpr const char* kEmptyingOrder[14] = {
    "AcqAuthTable",       "ConventionalChannels", "FleetStructGridTable", "GroupGridTable",
    "LookupTable",        "NDDPrefTable",         "NetworkIDCode",        "NonApplicableChannels",
    "NormalHuntChannels", "PresetCalls",          "TrunkedChannelBlocks", "StatusLabelTable",
    "SelectiveScan",      "SDMTable"};

Recordset* const kPerNetworkSets[14] = {
    &g_rsAcqAuth,           &g_rsNDDPref,           &g_rsFleetStructGrid,       &g_rsGroupGrid,
    &g_rsLookup,            &g_rsPresetCalls,       &g_rsNetworkIDCode,         &g_rsConventionalChannels,
    &g_rsNonApplicableChannels, &g_rsNormalHuntChannels, &g_rsTrunkedChannelBlocks, &g_rsStatusLabel,
    &g_rsSelectiveScan,     &g_rsSDM};

void closeSet(Recordset& rs)
{
    if (rs && rs->IsOpen())
        rs->Close();
    rs.reset();
}

void reopenSharedSets()
{
    g_rsNonGridData = Recordset(g_DB->OpenRecordset(QStringLiteral("SELECT * FROM NonGridData;"), plat::dao::Dynaset));
    g_rsCommonData = Recordset(g_DB->OpenRecordset(QStringLiteral("SELECT * FROM CommonData;"), plat::dao::Dynaset));
    g_rsAudibleToneData =
        Recordset(g_DB->OpenRecordset(QStringLiteral("SELECT * FROM AudibleToneData;"), plat::dao::Dynaset));
}

} // namespace

void SetDatabaseDefaults(bool addNew, bool commonOnly, int network)
{
    (void)network; // the network written is g_CurrentNetwork
    TrappedVoid(QStringLiteral("SetDatabaseDefaults"), [&] {
        plat::dao::Recordset& common = shared(g_rsCommonData);
        if (common.Bof() && common.Eof()) {
            common.AddNew();
            for (const Default& d : kCommonDefaults)
                common.SetField(QString::fromLatin1(d.field), valueOf(d));
            common.Update();
            common.MoveLast();
        }
        if (commonOnly)
            return;
        plat::dao::Recordset& rs = shared(g_rsNonGridData);
        if (addNew)
            rs.AddNew();
        else
            rs.Edit();
        for (const Default& d : kNetworkDefaults) {
            if (d.newRowOnly && !addNew)
                continue;
            rs.SetField(QString::fromLatin1(d.field), valueOf(d));
        }
        rs.Update();
        if (addNew)
            rs.MoveLast();
    }, true);
}

bool DeleteDatabaseTables(bool all, bool copyDown, bool closeRecordsets, int network,
                          const std::function<void()>& alsoInTransaction)
{
    return Trapped<bool>(QStringLiteral("DeleteDatabaseTables"), false, [&] {
        if (network == 0)
            DeleteIdentArrays(true);
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        if (all) {
            closeSet(g_rsNonGridData);
            closeSet(g_rsCommonData);
            closeSet(g_rsAudibleToneData);
        }
        if (closeRecordsets) {
            for (Recordset* rs : kPerNetworkSets)
                closeSet(*rs);
        }
        // Network 0: every network, nothing copied. A deletion runs to the
        // fourth network, so the tables of every later network follow their
        // rows whatever the model allows.
        const int first = network == 0 ? 1 : network;
        const int last = (network == 0 || copyDown) ? kMaxNetworks : network;
        const bool copy = network != 0 && copyDown;
        const int count = g_NetworkCount;

        // One transaction: a failure leaves every table as it was.
        plat::dao::Transaction transaction(*g_DB);
        try {
            if (alsoInTransaction)
                alsoInTransaction();
            if (all) {
                for (const char* sql : {"DELETE FROM NonGridData;", "DELETE FROM CommonData;",
                                        "UPDATE [RadioMenuTreeCurrent] SET [CurrentLabel] = [EnglishFactory];",
                                        "UPDATE [RadioMenuTreeCurrent] SET [Checked] = 0;",
                                        "DELETE FROM AudibleToneData;"})
                    g_DB->Execute(QString::fromLatin1(sql));
            }
            for (int k = first; k <= last; ++k) {
                for (const char* base : kEmptyingOrder)
                    g_DB->Execute(QStringLiteral("DELETE FROM ") + GridTableName(k, base) + QLatin1Char(';'));
                if (copy && k < count && k < kMaxNetworks) {
                    for (const char* base : kEmptyingOrder)
                        g_DB->Execute(QStringLiteral("INSERT INTO ") + GridTableName(k, base) +
                                      QStringLiteral(" SELECT * FROM ") + GridTableName(k + 1, base) +
                                      QLatin1Char(';'));
                }
            }
            transaction.Commit();
        } catch (...) {
            transaction.Rollback();
            try {
                if (all || alsoInTransaction)
                    reopenSharedSets();
            } catch (...) {
                // Not reported: the failure reported is the one that ended the
                // statements, thrown on below.
            }
            throw;
        }
        if (all)
            reopenSharedSets();
        return true;
    });
}

void DeleteIdentArrays(bool all)
{
    TrappedVoid(QStringLiteral("DeleteIdentArrays"), [&] {
        if (all) {
            for (auto& row : g_AccessNumbers)
                row.fill(0);
            return;
        }
        if (g_CurrentNetwork < 1 || g_CurrentNetwork > kMaxNetworks)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        auto& row = g_AccessNumbers[static_cast<size_t>(g_CurrentNetwork)];
        for (int a = kFirstAccessNumber; a <= kLastAccessNumber; ++a)
            row[static_cast<size_t>(a)] = 0;
    });
}

} // namespace ralun

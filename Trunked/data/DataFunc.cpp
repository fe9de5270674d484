#include "data/DataFunc.h"

#include "Globals.h"
#include "common/StaticData.h"
#include "common/WorkingDatabase.h"
#include "data/CurrentNetwork.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "nls/NLS.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ralun {

namespace {

using plat::dao::Dynaset;
using plat::dao::Table;

struct SharedSet {
    const char* source;
    Recordset* global;
    plat::dao::RecordsetType type;
};

// The shared record sets in the order they are opened.
const std::array<SharedSet, 7> kSharedSets{{
    {"SELECT * FROM CommonData;", &g_rsCommonData, Dynaset},
    {"SELECT * FROM NonGridData;", &g_rsNonGridData, Dynaset},
    {"SELECT * FROM UserDefinedRadioMessages;", &g_rsUserDefinedRadioMessages, Dynaset},
    {"QEL_RX_CTCSS", &g_rsQEL_RX_CTCSS, Table},
    {"CTCSS_DCS", &g_rsCTCSS_DCS, Table},
    {"UserDefinedRadioMessagesOriginal", &g_rsUserDefinedRadioMessagesOriginal, Table},
    {"SELECT * FROM AudibleToneData;", &g_rsAudibleToneData, Dynaset},
}};

// The per-network record sets by the base name of their tables.
const std::array<std::pair<const char*, Recordset*>, 14> kNetworkSets{{
    {"AcqAuthTable", &g_rsAcqAuth},
    {"NDDPrefTable", &g_rsNDDPref},
    {"FleetStructGridTable", &g_rsFleetStructGrid},
    {"GroupGridTable", &g_rsGroupGrid},
    {"LookupTable", &g_rsLookup},
    {"PresetCalls", &g_rsPresetCalls},
    {"NetworkIDCode", &g_rsNetworkIDCode},
    {"ConventionalChannels", &g_rsConventionalChannels},
    {"NonApplicableChannels", &g_rsNonApplicableChannels},
    {"NormalHuntChannels", &g_rsNormalHuntChannels},
    {"TrunkedChannelBlocks", &g_rsTrunkedChannelBlocks},
    {"StatusLabelTable", &g_rsStatusLabel},
    {"SelectiveScan", &g_rsSelectiveScan},
    {"SDMTable", &g_rsSDM},
}};

// The per-network record sets on a network's tables; a failure goes on.
void openNetworkSets(int network)
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    for (const auto& [base, global] : kNetworkSets) {
        const QString table = GridTableName(network, base);
        // The preset calls are a table-type record set, the others dynasets.
        const bool tableType = global == &g_rsPresetCalls;
        *global = Recordset(g_DB->OpenRecordset(tableType ? table : QStringLiteral("SELECT * FROM ") + table,
                                                tableType ? Table : Dynaset));
    }
}

// The per-network record sets (those of only, when given) pointed at the
// network's tables.
void pointSets(int network, const std::initializer_list<Recordset*>* only)
{
    TrappedVoid(QStringLiteral("PointGRSTsAtNewTables"), [&] {
        if (!g_FormValid)
            return;
        for (const auto& [base, global] : kNetworkSets) {
            if (only && std::find(only->begin(), only->end(), global) == only->end())
                continue;
            SetRSTable(network, *global, QString::fromLatin1(base), global == &g_rsPresetCalls ? Table : Dynaset);
        }
    });
}

void setFirstRow(plat::dao::Recordset& rs, const QString& field, const QString& text)
{
    rs.MoveFirst();
    rs.Edit();
    rs.SetField(field, text);
    rs.Update();
}

} // namespace

QString GridTableName(int network, const char* baseName)
{
    return QStringLiteral("System") + QString::number(network) + QString::fromLatin1(baseName);
}

void ReopenSharedRecordsets()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    for (const SharedSet& s : kSharedSets)
        *s.global = Recordset(g_DB->OpenRecordset(QString::fromLatin1(s.source), s.type));
}

bool InitialiseDB(const QString& path)
{
    return Trapped<bool>(QStringLiteral("Data Functions - InitialiseDB"), false, [&]() -> bool {
        g_DB = plat::dao::Database::Open(path, app::DatabasePassword());
        // The working copy is filled from the data files, which are written
        // on their own: its commits need not wait for the disk.
        g_DB->UseWorkingCopyJournal();
        app::AnswerRefusedRollbacks([] {
            ReopenSharedRecordsets();
            SwitchToSystem(g_CurrentNetwork);
        }, DisplayError);
        ReopenSharedRecordsets();
        SetLanguageDependentReferenceData();
        openNetworkSets(1);
        return true;
    }, true);
}

void SetRSTable(int network, Recordset& rs, const QString& baseName, int type)
{
    const QString location = QStringLiteral("SetRSTable: [") + baseName + QLatin1Char(']');
    TrappedVoid(location, [&] {
        rs.reset(); // a failure leaves no record set of another network behind
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        const QString table = QStringLiteral("System") + QString::number(network) + baseName;
        const bool tableType = type == Table;
        rs = Recordset(g_DB->OpenRecordset(tableType ? table : QStringLiteral("SELECT * FROM ") + table,
                                           tableType ? Table : Dynaset));
    });
}

void PointGRSTsAtNewTables(int network) { pointSets(network, nullptr); }

void PointGRSTsAtNewTables(int network, std::initializer_list<Recordset*> only) { pointSets(network, &only); }

void SetLanguageDependentReferenceData()
{
    TrappedVoid(QStringLiteral("Data Functions - SetLanguageDependentReferenceData"), [&] {
        const QString none = NLSFmt(QStringLiteral("NONE"));
        if (!g_rsQEL_RX_CTCSS || !g_rsCTCSS_DCS || !g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        setFirstRow(*g_rsQEL_RX_CTCSS, QStringLiteral("CTCSSTone"), none);
        setFirstRow(*g_rsCTCSS_DCS, QStringLiteral("DCS_CTCSSTone"), none);
        std::unique_ptr<plat::dao::Recordset> tx = g_DB->OpenRecordset(QStringLiteral("QEL_TX_CTCSS_DCS"), Table);
        setFirstRow(*tx, QStringLiteral("DCS_CTCSSTone"), none);
        tx->Close();
    }, true);
}

void CloseDB()
{
    for (const SharedSet& s : kSharedSets)
        s.global->reset();
    for (const auto& entry : kNetworkSets)
        entry.second->reset();
    if (g_DB)
        g_DB->Close();
    g_DB.reset();
}

} // namespace ralun

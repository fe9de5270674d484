// The working database: opening it with the program's record sets, the single
// settings of the static-data table, and emptying the configuration tables
// between two configurations.
#include "data/DataFunc.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/StaticData.h"
#include "common/WorkingDatabase.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <algorithm>
#include <array>

namespace mavek {

namespace {

using Rs = plat::dao::Recordset;

const QString kStaticDataIndex = QStringLiteral("StaticDataIndex");

// The program's record sets in the order InitialiseDB opens them; `emptied`
// is the position in which DeleteTempTables empties the table (0: kept).
struct TableSet {
    const char* table;
    mavek::Recordset* global;
    int emptied;
};

const std::array<TableSet, 23> kTableSets{{
    {"StaticDataTable", &g_rsStaticData, 3}, // table type, on StaticDataIndex
    {"ChannelTable", &g_rsChannel, 1},
    {"SelcallTable", &g_rsSelcall, 2},
    {"ScanGroupTable", &g_rsScanGroup, 4},
    {"DTMFTable", &g_rsDTMF, 5},
    {"AlphaSymbolsTable", &g_rsAlphaSymbols, 6},
    {"StatusLabelsTable", &g_rsStatusLabels, 7},
    {"BirdieChannelTable", &g_rsBirdieChannel, 8},
    {"ChanSigPresetsTable", &g_rsChanSigPresets, 9},
    {"ToneSetTable", &g_rsToneSet, 10},
    {"UserDefinedRadioMessages", &g_rsUserDefinedRadioMessages, 0},
    {"UserDefinedRadioMessagesOriginal", &g_rsUserDefinedRadioMessagesOriginal, 0},
    {"UserDefinedMenu", &g_rsUserDefinedMenu, 0},
    {"ChannelSelectionTable", &g_rsChannelSelection, 11},
    {"CTCSSTable", &g_rsCTCSS, 0},
    {"DCSTable", &g_rsDCS, 0},
    {"DCS_CTCSSTable", &g_rsDCS_CTCSS, 0}, // the CTCSS count is taken after this one
    {"NetworkTable", &g_rsNetwork, 12},
    {"MDC1200Table", &g_rsMDC1200, 13},
    {"GStarTable", &g_rsGStar, 14},
    {"TwoToneTable", &g_rsTwoTone, 15},
    {"MDC1200_ANITable", &g_rsMDC1200_ANI, 16},
    {"AudibleToneTable", &g_rsAudibleTone, 17},
}};
constexpr size_t kCountAfter = 17; // sets opened before the CTCSS count
constexpr int kEmptiedTables = 17;

Rs& open(const mavek::Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

void openSets(size_t first, size_t last)
{
    for (size_t i = first; i < last; ++i) {
        const TableSet& s = kTableSets[i];
        const QString table = QString::fromLatin1(s.table);
        if (s.global == &g_rsStaticData) {
            g_rsStaticData = g_DB->OpenRecordset(table, plat::dao::Table);
            g_rsStaticData->SetIndex(kStaticDataIndex);
        } else {
            *s.global = g_DB->OpenRecordset(table, plat::dao::Dynaset);
        }
    }
}

} // namespace

QString DatabasePassword() { return app::DatabasePassword(); }

bool InitialiseDB()
{
    try {
        g_DB = plat::dao::Database::Open(g_SchemaPath, DatabasePassword());
        // The working copy is filled from the data files, which are written
        // on their own: its commits need not wait for the disk.
        g_DB->UseWorkingCopyJournal();
        app::AnswerRefusedRollbacks([] { openSets(0, kTableSets.size()); }, DisplayError);
        openSets(0, kCountAfter);

        // The CTCSS entries lead the combined list; the first DCS entry ends
        // them. An empty list has no first row and fails here.
        g_CTCSSCount = 0;
        Rs& codes = open(g_rsDCS_CTCSS);
        codes.MoveFirst();
        while (!codes.Eof() &&
               !codes.Field(QStringLiteral("DCS_CTCSSTone")).toString().startsWith(QLatin1Char('D'), Qt::CaseInsensitive)) {
            ++g_CTCSSCount;
            codes.MoveNext();
        }

        openSets(kCountAfter, kTableSets.size());
        return true;
    } catch (...) {
        // A database that opened only in part is closed again: nothing stays
        // open behind a failed start.
        CloseDB();
        return app::TrapCaught(g_DebugMode, [] {
            DisplayError(QStringLiteral("InitialiseDB"));
            return false;
        });
    }
}

void CloseDB()
{
    for (const TableSet& s : kTableSets)
        s.global->reset();
    if (g_DB)
        g_DB->Close();
    g_DB.reset();
    g_CTCSSCount = 0;
}

WriteBatch::WriteBatch()
    : app::WriteBatch(g_DB)
{
}

void DeleteTempTables(bool keepSettings)
{
    TrappedVoid(QStringLiteral("Delete Temp Tables [Data Func]"), [&] {
        const WriteBatch batch;
        for (int position = 1; position <= kEmptiedTables; ++position) {
            const auto set = std::find_if(kTableSets.begin(), kTableSets.end(),
                                          [&](const TableSet& s) { return s.emptied == position; });
            if (keepSettings && set->global == &g_rsStaticData)
                continue;
            app::DeleteAllRows(open(*set->global));
        }
        for (size_t i = 1; i <= 509; ++i)
            g_IdentArray[i] = 0;
        for (auto* pool : {&g_SelcallIdents, &g_NetworkIdents, &g_MDC1200Idents, &g_GStarIdents, &g_TwoToneIdents})
            for (size_t i = 1; i <= 100; ++i)
                (*pool)[i] = false;
    });
}

QString GetStaticData(const QString& strFieldID)
{
    return Trapped<QString>(QStringLiteral("GetStaticData"), QString(), [&]() -> QString {
        return app::ReadStaticData(open(g_rsStaticData), strFieldID);
    });
}

void StoreStaticData(const QString& strFieldID, const QString& strData)
{
    app::WriteStaticData(open(g_rsStaticData), strFieldID, strData);
}

void SetStaticData(const QString& strFieldID, const QString& strData)
{
    TrappedVoid(QStringLiteral("SetStaticData"), [&] {
        StoreStaticData(strFieldID, strData);
    });
}

bool IsStaticDataEqual(const QString& text, const QString& key)
{
    return GetStaticData(key).compare(text, Qt::CaseInsensitive) == 0;
}

app::LoadOutcome LoadConfiguration(const QString& path, const std::function<bool()>& body, app::RefusedLoad refused)
{
    return app::LoadAsOneTransaction(
        refused, body,
        [&](const QString& why) {
            // The record sets hold the rows of the configuration held before again.
            TrappedVoid(QStringLiteral("LoadConfiguration"), [] {
                for (const TableSet& s : kTableSets)
                    if (s.global != &g_rsStaticData && *s.global)
                        (*s.global)->Requery();
            });
            if (why.isEmpty())
                return; // a refused file: the reader has told why
            g_LastError = NLSFmt(QString::fromLatin1(kLoadNotStoredText), QStringList{path, why});
            NLSMsgBox(g_LastError, 16);
        },
        g_DatabaseVersion, g_SelcallEnabled, g_NetworkEmergencyEnabled, g_QELRadioVersionLow, g_DynamicMemorySize1,
        g_DynamicMemorySize2, g_Item23DataSize, g_Item24DataSize, g_Item26DataSize, g_Item27DataSize,
        g_Item30DataSize, g_FileComment);
}

} // namespace mavek

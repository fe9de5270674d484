#pragma once
// The working database: opening it with its shared record sets, pointing
// the per-network record sets at one network's tables, the translated
// no-tone rows of the reference tables, and closing it.

#include "Globals.h"

#include <QString>

#include <functional>
#include <initializer_list>

namespace ralun {

// The fourteen grid tables' base names, in the order in which they are
// emptied; a network's table is "System", its number and the base name.
inline constexpr const char* kGridBaseNames[14] = {
    "AcqAuthTable",       "ConventionalChannels", "FleetStructGridTable", "GroupGridTable",
    "LookupTable",        "NDDPrefTable",         "NetworkIDCode",        "NonApplicableChannels",
    "NormalHuntChannels", "PresetCalls",          "TrunkedChannelBlocks", "StatusLabelTable",
    "SelectiveScan",      "SDMTable"};

QString GridTableName(int network, const char* baseName);

// Opens the database at the path (with the program's database password) and
// the shared record sets, translates the no-tone rows and points the
// per-network record sets at network 1. A failure is reported (also in a
// debug run) and gives false; what was opened before it stays open.
bool InitialiseDB(const QString& path);

// Opens the shared record sets afresh (after a rollback has taken back rows
// they stood on).
void ReopenSharedRecordsets();

// Points the fourteen per-network record sets at the tables of the network
// (only while g_FormValid is set), each through SetRSTable.
void PointGRSTsAtNewTables(int network);
// The same for the given ones of the fourteen only (a run over the networks
// that reads no others); the rest stay where they are.
void PointGRSTsAtNewTables(int network, std::initializer_list<Recordset*> only);
// Opens "System", the network and the base name into the variable with the
// record-set type (1 table, 2 dynaset). After a failure (reported as
// "SetRSTable: [<base name>]") the variable holds no record set, so a use
// of it fails and is reported rather than working on another network.
void SetRSTable(int network, Recordset& rs, const QString& baseName, int type);

// The default row of CommonData (only when it has none) and, unless
// commonOnly, the defaults of the current network's NonGridData row: a new
// row with addNew (which becomes the current row), else the current row
// reset (its tone settings and name kept). Trapped in every run.
void SetDatabaseDefaults(bool addNew, bool commonOnly, int network);
// Empties tables in one transaction: with all the shared tables (the radio
// menu back to its English factory labels, no ticks); the grid tables of
// every network (network 0, also clearing all access numbers) or of the
// given network, and with copyDown those of the later networks, each
// receiving the rows of the one after it up to g_NetworkCount and the rest
// up to the fourth network emptied. alsoInTransaction runs first, inside the
// same transaction (a network's row deleted with its tables). A failure
// (reported) leaves every table as it was, the shared record sets opened
// afresh, and gives false.
bool DeleteDatabaseTables(bool all, bool copyDown, bool closeRecordsets, int network,
                          const std::function<void()>& alsoInTransaction = {});
// Frees the access numbers of every network (all) or of the current one.
void DeleteIdentArrays(bool all);

// Writes the translated "NONE" into the first row of QEL_RX_CTCSS,
// CTCSS_DCS and QEL_TX_CTCSS_DCS.
void SetLanguageDependentReferenceData();

// Releases every record set and closes the database.
void CloseDB();

} // namespace ralun

#pragma once
// The working database: opening it with its shared record sets, pointing
// the per-network record sets at one network's tables, the translated
// no-tone rows of the reference tables, and closing it.

#include <QString>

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

// The per-network record sets on the tables of the network.
void PointGRSTsAtNewTables(int network);

// Writes the translated "NONE" into the first row of QEL_RX_CTCSS,
// CTCSS_DCS and QEL_TX_CTCSS_DCS.
void SetLanguageDependentReferenceData();

// Releases every record set and closes the database.
void CloseDB();

} // namespace ralun

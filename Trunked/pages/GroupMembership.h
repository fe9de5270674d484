#pragma once
// The arithmetic of the radio unit identity page's group memberships, kept
// apart from its widgets: the group grid's columns under the dialling
// scheme and ANN numbering model, the selective-scan members that follow a
// deleted group row (the lists refer to groups by their position 1 to n),
// the rows a lowered maximum of group addresses removes, and the unit's
// highest numbers and call ranges that follow the fleet size of its ANN
// number.
//
// Dialling schemes, numbering models and fleet sizes are the translated
// texts the pages hold (NLSFmt of the English names).

#include <QString>

#include <vector>

namespace plat::dao {
class Database;
} // namespace plat::dao

namespace ralun {

// --- The group grid -------------------------------------------------------------

struct GroupGridColumn {
    QString field;
    QString caption; // translated
};
// The columns in order: under Nokia ANN ID, Lead, Prefix (not with the
// model "Small"), Fleet, Number, Prefix [1327], Ident [1327], User
// Programmable; under CPSX ID, Number, User Programmable; under the other
// schemes ID, Number, Prefix [1327], Ident [1327], User Programmable.
std::vector<GroupGridColumn> GroupGridLayout(const QString& diallingScheme, const QString& numberingModel);

// --- Selective-scan members --------------------------------------------------------

// The four scan lists of sixteen members each (0 none, else a group row's
// position).
using ScanLists = std::vector<std::vector<int>>;
// After the group row at position (from 1) went: its members become 0 and
// the members above it one less. True when a member changed.
bool RenumberScanAfterDelete(ScanLists& lists, int position);
// The positions that a maximum of group addresses removes from rows, last
// first (none while the rows fit, or with fewer than two rows).
std::vector<int> GroupRowsPastMaximum(int rows, int maximum);

// The network's scan lists as stored (the first four rows; members read 0
// when empty) and written back whole in their rows' places.
ScanLists ReadScanLists(plat::dao::Database& db, int network);
// Deletes the group rows at these positions (from 1, in this order) and
// renumbers the scan lists after each, in one transaction: a failure raises
// and leaves both tables as they were. Returns the number of rows deleted.
int DeleteGroupRows(plat::dao::Database& db, int network, const std::vector<int>& positions);

// --- Fleet size -------------------------------------------------------------------

// The unit's highest numbers in the fleet and call ranges.
struct UnitNumbers {
    int maxInd = 0, maxGrp = 0;
    int indFrom = 0, indTo = 0, grpFrom = 0, grpTo = 0;
    bool operator==(const UnitNumbers&) const = default;
};
// Brought in line with the fleet size of the unit's ANN number ("Large",
// "Small", "Mini"; another size changes nothing). True when a value
// changed.
bool AdjustForFleetSize(const QString& fleetSize, UnitNumbers& n);

} // namespace ralun

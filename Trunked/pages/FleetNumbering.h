#pragma once
// The arithmetic of the fleet identity page, kept apart from its widgets:
// the renumbering of the fleet-structure rows after a prefix edit, adding,
// inserting and deleting rows, the row checks of a save, the call ranges
// that follow the highest numbers, the ANN prefix laid out for a numbering
// model and the MPT fleet numbers of an ANN fleet.
//
// Dialling schemes and numbering models are the translated texts the page's
// lists hold (NLSFmt of the English names); messages come back translated.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace plat::dao {
class Database;
class Recordset;
} // namespace plat::dao

namespace ralun {

// One row of a network's FleetStructGridTable, in table (prefix) order.
struct FleetStructRow {
    int start = 0;
    int stop = 0;
    int fpp = 0;
    int mep = 0;
    int large = 0;
    int medium = 0;
    int small = 0;
    bool operator==(const FleetStructRow&) const = default;
};
using FleetStructRows = std::vector<FleetStructRow>;

// A single range with all five parameters 0.
inline FleetStructRow SingleFleetRange(int start, int stop) { return FleetStructRow{start, stop, 0, 0, 0, 0, 0}; }

// --- The fleet-structure grid -------------------------------------------------

// The current row's start (column 0) or stop (column 1) was committed as
// newValue over oldValue: the current row takes it, the neighbours are
// renumbered so that the ranges stay contiguous, and rows pushed past
// prefix 0 or 127 are deleted. Column 2 under Nokia ANN (a new FPP) lowers
// the row's MEP to 10 - FPP. Returns the current row afterwards.
int RenumberFleetRows(FleetStructRows& rows, int current, int column, int oldValue, int newValue, bool ann);

// The most rows the grid may hold: under Nokia ANN by the numbering model
// (1, 10, 100, 128; 0 for another text), otherwise 128.
int FleetRowLimit(const QString& diallingScheme, const QString& numberingModel);

// The rows from position 0 to row stay; the single range prefix-prefix
// follows, then the later rows moved up as far as needed to stay
// contiguous, dropping those past prefix 127.
void InsertFleetRow(FleetStructRows& rows, int row, int prefix);

struct FleetAddResult {
    bool added = false;
    int current = 0; // the row to make current
    QString message; // the refusal shown, translated; empty when added
};
// Add on the current row (the first when the grid has none).
FleetAddResult AddFleetRow(FleetStructRows& rows, int current, const QString& diallingScheme,
                           const QString& numberingModel);
// Deletes the current row when more than one is left and closes the gap.
// Returns the row to make current.
int DeleteFleetRow(FleetStructRows& rows, int current);

// What a new Large value does to Medium and Small of a CPSX row: the
// message shown when M no longer fits (translated; empty when it does) and
// whether S was repaired silently (for the read-correction log, oldSmall
// holding the value before the repair).
struct LmsRepair {
    int medium = 0;
    int small = 0;
    QString message;
    bool smallRepaired = false;
    int oldSmall = 0;
};
LmsRepair RepairForLarge(int large, int medium, int small);
// S repaired for L and M (0 when M is 10, else M); nullopt when S fits.
std::optional<int> RepairSmall(int large, int medium, int small);

// The messages of the whole-table rules a save tests, in row order; empty
// when the rows pass (and always under the MPT schemes).
QStringList FleetStructureSaveMessages(const FleetStructRows& rows, const QString& diallingScheme,
                                       const QString& numberingModel);

// Fields and captions (translated) of the grid's columns under the scheme;
// empty for the MPT schemes, whose grid keeps the columns it has.
struct FleetGridColumn {
    QString field;
    QString caption;
};
std::vector<FleetGridColumn> FleetGridColumns(const QString& diallingScheme);

// The help context of a grid column under the scheme; 0 when the column
// has none of its own.
int FleetGridHelpContext(const QString& diallingScheme, int column);

// --- Number fields ------------------------------------------------------------

// The individual-call range follows the highest individual number H (group
// range: highest group number G). True when a value changed.
bool FollowIndividualRange(int highest, int& rangeMin, int& rangeMax);
bool FollowGroupRange(int highest, int& rangeMin, int& rangeMax);

// The highest numbers capped for the scheme: under ZVEI an individual 80
// to 99 becomes 79 and one above 799 becomes 799; under the others a group
// 999 becomes 998. Texts that are no numbers stay.
void CapHighestNumbers(const QString& diallingScheme, QString& highestInd, QString& highestGrp);

// --- ANN --------------------------------------------------------------------

// The stored ANN prefix laid out for the numbering model.
QString ReshapeAnnPrefix(const QString& numberingModel, const QString& prefix);
// The fleet number prefix of an ANN prefix: 200 under "Small", else the
// prefix plus 200.
QString FleetNumberPrefixOf(const QString& numberingModel, const QString& annPrefix);

// The highest numbers and call ranges of an ANN fleet size ("Large",
// "Small", "Mini", translated); nullopt for another size.
struct AnnFleetNumbers {
    int highestInd, rangeIndMin, rangeIndMax;
    int highestGrp, rangeGrpMin, rangeGrpMax;
};
std::optional<AnnFleetNumbers> AnnFleetNumbersOf(const QString& fleetSize);
// The fleet size of ANN fleet f under FPP and MEP, Large first:
// f < 10 FPP Large, f >= 100 - 10 MEP Mini, Small between (translated).
QString AnnFleetSizeOf(int fleet, int fpp, int mep);

// The row holding the radio's ANN prefix (empty counts as 0): the first
// whose range holds it; nullopt when none does.
std::optional<FleetStructRow> FleetRowHoldingPrefix(const FleetStructRows& rows, const QString& annPrefix);
// After a fleet-structure row changed: the highest numbers of the radio's
// ANN fleet f of prefix p when the row holds p (its FPP and MEP decide the
// size), nullopt when it does not.
struct HighestNumbers {
    int individual, group;
};
std::optional<HighestNumbers> RecheckHighestNumbers(int prefix, int fleet, const FleetStructRow& changed);

// The MPT fleet individual and group numbers of ANN fleet f (leading digit
// ld) when the radio leaves Nokia ANN for an MPT scheme; nullopt when the
// fleet lies between 10 and 10 FPP and nothing changes.
struct MptFleetNumbers {
    int individual, group;
};
std::optional<MptFleetNumbers> MptFleetNumbersOfAnn(int fleet, int leadingDigit, int fpp, int mep);

// --- Stored rows ----------------------------------------------------------------

// The name of network n's fleet-structure table ("System", n,
// "FleetStructGridTable").
QString FleetStructTableName(int network);
// The rows of network n's table in table order (the name is built from
// the number alone).
FleetStructRows ReadFleetStructure(plat::dao::Database& db, int network);
// Replaces the table's rows with these, in this order, in one transaction:
// a failure raises and leaves the rows as they were.
void WriteFleetStructure(plat::dao::Database& db, int network, const FleetStructRows& rows);

// --- Unit ranges ------------------------------------------------------------

// The page's fleet number boxes as they stand.
struct FleetIdentityBoxes {
    QString fleetNumberPrefix, fleetIndNumber, highestInd, fleetGrpNumber, highestGrp, primeDesp, primeEmerg;
};
// Brings the boxes, the network's unit identity (networkRow: its row of
// NonGridData, written at once), its group numbers and, under CPSX, the end
// of its fleet structure in line with the dialling scheme. Under CPSX a
// fleet individual number 2001 to 6050 becomes the CPSX fleet 20 and the
// highest numbers come from the fleet structure; under the other schemes a
// CPSX fleet 20 to 79 becomes 2001. A fleet individual number that is no
// number fails with 13 (what was written before stays).
void UpdateRadioUnitRanges(plat::dao::Database& db, int network, plat::dao::Recordset& networkRow,
                           const QString& diallingScheme, FleetIdentityBoxes& boxes);

} // namespace ralun

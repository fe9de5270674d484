// The fleet identity page's arithmetic: see FleetNumbering.h.
#include "pages/FleetNumbering.h"

#include "common/GridKit.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "validation/Numbering.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace ralun {

namespace {

// Prefixes run from 0 to 127, so a table of one-prefix rows can hold 128 rows.
constexpr int kLastPrefix = 127;

// Compares with the translated text, so schemes, models and sizes must reach these functions in
// the language of the program's dictionary, not as fixed English keys.
bool is(const QString& text, const char* english) { return text == NLSFmt(QString::fromLatin1(english)); }

// The rows to delete once the renumbering is done: from first to the
// first row, or from first to the last row.
enum class Deletion { None, TowardsFirst, TowardsLast };

// The row named by first is itself deleted. The renumbering only records it and leaves the erasing
// to RenumberFleetRows, so row indices stay valid during the walk.
struct Pending {
    Deletion direction = Deletion::None;
    int first = 0;
};

// A new start S over the old start O of row current.
Pending renumberStart(FleetStructRows& rows, int current, int oldStart, int s)
{
    Pending pending;
    const int last = static_cast<int>(rows.size()) - 1;
    // The rows above must give up prefixes. With 0-9, 10-19 and 20-29, a third start of 5 gives
    // the second row stop 4 and start 4, then the first row stop 3: 0-3, 4-4, 5-29.
    if (s <= oldStart) { // the range grew downwards
        if (current == 0)
            return pending;
        int i = current - 1;
        // The edited row now begins at prefix 0, so nothing is left for the rows above it and they
        // all go.
        if (s == 0)
            return {Deletion::TowardsFirst, i};
        rows[i].stop = s - 1;
        // A row whose start lies above its new stop keeps a single prefix and pushes the next row
        // up. Row 0 ends the walk, so its start is not pulled down here.
        while (rows[i].start > s - 1 && i != 0) {
            rows[i].start = s - 1;
            --s;
            --i;
            // The row just shrunk took prefix 0, so row i and those before it have none left. With
            // 0-0, 1-1 and 2-5, a third start of 1 turns the second row into 0-0 and drops the
            // first, leaving 0-0 and 1-5.
            if (s == 0)
                return {Deletion::TowardsFirst, i};
            rows[i].stop = s - 1;
        }
        return pending;
    }
    // The range shrank from below.
    if (current != 0)
        rows[current - 1].stop = s - 1;
    int i = current;
    // When the new start passes the row's own stop, the row shrinks to one prefix and the rows
    // below are pushed on. With 0-4, 5-9 and 10-19, a second start of 12 gives 0-11, 12-12, 13-19.
    while (rows[i].stop < s) {
        rows[i].stop = s;
        if (i == last)
            break;
        ++i;
        ++s;
        // The row before took prefix 127, so row i and everything after it have no prefix left.
        if (s > kLastPrefix)
            return {Deletion::TowardsLast, i};
        rows[i].start = s;
    }
    return pending;
}

// A new stop T over the old stop O of row current.
Pending renumberStop(FleetStructRows& rows, int current, int oldStop, int t)
{
    Pending pending;
    const int last = static_cast<int>(rows.size()) - 1;
    // The next row takes over the freed prefixes. If the new stop lies below the row's own start,
    // the rows above shrink too: with 0-4, 5-9 and 10-19, a second stop of 2 gives 0-1, 2-2, 3-19.
    if (t <= oldStop) { // the range shrank from above
        if (current != last)
            rows[current + 1].start = t + 1;
        int i = current;
        while (rows[i].start > t) {
            rows[i].start = t;
            --t;
            if (i == 0)
                break;
            --i;
            // Prefix 0 is used up by the row just handled. With 0-4, 5-9 and 10-19, a second stop
            // of 0 makes that row 0-0, and the first row is dropped.
            if (t < 0)
                return {Deletion::TowardsFirst, i};
            rows[i].stop = t;
        }
        return pending;
    }
    // The range grew upwards.
    if (current == last)
        return pending;
    int i = current + 1;
    // The edited row reaches the last prefix, so all the rows after it go.
    if (t >= kLastPrefix)
        return {Deletion::TowardsLast, i};
    rows[i].start = t + 1;
    ++t;
    // A row that would stop before its new start keeps one prefix and pushes the next. With 0-4,
    // 5-9 and 10-19, a first stop of 9 gives 0-9, 10-10, 11-19.
    while (rows[i].stop < t) {
        rows[i].stop = t;
        if (i == last)
            break;
        ++i;
        ++t;
        if (t > kLastPrefix)
            return {Deletion::TowardsLast, i};
        rows[i].start = t;
    }
    return pending;
}

} // namespace

// The caller passes the value the cell held before the edit; the new one is stored here. The
// direction of the change decides which neighbours give or take prefixes, so a wrong old value
// would move the wrong rows. The result is the row to make current.
int RenumberFleetRows(FleetStructRows& rows, int current, int column, int oldValue, int newValue, bool ann)
{
    if (current < 0 || current >= static_cast<int>(rows.size()))
        return current;
    Pending pending;
    if (column == 0) {
        rows[current].start = newValue;
        if (newValue != oldValue)
            pending = renumberStart(rows, current, oldValue, newValue);
    } else if (column == 1) {
        rows[current].stop = newValue;
        if (newValue != oldValue)
            pending = renumberStop(rows, current, oldValue, newValue);
    } else if (column == 2 && ann) {
        rows[current].fpp = newValue;
        // FPP and MEP together may not exceed 10, and the edited FPP wins: with MEP 5, a new FPP
        // of 7 lowers MEP to 3.
        if (newValue != oldValue && rows[current].mep > 10 - newValue)
            rows[current].mep = 10 - newValue;
    }
    switch (pending.direction) {
    case Deletion::None:
        return current;
    case Deletion::TowardsFirst:
        // The end of the range is exclusive, hence the + 1 to remove the row named by first too.
        // The current row becomes the new first row.
        rows.erase(rows.begin(), rows.begin() + pending.first + 1);
        return 0;
    case Deletion::TowardsLast:
        // Here first is the earliest row to go. The current row becomes the new last row.
        rows.erase(rows.begin() + pending.first, rows.end());
        return static_cast<int>(rows.size()) - 1;
    }
    return current;
}

// For the known models the limit is one row per prefix: their last prefixes 0, 9, 99 and 127 allow
// 1, 10, 100 and 128 rows. The other dialling schemes take 128.
int FleetRowLimit(const QString& diallingScheme, const QString& numberingModel)
{
    if (!is(diallingScheme, "Nokia ANN"))
        return 128;
    if (is(numberingModel, "Small"))
        return 1;
    if (is(numberingModel, "Medium"))
        return 10;
    if (is(numberingModel, "Large"))
        return 100;
    if (is(numberingModel, "Extended Large"))
        return 128;
    // With an unknown numbering model the limit is 0, so AddFleetRow refuses to add.
    return 0;
}

// Puts a one-prefix row after the given row and lays the following rows out again behind it. A row
// of -1 inserts at the front, and one past the end appends.
void InsertFleetRow(FleetStructRows& rows, int row, int prefix)
{
    const FleetStructRows snapshot = rows;
    const int kept = std::clamp(row + 1, 0, static_cast<int>(snapshot.size()));
    rows.assign(snapshot.begin(), snapshot.begin() + kept);
    rows.push_back(SingleFleetRange(prefix, prefix));
    int last = prefix;
    // Each following row starts right after the one before it and keeps its stop if that still
    // lies beyond. Inserting prefix 5 after the first of 0-4, 5-5 and 6-127 gives 0-4, 5-5, 6-6,
    // 7-127. Once 127 is taken, the remaining rows are dropped.
    for (auto it = snapshot.begin() + kept; it != snapshot.end() && last < kLastPrefix; ++it) {
        FleetStructRow moved = *it;
        moved.start = last + 1;
        moved.stop = it->stop > last ? it->stop : last + 1;
        last = moved.stop;
        rows.push_back(moved);
    }
}

FleetAddResult AddFleetRow(FleetStructRows& rows, int current, const QString& diallingScheme,
                           const QString& numberingModel)
{
    FleetAddResult result;
    result.current = current;
    const int limit = FleetRowLimit(diallingScheme, numberingModel);
    // A refusal returns added as false with the text to show, and leaves the rows and the current
    // row as they were.
    if (static_cast<int>(rows.size()) >= limit) {
        result.message = is(diallingScheme, "Nokia ANN")
                             ? NLSFmt("The maximum number of definitions is %0:s for the %1:s numbering model",
                                      QStringList{QString::number(limit), numberingModel})
                             : NLSFmt("The maximum number of definitions is 128");
        return result;
    }
    // The first row covers the whole prefix range, whichever numbering model is set.
    if (rows.empty()) {
        rows.push_back(SingleFleetRange(0, kLastPrefix));
        result.added = true;
        result.current = 0;
        return result;
    }
    current = std::clamp(current, 0, static_cast<int>(rows.size()) - 1);
    result.current = current;
    const int last = static_cast<int>(rows.size()) - 1;
    // A copy, because the changes below can move the vector's storage and a reference into it
    // would dangle.
    const FleetStructRow here = rows[current];
    // In the middle of the table, the new row takes the prefix after the current stop from the
    // rows that follow, and becomes current.
    if (current != last) {
        InsertFleetRow(rows, current, here.stop + 1);
        result.current = current + 1;
    } else if (here.stop != kLastPrefix) {
        // The last row leaves prefixes free above it, so the new row takes the next one. The
        // current row stays where it was.
        rows.push_back(SingleFleetRange(here.stop + 1, here.stop + 1));
    } else if (here.start < kLastPrefix) {
        // The table already ends at 127, so the last row is split: 100-127 becomes 100-100 and
        // 101-127. A last row of 127-127 has nothing to split and gets the message below.
        rows[current].stop = here.start;
        rows.push_back(SingleFleetRange(here.start + 1, kLastPrefix));
    } else {
        result.message = NLSFmt("The maximum limit for Prefixes (127) has been reached.");
        return result;
    }
    result.added = true;
    return result;
}

int DeleteFleetRow(FleetStructRows& rows, int current)
{
    const int count = static_cast<int>(rows.size());
    // The only remaining row is not deleted. In that case, and for a row outside the table, the
    // rows stay as they are and the nearest valid index comes back, 0 for an empty table.
    if (count <= 1 || current < 0 || current >= count)
        return std::clamp(current, 0, std::max(count - 1, 0));
    rows.erase(rows.begin() + current);
    // The row that moved up takes over the deleted prefixes: deleting the second of 0-4, 5-9 and
    // 10-19 leaves 0-4 and 5-19. Deleting the last row only makes the table end earlier.
    if (current < static_cast<int>(rows.size()))
        rows[current].start = current == 0 ? 0 : rows[current - 1].stop + 1;
    return std::min(current, static_cast<int>(rows.size()) - 1);
}

// No value means that S is acceptable as it stands. Otherwise the replacement is M itself, except
// that an M of 10 gives 0.
std::optional<int> RepairSmall(int large, int medium, int small)
{
    if (ValidateLMSSmall(static_cast<int16_t>(large), static_cast<int16_t>(medium), static_cast<int16_t>(small),
                         false))
        return std::nullopt;
    return medium == 10 ? 0 : medium;
}

LmsRepair RepairForLarge(int large, int medium, int small)
{
    LmsRepair r{medium, small, {}, false, small};
    // M is settled before S, because whether S is valid depends on M. An M that fails takes S with
    // it: both become L, or 0 when L is 10, and the message quotes the values before the change.
    if (!ValidateLMSMedium(static_cast<int16_t>(large), static_cast<int16_t>(medium), false)) {
        if (large == 10) {
            r.message = NLSFmt("Either or both the fields M and S have invalid data: %0:s and %1:s  respectively. "
                               "They will both be set to 0.",
                               QStringList{QString::number(medium), QString::number(small)});
            r.medium = r.small = 0;
        } else {
            r.message = NLSFmt("The fields M and S have invalid data: %0:s and %1:s They will be set to %2:s.",
                               QStringList{QString::number(medium), QString::number(small), QString::number(large)});
            r.medium = r.small = large;
        }
    }
    // Taken after M's repair, so oldSmall is the value the second repair replaces, which may
    // already differ from the S passed in.
    r.oldSmall = r.small;
    if (const auto repaired = RepairSmall(large, r.medium, r.small)) {
        r.small = *repaired;
        r.smallRepaired = true;
    }
    return r;
}

// Collects the messages of all rows instead of stopping at the first, so the same text can occur
// once for each failing row. An empty list means that nothing was found, and also that the scheme
// is neither of the two checked here.
QStringList FleetStructureSaveMessages(const FleetStructRows& rows, const QString& diallingScheme,
                                       const QString& numberingModel)
{
    QStringList messages;
    const bool ann = is(diallingScheme, "Nokia ANN");
    const bool cpsx = is(diallingScheme, "CPSX");
    if (!ann && !cpsx)
        return messages;
    for (size_t i = 0; i < rows.size(); ++i) {
        const FleetStructRow& r = rows[i];
        const bool lastRow = i + 1 == rows.size();
        if (i == 0 && r.start != 0)
            messages << NLSFmt("Fleet Structure must start at Prefix 0.");
        if (i > 0 && r.start != rows[i - 1].stop + 1)
            messages << NLSFmt("Start Prefix must be one higher than the Stop Prefix of the previous row.");
        if (r.stop < r.start)
            messages << NLSFmt("Stop Prefix must be greater than or equal to Start Prefix.");
        if (ann) {
            if (r.fpp + r.mep > 10)
                messages << NLSFmt("The combined sum of FPP and MEP values in a row may not exceed 10.");
            // The rest of this branch concerns the table's end, so only the last row goes on to
            // it.
            if (!lastRow)
                continue;
            struct ModelEnd {
                const char* model;
                int stop;
                const char* message;
            };
            // The required last stop is one less than FleetRowLimit's row count for the same
            // model, so the two must change together. A model that is not listed gets no message.
            for (const ModelEnd m :
                 {ModelEnd{"Extended Large", 127,
                           "The last Stop Prefix in the Fleet Structure must be 127 when Numbering Model is "
                           "Extended Large."},
                  ModelEnd{"Large", 99,
                           "The last Stop Prefix in the Fleet Structure must be 99 when Numbering Model is Large."},
                  ModelEnd{"Medium", 9,
                           "The last Stop Prefix in the Fleet Structure must be 9 when Numbering Model is Medium."},
                  ModelEnd{"Small", 0,
                           "The last Stop Prefix in the Fleet Structure must be 0 when Numbering Model is Small."}})
                if (is(numberingModel, m.model) && r.stop != m.stop)
                    messages << NLSFmt(QString::fromLatin1(m.message));
            // The L, M and S values belong to the CPSX scheme and are not checked for this one.
            continue;
        }
        if (lastRow && r.stop != kLastPrefix)
            messages << NLSFmt("Last Stop Prefix must be 127.");
        if (!ValidateLMSLarge(static_cast<int16_t>(r.large), false))
            messages << NLSFmt("Invalid Large value in Fleet Structure.");
        // These checks do not exclude each other, so one row can add several messages.
        if (!ValidateLMSMedium(static_cast<int16_t>(r.large), static_cast<int16_t>(r.medium), false))
            messages << NLSFmt("Invalid Medium and/or Small value in Fleet Structure.");
        if (!ValidateLMSSmall(static_cast<int16_t>(r.large), static_cast<int16_t>(r.medium),
                              static_cast<int16_t>(r.small), false))
            messages << NLSFmt("Invalid Small value in Fleet Structure.");
    }
    return messages;
}

std::vector<FleetGridColumn> FleetGridColumns(const QString& diallingScheme)
{
    std::vector<FleetGridColumn> columns{{"StartPrefix", NLSFmt("Prefix Start")},
                                         {"StopPrefix", NLSFmt("Prefix Stop")}};
    if (is(diallingScheme, "Nokia ANN")) {
        columns.push_back({"ANN_FPP", NLSFmt("FPP")});
        columns.push_back({"ANN_MEP", NLSFmt("MEP")});
    } else if (is(diallingScheme, "CPSX")) {
        columns.push_back({"LMS_L", NLSFmt("Large")});
        columns.push_back({"LMS_M", NLSFmt("Medium")});
        columns.push_back({"LMS_S", NLSFmt("Small")});
    } else {
        // Other schemes have no fleet structure to show, so even the two prefix columns go.
        columns.clear();
    }
    return columns;
}

// The column index follows the order of FleetGridColumns, so a column added or moved there needs
// the same change here. The three CPSX value columns share one context, so column 3 gives 505018.
// Outside the listed columns the result is 0.
int FleetGridHelpContext(const QString& diallingScheme, int column)
{
    constexpr int base = 505000;
    if (is(diallingScheme, "Nokia ANN")) {
        constexpr int ids[] = {13, 14, 15, 19};
        return column >= 0 && column < 4 ? base + ids[column] : 0;
    }
    if (is(diallingScheme, "CPSX")) {
        constexpr int ids[] = {16, 17, 18, 18, 18};
        return column >= 0 && column < 5 ? base + ids[column] : 0;
    }
    return 0;
}

// Fits a range of individual numbers to a new highest number h, keeping both ends in the same
// digit count as h. For h = 89, a range of 200 to 899 becomes 20 to 89. The result tells whether
// either end changed.
bool FollowIndividualRange(int h, int& rangeMin, int& rangeMax)
{
    const int min0 = rangeMin;
    const int max0 = rangeMax;
    if (rangeMax > h)
        rangeMax = h;
    if (rangeMin > h)
        rangeMin = h < 100 ? 20 : 200;
    // Capping alone cannot raise a range from two digits to three. For h = 899, a range of 20 to
    // 89 passes the caps above, and these tests make it 200 to 899.
    if (h > 100 && rangeMax < 100)
        rangeMax = h;
    if (h < 100 && rangeMax > 100)
        rangeMax = h;
    if (h > 100 && rangeMin < 100)
        rangeMin = 200;
    if (h < 100 && rangeMin > 100)
        rangeMin = 20;
    return rangeMin != min0 || rangeMax != max0;
}

// Works like FollowIndividualRange with 90 and 900 as the lowest numbers, but 0 is a value of its
// own here: g = 0 brings both ends to 0.
bool FollowGroupRange(int g, int& rangeMin, int& rangeMax)
{
    const int min0 = rangeMin;
    const int max0 = rangeMax;
    if (rangeMax > g)
        rangeMax = g;
    if (rangeMin > g)
        rangeMin = g == 0 ? 0 : (g < 100 ? 90 : 900);
    if (g > 100 && rangeMax < 100)
        rangeMax = g;
    if (g < 100 && rangeMax > 100)
        rangeMax = g;
    // A range left at 0 by an earlier g of 0 passes the tests above when g has two digits, so it
    // is lifted here: g = 99 turns 0 to 0 into 90 to 99, with the minimum set further down.
    if (g > 0 && g < 100 && rangeMax == 0)
        rangeMax = g;
    if (g > 100 && rangeMin < 100)
        rangeMin = 900;
    if (g < 100 && rangeMin > 100)
        rangeMin = 90;
    if (g > 0 && g < 100 && rangeMin == 0)
        rangeMin = 90;
    return rangeMin != min0 || rangeMax != max0;
}

void CapHighestNumbers(const QString& diallingScheme, QString& highestInd, QString& highestGrp)
{
    bool ok = false;
    // Under ZVEI only the individual number is capped: 80 to 99 become 79, and anything above 799
    // becomes 799. Numbers from 100 to 799 and texts that are not numbers stay.
    if (is(diallingScheme, "ZVEI")) {
        const int h = highestInd.trimmed().toInt(&ok);
        if (ok && h > 79 && h < 100)
            highestInd = QStringLiteral("79");
        else if (ok && h > 799)
            highestInd = QStringLiteral("799");
        return;
    }
    // Under the other schemes only the group number is capped, and only 999 is changed.
    if (highestGrp.trimmed().toInt(&ok) == 999 && ok)
        highestGrp = QStringLiteral("998");
}

// Gives the prefix the digit count of the numbering model. The two larger models pad to two
// digits, so 5 becomes 05. Three digits remain under Extended Large, which reaches 127, but become
// 00 under Large, which ends at 99. An unknown model leaves the text alone.
QString ReshapeAnnPrefix(const QString& model, const QString& p)
{
    const qsizetype n = p.size();
    if (is(model, "Extended Large") || is(model, "Large")) {
        if (n == 0)
            return QStringLiteral("00");
        if (n == 1)
            return QStringLiteral("0") + p;
        if (n == 3 && is(model, "Large"))
            return QStringLiteral("00");
        return p;
    }
    if (is(model, "Medium")) {
        // One digit is kept, the last one, so 27 becomes 7.
        if (n == 0)
            return QStringLiteral("0");
        if (n == 1)
            return p;
        return p.mid(n - 1, 1); // the second of two, the third of three
    }
    if (is(model, "Small"))
        return QString();
    return p;
}

// The number is the prefix plus 200, so 05 gives 205. A blank prefix and the Small model, which
// has no prefix digits, both count as prefix 0.
QString FleetNumberPrefixOf(const QString& numberingModel, const QString& annPrefix)
{
    if (is(numberingModel, "Small") || annPrefix.trimmed().isEmpty())
        return QStringLiteral("200");
    return QString::number(annPrefix.trimmed().toInt() + 200);
}

// Large fleets use three-digit numbers, Small and Mini two-digit ones. Another size name gives no
// value.
std::optional<AnnFleetNumbers> AnnFleetNumbersOf(const QString& fleetSize)
{
    if (is(fleetSize, "Large"))
        return AnnFleetNumbers{899, 200, 899, 998, 900, 998};
    if (is(fleetSize, "Small"))
        return AnnFleetNumbers{89, 20, 89, 99, 90, 99};
    if (is(fleetSize, "Mini"))
        return AnnFleetNumbers{41, 20, 41, 93, 90, 93};
    return std::nullopt;
}

// The first 10 x FPP fleets are Large, the last 10 x MEP are Mini and those between are Small.
// With FPP 2 and MEP 3, fleets 0 to 19 are Large, 20 to 69 Small and 70 upwards Mini. A sum of at
// most 10 keeps the outer groups apart.
QString AnnFleetSizeOf(int fleet, int fpp, int mep)
{
    if (fleet < 10 * fpp)
        return NLSFmt("Large");
    if (fleet >= 100 - 10 * mep)
        return NLSFmt("Mini");
    return NLSFmt("Small");
}

// A blank prefix is looked up as 0, in keeping with the Small model. The row comes back as a copy,
// so later changes to the table do not show in it.
std::optional<FleetStructRow> FleetRowHoldingPrefix(const FleetStructRows& rows, const QString& annPrefix)
{
    const int p = annPrefix.trimmed().isEmpty() ? 0 : annPrefix.trimmed().toInt();
    for (const FleetStructRow& r : rows)
        if (r.start <= p && p <= r.stop)
            return r;
    return std::nullopt;
}

std::optional<HighestNumbers> RecheckHighestNumbers(int prefix, int fleet, const FleetStructRow& changed)
{
    // The changed row does not hold this fleet's prefix, so its highest numbers are unaffected.
    if (prefix < changed.start || prefix > changed.stop)
        return std::nullopt;
    const auto numbers = AnnFleetNumbersOf(AnnFleetSizeOf(fleet, changed.fpp, changed.mep));
    // Read without a test because AnnFleetSizeOf returns only the three sizes that
    // AnnFleetNumbersOf knows. A fourth size must be added to both.
    return HighestNumbers{numbers->highestInd, numbers->highestGrp};
}

std::optional<MptFleetNumbers> MptFleetNumbersOfAnn(int f, int ld, int fpp, int mep)
{
    // Tested before FPP and MEP are looked at, so these fleets step by 400 whatever the row says:
    // f = 3 gives 3201 and 3551.
    if (f < 10)
        return MptFleetNumbers{2001 + 400 * f, 2351 + 400 * f};
    // From 10 upwards the step is 40: f = 25 gives 3001 and 3036. With MEP below 1 there is no
    // Mini part, and FPP is not consulted.
    if (mep < 1 || (10 * fpp <= f && f < 100 - 10 * mep))
        return MptFleetNumbers{2001 + 40 * f, 2036 + 40 * f};
    // In the Mini part ld shifts both numbers as well: with MEP 3 and f = 70, ld = 0 gives 4724
    // and 4821, and ld = 1 gives 4735 and 4823.
    if (f >= 100 - 10 * mep)
        return MptFleetNumbers{1924 + 40 * f + 11 * ld, 2021 + 40 * f + 2 * ld};
    // Left over are fleets from 10 up to below 10 x FPP, such as f = 15 with FPP 2 and MEP 3. They
    // have no numbers here.
    return std::nullopt;
}

// Each network has a table of its own; network 3 uses System3FleetStructGridTable. The name goes
// into the SQL text because a table name cannot be a bound parameter.
QString FleetStructTableName(int network)
{
    return QStringLiteral("System%1FleetStructGridTable").arg(network);
}

FleetStructRows ReadFleetStructure(plat::dao::Database& db, int network)
{
    FleetStructRows rows;
    // The row order carries meaning, since each range must follow the one before, so the rows are
    // read in the order they were inserted. The field numbers below depend on the order of this
    // list.
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT StartPrefix, StopPrefix, ANN_FPP, ANN_MEP, LMS_L, LMS_M, "
                                                    "LMS_S FROM %1 ORDER BY rowid")
                                         .arg(FleetStructTableName(network)),
                                     plat::dao::Snapshot);
    while (!rs->Eof()) {
        rows.push_back({rs->Field(0).toInt(), rs->Field(1).toInt(), rs->Field(2).toInt(), rs->Field(3).toInt(),
                        rs->Field(4).toInt(), rs->Field(5).toInt(), rs->Field(6).toInt()});
        rs->MoveNext();
    }
    return rows;
}

void WriteFleetStructure(plat::dao::Database& db, int network, const FleetStructRows& rows)
{
    // The table is emptied and filled again in vector order, which gives the rowid order that
    // ReadFleetStructure relies on. One transaction holds both steps, so that a failed insert does
    // not leave a half-filled table.
    plat::dao::InTransaction(db, [&] {
        db.Execute(QStringLiteral("DELETE FROM %1").arg(FleetStructTableName(network)));
        const QString insert = QStringLiteral("INSERT INTO %1 (StartPrefix, StopPrefix, ANN_FPP, ANN_MEP, LMS_L, "
                                              "LMS_M, LMS_S) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                   .arg(FleetStructTableName(network));
        for (const FleetStructRow& r : rows)
            db.Execute(insert, {r.start, r.stop, r.fpp, r.mep, r.large, r.medium, r.small});
    });
}

namespace {

// A text that cannot be read as a number raises a type mismatch, whereas the toInt calls above
// would turn it into 0.
int wholeNumber(const QString& text)
{
    const std::optional<double> n = plat::TryLocaleNumber(text, {plat::NumberForm::Whole, QString(), true});
    if (!n)
        plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
    return static_cast<int>(*n);
}

// All the values go into one Edit and Update pair, so they are stored as one change of the current
// record.
void setRow(plat::dao::Recordset& row, std::initializer_list<std::pair<const char*, int>> values)
{
    row.Edit();
    for (const auto& [field, value] : values)
        row.SetField(QString::fromLatin1(field), value);
    row.Update();
}

// There is no WHERE clause: every group of the network loses its number.
void clearGroupNumbers(plat::dao::Database& db, int network)
{
    db.Execute(QStringLiteral("UPDATE System%1GroupGridTable SET GroupNumber = ?").arg(network), {0});
}

} // namespace

// Brings the network's numbers into the form of the dialling scheme after a change. The boxes and
// the network row are changed together, since the page shows the one and the database holds the
// other.
void UpdateRadioUnitRanges(plat::dao::Database& db, int network, plat::dao::Recordset& networkRow,
                           const QString& diallingScheme, FleetIdentityBoxes& boxes)
{
    if (!is(diallingScheme, "CPSX")) {
        const int n = wholeNumber(boxes.fleetIndNumber);
        // A fleet number from 20 to 79 is taken as the sign that the numbers are still in the CPSX
        // form. After the reset it is 2001, so a second call changes nothing.
        if (n < 20 || n > 79)
            return;
        boxes.fleetIndNumber = QStringLiteral("2001");
        boxes.highestInd = QStringLiteral("89");
        boxes.fleetGrpNumber = QStringLiteral("0");
        boxes.highestGrp = QStringLiteral("0");
        boxes.primeDesp = QStringLiteral("0");
        boxes.primeEmerg = QStringLiteral("0");
        setRow(networkRow,
               {{"RadioUnitID", 20}, {"RangeIndMin", 20}, {"RangeIndMax", 89}, {"RangeGrpMin", 0}, {"RangeGrpMax", 0}});
        clearGroupNumbers(db, network);
        return;
    }
    boxes.fleetGrpNumber.clear(); // CPSX has no fleet group number
    const int n = wholeNumber(boxes.fleetIndNumber);
    // The opposite sign: a number from 2001 to 6050 comes from another scheme and is replaced by
    // 20. A number outside that range is kept, but the highest numbers are still worked out below.
    if (n >= 2001 && n <= 6050) {
        boxes.fleetIndNumber = QStringLiteral("20");
        boxes.primeDesp = QStringLiteral("0");
        boxes.primeEmerg = QStringLiteral("0");
        setRow(networkRow, {{"RangeIndMin", 200}, {"RangeGrpMin", 900}});
        clearGroupNumbers(db, network);
        setRow(networkRow, {{"RadioUnitID", 200}});
    }
    const QString table = FleetStructTableName(network);
    // The last row must end at 127 under CPSX. IS NOT also matches a NULL stop, which an ordinary
    // inequality would pass over.
    db.Execute(QStringLiteral("UPDATE %1 SET StopPrefix = 127 WHERE rowid = (SELECT MAX(rowid) FROM %1) "
                              "AND StopPrefix IS NOT 127")
                   .arg(table));
    // Opened after the update, so that the lookups below see the corrected last row.
    const auto rows = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    const auto prefix = static_cast<int16_t>(wholeNumber(boxes.fleetNumberPrefix));
    // Read from the box again because the reset above may just have changed it to 20.
    const auto fleet = static_cast<int16_t>(wholeNumber(boxes.fleetIndNumber));
    const int16_t highestInd = GetLMSFleetBase(*rows, prefix, fleet);
    const int16_t highestGrp = GetLMSIdentBase(*rows, prefix, fleet);
    setRow(networkRow, {{"RangeIndMax", highestInd}, {"RangeGrpMax", highestGrp}});
    boxes.highestInd = QString::number(highestInd);
    boxes.highestGrp = QString::number(highestGrp);
}

} // namespace ralun

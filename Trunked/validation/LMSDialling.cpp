// The LMS numbering arithmetic of the CPSX dialling scheme. Nothing here
// traps a failure: an overflow or a null field reaches the caller's trap.
#include "validation/Numbering.h"

#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "validation/Int16.h"

namespace ralun {

using namespace int16;

namespace {

// Translates between idents 1 to 8100 and dialled fleet and unit numbers. A prefix's row in the
// fleet structure gives three boundaries in blocks of 810 idents, which split the idents into
// classes 1 to 4; GetLMSRangeLimits goes from ident to number, ConvertLMSNumber back.
// GetLMSFleetClass finds a fleet's class by converting the first and last ident of each class, and
// the validators build on it. The lookups move the record position of the set they are given. Each
// overload taking a Recordset handle passes through setOf, which turns an empty handle into a
// failure.
plat::dao::Recordset& setOf(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

bool isOdd(int16_t fleet) { return fleet % 2 != 0; }

} // namespace

void GetLMSCounts(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t& large, int16_t& medium,
                  int16_t& small)
{
    // -1 in all three means that no row covers the prefix; IsLMSPrefixDefined relies on it, since
    // 0 is a legitimate boundary.
    large = -1;
    medium = -1;
    small = -1;
    if (fleetStruct.RecordCount() == 0)
        return;
    // The rows hold prefixes without the dialled offset of 200, so dialled prefix 205 is looked up
    // as 5.
    const int16_t mptPrefix = Sub(prefix, 200);
    fleetStruct.MoveLast();
    fleetStruct.MoveFirst();
    // The loop does not stop at a match, so with overlapping ranges the last row wins, and the set
    // is left at its end.
    while (!fleetStruct.Eof()) {
        if (FromValue(fleetStruct.Field(QStringLiteral("StartPrefix"))) <= mptPrefix
            && mptPrefix <= FromValue(fleetStruct.Field(QStringLiteral("StopPrefix")))) {
            large = FromValue(fleetStruct.Field(QStringLiteral("LMS_L")));
            medium = FromValue(fleetStruct.Field(QStringLiteral("LMS_M")));
            small = FromValue(fleetStruct.Field(QStringLiteral("LMS_S")));
        }
        fleetStruct.MoveNext();
    }
}

void GetLMSCounts(const Recordset& fleetStruct, int16_t prefix, int16_t& large, int16_t& medium, int16_t& small)
{
    GetLMSCounts(setOf(fleetStruct), prefix, large, medium, small);
}

void GetLMSClassParameters(int16_t lmsClass, int16_t& a, int16_t& b, int16_t& c)
{
    // b is the count of individual numbers in a fleet and c that of its group numbers; a is the
    // count of spare group numbers, which class 1 alone has. The sums 810, 405, 270 and 135 all
    // divide 810, so a block of 810 idents holds whole fleets. An unknown class gives zeros, which
    // leaves later ranges empty.
    switch (lmsClass) {
    case 1:
        a = 10, b = 700, c = 100;
        break;
    case 2:
        a = 0, b = 354, c = 51;
        break;
    case 3:
        a = 0, b = 236, c = 34;
        break;
    case 4:
        a = 0, b = 118, c = 17;
        break;
    default:
        a = 0, b = 0, c = 0;
        break;
    }
}

int16_t LMSClassStart(int16_t lmsClass, int16_t large, int16_t medium, int16_t small)
{
    // The first ident of the class, one past the boundary of the class before: with large 2, class
    // 2 starts at 1621.
    switch (lmsClass) {
    case 1:
        return 1;
    case 2:
        return Add(Mul(large, 810), 1);
    case 3:
        return Add(Mul(medium, 810), 1);
    case 4:
        return Add(Mul(small, 810), 1);
    default:
        return 0;
    }
}

int16_t LMSClassSize(int16_t lmsClass, int16_t large, int16_t medium, int16_t small)
{
    // This is the last ident of the class, not a count, because the boundaries are cumulative:
    // with large 2 and medium 5, class 2 runs from 1621 to 4050.
    switch (lmsClass) {
    case 1:
        return Mul(large, 810);
    case 2:
        return Mul(medium, 810);
    case 3:
        return Mul(small, 810);
    case 4:
        return 8100;
    default:
        return 0;
    }
}

void GetLMSIndividualNumber(int32_t ident, int16_t& fleet, int16_t& unit, int16_t a, int16_t b, int16_t c,
                            int16_t lmsClass)
{
    const int16_t block = Add(Add(a, b), c);
    const long long i = ident;
    // Class 1 fleets take the even numbers from 20, leaving the odd ones to the spare groups:
    // ident 811 is fleet 22, unit 200. The other classes number their fleets without gaps.
    if (lmsClass == 1) {
        fleet = Add(Mul(2, DivWide(i - 1, block)), 20);
        unit = Add(ModWide(i - 1, block), 200);
    } else {
        fleet = Add(DivWide(i - 1, Add(b, c)), 20);
        unit = Add(ModWide(i - 1, Add(b, c)), 200);
    }
}

void GetLMSGroupNumber(int32_t ident, int16_t& fleet, int16_t& unit, int16_t a, int16_t b, int16_t c,
                       int16_t lmsClass)
{
    const int16_t block = Add(Add(a, b), c);
    const long long i = ident;
    // Group numbers follow the b individual ones in the block and start at 900, so in class 1
    // ident 701 is fleet 20, group 900.
    unit = Add(ModWide(i - b - 1, block), 900);
    if (lmsClass == 1)
        fleet = Add(Mul(2, DivWide(i - 1, block)), 20);
    else
        fleet = Add(DivWide(i - 1, Add(b, c)), 20);
}

void GetLMSSpareGroupNumber(int32_t ident, int16_t& fleet, int16_t& unit, int16_t a, int16_t b, int16_t c)
{
    const int16_t block = Add(Add(a, b), c);
    // The spare idents are the last 10 of a class 1 block and belong to the odd fleet after it:
    // ident 801 gives 21 and 900, ident 1611 gives 23 and 900.
    const long long spare = static_cast<long long>(ident) - b - c - 1;
    fleet = Add(Mul(2, DivWide(spare, block)), 21);
    unit = Add(ModWide(spare, block), 900);
}

void GetLMSRangeLimits(int32_t ident, int16_t& fleet, int16_t& unit, int16_t large, int16_t medium,
                       int16_t small)
{
    int16_t lmsClass = 4;
    // The boundaries are cumulative, so the first one that reaches the ident names the class and
    // the order of the tests matters.
    if (ident <= Mul(large, 810))
        lmsClass = 1;
    else if (ident <= Mul(medium, 810))
        lmsClass = 2;
    else if (ident <= Mul(small, 810))
        lmsClass = 3;
    int16_t a = 0;
    int16_t b = 0;
    int16_t c = 0;
    GetLMSClassParameters(lmsClass, a, b, c);
    // The place within the block decides the kind: below b individual, then c group numbers, then
    // spare. For ident 805 in class 1 the remainder is 804, past 800, which gives fleet 21, group
    // 904. With a at 0 the other classes never reach the spare branch.
    const int16_t r = ModWide(static_cast<long long>(ident) - 1, Add(Add(a, b), c));
    if (r >= Add(b, c))
        GetLMSSpareGroupNumber(ident, fleet, unit, a, b, c);
    else if (r < b)
        GetLMSIndividualNumber(ident, fleet, unit, a, b, c, lmsClass);
    else
        GetLMSGroupNumber(ident, fleet, unit, a, b, c, lmsClass);
}

int16_t GetLMSFleetClass(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet)
{
    int16_t large = 0;
    int16_t medium = 0;
    int16_t small = 0;
    GetLMSCounts(fleetStruct, prefix, large, medium, small);
    int16_t first[5] = {};
    int16_t last[5] = {};
    // The unit is of no interest here; the fleets of the first and last ident bound the class.
    for (int16_t k = 1; k <= 4; ++k) {
        int16_t unit = 0;
        GetLMSRangeLimits(LMSClassStart(k, large, medium, small), first[k], unit, large, medium, small);
        GetLMSRangeLimits(LMSClassSize(k, large, medium, small), last[k], unit, large, medium, small);
    }
    const auto holds = [&](int k) { return fleet >= first[k] && fleet <= last[k]; };
    // The test against 0 is needed: with large 0 the last ident is 0, which converts to fleet 20,
    // as does ident 1, so an empty class would claim fleet 20. The same holds for medium and
    // small. Class 1 must also come first: with large 10 and the others 0, the range of class 4
    // covers the same fleets.
    if (holds(1) && large != 0)
        return 1;
    if (holds(2) && medium != 0)
        return 2;
    if (holds(3) && small != 0)
        return 3;
    if (holds(4))
        return 4;
    // Fleets can fall between classes: with large 2, medium 5 and small above 5, class 2 ends at
    // fleet 29 and class 3 starts at 35, so 30 to 34 have no class.
    return 0;
}

int16_t GetLMSFleetClass(const Recordset& fleetStruct, int16_t prefix, int16_t fleet)
{
    return GetLMSFleetClass(setOf(fleetStruct), prefix, fleet);
}

int16_t ConvertLMSNumber(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet, int16_t number)
{
    // The inverse of GetLMSRangeLimits; -1 means that the number does not exist in that fleet.
    const int16_t lmsClass = GetLMSFleetClass(fleetStruct, prefix, fleet);
    int16_t a = 0;
    int16_t b = 0;
    int16_t c = 0;
    GetLMSClassParameters(lmsClass, a, b, c);
    const int16_t block = Add(Add(a, b), c);
    if (lmsClass == 1 && isOdd(fleet)) {
        // Fleet 23, number 905: 810 * 2 / 2 + 700 + 100 + 1 + 5 = ident 1616.
        if (number >= 900 && number < Add(900, a))
            return Add(Add(Add(Add(Div(Mul(block, Sub(fleet, 21)), 2), b), c), 1), Sub(number, 900));
        return -1;
    }
    if (lmsClass == 1) {
        // Two fleet numbers share a class 1 block, hence the halving: fleet 22, number 250 gives
        // 810 + 1 + 50 = ident 861.
        const int16_t base = Div(Mul(block, Sub(fleet, 20)), 2);
        if (number >= 200 && number < Add(200, b))
            return Add(Add(base, 1), Sub(number, 200));
        if (number >= 900 && number < Add(900, c))
            return Add(Add(Add(base, b), 1), Sub(number, 900));
        return -1;
    }
    if (lmsClass == 0)
        return -1;
    // One block per fleet here: class 2, fleet 25, number 900 gives 2025 + 354 + 1 = ident 2380.
    const int16_t base = Mul(block, Sub(fleet, 20));
    if (number >= 200 && number < Add(200, b))
        return Add(Add(base, 1), Sub(number, 200));
    if (number >= 900 && number < Add(900, c))
        return Add(Add(Add(base, b), 1), Sub(number, 900));
    return -1;
}

int16_t ConvertLMSNumber(const Recordset& fleetStruct, int16_t prefix, int16_t fleet, int16_t number)
{
    return ConvertLMSNumber(setOf(fleetStruct), prefix, fleet, number);
}

int16_t GetLMSFleetBase(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet)
{
    // The class lookup moves through the records, so it works on a clone and the caller's current
    // record stays put.
    const auto clone = fleetStruct.Clone();
    int16_t a = 0;
    int16_t b = 0;
    int16_t c = 0;
    GetLMSClassParameters(GetLMSFleetClass(*clone, prefix, fleet), a, b, c);
    // The highest individual number of the fleet, 317 for class 4. Without a class it is 199, just
    // below the first valid number.
    return Add(b, 199);
}

int16_t GetLMSFleetBase(const Recordset& fleetStruct, int16_t prefix, int16_t fleet)
{
    return GetLMSFleetBase(setOf(fleetStruct), prefix, fleet);
}

int16_t GetLMSIdentBase(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet)
{
    const auto clone = fleetStruct.Clone();
    const int16_t lmsClass = GetLMSFleetClass(*clone, prefix, fleet);
    int16_t a = 0;
    int16_t b = 0;
    int16_t c = 0;
    GetLMSClassParameters(lmsClass, a, b, c);
    // The highest group number: 909 for an odd class 1 fleet with its 10 spare groups, 999 for an
    // even one.
    if (lmsClass == 1 && isOdd(fleet))
        return Add(a, 899);
    return Add(c, 899);
}

int16_t GetLMSIdentBase(const Recordset& fleetStruct, int16_t prefix, int16_t fleet)
{
    return GetLMSIdentBase(setOf(fleetStruct), prefix, fleet);
}

bool IsLMSPrefixDefined(plat::dao::Recordset& fleetStruct, int16_t prefix)
{
    int16_t large = 0;
    int16_t medium = 0;
    int16_t small = 0;
    GetLMSCounts(fleetStruct, prefix, large, medium, small);
    return large != -1;
}

bool IsLMSPrefixDefined(const Recordset& fleetStruct, int16_t prefix)
{
    return IsLMSPrefixDefined(setOf(fleetStruct), prefix);
}

bool IsLMSFleetDefined(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet)
{
    return GetLMSFleetClass(fleetStruct, prefix, fleet) != 0;
}

bool IsLMSFleetDefined(const Recordset& fleetStruct, int16_t prefix, int16_t fleet)
{
    return IsLMSFleetDefined(setOf(fleetStruct), prefix, fleet);
}

bool ValidateLMSUnitNumber(plat::dao::Recordset& fleetStruct, int16_t prefix, int16_t fleet, int16_t unit,
                           const QString& kind)
{
    const int16_t lmsClass = GetLMSFleetClass(fleetStruct, prefix, fleet);
    int16_t a = 0;
    int16_t b = 0;
    int16_t c = 0;
    GetLMSClassParameters(lmsClass, a, b, c);
    // An odd class 1 fleet has spare groups and no individual numbers. For a fleet without a class
    // b and c are 0, so both ranges are empty and every unit is refused.
    const bool spareFleet = lmsClass == 1 && isOdd(fleet);
    if (kind.toUpper() == NLSFmt(QStringLiteral("G")))
        return unit >= 900 && unit <= Add(spareFleet ? a : c, 899);
    if (spareFleet)
        return false;
    return unit >= 200 && unit <= Add(b, 199);
}

bool ValidateLMSUnitNumber(const Recordset& fleetStruct, int16_t prefix, int16_t fleet, int16_t unit,
                           const QString& kind)
{
    return ValidateLMSUnitNumber(setOf(fleetStruct), prefix, fleet, unit, kind);
}

bool ValidateLMSNumber(plat::dao::Recordset& fleetStruct, int32_t number, int16_t prefix, int16_t fleet,
                       const QString& kind)
{
    // The number of digits tells what was dialled: three are a unit in the given fleet, five put a
    // fleet in front, eight a prefix as well. 20525210 splits into prefix 205, fleet 25 and unit
    // 210; other lengths are refused.
    if (number >= 100 && number <= 999)
        return ValidateLMSUnitNumber(fleetStruct, prefix, fleet, static_cast<int16_t>(number), kind);
    if (number >= 10000 && number <= 99999) {
        const auto unit = static_cast<int16_t>(number % 1000);
        const auto dialledFleet = static_cast<int16_t>(number / 1000);
        if (!ValidateLMSUnitNumber(fleetStruct, prefix, dialledFleet, unit, kind))
            return false;
        return IsLMSFleetDefined(fleetStruct, prefix, dialledFleet);
    }
    if (number >= 10000000 && number <= 99999999) {
        const auto unit = static_cast<int16_t>(number % 1000);
        const auto dialledFleet = static_cast<int16_t>((number / 1000) % 100);
        const auto dialledPrefix = static_cast<int16_t>(number / 100000);
        if (!ValidateLMSUnitNumber(fleetStruct, dialledPrefix, dialledFleet, unit, kind))
            return false;
        if (!IsLMSFleetDefined(fleetStruct, dialledPrefix, dialledFleet))
            return false;
        // The fleet test cannot stand in for this one: without a row the boundaries are -1, class
        // 4 then runs from ident -809 to 8100 and still claims fleets 20 to 79.
        return IsLMSPrefixDefined(fleetStruct, dialledPrefix);
    }
    return false;
}

bool ValidateLMSNumber(const Recordset& fleetStruct, int32_t number, int16_t prefix, int16_t fleet,
                       const QString& kind)
{
    return ValidateLMSNumber(setOf(fleetStruct), number, prefix, fleet, kind);
}

namespace {

bool refuse(bool showMessage, const char* english, const QStringList& args = {})
{
    if (showMessage)
        NLSMsgBox(NLSFmt(QString::fromLatin1(english), args), 64);
    return false;
}

} // namespace

bool ValidateLMSLarge(int16_t large, bool showMessage)
{
    // Ten blocks of 810 are all 8100 idents, so 10 gives the whole prefix to class 1.
    if (large >= 0 && large <= 10)
        return true;
    return refuse(showMessage, "Enter a value between 0 and 10 for Large");
}

bool ValidateLMSMedium(int16_t large, int16_t medium, bool showMessage)
{
    // Medium is a cumulative boundary and cannot lie below large; equal values mean no class 2
    // fleets. Once large has taken all ten blocks it must be 0. Large is taken as already checked.
    if (large == 10) {
        if (medium == 0)
            return true;
        return refuse(showMessage, "Enter a value of 0 for Medium");
    }
    if (large <= medium && medium <= 10)
        return true;
    return refuse(showMessage, "Enter a value between %0:s and 10 for Medium", {QString::number(large)});
}

bool ValidateLMSSmall(int16_t large, int16_t medium, int16_t small, bool showMessage)
{
    // Once either earlier boundary has reached 10 no idents remain for class 3, so small must be
    // 0; otherwise it runs from medium to 10, and what lies above it is class 4.
    if (large == 10 || medium == 10) {
        if (small == 0)
            return true;
        return refuse(showMessage, "Enter a value of 0 for Small");
    }
    if (medium <= small && small <= 10)
        return true;
    return refuse(showMessage, "Enter a value between %0:s and 10 for Small", {QString::number(medium)});
}

} // namespace ralun

// The numbering arithmetic of the Nokia ANN dialling scheme.
#include "validation/Numbering.h"

#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/Int16.h"
#include "validation/ValidateKit.h"

#include <cmath>

namespace ralun {

using namespace int16;

namespace {

// Fleet sizes and numbering models travel between these functions as translated words and are
// compared as such, so a size worded in one interface language does not match after a change of
// language.
QString word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

QString orZero(const QString& prefix)
{
    return prefix.isEmpty() || prefix == QLatin1String(" ") ? QStringLiteral("0") : prefix;
}

bool isWhole(double q) { return q == std::floor(q); }

// A floating-point result as the text of the number (whole numbers without
// a fraction).
QString numberText(double value)
{
    // Below 1e15 the cast to an integer is exact and the text has no exponent; anything else gets
    // up to 15 significant digits.
    if (isWhole(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15);
}

// The field of the first fleet-structure row whose StopPrefix is not below
// the prefix, read through a clone of the current network's record set.
QString fleetStructureValue(const QString& prefix, const char* field)
{
    QString result = QStringLiteral("0");
    if (!g_rsFleetStructGrid)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    // The search moves through a clone, so the current row of the shared record set stays where
    // its other users left it.
    const auto rs = g_rsFleetStructGrid->Clone();
    const int16_t p = FromText(orZero(prefix));
    // An empty fleet structure holds no row for any prefix.
    if (rs->RecordCount() == 0)
        return result;
    rs->MoveLast();
    rs->MoveFirst();
    while (!rs->Eof()) {
        // The first match wins, so the rows must come in ascending StopPrefix order: with stops 10
        // and 50, prefix 11 reads the second row. A prefix above the last stop keeps the "0" set
        // at the start.
        if (FromValue(rs->Field(QStringLiteral("StopPrefix"))) >= p) {
            result = QString::number(FromValue(rs->Field(QString::fromLatin1(field))));
            break;
        }
        rs->MoveNext();
    }
    return result;
}

} // namespace

// Tells how many one-digit fleets, from 0 up, are Large. Each takes the room of ten two-digit
// fleets, so a value of 2 makes fleets 0 and 1 Large and starts Small at fleet 20.
QString GetFPP(const QString& prefix)
{
    return Trapped(QStringLiteral("ANN.GetFPP Function"), QStringLiteral("0"),
                   [&] { return fleetStructureValue(prefix, "ANN_FPP"); });
}

// Tells how many tens of two-digit fleets, counted down from 99, are Mini: a value of 3 makes
// fleets 70 to 99 Mini.
QString GetMEP(const QString& prefix)
{
    return Trapped(QStringLiteral("ANN.GetMEP Function"), QStringLiteral("0"),
                   [&] { return fleetStructureValue(prefix, "ANN_MEP"); });
}

QString ReturnFleetSize(const QString& prefix, const QString& fleet, int16_t fpp, int16_t mep)
{
    return Trapped(QStringLiteral("ANN.ReturnFleetSize Function"), QString(), [&] {
        const QString p = orZero(prefix);
        // An fpp of -1 asks for both limits to be looked up, and the mep passed with it is
        // ignored. Callers that already hold the limits spare the two searches.
        if (fpp == -1) {
            fpp = FromText(GetFPP(p));
            mep = FromText(GetMEP(p));
        }
        const int16_t f = FromText(fleet);
        QString size = word("Large");
        // Comes down to fleet >= 10 * fpp, written as a comparison of first idents. The Mini test
        // follows and overrides Small: with fpp 2 and mep 3, fleet 19 is Large, 20 to 69 are Small
        // and 70 upwards are Mini.
        if (Add(Mul(f, 80), 2) >= Add(Mul(fpp, 800), 2))
            size = word("Small");
        if (f >= Sub(100, Mul(mep, 10)))
            size = word("Mini");
        return size;
    });
}

// Turns a fleet and unit into an ident; Convert1327GroupToANN is the inverse. A fleet size that is
// none of the three words leaves outIdent as the caller passed it, while outPrefix is always a
// copy of the prefix.
void ANN2PrefixIdent(const QString& fleetSize, const QString& leadingDigit, const QString& prefix,
                     const QString& fleet, const QString& unit, QString& outPrefix, QString& outIdent)
{
    TrappedVoid(QStringLiteral("ANN.ANN2PrefixIdent Function"), [&] {
        outPrefix = prefix;
        // A Mini block of 80 idents is shared by leading digits 7, 8 and 9: 22 individual idents
        // each from offset 2, then 4 group idents each from offset 70. Digit 8, fleet 70, unit 25
        // gives 22 + 5600 + 2 + 5 = 5629; unit 91 gives 4 + 5600 + 70 + 1 = 5675.
        if (fleetSize == word("Mini")) {
            const int16_t l = FromText(leadingDigit);
            const int16_t f = FromText(fleet);
            const int16_t u = FromText(unit);
            if (u >= 90)
                outIdent = QString::number(Add(Add(Add(Mul(Sub(l, 7), 4), Mul(f, 80)), 70), Sub(u, 90)));
            else
                outIdent = QString::number(Add(Add(Add(Mul(Sub(l, 7), 22), Mul(f, 80)), 2), Sub(u, 20)));
        } else if (fleetSize == word("Small")) {
            const int16_t f = FromText(fleet);
            const int16_t u = FromText(unit);
            // Units count from 20, so fleet 25 with unit 20 gives 2002, the first of its 80
            // idents.
            outIdent = QString::number(Add(Add(Mul(f, 80), 2), Sub(u, 20)));
        } else if (fleetSize == word("Large")) {
            const int16_t f = FromText(fleet);
            const int16_t u = FromText(unit);
            // Units count from 200, so fleet 1 with unit 200 gives 802, the first of its 800
            // idents.
            outIdent = QString::number(Add(Add(Mul(f, 800), 2), Sub(u, 200)));
        }
    });
}

namespace {

// Replaces the unit by the first one of its range and converts that. Only the size of unitId
// matters, 100 or more choosing the three-digit start, so it must suit the fleet size: three
// digits for Large, two for Small and Mini.
QString baseIdent(const QString& location, const QString& fleetSize, const QString& leadingDigit,
                  const QString& prefix, const QString& fleet, const QString& unitId, const char* threeDigit,
                  const char* twoDigit)
{
    return Trapped(location, QString(), [&] {
        const QString unit = QString::fromLatin1(plat::TextToNumber(unitId) >= 100 ? threeDigit : twoDigit);
        QString outPrefix;
        QString outIdent;
        ANN2PrefixIdent(fleetSize, leadingDigit, prefix, fleet, unit, outPrefix, outIdent);
        return outIdent;
    });
}

} // namespace

// The ident of the fleet's first individual unit: Large fleet 1 with unit 345 is converted as unit
// 200 and gives 802.
QString GetIBI(const QString& fleetSize, const QString& leadingDigit, const QString& prefix,
               const QString& fleet, const QString& unitId)
{
    return baseIdent(QStringLiteral("ANN.GetIBI Function"), fleetSize, leadingDigit, prefix, fleet, unitId, "200",
                     "20");
}

// The ident of the fleet's first group: Large fleet 1 with unit 345 is converted as unit 900 and
// gives 1502.
QString GetGBI(const QString& fleetSize, const QString& leadingDigit, const QString& prefix,
               const QString& fleet, const QString& unitId)
{
    return baseIdent(QStringLiteral("ANN.GetGBI Function"), fleetSize, leadingDigit, prefix, fleet, unitId, "900",
                     "90");
}

QString GetFirstFleetIdent(const QString& leadingDigit, const QString& prefix, const QString& fleet, int16_t fpp,
                           int16_t mep)
{
    const QString size = ReturnFleetSize(prefix, fleet, fpp, mep);
    if (size == word("Large"))
        return QString::number(Add(2001, Mul(400, FromText(fleet))));
    if (size == word("Small"))
        return QString::number(Add(2001, Mul(40, FromText(fleet))));
    // Starts at 2001, 2012 and 2023 for leading digits 7, 8 and 9 of fleet 0, the individual
    // offsets that Convert1343toANN tries. A Mini fleet without a numeric leading digit falls
    // through to the fixed answer below.
    if (size == word("Mini") && vkit::IsNumber(leadingDigit))
        return QString::number(Add(Add(1924, Mul(40, FromText(fleet))), Mul(11, FromText(leadingDigit))));
    return QStringLiteral("2001");
}

QString GetLastFleetIdent(const QString& leadingDigit, const QString& prefix, const QString& fleet, int16_t fpp,
                          int16_t mep)
{
    const QString size = ReturnFleetSize(prefix, fleet, fpp, mep);
    if (size == word("Large"))
        return QString::number(Add(2351, Mul(400, FromText(fleet))));
    if (size == word("Small"))
        return QString::number(Add(2036, Mul(40, FromText(fleet))));
    // Gives 2035, 2037 and 2039 for leading digits 7, 8 and 9 of fleet 0, the group offsets of
    // Convert1343toANN; these constants must change together.
    if (size == word("Mini") && vkit::IsNumber(leadingDigit))
        return QString::number(Add(Add(2021, Mul(40, FromText(fleet))), Mul(2, FromText(leadingDigit))));
    return QStringLiteral("2351");
}

namespace {

// The numbering model that the ANN prefix's digits give; the prefix of the
// "Small" model is empty.
void modelFromPrefix(QString& annPrefix, QString& numberingModel)
{
    const int16_t p = FromText(annPrefix);
    if (p > 99) {
        numberingModel = word("Extended Large");
    } else if (p > 9) {
        numberingModel = word("Large");
    } else if (p > 0) {
        numberingModel = word("Medium");
    } else {
        numberingModel = word("Small");
        annPrefix.clear();
    }
}

} // namespace

// Sizes the fleet from its number, then divides by the spacing of that size; only a whole quotient
// is a real fleet. The three inputs are copies, so a caller may pass the same variables for the
// results.
void Convert1343toANN(QString prefix, QString fleetNumber, QString unitNumber, QString& numberingModel,
                      QString& fleetSize, QString& leadingDigit, QString& annPrefix, QString& annFleet,
                      QString& unit)
{
    TrappedVoid(QStringLiteral("ANN.Convert1343toANN sub"), [&] {
        leadingDigit = QStringLiteral("7");
        // Prefix 328 becomes 128. The fleet structure is searched with this reduced prefix, not
        // with the one passed in.
        annPrefix = numberText(plat::TextToNumber(prefix) - 200);
        unit = unitNumber;
        int16_t fpp = FromText(GetFPP(annPrefix));
        int16_t mep = FromText(GetMEP(annPrefix));
        const int16_t f = FromText(fleetNumber);
        const int16_t n = FromText(unitNumber);
        // Group units are 90 to 99 and everything from 900 up; 100 to 899 are individual units.
        const bool group = n >= 90 && (n >= 900 || n <= 99);

        QString size;
        if (!group) {
            // With fpp 2 and mep 3, numbers below 2801 are Large, those from 4801 are Mini and
            // those between are Small.
            if (f < Add(2001, Mul(fpp, 400)))
                size = word("Large");
            else if (f >= Sub(6001, Mul(mep, 400)))
                size = word("Mini");
            else
                size = word("Small");
        } else {
            // Group numbers of Small and Mini start 35 and 34 above the individual ones. With fpp
            // 2, the numbers 2801 to 2835 lie past Large but before the first Small group number,
            // 2836, and so have no size.
            if (f < Add(2001, Mul(fpp, 400)))
                size = word("Large");
            else if (f >= Sub(6035, Mul(mep, 400)))
                size = word("Mini");
            else if (f < Add(2036, Mul(fpp, 400)))
                size = word("Undetermined");
            else
                size = word("Small");
        }
        fleetSize = size;
        if (size == word("Large")) {
            if (n < 200)
                unit = QStringLiteral("200");
        } else if (n >= 100) {
            unit = QStringLiteral("20");
        }

        double q = 0;
        if (size == word("Large")) {
            q = (f - (group ? 2351.0 : 2001.0)) / 400;
        } else if (size == word("Small")) {
            q = (f - (group ? 2036.0 : 2001.0)) / 40;
        } else if (size == word("Mini")) {
            const double offsets[2][3] = {{2001, 2012, 2023}, {2035, 2037, 2039}};
            const double* o = offsets[group ? 1 : 0];
            // The offsets for digits 7, 8 and 9 differ by less than the spacing of 40, so at most
            // one gives a whole quotient. Individual number 4812 gives 70.275 with 2001, then
            // exactly 70 with 2012: leading digit 8, fleet 70.
            q = (f - o[0]) / 40;
            if (!isWhole(q)) {
                leadingDigit = QStringLiteral("8");
                q = (f - o[1]) / 40;
                if (!isWhole(q)) {
                    leadingDigit = QStringLiteral("9");
                    q = (f - o[2]) / 40;
                }
            }
        }

        // The size needs its own test, because an undetermined one leaves q at 0, which counts as
        // whole.
        if (size == word("Undetermined") || !isWhole(q)) {
            // The number does not fit the fleet structure: the first fleet
            // of prefix 0.
            leadingDigit = QStringLiteral("7");
            annPrefix = QStringLiteral("0");
            fpp = FromText(GetFPP(annPrefix));
            mep = FromText(GetMEP(annPrefix));
            // With fpp 0, prefix 0 has no Large fleet, so a two-digit fleet is given; a mep of 10
            // makes all hundred of those Mini.
            if (fpp == 0) {
                annFleet = QStringLiteral("00");
                unit = QStringLiteral("20");
                fleetSize = mep == 10 ? word("Mini") : word("Small");
            } else {
                annFleet = QStringLiteral("0");
                unit = QStringLiteral("200");
                fleetSize = word("Large");
            }
        } else {
            QString fleetText = numberText(q);
            if (size != word("Large")) {
                // Small and Mini fleets are written with two digits, 5 as "05"; a two-digit Large
                // result keeps just its last digit.
                if (q < 10)
                    fleetText.prepend(QLatin1Char('0'));
            } else if (fleetText.size() == 2) {
                fleetText = fleetText.mid(1);
            }
            annFleet = fleetText;
        }
        // Comes last because the fallback above may have changed the prefix to 0, and because the
        // Small model empties it.
        modelFromPrefix(annPrefix, numberingModel);
    });
}

// Undoes ANN2PrefixIdent: guesses the size from the ident's position, splits the ident into fleet,
// leading digit and unit, and accepts the result only if it lies within the limits. Here the
// numbering model is an input that decides how the prefix is laid out.
void Convert1327GroupToANN(QString prefix, QString ident, QString numberingModel, QString& fleetSize,
                           QString& leadingDigit, QString& annPrefix, QString& annFleet, QString& annUnit)
{
    TrappedVoid(QStringLiteral("ANN.Convert1327GroupToANN sub"), [&] {
        annPrefix = prefix;
        int16_t fpp = FromText(GetFPP(prefix));
        int16_t mep = FromText(GetMEP(prefix));
        // The item's idents run to 65535; every fleet lies below 32768.
        const auto wide = plat::TextToWhole<int32_t>(ident);
        bool accepted = false;
        QString size = word("Large");
        int16_t digit = 7;
        int16_t fleet = 0;
        int16_t number = 0;
        if (wide <= INT16_MAX) {
            const auto i = static_cast<int16_t>(wide);
            if (i >= Add(Mul(fpp, 800), 2))
                size = word("Small");
            // Must follow the Small test, since it overrides it. With fpp 2 and mep 3, Small
            // starts at ident 1602 and Mini at 5602.
            if (i >= Add(Mul(Sub(100, Mul(mep, 10)), 80), 2))
                size = word("Mini");

            // Int rounds down; the products of the acceptance tests are 16-bit.
            const auto intOf = [](double v) { return Checked(static_cast<long long>(std::floor(v))); };
            if (size == word("Mini")) {
                const int16_t firstMini = Sub(100, Mul(mep, 10));
                const auto fits = [&] { return fleet >= firstMini && fleet <= 99 && digit >= 7 && digit <= 9; };
                // The individual layout is tried first. Ident 5675 gives fleet 70 with remainder
                // 73, hence digit 10, which is refused and leads to the group layout.
                fleet = intOf((i - 2) / 80.0);
                digit = Add(intOf((Sub(Sub(i, 2), Mul(fleet, 80))) / 22.0), 7);
                number = Add(Sub(i, Add(Add(Mul(Sub(digit, 7), 22), Mul(fleet, 80)), 2)), 20);
                accepted = fits();
                if (!accepted) {
                    // The group layout gives 5675 fleet 70, digit 8 and unit 91. Idents 5668 and
                    // 5669, between the two layouts, fail here as well.
                    fleet = intOf((i - 70) / 80.0);
                    digit = intOf(Sub(Sub(i, 70), Mul(fleet, 80)) / 4.0 + 7);
                    number = Add(Sub(i, Add(Add(Mul(Sub(digit, 7), 4), Mul(fleet, 80)), 70)), 90);
                    accepted = fits();
                }
            } else if (size == word("Small")) {
                fleet = intOf((i - 2) / 80.0);
                number = Add(Sub(i, Add(Mul(fleet, 80), 2)), 20);
                accepted = fleet >= Mul(fpp, 10) && fleet <= Sub(99, Mul(mep, 10));
            } else {
                fleet = intOf((i - 2) / 800.0);
                number = Add(Sub(i, Add(Mul(fleet, 800), 2)), 200);
                // Unit 999 is refused, so ident 801 belongs to no fleet. Rounding down turns
                // idents 0 and 1 into fleet -1, which is refused too.
                accepted = fleet >= 0 && fleet <= Sub(fpp, 1) && number >= 200 && number <= 998;
            }
        }

        if (!accepted) {
            // No fleet holds the ident: a number of prefix 0.
            digit = 7;
            annPrefix = QStringLiteral("0");
            fleet = 0;
            fpp = FromText(GetFPP(annPrefix));
            mep = FromText(GetMEP(annPrefix));
            // The fallback unit is the first group unit, 90 or 900, where Convert1343toANN falls
            // back to an individual one.
            if (fpp == 0) {
                number = 90;
                size = mep == 10 ? word("Mini") : word("Small");
            } else {
                number = 900;
                size = word("Large");
            }
        }
        fleetSize = size;
        leadingDigit = QString::number(digit);
        // Written without padding: fleet 5 gives "5" here but "05" for Small and Mini in
        // Convert1343toANN.
        annFleet = QString::number(fleet);
        annUnit = QString::number(number);

        // The prefix laid out with the digits of the numbering model.
        if (numberingModel == word("Extended Large")) {
            if (annPrefix.size() == 1)
                annPrefix.prepend(QLatin1Char('0'));
            else if (annPrefix.isEmpty())
                annPrefix = QStringLiteral("00");
        } else if (numberingModel == word("Large")) {
            if (annPrefix.size() == 1)
                annPrefix.prepend(QLatin1Char('0'));
            else if (annPrefix.isEmpty() || annPrefix.size() == 3)
                annPrefix = QStringLiteral("00");
        } else if (numberingModel == word("Medium")) {
            // Medium keeps the last digit alone, so "128" becomes "8", whereas Large replaces a
            // three-digit prefix by "00".
            if (annPrefix.size() == 2 || annPrefix.size() == 3)
                annPrefix = annPrefix.right(1);
            else if (annPrefix.isEmpty())
                annPrefix = QStringLiteral("0");
        } else if (numberingModel == word("Small")) {
            annPrefix.clear();
        }
    });
}

} // namespace ralun

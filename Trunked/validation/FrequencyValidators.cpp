// The frequency, channel-spacing and synthesiser-step validators.
#include "validation/Validators.h"

#include "func/CommonFunc.h"
#include "common/FieldChecks.h"
#include "func/Conversions.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/ValidateKit.h"

#include <QLocale>

#include <cmath>

namespace ralun {

using namespace vkit;

namespace {

// Judges frequencies in MHz and channel spacings in kHz, given as text, by turning them into whole
// hertz so that the raster tests are exact remainders. ValidateFrequency pads its text through
// PadChannelFreq, holds it against the limits of the selected band and the 5, 6.25 or 2.5 kHz
// raster, and ends with CheckDistressFrequency. The band globals and g_FactoryMode steer the
// outcome, so they must be set for the radio before a call; a band index outside the table raises
// a failure. A refusal returns false, and showMessage decides whether the user is told why.
const BandTableEntry& currentBand()
{
    if (g_BandIndex < 0 || static_cast<size_t>(g_BandIndex) >= g_BandTable.size())
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return g_BandTable[static_cast<size_t>(g_BandIndex)];
}

// The windows in which the 2.5 kHz raster is allowed: 136 to 174 MHz on band
// index 2 and 174 to 225 MHz on band index 3.
bool inQuarterStepWindow(double hertz)
{
    return (g_BandIndex == 2 && hertz >= 136000000 && hertz <= 174000000)
           || (g_BandIndex == 3 && hertz >= 174000000 && hertz <= 225000000);
}

// The step comes first, the value second; swapping them would make nearly every frequency fail.
bool divides(long long step, long long value) { return value % step == 0; }

// The number as the text a conversion to text gives (no exponent for the
// frequencies the pages take).
QString numberAsText(double value)
{
    // Ten decimals without an exponent, then the padding zeros go: 156.8 becomes "156.8000000000"
    // and then "156.8", and 160 loses its bare point as well.
    QString t = QString::number(value, 'f', 10);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

} // namespace

QString PadChannelFreq(const QString& megahertz)
{
    // The zeros are added on the right, so the result is hertz only if the whole megahertz have
    // three digits (two for band code A4): "156.8" gives "1568" and then "156800000", and "68.5"
    // under A4 gives "68500000". A longer text is not cut, and an empty one becomes all zeros.
    return Trapped(
        QStringLiteral("PadChannelFreq "), QString(),
        [&] {
            QString hertz;
            for (const QChar c : megahertz) {
                if (c == QLatin1Char('.') || (!g_DecimalSymbol.isEmpty() && g_DecimalSymbol.contains(c)))
                    continue;
                hertz += c;
            }
            const qsizetype width = g_BandCode == QLatin1String("A4") ? 8 : 9;
            while (hertz.size() < width)
                hertz += QLatin1Char('0');
            return hertz;
        },
        true);
}

int32_t CheckDistressFrequency(const QString& hertz, bool showMessage)
{
    // Takes hertz, not megahertz. 1 is a warning that leaves the decision to the caller, 2 marks a
    // range closed to transmitters, 0 is neither; the limits themselves belong to the ranges.
    const double f = NumberOf(hertz);
    const QString title = NLSFmt(QStringLiteral("Distress and Safety Frequencies"));
    const QStringList args{DisplayFrequency(hertz)};
    if (f >= 156425000 && f <= 157175000) {
        if (showMessage)
            NLSMsgBox(NLSFmt(QStringLiteral("The frequency '%0:s' falls in the range 156.8 MHz \u00b1 375 kHz that is "
                                            "reserved worldwide for use as maritime distress frequencies.\r"
                                            "Do not program transmitters to operate in this range unless the use is "
                                            "specifically for the maritime service."),
                             args),
                      kInformation, title);
        return 1;
    }
    if ((f >= 242995000 && f <= 243005000) || (f >= 406000000 && f <= 406100000)) {
        if (showMessage)
            NLSMsgBox(NLSFmt(QStringLiteral("The frequency '%0:s' falls within one of the ranges 243 MHz \u00b1 5 kHz, "
                                            "and 406.0 to 406.1 MHz that are reserved worldwide for use by distress "
                                            "beacons.\rYou cannot program transmitters to operate in these range of "
                                            "frequencies."),
                             args),
                      kCritical, title);
        return 2;
    }
    return 0;
}

bool ValidateFrequency(const QString& megahertz, int32_t kind, bool allowZero, bool showMessage, bool strict,
                       bool& outOfBand, bool& outOfRange, int32_t& distress)
{
    // A failure gives the verdict as far as it got.
    bool result = false;
    // outOfBand, outOfRange and distress are written just where a test sets them and are not
    // cleared here, so the caller must initialise them.
    return app::Trap<bool>([&] {
        if (megahertz.isEmpty()) {
            if (showMessage)
                Inform("Blank is not a valid frequency, you must enter a value");
            return false;
        }
        double value = 0;
        if (!app::ReadFieldNumber(megahertz, value)) {
            if (showMessage)
                Inform("%0:s is not a valid frequency, you must enter a value", {megahertz});
            return false;
        }
        // A permitted zero is accepted before any band, range or raster test and leaves the three
        // output arguments untouched.
        if (value == 0 && allowZero)
            return true;

        // Nine characters hold three digits, the point and five decimals, so anything finer than
        // 10 Hz is cut off: 156.818755 is tested as 156818750.
        const QString hertzText = PadChannelFreq(numberAsText(value).left(9));
        // The same frequency by two routes: v by multiplication, n from the padded digits. They
        // part when the whole megahertz have an unexpected number of digits: 68.5 padded to nine
        // digits gives n = 685000000 but v = 68500000. The range tests therefore require both to
        // pass.
        const double v = value * 1000000;
        const double n = static_cast<double>(plat::ToWhole<int64_t>(NumberOf(hertzText)));

        const BandTableEntry& band = currentBand();
        // Kinds 0, 1 and 3 are held against the receive limits, the others against the transmit
        // limits.
        const bool receive = kind == 0 || kind == 1 || kind == 3;
        const double lower = receive ? band.RxLowerLimit : band.TxLowerLimit;
        const double upper = receive ? band.RxUpperLimit : band.TxUpperLimit;
        // Measured against the bare band limits, without the tolerance added below. It is a remark
        // to the caller and does not refuse by itself: a kind 1 frequency 0.5 MHz above the band
        // sets it and can still be valid.
        if (n < lower || n > upper)
            outOfBand = true;
        double tolerance = 0;
        // Kinds 1 and 2 may lie up to 1 MHz outside the band, kinds 3 and 4 as far as the band's
        // own margin; kind 0 gets no tolerance.
        if (kind == 1 || kind == 2)
            tolerance = 1000000;
        else if (kind == 3 || kind == 4)
            tolerance = band.RangeMargin;
        const double windowLower = lower - tolerance;
        const double windowUpper = upper + tolerance;

        const double highest = kind == 3 || kind == 4 ? kHighestConventionalHz : kHighestRadioHz;
        // The absolute limits come first and hold in factory mode too, where the window test below
        // can be passed over.
        if (n < kLowestRadioHz || v < kLowestRadioHz || n > highest || v > highest) {
            outOfRange = true;
            if (showMessage)
                Inform("%0:s is not a valid frequency.", {megahertz});
            return false;
        }

        const bool inWindow = v >= windowLower && v <= windowUpper && n >= windowLower && n <= windowUpper;
        if (!inWindow) {
            // In factory mode a call that is not strict carries on to the raster test although the
            // frequency is outside the window. With strict set, the window binds there as well.
            const bool relaxed = g_FactoryMode && !strict;
            if (showMessage) {
                if (kind != 0)
                    Inform("The frequency %0:s MHz is outside the radios frequency range of %1:s to %2:s",
                           {megahertz, DisplayFrequency(QString::number(static_cast<long long>(windowLower))),
                            DisplayFrequency(QString::number(static_cast<long long>(windowUpper)))},
                           kCritical);
                if (relaxed)
                    outOfRange = true;
            }
            if (!relaxed)
                return false;
        }

        result = true;
        // The raster is tested on n, because v can carry a floating-point error. 156812500 passes
        // as 25090 steps of 6.25 kHz; 156802500 fits neither 5 nor 6.25 kHz and passes solely in a
        // 2.5 kHz window, as 62721 steps.
        const auto whole = static_cast<long long>(n);
        if (!divides(6250, whole) && !divides(5000, whole)) {
            if (inQuarterStepWindow(n)) {
                if (!divides(2500, whole)) {
                    if (showMessage)
                        Inform("Frequency must be divisible by 2.5kHz, 5kHz or 6.25kHz");
                    result = false;
                }
            } else {
                if (showMessage)
                    Inform("Frequency must be divisible by 5kHz or 6.25kHz");
                result = false;
            }
        }
        if (result && (kind == 3 || kind == 4)) {
            // Kind 3 gets the distress code but neither a message nor a refusal. Kind 4 is refused
            // for code 2, while code 1 leaves it valid.
            distress = CheckDistressFrequency(hertzText, kind == 4 && showMessage);
            if (kind == 4 && distress == 2)
                result = false;
        }
        return result;
    }, app::kTrapAlways, [&] {
        DisplayError(QStringLiteral("Validate Frequency"));
        return result;
    });
}

bool ValidateChannelSpacing(const QString& spacing, bool allow7500, bool showMessage)
{
    if (spacing.isEmpty()) {
        if (showMessage)
            Inform("Blank is not a valid frequency, you must enter a value");
        return false;
    }
    double value = 0;
    if (!app::ReadFieldNumber(spacing, value)) {
        if (showMessage)
            Inform("%0:s is not a valid frequency, you must enter a value", {spacing});
        return false;
    }
    // The spacing is in kHz, so 12.5 becomes 12500 Hz; 5 and 100 kHz are themselves allowed.
    const long long s = plat::ToWhole<int32_t>(value * 1000);
    if (s > 100000 || s < 5000) {
        if (showMessage)
            Inform("The spacing is outside the frequency range of 5kHz to 100kHz");
        return false;
    }
    if (divides(5000, s) || divides(6250, s))
        return true;
    // Matters for odd multiples of 7.5 kHz such as 22.5: 22500 is no multiple of 5000 or 6250. 15
    // kHz has already passed as three steps of 5 kHz.
    if (allow7500) {
        if (divides(7500, s))
            return true;
        if (showMessage)
            Inform("Frequency must be divisible by 5kHz, 6.25kHz, or 7.5kHz");
        return false;
    }
    if (showMessage)
        Inform("Frequency must be divisible by 5kHz or 6.25kHz");
    return false;
}

bool ValidateSynthFactor(const QString& spacing, const QString& rxFrequency, const QString& txFrequency,
                         bool showMessage)
{
    const long long s = plat::ToWhole<int32_t>(NumberOf(spacing) * 1000);
    const long long r = plat::ToWhole<int32_t>(NumberOf(rxFrequency) * 1000000);
    const long long t = plat::ToWhole<int32_t>(NumberOf(txFrequency) * 1000000);
    // One step must divide all three values; a different step for each is not enough. A spacing of
    // 12.5 kHz (6.25 kHz raster) with 156.805 MHz (5 kHz raster) fails both, yet shares 2.5 kHz.
    const auto all = [&](long long step) { return divides(step, s) && divides(step, r) && divides(step, t); };
    if (all(5000) || all(6250))
        return true;
    const char* message = "There is no common Synth Frequency Factor. The Channel Spacing, the Rx Freq and the Tx "
                          "Freq must be divisable by 5kHz or 6.25kHz.";
    // Both frequencies must lie in the window before the 2.5 kHz step counts, so a pair that
    // straddles its edge is held to 5 or 6.25 kHz.
    const bool quarterWindow = (g_BandIndex == 2 && r >= 136000000 && r <= 174000000 && t >= 136000000
                                && t <= 174000000)
                               || (g_BandIndex == 3 && r >= 174000000 && r <= 225000000 && t >= 174000000
                                   && t <= 225000000);
    if (quarterWindow) {
        if (all(2500))
            return true;
        // Picks out the value that breaks the common step. Past this test the spacing is on 2.5
        // kHz, so if Rx is too, Tx must be the one that is off, and the other way round; if both
        // are off, the spacing is named.
        if (!divides(2500, s))
            message = "There is no common Synth Frequency Factor. The Channel Spacing, the Rx Freq and the Tx Freq "
                      "must be divisable by 2.5kHz, 5kHz or 6.25kHz.";
        else if (divides(2500, r))
            message = "The Tx Freq does not have the same Synth Frequency Factor as the Rx Freq and the Channel Spacing";
        else if (divides(2500, t))
            message = "The Rx Freq does not have the same Synth Frequency Factor as the Tx Freq and the Channel Spacing";
        else
            message = "The Channel Spacing does not have the same Synth Frequency Factor as the Tx Freq and the Rx Freq";
    }
    if (showMessage)
        Inform(message);
    return false;
}

} // namespace ralun

// Channel field validators, the channel-frequency reset and the distress rule.
#include "validation/ChannelValidators.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace mavek {

namespace {

void inform(const QString& english, const QStringList& args = {})
{
    NLSMsgBox(NLSFmt(english, args), 64);
}

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The range is tested before the cast to 16 bits. A typed 65543 would otherwise wrap to 7 and be
// taken for that ident.
bool inUse(int64_t ident) { return ident >= 1 && ident <= 509 && IsIdentInUse(static_cast<int16_t>(ident)); }

// A range in hertz, both ends included, with the class CheckDistressFrequency answers for it.
struct DistressRange {
    int32_t low;
    int32_t high;
    int32_t cls;
};
// The ranges do not overlap, so their order does not affect the class found.
constexpr DistressRange kDistressRanges[] = {
    {156425000, 157175000, 1},
    {242995000, 243005000, 2},
    {406000000, 406100000, 2},
};

} // namespace

// The clamp comes before the cast, since converting a double too large for the integer type is
// undefined. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::optional<int64_t> TypedIdent(const QString& text)
{
    const std::optional<double> v = plat::TryLocaleNumber(text);
    if (!v)
        return std::nullopt;
    // A number beyond every ident stays beyond them.
    return static_cast<int64_t>(std::nearbyint(std::clamp(*v, -1e9, 1e9)));
}

// Turns the text into a number, the number into whole hertz, and looks the hertz up in the ranges.
// Text that is no number, or a value that has no hertz form, raises an error instead of answering
// 0, so callers test the frequency first.
int32_t CheckDistressFrequency(const QString& frequency, bool bShowMsg)
{
    const std::optional<double> value = LocaleNumber(frequency);
    if (!value)
        plat::Raise(plat::ErrNo::TypeMismatch);
    const std::optional<int32_t> hertz = NormalisedHertz(*value);
    if (!hertz)
        plat::Raise(plat::ErrNo::Overflow);
    int32_t cls = 0;
    // Both limits count as inside: 156425000 is class 1, while 156424999 is class 0.
    for (const DistressRange& r : kDistressRanges)
        if (*hertz >= r.low && *hertz <= r.high) {
            cls = r.cls;
            break;
        }
    if (cls != 0 && bShowMsg) {
        const QString shown = UnPadChannelFreq(QString::number(*hertz));
        const QString text =
            cls == 1 ? QStringLiteral("The frequency '%0:s' falls in the range 156.8 MHz \u00b1 375 kHz that is reserved worldwide for use as maritime distress frequencies.\r"
                                      "Do not program transmitters to operate in this range unless the use is specifically for the maritime service.")
                     : QStringLiteral("The frequency '%0:s' falls within one of the ranges 243 MHz \u00b1 5 kHz, and 406.0 to 406.1 MHz that are reserved worldwide for use by distress beacons.\r"
                                      "You cannot program transmitters to operate in these range of frequencies.");
        NLSMsgBox(NLSFmt(text, QStringList{shown}), cls == 1 ? 64 : 16,
                  NLSFmt(QStringLiteral("Distress and Safety Frequencies")));
    }
    return cls;
}

// The distress class is looked up silently, since a receive frequency in such a range is allowed.
// When the band check fails, distressClass keeps the value the caller gave it.
bool ValidateRxFrequency(const QString& frequency, int16_t limitKind, bool bShowMsg, bool& outOfBand,
                         int32_t& distressClass)
{
    if (!TestFreqRange(frequency, limitKind, bShowMsg, outOfBand))
        return false;
    distressClass = CheckDistressFrequency(frequency, false);
    return true;
}

// Here the distress check gets bShowMsg, so a class 1 frequency is explained and still accepted,
// while class 2 is refused. As with the receive check, distressClass is left alone when the band
// check fails.
bool ValidateTxFrequency(const QString& frequency, int16_t limitKind, bool bShowMsg, bool& outOfBand,
                         int32_t& distressClass)
{
    if (!TestFreqRange(frequency, limitKind, bShowMsg, outOfBand))
        return false;
    distressClass = CheckDistressFrequency(frequency, bShowMsg);
    return distressClass != 2;
}

bool ResetInvalidChannelFrequencies(const QString&)
{
    if (!g_rsChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    // Works on the shared record set itself and moves its current row; it ends on the first row
    // again.
    plat::dao::Recordset& rs = *g_rsChannel;
    if (rs.RecordCount() == 0)
        return true;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        rs.Edit();
        int32_t distress = 0;
        bool outOfBand = false;
        // outOfBand is tested beside the answer because a validator can accept a frequency and
        // still flag it as out of band. A transmit frequency in a beacon range is set to 0 here
        // too.
        if (!ValidateTxFrequency(rs.Field(QStringLiteral("TxFreq")).toString(), 1, false, outOfBand, distress) ||
            outOfBand)
            rs.SetField(QStringLiteral("TxFreq"), QStringLiteral("0"));
        // Cleared so that the transmit result cannot count against the receive frequency of the
        // same row.
        outOfBand = false;
        if (!ValidateRxFrequency(rs.Field(QStringLiteral("RxFreq")).toString(), 2, false, outOfBand, distress) ||
            outOfBand)
            rs.SetField(QStringLiteral("RxFreq"), QStringLiteral("0"));
        rs.Update();
    }
    rs.MoveFirst();
    return true;
}

// The tests run from cheap to specific: a number at all, then 1 to 509, then not in use. Only an
// ident that passes all three is recorded or handed back, so a refused one leaves the pools and
// accepted as they were.
bool ValidateChannelIdent(const QString& ident, bool bShowMsg, bool recordIdent, int16_t* accepted)
{
    const std::optional<int64_t> read = TypedIdent(ident);
    const int64_t n = read.value_or(0);
    if (!read) {
        if (bShowMsg)
            inform(QStringLiteral("%0:s : is not a valid Ident. The next valid Ident is %1:s"),
                   {ident, QString::number(NextFreeIdent())});
        return false;
    }
    if (n < 1 || n > 509) {
        if (bShowMsg)
            NLSMsgBox(NLSFmt(QStringLiteral("A valid Ident is a number between 1 and ")) + QStringLiteral("509"), 64);
        return false;
    }
    // The cast is sound only because the range test above has already limited n to 509.
    if (IsIdentInUse(static_cast<int16_t>(n))) {
        if (bShowMsg)
            inform(QStringLiteral("Ident %0:s is already in use. The next available Ident is :%1:s"),
                   {ident, QString::number(NextFreeIdent())});
        return false;
    }
    // Recording is optional, so that a caller can test an ident without claiming it.
    if (recordIdent)
        TagIdent(static_cast<int16_t>(n), 1);
    if (accepted)
        *accepted = static_cast<int16_t>(n);
    return true;
}

bool ValidateChannelName(const QString& name, bool bShowMsg, const plat::dao::Recordset* pageChannels)
{
    const bool blank = name.trimmed().isEmpty();
    // Models 4 and 14 may leave the name blank; this returns before the character check and the
    // search for duplicates.
    if (blank && (g_RadioModel == 4 || g_RadioModel == 14))
        return true;
    if (blank) {
        if (bShowMsg)
            inform(QStringLiteral("The Channel name can not be blank for this model of radio."));
        return false;
    }
    if (!ValidateCharacters(name, kDisplayCharacterSet, bShowMsg))
        return false;
    // A duplicate name is only worth a message, never a refusal, so a silent call has nothing to
    // look for.
    if (!bShowMsg || !pageChannels)
        return true;
    const std::unique_ptr<plat::dao::Recordset> rows = pageChannels->Clone();
    if (rows->RecordCount() > 0)
        for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
            if (sameText(rows->Field(QStringLiteral("ChanName")).toString(), name)) {
                inform(QStringLiteral("The Channel Name has already been used."));
                // One message is enough, however many rows share the name.
                break;
            }
    return true;
}

bool ValidateTxDeviation(const QString& deviation, bool bShowMsg)
{
    if (g_Bandwidth == 1 && deviation == QLatin1String("3")) {
        if (bShowMsg)
            inform(QStringLiteral("Can not set a wideband radio to have a Narrow Tx Deviation."));
        return false;
    }
    return true;
}

bool IsNetworkIDValid(const QString& networkId, bool bShowMsg)
{
    if (networkId.isEmpty() || sameText(networkId, NLSFmt(QStringLiteral("NONE"))))
        return true;
    if (!g_rsNetwork)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    // Walks the shared network record set, which is left on the matching row or past its end. A
    // caller that is itself walking that set would lose its place.
    plat::dao::Recordset& rs = *g_rsNetwork;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (sameText(rs.Field(QStringLiteral("NetworkID")).toString(), networkId))
                return true;
    if (bShowMsg)
        inform(QStringLiteral("Not a valid Network ID"));
    return false;
}

bool ValidateBirdieChannelID(const QString& typed, const plat::dao::Recordset& pageBirdies, int16_t* accepted)
{
    const std::optional<int64_t> n = TypedIdent(typed);
    // The duplicate test uses the rounded ident, the one the cell will hold. A typed 7.2 is
    // compared as "7" and is found if 7 is already listed.
    const QString id = n ? QString::number(*n) : typed;
    const std::unique_ptr<plat::dao::Recordset> rows = pageBirdies.Clone();
    if (rows->RecordCount() > 0) {
        rows->MoveLast();
        for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
            if (sameText(rows->Field(QStringLiteral("BirdieChannelID")).toString(), id)) {
                inform(QStringLiteral("Birdie Channel ID must be unique."));
                return false;
            }
    }
    // Text that is no number skips this branch and ends in the refusal below.
    if (n && inUse(*n)) {
        if (accepted)
            *accepted = static_cast<int16_t>(*n);
        return true;
    }
    inform(QStringLiteral("Not a valid Channel ID."));
    return false;
}

// The dependency check also uses this list to decide whether ident 510 has to be kept free, so a
// change here affects that rule too.
bool AllowsMixedSignalling(int32_t radioModel)
{
    switch (radioModel) {
    case 4: case 5: case 12: case 13: case 14: case 15: case 16: return true;
    default: return false;
    }
}

bool ValidateCTCSSDCSCode(QString& code, const QString& otherCode, const QString& direction, bool bShowMsg)
{
    const QString none = NLSFmt(QStringLiteral("NONE"));
    if (sameText(code, none) || sameText(code, NLSNoneInitial()))
        return true;
    // Walks the shared reference record set from its first row to the code.
    const auto found = [&code](const Recordset& table, const char* field) {
        if (!table)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        plat::dao::Recordset& rs = *table;
        if (rs.RecordCount() == 0)
            return false;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (sameText(rs.Field(QString::fromLatin1(field)).toString(), code))
                return true;
        return false;
    };
    bool result = false;
    // The decimal point alone chooses the table: "C67.0" is looked up among the CTCSS tones,
    // "D023" among the DCS codes.
    if (!code.contains(QLatin1Char('.'))) {
        result = found(g_rsDCS, "DCSTone");
        if (!result && bShowMsg)
            NLSMsgBox(code + QLatin1Char(' ') + NLSFmt(QStringLiteral("is not a valid CTCSS/DCS Code.")), 64);
    } else {
        if (code.endsWith(QLatin1Char('.')))
            code += QLatin1Char('0');
        result = found(g_rsCTCSS, "CTCSSTone");
        if (!result && bShowMsg)
            NLSMsgBox(code + QLatin1Char(' ') + NLSFmt(QStringLiteral("is not a valid CTCSS Code.")), 16);
    }
    // The first letter stands for the kind of code, so "C67.0" against "D023" is refused even when
    // both are in their tables. An empty or "NONE" other direction puts no limit on this one. A
    // code that is also unknown can bring two messages.
    if (!AllowsMixedSignalling(g_RadioModel) && !otherCode.isEmpty() && !sameText(otherCode, none) &&
        !sameText(code.left(1), otherCode.left(1))) {
        if (bShowMsg)
            inform(sameText(direction, QStringLiteral("Rx")) ? QStringLiteral("Rx Signalling is not the same type as Tx Signalling.")
                                                             : QStringLiteral("Tx Signalling is not the same type as Rx Signalling."));
        result = false;
    }
    return result;
}

void ValSubAudibleFrequency(QString& code, bool& valid)
{
    TrappedVoid(QStringLiteral("Channels -> ValSubAudibleFrequency()"), [&] {
        code = code.toUpper().trimmed();
        // Set before any look-up, so a failure raised further on leaves the code marked invalid.
        valid = false;
        const QString none = NLSFmt(QStringLiteral("NONE"));
        if (code.isEmpty() || code == none || code == NLSNoneInitial().toUpper()) {
            code = none;
            valid = true;
            return;
        }
        // Gives the first entry of the table that passes the test, or an empty string when none
        // does. It moves the shared reference record set.
        const auto firstOf = [](const Recordset& table, const char* field, const std::function<bool(const QString&)>& test) {
            if (!table)
                plat::Raise(plat::ErrNo::ObjectVariableNotSet);
            plat::dao::Recordset& rs = *table;
            if (rs.RecordCount() > 0)
                for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                    const QString entry = rs.Field(QString::fromLatin1(field)).toString();
                    if (test(entry))
                        return entry;
                }
            return QString();
        };
        // A code without a letter is tried as a CTCSS tone first and as a DCS code only if no tone
        // matches. A leading "D" skips this block, and a leading "C" skips the next.
        if (!code.startsWith(QLatin1Char('D'))) {
            QString tone = code.startsWith(QLatin1Char('C')) ? code : QLatin1Char('C') + code;
            // The point closes the whole-number part: "67" becomes "C67." and finds "C67.0", while
            // "C10." cannot match "C100.0", as "C10" would.
            if (!tone.contains(QLatin1Char('.')))
                tone += QLatin1Char('.');
            const QString found = firstOf(g_rsCTCSS, "CTCSSTone", [&](const QString& e) { return e.startsWith(tone); });
            if (!found.isEmpty()) {
                code = found;
                valid = true;
                return;
            }
        }
        if (!code.startsWith(QLatin1Char('C'))) {
            QString digits = code.startsWith(QLatin1Char('D')) ? code.mid(1) : code;
            bool number = !digits.isEmpty();
            for (const QChar c : digits)
                number = number && c.isDigit();
            // Only pure digits are padded, so "23" and "D23" both become "D023"; anything else is
            // compared as typed.
            if (number)
                digits = digits.rightJustified(3, QLatin1Char('0'));
            const QString dcs = QLatin1Char('D') + digits;
            const QString found = firstOf(g_rsDCS, "DCSTone", [&](const QString& e) { return e == dcs; });
            if (!found.isEmpty()) {
                code = found;
                valid = true;
                return;
            }
        }
        code = none;
    });
}

QString PadLeadingBlanks(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

QString GetDefaultChannelName(const QString& ident)
{
    // "12" gives "CHAN12" with two blanks in front, and "509" gives "CHAN509" with one.
    return PadLeadingBlanks(QStringLiteral("CHAN") + ident.trimmed(), 8);
}

} // namespace mavek

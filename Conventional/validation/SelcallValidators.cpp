#include "validation/SelcallValidators.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "func/SelcallSequences.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

#include <optional>

namespace mavek {

namespace {

QString word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void inform(const char* english, int style = 64)
{
    NLSMsgBox(NLSFmt(QString::fromLatin1(english)), style);
}

// --- Burst formats ---

struct Walk {
    QString order;
    int16_t b = 0, r = 0, c = 0, s = 0;
    int16_t gaps[3] = {0, 0, 0};
};

// The slot (0-based) of a gap burst: the gaps so far, this one included,
// and the burst order's length so far; -1 when refused.
int gapSlot(int gapNumber, qsizetype orderLength, int gapSlots)
{
    int slot = -1;
    switch (gapNumber) {
    case 1: slot = orderLength <= 2 ? 0 : orderLength == 3 ? 1 : orderLength == 4 ? 2 : -1; break;
    case 2: slot = orderLength <= 4 ? 1 : orderLength == 5 ? 2 : -1; break;
    case 3: slot = orderLength <= 6 ? 2 : -1; break;
    default: break;
    }
    return slot < gapSlots ? slot : -1;
}

// The walk and the rules both formats share; the message of the first
// rule broken, or nullptr.
const char* walkFormat(const QString& format, int gapSlots, Walk& w)
{
    const QString f = format.toUpper();
    int gapsSeen = 0;
    for (qsizetype i = 0; i < f.size();) {
        const QChar letter = f[i];
        qsizetype run = 0;
        while (i + run < f.size() && f[i + run] == letter)
            ++run;
        w.order += letter;
        if (run > 8)
            return "A burst has a maximum length of eight characters.";
        const auto n = static_cast<int16_t>(run);
        switch (letter.unicode()) {
        case 'B': w.b = n; break;
        case 'R': w.r = n; break;
        case 'C': w.c = n; break;
        case 'S': w.s = n; break;
        default: {
            const int slot = gapSlot(++gapsSeen, w.order.size(), gapSlots);
            if (slot < 0)
                return "There are too many gap bursts in the sequence format.";
            w.gaps[slot] = n;
        }
        }
        i += run;
    }
    if (!f.contains(QLatin1Char('R')))
        return "There must be an \"R\" burst in the sequence format.";
    if (f.startsWith(QLatin1Char('-')) || f.endsWith(QLatin1Char('-')))
        return "The sequence format cannot begin or end with a \"-\" burst.";
    if (w.order.contains(QLatin1Char('B')) && !w.order.startsWith(QLatin1Char('B')))
        return "If the sequence format contains an \"B\" burst, it must be first.";
    if (w.order.contains(QLatin1Char('S')) && !w.order.endsWith(QLatin1Char('S')))
        return "If the sequence format contains an \"S\" burst, it must be last.";
    if (w.s >= 3)
        return "The \"S\" burst is allowed a maximum of two digits.";
    for (const char letter : {'B', 'R', 'C', 'S'})
        if (w.order.count(QLatin1Char(letter)) > 1)
            return "A burst may not be repeated.";
    return nullptr;
}

} // namespace

bool ValidateTxFormat(const QString& format, QString& burstOrder, int16_t& bLength, int16_t& gap1Length,
                      int16_t& rLength, int16_t& gap2Length, int16_t& cLength, int16_t& gap3Length,
                      int16_t& sLength, bool bShowMsg)
{
    burstOrder.clear();
    bLength = gap1Length = rLength = gap2Length = cLength = gap3Length = sLength = 0;
    if (!ValidateCharacters(format, QStringLiteral("BRCS-"), bShowMsg) || IsNone(format))
        return false;
    Walk w;
    if (const char* error = walkFormat(format, 3, w)) {
        if (bShowMsg)
            inform(error, 16);
        return false;
    }
    burstOrder = w.order;
    bLength = w.b;
    rLength = w.r;
    cLength = w.c;
    sLength = w.s;
    gap1Length = w.gaps[0];
    gap2Length = w.gaps[1];
    gap3Length = w.gaps[2];
    return true;
}

bool ValidateRxFormat(const QString& format, QString& burstOrder, int16_t& rLength, int16_t& gap1Length,
                      int16_t& cLength, int16_t& gap2Length, int16_t& sLength, int16_t txRCount, int16_t txSCount,
                      bool bShowMsg)
{
    burstOrder.clear();
    rLength = gap1Length = cLength = gap2Length = sLength = 0;
    if (!ValidateCharacters(format, QStringLiteral("RCS-"), bShowMsg) || IsNone(format))
        return false;
    Walk w;
    const char* error = walkFormat(format, 2, w);
    if (!error && w.s != 0 && txSCount != 0 && w.s != txSCount)
        error = "The number of 'S's in the Rx Format must match the number of 'S's in the Tx Format, unless Rx Format "
                "has no status burst instead.";
    if (!error && w.c > txRCount)
        error = "The number of 'C's in the Rx Format must be less than or equal to the number of 'R's in the Tx Format.";
    if (error) {
        if (bShowMsg)
            inform(error, 64);
        return false;
    }
    burstOrder = w.order;
    rLength = w.r;
    cLength = w.c;
    sLength = w.s;
    gap1Length = w.gaps[0];
    gap2Length = w.gaps[1];
    return true;
}

// --- Decode and call sequences ---

int16_t CheckSigtecGroupFormat(const QString& sequence)
{
    const qsizetype first = sequence.indexOf(QLatin1Char('G'), 0, Qt::CaseInsensitive);
    if (first < 0 || first == sequence.size() - 1)
        return 0;
    for (qsizetype i = first + 1; i < sequence.size(); ++i)
        if (sequence[i].toUpper() != QLatin1Char('G'))
            return static_cast<int16_t>(i + 1);
    return 0;
}

namespace {

bool rxDecode(const QString& sequence, int16_t rCount, const QString& other)
{
    if (!IsNone(sequence)) {
        if (sequence.size() == rCount)
            return false;
        g_MessageText = NLSFmt(QStringLiteral("The Rx Decode sequence must match the length of the \"R\" burst in the Rx Format."));
        NLSMsgBox(g_MessageText, 64);
        return true;
    }
    if (IsNone(other)) {
        g_MessageText = NLSFmt(QStringLiteral("A valid Rx Decode sequence must exist in the Selcall system."));
        NLSMsgBox(g_MessageText, 64);
        return true;
    }
    return false;
}

constexpr const char* kSigtecMessage =
    "If Group Format is \"Sigtec\", then once a \"G\" is used the rest of the burst must be \"G\"s also.";

bool txCall(bool fixed, const QString& call, QString& status, QString& repeater, QString& callerId, int16_t rCount,
            bool sigtec)
{
    if (IsNone(call)) {
        if (IsNone(status) && IsNone(repeater) && IsNone(callerId))
            return false;
        QString question =
            fixed ? word("If you continue, the following Fixed Call Sequence fields will be set to NONE as there cannot be a "
                         "valid sequence without a TxCall sequence: ")
                  : word("If you continue, the following Variable Call Sequence fields will be set to NONE as there cannot "
                         "be a valid sequence without a TxCall sequence: ");
        if (!IsNone(status))
            question += word("Status; ");
        if (!IsNone(repeater))
            question += word("Repeater; ");
        if (!IsNone(callerId))
            question += word("CallerID; ");
        question += word("If you would prefer to put a valid TxCall sequence in the field please click Cancel, the other "
                         "fields will not be modified, and you will be returned to the TxCall field.");
        if (NLSMsgBox(question, 16417) == 1) {
            status = repeater = callerId = word("NONE");
            return false;
        }
        return true;
    }
    if (call.size() != rCount) {
        inform("TxCall must match length of \"R\" burst in Tx Format.");
        return true;
    }
    if (sigtec && CheckSigtecGroupFormat(call) >= 1) {
        inform(kSigtecMessage);
        return true;
    }
    return false;
}

bool callStatus(const QString& status, int16_t sCount)
{
    if (IsNone(status) || same(status, QStringLiteral("V")))
        return false;
    const double v = plat::TryTextToNumber(status).value_or(-1);
    switch (sCount) {
    case 0:
        inform("No status burst is allowed if no status burst was allowed for in the Tx Format.");
        return true;
    case 1:
        if (v >= 0 && v <= 15)
            return false;
        inform("Only one \"S\" is in the Tx Format, therefore the permitted range is between 0 and 15.");
        return true;
    case 2:
        if (v >= 0 && v <= 99)
            return false;
        inform("With two \"S\"s is in the Tx Format, the permitted range is between 0 and 99.");
        return true;
    default:
        inform("There may be an error in the program validating TxFormat as the SBurstLength is longer than expected.");
        return false;
    }
}

bool burstPart(const QString& call, const QString& part, int16_t count, bool sigtec, const char* mustProvide,
               const char* mustMatch)
{
    if (count >= 1 && IsNone(part)) {
        if (!IsNone(call)) {
            inform(mustProvide);
            return true;
        }
        return false;
    }
    if (IsNone(part))
        return false;
    if (part.size() != count) {
        inform(mustMatch);
        return true;
    }
    if (part.contains(QLatin1Char('G'), Qt::CaseInsensitive) && sigtec && CheckSigtecGroupFormat(part) >= 1) {
        inform(kSigtecMessage);
        return true;
    }
    return false;
}

} // namespace

bool ValidateRxDecodeSequence1(const QString& sequence, int16_t rCount, const QString& otherSequence)
{
    return rxDecode(sequence, rCount, otherSequence);
}

bool ValidateRxDecodeSequence2(const QString& sequence, int16_t rCount, const QString& otherSequence)
{
    return rxDecode(sequence, rCount, otherSequence);
}

bool ValidateRMRDecodeSequence(const QString& sequence, int16_t rCount, bool bShowMsg)
{
    if (IsNone(sequence) || sequence.size() == rCount)
        return false;
    if (bShowMsg) {
        g_MessageText = NLSFmt(QStringLiteral("The RMR Decode sequence must match the length of the \"R\" burst in the Rx Format."));
        NLSMsgBox(g_MessageText, 64);
    }
    return true;
}

bool ValidateFCSTxCall(const QString& txCall, QString& status, QString& repeater, QString& callerId, int16_t rCount,
                       bool sigtec)
{
    return mavek::txCall(true, txCall, status, repeater, callerId, rCount, sigtec);
}

bool ValidateVCSTxCall(const QString& txCall, QString& status, QString& repeater, QString& callerId, int16_t rCount,
                       bool sigtec)
{
    return mavek::txCall(false, txCall, status, repeater, callerId, rCount, sigtec);
}

bool ValidateFCSStatus(const QString&, const QString& status, int16_t sCount) { return callStatus(status, sCount); }
bool ValidateVCSStatus(const QString&, const QString& status, int16_t sCount) { return callStatus(status, sCount); }

bool ValidateFCSRepeater(const QString& txCall, const QString& repeater, int16_t bCount, bool sigtec)
{
    return burstPart(txCall, repeater, bCount, sigtec,
                     "If you have started filling in the Fixed Call Sequence by providing a TxCall burst, then you must "
                     "provide a Repeater burst because you have a \"B\" burst in the Tx Format.",
                     "Repeater sequence must match length of \"B\" burst in Tx Format.");
}

bool ValidateVCSRepeater(const QString& txCall, const QString& repeater, int16_t bCount, bool sigtec)
{
    return burstPart(txCall, repeater, bCount, sigtec,
                     "If you have started filling in the Variable Call Sequence by providing a TxCall burst, then you must "
                     "provide a Repeater burst because you have a \"B\" burst in the Tx Format.",
                     "Repeater sequence must match length of \"B\" burst in Tx Format.");
}

bool ValidateFCSCallerID(const QString& txCall, const QString& callerId, int16_t cCount, bool sigtec)
{
    return burstPart(txCall, callerId, cCount, sigtec,
                     "If you have started filling in the Fixed Call Sequence by providing a TxCall burst, then you must "
                     "provide a CallerID burst because you have a \"C\" burst in the Tx Format.",
                     "CallerID sequence must match length of \"C\" burst in Tx Format.");
}

bool ValidateVCSCallerID(const QString& txCall, const QString& callerId, int16_t cCount, bool sigtec)
{
    return burstPart(txCall, callerId, cCount, sigtec,
                     "If you have started filling in the Variable Call Sequence by providing a TxCall burst, then you must "
                     "provide a CallerID burst because you have a \"C\" burst in the Tx Format.",
                     "CallerID sequence must match length of \"C\" burst in Tx Format.");
}

// --- Free-form sequences ---

namespace {

const char* freeformError(const QString& sequence, const QString& groupTone, const QString& groupFormat)
{
    // The group-tone digit is checked as G; an empty group tone changes nothing.
    const QString copy = SwapActualToneForGroupGs(sequence, groupTone).toUpper();
    if (!ValidateCharacters(copy, QStringLiteral("ABCDEFGV0123456789-"), false))
        return "The Selcall sequence is invalid.";
    if (copy.startsWith(QLatin1Char('-')) || copy.endsWith(QLatin1Char('-')))
        return "The Selcall sequence can not begin or end with a \"-\" burst.";
    if (copy == QLatin1String("V"))
        return "The Selcall sequence cannot comprise just a V character.";
    const bool sigtec = same(groupFormat, QStringLiteral("Sigtec"));
    int bursts = 0, digits = 0, gaps = 0;
    bool vSeen = false;
    for (qsizetype i = 0; i < copy.size();) {
        const QChar c = copy[i];
        if (c == QLatin1Char('-')) {
            qsizetype run = 0;
            while (i + run < copy.size() && copy[i + run] == QLatin1Char('-'))
                ++run;
            ++bursts;
            if (run > 8)
                return "A Selcall burst has a maximum length of eight characters.";
            gaps += static_cast<int>(run);
            if (gaps > 24)
                return "A maximum of 24 gaps are permitted in a Selcall sequence.";
            i += run;
        } else if (c == QLatin1Char('V')) {
            if (g_RadioModel != 3 && g_RadioModel != 5 && g_RadioModel != 13 && g_RadioModel != 15 && g_RadioModel != 16)
                return "The V character is only valid for the KV4715 and the KV4720 radios.";
            if (vSeen)
                return "Only 1 V digit is permitted in a Selcall sequence and it must the last digit.";
            vSeen = true;
            ++bursts;
            if (++digits > 26)
                return "A maximum of 26 digits are permitted in a Selcall sequence.";
            if (i != copy.size() - 1)
                return "Only 1 V digit is permitted in a Selcall sequence and it must the last digit.";
            ++i;
        } else {
            qsizetype run = 0;
            while (i + run < copy.size() && copy[i + run] != QLatin1Char('-') && copy[i + run] != QLatin1Char('V'))
                ++run;
            ++bursts;
            if (run > 8)
                return "A Selcall burst has a maximum length of eight characters.";
            digits += static_cast<int>(run);
            if (digits > 26)
                return "A maximum of 26 digits are permitted in a Selcall sequence.";
            if (sigtec) {
                bool g = false;
                for (qsizetype k = i; k < i + run; ++k) {
                    if (copy[k] == QLatin1Char('G'))
                        g = true;
                    else if (g)
                        return "Once a group tone is entered the rest of the burst must be 'G' as well.";
                }
            }
            i += run;
        }
        if (bursts > 7)
            return "The maximum number of Tone and Gap bursts is seven.";
    }
    return nullptr;
}

} // namespace

bool ValidateSelcallSequence(const QString& sequence, const QString& groupTone, const QString& groupFormat,
                             bool bShowMsg)
{
    if (same(sequence, word("BEEP")) || same(sequence, word("REPEATER ACCESS TONE")) || IsNone(sequence))
        return true;
    if (const char* error = freeformError(sequence, groupTone, groupFormat)) {
        if (bShowMsg)
            inform(error);
        return false;
    }
    return true;
}

// --- Channels, alert patterns, statuses, hex bytes ---

namespace {

// Steps shared by the channel validators: the channel's row (a copy of the
// shared record set), or none; `refused` set after a message.
std::unique_ptr<plat::dao::Recordset> channelRow(const QString& channelId, bool bShowMsg, bool& refused, bool& noneText)
{
    refused = false;
    noneText = IsNone(channelId);
    if (noneText)
        return nullptr;
    const std::optional<double> n = plat::TryTextToNumber(channelId);
    if (!n) {
        if (bShowMsg)
            inform("Sequence contains invalid characters.");
        refused = true;
        return nullptr;
    }
    if (*n < 1 || *n > 509 || *n != static_cast<int>(*n) || !IsIdentInUse(static_cast<int16_t>(*n))) {
        if (bShowMsg)
            inform("Not a valid Channel ID.");
        refused = true;
        return nullptr;
    }
    if (!g_rsChannel)
        return nullptr;
    auto rows = g_rsChannel->Clone();
    if (rows->RecordCount() == 0)
        return nullptr;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
        if (same(rows->Field(QStringLiteral("ChanID")).toString().trimmed(), channelId.trimmed()))
            return rows;
    return nullptr;
}

QString text(const plat::dao::Recordset& rs, const char* column)
{
    const QVariant v = rs.Field(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

bool ValidateDTMFEmergencyChannel(const QString& channelId, bool bShowMsg)
{
    bool refused = false, noneText = false;
    const auto row = channelRow(channelId, bShowMsg, refused, noneText);
    if (noneText)
        return true;
    if (refused)
        return false;
    if (!row)
        return true;
    // From version 101 on the channels carry no DTMF ident: only that check
    // is passed over.
    if (DatabaseVersionNumber() < 101 && IsNone(text(*row, "DTMF_ID"))) {
        if (bShowMsg)
            inform("The Channel ID does not have a DTMF ID.");
        return false;
    }
    if (plat::TryTextToNumber(text(*row, "TxFreq")).value_or(0) == 0) {
        if (bShowMsg)
            inform("The Channel ID does not have a valid TX Frequency.");
        return false;
    }
    return true;
}

bool ValidateSwitchToChannel(const QString& channelId, bool bShowMsg)
{
    bool refused = false, noneText = false;
    const auto row = channelRow(channelId, bShowMsg, refused, noneText);
    if (noneText)
        return true;
    if (refused)
        return false;
    if (row && IsNone(text(*row, "Selcall_ID"))) {
        if (bShowMsg)
            inform("The Channel ID does not have a Selcall System associated with it.");
        return false;
    }
    return true;
}

bool ValidateAlertPattern(const QString& pattern, bool bShowMsg)
{
    if (IsNone(pattern) || !ValidateCharacters(pattern, QStringLiteral("01"), bShowMsg))
        return false;
    if (pattern.size() < 8) {
        if (bShowMsg)
            inform("This field must contain 8 digits.");
        return false;
    }
    return true;
}

bool ValidateControlStatus(const QString& status, bool bShowMsg, bool isDiversionStatus)
{
    const auto refuse = [bShowMsg](const char* message) {
        if (bShowMsg)
            inform(message);
        return false;
    };
    const auto warn = [bShowMsg](const char* message) {
        if (bShowMsg)
            inform(message);
        return true;
    };
    if (!isDiversionStatus && same(status, GetStaticData(QStringLiteral("txtDiversionStatus"))))
        return refuse("Status conflicts with Diversion Status");
    if (IsNone(status))
        return true;
    const std::optional<double> n = plat::TryTextToNumber(status);
    if (!n)
        return refuse("Not a valid Status.");
    const double v = *n;
    constexpr const char* only15 =
        "WARNING! You have defined a system that allows only the values 0-15 for status digits. If you attempt to "
        "transmit this status on such a system, no status will be transmitted.";
    constexpr const char* noDigits =
        "WARNING! You have defined a system that does not allow for status digits. If you attempt to transmit this "
        "status on such a system, no status will be transmitted.";
    const QString code = CheckSelcallRxStatus();
    if (code == QLatin1String("0"))
        return refuse("Control Status must be 'NONE' when there are no 'S's in the RX Format.");
    if (code == QLatin1String("1"))
        return (v >= 0 && v <= 99) || refuse("Control Status must be between 0 and 99 when there is two 'S' in the RX Format.");
    if (code == QLatin1String("2"))
        return (v >= 0 && v <= 15) || refuse("Control Status must be between 0 and 15 when there is one 'S' in the RX Format.");
    if (code == QLatin1String("3") || code == QLatin1String("4") || code == QLatin1String("6")) {
        if (v < 0 || v > 99)
            return refuse("Not a valid Status.");
        if (code == QLatin1String("3"))
            return v > 15 ? warn(only15) : true;
        if (code == QLatin1String("4"))
            return warn(noDigits);
        return warn(v > 15 ? only15 : noDigits);
    }
    if (code == QLatin1String("7")) {
        if (v < 0 || v > 15)
            return refuse("Not a valid Status.");
        return warn(noDigits);
    }
    return true;
}

bool ValidateStatusDigit(const QString& status, int16_t limit)
{
    const std::optional<double> n = plat::TryTextToNumber(status);
    if (!n) {
        g_MessageText = NLSFmt(QStringLiteral("Not a valid Status digit."));
        NLSMsgBox(g_MessageText, 64);
        return false;
    }
    if (limit != 16 && limit != 100)
        return true;
    const int largest = limit - 1;
    if (*n >= 0 && *n <= largest)
        return true;
    g_MessageText = NLSFmt(QStringLiteral("A valid Status Digit is from 0 to ") + QString::number(largest));
    NLSMsgBox(g_MessageText, 64);
    return false;
}

bool ValidateHexByte(const QString& text)
{
    if (IsNone(text))
        return true;
    if (text.isEmpty() || text.size() > 2) {
        inform("Enter a two digit hex value between 0-FF ");
        return false;
    }
    return ValidateCharacters(PadString(text, true, 2, QStringLiteral("0")), QStringLiteral("0123456789ABCDEF"), true);
}

} // namespace mavek

// The conversion kit of the shared page functions (the hex digits, numbers,
// shifts and padding of the suite's kit) with this program's hex bytes, bit
// strings, byte splits and joins, the data part of record
// lines, channel references inside radio items and the QEL word rescaling.
// Channel positions are looked up here as well.
#include "Globals.h"
#include "common/HexText.h"
#include "common/RecordLines.h"
#include "func/ChannelPositions.h"
#include "func/CommonFunc.h"
#include "platform/Numbers.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace mavek {

namespace {

constexpr int kCritical = 16;

// The digit character of ConIntByteToHex; digits of 16 and more continue
// the letters. A code below 0 has no character.
QChar digitChar(int digit)
{
    const int code = digit < 10 ? u'0' + digit : u'A' + digit - 10;
    if (code < 0 || code > 0xFFFF)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return QChar(static_cast<char16_t>(code));
}

double numberFromText(const QString& text) { return plat::TextToNumber(text); }

// The same read into an integer variable: a fraction rounds half to even,
// a value outside the variable's range is an overflow.
template <typename T>
T integerFromText(const QString& text)
{
    return plat::TextToWhole<T>(text);
}

} // namespace

int16_t ConHexByteToInt(const QString& text)
{
    int16_t result = -1;
    TrappedVoid(QStringLiteral("ConHexByteToInt"), [&] {
        if (const auto value = app::HexByteValue(text, app::BadHexDigit::ByteIsZero)) {
            result = *value;
        } else {
            NLSMsgBox(QStringLiteral("Data: ") + text + QStringLiteral(" [ConHexByteToInt]"), kCritical);
            result = 0;
        }
    });
    return result;
}

QString ConIntByteToHex(int16_t value)
{
    QString result;
    TrappedVoid(QStringLiteral("ConIntByteToHex"), [&] {
        const int high = value / 16; // truncating, as the callers' bytes need
        const int low = value & 15;
        QString text;
        text += digitChar(high);
        text += digitChar(low);
        result = text;
    });
    return result;
}

void SplitIntoMSBandLSB(const QString& valueText, QString& high, QString& low)
{
    const int16_t value = integerFromText<int16_t>(valueText);
    const int16_t h = static_cast<int16_t>(value >> 8); // floor(value / 256)
    const int16_t l = static_cast<int16_t>(value - 256 * h);
    high = QString::number(h);
    low = QString::number(l);
}

void SplitIntoThreeBytes(int32_t value, QString& low, QString& middle, QString& high)
{
    const int32_t h = value >> 16; // floor(value / 65536)
    const int32_t rest = static_cast<int32_t>(static_cast<int64_t>(value) - static_cast<int64_t>(h) * 65536);
    const int32_t m = rest >> 8;
    const int32_t l = rest - m * 256;
    high = QString::number(h);
    middle = QString::number(m);
    low = QString::number(l);
}

QString CombineThreeBytes(int32_t low, int32_t middle, int32_t high)
{
    int32_t m = 0;
    int32_t h = 0;
    int32_t sum = 0;
    if (__builtin_mul_overflow(middle, 256, &m) || __builtin_add_overflow(low, m, &sum) ||
        __builtin_mul_overflow(high, 65536, &h) || __builtin_add_overflow(sum, h, &sum))
        plat::Raise(plat::ErrNo::Overflow);
    return QString::number(sum);
}

QString BinaryStringToInt(const QString& bits)
{
    int sum = 0;
    for (int p = 8; p >= 1; --p) {
        if (p <= bits.size() && bits[p - 1] == QLatin1Char('1'))
            sum += 1 << (8 - p);
    }
    return QString::number(sum);
}

QString IntToBinaryString(const QString& decimalText)
{
    int32_t value = integerFromText<int32_t>(decimalText);
    QString bits(8, QLatin1Char('0'));
    for (int b = 7; b >= 0; --b) {
        if (ShiftRight(value, static_cast<int16_t>(b)) == 1) {
            bits[8 - b - 1] = QLatin1Char('1');
            value -= 1 << b;
        }
    }
    return bits;
}

QString ReverseBit(const QString& bit)
{
    if (bit == QLatin1String("1"))
        return QStringLiteral("0");
    if (bit != QLatin1String("0"))
        NLSMsgBox(NLSFmt(QStringLiteral("Can not convert bit. %0:s"), QStringList{QStringLiteral("[ReverseBit]")}),
                  kCritical);
    return QStringLiteral("1");
}

QString StripRecord(QString& recordLine)
{
    QString result;
    TrappedVoid(QStringLiteral("StripRecord "), [&] {
        result = app::StripRecord(recordLine, ConHexByteToInt);
    });
    return result;
}

QString StripItemListRecord(QString& listLine) { return app::StripItemListRecord(listLine, ConHexByteToInt); }

QString CheckForNewRecordFormat(QString& recordLine)
{
    QString result;
    TrappedVoid(QStringLiteral("CheckForNewRecordFormat "), [&] {
        result = app::CheckForNewRecordFormat(recordLine);
    });
    return result;
}

void SplitChannelIdent(const QString& chanId, QString& high, QString& low)
{
    const int32_t position = integerFromText<int32_t>(GetChannelIndex(chanId));
    high = QString::number(ShiftRight(position, 8));
    low = QString::number(position & 255);
}

QString ConvATwoByteHexNumToInteger(const QString& fourHexDigits)
{
    QString result;
    TrappedVoid(QStringLiteral("ConvATwoByteHexNumToInteger"), [&] {
        if (fourHexDigits.size() != 4) {
            NLSMsgBox(NLSFmt(QStringLiteral("Data must have four hex characters.")), kCritical);
            return;
        }
        int32_t value = ConHexByteToInt(fourHexDigits.left(2)) * 256 + ConHexByteToInt(fourHexDigits.mid(2, 2));
        if (value > 32767)
            value -= 65536; // the four digits are a signed 16-bit number
        result = QString::number(value);
    });
    return result;
}

QString ScaleQelWord(const QString& fourHexDigits)
{
    const int32_t v = integerFromText<int32_t>(ConvATwoByteHexNumToInteger(fourHexDigits)) - 1600;
    const double w = std::nearbyint(v * 7.801905);
    const auto bits = static_cast<uint32_t>(static_cast<int32_t>(w)); // two's complement
    return PadString(QString::number(bits, 16).toUpper().right(4), true, 4, QStringLiteral("0"));
}

// --- Channel lookups ----------------------------------------------------------

// The channel idents of the record set in its order, each read as a number
// when a look-up first reaches it (a text that is no number fails there, as
// the walk would).
struct ChannelIdents {
    struct Entry {
        QString text;
        bool null = false;
        std::optional<double> number;
    };
    std::vector<Entry> entries;
};

namespace {

constinit int& g_cacheDepth = g_Globals.cacheDepth;
constinit std::shared_ptr<ChannelIdents>& g_cachedIdents = g_Globals.cachedIdents;

ChannelIdents& cachedIdents(plat::dao::Recordset& rs)
{
    if (!g_cachedIdents) {
        ChannelIdents idents;
        idents.entries.reserve(static_cast<size_t>(rs.RecordCount()));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QVariant id = rs.Field(QStringLiteral("ChanID"));
            idents.entries.push_back({id.toString(), id.isNull(), std::nullopt});
        }
        g_cachedIdents = std::make_shared<ChannelIdents>(std::move(idents));
    }
    return *g_cachedIdents;
}

} // namespace

ChannelPositionCache::ChannelPositionCache() { ++g_cacheDepth; }

ChannelPositionCache::~ChannelPositionCache()
{
    if (--g_cacheDepth == 0)
        g_cachedIdents.reset();
}

QString ReturnIdentFromMSBandLSB(int16_t high, int16_t low)
{
    // Trapped in every mode: a bad channel reference in radio data must not
    // stop a read.
    return Trapped(QStringLiteral("ReturnIdentFromMSBandLSB"), QString(), [&] {
        QString result;
        int16_t position = 0;
        if (__builtin_mul_overflow(high, int16_t{256}, &position) ||
            __builtin_add_overflow(position, low, &position))
            plat::Raise(plat::ErrNo::Overflow);
        if (position == 511)
            return result;
        if (position >= 0 && position <= 509) {
            if (!g_rsChannel)
                plat::Raise(plat::ErrNo::ObjectVariableNotSet);
            plat::dao::Recordset& rs = *g_rsChannel;
            if (g_cacheDepth > 0 && rs.RecordCount() > 0) {
                // The idents read once; a position past them fails in the walk.
                const auto& entries = cachedIdents(rs).entries;
                if (size_t(position) < entries.size())
                    return entries[size_t(position)].text;
            }
            if (rs.RecordCount() > 0) {
                rs.MoveFirst();
                for (int i = 0; i < position; ++i)
                    rs.MoveNext();
                if (rs.Eof())
                    plat::Raise(plat::ErrNo::DbNoCurrentRecord);
                result = rs.Field(QStringLiteral("ChanID")).toString();
            }
            return result;
        }
        const QString none = NLSFmt(QStringLiteral("NONE"));
        ValidateError(QStringLiteral("Scan Group Member"), QString::number(position), none);
        return none;
    }, true);
}

QString GetChannelIndex(const QString& chanId)
{
    if (!g_rsChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsChannel;
    if (rs.RecordCount() == 0)
        return QStringLiteral("0");
    const int16_t wanted = integerFromText<int16_t>(chanId);
    if (g_cacheDepth > 0) {
        // The same walk over the idents read once.
        auto& entries = cachedIdents(rs).entries;
        int32_t count = 0;
        for (auto& e : entries) {
            if (!e.null) {
                if (!e.number)
                    e.number = numberFromText(e.text);
                if (*e.number == static_cast<double>(wanted))
                    break;
            }
            ++count;
        }
        return QString::number(count);
    }
    int32_t count = 0;
    rs.MoveFirst();
    while (!rs.Eof()) {
        const QVariant id = rs.Field(QStringLiteral("ChanID"));
        if (!id.isNull() && numberFromText(id.toString()) == static_cast<double>(wanted))
            break;
        rs.MoveNext();
        ++count;
    }
    return QString::number(count);
}

} // namespace mavek

// The simulated radio: memory, protocol engine and pseudo-terminal loop.
#include "RadioSim.h"

#include "Pty.h"
#include "common/BandCodes.h"
#include "common/RadioModels.h"
#include "common/RecordLines.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <set>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace radiosim {

namespace {

using Clock = std::chrono::steady_clock;

// Gives 0 to 15, or -1 for a character that is no hex digit, so callers must test for a negative
// value before they combine two digits.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Hex text to bytes; false for an odd length or a character that is not hex.
bool fromHex(const QByteArray& hex, QByteArray& out)
{
    // An empty text passes and gives empty bytes, so callers that need content test the size
    // themselves. After a bad digit, out holds the bytes read before it; after an odd length it is
    // untouched.
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    out.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int h = hexDigit(hex[i]);
        const int l = hexDigit(hex[i + 1]);
        if (h < 0 || l < 0)
            return false;
        // The first digit is the high half: "C7" gives 12 * 16 + 7 = 199.
        out.append(static_cast<char>(h * 16 + l));
    }
    return true;
}

QByteArray toHex(const QByteArray& bytes) { return bytes.toHex().toUpper(); }

// Keeps the low eight bits and pads to two digits, so 5 gives "05" and 256 wraps to "00". The
// wrong checksum made in read() relies on that wrap.
QByteArray hexByte(int value) { return QByteArray::number(value & 0xFF, 16).rightJustified(2, '0').toUpper(); }

// Most significant byte first, whatever the machine's own byte order: 12345678 is 00BC614E in hex
// and gives the bytes 00 BC 61 4E.
QByteArray bigEndian32(uint32_t v)
{
    QByteArray b(4, '\0');
    b[0] = static_cast<char>((v >> 24) & 0xFF);
    b[1] = static_cast<char>((v >> 16) & 0xFF);
    b[2] = static_cast<char>((v >> 8) & 0xFF);
    b[3] = static_cast<char>(v & 0xFF);
    return b;
}

// Takes hex after "0x" in either case, otherwise decimal. The number is read into 64 bits first,
// so 0x100000000 is refused instead of being cut to 0. value changes on success only.
bool parseNumber(const QString& text, uint32_t& value)
{
    bool ok = false;
    const QString t = text.trimmed();
    qulonglong v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toULongLong(&ok, 16);
    else
        v = t.toULongLong(&ok, 10);
    if (!ok || v > 0xFFFFFFFFull)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

// Takes hex of at most eight digits. The length is tested as well as the value, so "000000001" is
// refused although it would fit.
bool parseHex32(const QString& text, uint32_t& value)
{
    bool ok = false;
    const qulonglong v = text.trimmed().toULongLong(&ok, 16);
    if (!ok || v > 0xFFFFFFFFull || text.trimmed().size() > 8)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

} // namespace

uint8_t RecordChecksum(const QByteArray& lineBytes) { return app::RecordChecksum(lineBytes); }

namespace {

// One part of a line order: an index, a range "A..B" or "x"; an index
// below 0 counts from the end.
bool orderPart(const QString& part, int& from, int& to, bool& own)
{
    // For "x" from and to are left as they were, so the caller has to look at own before it uses
    // them.
    own = part == QLatin1String("x");
    if (own)
        return true;
    const QStringList ends = part.split(QStringLiteral(".."));
    bool ok = ends.size() <= 2;
    // toInt overwrites ok, which is why the number of ends is tested again in the return. A single
    // index gives from and to the same value; "2..-1" gives 2 and -1, and "1..2..3" is refused.
    from = ends.value(0).toInt(&ok);
    bool ok2 = true;
    to = ends.size() == 2 ? ends[1].toInt(&ok2) : from;
    return ok && ok2 && ends.size() <= 2;
}

} // namespace

// Checks the form only, since the number of lines is not known yet: an index beyond the reply
// passes here and drops out in LineOrder. An empty part, as in "1,,2" or an empty order, is
// refused.
bool LineOrderValid(const QString& order)
{
    for (const QString& part : order.split(QLatin1Char(','))) {
        int from = 0;
        int to = 0;
        bool own = false;
        if (!orderPart(part, from, to, own))
            return false;
    }
    return true;
}

// Turns an order into line indexes for a reply of the given length, with -1 standing for the extra
// line "x". With four lines "1,0,2..-1" gives 1, 0, 2, 3. Parts may repeat a line, and parts that
// cannot be read are passed over.
std::vector<int> LineOrder(const QString& order, int lines)
{
    std::vector<int> indexes;
    for (const QString& part : order.split(QLatin1Char(','))) {
        int from = 0;
        int to = 0;
        bool own = false;
        if (!orderPart(part, from, to, own))
            continue;
        if (own) {
            indexes.push_back(-1);
            continue;
        }
        // Negative indexes become positions from the end: of four lines, -1 is 3. What is still
        // below 0 after that is clamped as a start but ends the range as an end, so "-6" alone
        // selects nothing and "-6..1" selects 0 and 1.
        if (from < 0)
            from += lines;
        if (to < 0)
            to += lines;
        for (int k = std::max(from, 0); k <= to && k < lines; ++k)
            indexes.push_back(k);
    }
    return indexes;
}

QStringList RecordLines(int item, const QByteArray& data)
{
    // The radio answers an empty item with one line of length 00.
    if (data.isEmpty()) {
        // Item number, counter 00 and length 00; the checksum is worked out over these three bytes
        // and added as the fourth.
        QByteArray line(3, '\0');
        line[0] = static_cast<char>(item);
        return {QString::fromLatin1(toHex(line + static_cast<char>(RecordChecksum(line))))};
    }
    return app::SplitRecordLines(item, QString::fromLatin1(toHex(data)), app::kCounterTo7F);
}

// Reads a data file into one map per network, joining the records of an item in file order. The
// counter and the checksum of a record are not looked at. On a bad line networks keeps what was
// read before it, so callers must go by the return value.
bool ReadNetworkDataFile(const QString& path, std::vector<std::map<int, QByteArray>>& networks, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    QList<QByteArray> lines;
    while (!f.atEnd()) {
        QByteArray l = f.readLine();
        // Takes off CR and LF in any mix, so the comparisons with the marker lines below work for
        // both kinds of line end.
        while (l.endsWith('\n') || l.endsWith('\r'))
            l.chop(1);
        lines << l;
    }
    qsizetype i = 0;
    // The header runs from "***" to "---". If the closing mark is missing, i ends beyond the last
    // line and the result is one empty network, not an error.
    if (!lines.isEmpty() && lines.first() == "***") {
        while (i < lines.size() && lines[i] != "---")
            ++i;
        ++i;
    }
    // There is at least one network from here on, which is what lets the callers take
    // networks.front() after a success.
    networks.assign(1, {});
    for (; i < lines.size(); ++i) {
        QByteArray l = lines[i];
        if (l.isEmpty())
            continue;
        if (l == "~~~") {
            networks.emplace_back();
            continue;
        }
        // The prefix has to go before the record is parsed, because item, counter and length are
        // read from fixed places in the first six digits.
        if (l.startsWith('f') || l.startsWith('F'))
            l.remove(0, 1);
        QByteArray head;
        if (l.size() < 6 || !fromHex(l.left(6), head)) {
            if (error)
                *error = QStringLiteral("bad record line %1").arg(QString::fromLatin1(l));
            return false;
        }
        const int item = static_cast<unsigned char>(head[0]);
        // The length counts data bytes, so the data takes twice as many digits after the six of
        // the head; whatever follows, such as the checksum, is left out by mid().
        const int length = static_cast<unsigned char>(head[2]);
        QByteArray data;
        // Whatever the line holds of its data (the read image's item 0 is
        // shorter than its length field says).
        QByteArray hex = l.mid(6, 2 * length);
        // A line cut in the middle of a byte loses its odd digit here, because fromHex refuses an
        // odd length and the whole file would fail.
        if (hex.size() % 2)
            hex.chop(1);
        if (!fromHex(hex, data)) {
            if (error)
                *error = QStringLiteral("bad record data %1").arg(QString::fromLatin1(l));
            return false;
        }
        // The index creates the item even when the record has no data, so an empty item in the
        // file exists as an empty item in the memory.
        networks.back()[item].append(data);
    }
    return true;
}

// Takes the first network and drops the others. items is untouched when the file cannot be read.
bool ReadDataFile(const QString& path, std::map<int, QByteArray>& items, QString* error)
{
    std::vector<std::map<int, QByteArray>> networks;
    if (!ReadNetworkDataFile(path, networks, error))
        return false;
    items = networks.front();
    return true;
}

QString Usage()
{
    return QStringLiteral(
        "usage: radiosim [options] IMAGE.v47p\n"
        "Opens a pseudo-terminal, prints its device path and answers as a radio in\n"
        "programming mode, seeded from the data file. Each command received is\n"
        "printed as \"CMD <command>\".\n"
        "  --identity 26|32|35     form of the identity record (26)\n"
        "  --model KV47xx          model text (the file's)\n"
        "  --dbversion NNNN        database version (the file's)\n"
        "  --hwversion XXXX        radio (hardware) version (the file's)\n"
        "  --firmware TEXT         firmware version\n"
        "  --pool1 N --pool2 N     dynamic-memory pool sizes (0x.. or decimal)\n"
        "  --serial HEX            radio serial number, FFFFFFFF for an unset one\n"
        "  --cb-serial HEX         control-board serial number\n"
        "  --baud N                pace the line at N baud (0: unpaced)\n"
        "  --silent                never answer\n"
        "  --dead-after N          the link dies after N characters sent\n"
        "  --garbage CMD           answer CMD (a prefix, * for all) with garbage\n"
        "  --silence CMD[:N]       do not answer CMD (the N-th one only)\n"
        "  --flood CMD[:N]         answer CMD with characters without end\n"
        "  --trickle CMD[:N]       the same at the pace of 9600 baud\n"
        "  --error CODE:CMD[:N]    answer CMD with {CODE} (the N-th one only)\n"
        "  --bad-checksum NN       a wrong checksum on the first record of item NN (hex)\n"
        "  --empty-first-r00       answer the first r00 with the prompt only\n"
        "  --no-prompt CMD[:N]     answer CMD without its prompt\n"
        "  --unclosed CODE:CMD[:N] answer CMD with {CODE, never closed\n"
        "  --noise COUNT:CMD[:N]   COUNT letters that are no hex digits before the reply to CMD\n"
        "  --random-noise COUNT:CMD[:N]  COUNT bytes of any value before the reply to CMD\n"
        "  --replace TEXT:CMD[:N]  answer CMD with TEXT, CR and the prompt\n"
        "  --prompt-only CMD[:N]   answer CMD with the prompt alone\n"
        "  --cut-line COUNT:CMD[:N]  the last line of the reply to CMD cut to COUNT characters\n"
        "  --short-item COUNT:CMD[:N]  the item read by CMD (rNN) holds only COUNT bytes\n"
        "  --lines ORDER:CMD[:N]   the reply's lines to CMD sent in ORDER, separated by commas:\n"
        "                          an index from 0 (from -1 the last back), a range A..B of them,\n"
        "                          x a line of one byte 00 of its own (1,0,2..-1 swaps two lines)\n"
        "  --other-item NN:CMD[:N] the reply to CMD (rMM) that of item NN (hex) as the radio holds it\n"
        "  --byte-short CMD[:N]    the last line of the reply to CMD a byte short (checksum made anew)\n"
        "  --byte-long CMD[:N]     the last line of the reply to CMD a byte long (a byte 00 added, checksum made anew)\n"
        "  --all-ff CMD[:N]        every data byte of the reply to CMD FF (lengths kept, checksums made anew)\n"
        "The trunked radio (a .v47t seed, up to four networks):\n"
        "  --trunked               networks selected by d0N, band item by version\n"
        "  --networks-mask N       byte 0 of the radio's item 60 (hex)\n"
        "  --band-item HEX         the band item as the radio holds it\n"
        "The calibration radio (a .v47c seed):\n"
        "  --calibration           band, serial and calibration items, \"w\" at once, test mode\n"
        "  --caldbversion NNNN     calibration database version (the file's)\n"
        "  --test-mode             already in test mode\n"
        "  --reply N:TEXT          the reply of test command N\n"
        "  --stray-prompt CMD[:N]  a prompt before the reply of test command CMD\n"
        "  --cr-inside CMD[:N]     a CR inside the reply of test command CMD\n"
        "  --log FILE              append every command received to FILE\n"
        "  --dump FILE             write the memory as a data file after each e\n"
        "radiosim --boot [options] is the radio's boot loader of the firmware download\n"
        "instead (radiosim --boot --help lists its options).\n");
}

// Works through the arguments once and fills out as it goes, so after a false return out holds the
// options accepted so far and must not be used. Options may come before or after the data file.
// For a repeated option the last value counts, while faults and test replies with different
// numbers add up.
bool ParseArguments(const QStringList& args, Arguments& out, QString& error)
{
    Config& c = out.config;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Moves i on to the value, so the loop does not take it for an option or a file name. A
        // value is taken as it stands, even if it begins with "--".
        auto value = [&](QString& v) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value").arg(a);
                return false;
            }
            v = args[++i];
            return true;
        };
        QString v;
        uint32_t n = 0;
        // Reads the text in v, so value(v) has to succeed first; the || in the callers sees to
        // that order. "C01:r05:2" with a code gives code C01, command r05, occurrence 2. A missing
        // or unreadable occurrence is 0, which faultFor takes as every one. The text is split at
        // each colon, so a code cannot contain one.
        auto fault = [&](Fault::Kind kind, bool withCode) {
            const QStringList parts = v.split(QLatin1Char(':'));
            Fault f;
            f.kind = kind;
            qsizetype k = 0;
            if (withCode)
                f.code = parts.value(k++);
            f.command = parts.value(k++);
            if (parts.size() > k)
                f.occurrence = parts.value(k).toInt();
            if (f.command.isEmpty() || (withCode && f.code.isEmpty())) {
                error = QStringLiteral("bad fault %1").arg(v);
                return false;
            }
            c.faults.push_back(f);
            return true;
        };
        if (a == QLatin1String("--identity")) {
            if (!value(v))
                return false;
            c.identityBytes = v.toInt();
            // The three lengths are the ones identity() can build; its field widths depend on this
            // number.
            if (c.identityBytes != 26 && c.identityBytes != 32 && c.identityBytes != 35) {
                error = QStringLiteral("identity must be 26, 32 or 35");
                return false;
            }
        } else if (a == QLatin1String("--model")) {
            if (!value(c.model))
                return false;
        } else if (a == QLatin1String("--dbversion")) {
            if (!value(c.databaseVersion))
                return false;
        } else if (a == QLatin1String("--hwversion")) {
            if (!value(c.radioVersion))
                return false;
        } else if (a == QLatin1String("--firmware")) {
            if (!value(c.firmwareVersion))
                return false;
        } else if (a == QLatin1String("--pool1") || a == QLatin1String("--pool2")) {
            if (!value(v))
                return false;
            // The identity record carries a pool size in two bytes, hence the limit of FFFF.
            if (!parseNumber(v, n) || n > 0xFFFF) {
                error = QStringLiteral("bad pool size %1").arg(v);
                return false;
            }
            (a == QLatin1String("--pool1") ? c.pool1 : c.pool2) = static_cast<uint16_t>(n);
        } else if (a == QLatin1String("--serial") || a == QLatin1String("--cb-serial")) {
            if (!value(v))
                return false;
            if (!parseHex32(v, n)) {
                error = QStringLiteral("bad serial number %1").arg(v);
                return false;
            }
            (a == QLatin1String("--serial") ? c.serialNumber : c.cbSerialNumber) = n;
        } else if (a == QLatin1String("--baud")) {
            if (!value(v))
                return false;
            // Text that is no number gives 0, and send() and the loop treat anything not above 0
            // as an unpaced line.
            c.baud = v.toInt();
        } else if (a == QLatin1String("--silent")) {
            c.silent = true;
        } else if (a == QLatin1String("--dead-after")) {
            if (!value(v))
                return false;
            c.deadAfter = v.toLong();
        } else if (a == QLatin1String("--garbage")) {
            if (!value(v) || !fault(Fault::Garbage, false))
                return false;
        } else if (a == QLatin1String("--silence")) {
            if (!value(v) || !fault(Fault::Silence, false))
                return false;
        } else if (a == QLatin1String("--flood")) {
            if (!value(v) || !fault(Fault::Flood, false))
                return false;
        } else if (a == QLatin1String("--trickle")) {
            if (!value(v) || !fault(Fault::Trickle, false))
                return false;
        } else if (a == QLatin1String("--error")) {
            if (!value(v) || !fault(Fault::ErrorReply, true))
                return false;
        } else if (a == QLatin1String("--bad-checksum")) {
            if (!value(v))
                return false;
            bool ok = false;
            c.badChecksumItem = v.toInt(&ok, 16);
            if (!ok) {
                error = QStringLiteral("bad item %1").arg(v);
                return false;
            }
        } else if (a == QLatin1String("--no-prompt")) {
            if (!value(v) || !fault(Fault::NoPrompt, false))
                return false;
        } else if (a == QLatin1String("--unclosed")) {
            if (!value(v) || !fault(Fault::Unclosed, true))
                return false;
        } else if (a == QLatin1String("--noise") || a == QLatin1String("--random-noise")) {
            if (!value(v) || !fault(a == QLatin1String("--noise") ? Fault::Noise : Fault::RandomNoise, true))
                return false;
            // The new fault is already at the back of the list, so its code can be checked there
            // as a count. On an error it stays in the list, but the caller gets false and discards
            // the configuration.
            bool ok = false;
            const int count = c.faults.back().code.toInt(&ok);
            if (!ok || count < 1) {
                error = QStringLiteral("bad noise %1").arg(v);
                return false;
            }
        } else if (a == QLatin1String("--replace")) {
            if (!value(v) || !fault(Fault::Replace, true))
                return false;
        } else if (a == QLatin1String("--prompt-only")) {
            if (!value(v) || !fault(Fault::PromptOnly, false))
                return false;
        } else if (a == QLatin1String("--cut-line") || a == QLatin1String("--short-item")) {
            if (!value(v) || !fault(a == QLatin1String("--cut-line") ? Fault::CutLine : Fault::ShortItem, true))
                return false;
            bool ok = false;
            const int count = c.faults.back().code.toInt(&ok);
            // Zero is allowed here, unlike for noise: it gives an empty last line, or an item
            // without data, which is sent as one record of length 00.
            if (!ok || count < 0) {
                error = QStringLiteral("bad count %1").arg(v);
                return false;
            }
        } else if (a == QLatin1String("--lines")) {
            if (!value(v) || !fault(Fault::Lines, true))
                return false;
            if (!LineOrderValid(c.faults.back().code)) {
                error = QStringLiteral("bad line order %1").arg(v);
                return false;
            }
        } else if (a == QLatin1String("--other-item")) {
            if (!value(v) || !fault(Fault::OtherItem, true))
                return false;
            QByteArray b;
            // Exactly one byte, so two digits are needed: "3C" is taken, "5" is refused for its
            // odd length.
            if (!fromHex(c.faults.back().code.toLatin1(), b) || b.size() != 1) {
                error = QStringLiteral("bad item %1").arg(v);
                return false;
            }
        } else if (a == QLatin1String("--byte-short")) {
            if (!value(v) || !fault(Fault::ByteShort, false))
                return false;
        } else if (a == QLatin1String("--byte-long")) {
            if (!value(v) || !fault(Fault::ByteLong, false))
                return false;
        } else if (a == QLatin1String("--all-ff")) {
            if (!value(v) || !fault(Fault::AllFF, false))
                return false;
        } else if (a == QLatin1String("--stray-prompt")) {
            if (!value(v) || !fault(Fault::StrayPrompt, false))
                return false;
        } else if (a == QLatin1String("--cr-inside")) {
            if (!value(v) || !fault(Fault::CrInside, false))
                return false;
        } else if (a == QLatin1String("--trunked")) {
            c.trunked = true;
        } else if (a == QLatin1String("--networks-mask")) {
            if (!value(v))
                return false;
            bool ok = false;
            const int mask = v.toInt(&ok, 16);
            if (!ok || mask < 0 || mask > 255) {
                error = QStringLiteral("bad networks mask %1").arg(v);
                return false;
            }
            c.networkMask = static_cast<uint8_t>(mask);
        } else if (a == QLatin1String("--band-item")) {
            if (!value(v))
                return false;
            QByteArray band;
            if (!fromHex(v.toLatin1(), band) || band.isEmpty()) {
                error = QStringLiteral("bad band item %1").arg(v);
                return false;
            }
            c.bandItem = band;
        } else if (a == QLatin1String("--calibration")) {
            c.calibration = true;
        } else if (a == QLatin1String("--caldbversion")) {
            if (!value(c.calDatabaseVersion))
                return false;
        } else if (a == QLatin1String("--test-mode")) {
            c.startInTestMode = true;
        } else if (a == QLatin1String("--reply")) {
            if (!value(v))
                return false;
            const qsizetype colon = v.indexOf(QLatin1Char(':'));
            bool ok = false;
            const int number = v.left(colon).toInt(&ok);
            // The colon has to be tested as well as the number: without one, left(-1) gives the
            // whole text, and "96" alone would pass as a number.
            if (colon < 0 || !ok) {
                error = QStringLiteral("bad reply %1").arg(v);
                return false;
            }
            // Everything after the first colon is the reply, further colons included: "96:a:b"
            // answers command 96 with "a:b".
            c.testReplies[number] = v.mid(colon + 1);
        } else if (a == QLatin1String("--empty-first-r00")) {
            c.emptyFirstR00 = true;
        } else if (a == QLatin1String("--log")) {
            if (!value(out.logPath))
                return false;
        } else if (a == QLatin1String("--dump")) {
            if (!value(out.dumpPath))
                return false;
        } else if (a.startsWith(QLatin1String("--"))) {
            // Has to stand after the known options and before the data file, so a mistyped option
            // is reported instead of being opened as a file.
            error = QStringLiteral("unknown option %1").arg(a);
            return false;
        } else if (out.seedPath.isEmpty()) {
            out.seedPath = a;
        } else {
            error = QStringLiteral("one data file only");
            return false;
        }
    }
    if (out.seedPath.isEmpty()) {
        error = QStringLiteral("no data file given");
        return false;
    }
    return true;
}

// ---- The simulator ----------------------------------------------------------

struct RadioSim::Impl {
    // "^" leads from Idle or Test to Entering, "#" on to Programming, and "%" from Entering or
    // Programming to Test. In Idle nothing but "^" takes effect. "^" in Programming falls back to
    // Idle.
    enum class State { Idle, Entering, Programming, Test };

    // Guards the members up to the counters, which the simulator's thread and the accessors share.
    // It is not recursive, so a method that holds it must not call a public accessor, and the
    // hooks are called without it because they may use those accessors.
    mutable std::mutex m;
    Config config;
    std::map<int, QByteArray> items;
    QString seedModel = QStringLiteral("KV4720");
    QString seedDatabase = QStringLiteral("0104");
    QString seedRadioVersion = QStringLiteral("0303");
    QString seedCalDatabase = QStringLiteral("0000");
    // Test mode: the arguments of the commands without data, the selected
    // bandwidth and squelch, the samples of "175".
    std::map<int, QString> testArgs;
    // The numbers of the last bandwidth command (84 to 86) and the last squelch command (88 or
    // 89). Together they are the key under which command 25 looks up the opening level.
    int bandwidth = 84;
    int squelch = 88;
    std::deque<QString> samples;
    QStringList commands;
    // Events for the hooks, which run outside the lock.
    QStringList newCommands;
    int newCommits = 0;
    std::function<void()> commitHook;
    std::function<void(const QString&)> commandHook;

    // The trunked radio: the items of every network but the selected one
    // (whose items are in items, with the radio's own), and the selection.
    std::vector<std::map<int, QByteArray>> nets;
    // Counts from 1, so the network's slot is nets[selected - 1]. While a network is selected its
    // slot is not up to date; its items are in the view.
    int selected = 1;
    std::optional<QByteArray> seedBand;

    State state = State::Idle;
    // True between "b" and "e". Records written meanwhile collect in pending and cannot be read
    // back before the commit.
    bool writing = false;
    std::map<int, QByteArray> pending;
    // Counts matches by the fault's place in config.faults, so it has to be cleared whenever that
    // list is replaced.
    std::map<size_t, int> faultCounts;
    bool r00Answered = false;
    bool badChecksumSent = false;
    bool flooding = false;
    bool trickling = false;
    QByteArray trickleText;
    qsizetype trickled = 0;
    QByteArray command;

    Pty pty;
    std::thread thread;
    std::atomic<bool> running{false};

    // Each character with the moment it is due. The loop looks at the front only, so a character
    // also waits for those ahead of it.
    std::deque<std::pair<Clock::time_point, char>> out;
    std::deque<std::pair<Clock::time_point, char>> in;
    // The moments the last character queued leaves or enters the line. The next one is timed from
    // here, which keeps the characters of two replies from overlapping.
    Clock::time_point lastOut{};
    Clock::time_point lastIn{};
    // While a character that came in is handled: the moment it came.
    std::optional<Clock::time_point> answering;
    qint64 received = 0;
    qint64 sent = 0;
    // The first and the last character that crossed the line since the
    // counters were reset.
    std::optional<Clock::time_point> firstExchange;
    std::optional<Clock::time_point> lastExchange;
    // Under the lock.
    void noteExchange(Clock::time_point t)
    {
        if (!firstExchange)
            firstExchange = t;
        lastExchange = t;
    }
    // Counts characters queued, not written, and is kept apart from sent so that ResetCounters
    // does not bring a dead link back to life. SetConfig does.
    qint64 sentForDeadLink = 0;

    // The fault's text (or a fixed run of characters) over and over.
    void startTrickle(const QString& text)
    {
        // The text must not be empty: the loop takes its length as a divisor when it picks the
        // next character.
        trickleText = text.isEmpty() ? QByteArray("xyz0123456789") : text.toLatin1();
        trickled = 0;
        trickling = true;
    }

    // A configured value goes before the seed's, here and in model(). Both are looked up at each
    // use, so a change of configuration takes effect at once in the item numbers that depend on
    // them.
    QString databaseVersion() const { return config.databaseVersion.isEmpty() ? seedDatabase : config.databaseVersion; }
    QString model() const { return config.model.isEmpty() ? seedModel : config.model; }
    bool trunked() const
    {
        // Goes by the model's product type, not by config.trunked. The type decides the item
        // numbering; the option decides whether networks can be selected and which items are
        // read-only.
        const app::RadioModelEntry* e = app::FindRadioModel(model(), Qt::CaseSensitive);
        return e && e->productType == 2;
    }
    // A trunked radio numbers its items the new way at every version.
    bool newLayout() const { return databaseVersion().toInt() >= 101 || trunked(); }
    // The versions are compared as decimal numbers: the default "0104" is 104, at least 101, and
    // gives 47; "0050" gives 2C unless the model is a trunked one. The serial and band items below
    // follow the same switch.
    int calItem() const { return newLayout() ? 0x47 : 0x2C; }
    QString calDatabaseVersion() const
    {
        // Exactly four characters, since the identity record has fixed places: "12" is filled up
        // to "1200" and a longer text is cut.
        return (config.calDatabaseVersion.isEmpty() ? seedCalDatabase : config.calDatabaseVersion)
            .leftJustified(4, QLatin1Char('0'), true);
    }
    int serialItem() const { return newLayout() ? 0x3D : 0x27; }
    int cbSerialItem() const { return newLayout() ? 0x49 : 0x32; }
    int bandItem() const { return newLayout() ? 0x40 : 0x2A; }
    // The radio's own items of the trunked radio, shared by its networks.
    // Item 60, the networks the radio holds, is one for the radio: each
    // network's image declares the networks up to its own, so the last one
    // written declares them all.
    static bool radioWide(int item)
    {
        // These numbers stay in items when another network is selected, and LoadNetworks takes
        // them from the first network of the file alone.
        static const std::set<int> own{0x00, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x47, 0x49};
        return own.count(item) > 0;
    }
    bool packedBand() const
    {
        // Compared as text, so the configured version has to be written with its four digits for
        // the packed form to be chosen.
        const QString v = databaseVersion();
        return v == QLatin1String("0211") || v == QLatin1String("0050");
    }
    bool readOnly(int item) const
    {
        // Asked by write(), which refuses such an item, and by commit(), which keeps it. A number
        // added to one of these sets therefore changes both what can be written and what survives
        // a commit. The trunked set leaves out 3C and 40, so both can be written there.
        if (config.trunked) {
            static const std::set<int> own{0x00, 0x2F, 0x3D, 0x3E, 0x3F, 0x47, 0x49};
            return own.count(item) > 0;
        }
        static const std::set<int> now{0x00, 0x3D, 0x3E, 0x3F, 0x41, 0x42, 0x47, 0x49};
        static const std::set<int> before{0x00, 0x27, 0x28, 0x29, 0x2C, 0x2D, 0x2E, 0x32};
        // The calibration radio takes its band and calibration items.
        if (config.calibration)
            return item == 0 || item == serialItem() || item == cbSerialItem();
        return (newLayout() ? now : before).count(item) > 0;
    }

    // Model (6), firmware and radio version (9 or 15), database version (4), a "0", calibration
    // database version (4) and the first pool (2): 6 + 9 + 4 + 1 + 4 + 2 = 26, or 32 with the wide
    // field. The 35-byte form adds a zero byte and the second pool. Each field is padded or cut to
    // its width, so later ones keep their places.
    QByteArray identity() const
    {
        const QString model = this->model().leftJustified(6, QLatin1Char(' '), true);
        const QString radioVersion =
            (config.radioVersion.isEmpty() ? seedRadioVersion : config.radioVersion).leftJustified(4, QLatin1Char('0'), true);
        const int b = config.identityBytes == 26 ? 9 : 15;
        QString firmware = config.firmwareVersion;
        if (firmware.isEmpty())
            firmware = b == 9 ? QStringLiteral("0300") : QStringLiteral("0103050000");
        QString versions = firmware + QLatin1Char(',');
        // The firmware and its comma fill all of the field but the last four characters, which are
        // the radio version. In the short form "0300," and "0303" make "0300,0303"; in the wide
        // one "0103050000," fills its eleven places exactly. A shorter firmware is followed by
        // dots.
        versions = versions.leftJustified(b - 4, QLatin1Char('.'), true) + radioVersion;
        QByteArray id = model.toLatin1() + versions.toLatin1() +
            databaseVersion().leftJustified(4, QLatin1Char('0'), true).toLatin1() + '0' +
            calDatabaseVersion().toLatin1();
        id.append(static_cast<char>(config.pool1 >> 8));
        id.append(static_cast<char>(config.pool1 & 0xFF));
        if (config.identityBytes == 35) {
            id.append('\0');
            id.append(static_cast<char>(config.pool2 >> 8));
            id.append(static_cast<char>(config.pool2 & 0xFF));
        }
        return id;
    }

    // The calibration radio holds its band and calibration items under the
    // numbers of its own numbering, whatever the seed's.
    void renumber(int wanted, int other)
    {
        // An item already held under the wanted number stays, and the other number is then left
        // alone. Running this again changes nothing, which matters because applyConfig runs after
        // each change of configuration.
        if (!items.count(wanted) && items.count(other)) {
            items[wanted] = items[other];
            items.erase(other);
        }
    }

    // Brings the items in line with the configuration and the seed. It runs from the constructor,
    // LoadItems and SetConfig, on items that may already have been adjusted by an earlier run.
    // Apart from the constructor, the caller holds the lock.
    void applyConfig()
    {
        if (config.calibration) {
            renumber(bandItem(), bandItem() == 0x40 ? 0x2A : 0x40);
            renumber(calItem(), calItem() == 0x47 ? 0x2C : 0x47);
        }
        // Sets test mode but does not leave it: a later configuration without this option keeps
        // the state the radio is in.
        if (config.startInTestMode)
            state = State::Test;
        if (config.trunked)
            applyTrunked();
        // Item 0 is built anew each time, so the identity loaded from a file lives on only in the
        // seed values LoadItems took from it.
        items[0] = identity();
        // The configured number goes first, then the one already held, then a default, here
        // 00BC614E in hex. A number set by an earlier configuration counts as held, so it stays
        // when the next configuration names none.
        if (config.serialNumber)
            items[serialItem()] = bigEndian32(*config.serialNumber);
        else if (!items.count(serialItem()))
            items[serialItem()] = bigEndian32(12345678);
        if (config.cbSerialNumber)
            items[cbSerialItem()] = bigEndian32(*config.cbSerialNumber);
        else if (!items.count(cbSerialItem()))
            items[cbSerialItem()] = bigEndian32(87654321);
    }

    // The band item in the layout of the version, and item 60.
    void applyTrunked()
    {
        // The configured band item is taken as given, without packing. Otherwise the item is made
        // from seedBand and not from items[0x40], so that after a change of version the packing
        // starts from the unpacked text again.
        if (config.bandItem) {
            items[0x40] = *config.bandItem;
        } else if (seedBand) {
            QByteArray band = *seedBand;
            // Packs an item that starts with a letter: the first two characters become one byte
            // from the band table and a "2", and the rest is unchanged. An item that does not
            // start with a letter passes as it is. The cast is needed because isalpha is undefined
            // for negative values.
            if (packedBand() && band.size() >= 2 && std::isalpha(static_cast<unsigned char>(band[0]))) {
                const int16_t index = app::BandIndex(QString::fromLatin1(band.left(2)), 0);
                band[0] = static_cast<char>(app::BandAndComplianceByte(index, QStringLiteral("0")));
                band[1] = '2';
            }
            items[0x40] = band;
        }
        // A mask already held stays unless one is configured. Otherwise it has one bit per network
        // from the lowest up: two networks give 3, four give 15. nets counts the slot of network 1
        // too, and an empty list counts as one network.
        if (config.networkMask || !items.count(0x3C)) {
            static const uint8_t kMasks[] = {1, 3, 7, 15};
            const size_t held = std::clamp<size_t>(nets.size(), 1, 4);
            QByteArray mask = items.count(0x3C) ? items[0x3C] : QByteArray(1, '\0');
            if (mask.isEmpty())
                mask = QByteArray(1, '\0');
            // Only byte 0 is replaced; further bytes of a seeded item 60 are kept.
            mask[0] = static_cast<char>(config.networkMask ? *config.networkMask : kMasks[held - 1]);
            items[0x3C] = mask;
        }
    }

    // The selected network's items move out of the view, network n's in.
    void selectNetwork(int n)
    {
        // Both slots have to exist before the reference below is taken, because a resize may move
        // the elements. Selecting a network the seed does not hold thus creates it empty.
        // handleNormally passes 1 to 4.
        if (nets.size() < static_cast<size_t>(std::max(n, selected)))
            nets.resize(static_cast<size_t>(std::max(n, selected)));
        auto& mine = nets[static_cast<size_t>(selected - 1)];
        mine.clear();
        for (auto it = items.begin(); it != items.end();) {
            if (radioWide(it->first)) {
                ++it;
            } else {
                mine[it->first] = it->second;
                // erase returns the next element; going on from the erased one would be undefined.
                it = items.erase(it);
            }
        }
        selected = n;
        // Copied, not moved: the slot keeps its copy, which grows old while the network is
        // selected. networkItems() therefore reads items for the selected network, and the slot is
        // cleared before the next change fills it.
        for (const auto& [item, data] : nets[static_cast<size_t>(n - 1)])
            items[item] = data;
    }

    // The items of one network without the radio's own, taken from the view for the selected
    // network and from its slot for another. A number outside the list, 0 or below included, gives
    // an empty map.
    std::map<int, QByteArray> networkItems(int n) const
    {
        std::map<int, QByteArray> out;
        if (n == selected) {
            for (const auto& [item, data] : items)
                if (!radioWide(item))
                    out[item] = data;
        } else if (n >= 1 && static_cast<size_t>(n) <= nets.size()) {
            out = nets[static_cast<size_t>(n - 1)];
        }
        return out;
    }

    // ---- Output ------------------------------------------------------------

    void send(const QByteArray& bytes)
    {
        if (config.silent)
            return;
        // A reply starts when the command's last character has come off the
        // line, not when this thread got round to it.
        const Clock::time_point now = answering ? *answering : Clock::now();
        // Ten bits a character: start bit, eight data bits and stop bit. At 9600 baud this is 10 /
        // 9600 s, about 1.04 ms.
        const auto byteTime = config.baud > 0
            ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / config.baud))
            : Clock::duration::zero();
        for (char c : bytes) {
            // Tested before each character, so the link can die in the middle of a reply: with a
            // limit of 5 the sixth character and all after it are dropped. A negative limit means
            // none.
            if (config.deadAfter >= 0 && sentForDeadLink >= config.deadAfter)
                return;
            ++sentForDeadLink;
            // Starts after the characters still queued, or now if the line is idle, and a
            // character is due when its last bit has passed.
            lastOut = std::max(lastOut, now) + byteTime;
            out.emplace_back(config.baud > 0 ? lastOut : now, c);
        }
    }

    void sendError(const QString& code) { send("{" + code.toLatin1() + "}\r>"); }

    // Asked by handle(), which still records commands on a dead link but neither acts on them nor
    // counts them for the faults.
    bool dead() const { return config.deadAfter >= 0 && sentForDeadLink >= config.deadAfter; }

    // ---- Commands ----------------------------------------------------------

    void feed(char c)
    {
        // These three act at once, without a CR, but at the start of a command only; inside one
        // they are ordinary characters and end up in its text.
        if (command.isEmpty() && (c == '^' || c == '#' || c == '%')) {
            handle(QByteArray(1, c));
            return;
        }
        // A CR alone gives an empty command. In programming mode that is answered with {C01}, in
        // test mode as testCommand decides.
        if (c == '\r') {
            const QByteArray cmd = command;
            command.clear();
            handle(cmd);
            return;
        }
        // Dropping the LF lets a program end its commands with CR LF without an empty command
        // following.
        if (c == '\n')
            return;
        command.append(c);
    }

    static bool matches(const QString& pattern, const QString& cmd)
    {
        // A prefix, not a whole command: "r0" matches r00 to r0F, and in test mode "17" also
        // matches "175".
        return pattern == QLatin1String("*") || cmd.startsWith(pattern);
    }

    // The fault that replaces the reply to cmd, or null.
    const Fault* faultFor(const QString& cmd)
    {
        // The first matching fault in the list wins. The faults after it are not counted for this
        // command, so the order of the options matters when two patterns overlap.
        for (size_t i = 0; i < config.faults.size(); ++i) {
            const Fault& f = config.faults[i];
            if (!matches(f.command, cmd))
                continue;
            // Counts the match before the occurrence is compared, so "r05:2" lets the first r05
            // pass and hits the second. Because asking changes the counts, faultFor may be called
            // once per command only.
            const int n = ++faultCounts[i];
            if (f.occurrence != 0 && f.occurrence != n)
                continue;
            return &f;
        }
        return nullptr;
    }

    // No prompt and no CR follow, so the program sees a run of characters without an end mark.
    QByteArray garbage() const
    {
        static const char kGarbage[] = "xyz0123456789";
        QByteArray g;
        g.reserve(config.garbageLength);
        // The size less one leaves out the closing zero of the string, so the 13 characters repeat
        // without a zero byte between them.
        for (int k = 0; k < config.garbageLength; ++k)
            g.append(kGarbage[k % (sizeof kGarbage - 1)]);
        return g;
    }

    // The noise of a Noise or RandomNoise fault: its count of letters that
    // are no hex digits, or of bytes from a fixed sequence.
    static QByteArray noise(const Fault& f)
    {
        static const char kLetters[] = "ghijklmnopqrstuvwxyz";
        const int count = std::max(0, f.code.toInt());
        QByteArray n;
        n.reserve(count);
        // Starts from the same value in each call, so a given count gives the same bytes in each
        // run and a failing test can be repeated.
        uint32_t state = 0x2545F491u;
        for (int k = 0; k < count; ++k) {
            if (f.kind == Fault::Noise) {
                n.append(kLetters[k % (sizeof kLetters - 1)]);
            } else {
                // The unsigned product wraps at 32 bits by definition; the top byte is the one
                // used.
                state = state * 1664525u + 1013904223u;
                n.append(static_cast<char>(state >> 24));
            }
        }
        return n;
    }

    // Records the command, then decides in a fixed order: dead link, test mode, entry to test
    // mode, fault, normal answer. It is called from feed() under the lock, so the queue out cannot
    // be emptied while a reply is being reshaped here.
    void handle(const QByteArray& raw)
    {
        const QString cmd = QString::fromLatin1(raw);
        commands << cmd;
        newCommands << cmd;
        if (dead())
            return; // received, but the link no longer answers

        // "^" is let through as the way out of test mode. "#" is not, so in test mode it is
        // treated as an unknown test command.
        if (state == State::Test && cmd != QLatin1String("^")) {
            testCommand(cmd, faultFor(cmd));
            return;
        }
        if (cmd == QLatin1String("%")) {
            // Asked before the state is looked at, so a "%" sent in Idle counts towards the
            // occurrence although it has no effect.
            const Fault* f = faultFor(cmd);
            if (state == State::Idle)
                return;
            state = State::Test; // entered, with a complaint when faulted
            // A complaint comes as in programming mode, ended by ">".
            if (f && f->kind == Fault::ErrorReply) {
                sendError(f->code);
                return;
            }
            sendTest(QByteArray(), f);
            return;
        }

        if (const Fault* found = faultFor(cmd)) {
            const Fault& f = *found;
            // The change of state is made here because most of the faults below never reach
            // handleNormally. With "--silence #" the program hears nothing, yet the radio is in
            // programming mode.
            if (cmd == QLatin1String("#") && state == State::Entering)
                state = State::Programming; // the radio is in programming mode, with a complaint
            switch (f.kind) {
            case Fault::ErrorReply: sendError(f.code); break;
            case Fault::Garbage: send(garbage()); break;
            case Fault::Silence: break;
            case Fault::Flood: flooding = true; break;
            case Fault::Trickle: startTrickle(f.code); break;
            case Fault::Unclosed: send("{" + f.code.toLatin1()); break;
            case Fault::NoPrompt: {
                // The normal answer, without its final prompt.
                const size_t before = out.size();
                // The size comparison makes sure that the prompt taken off belongs to this reply:
                // if the command was not answered at all, an earlier reply still in the queue
                // keeps its own.
                handleNormally(raw, cmd);
                if (out.size() > before && out.back().second == '>')
                    out.pop_back();
                break;
            }
            case Fault::Noise:
            case Fault::RandomNoise:
                send(noise(f));
                handleNormally(raw, cmd);
                break;
            case Fault::Replace: send(f.code.toLatin1() + "\r>"); break;
            case Fault::PromptOnly: send(">"); break;
            case Fault::CutLine: {
                // The reply's lines without the prompt; the last one cut.
                QByteArray reply = normalReply(raw, cmd);
                if (reply.endsWith('\r'))
                    reply.chop(1);
                // With a single line lastIndexOf gives -1 and the start is 0. For the lines AAAA
                // and BBBB and a count of 3, the start is 5 and the text is cut to 5 + 3 = 8
                // characters: AAAA, CR, BBB. A count above the line's length leaves it whole.
                const qsizetype lastStart = reply.lastIndexOf('\r') + 1;
                reply.truncate(lastStart + std::min<qsizetype>(reply.size() - lastStart, f.code.toInt()));
                send(reply + "\r>");
                break;
            }
            case Fault::ShortItem: {
                QByteArray b;
                // The fault fits only a read of an item that exists; other commands its prefix
                // matches get their normal answer.
                if (!cmd.startsWith(QLatin1Char('r')) || cmd.size() != 3 || !fromHex(raw.mid(1), b) || b.size() != 1 ||
                    !items.count(static_cast<unsigned char>(b[0]))) {
                    handleNormally(raw, cmd);
                    break;
                }
                const int item = static_cast<unsigned char>(b[0]);
                QByteArray reply;
                // The records are built from the shortened data, so their lengths and checksums
                // are right and only the item is too short.
                for (const QString& l : RecordLines(item, items.at(item).left(f.code.toInt())))
                    reply += l.toLatin1() + '\r';
                send(reply + '>');
                break;
            }
            case Fault::Lines: {
                const QByteArray reply = normalReply(raw, cmd);
                QList<QByteArray> lines = reply.split('\r');
                // The CR after the last line leaves an empty part after the split; it would count
                // as a line and shift the indexes from the end.
                if (!lines.isEmpty() && lines.back().isEmpty())
                    lines.pop_back();
                QByteArray sent;
                QByteArray previous;
                for (const int k : LineOrder(f.code, static_cast<int>(lines.size()))) {
                    QByteArray line;
                    if (k < 0) {
                        // A line of its own, after the one before it.
                        QByteArray head;
                        // The added line takes the item number of the line before it and the next
                        // counter: after a line starting 3C02 it is 3C 03 01 00 and the checksum.
                        // At the start of the reply, where there is no line before, it is built
                        // from zeros and begins 00 01.
                        if (!fromHex(previous.left(4), head) || head.size() != 2)
                            head = QByteArray(2, '\0');
                        QByteArray bytes;
                        bytes.append(head[0]).append(static_cast<char>(static_cast<unsigned char>(head[1]) + 1));
                        bytes.append('\x01').append('\0');
                        line = toHex(bytes + static_cast<char>(RecordChecksum(bytes)));
                    } else {
                        line = lines[k];
                    }
                    sent += line + '\r';
                    // Set for an added line too, so two "x" in a row get counters that go on
                    // rising.
                    previous = line;
                }
                send(sent + '>');
                break;
            }
            case Fault::OtherItem: {
                QByteArray b;
                if (!cmd.startsWith(QLatin1Char('r')) || cmd.size() != 3 || !fromHex(f.code.toLatin1(), b) ||
                    b.size() != 1) {
                    handleNormally(raw, cmd);
                    break;
                }
                // Runs a normal read of the other item, so the reply names that item and its
                // checksums are right. If the radio does not hold it, the reply is the usual
                // error. normalReply takes the prompt off, hence the one added.
                send(normalReply("r" + f.code.toUpper().toLatin1(), QLatin1Char('r') + f.code.toUpper()) + '>');
                break;
            }
            case Fault::ByteShort: {
                const QByteArray reply = normalReply(raw, cmd);
                QList<QByteArray> lines = reply.split('\r');
                // The last record line: the one before the prompt.
                for (qsizetype i = lines.size() - 1; i >= 0; --i) {
                    QByteArray bytes;
                    // Five bytes are the least a record with data can have: item, counter, length,
                    // one data byte and checksum. The empty part after the last CR and error texts
                    // such as {C04} are passed over on the way back to a record.
                    if (!fromHex(lines[i], bytes) || bytes.size() < 5)
                        continue;
                    const int length = static_cast<unsigned char>(bytes[2]);
                    if (length > 0 && bytes.size() == length + 4) {
                        // For 05 00 02 AA BB and a checksum this gives 05 00 01 AA and a new
                        // checksum: a valid record, so the program can notice the loss by the
                        // item's length alone.
                        QByteArray shorter = bytes.left(3 + length - 1);
                        shorter[2] = static_cast<char>(length - 1);
                        lines[i] = toHex(shorter + static_cast<char>(RecordChecksum(shorter)));
                    }
                    break;
                }
                // The empty last part of the list survives the join, which keeps the CR before the
                // prompt.
                send(lines.join('\r') + '>');
                break;
            }
            case Fault::ByteLong: {
                const QByteArray reply = normalReply(raw, cmd);
                QList<QByteArray> lines = reply.split('\r');
                for (qsizetype i = lines.size() - 1; i >= 0; --i) {
                    QByteArray bytes;
                    // Four bytes are enough here, since a record of length 00 can be made longer
                    // too: 05 00 00 becomes 05 00 01 00 with a new checksum.
                    if (!fromHex(lines[i], bytes) || bytes.size() < 4)
                        continue;
                    const int length = static_cast<unsigned char>(bytes[2]);
                    if (bytes.size() == length + 4) {
                        QByteArray longer = bytes.left(3 + length) + '\0';
                        longer[2] = static_cast<char>(length + 1);
                        lines[i] = toHex(longer + static_cast<char>(RecordChecksum(longer)));
                    }
                    break;
                }
                send(lines.join('\r') + '>');
                break;
            }
            case Fault::AllFF: {
                const QByteArray reply = normalReply(raw, cmd);
                QList<QByteArray> lines = reply.split('\r');
                for (QByteArray& line : lines) {
                    QByteArray bytes;
                    if (!fromHex(line, bytes) || bytes.size() < 4)
                        continue;
                    const int length = static_cast<unsigned char>(bytes[2]);
                    // Lines that are hex but no record, whose length byte does not fit their size,
                    // stay as they are.
                    if (bytes.size() != length + 4)
                        continue;
                    QByteArray filled = bytes.left(3) + QByteArray(length, '\xFF');
                    line = toHex(filled + static_cast<char>(RecordChecksum(filled)));
                }
                send(lines.join('\r') + '>');
                break;
            }
            case Fault::StrayPrompt:
            case Fault::CrInside: handleNormally(raw, cmd); break; // test-mode shapes
            }
            return;
        }
        handleNormally(raw, cmd);
    }

    // What the radio would answer to the command, taken back from the
    // queue before it is sent, without its closing prompt.
    QByteArray normalReply(const QByteArray& raw, const QString& cmd)
    {
        // The old size marks where this reply begins, so replies still waiting in the queue are
        // not touched. The command is really carried out, with its changes of state; only the text
        // comes back. The result is empty if the radio would not answer.
        const size_t before = out.size();
        handleNormally(raw, cmd);
        QByteArray reply;
        while (out.size() > before) {
            reply.prepend(out.back().second);
            out.pop_back();
        }
        if (reply.endsWith('>'))
            reply.chop(1);
        return reply;
    }

    void handleNormally(const QByteArray& raw, const QString& cmd)
    {
        if (cmd == QLatin1String("^")) {
            // In programming mode "^" leaves it without an answer and drops what was written since
            // "b". The next "^" is then answered with "v", so a program that finds the radio still
            // in programming mode has to send it twice.
            if (state == State::Programming) {
                state = State::Idle;
                writing = false;
                pending.clear();
            } else {
                state = State::Entering;
                send("v");
            }
            return;
        }
        if (cmd == QLatin1String("#")) {
            // Needs a "^" before it, and repeating it in programming mode only gives another
            // prompt.
            if (state != State::Idle) {
                state = State::Programming;
                send(">");
            }
            return;
        }
        if (state != State::Programming)
            return; // not listening
        if (cmd == QLatin1String("l")) {
            list();
        } else if (cmd.startsWith(QLatin1Char('r')) && cmd.size() == 3) {
            read(raw.mid(1));
        } else if (cmd == QLatin1String("b")) {
            // A second "b" before the "e" starts over and discards the records collected so far.
            writing = true;
            pending.clear();
            send(">");
        } else if (cmd.startsWith(QLatin1Char('w'))) {
            write(raw.mid(1));
        } else if (cmd == QLatin1String("e")) {
            // An "e" without a "b" changes nothing, since commit() returns at once, but it is
            // still answered with the prompt.
            commit();
            send(">");
        } else if (config.trunked && cmd.size() == 3 && cmd.startsWith(QLatin1String("d0")) && cmd[2] >= QLatin1Char('1') &&
                   cmd[2] <= QLatin1Char('4')) {
            // Valid for the digits 1 to 4 and with config.trunked only; otherwise, as for "d05",
            // the answer is {C01}. pending is not touched, so records written before the change go
            // into the network selected when "e" comes.
            selectNetwork(cmd[2].digitValue());
            send(">");
        } else {
            sendError(QStringLiteral("C01"));
        }
    }

    // ---- Test mode -----------------------------------------------------------

    // Sends a test-mode reply (empty: the prompt alone), shaped by a fault.
    void sendTest(const QByteArray& text, const Fault* f)
    {
        // Test mode ends a reply with "-" instead of ">", and an empty one has no CR: "0205" is
        // sent as 0205, CR, "-", a bare acknowledgement as "-".
        if (!f) {
            send(text.isEmpty() ? QByteArray("-") : text + "\r-");
            return;
        }
        switch (f->kind) {
        case Fault::ErrorReply: send("{" + f->code.toLatin1() + "}-"); break;
        case Fault::Garbage: send(garbage()); break;
        case Fault::Silence: break;
        case Fault::Flood: flooding = true; break;
        case Fault::Trickle: startTrickle(f->code); break;
        case Fault::NoPrompt: send(text); break;
        case Fault::StrayPrompt: send("-" + text + "\r-"); break;
        case Fault::CrInside: {
            // Splits the text in half: "0205" arrives as 02, CR, 05, CR, "-", so a reader that
            // stops at the first CR gets half a reply.
            const qsizetype half = text.size() / 2;
            send(text.left(half) + '\r' + text.mid(half) + "\r-");
            break;
        }
        case Fault::Unclosed: send("{" + f->code.toLatin1()); break;
        case Fault::Noise:
        case Fault::RandomNoise: send(noise(*f) + (text.isEmpty() ? QByteArray("-") : text + "\r-")); break;
        case Fault::Replace: send(f->code.toLatin1() + "\r-"); break;
        case Fault::PromptOnly: send("-"); break;
        case Fault::CutLine: send(text.left(f->code.toInt()) + "\r-"); break;
        // These faults reshape the record lines of a read, which test mode does not have, so the
        // normal reply goes out.
        case Fault::ShortItem:
        case Fault::Lines:
        case Fault::OtherItem:
        case Fault::ByteShort:
        case Fault::ByteLong:
        case Fault::AllFF: send(text.isEmpty() ? QByteArray("-") : text + "\r-"); break;
        }
    }

    // Commands that are acknowledged with the prompt and have no data to return. Their arguments
    // are stored by testCommand, where TestArguments and the measuring commands find them.
    static bool promptOnly(int n)
    {
        static const std::set<int> kCommands{
            10,  11,  12,  13,  15,  16,  20,  21,  22,  23,  24,  26,  30,  31,  32,  33,  34,  35,  36,
            42,  43,  50,  51,  52,  53,  70,  71,  74,  75,  79,  84,  85,  86,  88,  89,  97,  98,  101,
            102, 103, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124,
            125, 126, 127, 129, 135, 137, 138, 139, 150, 151, 152, 153, 170, 171, 172, 203};
        return kCommands.count(n) > 0;
    }

    // Falls back when the command was not received or its arguments are not one whole number:
    // after "117 12" the value is 12, after "117 12 3" it is the fallback.
    int lastValue(int command, int fallback) const
    {
        const auto it = testArgs.find(command);
        bool ok = false;
        const int v = it == testArgs.end() ? 0 : it->second.toInt(&ok);
        return ok ? v : fallback;
    }

    // An empty result means that the number is none of these commands, and testCommand goes on
    // looking. A reply that is empty for another reason would be taken the same way.
    QByteArray identificationReply(int n) const
    {
        switch (n) {
        case 160: return databaseVersion().toLatin1();
        case 130: {
            const auto band = items.find(bandItem());
            // "0" and the first two bytes of the band item as the radio holds it now, so a band
            // item written before shows up here.
            return "0" + (band == items.end() ? QByteArray("H5") : band->second.left(2));
        }
        case 133: return (config.radioVersion.isEmpty() ? seedRadioVersion : config.radioVersion).toLatin1();
        case 131: {
            const auto serial = items.find(serialItem());
            // The serial number in hex, so the default 12345678 is reported as "00BC614E". It
            // comes from the item, not from the configuration, and follows SetItem.
            return serial == items.end() ? QByteArray("00000000") : toHex(serial->second.left(4));
        }
        case 161: return calDatabaseVersion().toLatin1();
        case 96: {
            QString firmware = config.firmwareVersion;
            if (firmware.isEmpty())
                firmware = config.identityBytes == 26 ? QStringLiteral("0300") : QStringLiteral("0103050000");
            return firmware.toLatin1();
        }
        case 163: return "1";
        default: return {};
        }
    }

    // Looks the command up in a fixed order: configured reply, acknowledged command,
    // identification, measurement. What none of them answers gets {C01}. The fault, if there is
    // one, only shapes the text at the end; the command still has its effect.
    void testCommand(const QString& cmd, const Fault* f)
    {
        if (cmd.isEmpty()) {
            if (f)
                sendTest(QByteArray(), f);
            else
                send(config.promptOnEmptyLine ? QByteArray("-") : QByteArray("{C01}"));
            // Without promptOnEmptyLine the error stands alone, with neither CR nor prompt after
            // it.
            return;
        }
        if (cmd.startsWith(QLatin1Char('*'))) {
            // Channel select: the channel follows the asterisk directly.
            testArgs[kChannelSelect] = cmd.mid(1);
            sendTest(QByteArray(), f);
            return;
        }
        // Empty parts are skipped and the rest is joined again with single blanks, so "117  12"
        // stores the argument "12".
        const QStringList words = cmd.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        const int n = words.value(0).toInt(&ok);
        const QString args = words.mid(1).join(QLatin1Char(' '));
        if (!ok || words.isEmpty()) {
            sendTest("{C01}", f);
            return;
        }
        const auto fixed = config.testReplies.find(n);
        // A configured reply goes before everything else, so such a command stores no arguments
        // and does not change the bandwidth or squelch.
        if (fixed != config.testReplies.end()) {
            sendTest(fixed->second.toLatin1(), f);
            return;
        }
        if (promptOnly(n)) {
            testArgs[n] = args;
            if (n >= 84 && n <= 86)
                bandwidth = n;
            if (n == 88 || n == 89)
                squelch = n;
            sendTest(QByteArray(), f);
            return;
        }
        QByteArray reply = identificationReply(n);
        if (reply.isEmpty()) {
            switch (n) {
            case 63: {
                const int position = lastValue(117, 0);
                // The reading falls evenly on both sides of the peak. With a peak of 100 at
                // position 50 and a fall of 2 a step, "117 40" gives 100 - 2 * 10 = 80. The curve
                // stops at 0 before the generator level is added, so far from the peak that level
                // remains.
                const int curve = std::max(0, config.rssiPeak - config.rssiFallPerStep * std::abs(position - config.rssiPeakPosition));
                reply = QByteArray::number(curve + config.generatorLevel);
                break;
            }
            case 25: {
                // The squelch counts as open once the argument of command 118 reaches the level
                // for the selected bandwidth and squelch, 128 if none is configured: "118 127"
                // gives "0" and "118 128" gives "1". Before the first 118 the value is -1.
                const auto level = config.openLevels.find({bandwidth, squelch});
                const int open = level == config.openLevels.end() ? 128 : level->second;
                reply = lastValue(118, -1) >= open ? "1" : "0";
                break;
            }
            case 46: reply = QByteArray::number(config.battery); break;
            case 175:
                // Each 175 uses up one queued sample; a program that asks more often than the test
                // has queued gets an error, not the last value again.
                if (samples.empty()) {
                    reply = "{C01}";
                } else {
                    reply = samples.front().toLatin1();
                    samples.pop_front();
                }
                break;
            case 218:
                // The argument is an index, so it is compared as text first; another argument
                // leaves the reply empty and ends in {C01}.
                if (args == QLatin1String("0") || args == QLatin1String("1"))
                    reply = config.hex218[args.toInt()].toLatin1();
                break;
            default: break;
            }
        }
        sendTest(reply.isEmpty() ? QByteArray("{C01}") : reply, f);
    }

    // Answers with the numbers of the items held, in ascending order because the map is sorted. In
    // a trunked radio these are the radio's own and those of the selected network.
    void list()
    {
        QByteArray reply;
        std::vector<int> numbers;
        for (const auto& [item, data] : items)
            numbers.push_back(item);
        // At least 1, because this is the step of the loop below, which would not end with a step
        // of 0.
        const int per = std::max(1, config.itemsPerListLine);
        int lineNo = 0;
        for (size_t i = 0; i < numbers.size(); i += static_cast<size_t>(per)) {
            const size_t n = std::min(numbers.size() - i, static_cast<size_t>(per));
            // Line number and count go first, and there is no checksum. With four numbers a line,
            // the items 00, 3C, 3D, 40 and 49 give "0004003C3D40" and "010149".
            QByteArray line = hexByte(lineNo++) + hexByte(static_cast<int>(n));
            for (size_t k = 0; k < n; ++k)
                line += hexByte(numbers[i + k]);
            reply += line + '\r';
        }
        send(reply + '>');
    }

    void read(const QByteArray& itemHex)
    {
        QByteArray b;
        // A byte that is not hex and an item the radio does not hold get the same error.
        if (!fromHex(itemHex, b) || b.size() != 1) {
            sendError(QStringLiteral("C04"));
            return;
        }
        const int item = static_cast<unsigned char>(b[0]);
        const auto it = items.find(item);
        if (it == items.end()) {
            sendError(QStringLiteral("C04"));
            return;
        }
        // The flag is also set by a normal answer below, so the empty reply can come for the very
        // first r00 only. SetConfig arms it again.
        if (item == 0 && config.emptyFirstR00 && !r00Answered) {
            r00Answered = true;
            send(">");
            return;
        }
        if (item == 0)
            r00Answered = true;
        QStringList lines = RecordLines(item, it->second);
        // Spoils one reply, then the flag lets a repeated read succeed; this is how a program's
        // retry can be tested.
        if (item == config.badChecksumItem && !badChecksumSent) {
            badChecksumSent = true;
            QByteArray first = lines.first().toLatin1();
            QByteArray tail;
            fromHex(first.right(2), tail);
            // The last two digits are the checksum. One more than the right value is wrong in each
            // case, and FF wraps to 00.
            first = first.left(first.size() - 2) + hexByte(static_cast<unsigned char>(tail[0]) + 1);
            lines.first() = QString::fromLatin1(first);
        }
        QByteArray reply;
        for (const QString& l : lines)
            reply += l.toLatin1() + '\r';
        send(reply + '>');
    }

    // Tests the record from the outside in, and the first failure decides the answer: C03 outside
    // a write, C05 for the form, C02 for the checksum, C07 for a read-only item, C04 for an item
    // under the wrong numbering. A refused record changes nothing.
    void write(const QByteArray& line)
    {
        if (!writing && !config.calibration) {
            sendError(QStringLiteral("C03"));
            return;
        }
        QByteArray bytes;
        // Eight digits are the shortest record: item, counter, length 00 and checksum.
        if (line.size() < 8 || !fromHex(line, bytes)) {
            sendError(QStringLiteral("C05"));
            return;
        }
        const int item = static_cast<unsigned char>(bytes[0]);
        const int counter = static_cast<unsigned char>(bytes[1]);
        const int length = static_cast<unsigned char>(bytes[2]);
        // Also keeps bytes.back() below on the checksum: a record with a byte missing or added has
        // another size than its length field says.
        if (bytes.size() != 3 + length + 1 || length > 32) {
            sendError(QStringLiteral("C05"));
            return;
        }
        if (RecordChecksum(bytes.left(bytes.size() - 1)) != static_cast<unsigned char>(bytes.back())) {
            sendError(QStringLiteral("C02"));
            return;
        }
        if (readOnly(item)) {
            sendError(QStringLiteral("C07"));
            return;
        }
        // The calibration radio knows its band and calibration items only
        // under the numbers of its own numbering.
        if (config.calibration && (item == (bandItem() == 0x40 ? 0x2A : 0x40) || item == (calItem() == 0x47 ? 0x2C : 0x47))) {
            sendError(QStringLiteral("C04"));
            return;
        }
        const QByteArray data = bytes.mid(3, length);
        // With a "b" before it the calibration radio collects records like any other, and nothing
        // takes effect until "e".
        if (config.calibration && !writing) {
            // Takes effect at once: the first record replaces the item.
            if (counter == 0)
                items[item] = data;
            else
                items[item].append(data);
            send(">");
            return;
        }
        // Counter 0 starts the item over, also if it was already written since "b". Other counters
        // are not compared with the one expected next; they only need a first record, otherwise
        // C03.
        if (counter == 0) {
            pending[item] = data;
        } else if (pending.count(item)) {
            pending[item].append(data);
        } else {
            sendError(QStringLiteral("C03"));
            return;
        }
        send(">");
    }

    void commit()
    {
        if (!writing)
            return;
        writing = false;
        // The written configuration replaces the old one; the radio's own
        // items, and the band item and the trunked radio's other shared
        // items unless they were written, stay.
        for (auto it = items.begin(); it != items.end();) {
            // What can be written is erased even if nothing new was written for it, so "b" and "e"
            // alone empty the configuration. In a trunked radio this concerns the selected
            // network; the slots of the others are not touched.
            if (!readOnly(it->first) && it->first != bandItem() && !(config.trunked && radioWide(it->first)))
                it = items.erase(it);
            else
                ++it;
        }
        for (const auto& [item, data] : pending)
            items[item] = data;
        // A written band item is the radio's from now on.
        if (config.trunked && pending.count(0x40) && !config.bandItem)
            seedBand = pending[0x40];
        pending.clear();
        // Counted here and reported by the loop after the lock is released, since the hook may
        // call accessors that take it.
        ++newCommits;
    }

    // ---- The loop ------------------------------------------------------------

    void loop()
    {
        // The line's pace to the microsecond: with the system's default
        // slack of 50 us a sleep, every character due would leave late.
        ::prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
        char buf[4096];
        // Lives across the rounds: it holds the characters that are due but that the terminal has
        // not taken yet.
        QByteArray unsentOut;
        bool floodingNow = false;
        // Each round queues what is due, writes it, handles the characters that have arrived by
        // now, calls the hooks, and then waits until the next character is due or the terminal has
        // something. The lock is taken for short stretches, so accessors get their turn in
        // between.
        while (running.load()) {
            Clock::time_point now = Clock::now();
            {
                std::lock_guard<std::mutex> lock(m);
                while (!out.empty() && out.front().first <= now) {
                    unsentOut.append(out.front().second);
                    out.pop_front();
                }
                // A flood keeps the line full: more as soon as it takes more.
                floodingNow = flooding;
                static const char kFlood[] = "xyz0123456789";
                // The limit keeps the buffer below two blocks when the program does not read;
                // without it a flood would grow without end.
                if (flooding && unsentOut.size() < 4096) {
                    for (int k = 0; k < 4096; ++k)
                        unsentOut.append(kFlood[k % (sizeof kFlood - 1)]);
                }
                // A trickle stays a little ahead of the line's pace.
                if (trickling && out.size() < 64) {
                    // 64 characters at 9600 baud last about 67 ms, longer than the 50 ms a round
                    // waits at most, so the trickle has no gaps. config.baud plays no part in it.
                    const auto byteTime =
                        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / 9600));
                    for (int k = 0; k < 64; ++k) {
                        lastOut = std::max(lastOut, now) + byteTime;
                        out.emplace_back(lastOut, trickleText.at(trickled++ % trickleText.size()));
                    }
                }
            }
            while (!unsentOut.isEmpty()) {
                // Written and counted under one lock: whoever has read the
                // last character finds it counted.
                std::lock_guard<std::mutex> lock(m);
                const ssize_t n = ::write(pty.master, unsentOut.constData(), static_cast<size_t>(unsentOut.size()));
                // The master side does not block, so a full terminal ends the loop here. The rest
                // stays in unsentOut and the poll below waits until there is room.
                if (n <= 0)
                    break;
                sent += n;
                noteExchange(Clock::now());
                unsentOut.remove(0, n);
            }
            QStringList commandEvents;
            int commitEvents = 0;
            std::function<void(const QString&)> onCommand;
            std::function<void()> onCommit;
            {
                std::lock_guard<std::mutex> lock(m);
                now = Clock::now();
                while (!in.empty() && in.front().first <= now) {
                    const char c = in.front().second;
                    // Replies are timed from the moment the character was due, not from now, so a
                    // late round does not lengthen the turnaround. It is reset afterwards so that
                    // other output is not timed by an old command.
                    answering = in.front().first;
                    in.pop_front();
                    feed(c);
                    answering.reset();
                }
                // Taken over into local lists under the lock, so each event is reported once and
                // the hooks can run without it.
                commandEvents.swap(newCommands);
                std::swap(commitEvents, newCommits);
                onCommand = commandHook;
                onCommit = commitHook;
            }
            // The hooks run on the simulator's thread: while one runs, nothing is sent or
            // received. It must not call Stop(), which would wait for this very thread. The
            // commands of a round are reported before its commits.
            if (onCommand)
                for (const QString& c : commandEvents)
                    onCommand(c);
            if (onCommit)
                for (int k = 0; k < commitEvents; ++k)
                    onCommit();

            // Wakes at least every 50 ms even if nothing is due, so a trickle is refilled and a
            // changed configuration is noticed.
            Clock::time_point next = now + std::chrono::milliseconds(50);
            {
                std::lock_guard<std::mutex> lock(m);
                if (!out.empty())
                    next = std::min(next, out.front().first);
                if (!in.empty())
                    next = std::min(next, in.front().first);
            }
            // A moment already past would give a negative time, which ppoll refuses with an error,
            // and that would end the loop.
            const auto wait = std::max(Clock::duration::zero(), next - Clock::now());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
            timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            // Room for output is asked for only when there is something to write. Otherwise the
            // terminal would nearly always be ready and the loop would spin without waiting.
            pollfd fds[2] = {{pty.master, static_cast<short>(POLLIN | (unsentOut.isEmpty() && !floodingNow ? 0 : POLLOUT)), 0},
                             {pty.wake[0], POLLIN, 0}};
            const int r = ::ppoll(fds, 2, &ts, nullptr);
            // An interrupted wait goes on to the tests below. Both revents were set to 0 above, so
            // they find nothing and the next round starts.
            if (r < 0 && errno != EINTR)
                break;
            if (fds[1].revents & POLLIN)
                break;
            if (fds[0].revents & POLLIN) {
                const ssize_t n = ::read(pty.master, buf, sizeof buf);
                if (n > 0) {
                    std::lock_guard<std::mutex> lock(m);
                    const Clock::time_point t = Clock::now();
                    const auto byteTime = config.baud > 0
                        ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / config.baud))
                        : Clock::duration::zero();
                    noteExchange(t);
                    for (ssize_t k = 0; k < n; ++k) {
                        ++received;
                        // The characters of one read arrive together, so they are spread out here
                        // as the line would have carried them. At 9600 baud the CR of "r05" is due
                        // about 4.2 ms after an idle line's read, and the command is handled then.
                        lastIn = std::max(lastIn, t) + byteTime;
                        in.emplace_back(config.baud > 0 ? lastIn : t, buf[k]);
                    }
                }
            }
        }
    }
};

RadioSim::RadioSim(Config config)
    : d(std::make_unique<Impl>())
{
    // No lock is needed, since no other thread knows the object yet. After this the radio has an
    // identity and serial numbers even without a seed.
    d->config = std::move(config);
    d->applyConfig();
}

// The thread uses the members of Impl and has to end before they go; destroying a std::thread that
// can still be joined would end the program.
RadioSim::~RadioSim() { Stop(); }

bool RadioSim::LoadSeed(const QString& path, QString* error)
{
    std::vector<std::map<int, QByteArray>> networks;
    if (!ReadNetworkDataFile(path, networks, error))
        return false;
    // The configuration decides how the file is read, so trunked has to be set before the seed is
    // loaded; setting it later does not bring in the other networks. CurrentConfig takes the lock
    // itself, so it must not be held here.
    if (CurrentConfig().trunked)
        LoadNetworks(networks);
    else
        LoadItems(networks.front());
    return true;
}

void RadioSim::LoadNetworks(const std::vector<std::map<int, QByteArray>>& networks)
{
    if (networks.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(d->m);
        d->nets.clear();
        // Networks 2 to 4 of the file; further ones are dropped, as are the radio's own items
        // repeated in these networks.
        for (size_t n = 1; n < networks.size() && n < 4; ++n) {
            std::map<int, QByteArray> own;
            for (const auto& [item, data] : networks[n])
                if (!Impl::radioWide(item))
                    own[item] = data;
            d->nets.push_back(own);
        }
        // Network 1 is the view; its slot stays empty while it is selected.
        d->nets.insert(d->nets.begin(), std::map<int, QByteArray>{});
        d->selected = 1;
    }
    LoadItems(networks.front());
}

void RadioSim::LoadItems(const std::map<int, QByteArray>& fileItems)
{
    std::lock_guard<std::mutex> lock(d->m);
    // Replaces the whole view, but not the mode, the stored test arguments or the recorded
    // commands.
    d->items = fileItems;
    if (d->config.trunked) {
        const auto band = fileItems.find(0x40);
        // Kept as the file has it, before applyConfig packs it for the version.
        if (band != fileItems.end())
            d->seedBand = band->second;
        // The trunked data file's identity item is no radio identity: the
        // radio is a KV4735 at 0205 unless the configuration says otherwise.
        d->seedModel = QStringLiteral("KV4735");
        d->seedDatabase = QStringLiteral("0205");
        d->applyConfig();
        return;
    }
    const auto zero = fileItems.find(0);
    if (zero != fileItems.end()) {
        // Fixed places in the identity: model at 0, database version at 6, radio version at 10.
        // Each is taken only if the item reaches that far, so a short item 0 leaves the defaults
        // for the rest.
        const QByteArray& z = zero->second;
        if (z.size() >= 6)
            d->seedModel = QString::fromLatin1(z.left(6));
        if (z.size() >= 10)
            d->seedDatabase = QString::fromLatin1(z.mid(6, 4));
        if (z.size() >= 14)
            d->seedRadioVersion = QString::fromLatin1(z.mid(10, 4));
        // The item 0 of a calibration data file: the calibration database
        // version, then the firmware, then the serial number.
        if (d->config.calibration && z.size() >= 18)
            d->seedCalDatabase = QString::fromLatin1(z.mid(14, 4));
        // In the longer form the serial number starts at 28, in the shorter at 22. It has to be
        // read after the seed's model and version above, because serialItem() depends on them, and
        // before applyConfig, which would otherwise put in the default.
        const qsizetype at = z.size() >= 32 ? 28 : 22;
        if (d->config.calibration && z.size() >= at + 4 && !d->config.serialNumber)
            d->items[d->serialItem()] = z.mid(at, 4);
    }
    d->applyConfig();
}

// Goes past the read-only rule and needs no write sequence. Item 0 set this way lasts until the
// next SetConfig or LoadItems, which builds the identity anew.
void RadioSim::SetItem(int item, const QByteArray& data)
{
    std::lock_guard<std::mutex> lock(d->m);
    d->items[item] = data;
}

void RadioSim::RemoveItem(int item)
{
    std::lock_guard<std::mutex> lock(d->m);
    d->items.erase(item);
}

bool RadioSim::Start(QString* error)
{
    if (d->running.load())
        return true;
    if (!d->pty.Open(error))
        return false;
    // Set before the thread starts, because the loop ends as soon as it finds the flag false.
    d->running = true;
    d->thread = std::thread([this] {
        SleepOnTime();
        d->loop();
    });
    return true;
}

void RadioSim::Stop()
{
    // exchange lets one call alone do the joining, and a second Stop finds false. Wake cuts the
    // wait of the loop short.
    if (d->running.exchange(false)) {
        d->pty.Wake();
        if (d->thread.joinable())
            d->thread.join();
    }
    // After the join, since the loop uses these descriptors until it ends. Without a Start there
    // is nothing to close, and Close copes with that.
    d->pty.Close();
}

// Read without the lock, because Start and Stop alone change it, not the simulator's thread. It is
// empty before Start and after Stop.
QString RadioSim::DevicePath() const { return d->pty.device; }

QString RadioSim::TerminalPath() const { return d->pty.terminal; }

// The items, the mode and the characters already queued stay; the progress of the faults starts
// over. That ends a flood or a trickle and revives a dead link, so a test can let the radio fail
// and then recover.
void RadioSim::SetConfig(const Config& config)
{
    std::lock_guard<std::mutex> lock(d->m);
    d->config = config;
    d->faultCounts.clear();
    d->flooding = false;
    d->trickling = false;
    d->r00Answered = false;
    d->badChecksumSent = false;
    d->sentForDeadLink = 0;
    d->applyConfig();
}

Config RadioSim::CurrentConfig() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->config;
}

QStringList RadioSim::Commands() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->commands;
}

void RadioSim::ClearCommands()
{
    std::lock_guard<std::mutex> lock(d->m);
    d->commands.clear();
}

// For a trunked radio this is the view: the radio's own items and those of the selected network.
// NetworkItems gives the others.
std::map<int, QByteArray> RadioSim::Items() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->items;
}

std::map<int, QByteArray> RadioSim::NetworkItems(int n) const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->networkItems(n);
}

// The highest network that holds something, not a count: with items in networks 1 and 3 alone the
// result is 3.
int RadioSim::NetworkCount() const
{
    std::lock_guard<std::mutex> lock(d->m);
    int held = 0;
    for (int n = 1; n <= 4; ++n)
        if (!d->networkItems(n).empty())
            held = n;
    return held;
}

int RadioSim::SelectedNetwork() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->selected;
}

// An item the radio does not hold and one without data both give empty bytes; HasItem tells them
// apart.
QByteArray RadioSim::Item(int item) const
{
    std::lock_guard<std::mutex> lock(d->m);
    const auto it = d->items.find(item);
    return it == d->items.end() ? QByteArray() : it->second;
}

bool RadioSim::HasItem(int item) const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->items.count(item) > 0;
}

bool RadioSim::InProgrammingMode() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->state == Impl::State::Programming;
}

bool RadioSim::InTestMode() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->state == Impl::State::Test;
}

// No value means that the command was not received or was answered by a configured reply; an empty
// text means that it came without arguments. The channel select "*" is stored under
// kChannelSelect.
std::optional<QString> RadioSim::TestArguments(int command) const
{
    std::lock_guard<std::mutex> lock(d->m);
    const auto it = d->testArgs.find(command);
    if (it == d->testArgs.end())
        return std::nullopt;
    return it->second;
}

void RadioSim::QueueSamples(const QStringList& samples)
{
    std::lock_guard<std::mutex> lock(d->m);
    for (const QString& s : samples)
        d->samples.push_back(s);
}

// Counts characters as they are read from the terminal, so on a paced line it can run ahead of the
// commands handled.
qint64 RadioSim::CharactersReceived() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->received;
}

qint64 RadioSim::CharactersSent() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->sent;
}

void RadioSim::ResetCounters()
{
    std::lock_guard<std::mutex> lock(d->m);
    d->received = 0;
    d->sent = 0;
    d->firstExchange.reset();
    d->lastExchange.reset();
}

// Zero before the first exchange, and also if there was only one, since both moments are then the
// same.
double RadioSim::ExchangeSeconds() const
{
    std::lock_guard<std::mutex> lock(d->m);
    if (!d->firstExchange || !d->lastExchange)
        return 0;
    return std::chrono::duration<double>(*d->lastExchange - *d->firstExchange).count();
}

// Writes the view in the form ReadNetworkDataFile reads, with an empty header. Items() copies
// under the lock and returns, so the file is written without holding up the simulator, and a
// commit hook can call this. False also if fewer bytes were taken than the text has.
bool RadioSim::DumpImage(const QString& path) const
{
    const auto items = Items();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = "***\r\n---\r\n";
    for (const auto& [item, data] : items)
        for (const QString& l : RecordLines(item, data))
            text += l.toLatin1() + "\r\n";
    return f.write(text) == text.size();
}

// The loop copies the hook in each round, so one that is already being called finishes even if it
// is replaced here, and a new one takes effect from the next round on.
void RadioSim::SetCommitHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(d->m);
    d->commitHook = std::move(hook);
}

void RadioSim::SetCommandHook(std::function<void(const QString&)> hook)
{
    std::lock_guard<std::mutex> lock(d->m);
    d->commandHook = std::move(hook);
}

// The number depends on the database version and the model, so it should be asked again after a
// change of configuration or seed.
int RadioSim::SerialItem() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->serialItem();
}

int RadioSim::CbSerialItem() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->cbSerialItem();
}

int RadioSim::BandItem() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->bandItem();
}

// The same rule that write() and commit() use, so a test can tell which items a commit leaves in
// place on this account.
bool RadioSim::IsReadOnlyItem(int item) const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->readOnly(item);
}

} // namespace radiosim

/*
 * Simulates a radio's boot loader on a pseudo-terminal, so a programming tool can open the device
 * path and talk to it as if to a serial port. One worker thread moves bytes both ways: input
 * passes through timing and line-rate checks to a mode-dependent byte handler, which collects
 * frames, carries out commands on an in-memory flash and queues replies. Each queued byte carries
 * the rate it must leave at, because changes of line rate are part of the protocol. The public
 * methods share the worker's state through one mutex, and the pseudo-terminal exists between Start
 * and Stop. A command-line parser at the end fills the same configuration that the simulator
 * takes.
 */
#include "BootSim.h"

#include "Pty.h"

#include <QRegularExpression>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace radiosim {

namespace {

using Clock = std::chrono::steady_clock;

// Turns a termios speed constant into a baud number. An unlisted speed gives 0, which is why the
// byte-time calculations test for a rate above 0 before they divide.
int RateOf(speed_t s)
{
    switch (s) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return 0;
    }
}

// Numbers travel high byte first: Word(0x8104) gives 81 04, and Long sends the high word before
// the low one.
QByteArray Word(uint16_t w) { return QByteArray(1, static_cast<char>(w >> 8)) + QByteArray(1, static_cast<char>(w & 0xFF)); }
QByteArray Long(uint32_t v) { return Word(static_cast<uint16_t>(v >> 16)) + Word(static_cast<uint16_t>(v)); }

// Adds the bytes as big-endian 16-bit words, drops the carry above 16 bits and inverts the result.
// For 30 01 00 10 the sum is 0x3001 + 0x0010 = 0x3011, so the checksum is 0xFFFF - 0x3011 =
// 0xCFEE. An odd last byte counts as the high half of a word.
uint16_t Checksum(const QByteArray& bytes)
{
    uint32_t sum = 0;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const uint8_t hi = static_cast<uint8_t>(bytes[i]);
        const uint8_t lo = i + 1 < bytes.size() ? static_cast<uint8_t>(bytes[i + 1]) : 0;
        sum += static_cast<uint32_t>(hi << 8 | lo);
    }
    return static_cast<uint16_t>(0xFFFF - (sum & 0xFFFF));
}

// A frame is type, payload length in 16-bit words, payload, then the checksum over everything
// before it. The length is a single byte, so it can express at most 255 words.
QByteArray ReplyFrame(uint8_t type, const QByteArray& payload)
{
    QByteArray f;
    f.append(static_cast<char>(type));
    f.append(static_cast<char>(payload.size() / 2));
    f.append(payload);
    return f + Word(Checksum(f));
}

// Closes a reply, and alone it is the plain acknowledgement. Error replies carry it too, after
// their two-byte word.
const QByteArray kEnd("\xAF\xAF", 2);
const QByteArray kBusy("\xAE\xAE", 2);
const QByteArray kPrompt("KV BOOT*");
// Its first byte is the '!' that feed acts on in Reset mode; the other two may follow on the line
// and are swallowed there, so that they don't count as application or frame data.
const QByteArray kSpecialEntry("\x21\x5A\x21", 3);

// How long a line rate counts for bytes that arrive after the program left
// it (the terminal hands bytes on a moment after they were written, more so
// on a loaded machine).
constexpr auto kRateMemory = std::chrono::milliseconds(100);

} // namespace

// Holds the protocol state and the worker's loop. The mutex m guards what both the worker and the
// public methods touch; feed, send and the helpers they call take no lock themselves, so the
// caller must hold m once the thread runs. The mutex is not recursive, so locking inside them
// would deadlock.
struct BootSim::Impl {
    // '^' leads from Normal to Reset, and '!' from there to AppLoad or straight to Upgrade,
    // depending on the configuration. The end of the application leads from AppLoad to Upgrade,
    // and command 36 leads back to Normal.
    enum class Mode { Normal, Reset, AppLoad, Upgrade };
    struct Out {
        Clock::time_point due;
        char c;
        int rate;
        std::optional<Clock::time_point> mismatchSince; // when it first waited for its rate
        Clock::duration grace = std::chrono::milliseconds(50); // how long it waits for its rate
    };

    mutable std::mutex m;
    BootConfig config;
    Mode mode = Mode::Normal;
    // The rate the simulator itself works at. It is separate from the rate the program has set on
    // the terminal, which lineRate reads; bytes get through when the two agree.
    int rate = 19200;

    Pty pty;
    std::thread thread;
    std::atomic<bool> running{false};

    std::deque<Out> out;
    // Bytes from the program, each with the time it is taken (paced) and
    // the rate it arrived at: a paced byte is judged by its arrival rate,
    // not by the rate the line runs at when its time comes (the program may
    // re-open the port meanwhile, as it does after the restart command).
    struct In {
        Clock::time_point due;
        char c;
        int rate;
    };
    std::deque<In> in;
    // When the last queued byte will have left the line. The next one is scheduled after it, so
    // replies queued close together don't overlap when paced.
    Clock::time_point lastOut{};
    // While a byte that came in is handled: the moment it came.
    std::optional<Clock::time_point> answering;
    Clock::time_point lastIn{};

    // Line rates seen lately: bytes reach the simulator a moment after the
    // program wrote them, and the program may change the rate at once after
    // writing (a restart command, then the port at 19200).
    std::deque<std::pair<Clock::time_point, int>> rateHistory;

    QByteArray frame;
    Clock::time_point lastFrameByte{};
    QByteArray app;
    QByteArray lastApp;
    Clock::time_point lastAppByte{};
    // How many bytes of kSpecialEntry may still follow the '!': 2 selects index 1, then 1 selects
    // index 2.
    int skipEntry = 0;
    QStringList received;

    // One entry per byte, from the lowest region start to the highest region end, gaps between
    // regions included. An address maps to index (address - base) * wordBytes.
    std::vector<uint8_t> flash;
    uint32_t base = 0;
    // Block numbers that commands may erase and write. A number that is absent means a locked
    // block.
    std::set<int> unlocked;
    // Byte index into flash where the next write goes, or -1 while no valid start address has been
    // set.
    int64_t writePos = -1;
    bool inflating = false;
    bool inflaterOpen = false;
    z_stream inflater{};
    // Counts write commands across the whole life of the object, so lockedWrites refuses the first
    // few overall, not the first few of each session.
    int writes = 0;
    qint64 rx = 0;
    qint64 tx = 0;

    ~Impl() { closeInflater(); }

    // The flag makes repeated calls harmless, as inflateEnd must run only on a stream that
    // inflateInit has set up.
    void closeInflater()
    {
        if (inflaterOpen)
            inflateEnd(&inflater);
        inflaterOpen = false;
    }

    // Asks the terminal itself, since the program sets its baud rate there and nothing reports the
    // change. Gives 0 when the terminal is closed or the speed is not in RateOf.
    int lineRate() const
    {
        termios tio{};
        if (pty.slave < 0 || ::tcgetattr(pty.slave, &tio) != 0)
            return 0;
        return RateOf(cfgetospeed(&tio));
    }

    // The rate the bytes read now were sent at, as far as it can be told:
    // the simulator's own rate when the line ran at it a moment ago.
    int arrivalRate(int now)
    {
        // Suppose the program writes at 115200 and at once switches to 19200. The read then sees
        // 19200, but 115200 is still in the history from under 100 ms ago, so the bytes count as
        // sent at 115200 if that is the rate listened at.
        const Clock::time_point t = Clock::now();
        rateHistory.emplace_back(t, now);
        while (!rateHistory.empty() && t - rateHistory.front().first > kRateMemory)
            rateHistory.pop_front();
        // The rate the simulator listens at: its own, or before a reset the
        // one its reset answer needs.
        const int listening = mode == Mode::Normal ? (config.resetOnlyAt9600 ? 9600 : 19200) : rate;
        if (now == listening)
            return now;
        for (const auto& [when, r] : rateHistory)
            if (r == listening)
                return r;
        return now;
    }

    // Sizes the flash and fills it with 0xFF, the erased state, so earlier contents are lost. One
    // region of 16 blocks of 0x10000 from 0x100000 with 2 bytes per address gives base 0x100000
    // and 0x200000 bytes.
    void layoutFlash()
    {
        if (config.flash.empty()) {
            flash.clear();
            base = 0;
            return;
        }
        uint32_t lo = UINT32_MAX;
        // 64 bits wide, because a region may end exactly at 0x100000000, which would wrap to 0 in
        // 32 bits.
        uint64_t hi = 0;
        for (const FlashRegion& r : config.flash) {
            lo = std::min(lo, r.start);
            hi = std::max<uint64_t>(hi, uint64_t(r.start) + uint64_t(r.blockLength) * uint64_t(r.blocks));
        }
        base = lo;
        flash.assign(static_cast<size_t>((hi - lo) * static_cast<uint64_t>(config.wordBytes)), 0xFF);
    }

    // Block number of an address, -1 outside the flash.
    int blockOf(uint64_t address) const
    {
        // Blocks are numbered from 0 straight through the regions in configuration order. With 16
        // blocks of 0x10000 from 0x100000, address 0x130000 is block 3, and a second region starts
        // at block 16.
        int id = 0;
        for (const FlashRegion& r : config.flash) {
            if (address >= r.start && address < uint64_t(r.start) + uint64_t(r.blockLength) * uint64_t(r.blocks))
                return id + static_cast<int>((address - r.start) / r.blockLength);
            id += r.blocks;
        }
        return -1;
    }

    // Address range of a block.
    bool blockRange(int block, uint64_t& start, uint64_t& length) const
    {
        int id = 0;
        for (const FlashRegion& r : config.flash) {
            if (block < id + r.blocks) {
                start = r.start + uint64_t(block - id) * r.blockLength;
                length = r.blockLength;
                // A negative number lands in the first region's branch, and this comparison turns
                // it down.
                return block >= id;
            }
            id += r.blocks;
        }
        return false;
    }

    // Queues bytes that may leave only at atRate; the loop does the writing. Grace is how long a
    // byte waits for the line to reach that rate before it is dropped.
    void send(const QByteArray& bytes, int atRate, Clock::duration delay = Clock::duration::zero(),
              Clock::duration grace = std::chrono::milliseconds(50))
    {
        if (config.silent)
            return;
        // A reply starts when the byte that asks for it has come off the
        // line, not when this thread got round to it.
        Clock::time_point t = (answering ? *answering : Clock::now()) + delay;
        // A byte takes ten bit times, with its start and stop bits, so about 1.04 ms at 9600 baud.
        // Without pacing the byte time is zero.
        const auto byteTime = config.pace && atRate > 0
            ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / atRate))
            : Clock::duration::zero();
        for (char c : bytes) {
            lastOut = std::max(lastOut, t) + byteTime;
            out.push_back({config.pace ? lastOut : t, c, atRate, std::nullopt, grace});
        }
    }
    void reply(const QByteArray& bytes) { send(bytes, rate); }
    // The word is given as hex text: "8104" goes out as 81 04 AF AF, with no frame or checksum
    // around it.
    void errorWord(const QString& word) { reply(QByteArray::fromHex(word.toLatin1()) + kEnd); }

    // Starts an upgrade session with every block locked and no write address. The flash contents
    // stay as they were.
    void toUpgrade(int atRate)
    {
        mode = Mode::Upgrade;
        rate = atRate;
        frame.clear();
        unlocked.clear();
        writePos = -1;
        inflating = false;
    }

    // ---- Bytes from the program ----

    void feed(char c, int atLineRate)
    {
        if (config.silent)
            return;
        const uint8_t b = static_cast<uint8_t>(c);
        switch (mode) {
        case Mode::Normal:
        case Mode::Reset: {
            if (b == 0x5E) {
                // The reset byte is judged against a fixed rate, not against the current one,
                // since this exchange is what sets the rate for the steps that follow.
                const int answerRate = config.resetOnlyAt9600 ? 9600 : 19200;
                if (atLineRate != answerRate || config.inUpgradeMode)
                    return;
                received << QStringLiteral("^");
                rate = answerRate;
                mode = Mode::Reset;
                send(QByteArray(1, config.resetAnswer), answerRate);
                return;
            }
            if (mode == Mode::Reset && b == 0x21 && atLineRate == rate) {
                received << QStringLiteral("!");
                // The '!' just handled was the first byte of the entry sequence, so two may
                // remain.
                skipEntry = 2;
                send(kPrompt, rate);
                if (config.wantsUpgradeApp) {
                    mode = Mode::AppLoad;
                    app.clear();
                    lastAppByte = Clock::now();
                } else {
                    // With no application to load, the prompt is followed at once by the answer
                    // that opens upgrade mode.
                    send(QByteArrayLiteral("?") + kEnd, rate);
                    toUpgrade(rate);
                }
            }
            return;
        }
        case Mode::AppLoad:
            if (atLineRate != rate)
                return;
            // Only an unbroken run right after the '!' is skipped. The first byte that differs
            // ends the skipping for good, so the same values later in the data are kept.
            if (skipEntry > 0 && c == kSpecialEntry[3 - skipEntry]) {
                --skipEntry;
                return;
            }
            skipEntry = 0;
            app.append(c);
            lastAppByte = Clock::now();
            // A configured size ends the application by count. With size 0 the loop ends it after
            // a pause on the line instead.
            if (config.upgradeAppBytes > 0 && app.size() >= config.upgradeAppBytes)
                appDone();
            return;
        case Mode::Upgrade:
            if (atLineRate != rate)
                return;
            if (skipEntry > 0 && frame.isEmpty() && c == kSpecialEntry[3 - skipEntry]) {
                --skipEntry;
                return;
            }
            skipEntry = 0;
            frame.append(c);
            lastFrameByte = Clock::now();
            // Type, count and checksum take 4 bytes and each counted word takes 2. So 30 01 00 10
            // CF EE is complete at 4 + 2 * 1 = 6 bytes.
            if (frame.size() >= 2 && frame.size() == 4 + 2 * static_cast<uint8_t>(frame[1])) {
                // The buffer is emptied before the command runs, because the command may change
                // the mode or the rate and the next byte must start a new frame.
                const QByteArray f = frame;
                frame.clear();
                handleFrame(f);
            }
            return;
        }
    }

    // Keeps the received image for UpgradeApplication, acknowledges it and opens upgrade mode at
    // the same rate.
    void appDone()
    {
        received << QStringLiteral("app");
        lastApp = app;
        app.clear();
        send(kEnd, rate);
        toUpgrade(rate);
    }

    // Runs one complete frame. It is recorded before any check, so the received list also shows
    // frames that are then refused.
    void handleFrame(const QByteArray& f)
    {
        received << QString::fromLatin1(f.toHex().toUpper());
        if (Checksum(f.left(f.size() - 2)) != static_cast<uint16_t>(static_cast<uint8_t>(f[f.size() - 2]) << 8
                                                                     | static_cast<uint8_t>(f[f.size() - 1]))) {
            errorWord(QStringLiteral("8002"));
            return;
        }
        const int code = static_cast<uint8_t>(f[0]);
        const QByteArray data = f.mid(2, f.size() - 4);
        // A configured error is answered before the command is looked at, so a command forced to
        // fail changes nothing in the simulator.
        const auto forced = config.errorWords.find(code);
        if (forced != config.errorWords.end()) {
            errorWord(forced->second);
            return;
        }
        auto word = [&](qsizetype i) {
            return static_cast<uint16_t>(static_cast<uint8_t>(data[i]) << 8 | static_cast<uint8_t>(data[i + 1]));
        };
        switch (code) {
        case 0x30: {
            // The word is the rate divided by 1200: 0x0010 asks for 19200 and 0x0060 for 115200.
            // Any payload other than one word gives 0 and is refused.
            const int newRate = data.size() == 2 ? word(0) * 1200 : 0;
            const bool known = newRate == 9600 || newRate == 19200 || newRate == 57600 || newRate == 115200;
            if (!known || std::count(config.refusedRates.begin(), config.refusedRates.end(), newRate) > 0) {
                errorWord(QStringLiteral("8101"));
                return;
            }
            // Set before the reply is queued, so the acknowledgement goes out at the new rate. The
            // program has to switch its port within the byte's grace time to receive it.
            rate = newRate;
            reply(kEnd);
            return;
        }
        case 0x31: {
            QByteArray r;
            for (int k = 0; k < config.busyMarkers; ++k)
                r += kBusy;
            for (const BootComponent& c : config.components) {
                // The payload is the id as 16-bit characters with a zero word after it, then
                // address, status and, if configured, the two ids. A two-character id with ids
                // makes 4 + 2 + 4 + 2 + 2 = 14 bytes, sent as 7 words.
                QByteArray payload;
                for (QChar ch : c.productId)
                    payload += Word(ch.unicode());
                payload += Word(0);
                payload += Long(static_cast<uint32_t>(c.address));
                payload += Word(static_cast<uint16_t>(c.status));
                if (c.withIds) {
                    payload.append(static_cast<char>(c.network));
                    payload.append(static_cast<char>(c.device));
                }
                r += ReplyFrame(0x43, payload);
            }
            reply(r + kEnd);
            return;
        }
        case 0x32:
        case 0x39:
            // Each payload word is a block number. Numbers outside the flash are accepted here;
            // erasing or writing finds them out later.
            for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
                if (code == 0x32)
                    unlocked.insert(word(i));
                else
                    unlocked.erase(word(i));
            }
            reply(kEnd);
            return;
        case 0x33: {
            QByteArray r;
            for (int k = 0; k < config.busyMarkers; ++k)
                r += kBusy;
            for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
                uint64_t start = 0;
                uint64_t length = 0;
                // The blocks are taken in order, so those before a locked or unknown one are
                // already erased when the error goes out.
                if (!unlocked.count(word(i)) || !blockRange(word(i), start, length)) {
                    reply(r + QByteArray::fromHex("8104") + kEnd);
                    return;
                }
                const size_t from = static_cast<size_t>((start - base) * config.wordBytes);
                std::fill_n(flash.begin() + static_cast<std::ptrdiff_t>(from), length * config.wordBytes, 0xFF);
            }
            reply(r + kEnd);
            return;
        }
        case 0x3C:
            if (!config.inflate) {
                errorWord(QStringLiteral("8001"));
                return;
            }
            // A compressed write sets its address just as a plain one does. Only the inflater
            // set-up below differs.
            [[fallthrough]];
        case 0x34: {
            // The address is counted in flash addresses, not bytes. With base 0x100000 and 2 bytes
            // per address, 0x100100 becomes writePos 0x200.
            const uint32_t address = data.size() == 4 ? (uint32_t(word(0)) << 16 | word(2)) : 0;
            if (data.size() != 4 || blockOf(address) < 0) {
                // Forgets any earlier address, so data sent after a refused one gets 8109 and does
                // not land at the old place.
                writePos = -1;
                errorWord(QStringLiteral("8106"));
                return;
            }
            writePos = static_cast<int64_t>(address - base) * config.wordBytes;
            // Each new address starts a new stream; one left over from an earlier transfer would
            // go on with the wrong dictionary and position.
            closeInflater();
            inflating = code == 0x3C;
            if (inflating) {
                inflater = z_stream{};
                inflaterOpen = inflateInit(&inflater) == Z_OK;
            }
            reply(kEnd);
            return;
        }
        case 0x35:
        case 0x3D: {
            if (code == 0x3D && !config.inflate) {
                errorWord(QStringLiteral("8001"));
                return;
            }
            // Data must match the kind of address command before it: 35 goes with 34, and 3D with
            // 3C.
            if (writePos < 0 || (code == 0x3D) != inflating) {
                errorWord(QStringLiteral("8109"));
                return;
            }
            // Plays a flash that is still locked for the first lockedWrites data commands.
            // Commands turned down by the checks above don't use up this count.
            if (writes++ < config.lockedWrites) {
                errorWord(QStringLiteral("8104"));
                return;
            }
            QByteArray bytes = data;
            if (code == 0x3D) {
                bytes.clear();
                // The inflater keeps its state between frames, so one compressed stream can run
                // over many data commands. The cast is needed because zlib's input pointer is not
                // const by default; inflate only reads from it.
                inflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
                inflater.avail_in = static_cast<uInt>(data.size());
                char buf[16384];
                int rc = Z_OK;
                // One frame may unpack to far more than the buffer holds, so the output is
                // gathered in pieces of up to 16384 bytes.
                while (inflater.avail_in > 0 && rc == Z_OK) {
                    inflater.next_out = reinterpret_cast<Bytef*>(buf);
                    inflater.avail_out = sizeof buf;
                    rc = inflate(&inflater, Z_NO_FLUSH);
                    bytes.append(buf, static_cast<qsizetype>(sizeof buf - inflater.avail_out));
                }
                // The even-length pad after the end of the stream is not data.
                if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                    errorWord(QStringLiteral("8108"));
                    return;
                }
            }
            // Checked block by block: the bytes of a block that is unlocked go
            // in at once.
            qsizetype done = 0;
            while (done < bytes.size()) {
                // Splits the data at block ends. With 2 bytes per address and blocks of 0x10000,
                // 0x20 bytes at writePos 0x1FFF0 put 0x10 into the first block, which ends at
                // 0x20000, and the rest into the next. If that next one is locked, the first 0x10
                // bytes stay written and writePos stands at 0x20000.
                const uint64_t address = base + static_cast<uint64_t>(writePos) / config.wordBytes;
                const int block = blockOf(address);
                uint64_t start = 0;
                uint64_t length = 0;
                if (block < 0 || !blockRange(block, start, length)) {
                    errorWord(QStringLiteral("8106"));
                    return;
                }
                if (!unlocked.count(block)) {
                    errorWord(QStringLiteral("8104"));
                    return;
                }
                const int64_t blockEnd = static_cast<int64_t>((start + length - base) * config.wordBytes);
                const qsizetype n = static_cast<qsizetype>(std::min<int64_t>(bytes.size() - done, blockEnd - writePos));
                std::copy_n(bytes.constData() + done, n, flash.begin() + static_cast<std::ptrdiff_t>(writePos));
                writePos += n;
                done += n;
            }
            reply(kEnd);
            return;
        }
        case 0x36:
            // The restart gets no acknowledgement of its own; what may follow is the announcement
            // below, which waits up to a second for its rate where other replies wait 50 ms.
            mode = Mode::Normal;
            closeInflater();
            rate = 19200;
            // The restarted radio announces itself at 19200 unless it is of
            // the kind that answers only at 9600. The program sets 19200
            // right after the command; a loaded machine may take a while.
            if (!config.resetOnlyAt9600)
                send(QByteArray(1, 'v'), 19200, std::chrono::milliseconds(20), std::chrono::seconds(1));
            return;
        case 0x37: {
            // Lists every block by start address and length, 8 bytes each, in the numbering that
            // blockOf uses.
            QByteArray payload;
            int id = 0;
            for (const FlashRegion& r : config.flash)
                for (int k = 0; k < r.blocks; ++k, ++id)
                    payload += Long(r.start + uint32_t(k) * r.blockLength) + Long(r.blockLength);
            reply(ReplyFrame(0x49, payload) + kEnd);
            return;
        }
        case 0x3E: {
            if (!config.regions) {
                errorWord(QStringLiteral("8001"));
                return;
            }
            // Describes whole regions: their count, then start, block length in units of 256 and
            // number of blocks less one. The region 0x100000:0x10000:16 becomes 0001, 00100000,
            // 0100, 000F.
            QByteArray payload = Word(static_cast<uint16_t>(config.flash.size()));
            for (const FlashRegion& r : config.flash)
                payload += Long(r.start) + Word(static_cast<uint16_t>(r.blockLength / 256))
                    + Word(static_cast<uint16_t>(r.blocks - 1));
            reply(ReplyFrame(0x49, payload) + kEnd);
            return;
        }
        // Acknowledged without any effect on the simulator's state.
        case 0x38:
        case 0x3A: reply(kEnd); return;
        case 0x40:
            if (!config.reply40.isEmpty())
                errorWord(config.reply40);
            else
                reply(kEnd);
            return;
        case 0x42:
            if (!config.reply42.isEmpty())
                errorWord(config.reply42);
            else
                reply(kEnd);
            return;
        default: errorWord(QStringLiteral("8001")); return;
        }
    }

    // ---- The loop ----

    void loop()
    {
        char buf[4096];
        while (running.load()) {
            const int line = lineRate();
            {
                std::lock_guard<std::mutex> lock(m);
                rateHistory.emplace_back(Clock::now(), line);
                while (rateHistory.size() > 1 && Clock::now() - rateHistory.front().first > kRateMemory)
                    rateHistory.pop_front();
                const Clock::time_point now = Clock::now();
                // Output leaves only while the line runs at the rate it was
                // sent at; what waits longer than a moment at another rate is
                // lost, as the receiver could not have read it.
                QByteArray chunk;
                // A byte waiting for its rate holds back those behind it, so the order is kept.
                // Bytes that may go are gathered and written together.
                while (!out.empty() && out.front().due <= now) {
                    Out& front = out.front();
                    if (front.rate != line) {
                        if (!front.mismatchSince)
                            front.mismatchSince = now;
                        if (now - *front.mismatchSince < front.grace)
                            break;
                        out.pop_front();
                        continue;
                    }
                    chunk.append(front.c);
                    out.pop_front();
                }
                qsizetype written = 0;
                // A write may take only part of the chunk. The rest returns to the front of the
                // queue from last to first, which restores its order.
                while (written < chunk.size()) {
                    const ssize_t n = ::write(pty.master, chunk.constData() + written, static_cast<size_t>(chunk.size() - written));
                    if (n <= 0) {
                        // The terminal is full: keep the rest for later.
                        for (qsizetype k = chunk.size() - 1; k >= written; --k)
                            out.push_front({now, chunk[k], line, std::nullopt});
                        break;
                    }
                    written += n;
                    tx += n;
                }
                while (!in.empty() && in.front().due <= now) {
                    // Replies made inside feed are timed from the moment the byte came off the
                    // line. The value is cleared straight after, so that answers sent for other
                    // reasons start from the current time.
                    answering = in.front().due;
                    feed(in.front().c, in.front().rate);
                    answering.reset();
                    in.pop_front();
                }
                // A frame that stops halfway is given up after 500 ms, and the next byte starts a
                // new one. Otherwise one lost byte would shift every later frame.
                if (mode == Mode::Upgrade && !frame.isEmpty() && now - lastFrameByte > std::chrono::milliseconds(500)) {
                    frame.clear();
                    errorWord(QStringLiteral("8003"));
                }
                // Where no size is configured, 200 ms of silence after at least one byte marks the
                // end of the application.
                if (mode == Mode::AppLoad && config.upgradeAppBytes == 0 && !app.isEmpty()
                    && now - lastAppByte > std::chrono::milliseconds(200))
                    appDone();
            }
            // Wakes at least every 2 ms, since a change of baud rate by the program does not wake
            // ppoll, and both the rate history and waiting output depend on noticing it soon.
            Clock::time_point next = Clock::now() + std::chrono::milliseconds(2);
            {
                std::lock_guard<std::mutex> lock(m);
                if (!in.empty())
                    next = std::min(next, in.front().due);
                if (!out.empty())
                    next = std::min(next, std::max(Clock::now(), out.front().due));
            }
            const auto wait = std::max(Clock::duration::zero(), next - Clock::now());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
            timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            pollfd fds[2] = {{pty.master, POLLIN, 0}, {pty.wake[0], POLLIN, 0}};
            const int r = ::ppoll(fds, 2, &ts, nullptr);
            if (r < 0 && errno != EINTR)
                break;
            // Stop writes to this end to break the sleep, so the loop ends without waiting for
            // data.
            if (fds[1].revents & POLLIN)
                break;
            if (fds[0].revents & POLLIN) {
                const ssize_t n = ::read(pty.master, buf, sizeof buf);
                if (n > 0) {
                    // Read again, as the program may have changed the rate during the sleep.
                    const int lineNow = lineRate();
                    std::lock_guard<std::mutex> lock(m);
                    const int arrivalRate = this->arrivalRate(lineNow);
                    const Clock::time_point t = Clock::now();
                    const auto byteTime = config.pace && arrivalRate > 0
                        ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / arrivalRate))
                        : Clock::duration::zero();
                    for (ssize_t k = 0; k < n; ++k) {
                        // Before an upgrade session bytes of any rate are queued, because feed
                        // compares the reset byte with its own fixed rate. Bytes dropped here are
                        // not counted in rx.
                        if (arrivalRate != rate && mode != Mode::Normal && mode != Mode::Reset)
                            continue; // garbled at the wrong rate
                        ++rx;
                        // Spreads a burst out over line time: 4096 bytes read at once at 9600 baud
                        // fall due over about 4.3 seconds.
                        lastIn = std::max(lastIn, t) + byteTime;
                        in.push_back({config.pace ? lastIn : t, buf[k], arrivalRate});
                    }
                    // The rate at arrival decides; a reset byte is judged by it.
                    if (!config.pace && !in.empty()) {
                        while (!in.empty()) {
                            feed(in.front().c, arrivalRate);
                            in.pop_front();
                        }
                    }
                }
            }
        }
    }
};

BootSim::BootSim(BootConfig config)
    : d(std::make_unique<Impl>())
{
    // No lock is needed, as the worker does not exist yet. The flash is laid out from the
    // configuration just stored, so this order matters.
    d->config = std::move(config);
    d->layoutFlash();
    if (d->config.inUpgradeMode)
        d->toUpgrade(d->config.upgradeRate);
}

// Stopping joins the worker before the state it uses is freed.
BootSim::~BootSim() { Stop(); }

// Returns true at once if already running. Otherwise it opens the terminal and starts the worker;
// if opening fails it returns false and no thread is started.
bool BootSim::Start(QString* error)
{
    if (d->running.load())
        return true;
    if (!d->pty.Open(error))
        return false;
    // The line starts as a serial port does, at 9600 baud.
    termios tio{};
    if (::tcgetattr(d->pty.slave, &tio) == 0) {
        ::cfsetspeed(&tio, B9600);
        ::tcsetattr(d->pty.slave, TCSANOW, &tio);
    }
    // Set before the thread starts, because the loop tests it first and would end at once if it
    // were still false.
    d->running = true;
    d->thread = std::thread([this] {
        SleepOnTime();
        d->loop();
    });
    return true;
}

void BootSim::Stop()
{
    // The exchange lets one caller do the shutdown, so a second Stop skips the join. The terminal
    // is closed after the thread has ended, as the loop still reads and writes its descriptors. No
    // lock is held here: the worker may need it to finish.
    if (d->running.exchange(false)) {
        d->pty.Wake();
        if (d->thread.joinable())
            d->thread.join();
    }
    d->pty.Close();
}

QString BootSim::DevicePath() const { return d->pty.device; }

void BootSim::SetConfig(const BootConfig& config)
{
    std::lock_guard<std::mutex> lock(d->m);
    // Compared before the new configuration overwrites the old. While the number of regions and
    // the bytes per address stay the same, the flash keeps its contents; otherwise it is laid out
    // afresh as 0xFF.
    const bool relayout = config.flash.size() != d->config.flash.size() || config.wordBytes != d->config.wordBytes;
    d->config = config;
    if (relayout || d->flash.empty())
        d->layoutFlash();
    // Turning inUpgradeMode on enters upgrade mode, but turning it off does not leave it.
    if (config.inUpgradeMode && d->mode != Impl::Mode::Upgrade)
        d->toUpgrade(config.upgradeRate);
}

BootConfig BootSim::Config() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->config;
}

void BootSim::PowerCycle(bool f1Held)
{
    std::lock_guard<std::mutex> lock(d->m);
    if (f1Held) {
        // The boot loader announces itself on the line as the program waits
        // for it (19200), then works at its upgrade rate.
        d->toUpgrade(d->config.upgradeRate);
        d->send(kEnd, 19200);
    } else {
        // A plain power-up sends the reset answer unasked and then waits for '!', as if '^' had
        // already been received.
        d->mode = Impl::Mode::Reset;
        d->rate = 19200;
        d->send(QByteArray(1, d->config.resetAnswer), 19200);
    }
}

QStringList BootSim::Received() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->received;
}

void BootSim::ClearReceived()
{
    std::lock_guard<std::mutex> lock(d->m);
    d->received.clear();
}

// Frames are recorded as hex, and the shortest has 4 bytes, so 8 digits or more tell them from the
// "^", "!" and "app" entries. Received takes the lock and returns a copy, so this method must not
// hold the lock itself.
QStringList BootSim::CommandCodes() const
{
    QStringList codes;
    for (const QString& r : Received())
        if (r.size() >= 8)
            codes << r.left(2);
    return codes;
}

// Gives the frames of one command in order of arrival, refused ones included. Code 0x3C is matched
// as the upper-case prefix "3C", the form handleFrame records.
QStringList BootSim::Frames(int code) const
{
    const QString prefix = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    QStringList frames;
    for (const QString& r : Received())
        if (r.size() >= 8 && r.startsWith(prefix))
            frames << r;
    return frames;
}

// Takes a flash address but a count in bytes. The range is cut off at the end of the flash, and an
// address outside it or a negative count gives an empty result.
QByteArray BootSim::Flash(uint32_t address, int byteCount) const
{
    std::lock_guard<std::mutex> lock(d->m);
    if (address < d->base)
        return {};
    const size_t from = static_cast<size_t>(address - d->base) * static_cast<size_t>(d->config.wordBytes);
    if (from >= d->flash.size())
        return {};
    const size_t n = std::min(d->flash.size() - from, static_cast<size_t>(std::max(0, byteCount)));
    return QByteArray(reinterpret_cast<const char*>(d->flash.data() + from), static_cast<qsizetype>(n));
}

// Writes past the protocol: locks are not looked at, writePos stays as it is, and bytes beyond the
// end of the flash are dropped.
void BootSim::FillFlash(uint32_t address, const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(d->m);
    if (address < d->base)
        return;
    size_t at = static_cast<size_t>(address - d->base) * static_cast<size_t>(d->config.wordBytes);
    for (char c : bytes)
        if (at < d->flash.size())
            d->flash[at++] = static_cast<uint8_t>(c);
}

// Any number that has not been unlocked counts as locked, even one that names no block.
bool BootSim::Locked(int block) const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->unlocked.count(block) == 0;
}

bool BootSim::InUpgradeMode() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->mode == Impl::Mode::Upgrade;
}

int BootSim::Rate() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->rate;
}

// The rate the program has set on the terminal, where Rate gives the simulator's own. It reads the
// terminal directly and takes no lock.
int BootSim::LineRate() const { return d->lineRate(); }

QByteArray BootSim::UpgradeApplication() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->lastApp;
}

qint64 BootSim::BytesReceived() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->rx;
}

qint64 BootSim::BytesSent() const
{
    std::lock_guard<std::mutex> lock(d->m);
    return d->tx;
}

void BootSim::ResetCounters()
{
    std::lock_guard<std::mutex> lock(d->m);
    d->rx = 0;
    d->tx = 0;
}

} // namespace radiosim

namespace radiosim {

namespace {

// Reads "0x100" as 256 and "100" as 100. Empty text or stray characters fail, as does a value
// above limit, and value is overwritten even then.
bool ParseCount(const QString& text, qulonglong limit, qulonglong& value)
{
    bool ok = false;
    const QString t = text.trimmed();
    value = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toULongLong(&ok, 16)
                                                                    : t.toULongLong(&ok, 10);
    return ok && value <= limit;
}

} // namespace

QString BootUsage()
{
    return QStringLiteral(
        "usage: radiosim --boot [options]\n"
        "Opens a pseudo-terminal, prints its device path and answers as a radio's boot\n"
        "loader in the firmware download protocol. Numbers are decimal or 0x.. hex.\n"
        "  --component ID:ADDRESS:STATUS:NETWORK[:DEVICE]\n"
        "                          a stored configuration (repeat for more; none: no\n"
        "                          configuration)\n"
        "  --flash START:BLOCKLENGTH:BLOCKS\n"
        "                          a flash region (repeat for more; 0x100000:0x10000:16)\n"
        "  --word-bytes N          bytes a flash address holds (2)\n"
        "  --error CODE:WORD       answer every command CODE (hex) with the error WORD\n"
        "                          (8104)\n"
        "  --pace                  pace both directions at the line rate\n"
        "  --f1                    answer the reset byte only at 9600 baud (a radio that\n"
        "                          needs the F1 power cycle)\n"
        "  --no-regions            refuse command 3E (the program asks with 37)\n"
        "  --dump-unlocked FILE    write the numbers of the flash blocks left unlocked,\n"
        "                          one a line, to FILE when ending\n"
        "  --dump-flash ADDRESS:BYTES:FILE\n"
        "                          write that part of the flash to FILE when ending\n"
        "Ends on SIGINT or SIGTERM.\n");
}

// Reads the options from left to right. On failure it returns false with error set, and out keeps
// whatever the earlier options have put there.
bool ParseBootArguments(const QStringList& args, BootArguments& out, QString& error)
{
    BootConfig& c = out.config;
    bool flashGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        QString v;
        // Every option but these three takes the next argument as its value. An unknown option in
        // last place is therefore reported as lacking a value, not as unknown.
        const bool flag = a == QLatin1String("--pace") || a == QLatin1String("--f1") || a == QLatin1String("--no-regions");
        if (!flag) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value").arg(a);
                return false;
            }
            v = args[++i];
        }
        const QStringList parts = v.split(QLatin1Char(':'));
        qulonglong n[5] = {};
        // Parses count parts, beginning at part from, into n[0] onwards. A missing part reads as
        // empty text and fails.
        auto numbers = [&](qsizetype from, qsizetype count, qulonglong limit) {
            for (qsizetype k = 0; k < count; ++k)
                if (!ParseCount(parts.value(from + k), limit, n[k]))
                    return false;
            return true;
        };
        if (a == QLatin1String("--component")) {
            // Here n holds address, status, network and device in that order. Without a device
            // n[3] is still 0 and passes its limit, and the device is set to 1 below.
            if ((parts.size() != 4 && parts.size() != 5) || parts[0].isEmpty() || !numbers(1, parts.size() - 1, 0x7FFFFFFF)
                || n[1] > 0xFFFF || n[2] > 0xFF || n[3] > 0xFF) {
                error = QStringLiteral("bad component %1").arg(v);
                return false;
            }
            BootComponent b;
            b.productId = parts[0];
            b.address = static_cast<int32_t>(n[0]);
            // Status is given as 16 raw bits and stored signed: 0xFFFF becomes -1, and the
            // component reply turns it back into FF FF.
            b.status = static_cast<int16_t>(static_cast<uint16_t>(n[1]));
            b.network = static_cast<int>(n[2]);
            b.device = parts.size() == 5 ? static_cast<int>(n[3]) : 1;
            c.components.push_back(b);
        } else if (a == QLatin1String("--flash")) {
            // The block length must be a multiple of 256 because command 3E reports it in units of
            // 256. A zero length would also make blockOf divide by zero.
            if (parts.size() != 3 || !numbers(0, 3, 0xFFFFFFFF) || n[1] == 0 || n[1] % 256 != 0 || n[2] < 1
                || n[2] > 4096) {
                error = QStringLiteral("bad flash region %1").arg(v);
                return false;
            }
            // The first --flash replaces the regions already in the configuration, and further
            // ones add to it.
            if (!flashGiven)
                c.flash.clear();
            flashGiven = true;
            c.flash.push_back({static_cast<uint32_t>(n[0]), static_cast<uint32_t>(n[1]), static_cast<int>(n[2])});
        } else if (a == QLatin1String("--word-bytes")) {
            if (!numbers(0, 1, 4) || (n[0] != 1 && n[0] != 2 && n[0] != 4)) {
                error = QStringLiteral("word bytes must be 1, 2 or 4");
                return false;
            }
            c.wordBytes = static_cast<int>(n[0]);
        } else if (a == QLatin1String("--error")) {
            bool ok = false;
            // The code is read as hex even without a prefix, so 35 means 0x35. The word must be
            // four hex digits, which errorWord turns into two bytes; giving the same code again
            // replaces its word.
            const int code = parts.value(0).toInt(&ok, 16);
            static const QRegularExpression word(QStringLiteral("^[0-9A-Fa-f]{4}$"));
            if (parts.size() != 2 || !ok || code < 0 || code > 0xFF || !word.match(parts[1]).hasMatch()) {
                error = QStringLiteral("bad error %1").arg(v);
                return false;
            }
            c.errorWords[code] = parts[1].toUpper();
        } else if (a == QLatin1String("--pace")) {
            c.pace = true;
        } else if (a == QLatin1String("--f1")) {
            c.resetOnlyAt9600 = true;
        } else if (a == QLatin1String("--no-regions")) {
            c.regions = false;
        } else if (a == QLatin1String("--dump-unlocked")) {
            if (v.isEmpty()) {
                error = QStringLiteral("--dump-unlocked needs a file");
                return false;
            }
            out.unlockedPath = v;
        } else if (a == QLatin1String("--dump-flash")) {
            // The limit keeps the byte count within the int it is stored in.
            if (parts.size() < 3 || !numbers(0, 2, 0x7FFFFFFF) || n[1] == 0) {
                error = QStringLiteral("bad flash dump %1").arg(v);
                return false;
            }
            // The path is joined back together, so it may contain colons: 0x100000:512:/tmp/a:b
            // writes to /tmp/a:b.
            out.dumps.push_back({static_cast<uint32_t>(n[0]), static_cast<int>(n[1]), parts.mid(2).join(QLatin1Char(':'))});
        } else {
            error = QStringLiteral("unknown option %1").arg(a);
            return false;
        }
    }
    return true;
}

} // namespace radiosim

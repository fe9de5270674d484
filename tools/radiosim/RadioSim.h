#pragma once
// A simulated KV4700 conventional radio in programming mode, for tests and
// benchmarks of the programming link. It opens a pseudo-terminal and speaks
// the radio's side of the programming protocol on it:
//
//   "^"            -> "v" (first step of entering programming mode); in
//                     programming mode it leaves it, without a reply
//   "#"            -> ">" (programming mode entered)
//   "l" CR         -> list lines "LL" + count + item numbers, CR each, ">"
//   "r" NN CR      -> record lines of item NN (32 data bytes a line), ">"
//   "b" CR         -> ">" (begin writing)
//   "w" record CR  -> ">" once the record has been checked and kept
//   "e" CR         -> ">" (end writing: the written items replace the
//                     configuration; read-only items and an unwritten band
//                     item stay)
//   error replies  -> "{" code "}" CR ">"
//
// The calibration radio (Config::calibration) answers the same programming
// mode with the calibration database version in its identity record and the
// band, serial-number and calibration items (2A/40, 27/3D, 32/49, 2C/47 by
// its numbering) seeded from a ".v47c" file; its "w" lines take effect at
// once. After "^" it also takes "%" into test mode:
//
//   "%"            -> "-" (test mode entered)
//   CR             -> "-" (or "{C01}" alone, Config::promptOnEmptyLine)
//   N [args] CR    -> the reply of test command N, CR, "-"; a command without
//                     data "-" only, its arguments kept (TestArguments());
//                     an unknown number "{C01}" CR "-"
//   "*" channel CR -> "-" (channel select; the channel kept as the arguments
//                     of kChannelSelect)
//   "^"            -> "v" (test mode left)
//
// The trunked radio (Config::trunked) holds up to four networks, each a
// database of its own items; the identity record (26 or 32 bytes), the band
// item and the radio's own items (serial numbers, 3E, 3F, 47) are the
// radio's, shared by all networks. Besides the commands above it takes
//
//   "d0" N CR      -> ">" (network N, 1 to 4, becomes the target of the
//                     following reads, lists and writes; a network not held
//                     yet is created empty); "{C01}" for another N
//
// Before the first "d0" N network 1 is selected. "l" lists the selected
// network's items and the radio's; "e" replaces the selected network's items
// with those written since "b". Item 60 (3C) of network 1 starts with the
// mask of the networks held (1, 3, 7, 15) unless the seed or the
// configuration gives one. With database version 0211 or 0050 the band item
// holds the packed band-and-compliance byte and the bandwidth character
// instead of the two band-code characters.
//
// A flood (Fault::Flood) is sent as fast as the line takes it, unpaced.
//
// Its memory holds the items of a radio image, seeded from a data file: the
// file's identity item becomes the radio's identity record in one of its
// three forms (26, 32 or 35 bytes), and the serial numbers and pool sizes
// come from the configuration. Faults can be injected, and the output can
// be paced at a real baud rate (input is then taken at the same rate).
//
// The simulator runs on a thread of its own; every accessor is thread-safe.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace radiosim {

// The command number under which TestArguments() keeps the channel of the
// last channel select ("*" and the channel).
inline constexpr int kChannelSelect = -1;

// A reply of the radio replaced by a fault.
struct Fault {
    // Flood: a runaway radio that answers with characters without end (until
    // the configuration changes or the simulator stops); Trickle: its code
    // (or a fixed run of characters) over and over at the pace of a
    // 9600-baud line, so that a reader never falls behind.
    // NoPrompt: the reply without its prompt; StrayPrompt: a prompt before
    // the reply (test mode); CrInside: a CR in the middle of the reply (test
    // mode); Unclosed: "{" and the code, never closed.
    // Noise: the normal reply with characters of line noise in front of it,
    // letters that are no hex digits ("ghij..."); RandomNoise: the same with
    // bytes of any value (the same bytes on every run).
    // Replace: the reply replaced by a text of its own (its code), CR and the
    // prompt; PromptOnly: the prompt alone; CutLine: the reply's last line
    // cut to the number of characters of its code, then CR and the prompt;
    // ShortItem: the item of an "r" command sent with only the number of
    // bytes of its code, in whole lines with their checksums; Lines: the
    // reply's record lines in the order of its code (LineOrder): indexes
    // from 0 (below 0 from the end) and ranges "A..B" separated by commas
    // ("0,0..-1" the first line twice, "1,0,2..-1" two lines swapped,
    // "0..-2" the last line left out), "x" a line of its own (one byte 00 of
    // the item, with the record counter after the line before it and its
    // checksum). OtherItem: the reply to an "r" command is that of the item
    // of its code (two hex digits) as the radio holds it; ByteShort: the
    // last record line of the reply a byte short (its length one less, its
    // checksum made anew; a line of no bytes stays as it is); ByteLong: the
    // last record line of the reply a byte long (a byte 00 added to it, its
    // length one more, its checksum made anew; a line of no bytes too);
    // AllFF: every data byte of the reply's record lines FF, their lengths
    // and counters kept, their checksums made anew.
    enum Kind {
        ErrorReply,
        Garbage,
        Silence,
        Flood,
        NoPrompt,
        StrayPrompt,
        CrInside,
        Unclosed,
        Trickle,
        Noise,
        RandomNoise,
        Replace,
        PromptOnly,
        CutLine,
        ShortItem,
        Lines,
        OtherItem,
        ByteShort,
        ByteLong,
        AllFF
    };
    Kind kind = ErrorReply;
    // "C03", "X32" (ErrorReply); the text repeated (Trickle); the number of
    // bytes (Noise, RandomNoise, ShortItem); the text (Replace); the
    // characters kept (CutLine); the order of the lines (Lines); the item
    // answered (OtherItem).
    QString code;
    QString command;     // the command it answers: a prefix ("w", "r40", "#"), or "*" for every command
    int occurrence = 0;  // the n-th matching command (from 1); 0: every one
};

struct Config {
    int identityBytes = 26;        // 26, 32 or 35
    QString model;                 // "KV4720"; empty: the seed's
    QString databaseVersion;       // "0104"; empty: the seed's
    QString radioVersion;          // four characters; empty: the seed's
    QString firmwareVersion;       // empty: "0300" (26-byte form) or "0103050000"
    uint16_t pool1 = 0x1F40;
    uint16_t pool2 = 0x1F40;
    std::optional<uint32_t> serialNumber;   // empty: the seed's serial number item, else 12345678
    std::optional<uint32_t> cbSerialNumber; // empty: the seed's item, else 87654321
    int baud = 0;                  // 0: unpaced
    // Faults.
    bool silent = false;           // never answers
    long deadAfter = -1;           // the link dies after this many characters sent
    bool emptyFirstR00 = false;    // the first "r00" is answered with the prompt only
    int badChecksumItem = -1;      // the first record line of this item is sent with a wrong checksum
    std::vector<Fault> faults;
    int garbageLength = 12000;     // characters of one garbage reply
    int itemsPerListLine = 16;

    // The trunked radio.
    bool trunked = false;
    std::optional<uint8_t> networkMask; // byte 0 of the radio's item 60; empty: the seed's, else by the networks held
    std::optional<QByteArray> bandItem; // the band item as the radio holds it; empty: the seed's (converted to the packed layout where the version has it)

    // The calibration radio.
    bool calibration = false;
    QString calDatabaseVersion;    // empty: the seed's (item 0 of a ".v47c" file), else "0000"
    bool startInTestMode = false;  // already in test mode when the simulator starts
    bool promptOnEmptyLine = true; // a bare CR in test mode: "-"; false: "{C01}" without a prompt
    // Fixed replies of test commands by number (160, 130, 133, 131, 161, 96,
    // 163 ...); unset identification commands answer from the identity:
    // 160 the database version, 130 "0" and the band code, 133 the radio
    // version, 131 the serial number in hex, 161 the calibration database
    // version, 96 the firmware version, 163 "1".
    std::map<int, QString> testReplies;
    // "63": peak - fall * |position - peakPosition| (not below 0) plus the
    // generator level, the position the last "117" value.
    int rssiPeakPosition = 128;
    int rssiPeak = 200;
    int rssiFallPerStep = 2;
    int generatorLevel = 0;
    // "25": "1" while the last "118" value is at or above the open level of
    // the selected bandwidth (84, 85, 86) and squelch (88, 89); 128 when unset.
    std::map<std::pair<int, int>, int> openLevels;
    int battery = 150;             // "46"
    QString hex218[2] = {QStringLiteral("0000"), QStringLiteral("0000")}; // "218 0", "218 1"
};

// The checksum of a record line's bytes (item, counter, length, data): 256
// less their sum modulo 256, "00" for a multiple of 256.
uint8_t RecordChecksum(const QByteArray& lineBytes);
// The record lines of an item as the radio sends and the data file holds
// them: 32 bytes a line, counters 00, 01 ... 7F, then 01 again. An empty
// item gives one line of length 00.
QStringList RecordLines(int item, const QByteArray& data);
// The order of a Lines fault (its code) as indexes into a reply of that
// many lines, -1 for a line of its own; whether the order is one.
std::vector<int> LineOrder(const QString& order, int lines);
bool LineOrderValid(const QString& order);
// Reads the items of a data file (header skipped, "f" markers removed,
// lines of one item joined). Item numbers are decimal keys.
// A file of several networks (blocks after "~~~" lines) gives network 1.
bool ReadDataFile(const QString& path, std::map<int, QByteArray>& items, QString* error = nullptr);
// Reads every network of a data file, one map each (at least one).
bool ReadNetworkDataFile(const QString& path, std::vector<std::map<int, QByteArray>>& networks,
                         QString* error = nullptr);
// Parses the command line of the simulator program; see Usage().
struct Arguments {
    Config config;
    QString seedPath;
    QString dumpPath;
    QString logPath;
};
bool ParseArguments(const QStringList& args, Arguments& out, QString& error);
QString Usage();

class RadioSim {
public:
    explicit RadioSim(Config config = {});
    ~RadioSim();
    RadioSim(const RadioSim&) = delete;
    RadioSim& operator=(const RadioSim&) = delete;

    // Seeds the memory from a data file (replacing it).
    bool LoadSeed(const QString& path, QString* error = nullptr);
    // Seeds the memory from items of the data file's numbering.
    void LoadItems(const std::map<int, QByteArray>& fileItems);
    // Seeds the trunked radio's networks (1 to 4; the radio's own items are
    // taken from network 1).
    void LoadNetworks(const std::vector<std::map<int, QByteArray>>& networks);
    void SetItem(int item, const QByteArray& data);
    void RemoveItem(int item);

    // Opens the pseudo-terminal and starts answering; DevicePath() is then
    // the device the program opens, a link of this radio's own to the
    // terminal (TerminalPath(), /dev/pts/N), so that the port's lock is the
    // radio's own too.
    bool Start(QString* error = nullptr);
    void Stop();
    QString DevicePath() const;
    QString TerminalPath() const;

    // Faults may change between runs.
    void SetConfig(const Config& config);
    Config CurrentConfig() const;

    // Every command received, in order, without its CR ("^", "#", "r00",
    // "w0000...", "e").
    QStringList Commands() const;
    void ClearCommands();
    // The memory, by decimal item number (item 0 is the identity record);
    // for the trunked radio the selected network's items and the radio's.
    std::map<int, QByteArray> Items() const;
    // The trunked radio: the items of network n (1 to 4) without the
    // radio's own, the number of networks held and the one selected.
    std::map<int, QByteArray> NetworkItems(int n) const;
    int NetworkCount() const;
    int SelectedNetwork() const;
    QByteArray Item(int item) const;
    bool HasItem(int item) const;
    bool InProgrammingMode() const;
    bool InTestMode() const;
    // The arguments of the last test command N without data ("" after a
    // bare N), empty when it never came.
    std::optional<QString> TestArguments(int command) const;
    // Samples "x,y" that "175" answers one by one ("{C01}" when none is left).
    void QueueSamples(const QStringList& samples);
    // Characters received and sent since the start (or the last reset).
    qint64 CharactersReceived() const;
    qint64 CharactersSent() const;
    void ResetCounters();
    // The seconds from the first character that came or went since the
    // start (or the last reset) to the last one (0 before two).
    double ExchangeSeconds() const;
    // Writes the memory as a data file.
    bool DumpImage(const QString& path) const;
    // Called on the simulator's thread after each "e".
    void SetCommitHook(std::function<void()> hook);
    // Called on the simulator's thread with each command received.
    void SetCommandHook(std::function<void(const QString&)> hook);

    // Item numbers of the radio's own numbering at its database version.
    int SerialItem() const;
    int CbSerialItem() const;
    int BandItem() const;
    bool IsReadOnlyItem(int item) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace radiosim

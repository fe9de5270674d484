#pragma once
// A simulated radio boot loader for tests and benchmarks of the firmware
// download component. It opens a pseudo-terminal and speaks the boot
// loader's side of the download protocol on it:
//
//   reset byte "^"      -> "V" (the boot loader wants the upgrade
//                          application) or "v"; a radio of the F1 kind
//                          answers only at 9600 baud
//   entry "!" (or the special-mode entry) -> the identity prompt ending in
//                          "*", then "?" and the confirming end marker, or,
//                          when it wants the upgrade application, nothing
//                          until it has received it, then the end marker
//   command frames      -> replies ending in AF AF, busy markers AE AE
//                          where configured, error words (80 01, 81 04 ...)
//                          followed by AF AF
//
// The simulator follows the baud rate the program sets on the terminal: it
// works at its own rate (19200 after a reset, changed by command 30) and
// takes or delivers bytes only while the line runs at that rate; what goes
// out at another rate is lost. It keeps the flash it was written (plain and
// inflated writes), so tests compare it with the firmware file. Flash
// addresses count words of wordBytes bytes.
//
// The simulator runs on a thread of its own; every accessor is thread-safe.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace radiosim {

struct BootComponent {
    QString productId;       // "ZF12345A"
    int32_t address = 0;     // flash address of the component
    int16_t status = 0;
    int network = 1;
    int device = 1;
    bool withIds = true;     // the record carries network and device bytes
};

struct FlashRegion {
    uint32_t start = 0;      // address of the first block
    uint32_t blockLength = 0x10000; // addresses a block (a multiple of 256)
    int blocks = 1;
};

struct BootConfig {
    char resetAnswer = 'v';         // 'v' or 'V'
    bool resetOnlyAt9600 = false;   // answers the reset byte only at 9600 baud
    bool wantsUpgradeApp = false;   // no "?" after the prompt: waits for the application
    int upgradeAppBytes = 0;        // bytes of the application (0: ends after 200 ms of quiet)
    bool silent = false;            // never answers anything
    bool inUpgradeMode = false;     // already running the upgrade mode at upgradeRate
    int upgradeRate = 9600;         // rate of the upgrade mode after an F1 power cycle (or inUpgradeMode)
    std::vector<int> refusedRates;  // rates command 30 refuses (81 01)
    std::vector<BootComponent> components;
    std::vector<FlashRegion> flash{{0x100000, 0x10000, 16}};
    bool regions = true;            // knows command 3E; otherwise 80 01 and 37 answers
    bool inflate = true;            // knows commands 3C and 3D
    int busyMarkers = 0;            // busy markers before the replies to 31 and 33
    int lockedWrites = 0;           // the first n writes answer 81 04
    QString reply42;                // error word answering command 42 ("810A"), empty: success
    QString reply40;                // error word answering command 40
    std::map<int, QString> errorWords; // command code -> error word for every such command
    int wordBytes = 2;              // bytes a flash address holds
    bool pace = false;              // pace both directions at the line rate
};

// The command line of the simulator program's boot-loader mode
// ("radiosim --boot ..."); see BootUsage().
struct FlashDump {
    uint32_t address = 0;
    int bytes = 0;
    QString path;
};
struct BootArguments {
    BootConfig config;
    std::vector<FlashDump> dumps;   // written when the simulator stops
    QString unlockedPath;           // the blocks left unlocked, written then too
};
bool ParseBootArguments(const QStringList& args, BootArguments& out, QString& error);
QString BootUsage();

class BootSim {
public:
    explicit BootSim(BootConfig config = {});
    ~BootSim();
    BootSim(const BootSim&) = delete;
    BootSim& operator=(const BootSim&) = delete;

    bool Start(QString* error = nullptr);
    void Stop();
    QString DevicePath() const;

    void SetConfig(const BootConfig& config);
    BootConfig Config() const;

    // The user power-cycles the radio (with the F1 key held: it sends the end
    // marker at 19200 and works in the upgrade mode at upgradeRate;
    // otherwise it sends its reset answer at 19200).
    void PowerCycle(bool f1Held);

    // What the simulator received: "^" for a reset byte, "!" for an entry,
    // "app" for a complete upgrade application, and each command frame as
    // upper-case hex ("3800C7FF").
    QStringList Received() const;
    void ClearReceived();
    // The command codes of the frames received, in order ("38", "31" ...).
    QStringList CommandCodes() const;
    // The frames of one command code, as hex.
    QStringList Frames(int code) const;

    // The flash: bytes from an address (words of wordBytes).
    QByteArray Flash(uint32_t address, int byteCount) const;
    void FillFlash(uint32_t address, const QByteArray& bytes);
    bool Locked(int block) const;
    bool InUpgradeMode() const;
    int Rate() const;              // the simulator's own rate
    int LineRate() const;          // the rate the program set on the line
    QByteArray UpgradeApplication() const;

    qint64 BytesReceived() const;  // taken at a matching rate
    qint64 BytesSent() const;
    void ResetCounters();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace radiosim

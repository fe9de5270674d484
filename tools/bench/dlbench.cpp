// dlbench: downloads a firmware file of 1 MiB to the simulated boot loader
// pacing the line at 115200 baud, once with compressed (inflating) writes
// and once with plain writes, and prints each run's time as a ratio of the
// wire time of the bytes exchanged (the program's frames and the boot
// loader's replies, 10 bits a byte). The flash the simulator keeps is
// compared with the file after each run; a run whose flash differs fails.
//
//   dlbench [--kib N]
//
// --kib N downloads N KiB instead (1 to 1024; a smaller file gives a quick
// run).
#include "DownloadWindow.h"
#include "FirmwareFile.h"
#include "Protocol.h"
#include "Radio.h"
#include "SerialPort.h"
#include "State.h"

#include "BootSim.h"
#include "FwGen.h"

#include "BenchKit.h"

#include "platform/Serial.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kBaud = 115200;
constexpr int kMaxKib = 1024;
constexpr uint32_t kAddress = 0x100000;

bool Run(const quelm::clsFile& file, const QByteArray& data, bool inflate)
{
    radiosim::BootConfig config;
    config.inflate = inflate;
    config.pace = true;
    config.flash = {{kAddress, 0x10000, 16}};
    radiosim::BootSim sim(config);
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "dlbench: %s\n", qPrintable(error));
        return false;
    }
    const QString device = sim.DevicePath();
    plat::SetPortResolver([device](int n) { return n == 1 ? device : QString(); });
    quelm::G() = quelm::ComponentState{};
    quelm::frmDownload window;
    window.comSerialPort.SetCommPort(1);
    quelm::clsSerial port;
    port.PortType(&window.comSerialPort);
    port.OpenPort();
    quelm::clsProtocol protocol;
    QString path;
    bool sendApp = false;
    protocol.LogRadioIntoUpgradeMode(window, port, path, sendApp);
    if (quelm::LastError() == 0)
        protocol.NegotiateBaud(window, port, 1);
    quelm::clsRadio radio;
    if (quelm::LastError() == 0)
        protocol.GetFlashBlocks(port, radio);
    if (quelm::LastError() != 0 || protocol.PreviousBaudRate() != QString::number(kBaud)) {
        std::fprintf(stderr, "dlbench: link set-up failed (error %ld)\n", quelm::LastError());
        return false;
    }
    sim.ResetCounters();
    QElapsedTimer clock;
    clock.start();
    protocol.WriteDataToFlash(window, port, const_cast<quelm::clsFile&>(file), radio.FlashBlocks(), 0);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const long result = quelm::LastError();
    bench::Figures f;
    f.seconds = seconds;
    f.characters = sim.BytesReceived() + sim.BytesSent();
    f.wireSeconds = static_cast<double>(f.characters) * 10.0 / kBaud;
    const bool same = sim.Flash(kAddress, static_cast<int>(data.size())) == data;
    f.ok = same && result == 0;
    port.ClosePort();
    sim.Stop();
    plat::SetPortResolver({});
    if (!same)
        std::fprintf(stderr, "dlbench: the flash differs from the file\n");
    const QString size =
        data.size() == kMaxKib * 1024 ? QStringLiteral("1 MiB") : QStringLiteral("%1 KiB").arg(data.size() / 1024);
    const char* writes = inflate ? "compressed" : "plain";
    bench::PrintRatio("dlbench",
                      QStringLiteral("download of %1 at %2 baud, %3 writes").arg(size).arg(kBaud).arg(writes), f);
    return f.ok;
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    int kib = kMaxKib;
    const bool parsed = bench::ParseOptions("dlbench", "[--kib N]",
                                            [&kib](const QString& option, const QString& value) {
                                                if (option != QLatin1String("--kib"))
                                                    return false;
                                                kib = value.toInt();
                                                return true;
                                            },
                                            {});
    if (!parsed)
        return 2;
    if (kib < 1 || kib > kMaxKib) {
        std::fprintf(stderr, "dlbench: bad size\n");
        return 2;
    }
    const int bytes = kib * 1024;
    fwgen::Section section;
    section.header = QStringLiteral("ZF00B01A");
    const QByteArray data = fwgen::PatternData(bytes, 7, true);
    section.tables.push_back({kAddress, data});
    quelm::colFiles files;
    if (quelm::ReadFirmwareText(fwgen::FirmwareText({section}), QStringLiteral("bench.srec"), files) != 0) {
        std::fprintf(stderr, "dlbench: the generated file does not read\n");
        return 1;
    }
    const quelm::clsFile& file = files.Item(1);
    std::fprintf(stderr, "dlbench: firmware of %d bytes, compressed to %ld bytes, at %d baud\n", bytes,
                 file.Definitiontables().Datablocks(0).CompressedCount(), kBaud);
    bool ok = Run(file, data, true);
    ok = Run(file, data, false) && ok;
    return ok ? 0 : 1;
}

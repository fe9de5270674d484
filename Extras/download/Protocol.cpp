#include "Protocol.h"

#include "Dialogs.h"
#include "FirmwareFile.h"
#include "LogFile.h"
#include "Radio.h"
#include "SerialPort.h"
#include "State.h"

#include "common/Trap.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "platform/Wait.h"

#include <QDir>
#include <QElapsedTimer>

#include <cfenv>
#include <cmath>
#include <memory>

namespace quelm {

namespace {
// How long the power-cycle prompt waits when no user can answer it.
constexpr int kUnattendedPowerCycleMs = 30000;
} // namespace

int RoundHalfEven(double value)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return static_cast<int>(r);
}

namespace {

const QString kFrameEnd = QStringLiteral("AFAF");
const QString kBusy = QStringLiteral("AEAE");

QString Hex8(int64_t v) { return QStringLiteral("%1").arg(static_cast<uint32_t>(v), 8, 16, QLatin1Char('0')).toUpper(); }
QString Hex4(int v) { return QStringLiteral("%1").arg(static_cast<uint16_t>(v), 4, 16, QLatin1Char('0')).toUpper(); }

// Text as UTF-16 big-endian bytes.
QByteArray Utf16Be(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        out.append(static_cast<char>(c.unicode() >> 8));
        out.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return out;
}

// Drops busy markers at the front of a reply text.
QString WithoutLeadingBusy(QString s)
{
    while (s.startsWith(kBusy))
        s.remove(0, 4);
    return s;
}

// The position of the first end marker on a word boundary, or -1.
qsizetype FrameEndWord(const QString& s)
{
    for (qsizetype i = 0; i + 4 <= s.size(); i += 4)
        if (QStringView(s).mid(i, 4) == kFrameEnd)
            return i;
    return -1;
}

struct BaudStep {
    const char* code;
    const char* rate;
};
constexpr BaudStep k115200{"0060", "115200"};
constexpr BaudStep k57600{"0030", "57600"};
constexpr BaudStep k19200{"0010", "19200"};
constexpr BaudStep k9600{"0008", "9600"};

} // namespace

clsProtocol::clsProtocol() = default;

// ---- Exchanges --------------------------------------------------------------------

void clsProtocol::SendCommand(IPort& port, int timeoutMs, uint8_t command, const QByteArray& data, bool hasData,
                              clsRadio* radio)
{
    SetLastError(0);
    const QByteArray payload = hasData ? data : QByteArray();
    if (payload.size() % 2 != 0 || payload.size() > 510) {
        SetLastError(Err::LengthError);
        return;
    }
    const QByteArray frame = BuildFrame(command, payload);
    DownloadLog(QStringLiteral("Command (") + CommandLogName(command) + QStringLiteral(") ': "));
    port.WriteBinary(frame);
    if (LastError() != 0 || timeoutMs == 0)
        return;
    bool endFlag = false;
    if (command != Cmd::ReportConfiguration) {
        port.ReadBinary(timeoutMs, kFrameEnd, endFlag, m_strResponse);
        if (LastError() != 0)
            return;
        ParseResponse();
        if (LastError() != 0)
            return;
        if (command == Cmd::ReportFlashStructure || command == Cmd::ReportFlashRegions) {
            if (!radio)
                plat::Raise(plat::ErrNo::ObjectVariableNotSet);
            radio->SetFlashBlocks(std::make_shared<colFlashBlocks>());
            ReportFlashStructure(radio->FlashBlocks(), command);
        } else if (command == Cmd::FlashId || command == Cmd::FlashOtp) {
            LogFlashIdReply();
        }
        return;
    }
    if (!radio)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    radio->SetConfigurations(std::make_shared<colConfigurations>());
    do {
        port.ReadBinary(timeoutMs, kFrameEnd, endFlag, m_strResponse);
        if (LastError() != 0)
            return;
        ParseResponse();
        if (LastError() != 0)
            return;
        ParseConfigurationReply(radio->Configurations());
        if (LastError() != 0)
            return;
    } while (!endFlag);
    AssignHardwareStrings(radio->Configurations());
}

void clsProtocol::ParseResponse() { quelm::ParseResponse(m_strResponse, m_blnFlashLocked); }

// ---- Link set-up --------------------------------------------------------------------

void clsProtocol::SetUpgradeMode(int mode) { G().upgradeMode = mode != 0 ? 10 : 0; }

void clsProtocol::WaitForRadioReset(IPort& port, bool& sendUpgradeApp, bool& inUpgradeMode)
{
    ComponentState& g = G();
    sendUpgradeApp = false;
    g.holdF1 = false;
    port.SetPortParameters(QStringLiteral("19200"), 1);
    if (LastError() != 0)
        return;
    if (g.upgradeMode != 10) {
        port.ResetRadio();
        port.WaitForReset(sendUpgradeApp, false);
        if (LastError() == 0)
            return;
        port.SetPortParameters(QStringLiteral("9600"), 1);
        if (LastError() != 0)
            return;
        plat::DelayWithEvents(500);
        port.ResetRadio();
        port.WaitForReset(sendUpgradeApp, false);
        const bool answered = LastError() == 0;
        port.SetPortParameters(QStringLiteral("19200"), 1);
        if (LastError() != 0)
            return;
        if (answered)
            g.holdF1 = true;
        else
            SetLastError(Err::RadioDidNotReset);
    }
    if (g.upgradeMode == 10 || g.holdF1) {
        std::unique_ptr<frmWait> wait;
        // True when the wait ends the run (cancelled, given up, failed).
        const bool ended = app::Trap<bool>(
            [&] {
                wait = std::make_unique<frmWait>(nullptr);
                QString message = g.holdF1
                    ? QStringLiteral("Please hold the F1 Key and Power Cycle the Radio to continue ...")
                    : QStringLiteral("Please Power Cycle the Radio to continue ...");
                wait->SetMessage(message);
                wait->show();
                SetLastError(Err::RadioDidNotReset);
                // Without a user nobody power-cycles the radio or cancels: the
                // prompt gives up after a while. The end of the program ends
                // the wait as a cancel does.
                const bool unattended = NoUser();
                QElapsedTimer waited;
                waited.start();
                bool gaveUp = false;
                bool ending = false;
                while (!wait->IsCancelled() && LastError() == Err::RadioDidNotReset) {
                    if (plat::TerminationRequested()) {
                        ending = true;
                        break;
                    }
                    if (unattended && waited.elapsed() >= plat::ScaledMs(kUnattendedPowerCycleMs)) {
                        gaveUp = true;
                        break;
                    }
                    port.WaitForReset(sendUpgradeApp, g.holdF1);
                }
                wait->hide();
                port.StopTimer();
                const bool cancelled = wait->IsCancelled() || ending;
                wait.reset();
                if (cancelled) {
                    SetLastError(Err::UserCancelled);
                    return true;
                }
                if (gaveUp) {
                    SetLastError(Err::RadioDidNotReset);
                    return true;
                }
                return false;
            },
            app::kTrapAlways,
            [&] {
                wait.reset();
                G().lastErrorText =
                    QStringLiteral("Error %1 - %2").arg(plat::Err().Number).arg(plat::Err().Description);
                plat::Err().Clear();
                SetLastError(Err::RuntimeError);
                return true;
            });
        if (ended)
            return;
    }
    if (!g.holdF1 && LastError() == 0)
        return;
    bool found = false;
    ConfirmReadyAtBaud(port, sendUpgradeApp, inUpgradeMode, found);
}

void clsProtocol::ConfirmReadyAtBaud(IPort& port, bool& sendUpgradeApp, bool& inUpgradeMode, bool& found)
{
    found = false;
    for (const BaudStep& step : {k115200, k57600, k19200, k9600}) {
        port.SetPortParameters(QString::fromLatin1(step.rate), 1);
        if (LastError() != 0)
            continue;
        SendCommand(port, 0, Cmd::ConfirmReady, {}, false, nullptr);
        if (LastError() != 0)
            continue;
        plat::DelayWithEvents(500);
        bool endFlag = false;
        QString data;
        port.ReadBinary(500, kFrameEnd, endFlag, data);
        if (LastError() == 0) {
            found = true;
            inUpgradeMode = true;
            sendUpgradeApp = false;
            return;
        }
    }
}

void clsProtocol::LogRadioIntoUpgradeMode(IDownloadView& frm, IPort& port, QString& upgradeAppPath, bool& sendUpgradeApp)
{
    frm.StatusPanelStatus(Res(Txt::ResettingRadio));
    const QByteArray entry = G().upgradeMode == 10 ? kSpecialEntry : QByteArray(1, '\x21');
    bool inUpgradeMode = false;
    WaitForRadioReset(port, sendUpgradeApp, inUpgradeMode);
    if (LastError() != 0 || inUpgradeMode)
        return;
    port.WriteBinary(entry);
    if (LastError() != 0)
        return;
    bool endFlag = false;
    QString data;
    port.ReadBinary(2000, QStringLiteral("2A"), endFlag, data);
    if (LastError() != 0) {
        SetLastError(Err::RadioDidNotLogon);
        return;
    }
    port.ReadBinary(750, QStringLiteral("3F"), endFlag, data);
    const bool noPrompt = LastError() != 0;
    if (sendUpgradeApp && noPrompt) {
        // The boot loader waits for the upgrade application.
        SetLastError(0);
        upgradeAppPath = QDir(plat::ProgramFolder()).filePath(kUpgradeAppName);
        return;
    }
    sendUpgradeApp = false;
    port.ReadBinary(2000, kFrameEnd, endFlag, data);
}

void clsProtocol::SendUpgradeApplication(IDownloadView& frm, IPort& port, const clsFile& file)
{
    frm.FileNameTextBox(QStringLiteral("Upgrade Application"));
    frm.StatusPanelStatus(Res(Txt::DownloadingUpgradeApp));
    frm.FileNameTextBox(QStringLiteral("Upgrade Application - ") + file.TagName);
    DownloadLog(QStringLiteral("Using boot file : ") + file.TagName);
    frm.StatusPanelBaud(QStringLiteral("19200"));
    frm.ResetProgessBar();
    plat::DoEvents();
    const colDataBlocks& blocks = file.Definitiontables().Datablocks(0);
    const long count = blocks.Count();
    for (long i = 0; i < count; ++i) {
        port.WriteBinary(QByteArray(1, static_cast<char>(blocks.ItemByte(i))));
        if (LastError() != 0)
            return;
        frm.ProgressBar(RoundHalfEven(static_cast<double>(i + 1) / static_cast<double>(count) * 100.0));
    }
    DownloadLog(QStringLiteral("Send Upgrade Application... "));
    bool endFlag = false;
    QString data;
    port.ReadBinary(2000, kFrameEnd, endFlag, data);
}

void clsProtocol::NegotiateBaud(IDownloadView& frm, IPort& port, int baudIndex)
{
    frm.StatusPanelStatus(Res(Txt::SettingBaudRate));
    std::vector<BaudStep> steps;
    switch (baudIndex) {
    case 0: steps = {k115200, k57600, k19200, k9600}; break;
    case 1: steps = {k115200}; break;
    case 2: steps = {k19200}; break;
    case 3: steps = {k9600}; break;
    case 4: steps = {k57600}; break;
    default: break;
    }
    for (const BaudStep& step : steps) {
        ChangeBaudRate(frm, port, QString::fromLatin1(step.code), QString::fromLatin1(step.rate));
        if (LastError() == 0)
            return;
    }
    SetLastError(Err::BaudRateFailed);
}

void clsProtocol::ChangeBaudRate(IDownloadView& frm, IPort& port, const QString& code, const QString& rate)
{
    SendCommand(port, 0, Cmd::SetBaudRate, HexToBytes(code), true, nullptr);
    if (LastError() != 0)
        return;
    plat::DelayWithEvents(10);
    port.SetPortParameters(rate, 1);
    bool endFlag = false;
    if (LastError() == 0) {
        port.ReadBinary(500, kFrameEnd, endFlag, m_strResponse);
        if (LastError() == 0)
            ParseResponse();
        if (LastError() != 0) {
            SendCommand(port, 0, Cmd::ConfirmReady, {}, false, nullptr);
            if (LastError() == 0) {
                port.ReadBinary(500, kFrameEnd, endFlag, m_strResponse);
                if (LastError() == 0)
                    ParseResponse();
            }
        }
    }
    if (LastError() == 0) {
        frm.StatusPanelBaud(rate);
        m_strBaudRate = rate;
        DownloadLog(QStringLiteral("Baud rate : ") + rate);
        return;
    }
    // The radio did not take the rate: back to the one it last confirmed.
    port.SetPortParameters(m_strBaudRate, 1);
    if (LastError() != 0)
        return;
    port.ReadBinary(500, kFrameEnd, endFlag, m_strResponse);
    if (LastError() != 0) {
        SendCommand(port, 0, Cmd::ConfirmReady, {}, false, nullptr);
        if (LastError() != 0)
            return;
        port.ReadBinary(500, kFrameEnd, endFlag, m_strResponse);
        if (LastError() == 0)
            ParseResponse();
    }
    if (LastError() == 0) {
        frm.StatusPanelBaud(m_strBaudRate);
        DownloadLog(QStringLiteral("Baud rate : ") + m_strBaudRate + QStringLiteral(" (") + rate
                    + QStringLiteral(" refused)"));
    }
}

void clsProtocol::RestartRadio(IDownloadView& frm, IPort& port)
{
    frm.StatusPanelStatus(Res(Txt::ResettingRadio));
    SendCommand(port, 0, Cmd::ResetRadio, {}, false, nullptr);
    if (LastError() != 0)
        return;
    port.SetPortParameters(QStringLiteral("19200"), 1);
    if (LastError() != 0)
        return;
    frm.StatusPanelBaud(QStringLiteral("19200"));
    bool result = false;
    port.WaitForReset(result, false);
    if (LastError() == 0)
        return;
    frm.StatusPanelBaud(QStringLiteral("9600"));
    port.SetPortParameters(QStringLiteral("9600"), 1);
    if (LastError() != 0)
        return;
    plat::DelayWithEvents(500);
    port.ResetRadio();
    if (LastError() != 0)
        return;
    port.WaitForReset(result, false);
}

// ---- Radio information ------------------------------------------------------------

void clsProtocol::GetConfiguration(IDownloadView& frm, IPort& port, clsRadio& radio, QString& report)
{
    frm.ResetProgessBar();
    emit DownloadProgressUpdate(0, QString(), 0);
    frm.StatusPanelStatus(Res(Txt::ReadingConfiguration));
    SendCommand(port, 12000, Cmd::ReportConfiguration, {}, false, &radio);
    if (LastError() != 0)
        return;
    GetComponentType(radio);
    frm.UpdateLabels(radio.Configurations());
    for (const auto& c : radio.Configurations())
        ConfigLog(QStringLiteral("Configuration: ") + c->ProductID + QStringLiteral("|") + QStringLiteral("Status: ")
                  + QString::number(c->Status));
    if (!frm.UIDisplay()) {
        QStringList entries;
        for (const auto& c : radio.Configurations())
            entries << c->ProductID + QLatin1Char('|') + QString::number(c->Status) + QLatin1Char('|')
                    + QString::number(c->NetWorkID);
        report = entries.join(QLatin1Char('\t'));
    }
}

void clsProtocol::ParseConfigurationReply(colConfigurations& configurations)
{
    QString s = WithoutLeadingBusy(m_strResponse);
    while (!s.isEmpty() && s.size() != 4) {
        bool ok = false;
        const int n = s.mid(2, 2).toInt(&ok, 16);
        if (!ok)
            plat::Raise(plat::ErrNo::TypeMismatch);
        const qsizetype length = 4 * n + 8;
        QString payload;
        if (ExtractPayload(s.left(length), payload) != 0)
            return;
        configurations.Add(payload);
        s = WithoutLeadingBusy(s.mid(length));
    }
}

void clsProtocol::AssignHardwareStrings(colConfigurations& configurations)
{
    std::vector<std::pair<int, QString>> networks; // in order of first appearance
    auto entry = [&](int network) -> QString& {
        for (auto& [id, code] : networks)
            if (id == network)
                return code;
        networks.emplace_back(network, QString());
        return networks.back().second;
    };
    for (const auto& c : configurations)
        entry(c->NetWorkID);
    for (const auto& c : configurations)
        if (c->ProductID.startsWith(QLatin1String("RZA")))
            entry(c->NetWorkID) = c->ProductID;
    for (const auto& c : configurations)
        c->HardwareString = entry(c->NetWorkID);
}

void clsProtocol::GetComponentType(clsRadio& radio)
{
    auto isHardware = [](const clsConfiguration& c) {
        const QString u = c.ProductID.toUpper();
        return u.startsWith(QLatin1Char('R')) || u.startsWith(QLatin1Char('K'));
    };
    auto key = [](const clsConfiguration& c) {
        const QString u = c.ProductID.toUpper();
        return u.left(1) + u.mid(4, 1);
    };
    colConfigurations& configurations = radio.Configurations();
    bool fpga = false;
    bool hardware = false;
    bool seenZg = false;
    bool seenHardware = false;
    int lastNetwork = 0;
    int lastZgStatus = 0;
    for (const auto& c : configurations) {
        if (isHardware(*c)) {
            if (seenHardware && c->NetWorkID == lastNetwork)
                hardware = true;
            seenHardware = true;
            lastNetwork = c->NetWorkID;
        } else if (key(*c) == QLatin1String("ZG")) {
            if (seenZg && c->NetWorkID == lastNetwork && c->Status != lastZgStatus)
                fpga = true;
            seenZg = true;
            lastZgStatus = c->Status;
            lastNetwork = c->NetWorkID;
        }
    }
    struct TypeRule {
        const char* key;
        int text;
        bool erasable;
    };
    static constexpr TypeRule kRules[] = {
        {"ZF", Txt::RadioApplication, true}, {"ZA", Txt::Dsp, true},
        {"ZB", Txt::BootCode, false},        {"SA", Txt::SystemConfigTable, true},
        {"ZC", Txt::RadioApplication, false}, {"ZT", Txt::RadioApplication, false},
    };
    for (const auto& c : configurations) {
        if (isHardware(*c)) {
            c->ComponentType = Res(Txt::HardwareId);
            c->blnCanBeErased = hardware;
            continue;
        }
        const QString k = key(*c);
        if (k == QLatin1String("ZG")) {
            c->ComponentType = Res(Txt::FpgaImage);
            c->blnCanBeErased = c->Status != 0 && fpga;
            continue;
        }
        c->ComponentType = Res(Txt::NonStandard);
        c->blnCanBeErased = true;
        for (const TypeRule& r : kRules) {
            if (k == QLatin1String(r.key)) {
                c->ComponentType = Res(r.text);
                c->blnCanBeErased = r.erasable;
            }
        }
        if (k == QLatin1String("ZC") || k == QLatin1String("ZT"))
            G().holdF1 = true;
    }
    if (G().debug)
        for (const auto& c : configurations)
            c->blnCanBeErased = true;
}

void clsProtocol::GetFlashBlocks(IPort& port, clsRadio& radio)
{
    SendCommand(port, 2000, Cmd::ReportFlashRegions, {}, false, &radio);
    if (LastError() != 0)
        SendCommand(port, 2000, Cmd::ReportFlashStructure, {}, false, &radio);
}

bool clsProtocol::ReplyPayload(QString& payload)
{
    const QString s = WithoutLeadingBusy(m_strResponse);
    const qsizetype end = FrameEndWord(s);
    if (end < 0) {
        SetLastError(Err::LengthError);
        return false;
    }
    return ExtractPayload(s.left(end), payload) == 0;
}

void clsProtocol::ReportFlashStructure(colFlashBlocks& blocks, uint8_t command)
{
    QString payload;
    if (!ReplyPayload(payload))
        return;
    if (command == Cmd::ReportFlashStructure)
        ParseFlashStructure(blocks, payload);
    else
        ParseFlashRegions(blocks, payload);
}

void clsProtocol::ParseFlashStructure(colFlashBlocks& blocks, const QString& payload)
{
    if (payload.size() % 4 != 0) {
        SetLastError(Err::LengthError);
        return;
    }
    for (qsizetype p = 0; p < payload.size(); p += 16) {
        const qsizetype id = p / 16;
        if (id > 0x7FFF)
            plat::Raise(plat::ErrNo::Overflow);
        blocks.Add(static_cast<int16_t>(id), payload.mid(p, 8), payload.mid(p + 8, 8));
    }
}

void clsProtocol::ParseFlashRegions(colFlashBlocks& blocks, const QString& payload)
{
    if (payload.size() < 4 || (payload.size() - 4) % 16 != 0) {
        SetLastError(Err::LengthError);
        return;
    }
    const int regions = static_cast<uint16_t>(HexValue(payload.left(4)));
    int nextId = 0;
    for (int r = 0; r < regions; ++r) {
        const qsizetype at = 4 + static_cast<qsizetype>(r) * 16;
        if (at + 16 > payload.size())
            plat::Raise(plat::ErrNo::SubscriptOutOfRange); // fewer records than the count says
        int64_t address = static_cast<uint32_t>(HexValue(payload.mid(at, 8)));
        const int64_t size = static_cast<int64_t>(static_cast<uint16_t>(HexValue(payload.mid(at + 8, 4)))) * 256;
        const int last = static_cast<uint16_t>(HexValue(payload.mid(at + 12, 4)));
        if (nextId + last > 0x7FFF)
            plat::Raise(plat::ErrNo::Overflow);
        for (int id = nextId; id <= nextId + last; ++id) {
            blocks.Add(static_cast<int16_t>(id), Hex8(address), Hex8(size));
            address += size;
        }
        nextId += last + 1;
    }
}

void clsProtocol::LogFlashIdReply()
{
    QString payload;
    if (!ReplyPayload(payload))
        return;
    if (payload.size() % 4 != 0) {
        SetLastError(Err::LengthError);
        return;
    }
    DownloadLog(payload);
}

// ---- Flash work ---------------------------------------------------------------------

void clsProtocol::BlockCommand(IPort& port, uint8_t command, const QString& blocksList)
{
    SendCommand(port, 2000, command, HexToBytes(blocksList), true, nullptr);
}

void clsProtocol::EraseFlashBlock(IDownloadView& frm, IPort& port, clsRadio& radio, int configIndex)
{
    frm.StatusPanelStatus(Res(Txt::ErasingFlash));
    const clsConfiguration& c = radio.Configurations().Item(configIndex);
    const int block = radio.FlashBlocks().FindBlock(c.ConfigurationAddress);
    if (block == -1)
        return;
    const QString list = Hex4(block);
    BlockCommand(port, Cmd::UnlockFlash, list);
    if (LastError() != 0)
        return;
    BlockCommand(port, Cmd::EraseFlash, list);
    const long failure = LastError();
    // An unlocked block is locked again on every way out.
    BlockCommand(port, Cmd::LockFlash, list);
    if (failure != 0)
        SetLastError(failure);
}

void clsProtocol::FindFlashBlocksForFile(QString& blocksList, const clsFile& file, const colFlashBlocks& blocks)
{
    blocksList.clear();
    const colDefTables& tables = file.Definitiontables();
    QStringList used;
    for (long t = 0; t < tables.Count(); ++t) {
        int64_t address = tables.Address(t).toLongLong();
        int64_t remaining = tables.Length(t);
        while (remaining > 0) {
            const clsFlashBlock* b = blocks.BlockAt(address);
            if (!b) {
                SetLastError(Err::FlashAddressMissing);
                return;
            }
            const QString id = Hex4(b->ID);
            if (!used.contains(id))
                used << id;
            const int64_t inBlock = static_cast<int64_t>(b->StartAddress) + b->Length - address;
            address += inBlock;
            remaining -= inBlock;
        }
    }
    if (used.isEmpty()) {
        SetLastError(Err::AddressError);
        return;
    }
    blocksList = used.join(QString());
    SetLastError(0);
}

void clsProtocol::WriteDataToFlash(IDownloadView& frm, IPort& port, clsFile& file, const colFlashBlocks& blocks,
                                   long fileIndex)
{
    frm.FileNameTextBox(file.TagName);
    frm.StatusPanelStatus(Res(Txt::CheckingFile));
    QString list;
    FindFlashBlocksForFile(list, file, blocks);
    if (LastError() != 0)
        return;
    frm.StatusPanelStatus(Res(Txt::UnlockingFlash));
    BlockCommand(port, Cmd::UnlockFlash, list);
    if (LastError() != 0)
        return;
    for (int attempt = 0; attempt < 3; ++attempt) {
        frm.StatusPanelStatus(Res(Txt::ErasingFlash));
        BlockCommand(port, Cmd::EraseFlash, list);
        if (LastError() != 0)
            break;
        frm.StatusPanelStatus(Res(Txt::DownloadingData));
        SetFlashAddressAndWrite(frm, port, file, fileIndex);
        if (LastError() == 0 || !m_blnFlashLocked)
            break;
    }
    // The blocks are locked again on every way out, also after a failure;
    // the failure stands.
    const long failure = LastError();
    frm.StatusPanelStatus(Res(Txt::LockingFlash));
    BlockCommand(port, Cmd::LockFlash, list);
    if (failure != 0)
        SetLastError(failure);
}

void clsProtocol::SetFlashAddressAndWrite(IDownloadView& frm, IPort& port, clsFile& file, long fileIndex)
{
    try {
        colDefTables& tables = file.Definitiontables();
        long plainTotal = 0;
        long compressedTotal = 0;
        for (long t = 0; t < tables.Count(); ++t) {
            plainTotal += tables.Datablocks(t).Count() / 510 + 1;
            compressedTotal += tables.Datablocks(t).CompressedCount() / 510 + 1;
        }
        long total = compressedTotal;
        long frames = 0;
        for (long t = 0; t < tables.Count(); ++t) {
            colDataBlocks& blocks = tables.Datablocks(t);
            const QString address = Hex8(tables.Address(t).toLongLong());
            const QByteArray addressBytes = HexToBytes(address);
            bool compressed = true;
            if (blocks.CompressedCount() >= 1)
                SendCommand(port, 2000, Cmd::SetFlashAddressInflate, addressBytes, true, nullptr);
            if (blocks.CompressedCount() < 1 || LastError() == Err::CommandNotRecognised) {
                SendCommand(port, 2000, Cmd::SetFlashAddress, addressBytes, true, nullptr);
                compressed = false;
                total = plainTotal;
            }
            // Without an address the radio would put the data elsewhere.
            if (LastError() != 0)
                return;
            DownloadLog(QStringLiteral("Address:") + address);
            blocks.SetReadPosition(0);
            QByteArray chunk;
            for (;;) {
                long length = 510;
                if (!blocks.GetNextChunk(length, compressed, chunk))
                    break;
                ++frames;
                const int percentage = RoundHalfEven(100.0 / static_cast<double>(total) * static_cast<double>(frames));
                frm.ProgressBar(percentage);
                emit DownloadProgressUpdate(percentage, file.TagName, fileIndex);
                SendCommand(port, 2000, compressed ? Cmd::WriteFlashDataInflate : Cmd::WriteFlashData, chunk, true,
                            nullptr);
                if (LastError() != 0)
                    return;
            }
        }
        frm.ProgressBar(100);
        SetLastError(0);
    } catch (const plat::VbError&) {
        SetLastError(Err::DataError);
    }
}

void clsProtocol::SetMemoryTarget(IPort& port, const QString& target)
{
    SendCommand(port, 2000, Cmd::SetMemoryTarget, HexToBytes(target), true, nullptr);
}

void clsProtocol::CloseAllTunnels(IPort& port) { SetMemoryTarget(port, QStringLiteral("0000")); }

void clsProtocol::AuthoriseByZNumber(IPort& port, const QString& tag, const QString& target)
{
    SendCommand(port, 2000, Cmd::AuthoriseByZNumber, HexToBytes(target) + Utf16Be(tag), true, nullptr);
}

void clsProtocol::AuthoriseTagOnly(IPort& port, const QString& tag)
{
    SendCommand(port, 2000, Cmd::AuthoriseTag, Utf16Be(tag), true, nullptr);
    if (LastError() == Err::CommandNotRecognised)
        SetLastError(0); // the radio takes the file without authorisation
}

void clsProtocol::AuthoriseSetMemory(IPort& port, const QString& tag, const QString& target, bool noTarget)
{
    AuthoriseByZNumber(port, tag, target);
    const bool targetSet = LastError() == 0;
    if (LastError() == Err::CommandNotRecognised || LastError() == Err::ComponentIdNotFound)
        AuthoriseTagOnly(port, tag);
    else if (LastError() != 0)
        return;
    if (LastError() == 0 && !targetSet && !noTarget)
        SetMemoryTarget(port, target);
}

} // namespace quelm

#include "Serial.h"

#include "Encoding.h"
#include "Error.h"
#include "Wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>
#include <climits>
#include <mutex>
#include <set>

#include <cerrno>
#include <termios.h>
#include <unistd.h>

namespace plat {

// ---- Port numbers -----------------------------------------------------------

namespace {

constexpr int kMaxPort = 255;
constexpr int kProbedPorts = 32; // numbers asked of a resolver without a lister

PortResolver& resolverRef()
{
    static PortResolver r;
    return r;
}

PortMapLister& listerRef()
{
    static PortMapLister l;
    return l;
}

std::function<QList<DetectedPort>()>& detectorRef()
{
    static std::function<QList<DetectedPort>()> d;
    return d;
}

// The device that the resolver names for n, normalised; empty when none.
QString MappedDevice(int n)
{
    if (n < 1 || !resolverRef())
        return {};
    const QString text = resolverRef()(n).trimmed();
    if (text.isEmpty())
        return {};
    return text.contains(QLatin1Char('/')) ? text : QStringLiteral("/dev/") + text;
}

QList<DetectedPort> SystemPorts()
{
    QList<DetectedPort> list;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos)
        list.append({info.systemLocation(), info.description()});
    return list;
}

// Compares devices by the file they lead to (a by-id link and its target
// are the same port).
QString DeviceKey(const QString& device)
{
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(device) : canonical;
}

QString ComName(int n) { return QStringLiteral("COM%1").arg(n); }

} // namespace

void SetPortResolver(PortResolver resolver) { resolverRef() = std::move(resolver); }

void SetPortMapLister(PortMapLister lister) { listerRef() = std::move(lister); }

void SetPortDetector(std::function<QList<DetectedPort>()> detector) { detectorRef() = std::move(detector); }

int PortNumberOfName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^COM([1-9][0-9]{0,2}):?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(name);
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    return n <= 255 ? n : 0;
}

QString PortDevice(int n)
{
    if (n < 1)
        return {};
    const QString mapped = MappedDevice(n);
    return mapped.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(n - 1) : mapped;
}

QList<PortEntry> EnumeratePorts()
{
    QList<int> numbers;
    if (listerRef()) {
        numbers = listerRef()();
    } else if (resolverRef()) {
        for (int n = 1; n <= kProbedPorts; ++n)
            numbers.append(n);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    const QList<DetectedPort> detected = detectorRef() ? detectorRef()() : SystemPorts();
    QList<bool> taken(detected.size(), false);

    QList<PortEntry> numbered;
    QList<int> used;
    for (int n : numbers) {
        if (n < 1 || n > kMaxPort)
            continue;
        const QString device = MappedDevice(n);
        if (device.isEmpty())
            continue;
        PortEntry e{n, ComName(n), device, {}, false, true};
        const QString key = DeviceKey(device);
        for (qsizetype i = 0; i < detected.size(); ++i) {
            if (DeviceKey(detected[i].device) == key) {
                taken[i] = true;
                if (!e.detected)
                    e.description = detected[i].description;
                e.detected = true;
            }
        }
        numbered.append(e);
        used.append(n);
    }

    static const QRegularExpression ttyS(QStringLiteral("^/dev/ttyS(\\d+)$"));
    QList<PortEntry> unnumbered;
    for (qsizetype i = 0; i < detected.size(); ++i) {
        if (taken[i])
            continue;
        const DetectedPort& d = detected[i];
        const auto m = ttyS.match(d.device);
        bool ok = false;
        const int n = m.hasMatch() ? m.captured(1).toInt(&ok) + 1 : 0;
        if (ok && n >= 1 && n <= kMaxPort && !used.contains(n)) {
            numbered.append({n, ComName(n), d.device, d.description, true, false});
            used.append(n);
        } else {
            unnumbered.append({0, QFileInfo(d.device).fileName(), d.device, d.description, true, false});
        }
    }

    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const PortEntry& a, const PortEntry& b) { return a.number < b.number; });
    std::stable_sort(unnumbered.begin(), unnumbered.end(),
                     [](const PortEntry& a, const PortEntry& b) { return a.device < b.device; });
    return numbered + unnumbered;
}

// ---- The control ------------------------------------------------------------

namespace {

QSerialPort::Parity ToParity(char p)
{
    switch (p) {
    case 'e': return QSerialPort::EvenParity;
    case 'o': return QSerialPort::OddParity;
    case 'm': return QSerialPort::MarkParity;
    case 's': return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

// The UART sends 1.5 stop bits for the two-stop-bit setting at five data
// bits, which is the only size the 1.5 setting is meant for.
QSerialPort::StopBits ToStopBits(const QString& s)
{
    return s == QLatin1String("1") ? QSerialPort::OneStop : QSerialPort::TwoStop;
}

// Device modes that the control can set after opening fail on devices
// without them (no modem lines on a pseudo-terminal); the failure is not
// one the programs could act on.
void Forget(QSerialPort& port)
{
    if (port.error() != QSerialPort::NoError)
        port.clearError();
}

} // namespace

MSComm::MSComm() = default;

MSComm::~MSComm()
{
    if (m_port) {
        UnwatchInput(static_cast<int>(m_port->handle()));
        m_port->close();
    }
    ForgetOpen(this);
}

namespace {

// The controls with a port open, for the way out of the program.
std::mutex& openPortsMutex()
{
    static std::mutex m;
    return m;
}
std::set<MSComm*>& openPorts()
{
    static auto* s = new std::set<MSComm*>; // never destroyed: controls may end after exit
    return *s;
}

} // namespace

void MSComm::NoteOpen(MSComm* comm)
{
    const std::lock_guard<std::mutex> lock(openPortsMutex());
    openPorts().insert(comm);
}

void MSComm::ForgetOpen(MSComm* comm)
{
    const std::lock_guard<std::mutex> lock(openPortsMutex());
    openPorts().erase(comm);
}

void CloseOpenPorts()
{
    std::set<MSComm*> open;
    {
        const std::lock_guard<std::mutex> lock(openPortsMutex());
        open = openPorts();
    }
    for (MSComm* comm : open)
        comm->SetPortOpen(false);
}

qint64 PortLockHolder(const QString& device)
{
    if (device.isEmpty())
        return 0;
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QFile lock(QStringLiteral("/var/lock/LCK..") + name);
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 pid = lock.readLine(32).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

void MSComm::SetCommPort(int n)
{
    if (m_port)
        Raise(ErrNo::CommPortAlreadyOpen);
    if (n < 1 || n > kMaxPort)
        Raise(ErrNo::CommInvalidPort);
    m_commPort = n;
}

MSComm::LineSettings MSComm::ParseSettings(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        Raise(ErrNo::InvalidPropertyValue);
    LineSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        Raise(ErrNo::InvalidPropertyValue);
    const QString parity = parts[1].trimmed().toLower();
    if (parity.size() != 1 || !QStringLiteral("neoms").contains(parity))
        Raise(ErrNo::InvalidPropertyValue);
    s.parity = parity.at(0).toLatin1();
    s.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8)
        Raise(ErrNo::InvalidPropertyValue);
    s.stopBits = parts[3].trimmed();
    if (s.stopBits != QLatin1String("1") && s.stopBits != QLatin1String("1.5") && s.stopBits != QLatin1String("2"))
        Raise(ErrNo::InvalidPropertyValue);
    return s;
}

QString MSComm::Settings() const
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(m_line.baud)
        .arg(QLatin1Char(m_line.parity))
        .arg(m_line.dataBits)
        .arg(m_line.stopBits);
}

bool MSComm::ApplyLine(const LineSettings& s)
{
    QSerialPort& p = *m_port;
    return p.setBaudRate(s.baud) && p.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits))
        && p.setParity(ToParity(s.parity)) && p.setStopBits(ToStopBits(s.stopBits));
}

void MSComm::SetLine(const LineSettings& s)
{
    if (m_port && !ApplyLine(s)) {
        ApplyLine(m_line); // the device keeps what it had
        Forget(*m_port);
        Raise(ErrNo::InvalidPropertyValue);
    }
    m_line = s;
}

void MSComm::SetSettings(const QString& text) { SetLine(ParseSettings(text)); }

void MSComm::SetBaudRate(int baud)
{
    if (baud <= 0)
        Raise(ErrNo::InvalidPropertyValue);
    LineSettings s = m_line;
    s.baud = baud;
    SetLine(s);
}

void MSComm::ApplyHandshake()
{
    QSerialPort& p = *m_port;
    switch (m_handshaking) {
    case comXOnXoff: p.setFlowControl(QSerialPort::SoftwareControl); break;
    case comRTS:
    case comRTSXOnXOff: p.setFlowControl(QSerialPort::HardwareControl); break;
    default: p.setFlowControl(QSerialPort::NoFlowControl); break;
    }
    if (m_handshaking == comRTSXOnXOff) {
        // QSerialPort has one flow control at a time; XON/XOFF joins RTS/CTS
        // on the device itself, and later line changes keep it.
        termios tio{};
        const int fd = static_cast<int>(p.handle());
        if (::tcgetattr(fd, &tio) == 0) {
            tio.c_iflag |= IXON | IXOFF;
            ::tcsetattr(fd, TCSANOW, &tio);
        }
    }
    Forget(p);
}

void MSComm::ApplyModemLines()
{
    QSerialPort& p = *m_port;
    p.setDataTerminalReady(m_dtr);
    if (m_handshaking != comRTS && m_handshaking != comRTSXOnXOff)
        p.setRequestToSend(m_rts);
    Forget(p);
}

bool MSComm::PortOpen() const { return m_port != nullptr; }

QString MSComm::OpenDevice() const { return m_port ? m_device : QString(); }

void MSComm::SetPortOpen(bool open)
{
    if (!open) {
        if (m_port) {
            UnwatchInput(static_cast<int>(m_port->handle()));
            m_port->close();
            m_port.reset();
        }
        ForgetOpen(this);
        m_rx.clear();
        return;
    }
    if (m_port)
        Raise(ErrNo::CommPortAlreadyOpen);
    const QString device = PortDevice(m_commPort);
    if (!QFileInfo::exists(device))
        Raise(ErrNo::CommInvalidPort);

    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    port->setBaudRate(m_line.baud);
    port->setDataBits(static_cast<QSerialPort::DataBits>(m_line.dataBits));
    port->setParity(ToParity(m_line.parity));
    port->setStopBits(ToStopBits(m_line.stopBits));
    if (!port->open(QIODevice::ReadWrite)) {
        switch (port->error()) {
        case QSerialPort::PermissionError:
            // The device file itself refuses this user; otherwise it is
            // locked or held exclusively elsewhere.
            if (::access(QFile::encodeName(device).constData(), R_OK | W_OK) != 0 && errno == EACCES)
                Raise(ErrNo::CommPortNotAccessible, QStringLiteral("Permission denied: ") + device);
            Raise(ErrNo::CommPortAlreadyOpen);
        case QSerialPort::ResourceError:
        case QSerialPort::OpenError: Raise(ErrNo::CommPortAlreadyOpen);
        default: Raise(ErrNo::CommInvalidPort); // gone, or not a serial device
        }
    }
    // The port's own buffer holds no more than the receive buffer; what the
    // device sends beyond waits in the system until it is polled.
    port->setReadBufferSize(m_inBufferSize);
    m_port = std::move(port);
    m_device = device;
    NoteOpen(this);
    m_rx.clear();
    ApplyHandshake();
    ApplyModemLines();
    // A wait that polls the port without events wakes when input arrives.
    WatchInput(static_cast<int>(m_port->handle()));
}

void MSComm::RequireOpen(long number) const
{
    if (!m_port)
        Raise(number);
}

void MSComm::Output(const QString& text) { Output(ToCp1252(text)); }

void MSComm::Output(const QByteArray& bytes)
{
    RequireOpen(ErrNo::CommPortNotOpen);
    if (bytes.isEmpty())
        return;
    QSerialPort& p = *m_port;
    p.write(bytes);
    // Hand the data to the device now: the programs time their answers from
    // the moment they send. The bound covers the line time of the data at the
    // baud rate; a device that holds it back longer (flow control) gets the
    // rest while events are processed.
    const qint64 lineMs = bytes.size() * 10 * 1000LL / std::max(1, m_line.baud);
    const qint64 bound = std::min<qint64>(100 + lineMs, 1000);
    // What the device takes at once goes without a wait; the rest is
    // written as the device takes it.
    p.flush();
    QElapsedTimer clock;
    clock.start();
    while (p.bytesToWrite() > 0) {
        const qint64 left = bound - clock.elapsed();
        if (left <= 0 || !p.waitForBytesWritten(static_cast<int>(left)))
            break;
    }
    Forget(p);
}

void MSComm::SetInputLen(int n)
{
    if (n < 0)
        Raise(ErrNo::InvalidPropertyValue);
    m_inputLen = n;
}

// Collects what the port has received. The port's own notifier fills its
// buffer while events are processed; the zero wait reads what the system
// holds when no event was processed since the data came.
void MSComm::Poll()
{
    QSerialPort& p = *m_port;
    Keep(p);
    if (m_rx.size() < m_inBufferSize && p.waitForReadyRead(0))
        Keep(p);
    Forget(p); // a zero wait with nothing to read counts as a time-out
}

// Moves into the receive buffer what the port holds, as far as it fits; the
// rest stays in the port and the system until the buffer has room again, so
// the buffer stays bounded and nothing that arrived is lost.
void MSComm::Keep(QSerialPort& p)
{
    const qsizetype room = m_inBufferSize - m_rx.size();
    if (room > 0 && p.bytesAvailable() > 0)
        m_rx += p.read(room);
}

QByteArray MSComm::Take()
{
    RequireOpen(ErrNo::CommPortNotOpen);
    Poll();
    const qsizetype n = m_inputLen == 0 ? m_rx.size() : std::min<qsizetype>(m_inputLen, m_rx.size());
    QByteArray out = m_rx.left(n);
    m_rx.remove(0, n);
    return out;
}

QString MSComm::Input() { return FromCp1252(Take()); }

QByteArray MSComm::InputBytes() { return Take(); }

int MSComm::InBufferCount()
{
    RequireOpen(ErrNo::CommOperationNotValid);
    Poll();
    return static_cast<int>(std::min<qsizetype>(m_rx.size(), INT_MAX));
}

void MSComm::SetInBufferCount(int n)
{
    RequireOpen(ErrNo::CommOperationNotValid);
    if (n != 0)
        Raise(ErrNo::InvalidPropertyValue);
    m_rx.clear();
    m_port->readAll();
    m_port->clear(QSerialPort::Input);
    Forget(*m_port);
}

int MSComm::OutBufferCount()
{
    RequireOpen(ErrNo::CommOperationNotValid);
    return static_cast<int>(std::min<qint64>(m_port->bytesToWrite(), INT_MAX));
}

void MSComm::SetOutBufferCount(int n)
{
    RequireOpen(ErrNo::CommOperationNotValid);
    if (n != 0)
        Raise(ErrNo::InvalidPropertyValue);
    m_port->clear(QSerialPort::Output);
    Forget(*m_port);
}

void MSComm::SetHandshaking(int h)
{
    if (h < comNone || h > comRTSXOnXOff)
        Raise(ErrNo::InvalidPropertyValue);
    m_handshaking = h;
    if (m_port) {
        ApplyHandshake();
        ApplyModemLines();
    }
}

void MSComm::SetRTSEnable(bool on)
{
    m_rts = on;
    if (m_port)
        ApplyModemLines();
}

void MSComm::SetDTREnable(bool on)
{
    m_dtr = on;
    if (m_port)
        ApplyModemLines();
}

void MSComm::SetInBufferSize(int n)
{
    if (n < 1)
        Raise(ErrNo::InvalidPropertyValue);
    m_inBufferSize = n;
    if (m_port)
        m_port->setReadBufferSize(n);
}

void MSComm::SetInputMode(int mode)
{
    if (mode != comInputModeText && mode != comInputModeBinary)
        Raise(ErrNo::InvalidPropertyValue);
    m_inputMode = mode;
}

bool OpenCommPort(MSComm& comm, int port)
{
    try {
        if (comm.PortOpen())
            comm.SetPortOpen(false);
        comm.SetCommPort(port);
        comm.SetPortOpen(true);
        return true;
    } catch (...) {
        // Not reported: a port that does not open answers false, and the
        // caller says which port it could not use.
        Err().Clear();
        return false;
    }
}

} // namespace plat

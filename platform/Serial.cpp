#include "Serial.h"

#include "Encoding.h"
#include "Error.h"
#include "Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QSocketNotifier>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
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

// The kernel's line settings with a baud rate of any value (Linux).
struct termios2 {
    tcflag_t c_iflag;
    tcflag_t c_oflag;
    tcflag_t c_cflag;
    tcflag_t c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed;
    speed_t c_ospeed;
};
constexpr tcflag_t kOtherBaud = 0010000; // BOTHER

speed_t StandardSpeed(int baud)
{
    switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    case 1152000: return B1152000;
    case 1500000: return B1500000;
    case 2000000: return B2000000;
    default: return B0;
    }
}

// A baud rate without a constant of its own, set through the kernel's
// extended settings.
bool SetOtherSpeed(int fd, int baud)
{
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0)
        return false;
    tio.c_cflag &= ~tcflag_t(CBAUD);
    tio.c_cflag |= kOtherBaud;
    tio.c_ispeed = static_cast<speed_t>(baud);
    tio.c_ospeed = static_cast<speed_t>(baud);
    return ::ioctl(fd, TCSETS2, &tio) == 0;
}

int SetModemLine(int fd, int line, bool on) { return ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line); }

// Whether another program holds the device by a lock file of the system's
// lock folder (LCK..<name>, the name below /dev with its slashes as
// underscores), as serial programs do: a file whose process is gone is a
// stale one and holds nothing.
bool HeldByLockFile(const QString& device)
{
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : QFileInfo(device).fileName();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char* folder : {"/var/lock", "/run/lock"}) {
        const QByteArray path = QByteArray(folder) + "/LCK.." + QFile::encodeName(name);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        char text[32] = {};
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        // The process number in text (the first line), or else four bytes.
        long pid = 0;
        if (n > 0) {
            char* end = nullptr;
            pid = std::strtol(text, &end, 10);
            if (end == text && n == 4) {
                int binary = 0;
                std::memcpy(&binary, text, 4);
                pid = binary;
            }
        }
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            continue; // stale
        return true; // held, or being written by its holder just now
    }
    return false;
}

} // namespace

// The open device: the descriptor, locked; the settings it had before, put
// back on closing; the notifiers that take input and pending output while
// events are processed.
struct MSComm::Device {
    int fd = -1;
    termios before{};
    bool restore = false;
    bool watched = false;
    std::unique_ptr<QSocketNotifier> input;
    std::unique_ptr<QSocketNotifier> output;

    ~Device()
    {
        input.reset();
        output.reset();
        if (fd < 0)
            return;
        if (watched)
            UnwatchInput(fd);
        if (restore)
            ::tcsetattr(fd, TCSANOW, &before);
        ::ioctl(fd, TIOCNXCL);
        ::close(fd); // the lock goes with the descriptor
    }
};

MSComm::MSComm() = default;

MSComm::~MSComm() = default;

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

// The UART sends 1.5 stop bits for the two-stop-bit setting at five data
// bits, which is the only size the 1.5 setting is meant for.
bool MSComm::ApplyLine(const LineSettings& s)
{
    const int fd = m_port->fd;
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    tio.c_cflag |= kSizes[s.dataBits - 5];
    switch (s.parity) {
    case 'e': tio.c_cflag |= PARENB; break;
    case 'o': tio.c_cflag |= PARENB | PARODD; break;
    case 'm': tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 's': tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    tio.c_iflag &= ~tcflag_t(INPCK | PARMRK | IGNPAR);
    tio.c_iflag |= s.parity == 'n' ? IGNPAR : INPCK;
    if (s.stopBits != QLatin1String("1"))
        tio.c_cflag |= CSTOPB;
    const speed_t speed = StandardSpeed(s.baud);
    if (speed != B0 && (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0))
        return false;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    return speed != B0 || SetOtherSpeed(fd, s.baud);
}

void MSComm::SetLine(const LineSettings& s)
{
    if (m_port && !ApplyLine(s)) {
        ApplyLine(m_line); // the device keeps what it had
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

// Flow control on the device itself; a device without it (a
// pseudo-terminal has no RTS/CTS) keeps what it can.
void MSComm::ApplyHandshake()
{
    const int fd = m_port->fd;
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return;
    tio.c_cflag &= ~tcflag_t(CRTSCTS);
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    if (m_handshaking == comRTS || m_handshaking == comRTSXOnXOff)
        tio.c_cflag |= CRTSCTS;
    if (m_handshaking == comXOnXoff || m_handshaking == comRTSXOnXOff)
        tio.c_iflag |= IXON | IXOFF;
    ::tcsetattr(fd, TCSANOW, &tio);
}

// A device without modem lines (a pseudo-terminal) refuses them; the
// failure is not one the programs could act on.
void MSComm::ApplyModemLines()
{
    const int fd = m_port->fd;
    SetModemLine(fd, TIOCM_DTR, m_dtr);
    if (m_handshaking != comRTS && m_handshaking != comRTSXOnXOff)
        SetModemLine(fd, TIOCM_RTS, m_rts);
}

bool MSComm::PortOpen() const { return m_port != nullptr; }

QString MSComm::OpenDevice() const { return m_port ? m_device : QString(); }

void MSComm::SetPortOpen(bool open)
{
    if (!open) {
        m_port.reset();
        m_rx.clear();
        m_tx.clear();
        return;
    }
    if (m_port)
        Raise(ErrNo::CommPortAlreadyOpen);
    const QString device = PortDevice(m_commPort);
    if (!QFileInfo::exists(device))
        Raise(ErrNo::CommInvalidPort);
    if (HeldByLockFile(device))
        Raise(ErrNo::CommPortAlreadyOpen);

    const QByteArray path = QFile::encodeName(device);
    auto port = std::make_unique<Device>();
    port->fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (port->fd < 0) {
        switch (errno) {
        case EACCES:
        case EPERM:
            // The device file itself refuses this user; otherwise it is
            // held exclusively elsewhere.
            if (::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES)
                Raise(ErrNo::CommPortNotAccessible, QStringLiteral("Permission denied: ") + device);
            Raise(ErrNo::CommPortAlreadyOpen);
        case EBUSY: // exclusive mode of another holder
        case EAGAIN:
        case EIO: Raise(ErrNo::CommPortAlreadyOpen);
        default: Raise(ErrNo::CommInvalidPort); // gone, or no device behind it
        }
    }
    // One holder at a time, the superuser as well: the lock is the open
    // file's, so a second opening in this program is refused too.
    if (::flock(port->fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        Raise(ErrNo::CommPortAlreadyOpen);
    termios tio{};
    if (::tcgetattr(port->fd, &tio) != 0)
        Raise(ErrNo::CommInvalidPort); // not a serial device
    port->before = tio;
    port->restore = true;
    ::ioctl(port->fd, TIOCEXCL);
    // Raw bytes both ways; reads return what has arrived without waiting.
    ::cfmakeraw(&tio);
    tio.c_cflag |= CREAD | CLOCAL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(port->fd, TCSANOW, &tio) != 0)
        Raise(ErrNo::CommInvalidPort);
    m_port = std::move(port);
    m_device = device;
    m_rx.clear();
    m_tx.clear();
    if (!ApplyLine(m_line)) {
        m_port.reset();
        Raise(ErrNo::CommInvalidPort);
    }
    ApplyHandshake();
    ApplyModemLines();
    // A wait that polls the port without events wakes when input arrives.
    WatchInput(m_port->fd);
    m_port->watched = true;
    if (QCoreApplication::instance()) {
        // While events are processed, input is taken as it arrives (up to
        // the receive buffer's size) and pending output leaves as the
        // device takes it.
        Device& d = *m_port;
        d.input = std::make_unique<QSocketNotifier>(d.fd, QSocketNotifier::Read);
        QObject::connect(d.input.get(), &QSocketNotifier::activated, d.input.get(), [this] { Keep(); });
        d.output = std::make_unique<QSocketNotifier>(d.fd, QSocketNotifier::Write);
        d.output->setEnabled(false);
        QObject::connect(d.output.get(), &QSocketNotifier::activated, d.output.get(), [this] { Send(); });
    }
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
    m_tx += bytes;
    // Hand the data to the device now: the programs time their answers from
    // the moment they send. The bound covers the line time of the data at the
    // baud rate; a device that holds it back longer (flow control) gets the
    // rest while events are processed.
    const qint64 lineMs = bytes.size() * 10 * 1000LL / std::max(1, m_line.baud);
    const qint64 bound = std::min<qint64>(100 + lineMs, 1000);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        Send();
        if (m_tx.isEmpty())
            break;
        const qint64 left = bound - clock.elapsed();
        pollfd p{m_port->fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            break;
    }
}

// Writes what the device takes of the pending output without waiting; the
// output notifier is on while some is left.
void MSComm::Send()
{
    if (!m_port)
        return;
    while (!m_tx.isEmpty()) {
        const ssize_t n = ::write(m_port->fd, m_tx.constData(), static_cast<size_t>(m_tx.size()));
        if (n > 0) {
            m_tx.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // the device takes no more now (or refuses it)
    }
    if (m_port->output)
        m_port->output->setEnabled(!m_tx.isEmpty());
}

void MSComm::SetInputLen(int n)
{
    if (n < 0)
        Raise(ErrNo::InvalidPropertyValue);
    m_inputLen = n;
}

// Collects what the device has received.
void MSComm::Poll() { Keep(); }

// Moves into the receive buffer what the device holds, as far as it fits;
// the rest stays in the system until the buffer has room again, so the
// buffer stays bounded and nothing that arrived is lost. The input notifier
// is off while the buffer is full, and off for good once the device has
// failed (hung up), so that it never fires for input nobody takes.
void MSComm::Keep()
{
    if (!m_port)
        return;
    bool failed = false;
    char buf[4096];
    while (m_rx.size() < m_inBufferSize) {
        const size_t room = static_cast<size_t>(std::min<qsizetype>(m_inBufferSize - m_rx.size(), sizeof buf));
        const ssize_t n = ::read(m_port->fd, buf, room);
        if (n > 0) {
            m_rx.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Nothing waiting reads as 0 bytes (reads never wait) or as
        // EAGAIN; any other failure is the device's (gone, hung up).
        failed = n < 0 && errno != EAGAIN;
        break;
    }
    if (m_port->input) {
        const bool on = !failed && m_rx.size() < m_inBufferSize;
        if (m_port->input->isEnabled() != on)
            m_port->input->setEnabled(on);
    }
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
    ::tcflush(m_port->fd, TCIFLUSH);
    if (m_port->input)
        m_port->input->setEnabled(true);
}

int MSComm::OutBufferCount()
{
    RequireOpen(ErrNo::CommOperationNotValid);
    return static_cast<int>(std::min<qsizetype>(m_tx.size(), INT_MAX));
}

void MSComm::SetOutBufferCount(int n)
{
    RequireOpen(ErrNo::CommOperationNotValid);
    if (n != 0)
        Raise(ErrNo::InvalidPropertyValue);
    m_tx.clear();
    ::tcflush(m_port->fd, TCOFLUSH);
    if (m_port->output)
        m_port->output->setEnabled(false);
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
    // What the buffer holds beyond a smaller size stays to be taken; input
    // waits in the system until there is room.
    if (m_port)
        Keep();
}

void MSComm::SetInputMode(int mode)
{
    if (mode != comInputModeText && mode != comInputModeBinary)
        Raise(ErrNo::InvalidPropertyValue);
    m_inputMode = mode;
}

} // namespace plat

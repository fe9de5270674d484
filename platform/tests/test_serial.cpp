/*
 * Exercises the plat serial layer end to end: a port number goes through the resolver to a device
 * path, an MSComm control opens that path, and the bytes, line settings and error numbers are
 * checked from the far side. The fixture's cases play the radio on the master of a
 * pseudo-terminal, the lock and flood cases use a simulated radio, and the closing cases check
 * texts, names and port lists without opening a port. Resolver, lister and detector are settings
 * shared by the whole process, so a case that installs one has to clear it before the next case
 * runs. Forked children stand in for other programs and other users.
 */
#include "Pty.h"
#include "RadioSim.h"
#include "platform/Error.h"
#include "platform/Serial.h"
#include "platform/Wait.h"
#include "testing/PortLock.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <map>

using namespace plat;

namespace {

// A pseudo-terminal pair: the layer opens the slave as its serial device,
// by a link of the case's own, the test plays the radio on the master.
class Pty {
public:
    // A failed step returns early and leaves m_slave empty, which valid() reports; nothing is
    // thrown. The slave can be opened only after grantpt and unlockpt, so both come before its
    // name is asked for. The master is made non-blocking so that reads and writes on it cannot
    // hang a case.
    Pty()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        char name[128] = {};
        if (::ptsname_r(m_master, name, sizeof name) != 0)
            return;
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        // The terminal's name is stored only once the link stands, so valid() vouches for the pair
        // and for the link together.
        if (m_link.Make(QString::fromLocal8Bit(name), nullptr))
            m_slave = QString::fromLocal8Bit(name);
    }
    ~Pty()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    // The destructor closes m_master, so a copy would close the same descriptor a second time.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool valid() const { return !m_slave.isEmpty(); }
    // The terminal itself, /dev/pts/N.
    const QString& slave() const { return m_slave; }
    // The path the layer opens, a link to the terminal.
    const QString& device() const { return m_link.Path(); }

    // A short write fails the case here instead of showing up later as missing input. ASSERT_EQ
    // returns from Send alone, which must therefore be void; the caller carries on.
    void Send(const QByteArray& bytes) const
    {
        ASSERT_EQ(::write(m_master, bytes.constData(), bytes.size()), bytes.size());
    }

    // Reads what the slave side sent until `count` bytes came or the time ran out.
    QByteArray Receive(qsizetype count, int timeoutMs = 2000) const
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (got.size() < count && clock.elapsed() < timeoutMs) {
            // Waiting in slices of 10 ms lets the loop look at its deadline even when nothing
            // arrives. On a timeout the caller gets the bytes that did come, so its comparison
            // shows them. One read takes up to 256 bytes, so the result can also be longer than
            // count.
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            char buf[256];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, n);
        }
        return got;
    }

private:
    int m_master = -1;
    QString m_slave;
    radiosim::DeviceLink m_link;
};

// The line settings that the device itself holds: read through the
// descriptor that this process has open on the slave.
bool DeviceTermios(const QString& device, termios& tio)
{
    // The entries of /proc/self/fd are named by descriptor number and link to the file that is
    // open. The target is the terminal's real path, so callers pass slave() and not the link from
    // device(). The System filter is needed because terminals are not regular files. With the port
    // closed no entry matches and the result is false.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    const auto entries = fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        if (QFile::symLinkTarget(fds.filePath(e)) == device && ::tcgetattr(e.toInt(), &tio) == 0)
            return true;
    }
    return false;
}

// Turns a thrown VbError into its number, with 0 for a call that throws nothing, so success and
// failure can be compared in the same way. It also requires the standard description for that
// number; an error with a text of its own has to be caught by the case itself.
long ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VbError& e) {
        EXPECT_EQ(e.description(), StandardDescription(e.number()));
        return e.number();
    }
    return 0;
}

// The one number the fixture's resolver maps to the pseudo-terminal; for other numbers it answers
// with an empty string.
constexpr int kPort = 7;

class SerialPort : public ::testing::Test {
protected:
    // The port is chosen but left closed, so a case can change settings before the first opening.
    // A failed ASSERT here keeps the case's body from running.
    void SetUp() override
    {
        ASSERT_TRUE(pty.valid());
        SetPortResolver([this](int n) { return n == kPort ? pty.device() : QString(); });
        comm.SetCommPort(kPort);
    }
    // The resolver set in SetUp captures this, so it has to go before the fixture is destroyed.
    // The lister and detector are cleared along with it.
    void TearDown() override
    {
        SetPortResolver({});
        SetPortMapLister({});
        SetPortDetector({});
    }

    // Collects input with InputLen = 1, as the programs read a radio's answer.
    QString ReadChars(qsizetype count, bool pump, int* longest = nullptr)
    {
        // InputLen stays at 1 after the call, so a case that then wants everything waiting must
        // set it back to 0. Each round of the predicate takes at most one character, so 9
        // characters need at least 9 rounds; after 2 seconds the text gathered so far is returned,
        // even if short.
        comm.SetInputLen(1);
        QString got;
        WaitUntil(
            [&] {
                const QString c = comm.Input();
                if (longest)
                    *longest = std::max(*longest, int(c.size()));
                got += c;
                return got.size() >= count;
            },
            2000, pump);
        return got;
    }

    // Members are destroyed in reverse order, so comm goes first, while the master it talks to is
    // still open.
    Pty pty;
    MSComm comm;
};

} // namespace

TEST_F(SerialPort, OpensTheMappedDeviceAndSendsAtOnce)
{
    EXPECT_EQ(PortDevice(kPort), pty.device());
    EXPECT_FALSE(comm.PortOpen());
    comm.SetPortOpen(true);
    ASSERT_TRUE(comm.PortOpen());
    EXPECT_EQ(comm.OpenDevice(), pty.device());

    comm.Output(QStringLiteral("ATZ\r"));
    EXPECT_EQ(pty.Receive(4), QByteArray("ATZ\r"));
    // The length is given because the first byte is NUL; without it the array would end there and
    // be empty.
    comm.Output(QByteArray("\x00\xFF\x10", 3));
    EXPECT_EQ(pty.Receive(3), QByteArray("\x00\xFF\x10", 3));
    EXPECT_EQ(comm.OutBufferCount(), 0);

    comm.SetPortOpen(false);
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_EQ(comm.OpenDevice(), QString());
    EXPECT_EQ(ErrorOf([&] { comm.SetPortOpen(false); }), 0); // closing twice is harmless

    comm.SetPortOpen(true); // and the device can be opened again
    comm.Output(QStringLiteral("x"));
    EXPECT_EQ(pty.Receive(1), QByteArray("x"));
}

TEST_F(SerialPort, PollsOneCharacterAtATimeWithAndWithoutEvents)
{
    comm.SetPortOpen(true);
    for (bool pump : {true, false}) {
        SCOPED_TRACE(pump ? "pumping events" : "no events");
        pty.Send("OK\r\nREADY");
        int longest = 0;
        // "OK\r\nREADY" is 2 + 2 + 5 = 9 characters. The line end comes through unchanged, with no
        // translation of CR or LF.
        EXPECT_EQ(ReadChars(9, pump, &longest), QStringLiteral("OK\r\nREADY"));
        EXPECT_EQ(longest, 1);
        EXPECT_EQ(comm.InBufferCount(), 0);
        EXPECT_EQ(comm.Input(), QString()); // nothing waiting: empty, no error
    }

    // InputLen 0 takes everything that is waiting.
    pty.Send("12345");
    // A take with InputLen 0 returns just what is there at that moment, so all five bytes must
    // have arrived first or the comparison could see a part of them.
    EXPECT_TRUE(WaitUntil([&] { return comm.InBufferCount() == 5; }, 2000));
    comm.SetInputLen(0);
    EXPECT_EQ(comm.InputBytes(), QByteArray("12345"));
    EXPECT_EQ(comm.InBufferCount(), 0);
}

TEST_F(SerialPort, WhileEventsRunInputIsTakenAsItArrives)
{
    // After a poll that found nothing, input that comes while events are
    // processed (and nothing polls) is taken from the system at once.
    comm.SetPortOpen(true);
    EXPECT_EQ(comm.Input(), QString());
    // The descriptor the layer itself opened is looked up so that FIONREAD can ask the system how
    // much is still unread. Asking comm instead would be a poll, and the case has to show that
    // input is fetched without one.
    int fd = -1;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& e : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(e)) == pty.slave())
            fd = e.toInt();
    ASSERT_GE(fd, 0);
    pty.Send("abc");
    // Starts at -1 so that an ioctl that never succeeds cannot pass for an empty queue.
    int waiting = -1;
    WaitUntil(
        [&] {
            ::ioctl(fd, FIONREAD, &waiting);
            return waiting == 0;
        },
        2000, true);
    EXPECT_EQ(waiting, 0); // none left with the system
    EXPECT_EQ(comm.InputBytes(), QByteArray("abc"));
}

TEST_F(SerialPort, MoreThanTheBufferHoldsWaitsAndNothingIsLost)
{
    // A reply of many times the receive buffer, sent at once, while the
    // program is busy elsewhere (events are processed, nothing is taken).
    comm.SetInBufferSize(64);
    comm.SetPortOpen(true);
    QByteArray reply;
    for (int i = 0; i < 3000; ++i)
        reply.append(static_cast<char>('A' + i % 26));
    pty.Send(reply);
    // The predicate is never true, so this simply processes events for the full 100 ms. The count
    // afterwards must have stopped at the buffer's 64 bytes, with the rest of the 3000 still
    // waiting.
    WaitUntil([] { return false; }, 100, true);
    EXPECT_EQ(comm.InBufferCount(), 64);
    QByteArray got;
    comm.SetInputLen(0);
    // At 64 bytes a take, 3000 bytes need at least 47 takes (46 × 64 = 2944). An error ends the
    // loop at once instead of using up the 5 seconds. The repeating alphabet makes lost or
    // reordered bytes visible in the final comparison.
    EXPECT_TRUE(WaitUntil(
        [&] {
            const long error = ErrorOf([&] { got += comm.InputBytes(); });
            EXPECT_EQ(error, 0);
            EXPECT_LE(comm.InBufferCount(), 64);
            return error != 0 || got.size() >= reply.size();
        },
        5000));
    EXPECT_EQ(got, reply);
}

TEST_F(SerialPort, DiscardingInputDropsAlsoWhatTheSystemStillHolds)
{
    comm.SetPortOpen(true);
    pty.Send("stale");
    // Asking for the count brings "stale" into the control's own buffer. "older" is sent after
    // that, and the plain sleep runs no events, so the two texts sit in different places when the
    // discard comes.
    ASSERT_TRUE(WaitUntil([&] { return comm.InBufferCount() == 5; }, 2000));
    pty.Send("older"); // left with the system: no polling, no events
    QThread::msleep(100);

    comm.SetInBufferCount(0);
    EXPECT_EQ(comm.InBufferCount(), 0);
    // Gives leftover input a chance to turn up late: a discard that emptied just the control's
    // buffer would let "older" appear here.
    DelayWithEvents(20);
    EXPECT_EQ(comm.InBufferCount(), 0);

    pty.Send("new");
    EXPECT_EQ(ReadChars(3, true), QStringLiteral("new"));
}

TEST_F(SerialPort, LineSettingsReachTheOpenDevice)
{
    termios tio{};
    comm.SetPortOpen(true);
    ASSERT_TRUE(DeviceTermios(pty.slave(), tio));
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B9600));
    // Masking the three fields and comparing with CS8 alone checks 8 data bits, no parity and one
    // stop bit in one step; a set CSTOPB would mean two stop bits.
    EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB), tcflag_t(CS8));

    // (A pseudo-terminal keeps 8 data bits and no parity whatever it is asked.)
    comm.SetSettings(QStringLiteral("19200,n,8,2"));
    // tio is a snapshot, so it is read again after a change before it is compared.
    ASSERT_TRUE(DeviceTermios(pty.slave(), tio));
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B19200));
    EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB), tcflag_t(CS8 | CSTOPB));

    // The download switches the baud rate alone and keeps talking.
    comm.SetBaudRate(115200);
    // Only the first field of the text changes; the 2 stop bits set above must survive the switch
    // of baud rate.
    EXPECT_EQ(comm.Settings(), QStringLiteral("115200,n,8,2"));
    ASSERT_TRUE(DeviceTermios(pty.slave(), tio));
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B115200));
    EXPECT_TRUE(comm.PortOpen());
    comm.Output(QStringLiteral("go"));
    EXPECT_EQ(pty.Receive(2), QByteArray("go"));
    pty.Send("k");
    EXPECT_EQ(ReadChars(1, true), QStringLiteral("k"));

    // A bad text changes nothing.
    EXPECT_EQ(ErrorOf([&] { comm.SetSettings(QStringLiteral("9600,q,8,1")); }), ErrNo::InvalidPropertyValue);
    EXPECT_EQ(comm.Settings(), QStringLiteral("115200,n,8,2"));
    ASSERT_TRUE(DeviceTermios(pty.slave(), tio));
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B115200));

    // Settings made while closed apply at the next opening.
    comm.SetPortOpen(false);
    comm.SetSettings(QStringLiteral("4800,n,8,1"));
    comm.SetPortOpen(true);
    ASSERT_TRUE(DeviceTermios(pty.slave(), tio));
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B4800));
    EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB), tcflag_t(CS8));
}

TEST_F(SerialPort, HandshakingReachesTheDeviceAndModemLinesAreHarmless)
{
    // The order matters because the port stays open throughout. Starting with both kinds on, the
    // step to XOnXoff has to clear CRTSCTS, the step to RTS has to set it again and clear the two
    // software flags, and the last step has to clear what is left.
    struct Case {
        int handshaking;
        bool rtscts;
        bool xonxoff;
    } cases[] = {
        {MSComm::comRTSXOnXOff, true, true},
        {MSComm::comXOnXoff, false, true},
        {MSComm::comRTS, true, false},
        {MSComm::comNone, false, false},
    };
    comm.SetPortOpen(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handshaking);
        comm.SetHandshaking(c.handshaking);
        termios tio{};
        ASSERT_TRUE(DeviceTermios(pty.slave(), tio));
        EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, c.rtscts);
        // Software handshaking counts as on when both directions have it: IXON obeys the other
        // side's stop characters, IXOFF sends them.
        EXPECT_EQ((tio.c_iflag & IXON) != 0 && (tio.c_iflag & IXOFF) != 0, c.xonxoff);
    }
    // Both at once survives a baud change and a reopening.
    comm.SetHandshaking(MSComm::comRTSXOnXOff);
    comm.SetBaudRate(38400);
    comm.SetPortOpen(false);
    comm.SetPortOpen(true);
    termios tio{};
    ASSERT_TRUE(DeviceTermios(pty.slave(), tio));
    EXPECT_NE(tio.c_cflag & CRTSCTS, 0u);
    EXPECT_NE(tio.c_iflag & IXOFF, 0u);
    comm.SetHandshaking(MSComm::comNone);

    // A pseudo-terminal has no modem lines; the programs set them regardless.
    EXPECT_EQ(ErrorOf([&] {
                  comm.SetRTSEnable(true);
                  comm.SetDTREnable(false);
                  comm.SetDTREnable(true);
              }),
              0);
    EXPECT_TRUE(comm.RTSEnable());
    comm.Output(QStringLiteral("ok"));
    EXPECT_EQ(pty.Receive(2), QByteArray("ok"));
}

TEST_F(SerialPort, Windows1252BothWays)
{
    comm.SetPortOpen(true);
    // In Windows-1252 é is E9 and € is 80, while Ā has no place in the code page and goes out as a
    // question mark, so three characters make three bytes.
    comm.Output(QStringLiteral("é€Ā"));
    EXPECT_EQ(pty.Receive(3), QByteArray("\xE9\x80?"));

    pty.Send("\xE9\x80\x41\x99");
    ASSERT_TRUE(WaitUntil([&] { return comm.InBufferCount() == 4; }, 2000));
    // The limit of 2 stops the text read after E9 80, leaving 41 99 for the raw read, which hands
    // the bytes over unconverted.
    comm.SetInputLen(2);
    EXPECT_EQ(comm.Input(), QStringLiteral("é€"));
    EXPECT_EQ(comm.InputBytes(), QByteArray("\x41\x99"));
}

TEST_F(SerialPort, ErrorNumbers)
{
    const QString file = kvtest::FreshDir(QStringLiteral("serial")) + QStringLiteral("/plain");
    ASSERT_TRUE(kvtest::WriteFile(file, "not a tty"));
    // Port 1 leads to a path that does not exist and port 2 to an ordinary file; both must fail
    // with the same invalid-port number.
    std::map<int, QString> devices{{1, QStringLiteral("/nonexistent/ttyUSB9")}, {2, file}};
    SetPortResolver([&](int n) { return n == kPort ? pty.device() : devices[n]; });

    MSComm closed;
    MSComm other;
    other.SetCommPort(kPort);
    // The rows run in order on three controls: closed never gets open, comm holds the device, and
    // other wants the same device. On a closed port, sending and taking input give
    // CommPortNotOpen, whereas the buffer counts give CommOperationNotValid.
    struct Case {
        const char* what;
        std::function<void()> f;
        long number;
    } cases[] = {
        {"missing device", [&] { closed.SetCommPort(1); closed.SetPortOpen(true); }, ErrNo::CommInvalidPort},
        {"not a serial device", [&] { closed.SetCommPort(2); closed.SetPortOpen(true); }, ErrNo::CommInvalidPort},
        {"port number 0", [&] { closed.SetCommPort(0); }, ErrNo::CommInvalidPort},
        {"port number 256", [&] { closed.SetCommPort(256); }, ErrNo::CommInvalidPort},
        {"Output text closed", [&] { closed.Output(QStringLiteral("x")); }, ErrNo::CommPortNotOpen},
        {"Output bytes closed", [&] { closed.Output(QByteArray("x")); }, ErrNo::CommPortNotOpen},
        {"Input closed", [&] { closed.Input(); }, ErrNo::CommPortNotOpen},
        {"InBufferCount closed", [&] { closed.InBufferCount(); }, ErrNo::CommOperationNotValid},
        {"discard closed", [&] { closed.SetInBufferCount(0); }, ErrNo::CommOperationNotValid},
        {"OutBufferCount closed", [&] { closed.OutBufferCount(); }, ErrNo::CommOperationNotValid},
        {"open twice", [&] { comm.SetPortOpen(true); }, ErrNo::CommPortAlreadyOpen},
        {"device held by another", [&] { other.SetPortOpen(true); }, ErrNo::CommPortAlreadyOpen},
        {"CommPort while open", [&] { comm.SetCommPort(1); }, ErrNo::CommPortAlreadyOpen},
        {"same CommPort while open", [&] { comm.SetCommPort(kPort); }, ErrNo::CommPortAlreadyOpen},
        {"discard count not 0", [&] { comm.SetInBufferCount(3); }, ErrNo::InvalidPropertyValue},
        {"baud 0", [&] { comm.SetBaudRate(0); }, ErrNo::InvalidPropertyValue},
        {"InputLen -1", [&] { comm.SetInputLen(-1); }, ErrNo::InvalidPropertyValue},
        {"Handshaking 4", [&] { comm.SetHandshaking(4); }, ErrNo::InvalidPropertyValue},
        {"InputMode 2", [&] { comm.SetInputMode(2); }, ErrNo::InvalidPropertyValue},
        {"InBufferSize 0", [&] { comm.SetInBufferSize(0); }, ErrNo::InvalidPropertyValue},
    };
    // Must come before the loop, since the rows about opening twice, a held device and changing
    // CommPort rely on comm having the device open.
    comm.SetPortOpen(true);
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.f), c.number) << c.what;
    EXPECT_FALSE(closed.PortOpen());
    EXPECT_FALSE(other.PortOpen());
    // The refused calls must have left no trace: port, handshaking and InputLen still have the
    // values from before the loop.
    EXPECT_EQ(comm.CommPort(), kPort);
    EXPECT_EQ(comm.Handshaking(), MSComm::comNone);
    EXPECT_EQ(comm.InputLen(), 0);

    // The device is free again once the first holder closes it.
    comm.SetPortOpen(false);
    other.SetPortOpen(true);
    EXPECT_TRUE(other.PortOpen());
}

TEST_F(SerialPort, DeviceHeldExclusivelyByAnotherProgramIsBusy)
{
    // Another program holds the device as serial programs do (its lock file
    // and exclusive mode), which keeps out the superuser as well: a child
    // process opens the port and keeps it until told to let go.
    int held[2];
    // Nothing is ever written to this pipe. The child waits in read until the parent closes the
    // write end, which is why the child first closes its own copy of that end; otherwise the end
    // of file would never come.
    int release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(held[0]);
        ::close(release[1]);
        QByteArray result = "held";
        try {
            comm.SetPortOpen(true);
        } catch (const VbError& e) {
            result = QByteArray::number(static_cast<qlonglong>(e.number()));
        }
        // The child reports either "held" or the error number, then closes its end before it
        // starts waiting. The parent reads up to the end of file, so if the child kept this end
        // open the two would wait for each other forever.
        [[maybe_unused]] const ssize_t n = ::write(held[1], result.constData(), static_cast<size_t>(result.size()));
        ::close(held[1]);
        char c;
        [[maybe_unused]] const ssize_t r = ::read(release[0], &c, 1); // the parent closes its end
        ::_exit(0);
    }
    ::close(held[1]);
    ::close(release[0]);
    QByteArray result;
    char buf[64];
    // Ends when no write end is left open, which is why the parent has closed its own copy above.
    for (ssize_t n; (n = ::read(held[0], buf, sizeof buf)) > 0;)
        result.append(buf, n);
    ::close(held[0]);
    EXPECT_EQ(result, "held");
    // The child is still alive and waiting at this point, so the device is really held during the
    // attempt.
    EXPECT_EQ(ErrorOf([&] { comm.SetPortOpen(true); }), ErrNo::CommPortAlreadyOpen);
    EXPECT_FALSE(comm.PortOpen());
    ::close(release[1]);
    // The child's hold on the device ends with the process, so it is waited for before the port is
    // opened again.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Let go by the other program, the device opens.
    comm.SetPortOpen(true);
    EXPECT_TRUE(comm.PortOpen());
    comm.SetPortOpen(false);

    // A program that sets exclusive mode alone keeps out every user but the
    // superuser, whom the system lets through.
    if (::geteuid() != 0) {
        const int fd = ::open(pty.slave().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ioctl(fd, TIOCEXCL), 0);
        EXPECT_EQ(ErrorOf([&] { comm.SetPortOpen(true); }), ErrNo::CommPortAlreadyOpen);
        EXPECT_FALSE(comm.PortOpen());
        ::close(fd);
    }
}

TEST_F(SerialPort, ABaudRateWithoutAConstantReachesTheDevice)
{
    comm.SetSettings(QStringLiteral("250000,n,8,1"));
    comm.SetPortOpen(true);
    termios tio{};
    // 250000 has no B constant to compare with, so the settings text and a working transfer are
    // checked instead. The change to 9600 afterwards can be compared, and shows that an ordinary
    // rate takes over again.
    ASSERT_TRUE(DeviceTermios(pty.slave(), tio));
    EXPECT_EQ(comm.Settings(), QStringLiteral("250000,n,8,1"));
    comm.Output(QStringLiteral("ok"));
    EXPECT_EQ(pty.Receive(2), QByteArray("ok"));
    comm.SetBaudRate(9600);
    ASSERT_TRUE(DeviceTermios(pty.slave(), tio));
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B9600));
}

TEST_F(SerialPort, DeviceTheUserMayNotOpenIsNotAccessible)
{
    // The device is the superuser's alone; a process of another user (the
    // superuser's child turned into nobody) tries to open it.
    // The terminal by its own path: the other user cannot enter the case's
    // folders, where the link is.
    SetPortResolver([this](int n) { return n == kPort ? pty.slave() : QString(); });
    const QByteArray device = QFile::encodeName(pty.slave());
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to make a device that another user may not open";
    // Mode 0600 leaves reading and writing to the owner alone. The skip above comes first because
    // the child can only change to another user when the case runs as the superuser.
    ASSERT_EQ(::chmod(device.constData(), 0600), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        QByteArray result = "opened";
        // The group is changed first: once the user id is given up, the process may no longer
        // change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            result = "cannot become nobody";
        } else {
            // ErrorOf does not fit here, because the description names the device and so differs
            // from the standard text. Number and description travel through the pipe together, for
            // example as the number, a blank and "Permission denied: /dev/pts/5".
            try {
                comm.SetPortOpen(true);
            } catch (const VbError& e) {
                result = QByteArray::number(static_cast<qlonglong>(e.number())) + ' ' + e.description().toUtf8();
            }
        }
        [[maybe_unused]] const ssize_t n = ::write(fds[1], result.constData(), static_cast<size_t>(result.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray result;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        result.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(result, QByteArray::number(static_cast<qlonglong>(ErrNo::CommPortNotAccessible)) +
                          " Permission denied: " + device)
        << "not reported as a port in use";
}

TEST(SerialLock, ALockLeftOnTheTerminalsNumberKeepsNoRadioOut)
{
    // The system hands a terminal's number out again as soon as it is free,
    // while the lock of its last holder may still stand (a program that ended
    // with its port open, its process not gone yet). The radio's port is a
    // path of its own, and so is its lock.
    radiosim::RadioSim sim;
    ASSERT_TRUE(sim.Start());
    const QString terminal = sim.TerminalPath();
    ASSERT_TRUE(terminal.startsWith(QLatin1String("/dev/pts/"))) << terminal.toStdString();
    // The prefix "/dev/pts/" has 9 characters, so mid(9) leaves the number and /dev/pts/5 gives
    // the lock name pts_5. The check above makes sure that the prefix is there to cut.
    kvtest::LeftLock left(QStringLiteral("pts_") + terminal.mid(9));
    ASSERT_TRUE(left.placed);

    // The lock keeps out whoever opens the terminal by its number.
    SetPortResolver([&](int n) { return n == kPort ? terminal : sim.DevicePath(); });
    MSComm byNumber;
    byNumber.SetCommPort(kPort);
    EXPECT_EQ(ErrorOf([&] { byNumber.SetPortOpen(true); }), ErrNo::CommPortAlreadyOpen);

    // The same terminal is now opened through the radio's own path, under another port number. The
    // lock placed on the terminal's number is still standing, yet this opening must succeed.
    MSComm comm;
    comm.SetCommPort(kPort + 1);
    EXPECT_EQ(ErrorOf([&] { comm.SetPortOpen(true); }), 0);
    ASSERT_TRUE(comm.PortOpen());
    comm.Output(QStringLiteral("^\r"));
    // Looks at what the simulated radio received, so the case proves a working connection and not
    // just an opening without error.
    EXPECT_TRUE(WaitUntil([&] { return sim.Commands().contains(QStringLiteral("^")); }, 2000))
        << "the radio heard nothing";
    comm.SetPortOpen(false);
    SetPortResolver({});
}

TEST(SerialLock, ThePortsOpenAtTheEndAreClosedAndTheirLocksGo)
{
    CloseOpenPorts(); // a port an earlier case of the process left open is not counted
    radiosim::RadioSim first;
    radiosim::RadioSim second;
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    SetPortResolver([&](int n) { return n == 1 ? first.DevicePath() : second.DevicePath(); });
    // This control keeps its default port number, which the resolver has to map to the first
    // radio. If both controls got the second device, the count of 2 locks could not be reached.
    MSComm a;
    MSComm b;
    b.SetCommPort(2);
    a.SetPortOpen(true);
    b.SetPortOpen(true);
    ASSERT_EQ(kvtest::LocksOf(::getpid()).size(), 2);
    CloseOpenPorts();
    EXPECT_FALSE(a.PortOpen());
    EXPECT_FALSE(b.PortOpen());
    EXPECT_EQ(kvtest::LocksOf(::getpid()), QStringList());
    // Closed ports open again afterwards, and a control that ended is
    // forgotten.
    {
        // Goes out of scope with its port open. The next CloseOpenPorts must close b without
        // touching this control, which no longer exists.
        MSComm brief;
        brief.SetPortOpen(true);
    }
    b.SetPortOpen(true);
    CloseOpenPorts();
    EXPECT_FALSE(b.PortOpen());
    EXPECT_EQ(kvtest::LocksOf(::getpid()), QStringList());
    SetPortResolver({});
}

TEST(SerialOverrun, AFloodFillsTheReceiveBufferAndNoMore)
{
    // A runaway radio floods the line while nobody reads it: the receive
    // buffer holds its size and no more, the rest waits in the system, and
    // reading on stays bounded while the flood lasts.
    for (int size : {0, 64}) { // 0: the control's default
        SCOPED_TRACE(size);
        radiosim::Config config;
        config.faults = {{radiosim::Fault::Flood, {}, QStringLiteral("^"), 0}};
        radiosim::RadioSim sim(config);
        ASSERT_TRUE(sim.Start());
        const QString device = sim.DevicePath();
        SetPortResolver([&](int n) { return n == kPort ? device : QString(); });
        MSComm comm;
        comm.SetCommPort(kPort);
        // A fresh control starts with 1024 bytes, the size used in the round marked 0.
        EXPECT_EQ(comm.InBufferSize(), 1024);
        if (size)
            comm.SetInBufferSize(size);
        const int limit = comm.InBufferSize();
        comm.SetPortOpen(true);
        comm.Output(QStringLiteral("^"));
        // Waits until the radio has sent more than three bufferfuls, over 3072 or over 192
        // characters. By then the buffer must be exactly full, neither short nor grown.
        ASSERT_TRUE(WaitUntil([&] { return sim.CharactersSent() > 3 * limit; }, 5000));
        EXPECT_EQ(comm.InBufferCount(), limit);
        qsizetype taken = 0;
        for (int k = 0; k < 20; ++k) {
            EXPECT_EQ(ErrorOf([&] {
                          const QByteArray got = comm.InputBytes();
                          EXPECT_LE(got.size(), limit);
                          taken += got.size();
                      }),
                      0);
            EXPECT_LE(comm.InBufferCount(), limit);
            DoEvents();
        }
        // A single take yields at most one bufferful, so reaching 2048 or 128 bytes in 20 takes
        // proves that the buffer is refilled from the waiting input between them.
        EXPECT_GE(taken, 2 * limit);
        comm.SetPortOpen(false);
        // The resolver refers to device, which ends with this round, so it is dropped here and not
        // after the loop.
        SetPortResolver({});
    }
}

TEST(SerialSettings, TextsAreCheckedAndReadBackInNormalForm)
{
    // A text needs exactly four fields. Blanks around a field are dropped and the parity letter is
    // read back in lower case, so " 1200 , E , 7 , 2 " becomes "1200,e,7,2". Data bits of 4 and 9
    // and stop bits of 0 and 3 lie outside what is accepted.
    struct Case {
        const char* text;
        const char* readBack; // nullptr: invalid property value
    } cases[] = {
        {"9600,n,8,1", "9600,n,8,1"},
        {"9600,N,8,1", "9600,n,8,1"},
        {" 1200 , E , 7 , 2 ", "1200,e,7,2"},
        {"300,s,5,1.5", "300,s,5,1.5"},
        {"57600,m,6,1", "57600,m,6,1"},
        {"9600", nullptr},
        {"9600,n,8", nullptr},
        {"9600,n,8,1,1", nullptr},
        {"", nullptr},
        {"fast,n,8,1", nullptr},
        {"0,n,8,1", nullptr},
        {"-9600,n,8,1", nullptr},
        {"9600,x,8,1", nullptr},
        {"9600,,8,1", nullptr},
        {"9600,ne,8,1", nullptr},
        {"9600,n,4,1", nullptr},
        {"9600,n,9,1", nullptr},
        {"9600,n,8,3", nullptr},
        {"9600,n,8,0", nullptr},
    };
    for (const auto& c : cases) {
        // A new control for each text starts from 9600,n,8,1, so a rejected text can be recognised
        // by that default still being there.
        MSComm comm;
        const long err = ErrorOf([&] { comm.SetSettings(QString::fromLatin1(c.text)); });
        if (c.readBack) {
            EXPECT_EQ(err, 0) << c.text;
            EXPECT_EQ(comm.Settings(), QString::fromLatin1(c.readBack)) << c.text;
        } else {
            EXPECT_EQ(err, ErrNo::InvalidPropertyValue) << c.text;
            EXPECT_EQ(comm.Settings(), QStringLiteral("9600,n,8,1")) << c.text;
        }
    }
}

TEST(SerialPortDevice, ResolverOrTheDefaultDevice)
{
    SetPortResolver({});
    EXPECT_EQ(PortDevice(1), QStringLiteral("/dev/ttyS0"));
    // Without a resolver, port n is /dev/ttyS(n-1), so 12 gives ttyS11. Port 0 has no device and
    // gives an empty string.
    EXPECT_EQ(PortDevice(12), QStringLiteral("/dev/ttyS11"));
    EXPECT_EQ(PortDevice(0), QString());

    SetPortResolver([](int n) {
        switch (n) {
        case 1: return QStringLiteral("/dev/ttyUSB0");
        case 2: return QStringLiteral(" ttyACM1 ");
        case 3: return QStringLiteral("   ");
        default: return QString();
        }
    });
    EXPECT_EQ(PortDevice(1), QStringLiteral("/dev/ttyUSB0"));
    // Blanks are trimmed and a bare name is put under /dev. An answer of blanks alone counts as no
    // mapping, so port 3 falls back to ttyS2, just as the empty answer for port 4 gives ttyS3.
    EXPECT_EQ(PortDevice(2), QStringLiteral("/dev/ttyACM1"));
    EXPECT_EQ(PortDevice(3), QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(PortDevice(4), QStringLiteral("/dev/ttyS3"));
    SetPortResolver({});
}

TEST(SerialPortList, MappedAndDetectedPortsByNumber)
{
    // A link to a detected device is the same port as the device.
    const QString dir = kvtest::FreshDir(QStringLiteral("ports"));
    const QString target = dir + QStringLiteral("/ttyREAL0");
    const QString link = dir + QStringLiteral("/by-id-radio");
    ASSERT_TRUE(kvtest::WriteFile(target, {}));
    ASSERT_TRUE(QFile::link(target, link));

    using Map = std::map<int, QString>;
    // Number 0 marks a port without a COM number; it is listed under its device's own name, after
    // the numbered ones. A port can be detected, mapped or both.
    struct Expect {
        int number;
        const char* name;
        QString device;
        const char* description;
        bool detected;
        bool mapped;
    };
    // The map answers for the resolver. In the first row the repeated 3 gives one entry and 9,
    // with an empty device, gives none. ttyS4 would be COM5 by default, but 5 is mapped to
    // ttyACM7, so it is listed without a number. In the second row ttyS0 appears as COM4 alone,
    // while ttyS1 keeps its default COM2.
    struct Case {
        const char* what;
        Map map;
        bool withLister;
        QList<int> listed;
        QList<DetectedPort> detected;
        std::vector<Expect> expected;
    } cases[] = {
        {"mapped, detected, default-numbered and unnumbered",
         {{3, QStringLiteral("/dev/ttyUSB0")}, {5, QStringLiteral("ttyACM7")}, {9, QString()}},
         true,
         {5, 3, 9, 3, 0, 300},
         {{QStringLiteral("/dev/ttyS0"), QStringLiteral("Built-in")},
          {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FTDI")},
          {QStringLiteral("/dev/ttyS4"), QStringLiteral("PCI card")},
          {QStringLiteral("/dev/ttyACM0"), QStringLiteral("CDC")},
          {QStringLiteral("/dev/rfcomm0"), QStringLiteral("Bluetooth")}},
         {{1, "COM1", QStringLiteral("/dev/ttyS0"), "Built-in", true, false},
          {3, "COM3", QStringLiteral("/dev/ttyUSB0"), "FTDI", true, true},
          {5, "COM5", QStringLiteral("/dev/ttyACM7"), "", false, true},
          {0, "rfcomm0", QStringLiteral("/dev/rfcomm0"), "Bluetooth", true, false},
          {0, "ttyACM0", QStringLiteral("/dev/ttyACM0"), "CDC", true, false},
          {0, "ttyS4", QStringLiteral("/dev/ttyS4"), "PCI card", true, false}}},
        {"a mapping displaces the default number of a ttyS device",
         {{1, QStringLiteral("/dev/ttyUSB0")}, {4, QStringLiteral("/dev/ttyS0")}},
         true,
         {1, 4},
         {{QStringLiteral("/dev/ttyS0"), QStringLiteral("Built-in")},
          {QStringLiteral("/dev/ttyS1"), QStringLiteral("Second")}},
         {{1, "COM1", QStringLiteral("/dev/ttyUSB0"), "", false, true},
          {2, "COM2", QStringLiteral("/dev/ttyS1"), "Second", true, false},
          {4, "COM4", QStringLiteral("/dev/ttyS0"), "Built-in", true, true}}},
        {"without a lister the resolver is asked for 1..32",
         {{2, QStringLiteral("/dev/ttyUSB1")}, {32, QStringLiteral("/dev/ttyUSB2")}, {33, QStringLiteral("/dev/ttyUSB3")}},
         false,
         {},
         {},
         {{2, "COM2", QStringLiteral("/dev/ttyUSB1"), "", false, true},
          {32, "COM32", QStringLiteral("/dev/ttyUSB2"), "", false, true}}},
        {"a link names the detected device",
         {{6, link}},
         true,
         {6},
         {{target, QStringLiteral("Radio cable")}},
         {{6, "COM6", link, "Radio cable", true, true}}},
        {"nothing mapped, nothing detected", {}, true, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The functions installed below hold copies of the row's data, so they do not depend on
        // these locals once the round is over.
        const Map map = c.map;
        SetPortResolver([map](int n) {
            const auto it = map.find(n);
            return it == map.end() ? QString() : it->second;
        });
        if (c.withLister) {
            const QList<int> listed = c.listed;
            SetPortMapLister([listed] { return listed; });
        } else {
            SetPortMapLister({});
        }
        const QList<DetectedPort> detected = c.detected;
        SetPortDetector([detected] { return detected; });

        const QList<PortEntry> ports = EnumeratePorts();
        // An ASSERT, because the loop below indexes expected by the position in ports and a longer
        // list would run past its end.
        ASSERT_EQ(ports.size(), qsizetype(c.expected.size()));
        for (qsizetype i = 0; i < ports.size(); ++i) {
            const Expect& e = c.expected[size_t(i)];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(ports[i].number, e.number);
            EXPECT_EQ(ports[i].name, QString::fromLatin1(e.name));
            EXPECT_EQ(ports[i].device, e.device);
            EXPECT_EQ(ports[i].description, QString::fromLatin1(e.description));
            EXPECT_EQ(ports[i].detected, e.detected);
            EXPECT_EQ(ports[i].mapped, e.mapped);
        }
    }
    SetPortResolver({});
    SetPortMapLister({});
    SetPortDetector({});

    // The system's own detection: numbered ports first, in order.
    const QList<PortEntry> real = EnumeratePorts();
    // With no mapping set, the entries can come from detection alone. The order 1, 2, 0, 0 passes;
    // 1, 0, 2 fails at its third entry, where a numbered port follows an unnumbered one. A machine
    // without serial ports gives an empty list, and the loop checks nothing.
    for (qsizetype i = 0; i < real.size(); ++i) {
        EXPECT_TRUE(real[i].detected) << real[i].device.toStdString();
        if (i > 0 && real[i].number != 0) {
            EXPECT_NE(real[i - 1].number, 0) << real[i].device.toStdString();
            EXPECT_LT(real[i - 1].number, real[i].number) << real[i].device.toStdString();
        }
    }
}

TEST(PortNames, WindowsStyleNamesGiveTheirNumber)
{
    // Accepted are the letters COM in either case, a number from 1 to 255 without a leading zero,
    // and at most one colon at the end. Anything else gives 0, which is no valid port number, so
    // "COM3:" gives 3 while "COM3::" and " COM3" give 0.
    struct Case {
        const char* name;
        int number;
    } cases[] = {
        {"COM1", 1}, {"COM3:", 3}, {"com12", 12}, {"Com255", 255}, {"COM256", 0}, {"COM0", 0},
        {"COM01", 0}, {"COM", 0}, {"COM3::", 0}, {" COM3", 0}, {"COM3 (unavailable)", 0}, {"3", 0}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::PortNumberOfName(QString::fromLatin1(c.name)), c.number) << c.name;
}

#pragma once
// The program's side of a simulator's line, in raw mode, for the
// simulator's own tests.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace simtest {

// The program's side of the line, in raw mode.
class Line {
public:
    explicit Line(const QString& device)
    {
        m_fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        if (m_fd >= 0 && ::tcgetattr(m_fd, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(m_fd, TCSANOW, &tio);
        }
    }
    ~Line()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    bool ok() const { return m_fd >= 0; }

    void Send(const QByteArray& bytes) { ASSERT_EQ(::write(m_fd, bytes.constData(), bytes.size()), bytes.size()); }

    // Everything received until the text ends with `end` or the time is up.
    QByteArray ReadUntil(const QByteArray& end, int timeoutMs = 2000)
    {
        QByteArray got;
        QElapsedTimer t;
        t.start();
        while (!got.endsWith(end) && t.elapsed() < timeoutMs) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                char buf[4096];
                const ssize_t n = ::read(m_fd, buf, sizeof buf);
                if (n > 0)
                    got.append(buf, static_cast<int>(n));
            }
        }
        return got;
    }
    // What arrives within the time (for replies that must not come).
    QByteArray ReadFor(int ms) { return ReadUntil(QByteArray("\x01never\x02"), ms); }

    // "^", "v", "#", ">".
    void Enter()
    {
        Send("^");
        ASSERT_EQ(ReadUntil("v"), QByteArray("v"));
        Send("#");
        ASSERT_EQ(ReadUntil(">"), QByteArray(">"));
    }

private:
    int m_fd = -1;
};

} // namespace simtest

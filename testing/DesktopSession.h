#pragma once
// A desktop of a case's own for a staged program, as a user meets it: an X
// server (Xvfb, on a display number it picks itself), the window manager
// openbox on it, a session bus of its own, and the program started there
// from its program folder with the settings and data folders of the test
// process (TestEnv) and its widget probe on (platform/WidgetProbe.h). Input
// goes through the X server (xdotool, over XTest) as a user's hands give
// it; what the program shows is read back from the X server (xwininfo,
// xprop) and from the probe. Every wait polls its condition up to the
// process bound (kProcessBoundMs); a run that passes never meets it.
#include "testing/PrivateBus.h"
#include "testing/TestEnv.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace kvtest {

inline QRect JsonRect(const QJsonValue& v)
{
    const QJsonObject o = v.toObject();
    return QRect(o.value(QLatin1String("x")).toInt(), o.value(QLatin1String("y")).toInt(),
                 o.value(QLatin1String("w")).toInt(), o.value(QLatin1String("h")).toInt());
}

class DesktopSession {
public:
    // The screen the X server shows: room for the 800x600 frame and for
    // the windows placed over it.
    static constexpr const char* kScreen = "1280x1024x24";
    static constexpr int kScreenWidth = 1280;
    static constexpr const char* kProbeName = "kv4700.DesktopProbe";

    ~DesktopSession() { Stop(); }

    // The X server, the window manager and the bus; false with one line
    // that says what did not start.
    bool Start(QString* error)
    {
        m_x.setProgram(QStringLiteral("Xvfb"));
        m_x.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QString::fromLatin1(kScreen), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
        m_x.start();
        if (!m_x.waitForStarted(kProcessBoundMs)) {
            *error = QStringLiteral("no X server: Xvfb did not start (%1)").arg(m_x.errorString());
            return false;
        }
        while (!m_x.canReadLine() && m_x.state() == QProcess::Running && m_x.waitForReadyRead(kProcessBoundMs)) {
        }
        const QString number = QString::fromLatin1(m_x.readLine()).trimmed();
        if (number.isEmpty()) {
            *error = QStringLiteral("no X server: Xvfb named no display (%1)")
                         .arg(QString::fromLocal8Bit(m_x.readAllStandardError()).simplified().right(200));
            return false;
        }
        display = QLatin1Char(':') + number;
        // The window manager with its system-wide configuration (its mouse
        // bindings, its theme), not the tests' machine-wide settings folder.
        QProcessEnvironment wm = xEnvironment();
        wm.insert(QStringLiteral("XDG_CONFIG_DIRS"), QStringLiteral("/etc/xdg"));
        m_wm.setProcessEnvironment(wm);
        m_wm.setProgram(QStringLiteral("openbox"));
        m_wm.setArguments({QStringLiteral("--sm-disable")});
        m_wm.start();
        if (!m_wm.waitForStarted(kProcessBoundMs)) {
            *error = QStringLiteral("no window manager: openbox did not start (%1)").arg(m_wm.errorString());
            return false;
        }
        // The manager is up when it has named its check window on the root.
        if (!Until([&] {
                return Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QLatin1String("window id"));
            })) {
            *error = QStringLiteral("no window manager: openbox does not manage display %1").arg(display);
            return false;
        }
        if (!m_bus.Start(FreshDir(QStringLiteral("services")), error)) {
            *error = QStringLiteral("no session bus: ") + *error;
            return false;
        }
        return true;
    }

    // Starts the staged program; true once its probe answers and it shows
    // a window.
    bool Launch(const QString& executable, const QStringList& args = {})
    {
        return startProgram(executable, args) && Until([&] { return !Windows().isEmpty(); });
    }
    // Starts the staged program as the bus starts it for a client's first
    // call ("-Automation": no window, no box); true once it serves its
    // automation object's bus name.
    bool LaunchForAutomation(const QString& executable, const QString& busName)
    {
        return startProgram(executable, {QStringLiteral("-Automation")}) &&
               Until([&] { return m_probe->interface()->isServiceRegistered(busName).value(); });
    }
    // A member of a program's object called as a client calls it: the
    // reply's first argument (a property's value unwrapped; invalid when no
    // reply came).
    QVariant CallProgram(const QString& busName, const QString& path, const QString& interface, const QString& member,
                         const QVariantList& args = {})
    {
        QDBusMessage m = QDBusMessage::createMethodCall(busName, path, interface, member);
        m.setArguments(args);
        const QDBusMessage reply = m_probe->call(m, QDBus::Block, kProcessBoundMs);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        const QVariant v = reply.arguments().value(0);
        return v.canConvert<QDBusVariant>() ? v.value<QDBusVariant>().variant() : v;
    }

    // The staged program's process id (0 when none runs).
    qint64 ProgramPid() const { return m_program.processId(); }
    // The staged program asked to end as the session's end asks it
    // (SIGTERM); true once it has ended by its own way out. Its error output
    // clean of sanitizer reports.
    bool EndProgram()
    {
        m_program.terminate();
        const bool ended = m_program.waitForFinished(kProcessBoundMs) && m_program.exitStatus() == QProcess::NormalExit;
        ExpectNoSanitizerReport(QString::fromLocal8Bit(m_program.readAllStandardError()));
        return ended;
    }

    // Asked to end as the session's end asks it; its error output clean of
    // sanitizer reports.
    void Stop()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.terminate();
            if (!m_program.waitForFinished(kProcessBoundMs)) {
                m_program.kill();
                m_program.waitForFinished(kProcessBoundMs);
            }
            ExpectNoSanitizerReport(QString::fromLocal8Bit(m_program.readAllStandardError()));
        }
        m_probe.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop-probe-client"));
        m_bus.Stop();
        for (QProcess* p : {&m_wm, &m_x})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(kProcessBoundMs))
                    p->kill();
                p->waitForFinished(kProcessBoundMs);
            }
    }

    bool ProgramRunning() const { return m_program.state() == QProcess::Running; }

    // --- Waiting -------------------------------------------------------------

    // Polls cond until it holds, up to the process bound.
    static bool Until(const std::function<bool()>& cond) { return UntilWithin(cond, kProcessBoundMs); }
    // The same up to ms: for an answer to a key that may rightly never
    // come (a key a fault swallows), so that the case's failure comes soon.
    static constexpr int kAnswerMs = 5000;
    static bool UntilWithin(const std::function<bool()>& cond, int ms)
    {
        QDeadlineTimer deadline(ms);
        for (;;) {
            if (cond())
                return true;
            if (deadline.hasExpired())
                return false;
            QThread::msleep(40);
        }
    }

    // What read() gives once it gives the same twice in a row, a tenth of
    // a second apart (a layout the window system's events still change).
    template <class Read>
    static auto Settled(Read read) -> decltype(read())
    {
        auto last = read();
        Until([&] {
            QThread::msleep(100);
            auto now = read();
            const bool same = now == last;
            last = now;
            return same;
        });
        return last;
    }

    // --- The probe -----------------------------------------------------------

    QString ProbeCall(const QString& member, const QStringList& args = {})
    {
        if (!m_probe)
            return {};
        QDBusMessage m = QDBusMessage::createMethodCall(QString::fromLatin1(kProbeName), QStringLiteral("/WidgetProbe"),
                                                        QStringLiteral("kv4700.WidgetProbe"), member);
        for (const QString& a : args)
            m << a;
        const QDBusMessage reply = m_probe->call(m, QDBus::Block, kProcessBoundMs);
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
    }
    QJsonArray Windows() { return QJsonDocument::fromJson(ProbeCall(QStringLiteral("Windows")).toUtf8()).array(); }
    QJsonObject Focus() { return QJsonDocument::fromJson(ProbeCall(QStringLiteral("Focus")).toUtf8()).object(); }
    QJsonObject Widget(const QString& name)
    {
        return QJsonDocument::fromJson(ProbeCall(QStringLiteral("Widget"), {name}).toUtf8()).object();
    }
    QJsonObject Item(const QString& view, const QString& text)
    {
        return QJsonDocument::fromJson(ProbeCall(QStringLiteral("Item"), {view, text}).toUtf8()).object();
    }

    // The shown window of that class (or object name) whose title or text
    // holds the words.
    std::optional<QJsonObject> Window(const QString& cls, const QString& words = {})
    {
        for (const QJsonValue& v : Windows()) {
            const QJsonObject w = v.toObject();
            if ((w.value(QLatin1String("class")).toString() == cls || w.value(QLatin1String("name")).toString() == cls) &&
                (words.isEmpty() || w.value(QLatin1String("title")).toString().contains(words) ||
                 w.value(QLatin1String("text")).toString().contains(words)))
                return w;
        }
        return std::nullopt;
    }
    // The first shown window of that class, once it shows (nothing after
    // the bound).
    std::optional<QJsonObject> WaitForWindow(const QString& cls, const QString& words = {})
    {
        std::optional<QJsonObject> found;
        Until([&] { return (found = Window(cls, words)).has_value(); });
        return found;
    }
    bool WidgetShown(const QString& name)
    {
        return Widget(name).value(QLatin1String("visible")).toBool();
    }
    QString FocusName() { return Focus().value(QLatin1String("name")).toString(); }

    // --- The X server --------------------------------------------------------

    // A tool's run on this display: its output (empty when it failed).
    QString Tool(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(xEnvironment());
        p.start(program, args);
        if (!p.waitForStarted(kProcessBoundMs) || !p.waitForFinished(kProcessBoundMs) ||
            p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Keys as xdotool names them ("Down", "Tab", "ctrl+s", "alt+y").
    void Key(const QString& keys)
    {
        Tool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                    QStringLiteral("40")} +
                                            keys.split(QLatin1Char(' ')));
    }
    // Text typed character by character, as a user types it.
    void Type(const QString& text)
    {
        Tool(QStringLiteral("xdotool"),
             {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    }
    void Click(const QPoint& at, int clicks = 1)
    {
        Tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                                         QString::number(clicks), QStringLiteral("--delay"), QStringLiteral("50"),
                                         QStringLiteral("1")});
    }
    void ClickWidget(const QString& name) { Click(JsonRect(Widget(name).value(QLatin1String("rect"))).center()); }
    // A click on the item of that text in a view (the tree, a list box's
    // open list), once it shows.
    bool ClickItem(const QString& view, const QString& text)
    {
        QJsonObject item;
        if (!Until([&] { return (item = Item(view, text)).value(QLatin1String("inView")).toBool(); }))
            return false;
        Click(JsonRect(item.value(QLatin1String("rect"))).center());
        return true;
    }
    // A window's client rectangle on the screen as the X server has it.
    QRect XClient(const QString& windowId)
    {
        const QString info = Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
        auto field = [&](const char* name) {
            const QRegularExpressionMatch m =
                QRegularExpression(QLatin1String(name) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
            return m.hasMatch() ? m.captured(1).toInt() : 0;
        };
        return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    }
    // The window with the decoration the window manager put around it.
    QRect XFrame(const QString& windowId)
    {
        const QRect client = XClient(windowId);
        const QString extents =
            Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("_NET_FRAME_EXTENTS")});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)")).match(extents);
        if (!m.hasMatch())
            return client;
        return client.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(),
                               m.captured(4).toInt());
    }
    // The picture of the whole screen into path.png, for a failing case's
    // report.
    QString Picture(const QString& path)
    {
        const QString file = path + QStringLiteral(".png");
        QDir().mkpath(QFileInfo(file).absolutePath());
        Tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
        return file;
    }

    QString display;

private:
    bool startProgram(const QString& executable, const QStringList& args)
    {
        QProcessEnvironment env = xEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address);
        env.insert(QStringLiteral("KV_WIDGET_PROBE"), QString::fromLatin1(kProbeName));
        // The program keeps its own durations, as a user meets them.
        env.insert(QStringLiteral("KV_TIME_SCALE"), QStringLiteral("1"));
        m_program.setProcessEnvironment(env);
        m_program.setProgram(executable);
        m_program.setArguments(args);
        m_program.start();
        if (!m_program.waitForStarted(kProcessBoundMs))
            return false;
        m_probe = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_bus.address, QStringLiteral("desktop-probe-client")));
        return true;
    }

    QProcessEnvironment xEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    QProcess m_x;
    QProcess m_wm;
    QProcess m_program;
    PrivateBus m_bus;
    std::unique_ptr<QDBusConnection> m_probe;
};

} // namespace kvtest

#pragma once
// The fixture of the desktop cases: a desktop of the case's own
// (DesktopSession), one of the staged programs started on it with the
// settings of a fresh user (no start-up question), its frame at its default
// 800x600, and the steps a user takes there: a click on a node of the page
// tree, on a list's item, on a box's button. A desktop that cannot start
// fails the case with one line that says why.
#include "platform/Dao.h"
#include "testing/DesktopSession.h"
#include "testing/TestEnv.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>

namespace kvtest {

struct DesktopProgram {
    const char* executable;
    const char* database; // the working database's file name
};
inline const DesktopProgram kMavek{MAVEK_EXECUTABLE, "CNV.xdb"};
inline const DesktopProgram kRalun{RALUN_EXECUTABLE, "TRK.xdb"};
inline const DesktopProgram kVesko{VESKO_EXECUTABLE, "CAL.xdb"};

class DesktopCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_started = QDateTime::currentMSecsSinceEpoch();
        QString error;
        if (!desk.Start(&error))
            FAIL() << error.toStdString();
    }
    void TearDown() override
    {
        // A failing case leaves the picture of its screen beside the suite
        // in the build tree, named after the case.
        if (HasFailure() && !desk.display.isEmpty())
            std::printf("the screen: %s\n",
                        qPrintable(desk.Picture(QDir::currentPath() + QStringLiteral("/screens/") + caseName())));
        desk.Stop();
        // The case's span, for the test command's account of the stage's
        // wall time.
        WriteFile(QDir::currentPath() + QStringLiteral("/spans/") + caseName() + QStringLiteral(".span"),
                  QStringLiteral("%1 %2\n")
                      .arg(m_started / 1000.0, 0, 'f', 3)
                      .arg(QDateTime::currentMSecsSinceEpoch() / 1000.0, 0, 'f', 3)
                      .toLatin1());
    }
    static QString caseName()
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QString name =
            QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(info->name());
        return name.replace(QLatin1Char('/'), QLatin1Char('_'));
    }

    // The program started with a fresh user's settings and no start-up
    // question; true once its frame is the active window, its page tree
    // shows and its first page has opened and taken the focus (until then
    // the frame is busy and takes no click). settings: more lines of the
    // user's settings file, after those (the shared section's values and
    // sections of their own).
    bool Start(const DesktopProgram& program, const QByteArray& settings = {})
    {
        if (!freshUser(program, settings) || !desk.Launch(QString::fromLatin1(program.executable)))
            return false;
        return DesktopSession::Until([&] {
            frame = desk.Window(QStringLiteral("frmMDI")).value_or(QJsonObject());
            return !frame.isEmpty() && frame.value(QLatin1String("active")).toBool() &&
                   desk.WidgetShown(QStringLiteral("TreeView1")) && InPage(desk.Focus());
        });
    }

    // The program started with a fresh user's settings as the bus starts it
    // for a client's first call; true once it serves busName.
    bool StartForAutomation(const DesktopProgram& program, const QString& busName)
    {
        return freshUser(program, {}) && desk.LaunchForAutomation(QString::fromLatin1(program.executable), busName);
    }

    // The focus is in the open page (not the tree, not the frame).
    static bool InPage(const QJsonObject& focus)
    {
        return focus.value(QLatin1String("parents")).toArray().contains(QStringLiteral("MDIClient"));
    }

    // A click on the tree's node of that caption, once it shows.
    bool ClickNode(const QString& caption) { return desk.ClickItem(QStringLiteral("TreeView1"), caption); }
    // The node is the tree's current one and the one it highlights.
    bool NodeCurrent(const QString& caption)
    {
        const QJsonObject node = desk.Item(QStringLiteral("TreeView1"), caption);
        return node.value(QLatin1String("current")).toBool() && node.value(QLatin1String("selected")).toBool();
    }
    // Opens a page from the tree: true once the control named shows.
    bool OpenPage(const QString& caption, const QString& control)
    {
        return ClickNode(caption) && DesktopSession::Until([&] { return desk.WidgetShown(control); });
    }

    // A command of the menu bar's menu chosen with the mouse; true once the
    // menu has closed.
    bool MenuCommand(const QString& menu, const QString& command)
    {
        return desk.ClickItem(QStringLiteral("(menu bar)"), menu) &&
               desk.ClickItem(QStringLiteral("(open menu)"), command) &&
               DesktopSession::Until([&] { return desk.Item(QStringLiteral("(open menu)"), command).isEmpty(); });
    }
    // The frame maximised as a user does it, with a double click on its
    // title bar; true once it fills the screen. The window manager takes
    // two clicks for one double click only close together: on a loaded
    // machine the double click is given again while the frame has not
    // grown (the window manager answers a double click at once).
    bool Maximise()
    {
        const QString id = frame.value(QLatin1String("id")).toString();
        const QRect outer = desk.XFrame(id);
        const QRect client = desk.XClient(id);
        const auto grown = [&] { return desk.XClient(id).width() > client.width(); };
        for (int tries = 0; tries < 5 && !grown(); ++tries) {
            desk.Click(QPoint(outer.center().x(), (outer.top() + client.top()) / 2), 2);
            QDeadlineTimer answer(5000);
            while (!grown() && !answer.hasExpired())
                QThread::msleep(40);
        }
        return DesktopSession::Until([&] {
            const std::optional<QJsonObject> now = desk.Window(QStringLiteral("frmMDI"));
            return now && now->value(QLatin1String("maximized")).toBool();
        });
    }

    // Picks an item of a list box with the mouse: the list opened by a
    // click, the item clicked; true once the box shows it.
    bool PickWithMouse(const QString& list, const QString& item)
    {
        desk.ClickWidget(list);
        return desk.ClickItem(list, item) && DesktopSession::Until([&] {
                   return desk.Widget(list).value(QLatin1String("text")).toString() == item &&
                          !desk.Window(QStringLiteral("QComboBoxPrivateContainer"));
               });
    }

    // The box whose text holds the words, once it shows.
    std::optional<QJsonObject> Box(const QString& words)
    {
        return desk.WaitForWindow(QStringLiteral("QMessageBox"), words);
    }
    // A click on a box's button of that text ("&Yes" is "Yes"), where it
    // stands once the box no longer moves; true once the box has gone.
    bool ClickButton(const QJsonObject& box, const QString& text)
    {
        const QString words = box.value(QLatin1String("text")).toString();
        const QRect at = DesktopSession::Settled([&] {
            const std::optional<QJsonObject> now = desk.Window(QStringLiteral("QMessageBox"), words);
            for (const QJsonValue& v : now.value_or(QJsonObject()).value(QLatin1String("buttons")).toArray())
                if (v[QLatin1String("text")].toString().remove(QLatin1Char('&')) == text)
                    return JsonRect(v[QLatin1String("rect")]);
            return QRect();
        });
        if (at.isNull())
            return false;
        desk.Click(at.center());
        return DesktopSession::Until([&] { return !desk.Window(QStringLiteral("QMessageBox"), words); });
    }

    // The rows of a query of the program's working database as the
    // program left it, each its columns joined by "|".
    QStringList Rows(const QString& sql)
    {
        QDirIterator it(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/kv4700"),
                        {QString::fromLatin1(m_program->database)}, QDir::Files, QDirIterator::Subdirectories);
        if (!it.hasNext())
            return {QStringLiteral("(no working database)")};
        const QString path = it.next();
        const QString folder = QFileInfo(QString::fromLatin1(m_program->executable)).absolutePath();
        QSettings defaults(folder + QStringLiteral("/defaults.ini"), QSettings::IniFormat);
        QString key;
        for (const QString& name : defaults.allKeys())
            if (name.endsWith(QLatin1String("/DatabasePassword")))
                key = defaults.value(name).toString();
        QStringList rows;
        try {
            auto db = plat::dao::Database::Open(path, key, true);
            for (auto rs = db->OpenRecordset(sql, plat::dao::Snapshot); !rs->Eof(); rs->MoveNext()) {
                QStringList columns;
                for (int i = 0; i < rs->FieldCount(); ++i)
                    columns << rs->Field(i).toString();
                rows << columns.join(QLatin1Char('|'));
            }
        } catch (...) {
            return {QStringLiteral("(the working database does not answer)")};
        }
        return rows;
    }
    QString Value(const QString& sql) { return Rows(sql).value(0); }

    DesktopSession desk;
    QJsonObject frame; // the frame window as it first showed
    QString com1;      // the device of the port COM1 (a simulated radio's), set before Start

private:
    // A fresh user's settings file for the program: no start-up question,
    // COM1 when the case has a radio, then the case's own lines.
    bool freshUser(const DesktopProgram& program, const QByteArray& settings)
    {
        m_program = &program;
        const QString ini = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kv4700/HKEY_CURRENT_USER.ini");
        QByteArray lines = "[Software/Dolv Electronics Ltd/PC Applications/KV4700]\nPromptSelectMode=0\n";
        if (!com1.isEmpty())
            lines += "COM1=" + com1.toUtf8() + "\n";
        return WriteFile(ini, lines + settings);
    }

    const DesktopProgram* m_program = nullptr;
    qint64 m_started = 0;
};

} // namespace kvtest

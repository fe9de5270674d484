// The download window, its dialogs, help and port list; the logs and the
// settings.
#include "Dialogs.h"
#include "DownloadWindow.h"
#include "LogFile.h"
#include "Radio.h"
#include "State.h"

#include "testing/TestEnv.h"

#include "platform/HelpViewer.h"
#include "platform/Registry.h"
#include "platform/Serial.h"
#include "platform/System.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace quelm;

namespace {

QString ReadText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

struct NoPorts {
    NoPorts()
    {
        plat::SetPortResolver({});
        plat::SetPortDetector([] { return QList<plat::DetectedPort>{}; });
    }
    ~NoPorts() { plat::SetPortDetector({}); }
};

} // namespace

TEST(DownloadWindow, ShowsAReportOffscreen)
{
    NoPorts none;
    G() = ComponentState{};
    frmDownload w;
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Dolv Download Component (")));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(".00.00)"))) << qPrintable(w.windowTitle());
    EXPECT_FALSE(w.chkAccessLevel->isVisible());
    EXPECT_EQ(w.cboBaudRate->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(w.cboBaudRate->count(), 5);
    EXPECT_EQ(w.cboPort->count(), 1);
    EXPECT_EQ(w.cboPort->itemText(0), QStringLiteral("No available COM ports"));
    EXPECT_EQ(w.panelLabel->text(), QStringLiteral("Status"));
    EXPECT_EQ(w.panelStatus->text(), QStringLiteral("Ready"));
    EXPECT_EQ(w.panelBaud->text(), QStringLiteral("Not connected"));

    clsRadio radio;
    radio.Configurations().Add(QStringLiteral("005A0030003000310046" "0000" "00100000" "0000" "0101"));
    radio.Configurations().Add(QStringLiteral("0052005A00410043" "0000" "00200000" "0007" "0101"));
    radio.Configurations().Item(1).ComponentType = QStringLiteral("Radio Application");
    radio.Configurations().Item(1).blnCanBeErased = true;
    radio.Configurations().Item(1).HardwareString = QStringLiteral("RZAC");
    w.FileNameTextBox(QStringLiteral("old"));
    w.UpdateLabels(radio.Configurations());
    w.StatusPanelStatus(QStringLiteral("Configuration successfully read"));
    w.StatusPanelBaud(QStringLiteral("57600"));
    w.ResetProgessBar();
    w.ProgressBar(40);
    QApplication::processEvents();

    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_TRUE(w.txtCurrentDownload->text().isEmpty());
    const QTreeWidgetItem* first = w.ListView1->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Radio Application"));
    EXPECT_EQ(first->text(1), QStringLiteral("Z001F"));
    EXPECT_EQ(first->text(2), QStringLiteral("OK"));
    EXPECT_EQ(first->text(3), QStringLiteral("Head"));
    EXPECT_EQ(first->text(4), QStringLiteral("1"));
    EXPECT_FALSE(first->icon(0).isNull());
    const QTreeWidgetItem* second = w.ListView1->topLevelItem(1);
    EXPECT_EQ(second->text(2), QStringLiteral("7"));
    EXPECT_EQ(second->foreground(2).color(), QColor(Qt::red));
    EXPECT_TRUE(second->icon(0).isNull());
    // A "Z..1" product: the status column takes the rest, the last two hide.
    EXPECT_FALSE(w.ListView1->isColumnHidden(2));
    EXPECT_TRUE(w.ListView1->isColumnHidden(3));
    EXPECT_TRUE(w.ListView1->isColumnHidden(4));
    EXPECT_EQ(w.panelStatus->text(), QStringLiteral("Configuration successfully read"));
    EXPECT_EQ(w.panelBaud->text(), QStringLiteral("57600"));
    EXPECT_EQ(w.prgDownloadProgress->value(), 40);
    EXPECT_EQ(w.prgDownloadProgress->maximum(), 100);
    w.StatusPanelStatus(QString());
    w.StatusPanelBaud(QString());
    EXPECT_EQ(w.panelStatus->text(), QStringLiteral("Ready"));
    EXPECT_EQ(w.panelBaud->text(), QStringLiteral("Not connected"));

    // With the F1 flag the list shows type and code only.
    G().holdF1 = true;
    w.UpdateLabels(radio.Configurations());
    EXPECT_TRUE(w.ListView1->isColumnHidden(2));
    G() = ComponentState{};

    EXPECT_EQ(StatusText(QString()), QString());
    EXPECT_EQ(StatusText(QStringLiteral("255")), QStringLiteral("Code Not Validated"));
    EXPECT_EQ(StatusText(QStringLiteral("3")), QStringLiteral("No Code Component"));
    EXPECT_EQ(ConvertTargetHW(QStringLiteral("RZAB77")), QStringLiteral("Torso"));
    EXPECT_EQ(ConvertTargetHW(QStringLiteral("RZA")), QString());
}

TEST(DownloadWindow, DebugCaptionAndPortChoice)
{
    plat::SetPortDetector([] {
        return QList<plat::DetectedPort>{{QStringLiteral("/dev/ttyS0"), {}}, {QStringLiteral("/dev/ttyS11"), {}}};
    });
    G() = ComponentState{};
    G().debug = true;
    frmDownload w;
    w.show();
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(") - Debug")));
    EXPECT_TRUE(w.chkAccessLevel->isVisible());
    ASSERT_EQ(w.cboPort->count(), 2);
    EXPECT_TRUE(w.cboPort->itemText(1).startsWith(QStringLiteral("COM12:")));
    EXPECT_TRUE(w.PortExists(QStringLiteral("12")));
    EXPECT_FALSE(w.PortExists(QStringLiteral("3")));
    w.SetPortCombo(QStringLiteral("12"));
    EXPECT_EQ(w.cboPort->currentIndex(), 1);
    w.SetPortCombo(QStringLiteral("COM9:"));
    EXPECT_EQ(w.cboPort->currentIndex(), 1); // no entry of that text: no change
    w.SetPortCombo(w.cboPort->itemText(0));
    EXPECT_EQ(w.cboPort->currentIndex(), 0);
    plat::SetPortDetector({});
    G() = ComponentState{};

    EXPECT_EQ(GetPortNumber(QStringLiteral("COM12:")), 12);
    EXPECT_EQ(GetPortNumber(QStringLiteral("5")), 5);
    EXPECT_EQ(GetPortNumber(QStringLiteral("No available ports")), 0);
    EXPECT_EQ(GetPortNumber(QStringLiteral("COM7")), 0);
    NoPorts none;
    QStringList ports;
    EXPECT_EQ(ListSerialPorts(ports), 0);
    EXPECT_EQ(ports, QStringList{QStringLiteral("No available ports")});
}

TEST(DownloadWindow, WaitAndReportDialogs)
{
    frmWait wait(nullptr);
    wait.SetMessage(QStringLiteral("Please Power Cycle the Radio to continue ..."));
    wait.show();
    EXPECT_FALSE(wait.IsCancelled());
    wait.cmdCancel->click();
    EXPECT_TRUE(wait.IsCancelled());
    EXPECT_FALSE(wait.isVisible());
    wait.show();
    EXPECT_FALSE(wait.IsCancelled());
    EXPECT_EQ(wait.windowTitle(), QStringLiteral("Dolv Download Component"));

    frmReportDialog report(nullptr);
    report.show();
    report.resize(2000 / 15, 4000 / 15);
    QApplication::processEvents();
    EXPECT_EQ(report.width(), 3000 / 15);
    EXPECT_EQ(report.windowTitle(), QStringLiteral("Download Failures"));
    EXPECT_EQ(report.cmdOk->x(), report.width() - 1215 / 15);
}

TEST(DownloadWindow, HelpOpensTheComponentsHelpFile)
{
    const QString folder = kvtest::FreshDir(QStringLiteral("program"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUELM_PROGRAM_DIR "/vx5qm_en.chm"), QDir(folder).filePath(kHelpFileName)));
    const QString old = plat::ProgramFolder();
    plat::SetProgramFolder(folder);
    NoPorts none;
    frmDownload w;
    EXPECT_EQ(GetHelpFilePath(), QDir(folder).filePath(QStringLiteral("vx5qm_en.chm")));
    w.cmdHelp->click();
    plat::help::HelpWindow* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<plat::help::HelpWindow*>(top); h && h->File() == GetHelpFilePath())
            help = h;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentAnchor(), plat::help::ContextAnchor(frmDownload::kHelpContextId));
    plat::help::HtmlHelp(nullptr, GetHelpFilePath(), plat::help::HH_CLOSE_ALL, 0);
    plat::SetProgramFolder(old);
}

TEST(DownloadLogs, SectionsEntriesAndRotation)
{
    const QDir dir(kvtest::FreshDir(QStringLiteral("logs")));
    const QString path = dir.filePath(kDownloadLogName);
    G() = ComponentState{};
    {
        // Logging off: nothing is written.
        clsLogFile log;
        log.SetFileName(path);
        log.OpenLogFile();
        log.LogEntry(QStringLiteral("x"), clsLogFile::Plain);
        log.CloseLogFile();
        EXPECT_FALSE(QFile::exists(path));
    }
    G().debug = true;
    {
        clsLogFile log;
        log.SetFileName(path);
        log.CloseLogFile(); // not open: nothing
        log.OpenLogFile();
        EXPECT_TRUE(log.LogFileOpen());
        QString sent = QString(41, QLatin1Char('A'));
        log.LogEntry(sent, clsLogFile::Sent);
        EXPECT_EQ(sent, QStringLiteral(" Sent     : ") + QString(40, QLatin1Char('A')) + QStringLiteral("..."));
        log.LogEntry(QString(100, QLatin1Char('B')), clsLogFile::Received);
        log.CloseLogFile();
    }
    const QStringList lines = ReadText(path).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QString(42, QLatin1Char('*')));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("START LOG (")));
    EXPECT_EQ(lines[2], QStringLiteral("Download Component Version : ") + VersionText(ComponentVersion()));
    EXPECT_EQ(lines[3], QString());
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("  Sent     : ") + QString(40, QLatin1Char('A')) + QStringLiteral("...")));
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral(" Received : ") + QString(100, QLatin1Char('B'))));
    EXPECT_EQ(lines[6], QString());
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("END LOG (")));
    EXPECT_EQ(lines[8], QString(42, QLatin1Char('*')));

    // A new manager's log: the old one becomes the previous copy.
    const QString previous = dir.filePath(kDownloadPreviousLogName);
    CreateNewLogFile(path, previous);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(ReadText(previous).contains(QStringLiteral("START LOG")));
    {
        clsLogFile log;
        log.SetFileName(path);
        log.OpenLogFile();
        log.LogEntry(QStringLiteral("second"), clsLogFile::Plain);
        log.CloseLogFile();
    }
    CreateNewLogFile(path, previous);
    EXPECT_TRUE(ReadText(previous).contains(QStringLiteral("second")));

    // A folder that cannot be written: the box, and the log stays closed.
    clsLogFile broken;
    broken.SetFileName(dir.filePath(QStringLiteral("missing/Download.log")));
    broken.OpenLogFile();
    EXPECT_FALSE(broken.LogFileOpen());
    ASSERT_EQ(kvtest::Sink().shown.size(), 1u);
    EXPECT_TRUE(kvtest::Sink().shown[0].text.startsWith(QStringLiteral("Error ")));
    G() = ComponentState{};
}

TEST(DownloadSettings, MachineScopeReadUserScopeWritten)
{
    kvtest::ClearSettings();
    EXPECT_EQ(GetRegistrySetting(QStringLiteral("Debug"), QStringLiteral("False")), QStringLiteral("False"));
    plat::reg::SetValue(plat::reg::Root::LocalMachine, kSettingsKey, QStringLiteral("Debug"), QStringLiteral("True"));
    EXPECT_EQ(GetRegistrySetting(QStringLiteral("Debug"), QStringLiteral("False")), QStringLiteral("True"));
    SaveRegistrySetting(QStringLiteral("LastFile"), QStringLiteral("/tmp/a.srec"));
    EXPECT_EQ(plat::reg::QueryValue(plat::reg::Root::CurrentUser, kSettingsKey, QStringLiteral("LastFile")),
              std::optional<QString>(QStringLiteral("/tmp/a.srec")));
    EXPECT_FALSE(plat::reg::QueryValue(plat::reg::Root::LocalMachine, kSettingsKey, QStringLiteral("LastFile")));
    EXPECT_EQ(GetRegistrySetting(QStringLiteral("LastFile"), {}), QStringLiteral("/tmp/a.srec"));
    kvtest::ClearSettings();
}

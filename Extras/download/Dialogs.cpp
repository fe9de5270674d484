/*
 * Supplies the download window's small dialogs, its help call and its serial port list. The wait
 * dialog records a cancel that its user reads through IsCancelled, and showing it again clears
 * that record. The port functions build on each other: ListSerialPorts makes the entry texts,
 * PortAvailable tries to open each one, and GetPortNumber reads the number back out of such a
 * text.
 */
#include "Dialogs.h"

#include "platform/MessageSink.h"

#include "State.h"

#include "common/Application.h"
#include "common/SuiteStrings.h"
#include "platform/Error.h"
#include "platform/HelpViewer.h"
#include "platform/Serial.h"
#include "platform/System.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace quelm {

// ---- frmWait ---------------------------------------------------------------------

bool NoUser() { return dynamic_cast<plat::SilentSink*>(&plat::CurrentMessageSink()) != nullptr; }

frmWait::frmWait(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmWait"));
    setWindowTitle(QStringLiteral("Dolv Download Component"));
    // Not modal, so showing it does not block the code that waits; that code learns of a cancel
    // from IsCancelled.
    setModal(false);
    setFixedSize(Twips(3720), Twips(1335));
    auto* layout = new QVBoxLayout(this);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(lblMessage);
    layout->addWidget(cmdCancel, 0, Qt::AlignHCenter);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // The flag outlives the hide, so the cancel can still be read after the dialog has gone.
        // The next Show event resets it.
        m_cancelled = true;
        hide();
    });
}

void frmWait::SetMessage(const QString& text) { lblMessage->setText(text); }

bool frmWait::event(QEvent* e)
{
    // Showing the dialog starts a new wait. (An activation that the window
    // system delivers after a quick Cancel must not undo it.)
    if (e->type() == QEvent::Show)
        m_cancelled = false;
    return QDialog::event(e);
}

// ---- frmReportDialog --------------------------------------------------------------

frmReportDialog::frmReportDialog(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmReportDialog"));
    setWindowTitle(QStringLiteral("Download Failures"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    txtReport = new QPlainTextEdit(this);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    txtReport->setReadOnly(true);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumSize(Twips(3000), Twips(3000));
    resize(Twips(4695), Twips(3105));
}

// The two controls have no layout and are placed by hand. At the starting size of 313 by 207
// pixels the button sits at 232, 149 and the text box ends at y 142, just above it.
void frmReportDialog::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int w = width();
    const int h = height();
    cmdOk->setGeometry(w - Twips(1215), h - Twips(870), Twips(1000), Twips(375));
    txtReport->setGeometry(Twips(120), Twips(120), w - Twips(360), h - Twips(1095));
}

// ---- Help ----------------------------------------------------------------------

QString GetHelpFilePath() { return QDir(plat::ProgramFolder()).filePath(kHelpFileName); }

void HHDisplayContents(QWidget* owner, long helpContextId, const QString& helpFile)
{
    const QString file = helpFile.isEmpty() ? GetHelpFilePath() : helpFile;
    // The contents open first in either case; the topic follows only for a context id other than
    // 0.
    plat::help::HtmlHelp(nullptr, file, plat::help::HH_DISPLAY_TOC, 0);
    if (helpContextId != 0)
        plat::help::HtmlHelp(owner, file, plat::help::HH_HELP_CONTEXT, static_cast<uintptr_t>(helpContextId));
}

// ---- Serial ports ----------------------------------------------------------------

void InstallSuitePortMap()
{
    app::AppContext context;
    context.programName = QStringLiteral("Vx5000_Quelm");
    context.strings = app::SuiteStrings({});
    app::AppInstallContext(std::move(context));
    app::AppInstallPortMap();
}

// "7" gives 7 and "COM12:" gives 12, as does "COM12: (unavailable)". "COM12" without the colon
// gives 0.
long GetPortNumber(const QString& port)
{
    bool ok = false;
    const long n = port.trimmed().toLong(&ok);
    if (ok)
        return n;
    const qsizetype colon = port.indexOf(QLatin1Char(':'), 3);
    if (colon < 0)
        return 0;
    const long v = port.mid(3, colon - 3).toLong(&ok);
    return ok ? v : 0;
}

bool PortAvailable(const QString& port)
{
    // A text without a port number, such as the entry "No available ports", gives 0 and is refused
    // here before a port is touched.
    const long n = GetPortNumber(port);
    if (n < 1 || n > 255)
        return false;
    try {
        plat::MSComm probe;
        probe.SetCommPort(static_cast<int>(n));
        // The port is really opened for a moment, so listing the ports opens each numbered one in
        // turn.
        probe.SetPortOpen(true);
        probe.SetPortOpen(false);
        return true;
    } catch (const plat::VbError&) {
        // Not reported: a port that does not open is not available, the answer asked for.
        return false;
    }
}

long ListSerialPorts(QStringList& ports)
{
    ports.clear();
    for (const plat::PortEntry& e : plat::EnumeratePorts()) {
        if (e.number < 1)
            continue; // only numbered ports are COM ports
        // The colon is needed by GetPortNumber, which PortAvailable calls on this text.
        const QString name = e.name.trimmed() + QLatin1Char(':');
        ports << (PortAvailable(name) ? name : name + QStringLiteral(" (unavailable)"));
    }
    // Counted before the placeholder goes in, so the result is 0 although the list then has one
    // entry.
    const long count = ports.size();
    if (count == 0)
        ports << QStringLiteral("No available ports");
    return count;
}

} // namespace quelm

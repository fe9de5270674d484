/*
 * Builds the options dialog, fills it on load and stores its values on OK, with the setup's
 * callbacks for what differs by program. Form_Load fills what the constructor has built: it tries
 * the ports by opening them, lists them and then sets the address boxes. The chosen port is held
 * in m_chosenPort, apart from the combo box's selection; the port check copies the selection over
 * once that port has opened. OK and Escape run this check first and store nothing when it cancels.
 * Failures caught in loading, checking and closing go to report with a location text.
 */
#include "common/Preferences.h"

#include "common/ButtonKeys.h"
#include "common/PortList.h"
#include "common/ProgramState.h"
#include "common/Trap.h"
#include "platform/Error.h"
#include "platform/Serial.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace app {

namespace {

// The web addresses: setting, string of the default address, text box.
struct Address {
    const char* setting;
    int defaultId;
    // A pointer to member, so the one table serves both the load and OK, each applying it to its
    // own dialog with this->*.
    QLineEdit* frmPreferences::*box;
};
// In the order the load fills them; OK stores them the other way round.
const Address kAddresses[] = {
    {"WWWApplicationUpgrade", 302, &frmPreferences::txtApplicationUpgrade},
    {"WWWSupport", 301, &frmPreferences::txtSupport},
    {"WWWHomePage", 300, &frmPreferences::txtHomePage},
};

constexpr int kInformation = 64;

// Builds one framed address row and adds it to the column. The frame and the label come back
// through the reference parameters, the text box as the result; all three have Qt parents, which
// delete them.
QLineEdit* addressRow(QVBoxLayout* www, QWidget* parent, const char* frame, const char* label, const char* box,
                      const char* caption, QGroupBox*& frameOut, QLabel*& labelOut)
{
    frameOut = new QGroupBox(parent);
    frameOut->setObjectName(QString::fromLatin1(frame));
    auto* row = new QHBoxLayout(frameOut);
    labelOut = new QLabel(QString::fromLatin1(caption), frameOut);
    labelOut->setObjectName(QString::fromLatin1(label));
    auto* edit = new QLineEdit(frameOut);
    edit->setObjectName(QString::fromLatin1(box));
    labelOut->setBuddy(edit);
    row->addWidget(labelOut);
    row->addWidget(edit, 1);
    www->addWidget(frameOut);
    return edit;
}

QPushButton* button(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // No default button: Enter does not close the dialog.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

// Compares with the stored value where there is one, not with the default. An address stored
// earlier and then typed back to its default therefore still differs and is written.
bool SaveSharedSettingIfChanged(const QString& name, const QVariant& value, const QVariant& def)
{
    if (SettingText(AppGetSharedUserSetting(name, def)) == SettingText(value))
        return false;
    AppSaveSharedUserSetting(name, value);
    return true;
}

frmPreferences::frmPreferences(PreferencesSetup setup, QWidget* parent)
    : QDialog(parent)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(this);

    fraLanguage = new QGroupBox(QStringLiteral("Language"), this);
    fraLanguage->setObjectName(QStringLiteral("fraLanguage"));
    auto* language = new QHBoxLayout(fraLanguage);
    cmdSelectLanguage = new QPushButton(QStringLiteral("Select Application Language"), fraLanguage);
    cmdSelectLanguage->setObjectName(QStringLiteral("cmdSelectLanguage"));
    cmdSelectLanguage->setAutoDefault(false);
    language->addWidget(cmdSelectLanguage);
    layout->addWidget(fraLanguage);

    fraComPort = new QGroupBox(QStringLiteral("Communication Port"), this);
    fraComPort->setObjectName(QStringLiteral("fraComPort"));
    auto* port = new QHBoxLayout(fraComPort);
    cboComPort = new QComboBox(fraComPort);
    cboComPort->setObjectName(QStringLiteral("cboComPort"));
    port->addWidget(cboComPort);
    layout->addWidget(fraComPort);

    fraWWW = new QGroupBox(QStringLiteral("WWW Addresses"), this);
    fraWWW->setObjectName(QStringLiteral("fraWWW"));
    auto* www = new QVBoxLayout(fraWWW);
    txtHomePage = addressRow(www, fraWWW, "fraHomePage", "lblHomePage", "txtHomePage", "Dolv World Address", fraHomePage,
                             lblHomePage);
    txtSupport = addressRow(www, fraWWW, "fraSupportPage", "lblSupport", "txtSupport", "Dolv Support Address",
                            fraSupportPage, lblSupport);
    txtApplicationUpgrade = addressRow(www, fraWWW, "fraUpgradePage", "lblApplicationUpgrade", "txtApplicationUpgrade",
                                       "Dolv Application Upgrade Address", fraUpgradePage, lblApplicationUpgrade);
    layout->addWidget(fraWWW);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = button(this, buttons, "cmdOk", "&OK");
    cmdCancel = button(this, buttons, "cmdCancel", "&Cancel");
    cmdHelp = button(this, buttons, "cmdHelp", "&Help");
    cmdAdvanced = button(this, buttons, "cmdAdvanced", "&Advanced");
    // Hidden until Form_Load shows it.
    cmdAdvanced->hide();
    layout->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    ReturnPressesFocusedButton(this);
    connect(cmdAdvanced, &QPushButton::clicked, this, [this] { cmdAdvanced_Click(); });
    connect(cmdSelectLanguage, &QPushButton::clicked, this, [this] { cmdSelectLanguage_Click(); });

    // Every control's keys pass the dialog first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Without a formatter in the setup the text comes back unchanged and args go unused, so a program
// must supply one to have the %0:S places filled.
QString frmPreferences::fmt(const QString& text, const QStringList& args) const
{
    return m_setup.fmt ? m_setup.fmt(text, args) : text;
}

// Without a message box in the setup nothing is shown and the result is 0; the callers here ignore
// the result.
int frmPreferences::msgBox(const QString& prompt, int style) const
{
    return m_setup.msgBox ? m_setup.msgBox(prompt, style) : 0;
}

// Call it from a catch block only, as it deals with the exception being handled. It may throw
// again, so put cleanup that must happen before the call.
void frmPreferences::report(const QString& location) const
{
    if (m_setup.report)
        m_setup.report(location);
    else // no report: the failure stays the pending error for the caller
        TrapCaught(kTrapAlways, [] {});
}

// The steps share one try block: a failure in one skips those after it, so a failed port list
// leaves the address boxes unfilled.
void frmPreferences::Form_Load()
{
    try {
        setWindowIcon(QApplication::windowIcon());
        if (m_setup.translate)
            m_setup.translate(this);
        if (m_setup.beforePortList)
            m_setup.beforePortList(*this);
        // Comes after beforePortList, so a hook that wants the button hidden has to do it in
        // beforeAddresses or later.
        cmdAdvanced->show();
        LoadComPortList();
        if (m_setup.beforeAddresses)
            m_setup.beforeAddresses(*this);
        for (const Address& a : kAddresses) {
            QLineEdit* box = this->*a.box;
            box->setText(SettingText(AppGetSharedUserSetting(QString::fromLatin1(a.setting), AppGetString(a.defaultId))));
            // A box narrower than its address shows the address's start.
            box->setCursorPosition(0);
        }
    } catch (...) {
        report(m_setup.loadLocation);
    }
}

// An open can fail by returning false or by raising; both ways end at closePort and false. A port
// that opened but raises while being closed counts as unavailable too. With no serial control in
// the setup no port is available.
bool frmPreferences::IsComPortAvailable(int32_t port)
{
    if (!m_setup.comm)
        return false;
    plat::MSComm& comm = m_setup.comm();
    try {
        if (plat::OpenCommPort(comm, port)) {
            // Closed at once, as the open was only a trial and the next port is tried with the
            // same control.
            comm.SetPortOpen(false);
            return true;
        }
    } catch (...) {
        // Not reported: a port that does not open is no failure of the
        // dialog (below).
        plat::Err().Clear();
    }
    // A port that does not open is no failure of the dialog.
    if (m_setup.closePort)
        m_setup.closePort();
    return false;
}

// Replaces the list by a single disabled entry. It leaves m_chosenPort alone, so the caller
// decides which port OK will store.
void frmPreferences::noPortsLeft()
{
    cboComPort->clear();
    msgBox(fmt(QStringLiteral("There appears to be no available COM ports on your Computer.%0:S You will be unable to "
                              "Read or Program Radios."),
               QStringList{QStringLiteral("\r\n")}),
           kInformation);
    // This entry carries no port number, so its data would read as 0. Disabling the box keeps that
    // 0 out of m_chosenPort, because cboComPort_Validate returns early for a disabled box.
    cboComPort->addItem(QStringLiteral("No COM Ports"));
    cboComPort->setCurrentIndex(0);
    cboComPort->setEnabled(false);
}

// Lists the ports that open, in order of number, and the configured port even when it does not.
// With ports 1, 5 and 7, of which 5 is configured and does not open, the entries are "COM1:",
// "COM5: (unavailable)" and "COM7:".
void frmPreferences::LoadComPortList()
{
    const QList<int> ports = ComPortNumbers(SortComPorts(AvailableComPortsText()));
    const int32_t current = Program().commPort;
    bool unavailableShown = false;
    bool selected = false;
    cboComPort->clear();
    cboComPort->setEnabled(true);
    for (const int32_t n : ports) {
        const bool available = IsComPortAvailable(n);
        // A port that does not open is kept only if it is the configured one, so that the user
        // still sees the current setting.
        if (!available && n != current)
            continue;
        QString entry = QStringLiteral("COM%1:").arg(n);
        if (!available) {
            entry = fmt(QStringLiteral("%0:S (unavailable)"), QStringList{entry});
            unavailableShown = true;
        }
        // The number travels as the item's data; the check reads it from there, so the entry's
        // text can be translated freely.
        cboComPort->addItem(entry, n);
        if (n == current && (available || m_setup.selectUnavailableCurrent)) {
            cboComPort->setCurrentIndex(cboComPort->count() - 1);
            m_chosenPort = n;
            selected = true;
        }
    }
    // The configured port is selected, so the program's port is already right and is not written.
    if (selected)
        return;
    // A lone unavailable entry counts as no port at all. If port 4 is configured and nothing
    // opens, the list becomes "No COM Ports", while m_chosenPort stays 4 and OK keeps that
    // setting.
    if (cboComPort->count() == 0 || (cboComPort->count() == 1 && unavailableShown)) {
        noPortsLeft();
        m_chosenPort = current;
    } else {
        cboComPort->setCurrentIndex(0);
        m_chosenPort = cboComPort->itemData(0).toInt();
    }
    // The port chosen in place of the configured one goes into the program state during the load
    // already; the shared setting is written by cmdOk_Click.
    Program().commPort = static_cast<int16_t>(m_chosenPort);
}

// Opens the selected port for real, as it may have been taken or unplugged since the list was
// made. Without a serial control the check passes and m_chosenPort stays as it was.
void frmPreferences::cboComPort_Validate(bool& cancel)
{
    try {
        if (!cboComPort->isEnabled() || !m_setup.comm)
            return;
        plat::MSComm& comm = m_setup.comm();
        const int32_t port = cboComPort->currentData().toInt();
        const bool opened = plat::OpenCommPort(comm, port);
        if (!opened && m_setup.closePort)
            m_setup.closePort();
        if (!opened) {
            // With one entry there is no other port to choose, so the list is disabled. The next
            // OK then passes the check and stores the earlier m_chosenPort.
            if (cboComPort->count() == 1)
                noPortsLeft();
            else
                msgBox(fmt(QStringLiteral("Com Port unavailable.")), kInformation);
            cboComPort->setFocus();
            cancel = true;
            return;
        }
        // Selecting an entry does not change m_chosenPort; it is taken over here, after the port
        // has opened.
        m_chosenPort = port;
        comm.SetPortOpen(false);
    } catch (...) {
        report(m_setup.portCheckLocation);
    }
}

// The order matters: the check comes before anything is stored, and accept comes after saveMore,
// so a failure while storing leaves the dialog open.
void frmPreferences::cmdOk_Click()
{
    try {
        bool cancel = false;
        cboComPort_Validate(cancel);
        if (cancel)
            return;
        Program().commPort = static_cast<int16_t>(m_chosenPort);
        SaveSharedSettingIfChanged(QStringLiteral("CommPortNumber"), static_cast<int>(m_chosenPort));
        for (const Address& a : {kAddresses[2], kAddresses[1], kAddresses[0]})
            // An address left as its default is not written.
            SaveSharedSettingIfChanged(QString::fromLatin1(a.setting), (this->*a.box)->text(), AppGetString(a.defaultId));
        if (m_setup.saveMore)
            m_setup.saveMore(*this);
        // From here on the dialog counts as accepted; afterOk runs with it closed, but its
        // controls can still be read.
        accept();
        if (m_setup.afterOk)
            m_setup.afterOk(*this);
    } catch (...) {
        report(m_setup.okLocation);
    }
}

// Skips the port check, so a port that does not open cannot keep the user in the dialog.
void frmPreferences::cmdCancel_Click()
{
    try {
        reject();
    } catch (...) {
        report(m_setup.cancelLocation);
    }
}

// cmdOk_Click catches its own failures, so the handler here is reached only when reporting one of
// them throws again.
void frmPreferences::escape()
{
    try {
        cmdOk_Click();
    } catch (...) {
        report(m_setup.keyLocation);
    }
}

void frmPreferences::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        escape();
        // Returns without the base class, because QDialog answers Escape by rejecting the dialog,
        // which would drop the changes.
        return;
    }
    QDialog::keyPressEvent(event);
}

// Catches Escape before the focused control can use it; returning true ends its handling there.
// The constructor installs the filter on the children that exist by then, so a control added later
// needs its own installEventFilter call.
bool frmPreferences::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        escape();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmPreferences::cmdHelp_Click()
{
    if (m_setup.help)
        m_setup.help(*this);
}

void frmPreferences::cmdAdvanced_Click()
{
    if (m_setup.advanced)
        m_setup.advanced(*this);
}

void frmPreferences::cmdSelectLanguage_Click()
{
    if (m_setup.selectLanguage)
        m_setup.selectLanguage(*this);
}

} // namespace app

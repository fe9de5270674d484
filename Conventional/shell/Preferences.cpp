#include "shell/Preferences.h"

#include "Globals.h"
#include "common/LanguageChooser.h"
#include "common/PortList.h"
#include "data/CommsPort.h"
#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "pagefunc/BusyState.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/HelpLocale.h"
#include "pagefunc/IdentPools.h"
#include "pagefunc/ModeChange.h"
#include "pagefunc/PageDispatch.h"
#include "pagefunc/UserMenu.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/Serial.h"
#include "shell/AdvancedOptions.h"
#include "shell/NLS.h"
#include "shell/PageTreeWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace mavek {

namespace {

// The web addresses: setting, string of the default address, text box.
struct Address {
    const char* setting;
    int defaultId;
    QLineEdit* frmPreferences::*box;
};
const Address kAddresses[] = {
    {"WWWApplicationUpgrade", 302, &frmPreferences::txtApplicationUpgrade},
    {"WWWSupport", 301, &frmPreferences::txtSupport},
    {"WWWHomePage", 300, &frmPreferences::txtHomePage},
};

QString noPortsMessage()
{
    return NLSFmt(QStringLiteral("There appears to be no available COM ports on your Computer.%0:S You will be unable to "
                                 "Read or Program Radios."),
                  QStringList{QStringLiteral("\r\n")});
}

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
    row->addWidget(labelOut);
    row->addWidget(edit, 1);
    www->addWidget(frameOut);
    return edit;
}

QPushButton* button(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

frmPreferences::frmPreferences(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(this);

    Frame2 = new QGroupBox(QStringLiteral("Language"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* language = new QHBoxLayout(Frame2);
    cmdSelectLanguage = new QPushButton(QStringLiteral("Select Application Language"), Frame2);
    cmdSelectLanguage->setObjectName(QStringLiteral("cmdSelectLanguage"));
    cmdSelectLanguage->setAutoDefault(false);
    language->addWidget(cmdSelectLanguage);
    layout->addWidget(Frame2);

    Frame1 = new QGroupBox(QStringLiteral("Communication Port"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* port = new QHBoxLayout(Frame1);
    cboComPort = new QComboBox(Frame1);
    cboComPort->setObjectName(QStringLiteral("cboComPort"));
    port->addWidget(cboComPort);
    layout->addWidget(Frame1);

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
    cmdOk = button(this, buttons, "cmdOk", "OK");
    cmdCancel = button(this, buttons, "cmdCancel", "&Cancel");
    cmdHelp = button(this, buttons, "cmdHelp", "&Help");
    cmdAdvanced = button(this, buttons, "cmdAdvanced", "&Advanced");
    cmdAdvanced->hide();
    layout->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdAdvanced, &QPushButton::clicked, this, [this] { cmdAdvanced_Click(); });
    connect(cmdSelectLanguage, &QPushButton::clicked, this, [this] { cmdSelectLanguage_Click(); });
}

void frmPreferences::Form_Load()
{
    try {
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        setWindowIcon(QApplication::windowIcon());
        LoadComPortList();
        cmdAdvanced->show();
        for (const Address& a : kAddresses)
            (this->*a.box)->setText(app::SettingText(
                app::AppGetSharedUserSetting(QString::fromLatin1(a.setting), app::AppGetString(a.defaultId))));
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("Preferences - Form Load"));
    }
}

bool frmPreferences::IsComPortAvailable(int32_t port)
{
    plat::MSComm& comm = MSComm1();
    try {
        if (comm.PortOpen())
            comm.SetPortOpen(false);
        comm.SetCommPort(port);
        comm.SetPortOpen(true);
        comm.SetPortOpen(false);
        return true;
    } catch (...) {
        plat::Err().Clear();
        CloseCommPort();
        return false;
    }
}

void frmPreferences::noPortsLeft()
{
    cboComPort->clear();
    NLSMsgBox(noPortsMessage(), 64);
    cboComPort->addItem(QStringLiteral("No COM Ports"));
    cboComPort->setCurrentIndex(0);
    cboComPort->setEnabled(false);
}

void frmPreferences::LoadComPortList()
{
    const QList<int> ports = app::ComPortNumbers(app::SortComPorts(app::AvailableComPortsText()));
    const int32_t current = g_CommPort;
    bool unavailableShown = false;
    bool selected = false;
    cboComPort->clear();
    cboComPort->setEnabled(true);
    for (const int32_t n : ports) {
        const bool available = IsComPortAvailable(n);
        if (!available && n != current)
            continue;
        QString entry = QStringLiteral("COM%1:").arg(n);
        if (!available) {
            entry = NLSFmt(QStringLiteral("%0:S (unavailable)"), QStringList{entry});
            unavailableShown = true;
        }
        cboComPort->addItem(entry, n);
        if (n == current && available) {
            cboComPort->setCurrentIndex(cboComPort->count() - 1);
            m_chosenPort = n;
            selected = true;
        }
    }
    if (selected)
        return;
    if (cboComPort->count() == 0 || (cboComPort->count() == 1 && unavailableShown)) {
        noPortsLeft();
        m_chosenPort = current;
    } else {
        cboComPort->setCurrentIndex(0);
        m_chosenPort = cboComPort->itemData(0).toInt();
    }
    g_CommPort = static_cast<int16_t>(m_chosenPort);
}

void frmPreferences::cboComPort_Validate(bool& cancel)
{
    try {
        if (!cboComPort->isEnabled())
            return;
        plat::MSComm& comm = MSComm1();
        const int32_t port = cboComPort->currentData().toInt();
        bool opened = false;
        try {
            if (comm.PortOpen())
                comm.SetPortOpen(false);
            comm.SetCommPort(port);
            comm.SetPortOpen(true);
            opened = true;
        } catch (...) {
            plat::Err().Clear();
        }
        if (!opened) {
            if (cboComPort->count() == 1)
                noPortsLeft();
            else
                NLSMsgBox(NLSFmt(QStringLiteral("Com Port unavailable.")), 64);
            cboComPort->setFocus();
            cancel = true;
            return;
        }
        m_chosenPort = port;
        comm.SetPortOpen(false);
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("FormOptions"));
    }
}

void frmPreferences::cmdOk_Click()
{
    try {
        bool cancel = false;
        cboComPort_Validate(cancel);
        if (cancel)
            return;
        g_CommPort = static_cast<int16_t>(m_chosenPort);
        app::AppSaveSharedUserSetting(QStringLiteral("CommPortNumber"), static_cast<int>(m_chosenPort));
        for (const Address& a : {kAddresses[2], kAddresses[1], kAddresses[0]}) {
            const QString name = QString::fromLatin1(a.setting);
            const QString text = (this->*a.box)->text();
            // Only a changed value is written.
            if (app::SettingText(app::AppGetSharedUserSetting(name, app::AppGetString(a.defaultId))) != text)
                app::AppSaveSharedUserSetting(name, text);
        }
        if (frmMain* tree = LoadedMainForm()) {
            tree->UpdateTreeview();
            tree->timOpenDefaultForm.start();
        }
        accept();
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("Preferences - cmdOK_Click"));
    }
}

void frmPreferences::cmdCancel_Click()
{
    try {
        reject();
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("Preferences - cmdCancel_Click"));
    }
}

void frmPreferences::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdOk_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPreferences::cmdHelp_Click()
{
    AtBoundary(QStringLiteral("cmdHelp_Click"), [this] { ShowContextHelp(this, 0, kHelpTopic); });
}

void frmPreferences::cmdAdvanced_Click()
{
    AtBoundary(QStringLiteral("cmdAdvanced_Click"), [] {
        frmAdvancedOptions dialog;
        app::AppShowForm(&dialog, 1, nullptr);
    });
}

void frmPreferences::cmdSelectLanguage_Click()
{
    try {
        CloseCurrentForm();
        if (!g_FormValid)
            return;
        if (NLSMsgBox(NLSFmt(QStringLiteral(
                          "Changing the applications language will cause the default data to be loaded. Continue?")),
                      68) != plat::Answer::Yes)
            return;
        int16_t index = g_UILanguage;
        // A cancelled chooser changes nothing.
        if (!g_Translator || !app::ChooseLanguage(*g_Translator, index, this))
            return;
        g_UILanguage = index;
        g_Translator->SetLanguage(g_UILanguage);
        app::AppSaveSharedUserSetting(QStringLiteral("UILanguage"), g_UILanguage == 1 ? 1 : g_UILanguage + 1);
        SetHelpFile();

        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Loading default data...")));
        g_LoadingDefaultData = true;
        DeleteTempTables();
        LoadDefaultData();
        MapFileToData(g_DefaultFilePath);
        InitAllIdentArrays();
        g_LoadingDefaultData = false;
        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Default data loaded.")));

        const char* language = index == 2 ? "French" : index == 3 ? "Spanish" : index == 4 ? "German" : "English";
        SetLanguageDependentUserMenuItems(NLSFmt(QString::fromLatin1(language)));
        SetAppVersion();
        ChangeMode(g_FactoryMode ? 1 : 0);
        if (frmMain* tree = LoadedMainForm()) {
            tree->UpdateTreeview();
            tree->RemoveTreeViewTicks();
        }
    } catch (...) {
        g_LoadingDefaultData = false;
        plat::Err().Capture();
        DisplayError(QStringLiteral("cmdSelectLanguage_Click"));
    }
}

} // namespace mavek

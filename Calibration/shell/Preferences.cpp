// The preferences dialog and the Options command.
#include "shell/Preferences.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/HTMLHelp.h"
#include "common/LanguageChooser.h"
#include "common/PortList.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Serial.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "nls/NLS.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace vesko {

namespace {

constexpr int kInformation = 64;
constexpr int kYesNoInformation = 68;

int px(int twips) { return plat::TwipsToPixels(twips, plat::ScreenLogicalDpi()); }
int twips(int pixels) { return plat::PixelsToTwips(pixels, plat::ScreenLogicalDpi()); }

void setTopTwips(QWidget* w, int top) { w->move(w->x(), px(top)); }

QString noPortsMessage()
{
    return NLSFmt(QStringLiteral("There appears to be no available COM ports on your Computer.%0:S You will be unable "
                                 "to Read or Program Radios."),
                  QStringList{QStringLiteral("\r\n")});
}

// The shared settings of the addresses with their string-table defaults.
struct Address {
    const char* setting;
    int defaultString;
    int labelString;
};
constexpr Address kAddresses[] = {
    {"WWWHomePage", 300, 800},
    {"WWWSupport", 301, 801},
    {"WWWApplicationUpgrade", 302, 802},
};

} // namespace

frmPreferences::frmPreferences(PreferencesHooks hooks, QWidget* parent)
    : QDialog(parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    const auto frame = [](QWidget* parentWidget, const char* name, const char* caption, int left, int top, int width,
                              int height) {
        auto* f = new QGroupBox(QString::fromLatin1(caption), parentWidget);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(px(left), px(top), px(width), px(height));
        return f;
    };
    fraComPorts = frame(this, "fraComPorts", "Communication Port", 120, 300, 2600, 900);
    cboComPort = new QComboBox(fraComPorts);
    cboComPort->setObjectName(QStringLiteral("cboComPort"));
    cboComPort->setGeometry(px(120), px(360), px(2360), px(330));
    fraLanguage = frame(this, "fraLanguage", "Language", 2840, 300, 3000, 900);
    cmdSelectLanguage = new QPushButton(QStringLiteral("Select Application Language"), fraLanguage);
    cmdSelectLanguage->setObjectName(QStringLiteral("cmdSelectLanguage"));
    cmdSelectLanguage->setGeometry(px(120), px(330), px(2760), px(420));
    fraWWW = frame(this, "fraWWW", "WWW Addresses", 120, 1350, 5720, 3300);
    const auto address = [&](const char* name, const char* box, const char* label, QLineEdit*& edit, QLabel*& caption) {
        QGroupBox* f = frame(fraWWW, name, "", 120, 300, 5480, 900);
        caption = new QLabel(f);
        caption->setObjectName(QString::fromLatin1(label));
        caption->setGeometry(px(120), px(60), px(5240), px(300));
        edit = new QLineEdit(f);
        edit->setObjectName(QString::fromLatin1(box));
        edit->setGeometry(px(120), px(420), px(5240), px(330));
        return f;
    };
    fraHomePage = address("fraHomePage", "txtHomePage", "lblHomePage", txtHomePage, lblHomePage);
    fraSupportPage = address("fraSupportPage", "txtSupport", "lblSupport", txtSupport, lblSupport);
    fraUpgradePage = address("fraUpgradePage", "txtApplicationUpgrade", "lblApplicationUpgrade", txtApplicationUpgrade,
                             lblApplicationUpgrade);
    fraButtons = frame(this, "fraButtons", "", 120, 4800, 5720, 700);
    const auto button = [this](const char* name, const char* caption, int left) {
        auto* b = new QPushButton(QString::fromLatin1(caption), fraButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(px(left), px(150), px(1700), px(420));
        return b;
    };
    cmdOk = button("cmdOk", "&OK", 120);
    cmdCancel = button("cmdCancel", "&Cancel", 1960);
    cmdHelp = button("cmdHelp", "&Help", 3800);
    cmdHelp->setProperty("HelpContextID", kHelpContext);
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmPreferences::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPreferences::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmPreferences::cmdHelp_Click);
    connect(cmdSelectLanguage, &QPushButton::clicked, this, &frmPreferences::cmdSelectLanguage_Click);
    resize(px(6000), px(5700));
    Form_Load();
}

int frmPreferences::TopTwips(const QWidget* w) { return twips(w->y()); }
int frmPreferences::GetControlBottom(const QWidget* w) { return twips(w->y()) + twips(w->height()); }

void frmPreferences::Form_Load()
{
    Trapped(QStringLiteral("Options - Form Load"), [&] {
        plat::DoEvents();
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        LoadComPortList();
        m_blnLanguageChanged = false;
        LoadWebAddresses();
    });
}

void frmPreferences::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    AlignControls();
}

QGroupBox* frmPreferences::ArrangeFrames(const std::vector<QGroupBox*>& frames)
{
    QGroupBox* last = nullptr;
    for (QGroupBox* f : frames) {
        if (f->isHidden())
            continue;
        setTopTwips(f, last ? GetControlBottom(last) + 150 : 300);
        last = f;
    }
    return last;
}

void frmPreferences::AlignControls()
{
    const std::pair<QLabel*, QGroupBox*> labels[] = {
        {lblHomePage, fraHomePage}, {lblSupport, fraSupportPage}, {lblApplicationUpgrade, fraUpgradePage}};
    for (size_t i = 0; i < std::size(labels); ++i) {
        labels[i].first->setText(NLSFmt(AppGetResString(kAddresses[i].labelString)));
        labels[i].second->setHidden(labels[i].first->text().isEmpty());
    }
    if (QGroupBox* lastAddress = ArrangeFrames({fraHomePage, fraSupportPage, fraUpgradePage})) {
        fraWWW->setHidden(false);
        fraWWW->resize(fraWWW->width(), px(GetControlBottom(lastAddress) + 150));
    } else {
        fraWWW->setHidden(true);
    }
    fraLanguage->setHidden(!app::AppIsMultiLingual());
    QGroupBox* last = ArrangeFrames({fraLanguage, fraWWW, fraButtons});
    setTopTwips(fraComPorts, TopTwips(fraLanguage));
    if (last)
        resize(width(), px(GetControlBottom(last) + 150));
}

void frmPreferences::LoadComPortList()
{
    const QList<int> ports = app::ComPortNumbers(app::SortComPorts(app::AvailableComPortsText()));
    const int current = g_CommPort;
    cboComPort->clear();
    cboComPort->setEnabled(true);
    int selected = -1;
    for (const int n : ports) {
        const bool available = IsComPortAvailable(n);
        if (!available && n != current)
            continue;
        QString text = QStringLiteral("COM") + QString::number(n) + QLatin1Char(':');
        if (!available)
            text = NLSFmt(QStringLiteral("%0:S (unavailable)"), QStringList{text});
        cboComPort->addItem(text, n);
        if (n == current) {
            selected = cboComPort->count() - 1;
            m_lngComPort = n;
        }
    }
    if (selected >= 0) {
        cboComPort->setCurrentIndex(selected);
    } else if (cboComPort->count() == 0) {
        NLSMsgBox(noPortsMessage(), kInformation);
        m_lngComPort = current;
        noPorts();
    } else {
        cboComPort->setCurrentIndex(0);
        m_lngComPort = cboComPort->itemData(0).toInt();
    }
}

void frmPreferences::noPorts()
{
    cboComPort->clear();
    cboComPort->addItem(QStringLiteral("No COM Ports"));
    cboComPort->setCurrentIndex(0);
    cboComPort->setEnabled(false);
}

bool frmPreferences::IsComPortAvailable(int port)
{
    // Opened and closed again; the port is left closed, set to the tested number.
    plat::MSComm& comm = MSComm1();
    if (!plat::OpenCommPort(comm, port))
        return false;
    return Trapped<bool>(QStringLiteral("Options - IsComPortAvailable"), false, [&]() -> bool {
        comm.SetPortOpen(false);
        return true;
    });
}

bool frmPreferences::cboComPort_Validate()
{
    return Trapped<bool>(QStringLiteral("FormOptions"), false, [&]() -> bool {
        if (!cboComPort->isEnabled())
            return true;
        const int port = cboComPort->currentData().toInt();
        plat::MSComm& comm = MSComm1();
        if (!plat::OpenCommPort(comm, port)) {
            if (cboComPort->count() == 1) {
                cboComPort->clear();
                NLSMsgBox(noPortsMessage(), kInformation);
                noPorts();
            } else {
                NLSMsgBox(NLSFmt(QStringLiteral("Com Port unavailable.")), kInformation);
            }
            cboComPort->setFocus();
            return false;
        }
        m_lngComPort = port;
        comm.SetPortOpen(false);
        return true;
    });
}

void frmPreferences::LoadWebAddresses()
{
    QLineEdit* boxes[] = {txtHomePage, txtSupport, txtApplicationUpgrade};
    for (size_t i = 0; i < std::size(kAddresses); ++i)
        boxes[i]->setText(app::SettingText(app::AppGetSharedUserSetting(
            QString::fromLatin1(kAddresses[i].setting), AppGetResString(kAddresses[i].defaultString))));
}

void frmPreferences::cmdOk_Click()
{
    Trapped(QStringLiteral("Options - cmdOk_Click"), [&] {
        if (!cboComPort_Validate())
            return;
        g_CommPort = static_cast<int16_t>(m_lngComPort);
        app::AppSaveSharedUserSetting(QStringLiteral("CommPortNumber"), QString::number(g_CommPort));
        const QLineEdit* boxes[] = {txtHomePage, txtSupport, txtApplicationUpgrade};
        for (size_t i = 0; i < std::size(kAddresses); ++i)
            if (app::AppHasString(kAddresses[i].defaultString))
                app::AppSaveSharedUserSetting(QString::fromLatin1(kAddresses[i].setting), boxes[i]->text());
        accept();
    });
}

void frmPreferences::cmdCancel_Click()
{
    Trapped(QStringLiteral("Options - cmdCancel_Click"), [&] {
        reject();
    });
}

void frmPreferences::cmdHelp_Click() { ShowContextHelp(this, kHelpContext, app::kHelpTopic); }

void frmPreferences::cmdSelectLanguage_Click()
{
    Trapped(QStringLiteral("cmdSelectLanguage_Click"), [&] {
        if (NLSMsgBox(NLSFmt(QStringLiteral("Changing the applications language will cause the default data to be "
                                            "loaded. Continue?")),
                      kYesNoInformation) != plat::Answer::Yes)
            return;
        if (!g_Translator)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        int16_t language = g_UILanguage;
        if (!app::ChooseLanguage(*g_Translator, language, this))
            return;
        g_UILanguage = language;
        g_Translator->SetLanguage(g_UILanguage);
        QString helpFile;
        int helpType = 0;
        const bool help = app::AppGetHelp(helpFile, helpType, g_Translator->CurrentLanguageName());
        g_HelpType = helpType;
        if (help)
            g_HelpFilePath = helpFile;
        app::AppSaveSharedUserSetting(QStringLiteral("UILanguage"), QString::number(g_UILanguage));
        ShowDataSourceStatus();
        if (m_hooks.setFrameCaption)
            m_hooks.setFrameCaption(AppGetResString(104) + QStringLiteral(" - ") +
                                    g_StatusTexts[g_FactoryMode ? Status::FactoryMode : Status::CustomerMode] +
                                    QStringLiteral(" - ") + g_StatusTexts[Status::Version]);
        if (m_hooks.updateTreeView)
            m_hooks.updateTreeView();
        m_blnLanguageChanged = true;
    });
}

void frmPreferences::done(int result)
{
    QDialog::done(result);
    // Form_Unload: a new language loads the default data again.
    if (!m_unloaded && m_blnLanguageChanged && m_hooks.reloadDefaultData) {
        m_unloaded = true;
        m_hooks.reloadDefaultData();
    }
    m_unloaded = true;
}

bool ShowOptions(QWidget* parent, const PreferencesHooks& hooks)
{
    for (;;) {
        frmPreferences dialog(hooks, parent);
        const int result = dialog.exec();
        if (InitComms(false)) {
            g_CommTimeout = false;
            return true;
        }
        g_CommTimeout = false;
        // No way on but another choice: Cancel, or a PC without a COM port,
        // leaves the port closed; the radio commands say so when they run.
        if (result != QDialog::Accepted || !dialog.cboComPort->isEnabled()) {
            CloseCommPort();
            return false;
        }
    }
}

} // namespace vesko

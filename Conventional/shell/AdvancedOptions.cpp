#include "shell/AdvancedOptions.h"

#include "Globals.h"
#include "common/Application.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/HelpLocale.h"
#include "platform/Error.h"
#include "shell/NLS.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mavek {

namespace {

// The start modes: the keyword stored in DefaultMode (the English word
// whatever the interface language) and the combo box shows translated.
const char* const kModes[] = {"Customer", "Factory", "Save On Exit"};
constexpr int kSaveOnExit = 2;

QCheckBox* checkRow(QGridLayout* grid, int row, QWidget* parent, const char* box, const char* label, const char* caption,
                    QLabel*& labelOut)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(box));
    labelOut = new QLabel(QString::fromLatin1(caption), parent);
    labelOut->setObjectName(QString::fromLatin1(label));
    grid->addWidget(c, row, 0);
    grid->addWidget(labelOut, row, 1);
    return c;
}

} // namespace

frmAdvancedOptions::frmAdvancedOptions(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAdvancedOptions"));
    setWindowTitle(QStringLiteral("Advanced Options"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    chkHighlight = checkRow(top, 0, this, "chkHighlight", "lblHighlight",
                            "Highlight factory only fields as they become editable", lblHighlight);
    chkLoseData = checkRow(top, 1, this, "chkLoseData", "lblPromptLoseData",
                           "Prompt to warn about losing data on read/write", lblPromptLoseData);
    layout->addLayout(top);
    frmStartup = new QGroupBox(QStringLiteral("Startup Mode"), this);
    frmStartup->setObjectName(QStringLiteral("frmStartup"));
    auto* startup = new QGridLayout(frmStartup);
    chkSelectMode = checkRow(startup, 0, frmStartup, "chkSelectMode", "Label4",
                             "Prompt to select mode (Factory/Customer) at Startup", Label4);
    lblDefaultMode = new QLabel(QStringLiteral("Default Startup Mode"), frmStartup);
    lblDefaultMode->setObjectName(QStringLiteral("lblDefaultMode"));
    cboDefaultMode = new QComboBox(frmStartup);
    cboDefaultMode->setObjectName(QStringLiteral("cboDefaultMode"));
    startup->addWidget(lblDefaultMode, 1, 1);
    startup->addWidget(cboDefaultMode, 2, 1);
    layout->addWidget(frmStartup);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    buttons->addStretch(1);
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(chkSelectMode, &QCheckBox::clicked, this, [this] { chkSelectMode_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { AtBoundary(QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { AtBoundary(QStringLiteral("cmdHelp_Click"), [this] { cmdHelp_Click(); }); });
}

void frmAdvancedOptions::Form_Load()
{
    try {
        setWindowIcon(QApplication::windowIcon());
        cboDefaultMode->clear();
        for (const char* m : kModes)
            cboDefaultMode->addItem(NLSFmt(QString::fromLatin1(m)), QString::fromLatin1(m));
        // Only the dialog's controls show the settings; the program's flags
        // change on OK.
        const bool saveOnExit = app::SettingBool(app::AppGetSharedUserSetting(QStringLiteral("SaveModeOnExit"), false));
        const bool loseData = app::SettingBool(app::AppGetSharedUserSetting(QStringLiteral("PromptLoseData"), true));
        const bool highlight =
            app::SettingBool(app::AppGetSharedUserSetting(QStringLiteral("HighlightRestrictedFields"), false));
        int index = kSaveOnExit;
        if (!saveOnExit) {
            const QString mode =
                app::SettingText(app::AppGetSharedUserSetting(QStringLiteral("DefaultMode"), QStringLiteral("Customer")));
            index = cboDefaultMode->findData(mode);
            if (index < 0)
                index = 0;
        }
        cboDefaultMode->setCurrentIndex(index);
        chkLoseData->setChecked(loseData);
        chkHighlight->setChecked(highlight);
        chkSelectMode->setChecked(app::SettingBool(app::AppGetSharedUserSetting(QStringLiteral("PromptSelectMode"), true)));
        chkSelectMode_Click();
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("frmAdvancedOptions Form Load"));
    }
}

void frmAdvancedOptions::chkSelectMode_Click()
{
    // The start mode only matters when the program does not ask.
    const bool enabled = !chkSelectMode->isChecked();
    lblDefaultMode->setEnabled(enabled);
    cboDefaultMode->setEnabled(enabled);
}

QString frmAdvancedOptions::DefaultModeKeyword() const { return cboDefaultMode->currentData().toString(); }

void frmAdvancedOptions::cmdOK_Click()
{
    const bool saveOnExit = cboDefaultMode->currentIndex() == kSaveOnExit;
    app::AppSaveSharedUserSetting(QStringLiteral("PromptSelectMode"), chkSelectMode->isChecked() ? 1 : 0);
    app::AppSaveSharedUserSetting(QStringLiteral("DefaultMode"), DefaultModeKeyword());
    app::AppSaveSharedUserSetting(QStringLiteral("SaveModeOnExit"), saveOnExit);
    app::AppSaveSharedUserSetting(QStringLiteral("PromptLoseData"), chkLoseData->isChecked() ? 1 : 0);
    app::AppSaveSharedUserSetting(QStringLiteral("HighlightRestrictedFields"), chkHighlight->isChecked() ? 1 : 0);
    g_SaveModeOnExit = saveOnExit;
    g_PromptLoseData = chkLoseData->isChecked();
    g_HighlightRestrictedFields = chkHighlight->isChecked();
    accept();
}

void frmAdvancedOptions::cmdCancel_Click() { reject(); }

void frmAdvancedOptions::cmdHelp_Click() { ShowContextHelp(this, 0, kHelpTopic); }

} // namespace mavek

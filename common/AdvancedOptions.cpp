/*
 * Shows the shared start-up settings in a dialog and writes them back on OK. Form_Load reads the
 * stored values into the controls, falling back to defaults, and ok() takes the opposite way:
 * controls to the settings store, then to the flags in Program(), then accept(). Cancel touches
 * neither. The start mode travels as an English keyword held in the list's item data, beside the
 * translated text the user sees. Form_Load has to run before the dialog is used, because the
 * constructor leaves the mode list empty.
 */
#include "common/AdvancedOptions.h"

#include "common/ButtonKeys.h"
#include "common/ConfigPage.h"
#include "common/ProgramState.h"
#include "common/Trap.h"
#include "platform/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace app {

namespace {

// The start modes: the keyword stored in DefaultMode (the English word
// whatever the interface language), which the list shows translated.
const char* const kModes[] = {"Customer", "Factory", "Save On Exit"};

// The box itself gets no text; its caption is a separate label in the next column, handed back
// through labelOut. The buddy link lets a shortcut in the caption reach the box.
QCheckBox* checkRow(QGridLayout* grid, int row, QWidget* parent, const char* box, const char* label, const char* caption,
                    QLabel*& labelOut)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(box));
    labelOut = new QLabel(QString::fromLatin1(caption), parent);
    labelOut->setObjectName(QString::fromLatin1(label));
    labelOut->setBuddy(c);
    grid->addWidget(c, row, 0);
    grid->addWidget(labelOut, row, 1);
    return c;
}

} // namespace

frmAdvancedOptions::frmAdvancedOptions(AdvancedOptionsSetup setup, QWidget* parent)
    : QDialog(parent)
    , m_setup(std::move(setup))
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
    lblDefaultMode->setBuddy(cboDefaultMode);
    startup->addWidget(lblDefaultMode, 1, 1);
    startup->addWidget(cboDefaultMode, 2, 1);
    layout->addWidget(frmStartup);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    buttons->addStretch(1);
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) {
        // No default button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // clicked is not emitted by setChecked, so Form_Load has to call chkSelectMode_Click itself
    // after it sets the box.
    connect(chkSelectMode, &QCheckBox::clicked, this, [this] { chkSelectMode_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    ReturnPressesFocusedButton(this);
    // A click on a box's caption works the box, as on the pages.
    LinkCheckBoxCaptions(this);
}

void frmAdvancedOptions::Form_Load()
{
    try {
        setWindowIcon(QApplication::windowIcon());
        if (m_setup.translate)
            m_setup.translate(this);
        // Without this a second load would append the three modes again, and the indexes would no
        // longer be unique per mode.
        cboDefaultMode->clear();
        for (const char* m : kModes) {
            const QString keyword = QString::fromLatin1(m);
            // The keyword goes in as item data, so lookup and saving do not depend on the
            // language. The order of kModes must match kCustomer, kFactory and kSaveOnExit, which
            // are used as list indexes.
            cboDefaultMode->addItem(m_setup.fmt ? m_setup.fmt(keyword) : keyword, keyword);
        }
        // Only the dialog's controls show the settings; the program's flags
        // change on OK. SaveModeOnExit has the start-up's default, False.
        const bool saveOnExit = SettingBool(AppGetSharedUserSetting(QStringLiteral("SaveModeOnExit"), false));
        // SettingBool raises on text that is neither True, False nor a number. These values are
        // read before the boxes are set, so such a failure goes to the handler with the boxes
        // still untouched.
        const bool loseData = SettingBool(AppGetSharedUserSetting(QStringLiteral("PromptLoseData"), true));
        const bool highlight = SettingBool(AppGetSharedUserSetting(QStringLiteral("HighlightRestrictedFields"), false));
        // A true SaveModeOnExit decides alone, and DefaultMode is then not read.
        int index = kSaveOnExit;
        if (!saveOnExit) {
            const QString mode =
                SettingText(AppGetSharedUserSetting(QStringLiteral("DefaultMode"), QStringLiteral("Customer")));
            // Finds the stored keyword among the item data: "Factory" gives 1, while an unknown
            // word gives -1 and falls back to Customer, 0.
            index = cboDefaultMode->findData(mode);
            if (index < 0)
                index = kCustomer;
        }
        cboDefaultMode->setCurrentIndex(index);
        chkLoseData->setChecked(loseData);
        chkHighlight->setChecked(highlight);
        chkSelectMode->setChecked(SettingBool(AppGetSharedUserSetting(QStringLiteral("PromptSelectMode"), true)));
        chkSelectMode_Click();
    } catch (...) {
        // The report runs inside the handler, so it can still inspect or rethrow the current
        // exception.
        if (m_setup.report)
            m_setup.report(m_setup.loadLocation);
        else // no report: the failure stays the pending error for the caller
            TrapCaught(kTrapAlways, [] {});
    }
}

void frmAdvancedOptions::chkSelectMode_Click()
{
    // The start mode only matters when the program does not ask.
    const bool enabled = !chkSelectMode->isChecked();
    lblDefaultMode->setEnabled(enabled);
    cboDefaultMode->setEnabled(enabled);
}

// With nothing selected the item data is invalid and the keyword comes out empty.
QString frmAdvancedOptions::DefaultModeKeyword() const { return cboDefaultMode->currentData().toString(); }

void frmAdvancedOptions::ok()
{
    // The choice is stored twice: for "Save On Exit" DefaultMode receives that keyword and
    // SaveModeOnExit becomes true; for "Factory" they become "Factory" and false. Form_Load looks
    // at SaveModeOnExit first.
    const bool saveOnExit = cboDefaultMode->currentIndex() == kSaveOnExit;
    // The check boxes are stored as 1 or 0, while SaveModeOnExit is a bool and is stored as the
    // word True or False. SettingBool reads both forms.
    AppSaveSharedUserSetting(QStringLiteral("PromptSelectMode"), chkSelectMode->isChecked() ? 1 : 0);
    AppSaveSharedUserSetting(QStringLiteral("DefaultMode"), DefaultModeKeyword());
    AppSaveSharedUserSetting(QStringLiteral("SaveModeOnExit"), saveOnExit);
    AppSaveSharedUserSetting(QStringLiteral("PromptLoseData"), chkLoseData->isChecked() ? 1 : 0);
    AppSaveSharedUserSetting(QStringLiteral("HighlightRestrictedFields"), chkHighlight->isChecked() ? 1 : 0);
    // The running program takes over these three values at once; the prompt and the default mode
    // are only stored here.
    Program().saveModeOnExit = saveOnExit;
    Program().promptLoseData = chkLoseData->isChecked();
    Program().highlightRestrictedFields = chkHighlight->isChecked();
    accept();
}

void frmAdvancedOptions::cmdOK_Click()
{
    // The body captures this and ends in accept(), so runOk has to call it while the dialog
    // exists, and the dialog stays open if the body is not run.
    if (m_setup.runOk)
        m_setup.runOk([this] { ok(); });
    else
        ok();
}

// Nothing needs undoing, since loading changed only the controls.
void frmAdvancedOptions::cmdCancel_Click() { reject(); }

void frmAdvancedOptions::cmdHelp_Click()
{
    if (m_setup.help)
        m_setup.help(this);
}

} // namespace app

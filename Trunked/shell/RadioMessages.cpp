// The radio messages dialog (see RadioMessages.h).
#include "shell/RadioMessages.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/ButtonKeys.h"
#include "common/ConfigPage.h"
#include "common/GridKit.h"
#include "common/PageDispatch.h"
#include "common/RadioMessagesDialog.h"
#include "common/StaticData.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "shell/DialogServices.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ralun {

namespace {

// The language columns (in the order of app::kRadioMessageLanguages), then
// the maximum length and the description.
constexpr int kLanguageColumns = static_cast<int>(app::kRadioMessageLanguages.size());
// Language columns count from 0, so their number is the index of the column after them: six
// languages would take 0 to 5, the maximum length 6 and the description 7.
constexpr int kMaxLengthColumn = kLanguageColumns;
constexpr int kDescriptionColumn = kLanguageColumns + 1;

// Pairs the shared recordset with its query, so that it can be reopened after the table's texts
// were replaced as a whole.
const app::SharedRecords kMessageRecords{&g_rsUserDefinedRadioMessages,
                                         QStringLiteral("SELECT * FROM UserDefinedRadioMessages;")};

// Turns a missing database into a raised error, which the trapped handlers report. The grid model
// gets this function itself, not a database object.
plat::dao::Database& database()
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
    return *g_DB;
}

// The language column of a language name as the list shows it; -1 none.
int columnOf(const QString& language)
{
    // The names are translated before they are compared because the list shows them translated.
    return app::RadioMessageLanguageOf(language, [](const QString& name) { return NLSFmt(name); });
}

} // namespace

// Builds the controls and the model with untranslated texts and reads no messages. Form_Load
// translates, opens the table and locks the dialog, so it has to run before the dialog is shown.
frmRadioMessages::frmRadioMessages(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRadioMessages"));
    setWindowTitle(QStringLiteral("Radio Messages"));
    setModal(true);
    lblSelectLanguage = new QLabel(QStringLiteral("Select Radio Message Language"), this);
    lblSelectLanguage->setObjectName(QStringLiteral("lblSelectLanguage"));
    cboSelectLangauge = new QComboBox(this);
    cboSelectLangauge->setObjectName(QStringLiteral("cboSelectLangauge"));
    RadioMessgesGrid = new app::KitGrid(this);
    RadioMessgesGrid->setObjectName(QStringLiteral("RadioMessgesGrid"));
    app::ShapeRadioMessagesGrid(*RadioMessgesGrid);
    lblPassword = new QLabel(QStringLiteral("To Edit Radio Messages Please Enter the Password"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdRestoreOriginal = new QPushButton(QStringLiteral("Restore Original Radio Messages"), this);
    cmdRestoreOriginal->setObjectName(QStringLiteral("cmdRestoreOriginal"));
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Qt makes the push buttons of a dialog auto-default; left so, Return in the password field
    // would also press one of them.
    for (QPushButton* b : {cmdRestoreOriginal, cmdOk, CmdCancel, cmdHelp})
        b->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSelectLanguage, 0, 0);
    layout->addWidget(cboSelectLangauge, 0, 1);
    layout->addWidget(RadioMessgesGrid, 1, 0, 1, 2);
    layout->addWidget(lblPassword, 2, 0);
    layout->addWidget(txtPassword, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdRestoreOriginal, cmdOk, CmdCancel, cmdHelp})
        buttons->addWidget(b);
    layout->addLayout(buttons, 3, 0, 1, 2);

    // The language columns (one shown), the maximum length (hidden) and the
    // description (locked). Typed letters become capitals; a cell takes at
    // most its row's maximum length.
    std::vector<app::GridColumn> columns;
    // The languages have to be added first and in this order, since the column constants and
    // columnOf count on it.
    for (const auto& l : app::kRadioMessageLanguages)
        columns.push_back(
            app::RadioMessageTextColumn(QStringLiteral("Radio Message"), QString::fromLatin1(l.field), m_model));
    columns.push_back({.caption = QString(), .field = QStringLiteral("RMMaxLength"), .locked = true});
    columns.push_back({.caption = QStringLiteral("Description"), .field = QStringLiteral("RMDescription"), .locked = true});
    m_model = std::make_unique<app::TableGridModel>(database, QStringLiteral("UserDefinedRadioMessages"),
                                                    std::move(columns));
    // A text the radio display cannot show is refused with the characters
    // it can.
    RadioMessgesGrid->SetCellCheck(app::RadioMessageCellCheck(kLanguageColumns, [](const QString& text) {
        return ValidateCharacters(text, DisplayCharacterSet(), true, false);
    }));

    // textActivated comes from a choice by the user, not from setCurrentIndex, so Form_Load sets
    // the shown column itself.
    connect(cboSelectLangauge, &QComboBox::textActivated, this, [this](const QString& text) { showLanguage(text); });
    connect(txtPassword, &QLineEdit::returnPressed, this, [this] { CheckPassword(); });
    // The filter catches the field losing focus, so the password is checked without Return too.
    txtPassword->installEventFilter(this);
    connect(cmdRestoreOriginal, &QPushButton::clicked, this, [this] { cmdRestoreOriginal_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowDialogHelp(this, 0); });
    // Gives Return back to the button that has the focus, now that auto-default is off.
    app::ReturnPressesFocusedButton(this);
}

frmRadioMessages::~frmRadioMessages() = default;

// Anything raised inside is trapped and gives false, so the caller does not show a half-filled
// dialog. The list must be filled before the language is looked up, and the model attached before
// columns are hidden.
bool frmRadioMessages::Form_Load()
{
    return app::Trapped(QStringLiteral("Form Options Load Event"), [this] {
        if (QWidget* owner = parentWidget())
            setWindowIcon(owner->windowIcon());
        SetLanguageOptions();
        m_model->SetCaption(kDescriptionColumn, NLSFmt(QStringLiteral("Description")));
        for (int c = 0; c < kLanguageColumns; ++c)
            m_model->SetCaption(c, NLSFmt(QStringLiteral("Radio Message")));
        setWindowTitle(NLSFmt(QStringLiteral("Radio Messages")));
        lblSelectLanguage->setText(NLSFmt(QStringLiteral("Select Radio Message Language")));
        lblPassword->setText(NLSFmt(QStringLiteral("To Edit Radio Messages Please Enter the Password")));
        cmdRestoreOriginal->setText(NLSFmt(QStringLiteral("Restore Original Radio Messages")));
        cmdOk->setText(NLSFmt(QStringLiteral("&OK")));
        CmdCancel->setText(NLSFmt(QStringLiteral("&Cancel")));
        cmdHelp->setText(NLSFmt(QStringLiteral("&Help")));
        if (!g_rsCommonData)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet,
                        plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
        g_rsCommonData->MoveFirst();
        const QString language = g_rsCommonData->Field(QStringLiteral("RadioMessageLanguage")).toString();
        // A language not in the list gives index -1 and an empty text. An Italian setting with
        // model 2 is such a case: no column matches and column 0 is shown.
        cboSelectLangauge->setCurrentIndex(cboSelectLangauge->findText(language));
        app::OpenRadioMessages(*m_model);
        RadioMessgesGrid->SetGridModel(m_model.get());
        // A view has no columns to hide until its model is set, so this follows SetGridModel.
        RadioMessgesGrid->setColumnHidden(kMaxLengthColumn, true);
        const int shown = columnOf(cboSelectLangauge->currentText());
        for (int c = 0; c < kLanguageColumns; ++c)
            RadioMessgesGrid->setColumnHidden(c, c != (shown < 0 ? 0 : shown));
        lock(true);
    });
}

// Fills the list with translated names, clearing it first so that a second call adds no
// duplicates. Model 2 gets five names and model 3 six. Portuguese therefore stands at position 4
// or 5, which is why columns are found by name and never by list position.
void frmRadioMessages::SetLanguageOptions()
{
    app::Trapped(QStringLiteral("SetLanguageOptions frmRadioMessages "), [this] {
        cboSelectLangauge->clear();
        QStringList names{QStringLiteral("English")};
        // The earliest models have no Italian messages.
        if (g_RadioModel <= 2)
            names << QStringLiteral("French") << QStringLiteral("German") << QStringLiteral("Spanish")
                  << QStringLiteral("Portuguese");
        else
            names << QStringLiteral("French") << QStringLiteral("German") << QStringLiteral("Spanish")
                  << QStringLiteral("Italian") << QStringLiteral("Portuguese");
        for (const QString& name : names)
            cboSelectLangauge->addItem(NLSFmt(name));
    });
}

// Shows another language's texts; the configuration's radio message
// language stays as it is.
void frmRadioMessages::showLanguage(const QString& language)
{
    // A name without a column leaves the grid as it is.
    const int shown = columnOf(language);
    if (shown < 0)
        return;
    // An open edit belongs to the column about to be hidden; it is dropped, and its typed text is
    // not stored.
    RadioMessgesGrid->CancelEdit();
    for (int c = 0; c < kLanguageColumns; ++c)
        RadioMessgesGrid->setColumnHidden(c, c != shown);
}

// Switches the language list, the grid and the restore button together. The password field, OK,
// Cancel and Help stay usable, so a locked dialog can be unlocked or left.
void frmRadioMessages::lock(bool locked)
{
    m_locked = locked;
    for (QWidget* w : std::initializer_list<QWidget*>{lblSelectLanguage, cboSelectLangauge, RadioMessgesGrid,
                                                      cmdRestoreOriginal})
        w->setEnabled(!locked);
    // The grid's background takes the button colour while locked and goes back to the
    // application's base colour when unlocked.
    QPalette p = RadioMessgesGrid->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(locked ? QPalette::Button : QPalette::Base));
    RadioMessgesGrid->setPalette(p);
}

// Compares the typed text with the translated access code through the shared check, which gets the
// way to lock or unlock the dialog and the message for a wrong entry. Return and loss of focus
// both lead here.
void frmRadioMessages::CheckPassword()
{
    app::CheckRadioMessagesCode(
        txtPassword->text(), NLSFmt(app::MenuAccessCode()), [this](bool locked) { lock(locked); },
        [] { NLSMsgBox(NLSFmt(QStringLiteral("The password entered is invalid.")), 64); });
}

bool frmRadioMessages::eventFilter(QObject* watched, QEvent* event)
{
    // Tabbing or clicking away from the field checks the password. Switching to another window or
    // opening a popup menu does not, as the user has not left the field for another control.
    if (watched == txtPassword && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            CheckPassword();
    }
    // The event is passed on, so the field still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

// The factory texts replace the table's in one transaction; Cancel still
// returns to the texts of the opening.
void frmRadioMessages::cmdRestoreOriginal_Click()
{
    app::Trapped(QStringLiteral("cmdRestoreOriginal Radio Messages"), [this] {
        if (NLSMsgBox(NLSFmt(QStringLiteral("This action will cause all changes to be lost. Continue?")), 68) !=
            plat::Answer::Yes)
            return;
        app::RestoreOriginalRadioMessages(database(), QStringLiteral("MessageID"), *m_model, *RadioMessgesGrid);
        // The shared recordset is reopened so that its readers get the restored texts instead of
        // the earlier ones.
        app::ReopenShared(kMessageRecords);
    });
}

// Finishes a cell still being edited before closing. If the cell refuses its text, the dialog
// stays open with the edit; finished cells are in the table already and need no saving here.
void frmRadioMessages::cmdOk_Click()
{
    app::Trapped(QStringLiteral("cmdOk Radio Messages"), [this] {
        if (RadioMessgesGrid->IsEditing()) {
            // Cleared first, so that a flag left by an earlier edit does not block OK. Afterwards
            // either a false result or a flag set during the edit does.
            g_GridInvalid = false;
            if (!RadioMessgesGrid->EndEdit())
                g_GridInvalid = true;
            if (g_GridInvalid)
                return;
        }
        accept();
    });
}

// The table as it was when the dialog opened, in one transaction: a
// failure leaves it as it is and the dialog open.
void frmRadioMessages::CmdCancel_Click()
{
    app::Trapped(QStringLiteral("cmdCancel Radio Messages"), [this] {
        // The callback marks the page state valid again and reopens the shared recordset on the
        // reverted texts.
        app::RevertRadioMessages(*m_model, *RadioMessgesGrid, [] {
            g_FormValid = true;
            app::ReopenShared(kMessageRecords);
        });
        // Reached only when the revert raised nothing. reject() by itself closes the dialog and
        // puts no texts back.
        reject();
    });
}

void ShowRadioMessages(QWidget* owner)
{
    // Validating stores or refuses the open page's values first; a refused page keeps the dialog
    // from opening.
    app::ValidateCurrentForm();
    if (!g_FormValid)
        return;
    // The dialog lives on the stack, which suits the modal call below: it is destroyed, with its
    // model, when this function returns.
    frmRadioMessages dialog(owner);
    if (!dialog.Form_Load())
        return;
    app::AppShowForm(&dialog, 1, owner);
}

} // namespace ralun

// The radio messages dialog.
#include "shell/RadioMessages.h"

#include "Globals.h"
#include "common/ButtonKeys.h"
#include "common/GridKit.h"
#include "common/RadioMessagesDialog.h"
#include "common/StaticData.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mavek {

namespace {

// Lets the user edit the radio message texts through a grid model over the database table, one
// language column at a time. The constructor builds the widgets, the model and the signal
// connections; Load must follow to fill in captions, rows and the snapshot, and it leaves the
// dialog locked. Entering the access code reaches setLocked, which opens the controls. Edits go to
// the database as they are made, so OK only drops the snapshot, while Cancel rewrites the table
// from it. After a rewrite the shared recordset g_rsUserDefinedRadioMessages is opened again.
constexpr int32_t kHelpId = 100055;
const QString kTable = QStringLiteral("UserDefinedRadioMessages");
const QString kQuery = QStringLiteral("SELECT * FROM UserDefinedRadioMessages;");

// The values are positions in the column list built by the constructor, so both must keep the same
// order.
enum Column { cText, cMaxLength, cDescription };

// The text column of a shown language name; empty for none.
QString textField(const QString& shown)
{
    // The box shows translated names, so the table's names are translated in the same way before
    // they are compared.
    const int i = app::RadioMessageLanguageOf(shown, [](const QString& name) { return NLSFmt(name); });
    return i < 0 ? QString() : QString::fromLatin1(app::kRadioMessageLanguages[static_cast<size_t>(i)].field);
}

void reopenMessages()
{
    g_rsUserDefinedRadioMessages = g_DB->OpenRecordset(kQuery, plat::dao::Dynaset);
    // A DAO dynaset counts only the rows visited so far, so going to the last row makes the count
    // complete. Moving in an empty recordset is an error, hence the test first.
    if (g_rsUserDefinedRadioMessages->RecordCount() > 0) {
        g_rsUserDefinedRadioMessages->MoveLast();
        g_rsUserDefinedRadioMessages->MoveFirst();
    }
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(NLSFmt(QString::fromLatin1(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter in the access code box does not press a button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmRadioMessages::frmRadioMessages(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRadioMessages"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    lblSelectLanguage = new QLabel(this);
    lblSelectLanguage->setObjectName(QStringLiteral("lblSelectLanguage"));
    cboSelectLangauge = new QComboBox(this);
    cboSelectLangauge->setObjectName(QStringLiteral("cboSelectLangauge"));
    lblSelectLanguage->setBuddy(cboSelectLangauge);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(6);
    Label2->setBuddy(txtPassword);
    top->addWidget(lblSelectLanguage, 0, 0);
    top->addWidget(cboSelectLangauge, 0, 1);
    top->addWidget(Label2, 1, 0);
    top->addWidget(txtPassword, 1, 1);
    layout->addLayout(top);
    grdRadioMessgesGrid = new app::KitGrid(this);
    grdRadioMessgesGrid->setObjectName(QStringLiteral("grdRadioMessgesGrid"));
    app::ShapeRadioMessagesGrid(*grdRadioMessgesGrid);
    layout->addWidget(grdRadioMessgesGrid, 1);
    auto* buttons = new QHBoxLayout;
    cmdRestoreOriginal = button(this, "cmdRestoreOriginal", "Restore Original Radio Messages");
    cmdOk = button(this, "cmdOk", "&OK");
    CmdCancel = button(this, "CmdCancel", "&Cancel");
    cmdHelp = button(this, "cmdHelp", "&Help");
    buttons->addWidget(cmdRestoreOriginal);
    buttons->addStretch(1);
    for (QPushButton* b : {cmdOk, CmdCancel, cmdHelp})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(560, 420);

    // m_model is still null when it is passed here and is filled by the next statement, so the
    // text column can use it only later. RMEnglish is the starting field until a language is
    // chosen.
    std::vector<app::GridColumn> columns = {
        app::RadioMessageTextColumn(QStringLiteral("Radio Message"), QStringLiteral("RMEnglish"), m_model),
        {.caption = QStringLiteral("MaxLength"), .field = QStringLiteral("RMMaxLength"), .locked = true},
        {.caption = QStringLiteral("Description"), .field = QStringLiteral("RMDescription"), .locked = true},
    };
    // The database is given as a function, so g_DB is looked up at the time of use and need not be
    // open yet when the dialog is built.
    m_model = std::make_unique<app::TableGridModel>([]() -> plat::dao::Database& { return *g_DB; }, kTable,
                                                    std::move(columns));
    // A text takes only the characters the radio can show.
    grdRadioMessgesGrid->SetCellCheck(
        app::RadioMessageCellCheck(cMaxLength, [](const QString& text) { return ValidateDisplayText(text, true); }));
    // An exception in the cell check arrives here as a pointer and is reported under the grid's
    // own location, as it does not pass through the click handlers' traps.
    grdRadioMessgesGrid->SetCheckFailure([](std::exception_ptr e) {
        plat::Err().Capture(e);
        DisplayError(QStringLiteral("grdRadioMessgesGrid_BeforeColUpdate"));
    });

    // The activated signal comes only from a choice by the user, so setting the index in Load does
    // not run this handler.
    connect(cboSelectLangauge, &QComboBox::activated, this, [this] { cboSelectLangauge_Click(); });
    connect(txtPassword, &QLineEdit::returnPressed, this, [this] { txtPassword_Validate(); });
    // Enter is covered by the signal above; leaving the box by Tab or mouse is caught by the event
    // filter.
    txtPassword->installEventFilter(this);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(cmdRestoreOriginal, &QPushButton::clicked, this, [this] { cmdRestoreOriginal_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    app::ReturnPressesFocusedButton(this);
}

// Defined here because the header only declares TableGridModel, and unique_ptr needs the full type
// to delete it.
frmRadioMessages::~frmRadioMessages() = default;

void frmRadioMessages::Load()
{
    TrappedVoid(QStringLiteral("Form Options Load Event"), [&] {
        setWindowTitle(NLSFmt(QStringLiteral("Radio Messages")));
        lblSelectLanguage->setText(NLSFmt(QStringLiteral("Select Language")));
        Label2->setText(NLSFmt(QStringLiteral("To Edit Radio Messages Please Enter the Password")));
        for (int c : {cText, cMaxLength, cDescription})
            m_model->SetCaption(c, NLSFmt(m_model->Columns()[static_cast<size_t>(c)].caption));
        cboSelectLangauge->clear();
        for (const auto& language : app::kRadioMessageLanguages)
            cboSelectLangauge->addItem(NLSFmt(QString::fromLatin1(language.name)));
        const int chosen = cboSelectLangauge->findText(GetStaticData(QStringLiteral("cboRadioMessageLanguage")),
                                                       Qt::MatchFixedString | Qt::MatchCaseSensitive);
        // A stored name that is not in the list gives -1, which leaves the box without a choice;
        // the text column then keeps the field it has.
        cboSelectLangauge->setCurrentIndex(chosen);
        // The rows and the snapshot are made ready before the model is attached to the grid.
        app::OpenRadioMessages(*m_model);
        const QString field = textField(cboSelectLangauge->currentText());
        if (!field.isEmpty())
            m_model->SetField(cText, field);
        grdRadioMessgesGrid->SetGridModel(m_model.get());
        // Hidden only once the model is attached, since the grid has no columns before that. The
        // cell check is still given this column.
        grdRadioMessgesGrid->setColumnHidden(cMaxLength, true);
        setLocked(true);
    }, true);
}

// The access code box, OK, Cancel and Help are left out of the list, so a locked dialog can still
// be unlocked or closed.
void frmRadioMessages::setLocked(bool locked)
{
    m_locked = locked;
    // Locking throws away the text of an open cell; it is not written.
    if (locked && grdRadioMessgesGrid->IsEditing())
        grdRadioMessgesGrid->CancelEdit();
    for (QWidget* w : std::initializer_list<QWidget*>{lblSelectLanguage, cboSelectLangauge, grdRadioMessgesGrid,
                                                      cmdRestoreOriginal})
        w->setEnabled(!locked);
}

// With no cell open there is nothing to refuse, so the result is true.
bool frmRadioMessages::commitEdit() { return !grdRadioMessgesGrid->IsEditing() || grdRadioMessgesGrid->EndEdit(); }

void frmRadioMessages::cboSelectLangauge_Click()
{
    const QString field = textField(cboSelectLangauge->currentText());
    // The open cell is ended before the field changes, so its text goes to the language it was
    // typed for. If the text is refused the field stays.
    if (field.isEmpty() || !commitEdit())
        return;
    m_model->SetField(cText, field);
}

void frmRadioMessages::txtPassword_Validate()
{
    // The shared check is given the lock switch and the message as callbacks, so the outcome
    // arrives through setLocked and not as a return value.
    app::CheckRadioMessagesCode(
        txtPassword->text(), app::MenuAccessCode(), [this](bool locked) { setLocked(locked); },
        [] { NLSMsgBox(NLSFmt(QStringLiteral("The password entered is invalid.")), 64); });
}

void frmRadioMessages::cmdOk_Click()
{
    TrappedVoid(QStringLiteral("cmdOk Radio Messages"), [&] {
        // A refused text keeps the dialog open with its snapshot, so Cancel can still go back.
        if (!commitEdit())
            return;
        m_model->ReleaseSnapshot();
        accept();
    }, true);
}

void frmRadioMessages::CmdCancel_Click()
{
    TrappedVoid(QStringLiteral("cmdCancel Radio Messages"), [&] {
        // The texts of the moment the dialog opened, all or none.
        app::RevertRadioMessages(*m_model, *grdRadioMessgesGrid, [] {
            // Run by the revert: the recordset held open for the rest of the program is opened
            // again on the rewritten rows.
            g_FormValid = true;
            reopenMessages();
        });
        reject();
    }, true);
}

void frmRadioMessages::cmdRestoreOriginal_Click()
{
    TrappedVoid(QStringLiteral("cmdRestoreOriginal Radio Messages"), [&] {
        // The button is disabled while locked, but the method is public, so a direct call is
        // stopped here too.
        if (m_locked)
            return;
        if (NLSMsgBox(NLSFmt(QStringLiteral("This action will cause all changes to be lost. Continue?")), 4 + 64) !=
            plat::Answer::Yes)
            return;
        app::RestoreOriginalRadioMessages(*g_DB, QStringLiteral("RMID"), *m_model, *grdRadioMessgesGrid);
        // The snapshot is not released by this method, unlike in OK.
        reopenMessages();
    }, true);
}

void frmRadioMessages::cmdHelp_Click() { ShowContextHelp(this, kHelpId, 0); }

bool frmRadioMessages::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == txtPassword)
        txtPassword_Validate();
    // The event is passed on, so the text box still handles losing the focus itself.
    return QDialog::eventFilter(watched, event);
}

// The close box keeps the changes, as OK does.
void frmRadioMessages::closeEvent(QCloseEvent* event)
{
    // The result is not used: a refused text does not stop the dialog from closing. QDialog's
    // close handling ends in reject, which this class does not override, so the revert in
    // CmdCancel_Click is not run.
    commitEdit();
    QDialog::closeEvent(event);
}

} // namespace mavek

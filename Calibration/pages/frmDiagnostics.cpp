// The diagnostics console.
#include "pages/frmDiagnostics.h"

#include "Globals.h"
#include "common/BusyState.h"
#include "common/FieldKit.h"
#include "common/PageTree.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "link/ReadWriteRadio.h"
#include "link/TestSetup.h"
#include "platform/Error.h"
#include "platform/Serial.h"
#include "platform/Wait.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace vesko {

namespace {

// Runs a console that sends single test commands to the radio and shows the decoded replies.
// Set-up opens the link, brings the radio to its prompt or into test mode, identifies it and then
// builds the command table for it. The list and the number box both select a row by setting
// intCurrentCommand, which decides the parameter fields shown and the command sent. The event
// filter runs the box checks when the focus leaves and sends on Enter, while m_inCheck keeps a
// check from starting again inside itself.
constexpr int kInformation = 64;

// The console's own texts of the radio's error codes.
const std::pair<const char*, const char*> kReplyCodes[] = {
    {"{C01}", "Invalid command code"},
    {"{C02}", "Invalid command parameter"},
    {"{C03}", "Command not accepted"},
    {"{X04}", "Front panel test failed"},
    {"{X05}", "MCU internal configuration incorrect"},
    {"{X06}", "MCU internal configuration programmed"},
    {"{X07}", "MCU internal operating mode error"},
    {"{X08}", "Test link error"},
    {"{X31}", "ESN checksum error"},
    {"{X32}", "Database checksum error"},
    {"{X35}", "Temperature > T1 threshold"},
    {"{X36}", "Temperature > T1 threshold"},
    {"{X37}", "Battery low"},
    {"{X38}", "Battery flat"},
    {"{Break}", "The comms link has been broken"},
};

} // namespace

// Looks for an error code anywhere in the reply before treating the last character as the prompt.
// "{C01}-" becomes "{C01} Invalid command code", and "123-" becomes "123".
QString DecodeConsoleReply(const QString& reply)
{
    const qsizetype brace = reply.indexOf(QLatin1Char('{'));
    if (brace >= 0) {
        // The numbered codes are five characters long with their braces. "{Break}" has seven and
        // would be cut to "{Brea", so it is compared separately.
        QString code = reply.mid(brace, 5);
        if (reply.mid(brace, 7) == QLatin1String("{Break}"))
            code = QStringLiteral("{Break}");
        for (const auto& [c, text] : kReplyCodes)
            if (code == QLatin1String(c))
                return code + QLatin1Char(' ') + NLSFmt(QString::fromLatin1(text));
        return reply;
    }
    if (reply == QLatin1String("-"))
        return QStringLiteral("- OK");
    // An empty reply stays empty, because QString::left returns the whole string for a negative
    // length.
    return reply.left(reply.size() - 1);
}

// timDiagnostics is only a reference to the base class's set-up timer; the base is constructed
// first, so the timer can be bound here.
frmDiagnostics::frmDiagnostics()
    : TestPage(app::Descriptor(staticMetaObject),
               {.setUpTimer = "timDiagnostics", .translated = false, .stores = false, .marksWhenLeft = true,
                .endNeedsSetUp = false, .failureResetsPointer = false, .failureResetsFrame = false})
    , timDiagnostics(SetUpTimer())
{
    setupUi(this);
    BindFrame();
    connect(cboCommandDescription, &QComboBox::activated, this, [this](int) { cboCommandDescription_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    txtCommandNumber->installEventFilter(this);
    txtProperty->installEventFilter(this);
}

// Handles two events of the two boxes: Enter, which is used up here, and the loss of focus, which
// still goes on to the base class after the check. Events of other objects pass straight through.
bool frmDiagnostics::eventFilter(QObject* watched, QEvent* event)
{
    const bool number = watched == txtCommandNumber;
    if (!number && watched != txtProperty)
        return TestPage::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (number)
                txtCommandNumber_Enter();
            else
                txtProperty_Enter();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !m_inCheck) {
        // Leaving the box for another control of the page runs its check; a
        // refusal keeps the focus there, and the click that left it (on Send,
        // the list) does not go through.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Other reasons, such as the whole window becoming inactive or a popup opening, run no
        // check, so switching to another program raises no message about a half-typed entry.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
            reason == Qt::OtherFocusReason) {
            const bool accepted = number ? txtCommandNumber_Validate() : txtProperty_Validate();
            if (!accepted)
                app::KeepFocusOnRefusal(static_cast<QWidget*>(watched), this);
        }
    }
    return TestPage::eventFilter(watched, event);
}

void frmDiagnostics::RunTestSetUp()
{
    // The timer off and the link's failure flag cleared; the status text
    // follows the read.
    BeginSetUp(QString());
    // While this is set, cboCommandDescription_Click returns at once, so no row is looked up in a
    // table that is still being built.
    blnLoadingList = true;
    varCommandTable.clear();
    // With the last index at -1 no row index is in range, so sending and the parameter fields do
    // nothing until the table is built, even if the set-up stops early.
    intLastCommand = -1;

    // One missing item of the radio's identity is enough to have it read first.
    if (g_ProductCode.isEmpty() || g_ProgDatabaseVersion.isEmpty() || g_ProductType == 0) {
        g_CommTimeout = false;
        blnLoadingList = false;
        g_RadioRunFailed = false;
        // Only a completed read has a whole radio image to load.
        ReadRadioIntoWorkingData(nullptr);
        // Cleared again so that a failed read does not count against the set-up; the steps below
        // test the link themselves.
        g_RadioRunFailed = false;
    }

    UpdateStatusBar(NLSFmt(QStringLiteral("Setting up Calibration Test  - Please wait")));
    Delay(1);
    // A port that does not open has said why; nothing more is tried on it.
    if (!InitComms(true) || (!FlushToPrompt() && !PutIntoTestMode())) {
        // Reached when the port does not open, or when the radio neither answers with its prompt
        // nor enters test mode. Test mode is tried only if the prompt did not come.
        CommsFailure();
        return;
    }
    // A set-up the radio did not acknowledge, or a radio that was not
    // identified, is a communication failure: no console over it.
    if (!SendSetupCommands() || !ProcessTestCommand130() || g_CommTimeout) {
        CommsFailure();
        return;
    }
    PositionForm(this);

    varCommandTable = BuildCommandTable(g_FirmwareVersion, g_ProductType, g_FactoryMode);
    // The last valid index, not the count; an empty table gives -1, which again puts each row
    // index out of range.
    intLastCommand = static_cast<int>(varCommandTable.size()) - 1;
    cboCommandDescription->clear();
    // Rows without a description are left out of the list, so a list position is not a table
    // index. That is why the selection is looked up by its text.
    for (const TestCommand& row : varCommandTable)
        if (!row.description.isEmpty())
            cboCommandDescription->addItem(row.description);

    // Must be cleared before the handler is called below, or the handler would return without
    // selecting a row.
    blnLoadingList = false;
    cboCommandDescription->setCurrentIndex(0);
    // Called directly because setCurrentIndex does not emit the activated signal that the handler
    // is connected to.
    cboCommandDescription_Click();
    // Replaces only the shown number, which the handler has just written; the selected row stays,
    // and a send writes its number back.
    txtCommandNumber->setText(QStringLiteral("*"));
    // The open page, "In Test Mode.", the console shown.
    FinishSetUp();
}

void frmDiagnostics::cboCommandDescription_Click()
{
    Trapped(QStringLiteral("cboCommandDescription"), [this] {
        if (blnLoadingList)
            return;
        // A text that matches no row leaves the former selection, and the parameter fields are
        // then shown for that one.
        if (const auto row = FindCommandByDescription(varCommandTable, cboCommandDescription->currentText())) {
            intCurrentCommand = *row;
            txtCommandNumber->setText(varCommandTable[static_cast<size_t>(*row)].number);
        }
        showParameterFields();
    });
}

void frmDiagnostics::showParameterFields()
{
    if (intCurrentCommand < 0 || intCurrentCommand > intLastCommand)
        return;
    const int16_t kind = varCommandTable[static_cast<size_t>(intCurrentCommand)].kind;
    const ParameterKind* k = FindParameterKind(kind);
    // Kind 0 and a kind that is not found are treated alike, as a command without a parameter.
    if (k && kind != 0) {
        lblProperty->setText(NLSFmt(QString::fromLatin1(k->name)));
        lblPropertyUnits->setText(ParameterHint(*k));
        lblProperty->setVisible(true);
        lblPropertyUnits->setVisible(true);
        txtProperty->setVisible(true);
    } else {
        lblProperty->clear();
        lblPropertyUnits->clear();
        // Emptied as well as hidden, since cmdSend_Click passes this text to CommandLine for
        // whichever row is selected.
        txtProperty->clear();
        lblProperty->setVisible(false);
        lblPropertyUnits->setVisible(false);
        txtProperty->setVisible(false);
    }
}

bool frmDiagnostics::txtCommandNumber_Validate()
{
    bool accepted = false;
    // The message box below takes the focus from the text box, and that loss of focus would
    // otherwise start the same check again from eventFilter.
    m_inCheck = true;
    Trapped(QStringLiteral("txtCommandNumber_Validate "), [&] {
        if (const auto row = FindCommandByNumber(varCommandTable, txtCommandNumber->text())) {
            intCurrentCommand = *row;
            accepted = true;
            const int at = cboCommandDescription->findText(varCommandTable[static_cast<size_t>(*row)].description);
            cboCommandDescription->setCurrentIndex(at);
            // Finishes the selection as a click on the list would, since changing the index in
            // code does not run the handler.
            cboCommandDescription_Click();
            return;
        }
        NLSMsgBox(NLSFmt(QStringLiteral("The Command is invalid.")), kInformation);
        Highlight(txtCommandNumber);
    });
    m_inCheck = false;
    return accepted;
}

bool frmDiagnostics::txtProperty_Validate(bool sending)
{
    bool accepted = false;
    m_inCheck = true;
    Trapped(QStringLiteral("txtProperty_Validate "), [&] {
        // With no row selected there is nothing to check the text against, so it counts as
        // accepted and the focus may leave.
        if (intCurrentCommand < 0 || intCurrentCommand > intLastCommand) {
            accepted = true;
            return;
        }
        QString message;
        accepted = ParameterAccepted(varCommandTable[static_cast<size_t>(intCurrentCommand)].kind, txtProperty->text(),
                                     &message, sending ? ParameterUse::Sent : ParameterUse::Typed);
        if (!accepted) {
            NLSMsgBox(message, kInformation);
            Highlight(txtProperty);
        }
    });
    m_inCheck = false;
    return accepted;
}

void frmDiagnostics::txtCommandNumber_Enter()
{
    // An unknown number must stop here: cmdSend_Click sends the selected row, not the typed text,
    // and would send the earlier command.
    if (txtCommandNumber_Validate())
        cmdSend_Click();
}

// No check is needed before the call, because cmdSend_Click checks the parameter itself.
void frmDiagnostics::txtProperty_Enter() { cmdSend_Click(); }

void frmDiagnostics::cmdSend_Click()
{
    app::Trap<void>([&] {
        if (!MSComm1().PortOpen() || g_CommTimeout)
            return;
        if (intCurrentCommand < 0 || intCurrentCommand > intLastCommand)
            return;
        const TestCommand& row = varCommandTable[static_cast<size_t>(intCurrentCommand)];
        setCursor(Qt::WaitCursor);
        txtCommandNumber->setText(row.number);
        // Every send checks its parameter first; a refused one sends nothing.
        if (row.kind != 0 && !txtProperty_Validate(true)) {
            txtProperty->setFocus();
            unsetCursor();
            return;
        }
        txtSentString->setText(CommandLine(row, txtProperty->text()));
        txtResponseString->setText(NLSFmt(QStringLiteral("Waiting for response")));
        SendString(txtSentString->text());
        txtResponseString->setText(GetDataFromComm());
        // Tested before decoding, so that what a timed-out read returned is not shown as a reply.
        if (g_CommTimeout) {
            txtResponseString->setText(QStringLiteral("Communication error."));
            unsetCursor();
            HandleCommsError(true);
            return;
        }
        txtResponseString->setText(DecodeConsoleReply(txtResponseString->text()));
        Highlight(txtCommandNumber);
        unsetCursor();
    }, app::kTrapAlways, [&] {
        // An error can leave the normal path before the cursor is restored, so it is restored here
        // before the message is shown.
        unsetCursor();
        DisplayError(QStringLiteral("cmdSend_Click"));
    });
}

KV_PAGE(frmDiagnostics)

} // namespace vesko

#pragma once
// The diagnostics console (page 15): it puts the radio into test mode (reading
// the radio first when the program does not know it yet), sends the set-up
// commands, identifies the radio, and then sends any command of the
// test-command table with its parameter and shows the radio's decoded reply.
// Leaving the page shuts the test down; reverting sets it up again.

#include "common/TestPage.h"
#include "pages/CommandTable.h"
#include "pagefunc/PageDispatch.h"

#include "ui_frmDiagnostics.h"

#include <QTimer>

#include <vector>

namespace vesko {

// The console's reply decoding: a reply with an error code of the console's
// table shows the code and its text; another code leaves the reply as
// received; the prompt alone shows "- OK"; anything else loses its last
// character, the prompt.
QString DecodeConsoleReply(const QString& reply);

// The form's controls are the page's own members (fraInside,
// cboCommandDescription, txtCommandNumber, lblProperty, txtProperty,
// lblPropertyUnits, cmdSend, txtSentString, txtResponseString). The page
// stores nothing; leaving it (while the link holds) marks its tree node.
class frmDiagnostics : public app::TestPage, public Ui::frmDiagnostics {
    Q_OBJECT
public:
    frmDiagnostics();

    using Ui::frmDiagnostics::fraInside;

    // Event handlers (the focus leaving a box runs its check).
    void timDiagnostics_Timer() { SetUpTimer_Timer(); }
    void cboCommandDescription_Click();
    // True when the typed number is a row's (the row is selected then).
    bool txtCommandNumber_Validate();
    // True when the parameter is accepted for the selected row's kind.
    // sending: the parameter is about to be sent, and an empty one is refused.
    bool txtProperty_Validate(bool sending = false);
    void txtCommandNumber_Enter();
    void txtProperty_Enter();
    void cmdSend_Click();

    // The table of the last set-up and the selected row.
    const std::vector<TestCommand>& CommandTable() const { return varCommandTable; }
    int CurrentCommand() const { return intCurrentCommand; }

    // The set-up timer.
    QTimer& timDiagnostics;

protected:
    // Reads an unknown radio first, then the console's own set-up.
    void RunTestSetUp() override;
    // The hourglass stays until the set-up has run again.
    void RevertControls() override { setCursor(Qt::WaitCursor); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showParameterFields();

    std::vector<TestCommand> varCommandTable;
    int intLastCommand = -1;
    int intCurrentCommand = 0;
    bool blnLoadingList = false;
    bool m_inCheck = false;
};

} // namespace vesko

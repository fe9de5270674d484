#pragma once
// The Advanced Options dialog frmAdvancedOptions of the programming
// programs: the shared start-up and safety settings (the mode question at
// start, the start mode or keeping the mode of the last run, the lose-data
// question, highlighting of factory-only fields). The start mode is stored
// as its English keyword ("Customer", "Factory", "Save On Exit") and shown
// translated; the settings and the program's flags change only on OK.

#include "common/Application.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace app {

struct AdvancedOptionsSetup {
    // The program's NLSFmt and window translation.
    std::function<QString(const QString&)> fmt;
    std::function<void(QWidget*)> translate;
    // Reports the failure being handled for the location text (inside the
    // handler, so it may rethrow).
    std::function<void(const QString& location)> report;
    QString loadLocation = QStringLiteral("frmAdvancedOptions Form Load");
    // The buttons' actions as the program runs them: OK's body (run it, in
    // the program's trap) and the help.
    std::function<void(const std::function<void()>& body)> runOk;
    std::function<void(QWidget* dialog)> help;
};

class frmAdvancedOptions : public QDialog, public LoadableForm {
    Q_OBJECT
public:
    // The start modes in the list's order.
    static constexpr int kCustomer = 0;
    static constexpr int kFactory = 1;
    static constexpr int kSaveOnExit = 2;

    explicit frmAdvancedOptions(AdvancedOptionsSetup setup, QWidget* parent = nullptr);

    void Load() override { Form_Load(); }
    void Form_Load();
    void chkSelectMode_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // The stored keyword of the start mode shown in the list.
    QString DefaultModeKeyword() const;

    QCheckBox* chkHighlight = nullptr;
    QLabel* lblHighlight = nullptr;
    QCheckBox* chkLoseData = nullptr;
    QLabel* lblPromptLoseData = nullptr;
    QGroupBox* frmStartup = nullptr;
    QCheckBox* chkSelectMode = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblDefaultMode = nullptr;
    QComboBox* cboDefaultMode = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    void ok();

    AdvancedOptionsSetup m_setup;
};

} // namespace app

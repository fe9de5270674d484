#pragma once
// The login dialog frmLogin ("Change Access Level"): the right password (the
// program setting AccessLevelPassword, or its translation, letter case
// aside) raises g_AccessLevel to 3; an empty entry sets 2 silently and a
// wrong one sets 2 after "Not a recognised password, access level set to
// Normal". The dialog lives from its first use to the program's end,
// hidden between uses, and keeps no entry.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ralun {

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOk_Click();
    void cmdCancel_Click();

    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void ok();
    bool m_loaded = false;
};

// The dialog, created and loaded on first use.
frmLogin& LoginForm();
// The Change Access Level command's dialog: shown modally with no owner.
void ShowLogin();
// Drops the dialog (the program's end; tests).
void UnloadLogin();

// Whether the entry is the access-level password: lower-cased, it equals the
// password or the password's translation, lower-cased.
bool IsAccessLevelPassword(const QString& entry);

} // namespace ralun

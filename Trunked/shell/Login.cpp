#include "shell/Login.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/ButtonKeys.h"
#include "func/CommonFunc.h"
#include "func/PageFunc.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "shell/DialogServices.h"
#include "nls/NLS.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>


namespace ralun {

namespace {

constexpr int kInformation = 64;
constexpr int32_t kNormalLevel = 2;
constexpr int32_t kSuperLevel = 3;

QPointer<frmLogin> g_login;

} // namespace

bool IsAccessLevelPassword(const QString& entry)
{
    const QString password = app::AppGetProgramSetting(QStringLiteral("AccessLevelPassword"));
    if (password.isEmpty())
        return false;
    const QString typed = entry.toLower();
    return typed == password.toLower() || typed == NLSFmt(password).toLower();
}

frmLogin::frmLogin(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Change Access Level"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    lblPassword->setBuddy(txtPassword);
    row->addWidget(lblPassword);
    row->addWidget(txtPassword, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Return presses the focused button (Cancel too), elsewhere OK.
    app::ReturnPressesFocusedButton(this);
}

void frmLogin::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    setWindowIcon(QApplication::windowIcon());
    if (g_Translator)
        g_Translator->TranslateWindow(this);
}

void frmLogin::showEvent(QShowEvent* event)
{
    Form_Load();
    QDialog::showEvent(event);
    txtPassword->setFocus();
}

void frmLogin::ok()
{
    if (IsAccessLevelPassword(txtPassword->text())) {
        g_AccessLevel = kSuperLevel;
    } else if (txtPassword->text().isEmpty()) {
        g_AccessLevel = kNormalLevel;
    } else {
        NLSMsgBox(NLSFmt(QStringLiteral("Not a recognised password, access level set to Normal")), kInformation,
                  NLSFmt(QStringLiteral("Login")));
        g_AccessLevel = kNormalLevel;
    }
    // Hidden, not unloaded: the next use shows the same dialog.
    hide();
    DisplayPageTree();
    txtPassword->clear();
    UpdateStatusBar({}, {}, {}, {});
}

void frmLogin::cmdOk_Click()
{
    try {
        ok();
        accept();
    } catch (...) {
        ReportHandlerFailure(QStringLiteral("Login Form - cmdOk_Click"));
    }
}

void frmLogin::cmdCancel_Click()
{
    txtPassword->clear();
    QDialog::reject();
}

void frmLogin::reject() { cmdCancel_Click(); }

frmLogin& LoginForm()
{
    if (!g_login) {
        g_login = new frmLogin();
        // Unloaded when the program closes.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_login.data(), &QObject::deleteLater);
    }
    g_login->Form_Load();
    return *g_login;
}

void ShowLogin() { app::AppShowForm(&LoginForm(), 1, nullptr); }

void UnloadLogin() { delete g_login.data(); }

} // namespace ralun

#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "shell/MainModule.h"
#include "shell/NLS.h"

#include <QCloseEvent>

namespace mavek {

frmMDI::frmMDI(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
}

frmMDI::~frmMDI()
{
    if (g_Translator == m_dictionary.get())
        g_Translator = nullptr;
}

void frmMDI::Load()
{
    try {
        m_dictionary = std::make_unique<plat::Dictionary>();
        m_dictionary->Load(app::AppMakePath({plat::ProgramFolder(), app::AppGetString(600)}));
        g_Translator = m_dictionary.get();
        if (g_UILanguage > g_Translator->LanguageCount() - 1 || g_UILanguage < 1)
            g_UILanguage = 1;
        g_Translator->SetLanguage(g_UILanguage);
        g_Translator->TranslateWindow(this);

        RestoreGeometry();

        g_TempFilePath = app::AppMakePath({app::AppUserFolder(), app::AppGetDbFileExtension(QStringLiteral("KV47Temp"))});
        g_DefaultFilePath = app::AppMakePath({plat::ProgramFolder(), app::AppGetDbFileExtension(QStringLiteral("Default"))});
        g_TestFilePath.clear();
        if (app::AppFileMissing(g_DefaultFilePath)) {
            NLSMsgBox(NLSFmt(QStringLiteral("The file %0:s is missing, please reinstall the application."),
                             QStringList{g_DefaultFilePath}),
                      16);
            g_ShuttingDown = true;
        }
        if (g_AutomationRun)
            setWindowState(Qt::WindowMinimized);
        setWindowTitle(app::AppGetString(104));
        plat::SetApplicationTitle(app::AppGetString(104));
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("frmMDI::Form_Load"));
        g_ShuttingDown = true;
    }
}

void frmMDI::RestoreGeometry()
{
    const int type = app::AppGetAppType();
    const double dpi = plat::ScreenLogicalDpi();
    const long left = app::SettingNumber(app::AppGetUserSetting(type, QStringLiteral("MainLeft"), 0));
    const long top = app::SettingNumber(app::AppGetUserSetting(type, QStringLiteral("MainTop"), 0));
    long width = app::SettingNumber(app::AppGetUserSetting(type, QStringLiteral("MainWidth"), 12000));
    if (width < 6000)
        width = 12000;
    long height = app::SettingNumber(app::AppGetUserSetting(type, QStringLiteral("MainHeight"), 9000));
    if (height < 6000)
        height = 9000;
    setGeometry(plat::TwipsToPixels(static_cast<int>(left), dpi), plat::TwipsToPixels(static_cast<int>(top), dpi),
                plat::TwipsToPixels(static_cast<int>(width), dpi), plat::TwipsToPixels(static_cast<int>(height), dpi));
}

void frmMDI::SaveGeometry()
{
    if (isMinimized())
        return;
    const int type = app::AppGetAppType();
    const double dpi = plat::ScreenLogicalDpi();
    const QRect g = geometry();
    app::AppSaveUserSetting(type, QStringLiteral("MainLeft"), plat::PixelsToTwips(g.x(), dpi));
    app::AppSaveUserSetting(type, QStringLiteral("MainTop"), plat::PixelsToTwips(g.y(), dpi));
    app::AppSaveUserSetting(type, QStringLiteral("MainWidth"), plat::PixelsToTwips(g.width(), dpi));
    app::AppSaveUserSetting(type, QStringLiteral("MainHeight"), plat::PixelsToTwips(g.height(), dpi));
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    const int answer = NLSMsgBox(
        NLSFmt(QStringLiteral("This will close the application. Any unsaved changes will be lost. Are you sure you wish to exit?")),
        65, NLSFmt(QStringLiteral("Exit Application")));
    if (answer != 1) {
        event->ignore();
        return;
    }
    if (!g_ShuttingDown) {
        SaveGeometry();
        g_FrameClosed = true;
    }
    event->accept();
    EndProgram();
}

} // namespace mavek

#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/FrameGeometry.h"
#include "common/ProgramRun.h"
#include "common/StaticData.h"
#include "data/CommonFunc.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "shell/NLS.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>

namespace ralun {

namespace {
frmMDI* g_frameInstance = nullptr;
constexpr int kStop = 16;
constexpr int kOkCancelQuestion = 1 + 32;
} // namespace

frmMDI* MDIForm() { return g_frameInstance; }

frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    m_client = new QMdiArea(this);
    setCentralWidget(m_client);
    g_frameInstance = this;
}

frmMDI::~frmMDI()
{
    if (g_frameInstance == this)
        g_frameInstance = nullptr;
    if (g_Translator == m_dictionary.get())
        g_Translator = nullptr;
}

void frmMDI::Load()
{
    auto body = [this] {
        // Until the dictionary is attached the title is the plain one.
        setWindowTitle(app::AppGetString(104));

        const QString path = app::AppMakePath({plat::ProgramFolder(), app::AppGetString(600)});
        if (!QFileInfo(path).isFile()) {
            plat::MsgBox(QStringLiteral("The Language File [") + path + QStringLiteral("] does not exist.\r\n") +
                             QStringLiteral("The application cannot continue. Contact Support."),
                         kStop);
            g_ShuttingDown = true;
            app::EndProgram(1);
            return;
        }
        m_dictionary = std::make_unique<plat::Dictionary>();
        m_dictionary->Load(path);
        g_Translator = m_dictionary.get();

        // A language outside the dictionary, or one whose locale the system
        // does not know, gives the first language.
        int language = static_cast<int>(app::SettingNumber(app::AppGetSharedUserSetting(QStringLiteral("UILanguage"), 1)));
        if (language < 1 || language > g_Translator->LanguageCount() - 1)
            language = 1;
        if (QLocale(g_Translator->LanguageCode(language)).language() == QLocale::C)
            language = 1;
        g_Translator->SetLanguage(language);
        g_Translator->TranslateWindow(this);

        setCursor(Qt::WaitCursor);
        app::RestoreFrameGeometry(this);
        g_DecimalSymbol = QLocale().decimalPoint();
        g_AppVersion = app::AppGetVersionString();

        // The application title, now translated with its placeholder
        // filled; the window caption keeps the plain one.
        plat::SetApplicationTitle(app::AppGetString(104));

        if (g_AutomationRun)
            setWindowState(Qt::WindowMinimized);
    };
    // The load traps its failures in every run.
    try {
        body();
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("MDIForm_Load"));
    }
}

void frmMDI::Activate()
{
    if (m_activated || g_ShuttingDown)
        return;
    m_activated = true;
    // Until the page tree exists, the activation opens the working database
    // and ends the busy state.
    g_SchemaPath = app::AppGetSchema();
    if (!InitialiseDB(g_SchemaPath)) {
        NLSMsgBox(NLSFmt(QStringLiteral("The Applications Database is missing or corrupt, please reinstall the application.")),
                  kStop);
        g_ShuttingDown = true;
        app::EndProgram(1);
        return;
    }
    unsetCursor();
}

void frmMDI::ActivateAtBoundary()
{
    plat::AtBoundary([this] { Activate(); },
                     [](std::exception_ptr e) {
                         plat::Err().Capture(e);
                         DisplayError(QStringLiteral("MDIForm_Activate"));
                     });
}

bool frmMDI::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, &frmMDI::ActivateAtBoundary, Qt::QueuedConnection);
    return handled;
}

bool frmMDI::QueryUnload()
{
    return Trapped<bool>(QStringLiteral("MDI Form - QueryUnload"), false, [this] {
        // No close while a radio run is in progress.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("frmReadRadio"))
                return false;
        if (!g_AutomationRun) {
            QString prompt = NLSFmt(QStringLiteral(
                "This will close the application. Any unsaved changes will be lost. Are you sure you wish to exit?"));
            QString title = NLSFmt(QStringLiteral("Exit Application"));
            if (NLSMsgBox(prompt, kOkCancelQuestion, title) != plat::Answer::OK)
                return false;
        }
        Unload();
        return true;
    });
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    if (g_ShuttingDown) {
        event->accept();
        return;
    }
    if (QueryUnload())
        event->accept();
    else
        event->ignore();
}

void frmMDI::Unload()
{
    if (g_ShuttingDown)
        return;
    TrappedVoid(QStringLiteral("MDIForm Unload Event"), [this] {
        g_ShuttingDown = true;
        CloseDB();
        // The database layer writes the compacted copy beside the file with
        // the same password, checks that it opens and holds the same tables
        // and rows, and only then puts it in place; a compaction that fails
        // leaves the file as it was.
        if (!g_SchemaPath.isEmpty())
            plat::dao::Database::CompactDatabase(g_SchemaPath, app::DatabasePassword());
        app::SaveFrameGeometry(this);
        if (g_SaveModeOnExit)
            app::AppSaveSharedUserSetting(QStringLiteral("DefaultMode"),
                                          g_FactoryMode ? QStringLiteral("Factory") : QStringLiteral("Customer"));
        app::EndProgram();
    });
}

void frmMDI::CloseDB()
{
    TrappedVoid(QStringLiteral("Form MDI CloseDB"), [] { ralun::CloseDB(); });
}

} // namespace ralun

#include "shell/MavekTestAutomation.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/AutomationHost.h"
#include "common/LinkWindows.h"
#include "common/ProgLink.h"
#include "common/DataFileRead.h"
#include "common/QelImage.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "link/CommsFunc.h"
#include "link/frmReadRadio.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/FileExists.h"
#include "func/IdentPools.h"
#include "data/DefaultData.h"
#include "pagefunc/PageDispatch.h"
#include "data/UserMenu.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "file/QelFile.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QFileInfo>
#include <QTreeWidget>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>

namespace mavek {

namespace {

frmMain* pageTree()
{
    if (frmMain* tree = LoadedMainForm())
        return tree;
    frmMDI* frame = LoadedFrameWindow() ? LoadedFrameWindow() : MDIForm();
    return frame ? &frame->PageTreeWindow() : nullptr;
}

// Lets the page tree window open the specification page and waits for it.
void openDefaultPage()
{
    if (frmMain* tree = pageTree())
        tree->timOpenDefaultForm.start();
    plat::WaitUntil([] { return g_CurrentPage == 2; }, -1);
}

void rebuildTree()
{
    if (frmMain* tree = pageTree())
        tree->UpdateTreeview();
}

void emptyToDefaults()
{
    DeleteTempTables();
    LoadDefaultData();
    LoadDefaultUserDefinedMenu();
}

// A QEL data file of the earlier programming application, by its extension:
// loaded and saved as the QEL import and export commands do it.
bool isQelFile(const QString& path)
{
    return GetFileExtension(path).compare(app::AppGetString(504), Qt::CaseInsensitive) == 0;
}

// Runs the body with the QEL import or export flag set (cleared however
// the body ends) and the QEL version the commands give.
template <typename Body>
auto withQelFlag(bool& flag, Body&& body)
{
    g_QELVersion = QStringLiteral("0307");
    return app::WithFlagSet(flag, std::forward<Body>(body));
}

bool mapFile(const QString& path)
{
    if (!isQelFile(path))
        return MapFileToData(path);
    return withQelFlag(g_QELImport, [&] { return MapQelFileToData(path); });
}

// Maps a data file (or a QEL data file) into the emptied working database;
// a file that does not map is undone whole (refused Undone: the
// configuration held before stays as it was) or leaves the default data in
// its place (Stays). True when the file mapped; a file that left items at
// their defaults says so in the call's error text.
// What a client is told of a radio's data that did not map: the lines its
// mapping logged; the default data were loaded in their place.
QString mappingFailureText(const QString& logged)
{
    QStringList lines = logged.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return NLSFmt(QStringLiteral("The data read from the radio could not be taken: %0:s The default data were loaded."),
                  QStringList{lines.isEmpty() ? NLSFmt(QStringLiteral("a record of it is invalid."))
                                              : lines.join(QLatin1Char(' '))});
}

bool mapFileIntoConfiguration(const QString& path, app::RefusedLoad refused, bool radioImage = false)
{
    // A file refused before anything is let go leaves the data as they were.
    if (!isQelFile(path) && !DataFileLoadable(path))
        return false;
    if (isQelFile(path) &&
        !app::QelRecordLinesWellFormed(path, false, [](const QString& message) { NLSMsgBox(message, 16); }))
        return false;
    // The file's identity item as the open and import commands check it,
    // with their messages: another program's file leaves the data too.
    if (isQelFile(path) && !withQelFlag(g_QELImport, [&] { return clsFileIO().IdentityAccepted(path); }))
        return false;
    if (!isQelFile(path) && !clsFileIO().IdentityAccepted(path))
        return false;
    const app::LoadOutcome loaded = LoadConfiguration(
        path,
        [&] {
            LoadFileDefaults();
            return mapFile(path);
        },
        refused);
    if (loaded == app::LoadOutcome::NotLoaded) {
        emptyToDefaults();
        g_LoadingDefaultData = true;
        MapFileToData(g_DefaultFilePath);
        g_LoadingDefaultData = false;
    }
    InitAllIdentArrays();
    if (loaded != app::LoadOutcome::Loaded)
        return false;
    if (radioImage) {
        // A read names what the radio did not give; the items the read
        // never asks for keep their defaults by design.
        QList<int16_t> notGiven;
        for (const int16_t n : ItemsNotHeldByLastRead())
            if (frmReadRadio::IsItemReadable(QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper()))
                notGiven << n;
        const QString text = app::ItemsNotGivenText(notGiven);
        if (!text.isEmpty()) {
            NLSMsgBox(text, 48);
            g_LastError = text;
        }
    } else {
        const plat::MessageRecorder warning;
        WarnOfItemsNotHeld();
        if (const plat::MessageRequest* shown = app::FirstNotice(warning))
            g_LastError = shown->text;
    }
    return true;
}

// Set by a call once the open page let it go on: the failures after that
// point are the call's own.
constinit bool& g_pastPageCheck = g_Globals.pastPageCheck;

// The open page closed (or, for a save, validated only); false when it did
// not let go.
bool pageLetGo(bool close)
{
    if (close)
        CloseCurrentForm();
    else
        ValidateCurrentForm();
    if (!g_FormValid)
        return false;
    g_pastPageCheck = true;
    return true;
}

app::AutomationPublication& publication()
{
    static app::AutomationPublication published(
        kMavekTestAutomationName, QStringLiteral("KV4700Mavek"),
        [](app::AutomationHost* host) { return std::make_unique<MavekTestAutomation>(host); });
    return published;
}

} // namespace

MavekTestAutomation::MavekTestAutomation(app::AutomationHost* host, QObject* parent)
    : QObject(parent), m_host(host)
{
    if (g_CurrentPage != 2)
        openDefaultPage();
    ValidateCurrentForm();
}

QString MavekTestAutomation::ErrorCode() const { return g_LastError; }

template <class Body>
int32_t MavekTestAutomation::serve(Body&& body)
{
    // The boxes the call shows (answered by themselves in an automation run).
    const plat::MessageRecorder messages;
    g_pastPageCheck = false;
    const int32_t result = app::AutomationHost::Call(m_host, *this, body, app::NoteAutomationFailure);
    // A call that failed tells why: where no error text was set, the text
    // the user would have been shown, the first box that asked nothing. A
    // call that the open page stopped keeps the text it had.
    // A radio's error reply kept as its bare code ("{C02}") becomes the
    // message that showed it.
    // Line noise taken for an error reply is told as the damaged record it is.
    if (app::DamagedErrorReply(g_LastError))
        g_LastError = NLSFmt(RadioErrorText(QStringLiteral("{C02}")));
    if (result != 0 && g_pastPageCheck) {
        const bool none = g_LastError.isEmpty() || g_LastError == QLatin1String("None");
        const bool replyCode = g_LastError.startsWith(QLatin1Char('{')) && g_LastError.endsWith(QLatin1Char('}'));
        const QString code = g_LastError;
        const plat::MessageRequest* shown =
            none || replyCode
                ? app::FirstNotice(messages, [&](const QString& text) { return none || text.startsWith(code); })
                : nullptr;
        if (shown)
            g_LastError = shown->text;
    }
    return result;
}

int MavekTestAutomation::Read()
{
    return serve([] {
        if (!pageLetGo(true))
            return 1;
        app::ResetAutomationError();
        g_Operation = 1;
        RunRadioLinkWindow(MDIForm());
        DelayWithEvents(1);
        int32_t result = 99;
        if (!g_CommTimeout) {
            const qsizetype logged = g_ErrorLog.size();
            result = mapFileIntoConfiguration(g_TempFilePath, app::RefusedLoad::Stays, true) ? 0 : 1;
            // A mapping that failed without a message says why by what it logged.
            if (result == 1 && (g_LastError.isEmpty() || g_LastError == QLatin1String("None")))
                g_LastError = mappingFailureText(g_ErrorLog.mid(logged));
        }
        EnableMenuTreeViewToolBar();
        rebuildTree();
        openDefaultPage();
        return result;
    });
}

int MavekTestAutomation::Program()
{
    return serve([] {
        if (!pageLetGo(true))
            return 1;
        app::ResetAutomationError();
        frmMain* tree = pageTree();
        if (tree)
            tree->TreeView1->setEnabled(false);
        DisableMenuTreeViewToolBar();
        g_Operation = 2;
        RunRadioLinkWindow(MDIForm());
        UpdateStatusBar({}, {}, {}, QString());
        EnableMenuTreeViewToolBar();
        if (tree)
            tree->TreeView1->setEnabled(true);
        return g_CommTimeout ? 99 : 0;
    });
}

int MavekTestAutomation::LoadFile(const QString& strFileName)
{
    return serve([&strFileName] {
        app::ResetAutomationError();
        if (!FileExists(strFileName)) {
            // Something that is there but no data file is named with the
            // reason it is refused.
            const QString refusal = app::DataFileRefusalText(strFileName);
            const bool missing = !QFileInfo::exists(strFileName);
            const QString reason = NLSFmt(refusal, QStringList{strFileName});
            app::AppWriteLog({missing ? QStringLiteral("MavekTestAutomation: File does not exist ") + strFileName
                                      : QStringLiteral("MavekTestAutomation: ") + reason});
            g_LastError = missing ? QStringLiteral("File does not exist") : reason;
            return 5;
        }
        if (!pageLetGo(true))
            return 1;
        g_Operation = 1;
        const plat::MessageRecorder messages;
        // A file that does not load leaves the data loaded before.
        const bool mapped = mapFileIntoConfiguration(strFileName, app::RefusedLoad::Undone);
        // A file refused without a message of its own (no identity item)
        // is named as the open command names it.
        if (!mapped && messages.shown.empty())
            g_LastError = NLSFmt(QStringLiteral("Data file corrupted, Item 0 not found."));
        // What a QEL file carried that the import could not set goes into
        // the program's log, the warning the window would have shown.
        if (mapped && isQelFile(strFileName) && !g_QELUnsupported.isEmpty())
            app::AppWriteLog(QStringList{QStringLiteral("MavekTestAutomation: ") + strFileName} +
                             g_QELUnsupported.split(QStringLiteral("\r\n")));
        rebuildTree();
        EnableMenuTreeViewToolBar();
        openDefaultPage();
        return mapped ? 0 : 1;
    });
}

int MavekTestAutomation::SaveFile(const QString& strFileName)
{
    return serve([&strFileName] {
        if (!pageLetGo(false))
            return 1;
        app::ResetAutomationError();
        g_Operation = 2;
        if (isQelFile(strFileName))
            withQelFlag(g_QELExport, [&] { MapDataToQelFile(strFileName); });
        else
            MapDataToFile(strFileName);
        return g_ErrorLogged ? 1 : 0;
    });
}

void MavekTestAutomation::Release() { app::AutomationHost::Release(); }

bool PublishAutomationObject() { return publication().Publish(); }

void PublishAutomationObjectWhenReady()
{
    // The timer's runs, counted once its handler has returned.
    auto runs = std::make_shared<int>(0);
    frmMain* tree = pageTree();
    QMetaObject::Connection counting;
    if (tree)
        counting = QObject::connect(&tree->timOpenDefaultForm, &QTimer::timeout, tree, [runs] { ++*runs; });
    const bool pending = tree && tree->timOpenDefaultForm.isActive();
    app::PublishWhenReady([runs, pending] { return g_CurrentPage == 2 || !pending || *runs > 0; },
                          [counting] {
                              QObject::disconnect(counting);
                              if (!ProgramEnded() && !PublishAutomationObject())
                                  EndProgram(1);
                          });
}

void WithdrawAutomationObject() { publication().Withdraw(); }

} // namespace mavek

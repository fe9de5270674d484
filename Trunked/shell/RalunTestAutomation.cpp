#include "shell/RalunTestAutomation.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/AutomationHost.h"
#include "common/ProgLink.h"
#include "common/DataFileRead.h"
#include "common/PageDispatch.h"
#include "common/QelImage.h"
#include "common/QelWarning.h"
#include "common/ProgramRun.h"
#include "func/CommonFunc.h"
#include "func/Conversions.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "file/QelFile.h"
#include "func/PageFunc.h"
#include "func/RadioMenu.h"
#include "link/CommsFunc.h"
#include "func/LinkState.h"
#include "link/frmReadRadio.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "shell/Commands.h"
#include "shell/DialogServices.h"
#include "shell/DefaultPage.h"
#include "nls/NLS.h"

#include <QFileInfo>

#include <memory>

namespace ralun {

namespace {

constexpr int32_t kDone = 0;
constexpr int32_t kFailed = 1;
constexpr int32_t kNoFile = 5;
constexpr int32_t kTimedOut = 99;

app::AutomationPublication& publication()
{
    static app::AutomationPublication published(
        kRalunTestAutomationName, QStringLiteral("KV4700Ralun"),
        [](app::AutomationHost* host) { return std::make_unique<RalunTestAutomation>(host); });
    return published;
}

// A QEL data file of the earlier programming application, by its extension
// (one network or several): loaded and saved as the QEL import and export
// commands do it.
bool isQelFile(const QString& path)
{
    const QString extension = app::GetFileExtension(path);
    return extension.compare(app::AppGetString(504), Qt::CaseInsensitive) == 0 ||
           extension.compare(app::AppGetString(505), Qt::CaseInsensitive) == 0;
}

// The open page closed; false when it did not let go, the call's text then
// the first box its close showed (a value it refused, a write the system
// refused). A page that stops the call without a word keeps the text.
bool pageLetGo()
{
    const plat::MessageRecorder messages;
    app::CloseCurrentForm();
    if (g_FormValid)
        return true;
    if (const plat::MessageRequest* shown = app::FirstNotice(messages))
        g_LastError = shown->text;
    return false;
}

// The start of a read or programming run: the open page closed (false when
// it did not let go), the error text "None", menus, tree and toolbars off.
bool startRadioRun()
{
    if (!pageLetGo())
        return false;
    app::ResetAutomationError();
    DisableMenuTreeViewToolBar();
    return true;
}

} // namespace

RalunTestAutomation::RalunTestAutomation(app::AutomationHost* host, QObject* parent)
    : QObject(parent)
    , m_host(host)
{
    if (g_CurrentPage != 2)
        RunDefaultPageTimerAndWait();
    app::ValidateCurrentForm();
}

QString RalunTestAutomation::ErrorCode() const
{
    // A radio's error reply is kept as its code ("{C03}"); the client is
    // told the message that showed it. Line noise taken for an error reply
    // is told as the damaged record it is.
    if (app::DamagedErrorReply(g_LastError))
        return NLSFmt(RadioErrorText(QStringLiteral("{C02}")));
    const QString text = RadioErrorText(g_LastError);
    return text.isEmpty() ? g_LastError : NLSFmt(text);
}

template <class Body>
int32_t RalunTestAutomation::serve(Body&& body)
{
    // Every member traps its failures, also in a debug run.
    const auto failed = [] {
        app::NoteAutomationFailure();
        EndBusyAfterFailure();
    };
    return app::AutomationHost::Call(m_host, *this, body, failed);
}

int RalunTestAutomation::Read()
{
    return serve([] {
        if (!startRadioRun())
            return kFailed;
        // The heading of the log is not translated here.
        const bool read = ReadRadioIntoConfiguration(QStringLiteral("Validation Errors on Reading Radio"));
        Delay(1);
        int32_t result = kTimedOut;
        if (read) {
            RemovePageTreeTicks();
            result = kDone;
        }
        g_MultiNetwork = g_NetworkCount >= 2 ? 1 : 0;
        DisplayPageTree();
        RunDefaultPageTimerAndWait(true);
        return result;
    });
}

int RalunTestAutomation::Program()
{
    // No question, no cross-page rules and no last-action text: the data go
    // to the radio as they stand.
    return serve([] {
        if (!startRadioRun())
            return kFailed;
        g_Operation = 2;
        RunRadioLinkWindow();
        if (g_rsCommonData)
            g_ProductCode = g_rsCommonData->Field(QStringLiteral("ProductCode")).toString();
        UpdateStatusBar({}, {}, {}, QString());
        EnableMenuTreeViewToolBar();
        return g_CommTimeout ? kTimedOut : kDone;
    });
}

int RalunTestAutomation::LoadFile(const QString& strFileName)
{
    return serve([&strFileName] {
        if (!FileExists(strFileName)) {
            // Something that is there but no data file is named with the
            // reason it is refused.
            const bool missing = !QFileInfo::exists(strFileName);
            g_LastError = missing ? QStringLiteral("File does not exist")
                                  : NLSFmt(app::DataFileRefusalText(strFileName), QStringList{strFileName});
            return kNoFile;
        }
        g_Operation = 1;
        g_DataSource = 2;
        if (!pageLetGo())
            return kFailed;
        app::ResetAutomationError();
        // The boxes of a refused file: the first tells the client why.
        const plat::MessageRecorder messages;
        const auto refused = [&messages] {
            const plat::MessageRequest* shown = app::FirstNotice(messages);
            g_LastError = shown ? shown->text : NLSFmt(QStringLiteral("This file is invalid."));
        };
        // A damaged or cut file is refused before the data held are let go.
        if (!isQelFile(strFileName) && !DataFileLoadable(strFileName)) {
            refused();
            return kFailed;
        }
        if (isQelFile(strFileName) && !app::QelRecordLinesWellFormed(strFileName, true, [](const QString& message) {
                NLSMsgBox(message, 16);
            })) {
            refused();
            return kFailed;
        }
        DisableMenuTreeViewToolBar();
        // A file that does not map is undone whole: the networks held
        // before are there again, as after a write the database could not
        // store.
        const app::LoadOutcome loaded = LoadConfiguration(
            strFileName, [&] { return ReadIntoDefaultNetwork(strFileName, isQelFile(strFileName)); });
        const bool mapped = loaded == app::LoadOutcome::Loaded;
        // A file that lacked items says which (their defaults stay), as the
        // window's warning does.
        QString warning;
        if (mapped) {
            const plat::MessageRecorder warned;
            WarnOfItemsNotHeld();
            if (const plat::MessageRequest* shown = app::FirstNotice(warned))
                warning = shown->text;
        }
        // The text of a write that could not be stored is set; a refused
        // file's is the first box the reader showed that asked nothing.
        const QString why = g_LastError;
        g_MultiNetwork = g_NetworkCount >= 2 ? 1 : 0;
        RemovePageTreeTicks();
        RunDefaultPageTimerAndWait();
        if (!warning.isEmpty())
            g_LastError = warning;
        else if (loaded == app::LoadOutcome::WriteFailed)
            g_LastError = why;
        else if (!mapped)
            refused();
        // What a QEL file carried that the import could not set goes into
        // the program's log, the warning the window would have shown.
        if (mapped && isQelFile(strFileName) && !g_QELUnsupported.isEmpty())
            app::AppWriteLog(QStringList{QStringLiteral("RalunTestAutomation: ") + strFileName} +
                             app::QelUnsupportedWarning(g_QELUnsupported).split(QStringLiteral("\r\n")));
        return mapped ? kDone : kFailed;
    });
}

int RalunTestAutomation::SaveFile(const QString& strFileName)
{
    // Every network goes into a file of its own that replaces the target
    // only once it is complete.
    return serve([&strFileName] {
        const uint64_t failuresBefore = ReportedFailures();
        app::ValidateCurrentForm();
        if (!g_FormValid) {
            // A page that could not store its values (a write the system
            // refused, reported) fails the save; an invalid field leaves
            // the text as it was.
            if (ReportedFailures() != failuresBefore)
                g_LastError = QStringLiteral("Cannot Save data to File");
            return kFailed;
        }
        app::ResetAutomationError();
        const bool saved = isQelFile(strFileName) ? app::WithFlagSet(g_QELExport, [&] {
            g_QELVersion = QStringLiteral("0211");
            return SaveAllNetworks(strFileName, MapDataToQelFile);
        })
                                                  : SaveAllNetworks(strFileName);
        if (saved)
            return kDone;
        // A save that failed without its text (a write the system refused)
        // says so all the same.
        if (g_LastError == QLatin1String("None"))
            g_LastError = QStringLiteral("Cannot Save data to File");
        return kFailed;
    });
}

void RalunTestAutomation::Release() { app::AutomationHost::Release(); }

bool PublishAutomationObject() { return publication().Publish(); }

void PublishAutomationObjectWhenReady()
{
    // As the object's creation does: the timer opens the page (the first
    // run, the stand-in's, activates the frame window, whose page tree
    // then runs its own).
    if (g_CurrentPage != 2)
        StartDefaultPageTimer();
    app::PublishWhenReady([] { return g_CurrentPage == 2; },
                          [] {
                              if (!app::ProgramEnded() && !PublishAutomationObject())
                                  app::EndProgram(1);
                          });
}

void WithdrawAutomationObject() { publication().Withdraw(); }

} // namespace ralun

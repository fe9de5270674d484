/*
 * Loads firmware files and sends them to a radio over a serial port, reads the radio's
 * configurations and erases chosen ones. LoadFiles fills the file set that DownLoad sends; a
 * report or an erase run empties it. These radio runs open logs and port through OpenRun, leave
 * the traffic to m_Protocol and then close what they opened. Outcomes travel through the shared
 * last error, so the steps test LastError() after a call before going on. AsyncTaskProcess queues
 * a load, download or report on a timer, and BusyScope keeps it from starting inside another run.
 */
#include "DLManager.h"

#include "platform/Serial.h"

#include "Dialogs.h"
#include "DownloadWindow.h"
#include "State.h"

#include "platform/Error.h"
#include "platform/MessageSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace quelm {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kEraseRun = -1;

// One bracket of a wildcard pattern at pattern[i] ('[' included); advances i
// past it. False when the bracket does not close (then it is a literal).
bool MatchBracket(QChar c, const QString& pattern, qsizetype& i, bool& matched)
{
    qsizetype j = i + 1;
    bool invert = false;
    if (j < pattern.size() && pattern[j] == QLatin1Char('!')) {
        invert = true;
        ++j;
    }
    bool any = false;
    // A closing bracket in the first place is a member, not the end: "[]a]" matches ']' or 'a'.
    const qsizetype first = j;
    while (j < pattern.size() && (pattern[j] != QLatin1Char(']') || j == first)) {
        // A hyphen makes a range when something other than the closing bracket follows it, so
        // "[a-]" holds 'a' and the hyphen itself.
        if (j + 2 < pattern.size() && pattern[j + 1] == QLatin1Char('-') && pattern[j + 2] != QLatin1Char(']')) {
            if (c >= pattern[j] && c <= pattern[j + 2])
                any = true;
            j += 3;
        } else {
            if (c == pattern[j])
                any = true;
            ++j;
        }
    }
    // i is left untouched here, so LikeFrom goes on to compare the '[' as an ordinary character.
    if (j >= pattern.size())
        return false;
    i = j + 1;
    // For "[!BG]" the letter 'G' gives any and invert both true, so no match; 'X' gives false and
    // true, a match.
    matched = any != invert;
    return true;
}

bool LikeFrom(const QString& text, qsizetype t, const QString& pattern, qsizetype p)
{
    while (p < pattern.size()) {
        const QChar pc = pattern[p];
        if (pc == QLatin1Char('*')) {
            // The star may take nothing up to the whole rest, so each length is tried by
            // recursion. k reaches text.size() so that "ZNR1G*" also matches "ZNR1G".
            for (qsizetype k = t; k <= text.size(); ++k)
                if (LikeFrom(text, k, pattern, p + 1))
                    return true;
            return false;
        }
        if (t >= text.size())
            return false;
        if (pc == QLatin1Char('?')) {
            ++t;
            ++p;
            continue;
        }
        if (pc == QLatin1Char('[')) {
            bool matched = false;
            qsizetype next = p;
            if (MatchBracket(text[t], pattern, next, matched)) {
                if (!matched)
                    return false;
                ++t;
                p = next;
                continue;
            }
        }
        if (text[t] != pc)
            return false;
        ++t;
        ++p;
    }
    return t == text.size();
}

// "0" network "0" device, as an erase authorises a configuration.
QString EraseTarget(const clsConfiguration& c)
{
    // Network 1 and device 2 give "0102".
    return QStringLiteral("0") + QString::number(c.NetWorkID) + QStringLiteral("0") + QString::number(c.DeviceID);
}

QString Hex2(long n)
{
    // Keeps the low byte: 10 gives "0A", 300 (hex 12C) gives "2C".
    return QStringLiteral("%1").arg(n & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

bool LikePattern(const QString& text, const QString& pattern)
{
    return LikeFrom(text, 0, pattern, 0);
}

QStringList SplitFileList(const QString& list, const QString& separator)
{
    // A list without the separator is either full paths with '|' between them or a single path. An
    // empty list comes back as one empty path, which FileExists then refuses, so the load fails
    // instead of passing with nothing loaded.
    if (separator.isEmpty() || !list.contains(separator)) {
        if (!list.contains(QLatin1Char('|')))
            return {list};
        return list.split(QLatin1Char('|'));
    }
    const QStringList parts = list.split(separator);
    // With the separator the first part is the folder and the rest are names in it: folder "C:/fw"
    // with "a.bin" and "b.bin" gives "C:/fw/a.bin" and "C:/fw/b.bin".
    QString folder = parts.first();
    QStringList paths;
    const bool ends = folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'));
    for (qsizetype i = 1; i < parts.size(); ++i)
        paths << (ends ? folder + parts[i] : folder + QLatin1Char('/') + parts[i]);
    return paths;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    // A name with wildcards exists when at least one file in its folder, hidden ones included,
    // matches it; a plain name has to be a file, so a folder is refused.
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        return info.isFile();
    return !QDir(info.path()).entryList({name}, QDir::Files | QDir::Hidden).isEmpty();
}

// Marks a run for as long as the object lives. Scopes nest, as when LoadFileList calls ValidFile,
// and the outermost one alone signals the change. It also notes whether a run-time error was there
// beforehand, which lets Trap tell an old failure from one of this run.
clsDLManager::BusyScope::BusyScope(clsDLManager& manager) : m_manager(manager)
{
    if (m_manager.m_busy++ == 0) {
        // A run-time failure's text belongs to the member that failed.
        m_manager.m_staleRuntimeError = LastError() == Err::RuntimeError;
        emit m_manager.BusyChanged(true);
    }
}

clsDLManager::BusyScope::~BusyScope()
{
    if (--m_manager.m_busy > 0)
        return;
    // A task whose timer fired during the run starts now.
    if (m_manager.m_taskDeferred) {
        m_manager.m_taskDeferred = false;
        // m_blnTaskBusy is clear when the run just ended has closed the task through
        // SetAsyncTaskState, and then nothing is started; the timer test keeps a second timer from
        // being made.
        if (m_manager.m_blnTaskBusy && !m_manager.m_AsyncTaskTimer)
            m_manager.StartTaskTimer();
    }
    emit m_manager.BusyChanged(false);
}

clsDLManager::clsDLManager()
    : m_Radio(std::make_unique<clsRadio>()), m_colFiles(std::make_unique<colFiles>())
{
    NewWindow();
    ComponentState& g = G();
    g.debug = GetRegistrySetting(QStringLiteral("Debug"), QStringLiteral("False")) == QLatin1String("True");
    const QDir folder(LogFolder());
    m_downloadLogPath = folder.filePath(kDownloadLogName);
    m_previousLogPath = folder.filePath(kDownloadPreviousLogName);
    m_configLogPath = folder.filePath(kConfigLogName);
    m_downloadLog = std::make_unique<clsLogFile>();
    m_configLog = std::make_unique<clsLogFile>();
    m_downloadLog->SetFileName(m_downloadLogPath);
    m_configLog->SetFileName(m_configLogPath);
    g.downloadLog = m_downloadLog.get();
    g.configLog = m_configLog.get();
    CreateNewLogFile();
    m_Protocol.SetPreviousBaudRate(m_frmDownload->cboBaudRate->itemText(2));
    connect(&m_Protocol, &clsProtocol::DownloadProgressUpdate, this, &clsDLManager::DownloadProgressUpdate);
}

clsDLManager::~clsDLManager()
{
    // The port works through the serial control inside the window, so it is closed while the
    // window still exists and dropped before the window is deleted.
    if (m_Port && m_frmDownload)
        m_Port->ClosePort();
    m_Port.reset();
    ComponentState& g = G();
    // Cleared only while the pointer is still this manager's own; one that another manager has put
    // there stays.
    if (g.downloadLog == m_downloadLog.get())
        g.downloadLog = nullptr;
    if (g.configLog == m_configLog.get())
        g.configLog = nullptr;
    delete m_frmDownload.data();
}

void clsDLManager::NewWindow()
{
    // The window deletes itself when closed, which is why other methods test m_frmDownload before
    // they use it, or create it anew.
    m_frmDownload = new frmDownload();
    m_frmDownload->setAttribute(Qt::WA_DeleteOnClose);
    m_frmDownload->SetDownLoadManager(this);
}

// Turns a missing window into a raised failure. The runs catch it and record it through Trap;
// SetBaudRate, SetStayConnected and ResetRadio have no trap, so there it reaches the caller.
frmDownload& clsDLManager::Frm()
{
    if (!m_frmDownload)
        plat::Raise(91, QStringLiteral("The download window is not loaded"));
    return *m_frmDownload;
}

IPort& clsDLManager::Port()
{
    if (!m_Port)
        plat::Raise(91, QStringLiteral("No serial port has been set"));
    return *m_Port;
}

// Called from a catch block, since it reads the failure in flight. An error already set by a step
// of the run wins over the exception; a run-time error left from before the run does not.
void clsDLManager::Trap()
{
    const QString failure = FailureText(CaughtFailure());
    if (LastError() == 0 || (LastError() == Err::RuntimeError && m_staleRuntimeError)) {
        // Cleared so that a second Trap in the same run, possible in EraseSelected, does not treat
        // the failure just recorded as an old one.
        m_staleRuntimeError = false;
        SetLastErrorWithDetail(Err::RuntimeError, failure);
    }
}

// Shows the run's outcome from the last error. A run-time error normally appears with its own
// text; everyNumber, which DownLoad sets, uses the general text for its number instead.
void clsDLManager::ExitStatus(const QString& successText, bool everyNumber)
{
    if (!m_frmDownload)
        return;
    const long n = LastError();
    if (n == 0)
        m_frmDownload->StatusPanelStatus(successText);
    else if (n == Err::RuntimeError && !everyNumber)
        m_frmDownload->StatusPanelStatus(G().lastErrorText);
    else
        m_frmDownload->StatusPanelStatus(ErrorStatusText(n));
}

void clsDLManager::ClosePortUnlessConnected()
{
    if (m_blnStayConnected || !m_Port || !m_frmDownload)
        return;
    // Closing clears the last error; the run's outcome must stay.
    const long n = LastError();
    const QString text = G().lastErrorText;
    try {
        m_Port->ClosePort();
    } catch (...) {
        // Not reported: the run's own outcome, kept above, is what the caller gets.
    }
    SetLastError(n);
    G().lastErrorText = text;
}

// Closes what this run opened and no more: a log that was open before stays open. While staying
// connected, both are left for SetStayConnected(false) to close.
void clsDLManager::CloseRunLogs(bool downloadLogOpened, bool configLogOpened)
{
    if (m_blnStayConnected)
        return;
    if (downloadLogOpened)
        m_downloadLog->CloseLogFile();
    if (configLogOpened)
        m_configLog->CloseLogFile();
}

// ---- Port, mode and error channel ----

int clsDLManager::SetPort(const QString& strPortGiven, bool blnUI)
{
    BusyScope busy(*this);
    // A Windows-style name (COM3, com3:) is the port of that number, mapped
    // to its device as every port number is.
    const int named = plat::PortNumberOfName(strPortGiven.trimmed());
    // "COM3" becomes "3" here; a name that gives no number is used as it was passed.
    const QString strPort = named > 0 ? QString::number(named) : strPortGiven;
    try {
        m_downloadLog->OpenLogFile();
        if (!m_frmDownload)
            NewWindow();
        frmDownload& frm = Frm();
        frm.SetUIDisplay(blnUI);
        m_blnUIMode = blnUI;
        if (blnUI) {
            m_blnStayConnected = false;
            if (!frm.isVisible())
                frm.show();
        } else {
            frm.hide();
        }
        if (frm.PortExists(strPort)) {
            // The new port is built and attached to the control before the old one is closed, so a
            // failure up to there leaves the old port object in place.
            auto port = std::make_unique<clsSerial>();
            port->PortType(&frm.comSerialPort);
            if (m_Port)
                m_Port->ClosePort();
            m_Port = std::move(port);
            m_Port->ClosePort();
            frm.comSerialPort.SetCommPort(static_cast<int>(GetPortNumber(strPort)));
        } else {
            SetLastError(Err::PortDoesNotExist);
        }
        frm.SetPortCombo(strPort);
    } catch (...) {
        Trap();
    }
    ExitStatus(Res(Txt::Ready));
    if (m_frmDownload)
        m_frmDownload->StatusPanelBaud(Res(Txt::NotConnected));
    return static_cast<int>(LastError());
}

// Whatever is raised here is reported as PortUnspecified; the failure's own text is not kept.
int clsDLManager::SetUIMode(bool blnUIMode)
{
    BusyScope busy(*this);
    try {
        if (!m_frmDownload)
            NewWindow();
        m_frmDownload->SetUIDisplay(blnUIMode);
        m_blnUIMode = blnUIMode;
        if (blnUIMode) {
            m_blnStayConnected = false;
            m_frmDownload->show();
        } else {
            m_frmDownload->hide();
        }
    } catch (...) {
        SetLastError(Err::PortUnspecified);
    }
    return static_cast<int>(LastError());
}

void clsDLManager::ShutDownUiLessMode()
{
    BusyScope busy(*this);
    if (m_Port && m_frmDownload) {
        // Closed and detached before the window goes, because the port refers to a control that is
        // part of it.
        m_Port->ClosePort();
        m_Port->PortType(nullptr);
    }
    m_Port.reset();
    delete m_frmDownload.data();
    m_frmDownload = nullptr;
}

void clsDLManager::ReleaseDownloadWindow()
{
    // The port object drives the window's serial control: it goes with it.
    if (m_Port) {
        m_Port->PortType(nullptr);
        m_Port.reset();
    }
    m_frmDownload = nullptr;
}

void clsDLManager::SetBaudRate(long lngBaudRate)
{
    BusyScope busy(*this);
    QComboBox* list = Frm().cboBaudRate;
    // Starts at 1, so entry 0 is not chosen from here; 0 is what StartDownload passes outside UI
    // mode. A rate missing from the list leaves the selection as it was.
    for (int i = 1; i < list->count(); ++i) {
        if (list->itemText(i).toLong() == lngBaudRate) {
            list->setCurrentIndex(i);
            return;
        }
    }
}

void clsDLManager::SetStayConnected(bool value)
{
    BusyScope busy(*this);
    // With the window in use the request is dropped without an error; SetPort and SetUIMode clear
    // the flag when they turn the UI on.
    if (Frm().UIDisplay())
        return;
    m_blnStayConnected = value;
    if (!value) {
        Port().ClosePort();
        m_downloadLog->CloseLogFile();
        m_configLog->CloseLogFile();
    }
}

long clsDLManager::ResetRadio()
{
    BusyScope busy(*this);
    m_Protocol.RestartRadio(Frm(), Port());
    return LastError();
}

void clsDLManager::OpenDownloadLog() { m_downloadLog->OpenLogFile(); }

void clsDLManager::CreateNewLogFile()
{
    BusyScope busy(*this);
    quelm::CreateNewLogFile(m_downloadLogPath, m_previousLogPath);
    m_downloadLog->SetFileName(m_downloadLogPath);
}

// A run-time error gives its stored text alone. Apart from that and the files not downloaded, the
// text joins the message when lastErrorDetailOf names the current error, so a detail left by an
// earlier error is not attached to it.
void clsDLManager::GetLastError(long& lngErrNum, QString& strErrDescription) const
{
    const ComponentState& g = G();
    lngErrNum = g.lastError;
    if (g.lastError == Err::RuntimeError)
        strErrDescription = g.lastErrorText;
    else if (g.lastError == Err::FilesNotDownloaded)
        strErrDescription = ErrorMessage(Err::FilesNotDownloaded) + kCrLf + g.lastErrorText;
    else if (g.lastError != 0 && g.lastError == g.lastErrorDetailOf && !g.lastErrorText.isEmpty())
        strErrDescription = FormatMessage(g.lastError) + QStringLiteral(" - ") + g.lastErrorText;
    else
        strErrDescription = FormatMessage(g.lastError);
}

QString clsDLManager::FormatMessage(long intMessage) const
{
    // Messages lie 10000 above their error number: 8111 is looked up as 18111.
    const std::optional<QString> text = ResourceText(static_cast<int>(intMessage + 10000));
    if (!text)
        plat::Raise(5, QStringLiteral("There is no message ") + QString::number(intMessage));
    if (intMessage == Err::FilesNotDownloaded)
        return *text + kCrLf + G().lastErrorText;
    return *text;
}

// ---- Firmware files ----

int clsDLManager::LoadFiles(const QString& FilesToDL)
{
    // The separator is a string of one null character, not an empty string, so SplitFileList can
    // split on it.
    return LoadFileList(FilesToDL, QString(QChar(0)));
}

int clsDLManager::LoadFilesEx(const QString& FilesToDL, const QString& strSeparator)
{
    return LoadFileList(FilesToDL, strSeparator);
}

void clsDLManager::ValidFile(const QString& strFileName)
{
    BusyScope busy(*this);
    ReadFirmwareFile(strFileName, *m_colFiles);
}

int clsDLManager::LoadFileList(const QString& list, const QString& separator)
{
    BusyScope busy(*this);
    const bool wasOpen = m_downloadLog->LogFileOpen();
    long firstError = 0;
    QString firstDetail;
    long firstDetailOf = 0;
    try {
        m_downloadLog->OpenLogFile();
        m_colFiles = std::make_unique<colFiles>();
        const QStringList paths = SplitFileList(list, separator);
        if (m_blnUIMode && !paths.isEmpty())
            SaveRegistrySetting(QStringLiteral("LastFile"), paths.first());
        for (const QString& path : paths) {
            if (m_frmDownload)
                m_frmDownload->StatusPanelStatus(Res(2008));
            if (FileExists(path))
                ValidFile(path);
            else
                SetLastError(Err::FileDoesNotExist);
            // The first fault is the outcome: a later good file must not hide it.
            if (firstError == 0) {
                // Number, text and owner of the text are kept together, since the next file can
                // overwrite all three.
                firstError = LastError();
                firstDetail = G().lastErrorText;
                firstDetailOf = G().lastErrorDetailOf;
            }
        }
        SetLastError(firstError);
        if (firstError != 0) {
            G().lastErrorText = firstDetail;
            G().lastErrorDetailOf = firstDetailOf;
        }
        if (LastError() == 0)
            SortLoadedFiles();
    } catch (...) {
        Trap();
    }
    // A failed load leaves nothing to download.
    if (LastError() != 0)
        m_colFiles = std::make_unique<colFiles>();
    const int result = static_cast<int>(LastError());
    // StartDownload refuses with this number until a later load sets it to 0.
    m_loadError = result;
    ExitStatus(Res(Txt::Ready));
    if (m_frmDownload)
        m_frmDownload->StatusPanelBaud(Res(Txt::NotConnected));
    if (!wasOpen)
        m_downloadLog->CloseLogFile();
    // Reached by direct calls as well as queued ones, so a direct load also ends a task that is
    // still waiting.
    SetAsyncTaskState(false, eLoadFiles, {});
    return result;
}

void clsDLManager::SortLoadedFiles()
{
    if (m_colFiles->Count() == 0)
        return;
    // The order of the patterns is the order of sending, as DownloadFiles follows the set. The
    // first match counts: "ZNR1G05" goes to the first group, "ZCR2B1" to the second, "ZNR1X" to
    // the third; "ZNR1" has nothing after its digit and falls to the last.
    static const QString patterns[] = {QStringLiteral("Z[CN]R[0-9]G*"), QStringLiteral("Z[CN]R[0-9]B*"),
                                       QStringLiteral("Z[CN]R[0-9][!BG]*"), QStringLiteral("*")};
    std::vector<std::shared_ptr<clsFile>> groups[4];
    for (const auto& file : *m_colFiles) {
        for (int g = 0; g < 4; ++g) {
            if (LikePattern(file->TagName, patterns[g])) {
                groups[g].push_back(file);
                break;
            }
        }
    }
    auto sorted = std::make_unique<colFiles>();
    for (const auto& group : groups)
        for (const auto& file : group)
            sorted->Add(file, file->Name);
    m_colFiles = std::move(sorted);
}

// ---- Queued tasks ----

bool clsDLManager::AsyncTaskProcess(int eAsyncTaskID, const QString& strInput)
{
    // While a run goes on a task is refused, as a second one is.
    if (m_blnTaskBusy || Busy())
        return false;
    if (eAsyncTaskID != eDownload && eAsyncTaskID != eLoadFiles && eAsyncTaskID != eReportConfigurations)
        return false;
    SetAsyncTaskState(true, eAsyncTaskID, strInput);
    return true;
}

void clsDLManager::SetAsyncTaskState(bool start, int task, const QString& text)
{
    if (start) {
        m_eTaskID = task;
        m_blnTaskBusy = true;
        m_strTaskInput = text;
        StartTaskTimer();
        return;
    }
    m_blnTaskBusy = false;
    m_eTaskID = eNone;
    // A download or report sends its text from here even when it was called directly rather than
    // queued.
    if (task == eDownload || task == eReportConfigurations)
        emit ReportConfigurationsUpdate(text);
    // A timer still waiting is stopped, so it cannot start the task that has just been ended.
    if (m_AsyncTaskTimer) {
        m_AsyncTaskTimer->stop();
        m_AsyncTaskTimer->deleteLater();
        m_AsyncTaskTimer = nullptr;
    }
}

void clsDLManager::StartTaskTimer()
{
    m_AsyncTaskTimer = new QTimer(this);
    m_AsyncTaskTimer->setSingleShot(true);
    // An interval of 0 fires once control is back in the event loop, so AsyncTaskProcess returns
    // before the task starts.
    m_AsyncTaskTimer->setInterval(0);
    connect(m_AsyncTaskTimer, &QTimer::timeout, this, [this] {
        // Released before the task runs, so the run's own event pumping
        // cannot fire it again.
        m_AsyncTaskTimer->stop();
        // Deleted later rather than at once, because the timer is the sender of the signal being
        // handled.
        m_AsyncTaskTimer->deleteLater();
        m_AsyncTaskTimer = nullptr;
        // Not inside another run: the task starts when that one has ended.
        if (Busy()) {
            // Picked up by the BusyScope destructor when the outermost run ends.
            m_taskDeferred = true;
            return;
        }
        RunAsyncTask();
    });
    m_AsyncTaskTimer->start();
}

void clsDLManager::RunAsyncTask()
{
    switch (m_eTaskID) {
    case eDownload:
        DownLoad(m_strTaskInput);
        break;
    case eLoadFiles:
        LoadFiles(m_strTaskInput);
        break;
    case eReportConfigurations:
        ReportConfigurations(m_strTaskInput);
        break;
    default:
        SetAsyncTaskState(false, eNone, {});
        break;
    }
}

// ---- Radio runs ----

bool clsDLManager::OpenRun(int kind, bool& downloadLogOpened, bool& configLogOpened)
{
    // Both answers are set before anything is opened, so the caller closes the right logs even
    // when a later step raises.
    downloadLogOpened = !m_downloadLog->LogFileOpen();
    configLogOpened = !m_configLog->LogFileOpen();
    if (downloadLogOpened)
        m_downloadLog->OpenLogFile();
    if (configLogOpened)
        m_configLog->OpenLogFile();
    // Without a port object the failure names the missing port, also when
    // the window went with it.
    IPort& port = Port();
    frmDownload& frm = Frm();
    port.OpenPort();
    const int access = frm.chkAccessLevel->isChecked() ? 1 : 0;
    if (kind == eReportConfigurations) {
        m_Radio = std::make_unique<clsRadio>();
        m_colFiles = std::make_unique<colFiles>();
        m_Protocol.SetUpgradeMode(0);
    } else if (kind == kEraseRun) {
        // m_Radio is kept, unlike in the other two kinds: the positions to erase refer to the
        // configurations it already holds.
        m_colFiles = std::make_unique<colFiles>();
        m_Protocol.SetUpgradeMode(access);
    } else {
        m_Radio = std::make_unique<clsRadio>();
        m_Protocol.SetUpgradeMode(access);
        for (const auto& file : *m_colFiles) {
            // One such file is enough: the user is asked once, a Yes sets the mode to 1 whatever
            // the access check box says, and the remaining files are not examined. Any other
            // answer ends the run before the radio is put into upgrade mode.
            if (file->TagName.startsWith(QLatin1String("ZNR1G"))) {
                plat::MessageRequest box;
                box.text = QStringLiteral("You are attempting to upgrade FPGA software. This may cause damage on "
                                          "your radio. Only do this after consulting the product release notes. "
                                          "Do you want to continue? ");
                box.title = plat::ApplicationTitle();
                box.type = plat::DialogType::Warning;
                box.buttonSet = plat::Buttons::Yes | plat::Buttons::No;
                if (plat::CurrentMessageSink().Show(box) != plat::Answer::Yes) {
                    SetLastError(Err::UserCancelled);
                    return false;
                }
                m_Protocol.SetUpgradeMode(1);
                break;
            }
        }
    }
    QString appPath;
    bool sendApp = false;
    m_Protocol.LogRadioIntoUpgradeMode(frm, port, appPath, sendApp);
    if (LastError() != 0)
        return false;
    if (sendApp) {
        SendUpgradeApplicationFile(appPath);
        if (LastError() != 0)
            return false;
    }
    return true;
}

void clsDLManager::SendUpgradeApplicationFile(const QString& path)
{
    if (!FileExists(path)) {
        SetLastError(Err::FileDoesNotExist);
        return;
    }
    // The upgrade file passes through the download set for a moment and is removed at the end, or
    // DownloadFiles would send it along with the others.
    ValidFile(path);
    if (LastError() != 0)
        return;
    const auto file = m_colFiles->Shared(path);
    if (file)
        m_Protocol.SendUpgradeApplication(Frm(), Port(), *file);
    if (m_colFiles->Exists(path))
        m_colFiles->Remove(path);
}

QList<int> clsDLManager::ListConfigurationNetworks(const QString& hardware)
{
    QList<int> networks;
    colConfigurations& configs = m_Radio->Configurations();
    // Item positions count from 1. Each matching configuration adds its network, so one shared by
    // two configurations is listed twice.
    for (long i = 1; i <= configs.Count(); ++i)
        if (configs.Item(i).ProductID.left(5) == hardware)
            networks << configs.Item(i).NetWorkID;
    return networks;
}

int clsDLManager::ReportConfigurations(QString& strFiles)
{
    BusyScope busy(*this);
    bool dlOpened = false;
    bool cfgOpened = false;
    try {
        if (OpenRun(eReportConfigurations, dlOpened, cfgOpened)) {
            ConfigLog(QStringLiteral("Report Configurations..."));
            m_Protocol.GetConfiguration(Frm(), Port(), *m_Radio, strFiles);
            // A failed read is not followed by a restart, which could replace its error.
            if (LastError() == 0 && !m_blnStayConnected)
                m_Protocol.RestartRadio(Frm(), Port());
        }
    } catch (...) {
        Trap();
    }
    const int result = static_cast<int>(LastError());
    ExitStatus(QStringLiteral("Configuration successfully read"));
    ClosePortUnlessConnected();
    if (m_frmDownload)
        m_frmDownload->StatusPanelBaud(Res(Txt::NotConnected));
    CloseRunLogs(dlOpened, cfgOpened);
    // The next download needs a new load, as StartDownload refuses an empty set.
    m_colFiles = std::make_unique<colFiles>();
    SetAsyncTaskState(false, eReportConfigurations, strFiles);
    return result;
}

namespace {

// The configurations an erase names: their positions, '|' between them (one
// after the last too).
QStringList EraseList(const QString& files)
{
    // "1|3|" gives "1" and "3"; an empty text gives an empty list rather than one empty entry.
    QString list = files;
    if (list.endsWith(QLatin1Char('|')))
        list.chop(1);
    return list.isEmpty() ? QStringList() : list.split(QLatin1Char('|'));
}

} // namespace

// A configuration the radio may not lose (blnCanBeErased False, as the
// window shows it) is refused before any traffic, as the window refuses to
// mark it; whether one was.
bool clsDLManager::RefuseUnerasable(const QStringList& parts)
{
    colConfigurations& configs = m_Radio->Configurations();
    for (const QString& part : parts) {
        const long p = part.trimmed().toLong();
        // A position out of range, or text that is no number and reads as 0, is passed over here;
        // EraseConfigurations raises on it.
        if (p >= 1 && p <= configs.Count() && !configs.Item(p).blnCanBeErased) {
            const clsConfiguration& c = configs.Item(p);
            SetLastErrorWithDetail(
                Err::BlockError,
                QStringLiteral("configuration %1 (%2 %3) may not be erased").arg(p).arg(c.ComponentType, c.ProductID));
            ConfigLog(ErrorMessage(Err::BlockError) + QStringLiteral(" - ") + G().lastErrorText);
            ExitStatus(QString());
            return true;
        }
    }
    return false;
}

// Each configuration named erased in its turn: its memory authorised, the
// flash blocks read, its block erased; the first fault ends the run.
void clsDLManager::EraseConfigurations(const QStringList& parts)
{
    for (const QString& part : parts) {
        const long p = part.trimmed().toLong();
        colConfigurations& configs = m_Radio->Configurations();
        if (p < 1 || p > configs.Count())
            plat::Raise(9, QStringLiteral("Subscript out of range"));
        // A copy, so the ids used below do not depend on what the protocol calls do to m_Radio.
        const clsConfiguration c = configs.Item(p);
        m_Protocol.AuthoriseSetMemory(Port(), c.ProductID, EraseTarget(c), c.NetWorkID == 0);
        if (LastError() != 0)
            break;
        m_Protocol.GetFlashBlocks(Port(), *m_Radio);
        if (LastError() != 0)
            break;
        m_Protocol.EraseFlashBlock(Frm(), Port(), *m_Radio, static_cast<int>(p));
        if (LastError() != 0)
            break;
    }
}

int clsDLManager::EraseSelected(const QString& FilesToErase, QString& strFilesToReport)
{
    BusyScope busy(*this);
    bool dlOpened = false;
    bool cfgOpened = false;
    long eraseError = 0;
    const QStringList parts = EraseList(FilesToErase);
    if (RefuseUnerasable(parts))
        return static_cast<int>(LastError());
    try {
        // The inner trap keeps an erase failure from skipping the re-read of the list below.
        try {
            if (OpenRun(kEraseRun, dlOpened, cfgOpened))
                EraseConfigurations(parts);
            ConfigLog(QStringLiteral("After erased..."));
        } catch (...) {
            Trap();
        }
        eraseError = LastError();
        ExitStatus(QStringLiteral("Configuration(s) successfully erased"));
        if (m_Port && m_frmDownload) {
            // The list shows what the radio holds now, whatever the erase did.
            m_Protocol.GetConfiguration(Frm(), Port(), *m_Radio, strFilesToReport);
            if (!m_blnStayConnected)
                m_Protocol.RestartRadio(Frm(), Port());
        }
    } catch (...) {
        Trap();
    }
    // The erase's own fault is the outcome; the re-read and restart only
    // decide it when the erase went well.
    if (eraseError != 0)
        SetLastError(eraseError);
    const int result = static_cast<int>(LastError());
    ExitStatus(QStringLiteral("Configuration(s) successfully erased"));
    ClosePortUnlessConnected();
    if (m_frmDownload)
        m_frmDownload->StatusPanelBaud(Res(Txt::NotConnected));
    CloseRunLogs(dlOpened, cfgOpened);
    m_colFiles = std::make_unique<colFiles>();
    return result;
}

int clsDLManager::DownLoad(QString& strFilesToReport)
{
    BusyScope busy(*this);
    bool dlOpened = false;
    bool cfgOpened = false;
    try {
        if (StartDownload(dlOpened, cfgOpened, strFilesToReport) && DownloadFiles())
            FinishDownload(strFilesToReport);
    } catch (...) {
        Trap();
    }
    // Files left out are the result and stay in the error channel: the run
    // did not succeed in full.
    const int result = static_cast<int>(LastError());
    ExitStatus(QStringLiteral("Download successful"), true);
    ClosePortUnlessConnected();
    if (m_frmDownload)
        m_frmDownload->StatusPanelBaud(Res(Txt::NotConnected));
    CloseRunLogs(dlOpened, cfgOpened);
    // Unlike a report or an erase, a download keeps the file set, so it can be sent again without
    // a load.
    SetAsyncTaskState(false, eDownload, strFilesToReport);
    return result;
}

// A download's opening: a set loaded without fault, the run's logs and
// port, the baud rate and the radio's configuration before the download.
bool clsDLManager::StartDownload(bool& downloadLogOpened, bool& configLogOpened, QString& filesToReport)
{
    // After a failed load nothing is sent until a load succeeds.
    if (m_loadError != 0) {
        SetLastError(m_loadError);
        return false;
    }
    // Nothing loaded (no load yet, or a report or erase emptied the
    // set): the radio is not touched.
    if (m_colFiles->Count() == 0) {
        SetLastErrorWithDetail(Err::NoFileSelected, QStringLiteral("no files loaded"));
        return false;
    }
    if (!OpenRun(eDownload, downloadLogOpened, configLogOpened))
        return false;
    frmDownload& frm = Frm();
    IPort& port = Port();
    m_Protocol.NegotiateBaud(frm, port, m_blnUIMode ? frm.cboBaudRate->currentIndex() : 0);
    if (LastError() != 0)
        return false;
    ConfigLog(QStringLiteral("Before download..."));
    // DownloadFiles depends on this read: OpenRun has just made a new m_Radio, and
    // ListConfigurationNetworks takes the networks from its configurations.
    m_Protocol.GetConfiguration(frm, port, *m_Radio, filesToReport);
    return LastError() == 0;
}

// Every file of the set in its order, to its targets or as a whole.
bool clsDLManager::DownloadFiles()
{
    bool allZero = true;
    for (long i = 1; i <= m_Radio->Configurations().Count(); ++i)
        if (m_Radio->Configurations().Item(i).NetWorkID != 0)
            allZero = false;
    // Shared by the whole run: once DownloadToTargets sets it for one file, the authorisations for
    // the files after it see it too.
    bool noTarget = false;
    long n = 0;
    for (const auto& filePtr : *m_colFiles) {
        clsFile& file = *filePtr;
        ++n;
        // A set can be sent more than once, so the mark of an earlier run is removed.
        file.Downloaded = false;
        if (!(file.CountTargets() > 0 ? DownloadToTargets(file, n, allZero, noTarget) : DownloadWhole(file, n)))
            return false;
    }
    return true;
}

// A file to each of its targets on every network configured for the
// target's hardware; a target that refuses the file (8111) or does not know
// the command is passed over. Once a device 0 of the RZAB1 or R562 hardware
// meets a radio whose networks are all 0, the file has no targets left and
// the later authorisations go without one.
bool clsDLManager::DownloadToTargets(clsFile& file, long position, bool allNetworksZero, bool& noTarget)
{
    frmDownload& frm = Frm();
    IPort& port = Port();
    // Read once, so that SetCountTargets(0) inside the loop does not shorten it.
    const long targets = file.CountTargets();
    for (long t = 0; t < targets; ++t) {
        frm.FileNameTextBox(file.TagName);
        frm.ProgressBar(0);
        const QString hardware = file.Hardware(t);
        const long device = file.DeviceID(t);
        // With no network for this hardware nothing is sent and no error is set; the file stays
        // unmarked and FinishDownload names it unless another target took it.
        for (int network : ListConfigurationNetworks(hardware)) {
            if (device == 0 && (hardware == QLatin1String("RZAB1") || hardware == QLatin1String("R562")) &&
                allNetworksZero) {
                noTarget = true;
                file.SetCountTargets(0);
            }
            if (position > 1)
                m_Protocol.CloseAllTunnels(port);
            // Network 1 and device 16 are sent as "0110", two hex digits each.
            m_Protocol.AuthoriseSetMemory(port, file.TagName, Hex2(network) + Hex2(device), noTarget);
            const long e = LastError();
            if (e == 0) {
                m_Protocol.GetFlashBlocks(port, *m_Radio);
                if (LastError() != 0 || !WriteFile(file, position))
                    return false;
            } else if (e != 8111 && e != Err::CommandNotRecognised) {
                return false;
            }
        }
    }
    return true;
}

// A file without targets, whole; a radio that refuses it (8111) passes it over.
bool clsDLManager::DownloadWhole(clsFile& file, long position)
{
    m_Protocol.GetFlashBlocks(Port(), *m_Radio);
    if (LastError() == 8111) {
        // The error is cleared so that the run goes on; the file stays unmarked and is named by
        // FinishDownload.
        SetLastError(0);
        return true;
    }
    if (LastError() != 0)
        return false;
    return WriteFile(file, position);
}

// The file into the flash blocks the radio gave.
bool clsDLManager::WriteFile(clsFile& file, long position)
{
    m_Protocol.WriteDataToFlash(Frm(), Port(), file, m_Radio->FlashBlocks(), position);
    if (LastError() != 0)
        return false;
    // Set after the first write without error, so one accepting target is enough for a file with
    // several.
    file.Downloaded = true;
    return true;
}

// The radio's configuration after the download, its restart (unless the
// run stays connected), and the files not downloaded as the run's error.
void clsDLManager::FinishDownload(QString& filesToReport)
{
    frmDownload& frm = Frm();
    IPort& port = Port();
    ConfigLog(QStringLiteral("After download..."));
    m_Protocol.GetConfiguration(frm, port, *m_Radio, filesToReport);
    if (LastError() != 0)
        return;
    if (!m_blnStayConnected)
        m_Protocol.RestartRadio(frm, port);
    if (LastError() != 0)
        return;
    // The text is emptied first because the loop appends to it, one tag name and line break per
    // file; with nothing left out the last error stays 0.
    G().lastErrorText.clear();
    G().lastErrorDetailOf = Err::FilesNotDownloaded;
    for (const auto& file : *m_colFiles) {
        if (!file->Downloaded) {
            SetLastError(Err::FilesNotDownloaded);
            G().lastErrorText += file->TagName + kCrLf;
        }
    }
}

} // namespace quelm

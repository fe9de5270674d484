/*
 * Starts sibling programs, binds the download component over D-Bus, and supplies the captions and
 * web addresses of the menus around them. LaunchApplication looks a program up by type and, when
 * that fails, has the user locate it in a loop that a cancelled dialog leaves as an error. Its
 * overload over FrameServices only adapts the callbacks, so the flow itself exists once.
 * DownloadComponent keeps the unique bus name of the instance it bound; Launch first tries that
 * instance, forgets it when the call fails, and then binds anew. LaunchDownload joins this to the
 * program's port, message box and error report.
 */
#include "common/Launch.h"

#include "common/Application.h"
#include "common/ProgramState.h"
#include "common/Trap.h"
#include "extensions/Extensions.h"
#include "extensions/cCommonDialog.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"

#include <QAction>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QUrl>

namespace app {

namespace {

const QString kBusName = QStringLiteral("Vx5000_Quelm_EXE.clsDLManager");
const QString kObjectPath = QStringLiteral("/clsDLManager");
const QString kInterface = QStringLiteral("Vx5000_Quelm_EXE._clsDLManager");
constexpr int kCallTimeoutMs = 25000;

} // namespace

void LaunchApplication(int appType, Extensions::cCommonDialog& dialog, QWidget* owner, const LaunchMessage& message,
                       const LaunchFormat& format, const QString& location)
{
    Trap<void>([&] {
        QString folder;
        QString file;
        if (AppGetAppLocation(appType, folder, file, true)) {
            AppRunProgram(AppMakePath({folder, file}));
            return;
        }
        if (message(QStringLiteral("Cannot find %0:s would you like to locate the file?"), {file}, 68) !=
            plat::Answer::Yes)
            return;
        QString chosen;
        // Each pass sets the dialog up afresh, so after a choice that does not exist it opens
        // again with the default folder and name, not with the last pick.
        do {
            dialog.setHWnd(owner);
            // Cancel has to arrive as an error: that is what leaves the loop, and the handler
            // below tells it apart by its number.
            dialog.setCancelError(true);
            dialog.setDialogTitle(format(QStringLiteral("Find %0:s..."), {file}));
            dialog.setFlags(Extensions::OFN_HIDEREADONLY);
            // The filter is made of pairs of description and pattern, so a file X.exe gives
            // "Application|X.exe|All Files|*.*".
            dialog.setFilter(QStringLiteral("Application|") + file + QStringLiteral("|All Files|*.*"));
            dialog.setInitDir(folder);
            dialog.setFileName(file);
            dialog.ShowOpen();
            chosen = dialog.FileName();
        } while (AppFileMissing(chosen));
        AppRunProgram(chosen);
    }, kTrapAlways, [&] {
        if (plat::Err().Number != Extensions::ErrNo::UserCancel)
            AppReportError(location);
        // Cleared after a cancel as well as after a reported failure, so that neither is left
        // behind for the caller.
        plat::Err().Clear();
    });
}

FrameServices MakeFrameServices(QString (*format)(const QString& text, const QStringList& values),
                                int (*messageBox)(const QString& text, int style, const QString& title),
                                void (*displayError)(const QString& location))
{
    return {format, messageBox, displayError};
}

void LaunchApplication(int appType, Extensions::cCommonDialog& dialog, QWidget* owner, const FrameServices& services)
{
    // The lambda formats first because services.messageBox expects finished text. It may hold
    // services by reference, since the call ends before this function returns.
    LaunchApplication(
        appType, dialog, owner,
        [&services](const QString& text, const QStringList& values, int style) {
            return services.messageBox(services.format(text, values), style, {});
        },
        services.format, QStringLiteral("frmMDI::LaunchApplication"));
}

void SetMenuCaptions(const std::vector<std::pair<QAction*, int>>& entries, const FrameServices& services)
{
    for (const auto& [entry, id] : entries) {
        if (!entry)
            continue;
        const QString caption = services.format(AppGetString(id), {});
        entry->setText(caption);
        // Set both ways, so an entry hidden earlier shows again once its text is no longer empty.
        entry->setVisible(!caption.isEmpty());
    }
}

QString WebPageAddress(int page)
{
    // The order must match the string ids from 300 on: page 1 reads WWWSupport and falls back to
    // text 301.
    static const char* const kSettings[] = {"WWWHomePage", "WWWSupport", "WWWApplicationUpgrade"};
    if (page < 0 || page > 2)
        return {};
    return SettingText(AppGetSharedUserSetting(QString::fromLatin1(kSettings[page]), AppGetString(300 + page)));
}

bool OpenAddress(const QString& address) { return QDesktopServices::openUrl(QUrl::fromUserInput(address)); }

DownloadComponent::DownloadComponent(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

DownloadComponent::~DownloadComponent() = default;

bool DownloadComponent::setPort(int port, QString* error)
{
    // The reply is awaited with events running: the component may be this
    // program's own neighbour on the bus.
    QDBusMessage call = QDBusMessage::createMethodCall(m_owner, kObjectPath, kInterface, QStringLiteral("SetPort"));
    // The port travels as text, so port 4 is sent as "4". The call is addressed to m_owner, the
    // very instance bound, and not to whichever process holds the well-known name now.
    call << QString::number(port) << true;
    const QDBusMessage reply = m_bus.call(call, QDBus::BlockWithGui, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    if (error)
        *error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
    return false;
}

bool DownloadComponent::Launch(int port, const std::function<void()>& cannotStart,
                               const std::function<void(const QString&)>& failed)
{
    if (Held()) {
        // The kept component; one that has gone is replaced.
        if (!setPort(port, nullptr))
            m_owner.clear();
    }
    // Stays false for a kept component, whose failing call below is then not reported.
    bool bound = false;
    if (!Held()) {
        QDBusConnectionInterface* bus = m_bus.isConnected() ? m_bus.interface() : nullptr;
        const bool running = bus && bus->isServiceRegistered(kBusName).value();
        // A valid answer to the start request is not enough: the name must also be registered
        // afterwards.
        const bool started = !running && bus && bus->startService(kBusName).isValid() &&
                             bus->isServiceRegistered(kBusName).value();
        if (!running && !started) {
            if (cannotStart)
                cannotStart();
            return false;
        }
        m_owner = bus->serviceOwner(kBusName).value();
        // The component can leave the bus between the check and this query, so an empty owner
        // counts as one that could not be started.
        if (m_owner.isEmpty()) {
            if (cannotStart)
                cannotStart();
            return false;
        }
        bound = true;
    }
    QString error;
    if (!setPort(port, &error) && bound && failed)
        failed(error);
    // True means that a component is held, even when the call just made failed; the next Launch
    // drops it if it still does not answer.
    return true;
}

void LaunchDownload(DownloadComponent& component, const FrameServices& services)
{
    component.Launch(
        Program().commPort,
        [&services] {
            services.messageBox(services.format(QStringLiteral("The downloader can not be started.  Please terminate the "
                                                               "currently active download component before proceeding."),
                                                {}),
                                64, {});
        },
        [&services](const QString& error) {
            // displayError reports the failure being handled, so the bus error is put into Err for
            // it and taken out again afterwards.
            plat::Err().Set(440, error);
            services.displayError(QStringLiteral("Form MDI mnuDownload_Click"));
            plat::Err().Clear();
        });
}

} // namespace app

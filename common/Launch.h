#pragma once
// Launching from a program's Tools menu: a sibling program of the suite,
// found by its install path or the default path, else located by the user;
// and the firmware download component, bound on the session bus (the running
// component, or the one the bus starts for its name) and handed the serial
// port. The texts and the message box are the program's.

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QWidget;

namespace Extensions {
class cCommonDialog;
}

namespace app {

// The program's message box over its formatting: the English text, the
// values of its placeholders and the style; the answer.
using LaunchMessage = std::function<int(const QString& text, const QStringList& values, int style)>;
// The program's formatting of a window text with its values.
using LaunchFormat = std::function<QString(const QString& text, const QStringList& values)>;

// What the frame's shared commands need of the program: its formatting of a
// text with its values (NLSFmt), its message box over a formatted text
// (NLSMsgBox: the text, the style, the title; an empty title is the
// program's) and its report of the failure being handled (DisplayError).
struct FrameServices {
    LaunchFormat format;
    std::function<int(const QString& text, int style, const QString& title)> messageBox;
    std::function<void(const QString& location)> displayError;
};

// The services over a program's own three functions.
FrameServices MakeFrameServices(QString (*format)(const QString& text, const QStringList& values),
                                int (*messageBox)(const QString& text, int style, const QString& title),
                                void (*displayError)(const QString& location));

// Starts the program of appType: found (its InstallPath, else the default
// path) it starts at once; otherwise "Cannot find %0:s would you like to
// locate the file?" and, after Yes, the locate dialog in the default folder
// with the default name, again until an existing file is chosen (the choice
// is not stored). Cancel ends quietly; another failure is reported for
// location with AppReportError.
void LaunchApplication(int appType, Extensions::cCommonDialog& dialog, QWidget* owner, const LaunchMessage& message,
                       const LaunchFormat& format, const QString& location);

// LaunchApplication with the program's services: its message box over the
// formatted question, failures reported at "frmMDI::LaunchApplication".
void LaunchApplication(int appType, Extensions::cCommonDialog& dialog, QWidget* owner, const FrameServices& services);

// The captions of menu entries (an entry, null passed over, and its
// string-table id): the formatted string-table text; an empty one hides its
// entry.
void SetMenuCaptions(const std::vector<std::pair<QAction*, int>>& entries, const FrameServices& services);

// The address of one of the maker's web pages of the Help menu (0 home,
// 1 support, 2 application upgrade): its shared setting (WWWHomePage,
// WWWSupport, WWWApplicationUpgrade), else the string-table text 300, 301
// or 302.
QString WebPageAddress(int page);

// Hands an address (a web page's, as the user may write it) to the desktop's
// browser; false when the desktop could not open it.
bool OpenAddress(const QString& address);

// The download component of a frame: bound on the first launch and kept.
class DownloadComponent {
public:
    explicit DownloadComponent(QDBusConnection bus = QDBusConnection::sessionBus());
    ~DownloadComponent();

    // Hands port to the component with its window (SetPort(port, true)).
    // A kept component gets it first (failures ignored; one that no longer
    // answers is dropped). Without one the running component is bound, else
    // the bus is asked to start it; when neither works cannotStart is called
    // and False returned. The call to a newly bound component that fails is
    // given to failed.
    bool Launch(int port, const std::function<void()>& cannotStart, const std::function<void(const QString&)>& failed);

    bool Held() const { return !m_owner.isEmpty(); }

private:
    bool setPort(int port, QString* error);

    QDBusConnection m_bus;
    // The kept component: the bus's unique name of the instance bound.
    QString m_owner;
};

// Launch Download: hands g_CommPort to the component; "The downloader can
// not be started.  Please terminate the currently active download component
// before proceeding." when there is none, a failed call to a newly bound one
// reported with "Form MDI mnuDownload_Click".
void LaunchDownload(DownloadComponent& component, const FrameServices& services);

} // namespace app

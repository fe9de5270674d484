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

// Starts the program of appType: found (its InstallPath, else the default
// path) it starts at once; otherwise "Cannot find %0:s would you like to
// locate the file?" and, after Yes, the locate dialog in the default folder
// with the default name, again until an existing file is chosen (the choice
// is not stored). Cancel ends quietly; another failure is reported for
// location with AppReportError.
void LaunchApplication(int appType, Extensions::cCommonDialog& dialog, QWidget* owner, const LaunchMessage& message,
                       const LaunchFormat& format, const QString& location);

// The address of one of the maker's web pages of the Help menu (0 home,
// 1 support, 2 application upgrade): its shared setting (WWWHomePage,
// WWWSupport, WWWApplicationUpgrade), else the string-table text 300, 301
// or 302.
QString WebPageAddress(int page);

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

} // namespace app

#pragma once
// HTMLHelp: a thin wrapper over the HTML help call that opens a help file at
// its contents or its search and remembers the help window it opened. The
// context help of every program creates one per request.

#include <QPointer>
#include <QString>

class QWidget;

namespace plat::help {
class HelpWindow;
}

namespace app {

class HTMLHelp {
public:
    // Opens the search of the help file; caller: the window asking for help.
    void HHDisplaySearch(QWidget* caller);
    // Opens the contents of the help file.
    void HHDisplayContents(QWidget* caller);

    void SetHHWindow(const QString& name) { m_window = name; }
    QString HHWindow() const { return m_window; }
    void SetCHMFile(const QString& path) { m_file = path; }
    QString CHMFile() const { return m_file; }
    void SetHHShowOnTop(bool onTop) { m_onTop = onTop; }
    bool HHShowOnTop() const { return m_onTop; }

    // The help window opened last while it still exists. Asked when the
    // window was closed, or before any was opened, it says so in a box and
    // gives null; after the closed-window box the handle is forgotten.
    plat::help::HelpWindow* HHWndHandle();

    // What both display calls pass as the help target: the file, or the file,
    // ">" and the window type when one is named.
    QString Target() const;

private:
    QWidget* owner(QWidget* caller) const { return m_onTop ? caller : nullptr; }
    void store(plat::help::HelpWindow* window);

    QString m_file;
    QString m_window;
    bool m_onTop = false;
    bool m_stored = false; // a display call ran and returned a window
    QPointer<plat::help::HelpWindow> m_handle;
};

} // namespace app

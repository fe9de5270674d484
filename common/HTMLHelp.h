#pragma once
// HTMLHelp: a thin wrapper over the HTML help call that opens a help file at
// its contents or its search and remembers the help window it opened. The
// context help of every program creates one per request.

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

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

// Help commands of the context help.
inline constexpr int32_t kHelpTopic = 0;
inline constexpr int32_t kHelpSearch = 1;
inline constexpr int32_t kHelpContents = 2;

// The context help of a program: by the kind of its help file (1 a WinHelp
// file, 2 an HTML Help file) the topic of the context number (command 0),
// the search (1) or the contents (2) of that file; kind 0 (no help file)
// calls noHelp, which shows the program's message.
void ShowContextHelp(QWidget* owner, int32_t helpContextId, int32_t command, int32_t helpType,
                     const QString& helpFile, const std::function<void()>& noHelp);

} // namespace app

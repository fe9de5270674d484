#pragma once
// The help viewer of the suite, in place of the compiled HTML help engine
// and the older help engine the programs call. A help file is one HTML
// document (UTF-8) whatever its name ends in:
//   - the element carrying the anchor "contents" starts the contents page
//     (the document's top when there is none);
//   - the topic of help context number n starts at the anchor "context-n"
//     (<a name="context-101000"></a>), so one file serves every context
//     number that the program's windows use.
// The viewer shows the document in a window of its own, one window per help
// file, reused by later calls for the same file. Commands and results follow
// the two engines' calls: HtmlHelp() returns the help window (null when the
// file cannot be shown), WinHelp() whether it could act.

#include <QString>
#include <QWidget>

#include <cstdint>

class QLineEdit;
class QTextBrowser;

namespace plat::help {

// Commands of the HTML help call.
inline constexpr int HH_DISPLAY_TOPIC = 0x0000;
inline constexpr int HH_DISPLAY_TOC = 0x0001;
inline constexpr int HH_DISPLAY_INDEX = 0x0002;
inline constexpr int HH_DISPLAY_SEARCH = 0x0003;
inline constexpr int HH_HELP_CONTEXT = 0x000F;
inline constexpr int HH_CLOSE_ALL = 0x0012;

// Commands of the older help call.
inline constexpr int HELP_CONTEXT = 0x0001;
inline constexpr int HELP_QUIT = 0x0002;
inline constexpr int HELP_CONTENTS = 0x0003;
inline constexpr int HELP_FINDER = 0x000B;
inline constexpr int HELP_TAB = 0x000F;
inline constexpr int HELP_PARTIALKEY = 0x0105;

// The anchor of a context number, and of the contents page.
QString ContextAnchor(uint32_t contextId);
inline const QString kContentsAnchor = QStringLiteral("contents");

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& file, QWidget* owner);

    QString File() const { return m_file; }
    // Shows the contents page, the topic of a context number (false when the
    // file has no such topic: the contents page is shown instead), or the
    // search box with the focus.
    void ShowContents();
    bool ShowContext(uint32_t contextId);
    void ShowSearch();
    // Finds the next place of the text in the document (from the top again
    // when it is not found below the current place).
    bool Find(const QString& text);

    // What the window shows: the anchor it went to last.
    QString CurrentAnchor() const { return m_anchor; }
    bool HasAnchor(const QString& anchor) const;
    QTextBrowser* Browser() const { return m_browser; }
    QLineEdit* SearchBox() const { return m_search; }

private:
    void showAnchor(const QString& anchor);

    QString m_file;
    QString m_anchor;
    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_search = nullptr;
};

// HTML help call. target: the help file, optionally followed by ">" and the
// name of a window type (the name is not used). data: the context number of
// HH_HELP_CONTEXT; 0 for the other commands. With an owner the window stays
// above the owner's window; without one it stands on its own.
HelpWindow* HtmlHelp(QWidget* owner, const QString& target, int command, uintptr_t data);

// Older help call. file: the help file, optionally followed by ">" and a
// window name (not used). HELP_CONTEXT shows the topic of data, HELP_TAB,
// HELP_CONTENTS and HELP_FINDER the contents, HELP_PARTIALKEY the search,
// HELP_QUIT closes every help window. False when the file cannot be shown or
// the command is unknown.
bool WinHelp(QWidget* owner, const QString& file, int command, uintptr_t data);

// The help windows that are open, and closing them all.
QList<HelpWindow*> OpenHelpWindows();
void CloseAllHelpWindows();

} // namespace plat::help

/*
 * Shows HTML help files in windows of their own and maps the commands of two help calls onto them.
 * WinHelp translates its commands and passes them to HtmlHelp, which finds or opens the window
 * through windowFor, moves it to an anchor or the search box, and brings it to the front. The list
 * behind windows() is the shared state; it holds guarded pointers and does not own the windows,
 * which go away when closed or when their owner is destroyed.
 */
#include "platform/HelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include <vector>

namespace plat::help {

namespace {

// A QPointer turns null when its window is deleted, so closing a window needs no call back into
// this list. Null entries stay until windowFor or CloseAllHelpWindows removes them, and readers
// must skip them.
std::vector<QPointer<HelpWindow>>& windows()
{
    static std::vector<QPointer<HelpWindow>> list;
    return list;
}

// The file part of a target "file>window".
QString fileOf(const QString& target)
{
    // Cuts at the first '>': "radio.htm>main" gives "radio.htm", and ">main" gives an empty name,
    // which windowFor refuses.
    const qsizetype gt = target.indexOf(QLatin1Char('>'));
    return gt < 0 ? target : target.left(gt);
}

// Lets a relative and an absolute spelling of one path match. Symbolic links are not resolved, so
// a link counts as a different file.
QString key(const QString& file) { return QFileInfo(file).absoluteFilePath(); }

// The window of the file, opened when there is none; null when the file
// cannot be read.
HelpWindow* windowFor(QWidget* owner, const QString& target)
{
    const QString file = fileOf(target);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return nullptr;
    auto& list = windows();
    // Must come before the loop, which calls File() on the entries without a null check.
    std::erase_if(list, [](const QPointer<HelpWindow>& w) { return w.isNull(); });
    for (const auto& w : list)
        if (key(w->File()) == key(file)) {
            // The Qt::Window flag keeps the help a separate window instead of embedding it in the
            // new owner. Changing the parent hides the widget, so the caller has to show it again,
            // as present does. A null owner leaves the present parent in place.
            if (owner && w->parentWidget() != owner)
                w->setParent(owner, Qt::Window);
            return w.data();
        }
    // Trial opening only: the constructor reads the file itself but cannot report a failure, so an
    // unreadable file is turned away before a window exists.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    f.close();
    auto* w = new HelpWindow(file, owner);
    list.emplace_back(w);
    return w;
}

void present(HelpWindow* w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

QString ContextAnchor(uint32_t contextId) { return QStringLiteral("context-%1").arg(contextId); }

HelpWindow::HelpWindow(const QString& file, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_file(file)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // The window deletes itself on close, so a pointer to it must not be kept without a guard.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Search:"), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("txtSearch"));
    label->setBuddy(m_search);
    searchRow->addWidget(label);
    searchRow->addWidget(m_search, 1);
    layout->addLayout(searchRow);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_browser->setOpenExternalLinks(true);
    layout->addWidget(m_browser, 1);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { Find(m_search->text()); });

    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        // The closing slash marks the path as a folder. Without it, resolving a relative image
        // address would drop the last folder name.
        m_browser->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath() + QLatin1Char('/')));
        m_browser->setHtml(QString::fromUtf8(f.readAll()));
    }
    // Read after setHtml, since the title comes from the parsed document; a file without one shows
    // its file name.
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QFileInfo(file).fileName() : title);
    resize(640, 480);
}

// Walks the text fragments of the document and compares exactly, including case; one fragment can
// carry several anchor names.
bool HelpWindow::HasAnchor(const QString& anchor) const
{
    for (QTextBlock b = m_browser->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return true;
    return false;
}

void HelpWindow::showAnchor(const QString& anchor)
{
    // Recorded even when the anchor is missing and the top is shown, so CurrentAnchor() tells what
    // was asked for, not that it exists.
    m_anchor = anchor;
    if (HasAnchor(anchor)) {
        m_browser->scrollToAnchor(anchor);
    } else {
        m_browser->moveCursor(QTextCursor::Start);
        m_browser->ensureCursorVisible();
    }
}

void HelpWindow::ShowContents() { showAnchor(kContentsAnchor); }

bool HelpWindow::ShowContext(uint32_t contextId)
{
    const QString anchor = ContextAnchor(contextId);
    // Tested first so that a missing topic leaves "contents" as the current anchor, not the
    // context anchor.
    if (!HasAnchor(anchor)) {
        ShowContents();
        return false;
    }
    showAnchor(anchor);
    return true;
}

void HelpWindow::ShowSearch()
{
    m_search->setFocus(Qt::OtherFocusReason);
    m_search->selectAll();
}

bool HelpWindow::Find(const QString& text)
{
    if (text.isEmpty())
        return false;
    if (m_browser->find(text))
        return true;
    // The search runs on from the text cursor, so it is moved to the top for one second try. With
    // two matches, the third call finds the first one again.
    m_browser->moveCursor(QTextCursor::Start);
    return m_browser->find(text);
}

HelpWindow* HtmlHelp(QWidget* owner, const QString& target, int command, uintptr_t data)
{
    if (command == HH_CLOSE_ALL) {
        CloseAllHelpWindows();
        return nullptr;
    }
    HelpWindow* w = nullptr;
    switch (command) {
    case HH_DISPLAY_TOPIC:
    case HH_DISPLAY_TOC:
    case HH_DISPLAY_INDEX:
        w = windowFor(owner, target);
        if (w)
            w->ShowContents();
        break;
    case HH_DISPLAY_SEARCH:
        w = windowFor(owner, target);
        if (w) {
            // Shown and activated before the search box takes the focus; the early return avoids
            // presenting the window twice.
            present(w);
            w->ShowSearch();
            return w;
        }
        break;
    case HH_HELP_CONTEXT:
        w = windowFor(owner, target);
        // The result is not passed on: a returned window means the file was shown, not that the
        // topic was found.
        if (w)
            w->ShowContext(static_cast<uint32_t>(data));
        break;
    default:
        return nullptr;
    }
    if (w)
        present(w);
    return w;
}

// The two command sets reuse values with other meanings, so each command is mapped by name: 0x0003
// is HELP_CONTENTS here but HH_DISPLAY_SEARCH in HtmlHelp.
bool WinHelp(QWidget* owner, const QString& file, int command, uintptr_t data)
{
    switch (command) {
    case HELP_QUIT:
        CloseAllHelpWindows();
        return true;
    case HELP_CONTEXT:
        return HtmlHelp(owner, file, HH_HELP_CONTEXT, data) != nullptr;
    case HELP_CONTENTS:
    case HELP_FINDER:
    case HELP_TAB:
        return HtmlHelp(owner, file, HH_DISPLAY_TOC, 0) != nullptr;
    case HELP_PARTIALKEY:
        return HtmlHelp(owner, file, HH_DISPLAY_SEARCH, 0) != nullptr;
    default:
        return false;
    }
}

QList<HelpWindow*> OpenHelpWindows()
{
    QList<HelpWindow*> out;
    for (const auto& w : windows())
        if (!w.isNull())
            out << w.data();
    return out;
}

void CloseAllHelpWindows()
{
    // Deletes at once instead of closing, so pointers that callers got earlier are invalid
    // afterwards. The deletion only nulls the QPointer and leaves the list's size alone, which
    // keeps this loop valid until the clear.
    for (const auto& w : windows())
        if (!w.isNull())
            delete w.data();
    windows().clear();
}

} // namespace plat::help

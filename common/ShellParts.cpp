#include "common/ShellParts.h"

#include "common/PageDispatch.h"
#include "common/ProgramState.h"
#include "common/clsMRU.h"

#include "platform/Error.h"
#include "platform/System.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace app {

namespace {

QWidget* outerWindow(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub;
    return w;
}

void setPanel(QLabel* panel, const QString& word, const QString& value, QString (*translate)(const QString&))
{
    if (value.isEmpty()) {
        panel->hide();
        return;
    }
    panel->setText(translate(word) + QStringLiteral(" : ") + value + QLatin1Char(' '));
    panel->show();
}

} // namespace

void StartReadLog(const QString& heading)
{
    Program().errorLog = heading + QStringLiteral("\r\n");
    Program().errorLogged = false;
}

void SetBusyState(const BusyParts& parts, bool busy)
{
    if (busy) {
        for (QWidget* w : parts.cursorWindows)
            if (w)
                w->setCursor(Qt::WaitCursor);
        if (parts.tree)
            DisableHoldingFocus(parts.tree);
    }
    for (QWidget* bar : parts.toolbars)
        if (bar)
            bar->setEnabled(!busy);
    for (QAction* menu : parts.menus)
        if (menu)
            menu->setEnabled(!busy);
    if (!busy) {
        if (parts.tree)
            parts.tree->setEnabled(true);
        for (QWidget* w : parts.cursorWindows)
            if (w)
                w->unsetCursor();
    }
}

QString DataVersionText(const QString& version)
{
    bool ok = false;
    const int major = version.left(2).trimmed().toInt(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
    return QString::number(major) + QLatin1Char('.') + version.right(2);
}

void WriteStatusPanels(const std::vector<QLabel*>& panels, const StatusTexts& texts,
                       QString (*translate)(const QString&))
{
    if (panels.size() < 7)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    const QString sep = QStringLiteral(" : ");
    QString first = translate(QStringLiteral("Status Bar")) + sep + texts.status;
    if (!texts.status.isEmpty() || texts.blankAfterEmptyStatus)
        first += QLatin1Char(' ');
    panels[0]->setText(first);
    panels[1]->setText(translate(QStringLiteral("Model")) + sep + texts.model + QLatin1Char(' '));
    if (!texts.version.isEmpty())
        panels[2]->setText(translate(QStringLiteral("DBVersion")) + sep + texts.version + QLatin1Char(' '));
    setPanel(panels[3], QStringLiteral("Min Value"), texts.minimum, translate);
    setPanel(panels[4], QStringLiteral("Max Value"), texts.maximum, translate);
    if (texts.writeStep)
        setPanel(panels[5], QStringLiteral("Step Value"), texts.step, translate);
    // The last-action panel holds the last action in force also while a
    // status hides it, so that it never shows one the data no longer have.
    if (!texts.lastAction.isEmpty())
        panels[6]->setText(texts.lastAction + QLatin1Char(' '));
    if (!texts.lastAction.isEmpty() && (texts.status.isEmpty() || !texts.lastActionOnlyWithoutStatus))
        panels[6]->show();
    else
        panels[6]->hide();
}

void PlacePage(QWidget* page, QWidget* treeWindow, QWidget* tree, const PagePlacement& placement)
{
    if (!page)
        return;
    const double dpi = plat::ScreenLogicalDpi();
    QWidget* pageWindow = outerWindow(page);
    // A page area scrolled for the page closed before (a tall page, a
    // field brought into view) is scrolled back first, so the place in view
    // is the place on its contents: the area would else take its scroll
    // range in later and move this page down and right by what the closed
    // one was scrolled, below a blank band.
    if (QWidget* viewport = pageWindow->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(viewport->parentWidget()); area && area->viewport() == viewport) {
            area->horizontalScrollBar()->setValue(0);
            area->verticalScrollBar()->setValue(0);
        }
    int leftTwips = placement.left;
    if (treeWindow && tree && placement.besideTree)
        leftTwips += plat::PixelsToTwips(tree->width(), dpi);
    QPoint at(plat::TwipsToPixels(leftTwips, dpi), plat::TwipsToPixels(placement.top, dpi));
    if (treeWindow && (tree || !placement.besideTree)) {
        // The place is the tree window's; a page in another area than the
        // tree's (the client area beside the tree) takes the same place on
        // the frame, kept inside its area.
        const QWidget* treeOuter = outerWindow(treeWindow);
        QWidget* area = pageWindow->parentWidget();
        if (!area || treeOuter->parentWidget() == area) {
            at += treeOuter->pos();
        } else {
            at = area->mapFromGlobal(treeOuter->mapToGlobal(at));
            at.setX(std::max(at.x(), 0));
            at.setY(std::max(at.y(), 0));
        }
    }
    pageWindow->move(at);
}

void ShowRecentFileEntries(const clsMRU& list, QMenu* submenu, const std::vector<QAction*>& entries)
{
    const int count = list.Num();
    if (count < 1) {
        submenu->menuAction()->setVisible(false);
        return;
    }
    for (int i = 1; i <= count; ++i) {
        if (static_cast<size_t>(i) >= entries.size())
            break;
        QAction* item = entries[static_cast<size_t>(i)];
        item->setText(QStringLiteral("&%1 %2").arg(i).arg(list.GetDisplayName(i)));
        item->setVisible(true);
    }
    submenu->menuAction()->setVisible(true);
}

void SelectWholeText(QObject* field)
{
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field))
        edit = combo->lineEdit();
    if (edit) {
        edit->setCursorPosition(0);
        edit->setSelection(0, static_cast<int>(edit->text().size()));
        if (edit->text().isEmpty())
            edit->setCursorPosition(0);
        return;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
        spin->selectAll();
        return;
    }
    if (auto* text = qobject_cast<QTextEdit*>(field)) {
        text->selectAll();
        return;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        plain->selectAll();
        return;
    }
    plat::Raise(438, QStringLiteral("Object doesn't support this property or method"));
}

} // namespace app

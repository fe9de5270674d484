// Busy state, status bar and page placement.
#include "pagefunc/BusyState.h"

#include "Globals.h"
#include "common/Application.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/NLS.h"
#include "shell/PageTreeWindow.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace mavek {

namespace {

QWidget* outerWindow(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub;
    return w;
}

void setMenusEnabled(frmMDI& f, bool enabled)
{
    for (QMenu* m : {f.mnuFile, f.mnuEdit, f.mnuHelp, f.mnuRadio})
        m->menuAction()->setEnabled(enabled);
}

// The version text major.minor: "0104" reads 1.04.
QString versionText(const QString& version)
{
    bool ok = false;
    const int major = version.left(2).trimmed().toInt(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
    return QString::number(major) + QLatin1Char('.') + version.right(2);
}

void setPanel(QLabel* panel, const QString& label, const QString& value)
{
    if (value.isEmpty()) {
        panel->hide();
        return;
    }
    panel->setText(NLSFmt(label) + QStringLiteral(" : ") + value + QLatin1Char(' '));
    panel->show();
}

} // namespace

void DisableMenuTreeViewToolBar()
{
    frmMDI* frame = MDIForm();
    frmMain* tree = LoadedMainForm();
    if (frame)
        frame->setCursor(Qt::WaitCursor);
    if (tree)
        tree->setCursor(Qt::WaitCursor);
    if (tree)
        tree->TreeView1->setEnabled(false);
    if (frame) {
        frame->tbrStandard->setEnabled(false);
        frame->tbrRadio->setEnabled(false);
        setMenusEnabled(*frame, false);
        frame->mnuTools->menuAction()->setEnabled(false);
    }
    plat::DoEvents();
}

void EnableMenuTreeViewToolBar()
{
    frmMDI* frame = MDIForm();
    frmMain* tree = LoadedMainForm();
    if (frame) {
        frame->tbrStandard->setEnabled(true);
        setMenusEnabled(*frame, true);
        frame->tbrRadio->setEnabled(true);
        frame->mnuTools->menuAction()->setEnabled(true);
    }
    if (tree)
        tree->TreeView1->setEnabled(true);
    if (frame)
        frame->unsetCursor();
    if (tree)
        tree->unsetCursor();
}

void UpdateStatusBar(QString minimum, QString maximum, QString step, QString status)
{
    frmMDI* frame = MDIForm();
    if (!frame)
        return;
    QLabel* p1 = frame->StatusPanel(1);
    if (status.isEmpty())
        p1->setText(NLSFmt(QStringLiteral("Status Bar")) + QStringLiteral(" : "));
    else
        p1->setText(NLSFmt(QStringLiteral("Status Bar")) + QStringLiteral(" : ") + status + QLatin1Char(' '));
    frame->StatusPanel(2)->setText(NLSFmt(QStringLiteral("Model")) + QStringLiteral(" : ") +
                                   app::AppGetRadioModel(g_RadioModel) + QLatin1Char(' '));
    frame->StatusPanel(3)->setText(NLSFmt(QStringLiteral("DBVersion")) + QStringLiteral(" : ") +
                                   versionText(g_DatabaseVersion) + QLatin1Char(' '));
    setPanel(frame->StatusPanel(4), QStringLiteral("Min Value"), minimum);
    setPanel(frame->StatusPanel(5), QStringLiteral("Max Value"), maximum);
    setPanel(frame->StatusPanel(6), QStringLiteral("Step Value"), step);
    QLabel* p7 = frame->StatusPanel(7);
    if (!g_LastAction.isEmpty() && status.isEmpty()) {
        p7->setText(g_LastAction + QLatin1Char(' '));
        p7->show();
    } else {
        p7->hide();
    }
}

void PositionForm(QWidget* page)
{
    if (!page)
        return;
    const double dpi = plat::ScreenLogicalDpi();
    int topTwips = 100;
    int leftTwips = 100;
    if (frmMain* tree = LoadedMainForm()) {
        const QWidget* treeWindow = outerWindow(tree);
        topTwips = plat::PixelsToTwips(treeWindow->y(), dpi) + 100;
        leftTwips = plat::PixelsToTwips(tree->TreeView1->width(), dpi) + plat::PixelsToTwips(treeWindow->x(), dpi) + 100;
    }
    outerWindow(page)->move(plat::TwipsToPixels(leftTwips, dpi), plat::TwipsToPixels(topTwips, dpi));
}

void Highlight(QObject* field)
{
    try {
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
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("Highlight"));
    }
}

void DelayWithEvents(double seconds)
{
    try {
        if (!(seconds > 0))
            return;
        plat::DelayWithEvents(static_cast<int>(seconds * 1000.0 + 0.5));
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("DelayWithEvents"));
    }
}

} // namespace mavek

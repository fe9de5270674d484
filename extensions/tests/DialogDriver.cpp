/*
 * Plays a list of steps against the active modal widget while the test itself is blocked in the
 * call that opened the dialog. The timer of DialogScript calls Tick, which hands the widget to the
 * current step and moves on once the step returns true. The factories build such steps, and the
 * free helpers act on the dialog's child widgets, found by type or object name. A script must be
 * constructed before the dialog is opened, because the opening call returns only after the dialog
 * has closed.
 */
#include "DialogDriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include <gtest/gtest.h>

namespace exttest {

// The deadline counts from construction, so time spent before the dialog appears is part of it.
DialogScript::DialogScript(std::vector<Step> steps, int deadlineMs)
    : m_steps(std::move(steps))
    , m_deadline(QDateTime::currentMSecsSinceEpoch() + deadlineMs)
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    m_timer.start();
}

DialogScript::~DialogScript()
{
    m_timer.stop();
}

// Runs at most one step per tick, which lets the dialog's event loop work between two steps.
void DialogScript::Tick()
{
    if (Finished()) {
        // A dialog that stays open after the last step is closed after a
        // while, and fails the test.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            m_lingering = 0;
            return;
        }
        // Zero means that no dialog is being timed: the first tick that finds one stores the time,
        // and later ticks compare against it.
        if (!m_lingering) {
            m_lingering = QDateTime::currentMSecsSinceEpoch();
        } else if (QDateTime::currentMSecsSinceEpoch() - m_lingering > 3000) {
            ADD_FAILURE() << "a dialog stayed open after the script: " << modal->metaObject()->className() << " "
                          << modal->windowTitle().toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            m_lingering = 0;
        }
        return;
    }
    if (QDateTime::currentMSecsSinceEpoch() > m_deadline) {
        // Stopped first, so the missed deadline is reported once and no further step runs.
        m_timer.stop();
        ADD_FAILURE() << "dialog script stopped at step " << m_next << " of " << m_steps.size();
        // Rejecting a nested dialog makes the one below it active, so the loop closes them from
        // the innermost outwards.
        while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    // A step that returns false is called again on the next tick, so it must bear repeated calls.
    if (m_steps[m_next](modal))
        ++m_next;
}

DialogScript::Step Accept()
{
    return [](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return false;
        dialog->accept();
        return true;
    };
}

DialogScript::Step Reject()
{
    return [](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return false;
        dialog->reject();
        return true;
    };
}

DialogScript::Step WaitFor(std::function<bool()> done)
{
    return [done](QWidget* modal) { return modal && done(); };
}

DialogScript::Step Do(std::function<void(QWidget*)> action)
{
    // Done as soon as the action has run, whatever the action achieved; an action that may have to
    // be retried needs a step of its own.
    return [action](QWidget* modal) {
        if (!modal || !modal->isVisible())
            return false;
        action(modal);
        return true;
    };
}

DialogScript::Step ChooseFile(const QString& name)
{
    return Do([name](QWidget* modal) {
        TypeFileName(modal, name);
        Confirm(modal);
    });
}

QFileDialog* AsFileDialog(QWidget* modal)
{
    return qobject_cast<QFileDialog*>(modal);
}

void TypeFileName(QWidget* modal, const QString& text)
{
    // As typed into the focused box: a file selected in the list (the
    // proposed name of a file that exists) is let go, and the typed name
    // is the dialog's choice.
    if (auto* view = modal->findChild<QListView*>(QStringLiteral("listView")))
        if (view->selectionModel())
            view->selectionModel()->clearSelection();
    if (auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        edit->setText(text);
}

bool Highlight(QWidget* modal, const QString& path)
{
    auto* view = modal->findChild<QListView*>(QStringLiteral("listView"));
    auto* model = modal->findChild<QFileSystemModel*>();
    if (!view || !model)
        return false;
    const QModelIndex index = model->index(path);
    if (!index.isValid())
        return false;
    view->setCurrentIndex(index);
    return true;
}

void ChooseNextType(QWidget* modal)
{
    // A key press is sent because QComboBox emits its activated signal for user input, not for an
    // index set by code.
    if (auto* combo = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(combo, &key);
    }
}

void Confirm(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->accept();
}

void ClickButton(QWidget* modal, bool ok)
{
    // Buttons are found by role, so the label (Open, Save, OK) does not matter; without a match
    // nothing is clicked.
    const auto boxes = modal->findChildren<QDialogButtonBox*>();
    for (QDialogButtonBox* box : boxes) {
        const auto buttons = box->buttons();
        for (QAbstractButton* b : buttons) {
            const auto role = box->buttonRole(b);
            if ((ok && role == QDialogButtonBox::AcceptRole) || (!ok && role == QDialogButtonBox::RejectRole)) {
                b->click();
                return;
            }
        }
    }
}

int EventLog::Count(const QString& prefix) const
{
    int n = 0;
    for (const QString& e : events)
        if (e.startsWith(prefix))
            ++n;
    return n;
}

} // namespace exttest

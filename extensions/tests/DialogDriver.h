#pragma once
// Drives the modal dialogs that the library opens: a script of steps runs
// on a timer inside the dialog's modal loop. Each step is tried every few
// milliseconds with the modal widget on screen (null when there is none)
// until it reports that it is done; then the next step follows. A script
// that has not finished by its deadline closes every modal dialog and
// fails the test, and so does a dialog that stays open after the last
// step, so no dialog is ever left open.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QFileDialog;

namespace exttest {

class DialogScript {
public:
    using Step = std::function<bool(QWidget* modal)>;
    explicit DialogScript(std::vector<Step> steps, int deadlineMs = 15000);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    bool Finished() const { return m_next >= m_steps.size(); }

private:
    void Tick();
    std::vector<Step> m_steps;
    size_t m_next = 0;
    QTimer m_timer;
    qint64 m_deadline;
    qint64 m_lingering = 0;
};

// Common steps.
DialogScript::Step Accept();  // confirms the modal dialog
DialogScript::Step Reject();  // cancels it
// Waits until `done` holds (the modal dialog must be on screen).
DialogScript::Step WaitFor(std::function<bool()> done);
// Runs `action` once on the modal dialog.
DialogScript::Step Do(std::function<void(QWidget*)> action);

// File dialog operations, as a user would do them.
QFileDialog* AsFileDialog(QWidget* modal);
void TypeFileName(QWidget* modal, const QString& text);
// Highlights `path` in the file list; false while the list does not show it yet.
bool Highlight(QWidget* modal, const QString& path);
// Chooses the next entry of the file-type list.
void ChooseNextType(QWidget* modal);
// Confirms the modal dialog as its OK button does.
void Confirm(QWidget* modal);
// A file dialog's step: the name (or path) typed, the dialog confirmed.
DialogScript::Step ChooseFile(const QString& name);
// Clicks the dialog button with the given role (OK, Cancel).
void ClickButton(QWidget* modal, bool ok);

// Records the events of a cCommonDialog as texts ("InitDialog",
// "FileChange b.v47p", ...).
struct EventLog {
    QStringList events;
    bool Has(const QString& e) const { return events.contains(e); }
    int Count(const QString& prefix) const;
};

} // namespace exttest

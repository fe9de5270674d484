#pragma once
// What the programs' print dialogs (frmPrint) share: the sections offered
// for the radio on the left, the chosen ones in print order on the right,
// the four buttons that move them (and the double clicks), Cancel, and
// Print's frame: nothing chosen is said and the dialog stays; otherwise the
// program's own checks, the program's run under the wait pointer, and the
// dialog closes. A program gives its captions, its offer, its traps and its
// run, and adds its own controls beside the lists.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;

namespace app {

struct PrintSelectionSetup {
    // The captions above the two lists (English; the load translates them).
    QString availableCaption;
    QString selectedCaption;
    // The translated names of the sections offered now, in table order.
    std::function<QStringList()> offered;
    // Runs an event handler: a failure it lets through is reported with the
    // location (the handler's name).
    std::function<void(const QString& location, const std::function<void()>& handler)> atBoundary;
    // Runs a step of Print: a failure is reported as the program reports
    // Print's failures.
    std::function<void(const std::function<void()>& step)> printTrap;
    // Shows an information message of an English text, translated.
    std::function<void(const QString& english)> inform;
    // Translates the dialog's captions.
    std::function<void(QWidget* dialog)> translate;
};

class PrintSelectionDialog : public QWidget {
    Q_OBJECT
public:
    explicit PrintSelectionDialog(PrintSelectionSetup setup, QWidget* parent = nullptr);

    // Appends the offered sections (translated, in table order) to a list;
    // the list is not cleared first.
    void LoadPrinterSelections(QListWidget* list);
    // The chosen sections, in print order.
    QStringList SelectedSections() const;

    // The load: captions translated, the offer in the available list, "<"
    // and "<<" disabled, then the program's own controls (LoadControls).
    // The program's dialog calls it when its controls are made.
    void Form_Load();
    void cmdSelectOne_Click();
    void cmdSelectAll_Click();
    void cmdDeSelectOne_Click();
    void cmdDeSelectAll_Click();
    void cmdInitiatePrint_Click();
    void cmdClose_Click();

    QLabel* lblPrintSections = nullptr;
    QListWidget* lstPrintSections = nullptr;
    QLabel* lblSelectedSections = nullptr;
    QListWidget* lstSelectedSections = nullptr;
    QPushButton* cmdSelectOne = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdDeSelectOne = nullptr;
    QPushButton* cmdDeSelectAll = nullptr;
    QPushButton* cmdInitiatePrint = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    // The grid the lists stand in (row 1: available list, moves, chosen
    // list); a program's controls go in column 3 or row 2.
    QGridLayout* Layout() const { return m_grid; }
    // The program's part of the load.
    virtual void LoadControls() {}
    // The program's checks before a print, with their messages; false
    // keeps the dialog open.
    virtual bool ReadyToPrint() { return true; }
    // The report written and printed (under the wait pointer).
    virtual void RunPrint() = 0;
    // After the run, the normal pointer back, before the dialog closes.
    virtual void PrintFinished() {}

private:
    PrintSelectionSetup m_setup;
    QGridLayout* m_grid = nullptr;
};

// The program's one print dialog: shown modeless and without owner, made
// when none is loaded, else the loaded one brought up.
void ShowModeless(QWidget* dialog);
template <class Dialog>
Dialog* ShowPrintSelections(QPointer<Dialog>& loaded)
{
    if (!loaded)
        loaded = new Dialog;
    ShowModeless(loaded);
    return loaded;
}

} // namespace app

// The print dialogs' section lists, their buttons and Print's frame.
#include "common/PrintSelectionDialog.h"

#include "common/Application.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace app {

namespace {

// Moves the highlighted entry of one list to the end of the other; false
// when none is highlighted.
bool moveHighlighted(QListWidget* from, QListWidget* to)
{
    // currentRow can name an entry that is not highlighted, and is -1 when there is none, so the
    // row, the item and its selection are tested before anything moves.
    const int row = from->currentRow();
    if (row < 0 || !from->item(row) || !from->item(row)->isSelected())
        return false;
    to->addItem(from->item(row)->text());
    // takeItem takes the entry out of the list and leaves it to the caller to free; its text has
    // gone to the other list by then.
    delete from->takeItem(row);
    return true;
}

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// Builds and connects the widgets but does not load them: LoadControls is virtual, and a call made
// during this constructor would not reach the derived dialog's version.
PrintSelectionDialog::PrintSelectionDialog(PrintSelectionSetup setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("frmPrint"));
    // Closing deletes the dialog, so it must be created with new; the QPointer in
    // ShowPrintSelections then turns null and the next call makes a fresh dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Selections"));
    lblPrintSections = named(new QLabel(m_setup.availableCaption, this), "lblPrintSections");
    lstPrintSections = named(new QListWidget(this), "lstPrintSections");
    lblSelectedSections = named(new QLabel(m_setup.selectedCaption, this), "lblSelectedSections");
    lstSelectedSections = named(new QListWidget(this), "lstSelectedSections");
    cmdSelectOne = named(new QPushButton(QStringLiteral(">"), this), "cmdSelectOne");
    cmdSelectAll = named(new QPushButton(QStringLiteral(">>"), this), "cmdSelectAll");
    cmdDeSelectOne = named(new QPushButton(QStringLiteral("<"), this), "cmdDeSelectOne");
    cmdDeSelectAll = named(new QPushButton(QStringLiteral("<<"), this), "cmdDeSelectAll");
    cmdInitiatePrint = named(new QPushButton(QStringLiteral("&Print"), this), "cmdInitiatePrint");
    cmdClose = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdClose");
    for (QListWidget* list : {lstPrintSections, lstSelectedSections})
        list->setSelectionMode(QAbstractItemView::SingleSelection);

    m_grid = new QGridLayout(this);
    m_grid->addWidget(lblPrintSections, 0, 0);
    m_grid->addWidget(lblSelectedSections, 0, 2);
    m_grid->addWidget(lstPrintSections, 1, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {cmdSelectOne, cmdSelectAll, cmdDeSelectOne, cmdDeSelectAll})
        moves->addWidget(b);
    moves->addStretch();
    m_grid->addLayout(moves, 1, 1);
    m_grid->addWidget(lstSelectedSections, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdInitiatePrint);
    buttons->addWidget(cmdClose);
    // Row 2 is left empty and the buttons span four columns, so controls a program puts in row 2
    // or column 3 stay above them.
    m_grid->addLayout(buttons, 3, 0, 1, 4);

    connect(cmdSelectOne, &QPushButton::clicked, this, [this] { cmdSelectOne_Click(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
    connect(cmdDeSelectOne, &QPushButton::clicked, this, [this] { cmdDeSelectOne_Click(); });
    connect(cmdDeSelectAll, &QPushButton::clicked, this, [this] { cmdDeSelectAll_Click(); });
    connect(cmdInitiatePrint, &QPushButton::clicked, this, [this] { cmdInitiatePrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(lstPrintSections, &QListWidget::itemDoubleClicked, this, [this] { cmdSelectOne_Click(); });
    connect(lstSelectedSections, &QListWidget::itemDoubleClicked, this, [this] { cmdDeSelectOne_Click(); });
}

void PrintSelectionDialog::LoadPrinterSelections(QListWidget* list)
{
    // The offer is asked for anew at each call, so a reload shows the sections offered at that
    // moment.
    m_setup.atBoundary(QStringLiteral("LoadPrinterSelections"), [this, list] { list->addItems(m_setup.offered()); });
}

QStringList PrintSelectionDialog::SelectedSections() const
{
    QStringList chosen;
    for (int i = 0; i < lstSelectedSections->count(); ++i)
        chosen << lstSelectedSections->item(i)->text();
    return chosen;
}

void PrintSelectionDialog::Form_Load()
{
    // LoadControls comes last, so the program's own part finds the lists filled and may change the
    // button states set here.
    m_setup.atBoundary(QStringLiteral("Form Print Load Event"), [this] {
        m_setup.translate(this);
        LoadPrinterSelections(lstPrintSections);
        cmdDeSelectOne->setEnabled(false);
        cmdDeSelectAll->setEnabled(false);
        LoadControls();
    });
}

void PrintSelectionDialog::cmdSelectOne_Click()
{
    m_setup.atBoundary(QStringLiteral("cmdSelectOne_Click"), [this] {
        // The move-back buttons change only after a real move; a click with nothing highlighted
        // leaves them as they are.
        if (moveHighlighted(lstPrintSections, lstSelectedSections)) {
            cmdDeSelectOne->setEnabled(true);
            cmdDeSelectAll->setEnabled(true);
        }
    });
}

void PrintSelectionDialog::cmdSelectAll_Click()
{
    m_setup.atBoundary(QStringLiteral("cmdSelectAll_Click"), [this] {
        // Every section, in the table's order, whatever order was built.
        lstSelectedSections->clear();
        // Loading appends, hence the clear before it: with B chosen out of A, B, C the list would
        // otherwise read B, A, B, C.
        LoadPrinterSelections(lstSelectedSections);
        lstPrintSections->clear();
        cmdDeSelectOne->setEnabled(true);
        cmdDeSelectAll->setEnabled(true);
    });
}

// The entry goes to the end of the available list, not back to its place in the table: A, C and a
// returned B read A, C, B.
void PrintSelectionDialog::cmdDeSelectOne_Click()
{
    m_setup.atBoundary(QStringLiteral("cmdDeSelectOne_Click"),
                       [this] { moveHighlighted(lstSelectedSections, lstPrintSections); });
}

void PrintSelectionDialog::cmdDeSelectAll_Click()
{
    m_setup.atBoundary(QStringLiteral("cmdDeSelectAll_Click"), [this] {
        // Both lists are emptied and the offer loaded again, which brings back the table's order
        // after single moves have changed it.
        lstSelectedSections->clear();
        lstPrintSections->clear();
        LoadPrinterSelections(lstPrintSections);
        cmdDeSelectOne->setEnabled(false);
        cmdDeSelectAll->setEnabled(false);
    });
}

void PrintSelectionDialog::cmdInitiatePrint_Click()
{
    if (lstSelectedSections->count() == 0) {
        m_setup.printTrap([this] { m_setup.inform(QStringLiteral("Please select sections to be printed.")); });
        return;
    }
    // Stays false when ReadyToPrint fails and the trap keeps the failure, so a failed check also
    // leaves the dialog open.
    bool ready = false;
    m_setup.printTrap([this, &ready] { ready = ReadyToPrint(); });
    if (!ready)
        return;
    setCursor(Qt::WaitCursor);
    m_setup.printTrap([this] { RunPrint(); });
    // A failure of RunPrint that its trap keeps does not end the handler: the pointer comes back,
    // PrintFinished runs and the dialog closes.
    unsetCursor();
    m_setup.printTrap([this] { PrintFinished(); });
    close();
}

void PrintSelectionDialog::cmdClose_Click()
{
    m_setup.atBoundary(QStringLiteral("cmdClose_Click"), [this] {
        lstSelectedSections->clear();
        close();
    });
}

void ShowModeless(QWidget* dialog)
{
    AppShowForm(dialog, 0, nullptr);
    // Showing a window that is already visible does not bring it forward, so a loaded dialog is
    // raised and activated explicitly.
    dialog->raise();
    dialog->activateWindow();
}

} // namespace app

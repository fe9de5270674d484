// The print dialog and its report assembly.
#include "report/PrintDialog.h"

#include "Globals.h"
#include "common/Application.h"
#include "pagefunc/BusyState.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Dictionary.h"
#include "report/Report.h"
#include "shell/NLS.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace mavek {

namespace {

QPointer<frmPrint> g_dialog;

// Moves the highlighted entry of one list to the end of the other; false
// when none is highlighted.
bool moveHighlighted(QListWidget* from, QListWidget* to)
{
    const int row = from->currentRow();
    if (row < 0 || !from->item(row) || !from->item(row)->isSelected())
        return false;
    to->addItem(from->item(row)->text());
    delete from->takeItem(row);
    return true;
}

} // namespace

frmPrint::frmPrint(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrint"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Selections"));
    const auto named = [](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    lblPrintSections = named(new QLabel(QStringLiteral("Data Sections available for Print"), this), "lblPrintSections");
    lstPrintSections = named(new QListWidget(this), "lstPrintSections");
    lblSelectedSections = named(new QLabel(QStringLiteral("Selected Sections for Print"), this), "lblSelectedSections");
    lstSelectedSections = named(new QListWidget(this), "lstSelectedSections");
    cmdSelectOne = named(new QPushButton(QStringLiteral(">"), this), "cmdSelectOne");
    cmdSelectAll = named(new QPushButton(QStringLiteral(">>"), this), "cmdSelectAll");
    cmdDeSelectOne = named(new QPushButton(QStringLiteral("<"), this), "cmdDeSelectOne");
    cmdDeSelectAll = named(new QPushButton(QStringLiteral("<<"), this), "cmdDeSelectAll");
    cmdInitiatePrint = named(new QPushButton(QStringLiteral("&Print"), this), "cmdInitiatePrint");
    cmdClose = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdClose");
    for (QListWidget* list : {lstPrintSections, lstSelectedSections})
        list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblPrintSections, 0, 0);
    grid->addWidget(lblSelectedSections, 0, 2);
    grid->addWidget(lstPrintSections, 1, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {cmdSelectOne, cmdSelectAll, cmdDeSelectOne, cmdDeSelectAll})
        moves->addWidget(b);
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    grid->addWidget(lstSelectedSections, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdInitiatePrint);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 2, 0, 1, 3);

    connect(cmdSelectOne, &QPushButton::clicked, this, [this] { cmdSelectOne_Click(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
    connect(cmdDeSelectOne, &QPushButton::clicked, this, [this] { cmdDeSelectOne_Click(); });
    connect(cmdDeSelectAll, &QPushButton::clicked, this, [this] { cmdDeSelectAll_Click(); });
    connect(cmdInitiatePrint, &QPushButton::clicked, this, [this] { cmdInitiatePrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(lstPrintSections, &QListWidget::itemDoubleClicked, this, [this] { cmdSelectOne_Click(); });
    connect(lstSelectedSections, &QListWidget::itemDoubleClicked, this, [this] { cmdDeSelectOne_Click(); });
    Form_Load();
}

void frmPrint::LoadPrinterSelections(QListWidget* list)
{
    AtBoundary(QStringLiteral("LoadPrinterSelections"), [list] { list->addItems(OfferedSections()); });
}

void frmPrint::Form_Load()
{
    AtBoundary(QStringLiteral("Form Print Load Event"), [this] {
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        LoadPrinterSelections(lstPrintSections);
        cmdDeSelectOne->setEnabled(false);
        cmdDeSelectAll->setEnabled(false);
    });
}

void frmPrint::cmdSelectOne_Click()
{
    AtBoundary(QStringLiteral("cmdSelectOne_Click"), [this] {
        if (moveHighlighted(lstPrintSections, lstSelectedSections)) {
            cmdDeSelectOne->setEnabled(true);
            cmdDeSelectAll->setEnabled(true);
        }
    });
}

void frmPrint::cmdSelectAll_Click()
{
    AtBoundary(QStringLiteral("cmdSelectAll_Click"), [this] {
        // Every section, in the table's order, whatever order was built.
        lstSelectedSections->clear();
        LoadPrinterSelections(lstSelectedSections);
        lstPrintSections->clear();
        cmdDeSelectOne->setEnabled(true);
        cmdDeSelectAll->setEnabled(true);
    });
}

void frmPrint::cmdDeSelectOne_Click()
{
    AtBoundary(QStringLiteral("cmdDeSelectOne_Click"), [this] { moveHighlighted(lstSelectedSections, lstPrintSections); });
}

void frmPrint::cmdDeSelectAll_Click()
{
    AtBoundary(QStringLiteral("cmdDeSelectAll_Click"), [this] {
        lstSelectedSections->clear();
        lstPrintSections->clear();
        LoadPrinterSelections(lstPrintSections);
        cmdDeSelectOne->setEnabled(false);
        cmdDeSelectAll->setEnabled(false);
    });
}

void frmPrint::CreatePrintData()
{
    QStringList chosen;
    for (int i = 0; i < lstSelectedSections->count(); ++i)
        chosen << lstSelectedSections->item(i)->text();
    mavek::CreatePrintData(chosen);
}

void frmPrint::cmdInitiatePrint_Click()
{
    if (lstSelectedSections->count() == 0) {
        AtBoundary(QStringLiteral("cmdInitiatePrint - Print Form"),
                   [] { NLSMsgBox(NLSFmt(QStringLiteral("Please select sections to be printed.")), 64); });
        return;
    }
    setCursor(Qt::WaitCursor);
    AtBoundary(QStringLiteral("cmdInitiatePrint - Print Form"), [this] {
        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Printing...")));
        CreatePrintData();
        GoPrint();
    });
    unsetCursor();
    AtBoundary(QStringLiteral("cmdInitiatePrint - Print Form"), [] { UpdateStatusBar(); });
    close();
}

void frmPrint::cmdClose_Click()
{
    AtBoundary(QStringLiteral("cmdClose_Click"), [this] {
        lstSelectedSections->clear();
        close();
    });
}

void ShowPrintDialog()
{
    if (!g_dialog)
        g_dialog = new frmPrint;
    app::AppShowForm(g_dialog, 0, nullptr);
    g_dialog->raise();
    g_dialog->activateWindow();
}

frmPrint* LoadedPrintDialog() { return g_dialog.data(); }

} // namespace mavek

/*
 * Lets the user pick a printer font from a list filled when the dialog is constructed. A click on
 * an entry passes its name straight to the printer object, without waiting for OK. The two buttons
 * record in the shared flag g_PrintCancelled whether printing goes on, and close the dialog.
 */
#include "shell/PrintOptions.h"

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "shell/Printer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mavek {

frmPrintOptions::frmPrintOptions(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintOptions"));
    setWindowTitle(QStringLiteral("Print Options"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Select a printer font:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lstFonts = new QListWidget(this);
    lstFonts->setObjectName(QStringLiteral("lstFonts"));
    Label1->setBuddy(lstFonts);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addWidget(Label1);
    layout->addWidget(lstFonts, 1);
    layout->addLayout(buttons);
    connect(lstFonts, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        AtBoundary(QStringLiteral("Print Options lstFonts_Click"), [&] { lstFonts_Click(lstFonts->row(item)); });
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrintOptions::cmdCancel_Click);
    // Has to come last: it translates the window and fills lstFonts, so the widgets must exist by
    // then.
    Form_Load();
}

void frmPrintOptions::Form_Load()
{
    try {
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        if (parentWidget())
            setWindowIcon(parentWidget()->windowIcon());
        setCursor(Qt::WaitCursor);
        lstFonts->clear();
        const int count = Printer().FontCount();
        for (int i = 0; i < count; ++i)
            lstFonts->addItem(Printer().Fonts(i));
        // No row starts out selected, so the printer's font is left alone until the user clicks
        // one.
        lstFonts->setCurrentRow(-1);
        unsetCursor();
    } catch (...) {
        // The wait cursor is taken back before the rethrow, so it does not stay on in debug mode
        // either.
        unsetCursor();
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("Form_Load"));
    }
}

// The entry's text is the font name as Form_Load read it from the printer, so it can be handed
// back unchanged. An index outside the list is ignored.
void frmPrintOptions::lstFonts_Click(int index)
{
    try {
        if (index >= 0 && index < lstFonts->count())
            Printer().SetFontName(lstFonts->item(index)->text());
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("Print Options lstFonts_Click"));
    }
}

// The flag is written before accept() ends the dialog, so code that reacts to the closing already
// finds the new value. cmdCancel_Click keeps the same order with reject().
void frmPrintOptions::cmdOK_Click()
{
    g_PrintCancelled = false;
    accept();
}

void frmPrintOptions::cmdCancel_Click()
{
    g_PrintCancelled = true;
    reject();
}

} // namespace mavek

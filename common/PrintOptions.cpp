/*
 * Lets the user pick the printer's font and confirm or cancel a print. The constructor builds the
 * controls and loads the font list itself, so the setup must be complete when it is passed in. A
 * click on a font sets it on the shared printer at once; OK and Cancel record their answer in the
 * program's printCancelled and close the dialog.
 */
#include "common/PrintOptions.h"

#include "common/Printer.h"
#include "common/ProgramState.h"
#include "common/Trap.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace app {

PrintOptionsSetup ProgramPrintOptions(const QString& prompt, std::function<void(const QString& location)> display)
{
    PrintOptionsSetup setup;
    setup.prompt = prompt;
    // Looks the translator up when the dialog loads, not when the setup is made, so one set in
    // between is used; without one the captions stay as they are.
    setup.translate = [](QWidget* window) {
        if (Program().translator)
            Program().translator->TranslateWindow(window);
    };
    // Takes over the display function, so the setup can outlive this call. Like every reporter
    // here it has to be called while the exception is being handled.
    setup.report = [display = std::move(display)](const QString& location) {
        TrapCaught(Program().debugMode, [&] { display(location); });
    };
    return setup;
}

frmPrintOptions::frmPrintOptions(PrintOptionsSetup setup, QWidget* parent)
    : QDialog(parent)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("frmPrintOptions"));
    setWindowTitle(QStringLiteral("Print Options"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(m_setup.prompt, this);
    Label1->setWordWrap(true);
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
    connect(lstFonts, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstFonts_Click(lstFonts->row(item)); });
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrintOptions::cmdCancel_Click);
    // Last, because it fills lstFonts and translates the captions set above.
    Form_Load();
}

void frmPrintOptions::Form_Load()
{
    try {
        if (m_setup.translate)
            m_setup.translate(this);
        if (parentWidget())
            setWindowIcon(parentWidget()->windowIcon());
        setCursor(Qt::WaitCursor);
        lstFonts->clear();
        const int count = Printer().FontCount();
        for (int i = 0; i < count; ++i)
            lstFonts->addItem(Printer().Fonts(i));
        // No font starts out selected, so OK without a click leaves the printer's font as it was.
        lstFonts->setCurrentRow(-1);
        unsetCursor();
    } catch (...) {
        // Restores the cursor before reporting, as the reporter may throw and the wait cursor
        // would then stay.
        unsetCursor();
        report(QStringLiteral("Form_Load"));
    }
}

// The range test covers the row of -1 that the list gives for an item it does not hold.
void frmPrintOptions::lstFonts_Click(int index)
{
    try {
        if (index >= 0 && index < lstFonts->count())
            Printer().SetFontName(lstFonts->item(index)->text());
    } catch (...) {
        report(QStringLiteral("Print Options lstFonts_Click"));
    }
}

void frmPrintOptions::cmdOK_Click()
{
    // Written before the dialog closes, so the flag is set when the code waiting for the dialog
    // goes on.
    Program().printCancelled = false;
    accept();
}

void frmPrintOptions::cmdCancel_Click()
{
    Program().printCancelled = true;
    reject();
}

// Used from catch blocks only, since it works on the exception in flight.
void frmPrintOptions::report(const QString& location)
{
    if (m_setup.report)
        m_setup.report(location);
    else // no report: the failure stays the pending error for the caller
        TrapCaught(kTrapAlways, [] {});
}

} // namespace app

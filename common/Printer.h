#pragma once
// The printer object of a program: the current printer, its font and a
// document of text lines that goes to the printer when it ends. Every use
// raises 482 when no printer is installed (and no print file is set).

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPrinter;
class QWidget;

namespace app {

class PrinterObject {
public:
    static constexpr long kNoPrinter = 482;
    static constexpr long kPrinterSetUp = 484;

    // The current printer's name ("Print file" while a print file is set).
    QString DeviceName() const;
    // The font: the name the printer reports for the font it uses, which is
    // not the name that was set when the printer has no font of that name.
    QString FontName() const;
    void SetFontName(const QString& name);
    double FontSize() const;
    void SetFontSize(double points);
    bool FontBold() const;
    void SetFontBold(bool bold);
    // The printer's font names, 0 to FontCount() - 1.
    int FontCount() const;
    QString Fonts(int index) const;

    // Adds the text and a line end to the document.
    void Print(const QString& text);
    // Sends the document to the printer and starts a new one. The page is
    // printed inside the printer's printable area (for a print file that of
    // a common printer, a quarter inch from each edge). Each line starts
    // leftMarginTwips from the printable left edge, or nearer to it where
    // the widest line would pass the printable right edge, and lies its
    // font's line spacing plus extraPitchTwips below the one before (1440
    // twips an inch); a line that does not fit on the page starts a new page
    // at its top.
    void EndDoc(int leftMarginTwips = 0, int extraPitchTwips = 0);

    // Where EndDoc puts the pending lines, in device pixels of the sheet:
    // the printable area, and each line's page, left edge, top and bottom.
    struct PlacedLine {
        int page;
        QRect box;
    };
    struct DocLayout {
        QRect paper;
        QRect printable;
        int resolution = 0;
        std::vector<PlacedLine> lines;
    };
    DocLayout LayOutDoc(int leftMarginTwips = 0, int extraPitchTwips = 0) const;
    // The text of the document not yet ended.
    QString PendingText() const { return m_lines.join(QLatin1Char('\n')); }

    // The fonts the printer offers in place of the system's (tests: a list
    // that does not depend on the machine); empty gives back the system's.
    void SetFontFamilies(const QStringList& families) { m_families = families; }

    // The font as it is set, and whether the font the printer uses for it is
    // one of the printer's fonts and of fixed pitch.
    QFont Font() const { return m_font; }
    bool FontIsFixedPitchOffered() const;
    // Sets a printer device up for the current printer (or the PDF file),
    // printing inside its printable area as EndDoc does.
    void SetUpDevice(QPrinter& printer) const;

    // Prints into a PDF file instead of the printer (empty: the printer).
    void SetOutputFileName(const QString& path);
    QString OutputFileName() const { return m_outputFile; }

    // The choice of the printer settings, kept while the program runs and
    // used for every job: the printer (or a PDF file, when the dialog's
    // destination is a file), the paper size and the orientation. A printer
    // that is no longer installed gives way to the system's default.
    struct Choice {
        QString printer; // empty: the system's default
        QString file;    // a PDF file in place of the printer
        QPageSize pageSize;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
    };
    void KeepChoice(const Choice& choice);
    // What a confirmed printer dialog chose.
    static Choice ChoiceOf(const QPrinter& dialogPrinter);
    // A dialog's printer set up with the current choice; without a printer
    // installed, the PDF file.
    void SetUpDialogPrinter(QPrinter& printer) const;

    // No printer installed and no PDF file set: a job needs a file name.
    bool NeedsFileName() const;
    // The PDF file of the next job only (given where no printer is
    // installed); the job's device takes it and clears it.
    void SetJobFileName(const QString& path) { m_jobFile = path; }
    QString JobFileName() const { return m_jobFile; }

    // The system's printers in place of the print system's (tests: queues
    // without a print server); the first is the default. Empty gives the
    // print system's back.
    void SetSystemPrinters(const QStringList& names) { m_systemPrinters = names; }

    // Back to the state at program start (tests).
    void Reset();

private:
    void requirePrinter() const;
    QStringList families() const;
    QStringList installedPrinters() const;
    // The printer of the next job: the chosen one while it is installed,
    // else the system's default (else the first installed).
    QString jobPrinter() const;
    void setUpPrinter(QPrinter& printer) const;

    QFont m_font;
    QStringList m_families;
    QStringList m_lines;
    QString m_outputFile;
    QString m_jobFile;
    QString m_printerName;
    QPageSize m_pageSize;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    bool m_orientationChosen = false;
    QStringList m_systemPrinters;
};

PrinterObject& Printer();

// Sets the printer up for a fixed-pitch listing: "Courier", else "Courier
// New", else whatever font showOptions (the program's print options dialog)
// leaves set; then 10 points, not bold. The cancel flag is cleared first;
// when showOptions sets it, the set-up stops there. Printer failures go on
// to the caller.
void ChooseFixedPitchFont(bool& cancelled, const std::function<void()>& showOptions);
// The same for a report: the size given, and where the printer puts a font
// of fixed pitch that it has in the place of "Courier" (or "Courier New"),
// as fontconfig does, that font is taken without asking.
struct FixedPitchChoice {
    double points = 10;
    bool acceptFixedSubstitute = false;
};
void ChooseFixedPitchFont(bool& cancelled, const std::function<void()>& showOptions, FixedPitchChoice choice);
// The font set-up of a configuration report: without a printer installed
// the PDF file's name is asked first (AskJobFileName; cancelled, cancelled
// is set and nothing said); then the choice above at 8 points, a
// fixed-pitch substitute taken. A printer that cannot be used at all, or
// whose settings cannot be read, gives noPrinter its message ("There are no
// printers installed." or "The printer is incorrectly set up.", to be
// translated) and sets cancelled; any other failure goes on to the caller.
// True when the font came from showOptions (and was not cancelled).
bool ChooseReportFont(bool& cancelled, const std::function<void()>& showOptions,
                      const std::function<void(const QString& message)>& noPrinter);

class CommonDialogControl;

// A File menu command that needs the printer: the current printer's name is
// read (with fileWithoutPrinter, only where a printer is installed), then
// the command runs. No printer installed or set up: noPrinter
// (which shows the program's message); any other failure of either is
// handed to failed (inside the catch block).
void WithPrinter(const std::function<void()>& command, const std::function<void()>& noPrinter,
                 const std::function<void()>& failed, bool fileWithoutPrinter = false);

// A job's PDF file where no printer is installed: the user is asked for the
// file's name (a save dialog "Print to PDF File" of PDF files over owner,
// starting in the folder of the user's data files); true when a name was
// given (it is the next job's), false when the user cancelled. A PDF file
// chosen in the printer settings that exists already is replaced only when
// the user says so ("<name> already exists. Do you want to replace it?"):
// No asks a name for this job as above. With a printer, true without
// asking.
bool AskJobFileName(QWidget* owner);

// File > Print: as WithPrinter, but without a printer installed the command
// runs too (its report goes to a PDF file whose name the job asks).
void WithPrintDestination(const std::function<void()>& command, const std::function<void()>& noPrinter,
                          const std::function<void()>& failed);

// The File menu's Printer Settings: the dialog shows the printer set-up with
// its print-to-file destination and the selection choice off, Cancel raising
// nothing; what the user chooses there is kept (PrinterObject::KeepChoice).
// Without a printer installed the dialog offers the PDF file. A printer that
// cannot be set up gives noPrinter (which shows the program's message); any
// other failure is handed to failed (inside the catch block).
void ShowPrinterSettings(CommonDialogControl& dialog, QWidget* owner, const std::function<void()>& noPrinter,
                         const std::function<void()>& failed);

} // namespace app

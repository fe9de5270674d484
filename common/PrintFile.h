#pragma once
// The print file of the configuration reports: a temporary text file that the
// section writers fill one record a line and the renderer reads back.
//
// Record form: a blank record is an empty line; a text is written between
// double quotes, a double quote inside it doubled, so the reader gives it back
// whole (commas and blanks included). Lines end in CR LF. The reader takes a
// quoted line up to its closing quote (a doubled quote read as one); an
// unquoted line up to its first comma, trimmed.
//
// One print run exists at a time: its opener holds the file open as the
// report's output (PrintFileOutput), the writers append to it, the opener
// closes it, then the renderer reads it.

#include <QFile>
#include <QString>
#include <QStringList>

namespace app {

// The marker records around a table block (never printed).
inline const QString kGridStart = QStringLiteral("GRID_START");
inline const QString kGridStop = QStringLiteral("GRID_STOP");
// The file's name and its place: the per-user data folder of the program.
inline const QString kPrintFileName = QStringLiteral("tempPrintFile.prt");
QString PrintFilePath();

// The record line of a text (without its line end), and the text of a line.
QString PrintRecordLine(const QString& text);
QString ReadPrintRecord(const QString& line);
// Every record of a print file, in order; a file that cannot be read raises
// (53 when it does not exist).
QStringList ReadPrintFile(const QString& path);

// The report's output while a run holds it open: created anew (truncated)
// when it is made, closed when it goes. A write that fails raises with the
// file's error; so does a writer called while no run holds the file.
class PrintFileOutput {
public:
    explicit PrintFileOutput(const QString& path = PrintFilePath());
    ~PrintFileOutput();
    PrintFileOutput(const PrintFileOutput&) = delete;
    PrintFileOutput& operator=(const PrintFileOutput&) = delete;

    // Closes the file (the writers then fail); raises when what was written
    // could not be flushed.
    void Close();
    const QString& Path() const { return m_path; }

private:
    friend void PrintBlank();
    friend void PrintText(const QString& text);
    void write(const QByteArray& bytes);

    QString m_path;
    QFile m_file;
};

// The writers' records on the open output: a blank record, a text (an empty
// text gives a blank record).
void PrintBlank();
void PrintText(const QString& text);

// A field line: the label padded with blanks to 40 characters (a longer one
// left whole) and the value directly after it.
QString PrintField(const QString& label, const QString& value);
// A column: the text padded with blanks on the right to the width, never cut.
QString PrintColumn(const QString& text, int width);
// A PIN as the report shows it, the PIN itself never: the marker of no PIN
// ("NONE", or noneText, its translation the page shows) as noneText, an
// empty one as nothing, any other as "****".
QString MaskedPin(const QString& stored, const QString& noneText);
// A rule: the character repeated.
QString PrintRule(QChar c, int length);

} // namespace app

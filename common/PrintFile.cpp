/*
 * Writes the report records to a temporary file and reads them back. PrintFileOutput registers
 * itself in g_output, and the free writer functions find the open file through that pointer, so
 * they take no file argument. Writing and reading share one quoting rule: PrintRecordLine and
 * ReadPrintRecord must change together. Close the output before reading, as written bytes may
 * still be buffered.
 */
#include "common/PrintFile.h"

#include "common/Application.h"
#include "common/HexText.h"
#include "platform/Error.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

const QString kSource = QStringLiteral("Print file");
// Points to the output of the current run without owning it; null when no run has the file open.
PrintFileOutput* g_output = nullptr;

// A missing folder gets an error number of its own; other failures carry the file's error text.
[[noreturn]] void fileFailure(const QFile& file, const QString& path)
{
    if (!QFileInfo(path).absoluteDir().exists())
        plat::Raise(plat::ErrNo::PathNotFound, plat::StandardDescription(plat::ErrNo::PathNotFound), kSource);
    plat::Raise(plat::ErrNo::DeviceIoError, file.errorString(), kSource);
}

} // namespace

QString PrintFilePath() { return AppMakePath({AppUserFolder(), kPrintFileName}); }

// The text a"b becomes "a""b". It must hold no line feed, since ReadPrintFile splits the lines
// before it looks at quotes.
QString PrintRecordLine(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Reads "a""b" as a"b: the doubled quote gives one and is stepped over, the single one ends the
// text. What follows the closing quote is ignored.
QString ReadPrintRecord(const QString& line)
{
    if (line.startsWith(QLatin1Char('"'))) {
        QString text;
        for (qsizetype i = 1; i < line.size(); ++i) {
            if (line[i] != QLatin1Char('"')) {
                text += line[i];
            } else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                text += QLatin1Char('"');
                ++i;
            } else {
                break;
            }
        }
        return text;
    }
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    return (comma < 0 ? line : line.left(comma)).trimmed();
}

QStringList ReadPrintFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        plat::Raise(plat::ErrNo::FileNotFound, plat::StandardDescription(plat::ErrNo::FileNotFound), kSource);
    if (!file.open(QIODevice::ReadOnly))
        fileFailure(file, path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fileFailure(file, path);
    // "x\r\n\r\n" splits into three pieces; dropping just the last empty one keeps the blank
    // record, which still has its CR here.
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // The line end of the last line leaves an empty piece behind it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList records;
    records.reserve(lines.size());
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        records << ReadPrintRecord(line);
    }
    return records;
}

PrintFileOutput::PrintFileOutput(const QString& path)
    : m_path(path)
    , m_file(path)
{
    // Tested before the open, which would truncate the file the running report is writing.
    if (g_output)
        plat::Raise(plat::ErrNo::FileAlreadyOpen, plat::StandardDescription(plat::ErrNo::FileAlreadyOpen), kSource);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fileFailure(m_file, path);
    // Set last: if the constructor raises, the destructor does not run and could not clear the
    // pointer.
    g_output = this;
}

// A failed flush goes unnoticed here; call Close to have it raised.
PrintFileOutput::~PrintFileOutput()
{
    if (g_output == this)
        g_output = nullptr;
}

void PrintFileOutput::Close()
{
    // Cleared first, so the writers are shut off even if the flush below raises. A second Close
    // finds the file closed and returns.
    if (g_output == this)
        g_output = nullptr;
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed)
        fileFailure(m_file, m_path);
}

void PrintFileOutput::write(const QByteArray& bytes)
{
    // A partial write counts as a failure too.
    if (m_file.write(bytes) != bytes.size())
        fileFailure(m_file, m_path);
}

namespace {
PrintFileOutput& output()
{
    if (!g_output)
        plat::Raise(plat::ErrNo::BadFileNameOrNumber, plat::StandardDescription(plat::ErrNo::BadFileNameOrNumber), kSource);
    return *g_output;
}
} // namespace

void PrintBlank() { output().write(QByteArrayLiteral("\r\n")); }

void PrintText(const QString& text) { output().write(PrintRecordLine(text).toUtf8() + QByteArrayLiteral("\r\n")); }

QString PrintColumn(const QString& text, int width) { return PadString(text, false, width, QStringLiteral(" ")); }

QString PrintField(const QString& label, const QString& value) { return PrintColumn(label, 40) + value; }

QString MaskedPin(const QString& stored, const QString& noneText)
{
    if (stored == QLatin1String("NONE") || stored == noneText)
        return noneText;
    // The four stars are fixed, so the PIN's length does not show either.
    return stored.isEmpty() ? QString() : QStringLiteral("****");
}

QString PrintRule(QChar c, int length) { return QString(length, c); }

} // namespace app

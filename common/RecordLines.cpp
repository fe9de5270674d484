/*
 * Builds checksummed record lines from an item's hex data, and checks such lines and takes them
 * apart again. Writing runs from FormatDataToFile through SplitRecordLines, which numbers the
 * lines and closes each with its checksum. Reading starts with ScanRecordLines: LineReader splits
 * the text, RecordLineIntact tests a line by itself and NextRecordCounter tests its place in the
 * item's run. The scan gives back item numbers and line numbers but no item data, which
 * StripRecord takes from a line.
 */
#include "common/RecordLines.h"

#include "common/HexText.h"
#include "platform/Error.h"

#include <QIODevice>

namespace app {

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

QString hex2(int value)
{
    // The table covers one byte: 42 is 2 and 10, so "2A". Other values take the general path below
    // and can come out longer than two digits.
    if (value >= 0 && value <= 255) {
        const QChar digits[2] = {QLatin1Char(kHexDigits[value >> 4]), QLatin1Char(kHexDigits[value & 15])};
        return QString(digits, 2);
    }
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The value of an upper-case hex digit; -1 for any other character.
int upperHexDigit(QChar c) { return c.isLower() ? -1 : HexDigitValue(c); }

// A pair that yields no value counts as 0, so the sum always goes on.
int16_t plainPair(const QString& pair) { return HexByteValue(pair, BadHexDigit::ByteIsZero).value_or(0); }

} // namespace

uint8_t RecordChecksum(const QByteArray& lineBytes)
{
    unsigned sum = 0;
    for (const char c : lineBytes)
        sum += static_cast<unsigned char>(c);
    // The outer modulo turns 256 into 0: a sum of 512 leaves 256 - 0 = 256, which must become 0 to
    // fit a byte.
    return static_cast<uint8_t>((256 - sum % 256) % 256);
}

QString RecordChecksumHex(const QString& hexLine, HexPairValue pairValue)
{
    unsigned sum = 0;
    for (qsizetype i = 0; i < hexLine.size(); i += 2) {
        // A pair of upper-case hex digits (every pair the programs write)
        // is its byte; any other pair is read by the program's own rule.
        const int high = upperHexDigit(hexLine[i]);
        // An odd last digit has no partner; the -1 sends it to pairValue as a text of one
        // character. Such a result counts by its low byte, so -1 adds 255.
        const int low = i + 1 < hexLine.size() ? upperHexDigit(hexLine[i + 1]) : -1;
        if (high >= 0 && low >= 0)
            sum += static_cast<unsigned>(high * 16 + low);
        else
            sum += static_cast<unsigned>(pairValue(hexLine.mid(i, 2)) & 0xFF);
    }
    // Example: "01000141" sums to 1 + 0 + 1 + 65 = 67, and 256 - 67 = 189 gives "BD".
    return hex2(static_cast<int>((256 - sum % 256) % 256));
}

QStringList SplitRecordLines(int item, const QString& hexData, RecordCounter counter,
                             QString (*checksumOf)(const QString& hexLine))
{
    QStringList lines;
    // Here at counts hex characters and bytes counts data bytes, hence the doubling. The checksum
    // is taken over item, counter, length and data, so it is added last.
    auto add = [&](int number, qsizetype at, qsizetype bytes) {
        const QString line = hex2(item) + hex2(number) + hex2(static_cast<int>(bytes)) + hexData.mid(at, 2 * bytes);
        lines << line + (checksumOf ? checksumOf(line) : RecordChecksumHex(line, plainPair));
    };
    const qsizetype total = hexData.size() / 2;
    if (total == 0)
        return lines;
    if (total <= kRecordLineBytes) {
        add(0, 0, total);
        return lines;
    }
    int number = 0;
    qsizetype at = 0;
    qsizetype remaining = total;
    while (remaining >= kRecordLineBytes) {
        add(number, at, kRecordLineBytes);
        remaining -= kRecordLineBytes;
        at += 2 * kRecordLineBytes;
        // This must step as NextRecordCounter does, or ScanRecordLines reports the line as
        // damaged.
        number = number >= counter.last ? counter.restart : number + 1;
    }
    if (remaining != 0)
        add(number, at, remaining);
    return lines;
}

namespace {
QString dataFrom(const QString& line, qsizetype lengthAt, HexPairValue pairValue)
{
    const int bytes = pairValue(line.mid(lengthAt, 2));
    if (bytes < 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    // The length is in bytes and the text in characters: "03" at position 4 takes the six
    // characters from position 6.
    return line.mid(lengthAt + 2, 2 * static_cast<qsizetype>(bytes));
}
} // namespace

QString StripRecord(const QString& recordLine, HexPairValue pairValue) { return dataFrom(recordLine, 4, pairValue); }

QString StripItemListRecord(const QString& listLine, HexPairValue pairValue)
{
    return dataFrom(listLine, 2, pairValue);
}

QString CheckForNewRecordFormat(QString& recordLine)
{
    // One character goes, which leaves an even number of digits again, as RecordLineIntact
    // requires.
    if (!recordLine.isEmpty() && recordLine[0].toLower() == QLatin1Char('f'))
        recordLine.remove(0, 1);
    return recordLine;
}

void FormatDataToFile(QIODevice& file, int item, const QString& hexData, RecordCounter counter,
                      QString (*checksumOf)(const QString& hexLine))
{
    for (const QString& line : SplitRecordLines(item, hexData, counter, checksumOf)) {
        const QByteArray bytes = line.toLatin1() + "\r\n";
        // A short write counts as a failure too. Lines written before it have already gone to the
        // device.
        if (file.write(bytes) != bytes.size())
            plat::Raise(plat::ErrNo::DeviceIoError);
    }
}

LineReader::LineReader(const QString& text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        m_lines << text.mid(start, i - start);
        // CR LF is one line end. Counted as two it would add an empty line after each line, which
        // ScanRecordLines takes for the end of an item's lines.
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A last line without a line end still counts, while a text that ends in one gets no extra
    // empty line.
    if (start < text.size())
        m_lines << text.mid(start);
}

bool RecordLineIntact(const QString& recordLine)
{
    // Eight characters are the four pairs of a line without data. The even size also keeps the
    // read of i + 1 below within the text.
    if (recordLine.size() < 8 || recordLine.size() % 2 != 0)
        return false;
    uint32_t sum = 0;
    uint32_t length = 0;
    for (qsizetype i = 0; i < recordLine.size(); i += 2) {
        // Each pair read where it stands: a reader checks every line of a
        // file before it takes any.
        const int high = HexDigitValue(recordLine[i]);
        const int low = HexDigitValue(recordLine[i + 1]);
        if (high < 0 || low < 0)
            return false;
        const auto byte = static_cast<uint32_t>(high * 16 + low);
        // Position 4 is the third pair, after item and counter.
        if (i == 4)
            length = byte;
        sum += byte;
    }
    // Six characters stand before the data and two after it: a length of 32 needs 6 + 64 + 2 = 72
    // characters.
    return recordLine.size() == 6 + 2 * static_cast<qsizetype>(length) + 2 && sum % 256 == 0;
}

int NextRecordCounter(int previous, RecordCounter counter)
{
    if (previous < 0)
        return 0;
    return previous >= counter.last ? counter.restart : previous + 1;
}

bool IdentityAlone(const RecordLineScan& scan, std::initializer_list<const char*> modelDigits)
{
    if (scan.items != QList<int>{0})
        return false;
    // Position 14 is the fifth data byte, after six characters of item, counter and length. The
    // digits compared are therefore hex pairs, in upper case as identityLine is.
    const QString digit = scan.identityLine.mid(14, 2);
    for (const char* d : modelDigits)
        if (digit == QLatin1String(d))
            return true;
    return false;
}

RecordLineScan ScanRecordLines(const QString& text, RecordLineRules rules)
{
    RecordLineScan scan;
    LineReader in(text);
    if (!in.AtEnd()) {
        const QString first = in.Next();
        if (first.compare(QLatin1String("***"), rules.headerAnyCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0) {
            // The loop condition also takes the "---" line, so the next line read is the first
            // after the header.
            while (!in.AtEnd() && in.Next() != QLatin1String("---")) {
            }
        } else {
            // Without a header the first line is already a record line, so the reader steps back
            // to take it again.
            in.SetPosition(0);
        }
    }
    bool afterRecord = false; // an empty line here is passed over
    int runItem = -1;         // the item of the run of lines the last line belongs to
    int runCounter = -1;      // and its counter
    QString runFirstLine;     // the run's first line
    QList<int> held;          // the items of the configuration (the network) being read
    while (!in.AtEnd()) {
        QString line = in.Next();
        if (line.isEmpty()) {
            // A second empty line in a row, or one before any record, ends the scan. After a
            // single one the run is forgotten, so the next line must carry counter 00.
            if (!afterRecord)
                break;
            afterRecord = false;
            runItem = -1;
            continue;
        }
        CheckForNewRecordFormat(line);
        if (rules.separators && line.compare(QLatin1String("~~~"), Qt::CaseInsensitive) == 0) {
            afterRecord = false;
            runItem = -1;
            continue;
        }
        // This comes before the item and counter are read: it proves that the first four
        // characters exist and are hex digits.
        if (!RecordLineIntact(line)) {
            // Next has already moved past the line, so the position is its number counted from 1.
            scan.damagedLine = in.Position();
            return scan;
        }
        const int item = HexDigitValue(line[0]) * 16 + HexDigitValue(line[1]);
        const int counter = HexDigitValue(line[2]) * 16 + HexDigitValue(line[3]);
        // A line of another item is checked as a first line. Within a run, 00, 01, 03 stops at 03,
        // because 02 was due.
        if (counter != NextRecordCounter(item == runItem ? runCounter : -1, rules.counter)) {
            // The item's first line again right after its lines: the item
            // again.
            if (item == runItem && counter == 0 && line.compare(runFirstLine, Qt::CaseInsensitive) == 0)
                scan.repeatedLine = in.Position();
            else
                scan.damagedLine = in.Position();
            return scan;
        }
        if (item != runItem) {
            // This comes before the test for a repeat; otherwise item 0 of a second network would
            // be reported as one.
            if (rules.networks && item == 0 && held.contains(0))
                held.clear(); // the next network
            if (held.contains(item)) {
                scan.repeatedLine = in.Position();
                return scan;
            }
            held << item;
        }
        if (item != runItem)
            runFirstLine = line;
        runItem = item;
        runCounter = counter;
        // The first item 0 line is kept, even when later networks bring their own.
        if (item == 0 && scan.identityLine.isEmpty())
            scan.identityLine = line.toUpper();
        // Unlike held, this list spans all networks, so an item found in two of them is still
        // listed once.
        if (scan.items.isEmpty() || scan.items.last() != item) {
            if (!scan.items.contains(item))
                scan.items << item;
        }
        afterRecord = true;
    }
    return scan;
}

QString RecordScanRefusalText(const RecordLineScan& scan, qsizetype& line)
{
    // The scan stops at its first finding, so at most one of the two numbers is set; line becomes
    // 0 when neither is.
    line = scan.damagedLine != 0 ? scan.damagedLine : scan.repeatedLine;
    if (scan.damagedLine != 0)
        return QString::fromLatin1(kDamagedDataFileText);
    if (scan.repeatedLine != 0)
        return QString::fromLatin1(kRepeatedItemText);
    return {};
}

} // namespace app

#pragma once
// Record lines, as the data files hold an item and the radio link carries
// it: upper-case hex of the item number, the record counter, the number of
// data bytes (32 a line, the remainder in the last), the data and a checksum
// that brings the sum of all the line's bytes to a multiple of 256.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

class QIODevice;

namespace app {

// How the record counter runs: 00 for the first line, then 01, 02 ... up to
// last, after which it starts again at restart.
struct RecordCounter {
    int last;
    int restart;
};
inline constexpr RecordCounter kCounterTo7F{0x7F, 0x01}; // ... 7F, 01, 02 ...
inline constexpr RecordCounter kCounterToFF{0xFF, 0x00}; // ... FF, 00, 01 ...

inline constexpr int kRecordLineBytes = 32;

// The checksum byte of a line's bytes (item, counter, length, data): 256
// less their sum modulo 256, 0 for a multiple of 256.
uint8_t RecordChecksum(const QByteArray& lineBytes);

// How a program reads one hex pair of a line (its ConHexByteToInt).
using HexPairValue = int16_t (*)(const QString& pair);

// The checksum of a line's hex text as two upper-case hex digits, each pair
// valued by pairValue.
QString RecordChecksumHex(const QString& hexLine, HexPairValue pairValue);

// The record lines of an item's hex data, checksums included (without line
// ends): one line of its own length for at most 32 bytes, otherwise full
// lines of 32 and a last line with the rest. An empty item gives no line.
// The checksums are those of checksumOf when given, else of the plain hex
// reading.
QStringList SplitRecordLines(int item, const QString& hexData, RecordCounter counter,
                             QString (*checksumOf)(const QString& hexLine) = nullptr);

// The checksum of a record line's hex text (GenerateCheckSum of the
// programs, with their pair reading).
inline QString GenerateCheckSum(const QString& hexLine, HexPairValue pairValue)
{
    return RecordChecksumHex(hexLine, pairValue);
}

// The data of a record line: as many bytes as characters 5-6 give (read by
// pairValue), from character 7 on; a line shorter than that gives what it
// holds. A negative count (a failed reading) is an invalid procedure call (5).
QString StripRecord(const QString& recordLine, HexPairValue pairValue);
// The data of a line of the radio's item list: the length in characters
// 3-4, the data from character 5 on.
QString StripItemListRecord(const QString& listLine, HexPairValue pairValue);
// Drops a leading "f" or "F" (the newer record format) in place; the
// line is also the result.
QString CheckForNewRecordFormat(QString& recordLine);

// Writes the record lines of an item to the file, each ending in CR LF (no
// line for an empty item); a write that fails is a device I/O error (57).
void FormatDataToFile(QIODevice& file, int item, const QString& hexData, RecordCounter counter,
                      QString (*checksumOf)(const QString& hexLine) = nullptr);

// The lines of a file's text, CR LF (or a lone CR or LF) ending each, read
// one after the other with a position to step back to.
class LineReader {
public:
    explicit LineReader(const QString& text);
    bool AtEnd() const { return m_pos >= m_lines.size(); }
    QString Next() { return m_lines[m_pos++]; }
    qsizetype Position() const { return m_pos; }
    void SetPosition(qsizetype p) { m_pos = p; }

private:
    QStringList m_lines;
    qsizetype m_pos = 0;
};

// True when a line is whole: an even number of hex digits, at least item,
// counter, length and checksum, a length field that matches the data, and a
// checksum that brings the sum to a multiple of 256.
bool RecordLineIntact(const QString& recordLine);

// How a program's reader walks the lines of a data file's text.
struct RecordLineRules {
    bool headerAnyCase = false; // a first line "***" in any case starts the header
    bool separators = false;    // "~~~" lines (between networks) start no item
    RecordCounter counter = kCounterTo7F; // how the record counter of an item's lines runs
    // Item 0 met again starts the next network, whose items are its own
    // (a file of several networks, each beginning with its identity item).
    bool networks = false;
};

// The record counter of an item's line after one that carried previous
// (-1: the item's first line, which carries 00).
int NextRecordCounter(int previous, RecordCounter counter);

// The record lines a reader takes, line by line as it takes them: after
// the header (a first line "***" up to "---"), until an empty line where an
// item would begin (one empty line after an item's lines is passed over).
struct RecordLineScan {
    // The number (from 1) of the first line that is not whole or whose
    // record counter breaks the run of its item's counters (00, 01, ... from
    // the item's first line); 0 when none is.
    qsizetype damagedLine = 0;
    // The number (from 1) of the first line that starts a run of an item
    // its configuration (its network) held before, or that is the item's
    // first line again right after the item's lines: the item twice;
    // 0 when none is. The scan ends at the first damaged or repeating line.
    qsizetype repeatedLine = 0;
    QList<int> items;          // the item numbers of the whole lines, each once, in file order
    QString identityLine;      // the first line of item 0, in upper case (empty: none)
};

// Whether the records a scan found are an identity item alone (item 0 and
// nothing else), whose model digit (characters 15-16 of the line, the
// fourth character of the model name) is one of modelDigits: a file of
// the program that holds none of a configuration's records. A file of
// another kind is left to the reader, which names it.
bool IdentityAlone(const RecordLineScan& scan, std::initializer_list<const char*> modelDigits);
RecordLineScan ScanRecordLines(const QString& text, RecordLineRules rules);
// What a reader says of a scan that found a damaged line or an item twice
// (kDamagedDataFileText, kRepeatedItemText: the path at %0:s, the line at
// %1:s, for the program's translator to fill in) and that line; empty for
// a scan of whole records, each item once.
QString RecordScanRefusalText(const RecordLineScan& scan, qsizetype& line);

// What a reader says of a file with a damaged line (the path at %0:s, the
// line's number at %1:s).
inline constexpr char kDamagedDataFileText[] =
    "The data file %0:s is damaged: line %1:s is no valid record line. Nothing was loaded.";
// What a reader says of a file that holds an item short of its length (the
// file cut at a line end inside it; the path at %0:s, the item's number at
// %1:s).
inline constexpr char kItemCutShortText[] =
    "The data file %0:s is damaged: item %1:s stops short of its bytes. Nothing was loaded.";
// What a reader says of a file that holds an item longer than its bytes
// (the path at %0:s, the item's number at %1:s).
inline constexpr char kItemLongerText[] =
    "The data file %0:s is damaged: item %1:s is longer than its bytes. Nothing was loaded.";
// What a reader says of a file that holds none of a configuration's records
// (the identity item alone; the path at %0:s).
// What a reader says of a file that holds an item a second time (the path
// at %0:s, the number of the line where it comes again at %1:s).
inline constexpr char kRepeatedItemText[] =
    "The data file %0:s is damaged: line %1:s repeats an item that came before. Nothing was loaded.";
inline constexpr char kNoConfigurationText[] =
    "The data file %0:s is damaged: it holds no records of a configuration. Nothing was loaded.";
// What a reader says of a file that lacks items every file of its program
// holds and that no default may stand for (the path at %0:s, the items'
// numbers at %1:s).
inline constexpr char kItemsMissingText[] =
    "The data file %0:s is damaged: it does not hold the items %1:s. Nothing was loaded.";

} // namespace app

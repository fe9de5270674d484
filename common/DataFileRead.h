#pragma once
// Reading a data file, the same for every reader of the three programs (the
// data-file readers, the open dialog's header preview, the checks whether a
// file is there): regular files only, never more than a bound well above the
// largest configuration any program writes.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace app {

class LineReader;
class clsItem;

// The most bytes a data file may hold.
inline constexpr qint64 kMaxDataFileBytes = 16 * 1024 * 1024;

enum class DataFileRead {
    Read,
    CannotOpen, // missing, or the user may not read it
    NotAFile,   // a device, FIFO, socket or folder
    TooLarge,   // more than kMaxDataFileBytes
    Failed,     // a read error
};

// The bytes of the data file at path. With untilLine given, reading stops
// after the first line that is exactly that text (line end CR LF, CR or LF
// not counted): the header preview reads no further than "---".
DataFileRead ReadDataFileBytes(const QString& path, QByteArray& bytes, const QByteArray& untilLine = {});

// Whether path is a data file a reader takes: a regular file the user may
// read, no larger than kMaxDataFileBytes.
bool DataFileReadable(const QString& path);

// Why the readers refuse the path, as a text that names it at %0:s (for
// the program's translator to fill in): a missing file, one the user may
// not read, a folder, a device, FIFO or socket, a file larger than
// kMaxDataFileBytes. Empty when the readers take it.
QString DataFileRefusalText(const QString& path);

// Whether a data file may be loaded before any data are let go: the path
// is one the readers take (else show is given the reason, its path filled
// in) and records() passes (it shows its own refusal). A failure of either
// is trapped and gives False unless passThrough is set when it comes.
bool DataFileLoadable(const QString& path, const std::function<bool()>& records,
                      const std::function<void(const QString& refusal)>& show, const bool& passThrough);

// --- The record lines of a data file -------------------------------------------

// The lines of the data file at path, placed after its header (a first line
// "***", compared with headerCase, up to the line "---"; a file without it
// starts with its record lines). False when the file is not read.
bool ReadRecordLines(const QString& path, Qt::CaseSensitivity headerCase, LineReader& in);

// How a program's reader takes a record line (a leading "f" of the newer
// record form dropped first): the value of its item number's hex pair, the
// data of the line, and whether "~~~" lines (between networks) end an item.
struct RecordLineReading {
    int16_t (*pairValue)(const QString& pair);
    QString (*data)(QString& line);
    bool separators = false;
};

// The data (upper case) of the lines that follow an item's first line and
// carry the same item number: up to an empty line (used up), or a line of
// another item or a separator (left to be read next).
QString ReadItemRun(LineReader& in, int16_t number, const RecordLineReading& reading);

// --- The shapes of the items ----------------------------------------------------

// How an item shows that it is whole. A file cut at a line end inside an
// item (its last lines gone), a line a byte short, a radio's reply missing
// a line, holds that item short of its length, which its transform would
// read as zeros, as fewer records or as texts cut short.
enum class ItemWhole {
    Size,    // every byte of its size: an item of one record that the writer builds whole
    Records, // whole records: a table of records of one size
    Layout,  // its own layout says so: records or texts of their own lengths
};

// One row of a program's table of its items' shapes, which every reader
// asks: the radio read of each reply, the data-file reader and the QEL
// import. The sizes come from the item as InitialiseItem sets it up at the
// version in force.
struct WholeItemRule {
    int16_t item;
    ItemWhole whole;
    bool (*layoutWhole)(const clsItem& item) = nullptr;
    // The QEL version from which the QEL file's item of the same number
    // has this layout too; -1: a QEL item of its number is judged by its
    // sizes alone.
    int qelFrom = -1;
    // A table that every configuration holds a record of (no record is
    // no table).
    bool recordAtLeast = false;
    // Where its layout ends (the bytes its records or texts take, more
    // than the item holds when they run past its end); the item is whole
    // when that is its length, longer than it when the layout ends before.
    // Asked before layoutWhole.
    int32_t (*layoutEnd)(const clsItem& item) = nullptr;
};

// How an item stands by its rule.
enum class ItemFit {
    Whole,
    Short,  // stops short of its bytes
    Longer, // holds bytes past them
};

// The row of the table for the item; nullptr when it has none.
const WholeItemRule* FindItemRule(const std::vector<WholeItemRule>& rules, int16_t item);

// Whether the item, as a data file holds it, is whole by its rule,
// wherever its last line ends: every byte of its size, whole records, its
// layout whole (or its room filled).
bool ItemHeldWhole(const clsItem& item, const WholeItemRule& rule);

// How the item, as a data file holds it, stands by its rule: what
// ItemHeldWhole asks, and bytes past its whole records (a last record of
// no more than half its bytes) or past the end of its layout make it
// longer.
ItemFit ItemHeldFit(const clsItem& item, const WholeItemRule& rule);

// Whether the item, as the radio gives it, is exactly the item: what
// ItemHeldWhole asks, and not a byte past its size (one record: just its
// size; records or a layout: within its room, but a table the size table
// gives one record of).
bool ItemGivenWhole(const clsItem& item, const WholeItemRule& rule);

// The first item of a data file's text (its header passed as
// ReadRecordLines does, its lines taken as reading takes them, "~~~" lines
// passed over when reading has separators) that is not whole by its rule
// of rules, each run of an item's lines on its own, the item set up by
// InitialiseItem at the sizes in force; -1 when every one is whole.
int16_t FirstItemCutShort(const QString& text, Qt::CaseSensitivity headerCase, const RecordLineReading& reading,
                          const std::vector<WholeItemRule>& rules);

// The first item of a data file's text, as FirstItemCutShort walks it,
// that is not exactly whole by its rule (ItemHeldFit); item -1 when every
// one is.
struct ItemNotWhole {
    int16_t item = -1;
    ItemFit fit = ItemFit::Whole;
};
ItemNotWhole FirstItemNotWhole(const QString& text, Qt::CaseSensitivity headerCase, const RecordLineReading& reading,
                               const std::vector<WholeItemRule>& rules);

// The warning after a data file loaded without some of the items a
// configuration holds (their numbers, in order), translated: they have
// their default values. Empty when none is missing.
QString ItemsNotHeldText(const QList<int16_t>& items);

} // namespace app

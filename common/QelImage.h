#pragma once
// What both programs' QEL imports do with the items of a file before their
// transforms read them.

#include "common/DataFileRead.h"
#include "common/colDBItems.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace app {

// Cuts every item that holds more bytes than its size (as InitialiseItem
// gave it) to that size, so that no item brings more records than the
// radio holds. For each one cut, `log` gets the field name ("QEL item" and
// the number) and what it held and kept, in records for a table item and
// in bytes otherwise ("20000 records", "510 records").
void CutOversizedQelItems(const colDBItems& items,
                          const std::function<void(const QString& field, const QString& found, const QString& kept)>& log);

// The number (from 1) of the first line of a QEL file's text that is no
// record line, as the QEL readers read the text: after the header (a first
// line "***" in any letter case up to the line "---") up to an empty line
// where an item would start (first, or after the empty line that ended an
// item), a leading "f" dropped and, with separators, the network separator
// "~~~" passed over. A record line is hex throughout and holds its item number,
// record counter, length and as many data bytes as the length gives, and
// its counter follows the line before in its item's run (00 first, then
// one more, 01 after 7F or 00 after FF; 00 anew is left to the check of
// repeated items); the checksum is not examined. 0 when every line is one.
qsizetype FirstMalformedQelLine(const QString& text, bool separators);

// The line (from 1) at which an item comes a second time, read as above:
// its records start again at counter 00 right after its first copy, or its
// number starts a second run of records, after another item or parted by
// an empty line (with separators: within its network, where an item that
// comes again at the identity item, item 0, or right after a separator
// starts the next network). 0 when every item comes once.
qsizetype FirstRepeatedQelItemLine(const QString& text, bool separators);

// The first item of an image (its items sized as InitialiseItem sized
// them) that ends short of its length: for an item whose row of the
// program's table of its items' shapes (rules) says the QEL file shares
// its layout from a QEL version at or below qelVersion, its layout not
// whole wherever its last line ends (a file cut at a line end inside it, a
// line a byte short); for another, as a file cut at a line end inside it
// leaves it, its bytes fill whole lines and fall short of its size (an
// item of one record) or end inside a record (a table of records). The
// items of `varying` hold what they hold. -1 when none. The second form
// measures an item of one record by its size at the file's QEL version
// wherever its last line ends (a line a byte short too).
int16_t FirstCutQelItem(const colDBItems& items, std::initializer_list<int16_t> varying,
                        const std::vector<WholeItemRule>& rules, int qelVersion);
int16_t FirstCutQelItem(const colDBItems& items, const std::vector<int16_t>& varying,
                        const std::vector<WholeItemRule>& rules, int qelVersion);

// The refusal of an image with such an item (translated): the file, the
// item, and that nothing was loaded.
QString CutQelItemMessage(const QString& path, int16_t item);

// The refusal of a file with such a line (translated): the file, the line,
// and that nothing was loaded.
QString MalformedQelFileMessage(const QString& path, qsizetype line);

// The refusal of a file without the header that the QEL writers put first
// (a line "***", information lines, a line "---") whose lines are not all
// record lines (read as FirstMalformedQelLine reads them), translated; empty
// when the file has such a header, cannot be read (the reader says why) or
// holds record lines alone, which the reader takes from its first line.
// The file-open dialog and the reader give the same.
QString QelHeaderRefusal(const QString& path, bool separators);

// The check of a QEL file before its reader runs: false after `refuse` had
// the message that it has no header, or of its first line that is no record
// line or that repeats an item (FirstRepeatedQelItemLine). A file that
// cannot be read passes: the reader says why.
bool QelRecordLinesWellFormed(const QString& path, bool separators, const std::function<void(const QString&)>& refuse);

// A headerless QEL file that the readers take from its first line: it can
// be read, has no header (no first line "***"), and holds record lines
// alone (read as FirstMalformedQelLine reads them), one at least. The
// file-open request takes it as the automation's load does.
bool QelRecordsWithoutHeader(const QString& path, bool separators);

// Adds the translated name, followed by "**", to `unsupported` (the list of
// the unsupported-feature warning) unless the list names it already.
void NoteQelUnsupported(const QString& name, QString& unsupported);

// The texts of a QEL radio-message item from byte `first` on, in their
// order: each runs up to the byte 254 that ends it (a last one without it
// up to the item's end); one character a byte.
QStringList QelRadioMessageTexts(const clsItem& item, int32_t first);

// The radio messages of a file that the import passes over (the program
// keeps its own message texts): each text of the file that is not empty and
// differs from the program's own at the same place is named, as "Radio
// Message", its place (from 1) and the text, in `unsupported`.
void NoteQelRadioMessagesPassedOver(const QStringList& fileTexts, const QStringList& ownTexts, QString& unsupported);

// What a file's items hold that no item layout of the program reads: for
// each item of `passedOver` that the file holds, its names are added to
// `unsupported` (the list of the unsupported-feature warning, each name
// translated and followed by "**") unless the list already names them.
void NoteQelItemsPassedOver(const colDBItems& items,
                            std::initializer_list<std::pair<int16_t, std::initializer_list<const char*>>> passedOver,
                            QString& unsupported);

} // namespace app

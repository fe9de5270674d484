#pragma once
// The shapes of the items the program reads from the radio and holds in its
// data files, in one table that every reader asks: the read run and the band
// update window for each reply to "r", the data-file reader for each item of
// a file. A reply or an item that is not of its shape is refused with the
// item named, and nothing of it is taken.

#include "common/DataFileRead.h"
#include "common/LinkWindows.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vesko {

// The radio's items the program asks for in programming mode (their numbers
// as the radio gives them: both numberings), each once.
std::vector<int16_t> RadioItemsRead();

// The shape of the radio's reply to "r" and the item's number: its lines
// (each item's own, counters in order, full lines up to the last) and its
// data exactly the item: the identity item of 26, 32 or 35 bytes, the band
// item of 6, a serial number of 4 (the control board's, or none), the
// calibration item of its version's size. False for an item the program
// never asks for.
bool RadioItemShape(int16_t radioItem, app::ItemReplyShape& shape);

// Whether the lines of the reply to "r" and the item's number (hex) are that
// item whole by its shape. The prompt alone is a whole reply only of an item
// that the radio may hold empty (the control board's serial number).
bool RadioItemReplyWhole(const QString& radioItem, const QStringList& lines);

// The rules of the items a data file holds, by the items' own numbers (the
// identity item 0, the calibration item 99, the band item 999) at the sizes
// in force: each exactly its size (the identity item 32 bytes, or 26 as the
// radio image of a radio of the 26-byte form holds it; the calibration
// item that of its version).
std::vector<app::WholeItemRule> ItemShapes();

// The item a data file's record number holds (0, 99 or 999); -1 for a
// record of no item of this program.
int16_t ItemOfRecord(int16_t record);

// Whether the data of a file's record are its item whole by its rule (at
// the sizes in force: the calibration item's is that of the version the
// file's identity item has just set).
bool RecordHeldWhole(int16_t record, const QString& data);

} // namespace vesko

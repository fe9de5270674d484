#pragma once
// The calibration data file (".v47c"): a header with the comment and the
// information block, then the identity item, the band item and the
// calibration-constants item as checksummed record lines. The same format
// carries the radio image of the read and program runs and the default data.
// An older headerless binary form holding only calibration constants is read
// too.

#include <QString>
#include <cstdint>

class QIODevice;

namespace vesko {

// Record numbers of the items in a file.
inline constexpr int16_t kIdentityRecord = 0x00;
inline constexpr int16_t kBandRecordBelow101 = 0x2A;  // radios that are not trunked, below version 101
inline constexpr int16_t kBandRecord = 0x40;
inline constexpr int16_t kCalibrationRecordBelow101 = 0x2C;
inline constexpr int16_t kCalibrationRecord = 0x47;

// The record numbers of the band and calibration-constants items: a data
// file numbers them by its calibration database version (40 and 47 for a
// trunked radio or version 101 and above, else 2A and 2C); the radio image
// of a program run by the radio's own numbering (RadioUsesNewItemNumbers).
enum class RecordNumbering { OfTheFile, OfTheRadio };

// Writes the current data as a header-form file. The file takes the place
// of an earlier one only when it was written whole; False (reported, by the
// failing transform or with the location "MapDataToFile") otherwise, and an
// earlier file stays as it was. A saved file is on the disk before it takes
// that place; the radio image of a program run (OfTheRadio), read back at
// once, does not wait for the disk.
bool MapDataToFile(const QString& path, RecordNumbering numbering = RecordNumbering::OfTheFile);
// The radio image takes the earlier image's place without freeing the
// earlier one's room on the disk then (a file system that frees it at once
// can take half a millisecond): that is done here, which the program run
// calls while the radio takes a record, and at the latest with the next
// image.
void ReleaseEarlierRadioImage();
// Writes one item as record lines (the counter runs 00 to FF, then 00 again).
void FormatDataToFile(const QString& itemText, int16_t recordNumber, QIODevice& file);
// The checksum of a record line's hex text, as two hex digits.
QString GenerateCheckSum(const QString& line);

// Reads a file of either form into the working database and the radio
// identity. Every record line is checked (hex digits, length field,
// checksum) before the first item is transformed; a damaged line refuses the
// file with its line number. The load is one transaction: a refused file,
// a short calibration item of a header-form file or a failed transform
// leaves the working database and the identity as they were. False then.
bool MapDataFromFile(const QString& path);
// How many loads have replaced the working data so far (each completed
// MapDataFromFile: a data file, the default data, a radio's image): a run
// over the data held sees by it that they were replaced meanwhile.
quint64 WorkingDataLoads();
// The first 131 bytes of an old binary file as 262 hex digits (missing
// bytes count as zero); empty after a reported failure.
QString ConvertOldDataFormatToNew(const QString& path);

} // namespace vesko

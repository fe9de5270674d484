#pragma once
// The data file of the conventional program and the two runs that move a
// whole configuration between it and the working database.

#include <QString>
#include <cstdint>

class QIODevice;

namespace mavek {

// Writes the working database as a data file; failures set g_ErrorLogged
// and g_LastError "Cannot Save data to File". A transform that finds the
// image cannot be built without losing data (it reports and sets
// g_ErrorLogged) fails the save the same way: the file is not written and
// an earlier file of that name stays as it was.
void MapDataToFile(const QString& strFileName);
// Reads a data file into the working database; True when every item was
// read and transformed.
bool MapFileToData(const QString& strFileName);

// The checksum of a record line's hex text (two hex digits).
QString GenerateCheckSum(const QString& strLine);
// Writes the record lines of one item (nothing for an empty item).
void FormatDataToFile(const QString& strItemData, int16_t intItemNo, QIODevice& file);

} // namespace mavek

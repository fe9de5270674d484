#pragma once
// The data file of the conventional program and the two runs that move a
// whole configuration between it and the working database.

#include <QString>
#include <cstdint>

class QIODevice;

namespace mavek {

// Writes the working database as a data file; failures set g_ErrorLogged
// and g_LastError "Cannot Save data to File".
void MapDataToFile(const QString& strFileName);
// Reads a data file into the working database; True when every item was
// read and transformed.
bool MapFileToData(const QString& strFileName);

// The checksum of a record line's hex text (two hex digits).
QString GenerateCheckSum(const QString& strLine);
// Writes the record lines of one item (nothing for an empty item).
void FormatDataToFile(const QString& strItemData, int16_t intItemNo, QIODevice& file);

} // namespace mavek

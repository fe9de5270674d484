#pragma once
// The trunked data file (".v47t") and radio image: the writer of one
// network's items and the reader of a whole file into the working
// database, with the network boundary and the dispatch of every item to its
// transform.

#include "common/DataFileRead.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QIODevice;

namespace app {
class colDBItems;
}

namespace ralun {

// Writes the current network to the file: appended (with "~~~" in front of
// a network after the first) while g_MultiNetwork is 1 and g_DataSource 2,
// otherwise as a file of its own that replaces an earlier one only once it
// is complete. The header comes with network 1 or a single-network file.
// A failure sets g_ErrorLogged and g_LastError "Cannot Save data to File"
// and is reported as "Map Data to File".
void MapDataToFile(const QString& strFileName);
// The same steps for any writer of one network's lines (the QEL export
// too), reported at location.
void WriteNetworkToFile(const QString& strFileName, const std::function<void(QIODevice&)>& writeBody,
                        const QString& location);
// The header of a data file, from "***" to "---", with g_AppVersion,
// g_FileComments and g_FileRadioInfo.
void WriteDataFileHeader(QIODevice& file);
// What a writer does with the result of an item's transform: an item that
// was not built (its transform has shown why) ends the write, and
// WriteNetworkToFile then marks it failed without a second message, the
// earlier file kept.
// A field that SetByte refused while the item was built (it has shown
// why) ends the write the same way.
struct ItemNotBuilt {};
void EndWriteUnlessBuilt(bool built);
void MarkFieldRefused();
// One line of a data file, ended with CR LF (a failed write raises).
void WriteDataFileLine(QIODevice& file, const QString& line);
// The record lines of one item (none for an empty item), the counter
// running 00 to FF and then 00 again.
void FormatDataToFile(const QString& strItemData, int16_t intItemNo, QIODevice& file);
// The checksum of a record line's hex text (two hex digits).
QString GenerateCheckSum(const QString& strLine);

// The items that every network of a radio holds at the record-format
// version in force: those a programming run writes whatever the network
// holds, even when they hold nothing but zeros (the identity item aside).
std::vector<int16_t> RadioHeldItems();

// The table of the items' shapes (how each shows that it is whole), which
// the radio read, the data-file reader and the QEL import ask, at the
// versions in force.
std::vector<app::WholeItemRule> ItemShapes();

// Reads a data file or radio image into the current network, adding a
// network at each repetition of an item number (networks beyond the
// model's maximum are passed over after AddSystem's message). False when
// the file cannot be read, holds no item 0, or a transform fails.
bool MapFileToData(const QString& strFileName);
// After a data file or a QEL file loaded: one warning that names the items
// (every network holds) that the file lacked, which have their default
// values; nothing when it lacked none.
void WarnOfItemsNotHeld();
// Whether the file at the path loads as a whole, before anything of the
// working database is let go: a data file the readers take (else the box
// says what the path is and why it is refused) whose record lines are all
// whole (length and checksum; a file cut short ends inside one). Shows why
// not; changes nothing.
bool DataFileLoadable(const QString& strFileName);
// Reads one network's image as the radio read gave it into the current
// network, decoded under the radio's database version (g_FileFormatVersion
// and g_DatabaseVersion are set to it first); its item 0, the radio's
// identity record, is not decoded. False as MapFileToData.
bool MapRadioImageToData(const QString& strFileName, const QString& databaseVersion);
// The record lines of a data file or image (after its header, when it has
// one) gathered into items, network by network, each network's items
// handed to mapItems (item 0 also at once, alone, when it is read): the
// reading shared by the program's own files and the QEL files. A network
// beyond the model's maximum is passed over after AddSystem's message.
// False when the file cannot be read, mapItems fails, or identityRequired
// and the file holds no item 0. Failures inside raise. A later network is
// added by addNetwork (False: no room for it) or, without one, as a network
// of the database defaults alone.
bool ReadImageFile(const QString& strFileName, bool (*mapItems)(app::colDBItems& items), bool identityRequired,
                   bool (*addNetwork)() = nullptr);
// Maps the items of one network section through their transforms: item 0,
// the band item (network count 1), the others in the order read, item 26
// last. False as soon as one transform fails.
bool MapItemsToDatabase(app::colDBItems& items);

// The lowest and highest channel any network can hold: the range a section
// is read against until its own channel-range item narrows it.
inline constexpr int16_t kLowestChannelNumber = 1;
inline constexpr int16_t kHighestChannelNumber = 1023;

} // namespace ralun

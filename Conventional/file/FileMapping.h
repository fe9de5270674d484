#pragma once
// The data file of the conventional program and the two runs that move a
// whole configuration between it and the working database.

#include "common/DataFileRead.h"
#include "common/colDBItems.h"
#include "transforms/Transforms.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QIODevice;

namespace mavek {

// Writes the working database as a data file; failures set g_ErrorLogged
// and g_LastError "Cannot Save data to File". A transform that finds the
// image cannot be built without losing data (it reports and sets
// g_ErrorLogged) fails the save the same way: the file is not written and
// an earlier file of that name stays as it was.
void MapDataToFile(const QString& strFileName);
// The items that every radio of the model and database version in force
// holds: those a programming run writes to it whatever its data, even when
// they hold nothing but zeros (the identity item aside), by their numbers in
// that version's numbering.
std::vector<int16_t> RadioHeldItems();
// Whether selcall is on in the data in force (the setting chkSelcallEnabled;
// a setting that no item of a file gave is off).
bool SelcallEnabledInData();
// The items beside those that a save writes because of what the data hold:
// the selcall features while selcall is on, the user tone set while a
// selcall system uses it, the short menu while function key 3 gives it.
std::vector<int16_t> ItemsOfTheDataInForce();

// The table of the items' shapes (how each shows that it is whole) at the
// database version in force, which the radio read, the data-file reader
// and the QEL import ask.
std::vector<app::WholeItemRule> ItemShapes();

// Reads a data file into the working database; True when every item was
// read and transformed.
bool MapFileToData(const QString& strFileName);
// The end of every reader's items (the data file's, the radio image's and
// the QEL import's), before the final read validation: the data read are
// made what a save keeps of them. The selcall systems of a file whose
// selcall is off go (a save writes them only while it is on), each named
// in the read's log; a table that every configuration holds a record of
// (the channels) and that the file's item left empty (it held none the
// reader keeps) takes File > New's records again, as a file without the
// item keeps them. The items whose records are File > New's, either way,
// to be named among the items the file did not hold.
std::vector<int16_t> KeepWhatASaveHolds(const app::colDBItems& items);
// Of the items given, those the file's items lack, with the items whose
// records are File > New's (what KeepWhatASaveHolds gave), in ascending
// order: what the missing-items warning names.
QList<int16_t> ItemsLacking(std::vector<int16_t> filled, const app::colDBItems& items,
                            const std::vector<int16_t>& defaultRecords);
// Before a data file is read over it: the configuration tables emptied and
// the default data file read, its records (channels, groups, systems and
// the like) dropped again, the default data and menu loaded; whatever the
// file does not carry (an item it lacks, a field no item holds) keeps the
// default configuration's value.
void LoadFileDefaults();
// The single-record items that every save of the last file's version
// writes and the last file read by MapFileToData lacked (item numbers, in
// the order of a save); empty after a failed read.
QList<int16_t> ItemsNotHeldByLastRead();
// Names those items in one warning box; nothing when the file held them.
void WarnOfItemsNotHeld();
// Whether the file at the path loads as a whole, before anything of the
// working database is let go: a data file the readers take (else the box
// says what the path is and why it is refused), every record line whole
// (length and checksum) and no calibration data file (the calibration
// constants without a configuration's general options). Shows why not;
// changes nothing.
bool DataFileLoadable(const QString& strFileName);

// The two kinds of data file (the program's own and the earlier
// application's QEL files) share their framing and the way they are saved:

// Reads the record lines of a data file into items, sized as the item-size
// table stands when each is read and keyed by their number in decimal, in
// the order of the file. The header, from a first line "***" (in any letter
// case when headerAnyCase) up to "---", is passed over. Item 0 goes through
// `identity` as soon as it is read, so that the items after it are sized by
// the version it sets. False (nothing reported here) when the file cannot
// be read, an item's records come twice, item 0 is missing or refused.
bool ReadImage(const QString& strFileName, bool headerAnyCase, TransformFn identity, app::colDBItems& items);

// Saves an image: writes the header lines and then lets writeItems build
// and write the items, into a file beside the target that replaces it only
// when every item was built and written. A transform that refused its item
// (g_ErrorLogged) or a failure reported while the items were built fails the
// save with g_ErrorLogged and g_LastError "Cannot Save data to File", the
// earlier file as it was; any other failure is reported with "Map Data to
// File" the same way.
void SaveImage(const QString& strFileName, const QStringList& headerLines,
               const std::function<void(QIODevice& file)>& writeItems);

// A header text (comment or information block) as lines of a file: its line
// breaks become CR LF, trailing ones are dropped.
QString HeaderText(QString text);

// A setting read as a Boolean the way a conversion to Boolean takes text.
bool BooleanSetting(const QString& text);

// True when some selcall system uses the user-defined tone set.
bool UserDefinedToneSetInUse();

// The checksum of a record line's hex text (two hex digits).
QString GenerateCheckSum(const QString& strLine);
// Writes the record lines of one item (nothing for an empty item).
void FormatDataToFile(const QString& strItemData, int16_t intItemNo, QIODevice& file);

} // namespace mavek

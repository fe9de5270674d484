#pragma once
// The QEL data files of the earlier programming application (".qps", and
// ".qmn" with several networks): framed like the program's own data file,
// with the items in that application's numbering and layouts, which change
// with the QEL version of the file's item 0. The import reads such a file
// into the working database, the export writes the current network in the
// layouts of version 0211. Both convert the items through the QEL item
// transforms (transforms/Transforms.h, FindQelTransform).

#include <QString>

namespace app {
class colDBItems;
}

namespace ralun {

// Reads a QEL file into the current network, adding a network at each
// repetition of an item number (a network beyond the model's maximum is
// passed over after AddSystem's message), then runs the final read
// validation, gives g_FileFormatVersion back and shows the features of the
// file that the import could not take; the items its networks lacked are
// kept for WarnOfItemsNotHeld (file/FileMapping.h). False (no message of
// its own) when the file cannot be read or an item is refused.
bool MapQelFileToData(const QString& strFileName);
// Passes each item of one network's image to the QEL transform that reads
// it, by item number, QEL version and network; False as soon as one fails.
bool MapQelItemsToDatabase(app::colDBItems& items);
// Writes the current network as a QEL file, with the header for network 1
// or a single-network file; appended (after "~~~" for a later network)
// while g_MultiNetwork is 1 and g_DataSource 2, otherwise as a file of its
// own that replaces an earlier one only once complete. A failure is
// reported as "Map QEL Data to File " and sets g_ErrorLogged.
void MapDataToQelFile(const QString& strFileName);

// The warning about the features an import could not take (each of
// g_QELUnsupported's entries followed by "**"); empty when there are none.
QString QelUnsupportedWarning(const QString& unsupported);

} // namespace ralun

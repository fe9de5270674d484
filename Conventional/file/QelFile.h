#pragma once
// The data files of the earlier programming application (QEL data files,
// ".qps"): the import into the working database and the export from it,
// each item through its QEL item transform (FindQELTransform). The file
// requests run them while g_QELImport or g_QELExport is set, so the items
// take their QEL sizes by g_QELVersion.

#include <QString>
#include <QStringList>

namespace mavek {

// Imports a QEL data file: item 0 first (it sets the model and the QEL
// version that sizes the later items), then the band item 42, then every
// other item in the order of the file. False when the file cannot be read,
// holds no item 0, an item's records come twice or a transform refuses or
// fails (it has said why). After a read it shows the features the file held
// that the radios lack, once, and runs the final read validation.
bool MapQelFileToData(const QString& strFileName);

// The configuration an import's items are read over: the tables emptied,
// the default data and menu loaded and the default data file read as the
// program's own file, so that whatever the QEL file does not carry (an item
// it lacks, a field no item holds) keeps the default configuration's value.
// The open paths run it in place of emptying the tables before the reader.
void LoadQelImportDefaults();

// What the export of the working data leaves out, the values no QEL item
// layout holds (translated names): function-key actions without a QEL
// code, a radio message language other than English, French and Spanish,
// MDC1200, two-tone and G-Star networks, the tone activation and a user
// security PIN. The warning that lists them (empty for none).
QStringList QelExportLosses();
QString QelExportLossesWarning(const QStringList& lost);

// Exports the working database as a QEL data file of the version
// g_QELVersion, after the warning of what it leaves out (when anything).
// An item whose transform fails or refuses fails the export:
// g_ErrorLogged and g_LastError "Cannot Save data to File", the earlier
// file as it was.
void MapDataToQelFile(const QString& strFileName);

} // namespace mavek

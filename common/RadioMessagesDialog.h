#pragma once
// What the programs' radio messages dialogs share: the six languages of the
// table UserDefinedRadioMessages and their text columns, the text column of
// the grid and its cell check, the access code that unlocks editing, and the
// rewrites of the table (the factory texts, the copy of the opening) in one
// transaction. The dialogs keep their own layout, captions, language list
// and shared recordset.

#include "common/GridKit.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace plat::dao {
class Database;
}

namespace app {

struct RadioMessageLanguage {
    const char* name;  // the English name the language list translates
    const char* field; // its text column
};

// Every radio message language, in the order of the full language list.
inline constexpr std::array<RadioMessageLanguage, 6> kRadioMessageLanguages = {{{"English", "RMEnglish"},
                                                                                {"French", "RMFrench"},
                                                                                {"Spanish", "RMSpanish"},
                                                                                {"German", "RMGerman"},
                                                                                {"Italian", "RMItalian"},
                                                                                {"Portuguese", "RMPortuguese"}}};

// The position in kRadioMessageLanguages of a language name as the list
// shows it (shownName translates an English name); -1 for none.
int RadioMessageLanguageOf(const QString& shown, const std::function<QString(const QString&)>& shownName);

// A text column: typed letters become capitals, a cell takes at most its
// row's RMMaxLength characters (read from the dialog's model).
GridColumn RadioMessageTextColumn(const QString& caption, const QString& field,
                                  const std::unique_ptr<TableGridModel>& model);

// The cell check of the text columns (those before textColumns): the text
// in capitals; an empty text passes, any other only when displayable takes
// it (the program's display-character check, with its message).
KitGrid::CellCheck RadioMessageCellCheck(int textColumns, std::function<bool(const QString&)> displayable);

// The access code box's entry: an empty box changes nothing; the code in
// any letter case unlocks (setLocked(false)); anything else, or no code set,
// is refused (refuse, then setLocked(true)).
void CheckRadioMessagesCode(const QString& entry, const QString& code, const std::function<void(bool)>& setLocked,
                            const std::function<void()>& refuse);

// The dialog's grid: its last column (the description) takes the room the
// text columns leave, so that a description stands on one line beside them
// rather than wrapped beside blank space.
void ShapeRadioMessagesGrid(KitGrid& grid);

// The opening: the model read afresh and the copy Cancel returns to.
void OpenRadioMessages(TableGridModel& model);

// Restore Original Radio Messages: the edit in progress dropped, the table
// replaced by UserDefinedRadioMessagesOriginal in one transaction (idColumn
// the program's key column), the model read again. A failure raises and
// leaves the table as it was.
void RestoreOriginalRadioMessages(plat::dao::Database& db, const QString& idColumn, TableGridModel& model,
                                  KitGrid& grid);

// Cancel: the edit in progress dropped, the table put back as it was at the
// opening in one transaction, then reopened (the program's recordset and
// page state), the copy released. A failure raises, keeps the copy and
// leaves the table as it is. The wait cursor shows meanwhile.
void RevertRadioMessages(TableGridModel& model, KitGrid& grid, const std::function<void()>& reopened);

} // namespace app

#pragma once
// The user-defined radio menu of the working database (tables UserDefinedMenu
// and its reference copy UserDefinedMenuOriginal), its rules, its short menu
// and the function-key names.

#include <QString>

#include <array>
#include <cstdint>

namespace mavek {

// The English name of the radio-message language of the static data.
QString ConvertMessageLangToEnglish();

// --- Restoring the menu and its texts ------------------------------------------
// Each runs in one transaction: a failure is reported and leaves the menu as
// it was.

// The reference copy with its factory texts in the radio-message language
// replaces the working menu.
void RestoreFactoryMenu();
// The working menu takes the default texts of the radio-message language;
// switch settings and positions stay.
void RestoreDefaultMenuText();
// The reference copy with its default texts in the radio-message language
// replaces the working menu; done before a new configuration is built or
// loaded.
void LoadDefaultUserDefinedMenu();
// The reference copy's current texts become its default texts of the
// radio-message language (the working menu is not touched). A failure
// raises: the caller's transaction takes it back.
void StoreDefaultMenuText();
// As RestoreDefaultMenuText, in the language given by its translated name.
void SetLanguageDependentUserMenuItems(const QString& language);

// The English language name that chooses the text columns for a translated
// language name ("English" when it names none of the others).
QString MenuLanguageOf(const QString& translatedLanguage);
// The menu language of an interface language by its English name (the
// dictionary's name of the language): that name when the menu has text
// columns for it, else "English".
QString MenuLanguageOfEnglishName(const QString& englishName);

// --- Rules -------------------------------------------------------------------------

// Whether the menu entry may be switched on (switchOn) or off, given the
// model, the settings of the other pages and the short menu; shows the reason
// of a refusal when showMessages is set.
bool CheckNodeDependenciesAreTrue2(const QString& menuKey, const QString& label, bool switchOn, bool showMessages);
// Clears the keypad-lock-disables options when nothing can lock the keypad.
void CheckKeypadLock();
// Sets every keypad-lock-disables option to "0" (no key disabled).
void ClearKeypadLockOptions();

// --- Function keys -----------------------------------------------------------------

// The action name of an action code (a number, or "X" for a key without a
// value).
QString ReturnFuncKeyString(const QString& actionCode);
// The action code of an action name; 0 with a message when it names none.
int16_t ReturnFuncKeyValue(const QString& actionName);
// The static-data keys of the ten function-key settings, in the order in
// which they are looked at.
const std::array<const char*, 10>& FunctionKeySettings();
// True when one of the ten function-key settings holds the action.
bool IsFunctionKeyAssigned(const QString& actionName);

// --- Short menu --------------------------------------------------------------------

// The short-menu function number of a label, 0 for none.
int16_t ReturnShortMenuFunction(const QString& label);
// The label of a short-menu function, or the translated "NONE".
QString ReturnShortMenuString(int16_t function);
// Line 1 or 2 of the label of a short-menu function, or an empty text.
QString ReturnShortMenuPartString(int16_t function, int16_t part);
// The label when it belongs to a usable short-menu function (switched on,
// not the call queue), else the translated "NONE".
QString CheckMenuOptionValid(const QString& label);
// The label of the function on a short-menu slot, or the translated "NONE".
QString GetKeyShortMenuText(const QString& slotKey);

// --- Layout for the radio ------------------------------------------------------------

// Numbers the switched-on entries of the current model in the radio's order
// and sets their pointers and list marks (PositionInItem, AcceptPtr,
// DeclinePtr, SOL, EOL); other rows and columns are not written, so callers
// clear them first. One transaction: a failure is reported and leaves the
// table as it was.
void BuildMenuPtrs();
// The same steps without a transaction or a report of their own: a failure
// raises, and the caller's transaction takes the whole change back.
void LayOutMenu();
// The layout of the current model from nothing: the layout columns of every
// row cleared, then LayOutMenu. Raises as LayOutMenu does.
void LayOutMenuAfresh();

// The LIKE pattern (a backslash escapes its wildcards) that finds the current model's
// name anywhere in ModelList; a bound parameter of the menu statements.
QString MenuModelPattern();

} // namespace mavek

#pragma once
// Context help, the locale's decimal symbol, the version text, the help file
// of the interface language and the language names.

#include "Globals.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace mavek {

// The language names the conversions know, in the order they are tested;
// any other name counts as English.
inline constexpr const char* kLanguages[] = {"French", "Spanish", "German", "Italian", "Portuguese"};

// Help commands of ShowContextHelp.
inline constexpr int32_t kHelpTopic = 0;
inline constexpr int32_t kHelpSearch = 1;
inline constexpr int32_t kHelpContents = 2;

// Opens help for a window: the topic of a context number (command 0), the
// search (1) or the contents (2), as g_HelpType says.
void ShowContextHelp(QWidget* owner, int32_t helpContextId, int32_t command);
// Chooses the help file of the interface language, and with it g_HelpType.
void SetHelpFile();
void SetDecimalSymbol();
void SetAppVersion();
// The translated name of the interface language.
QString ConvertAppLang();
// Whether a data version found in a file or a radio can be read.
bool ValidateDatabaseVersion(const QString& version);
int16_t GetRadioModelCodeNumber(const QString& modelName);

} // namespace mavek

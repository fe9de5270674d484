#pragma once
// The help file of the trunked program: the one of the interface language,
// chosen at start and after a change of language.

#include "Globals.h"

#include <QString>

namespace ralun {

// The help file that the help commands open is g_HelpFilePath (Globals.h).

// Makes the help file of the translator's current language the program's
// help file; without one for that language the file stays as it was.
void SetHelpFile();

} // namespace ralun

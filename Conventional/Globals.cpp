/*
 * Turns the data version text into an int through app::SettingNumber.
 */
#include "Globals.h"

#include "common/Application.h"

namespace mavek {

int DatabaseVersionNumber() { return static_cast<int>(app::SettingNumber(g_DatabaseVersion)); }

} // namespace mavek

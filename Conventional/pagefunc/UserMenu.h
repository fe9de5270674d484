#pragma once
// The user-defined menu of the working database.

namespace mavek {

// Gives the working menu its default settings and texts before a new
// configuration is built or loaded.
void LoadDefaultUserDefinedMenu();

} // namespace mavek

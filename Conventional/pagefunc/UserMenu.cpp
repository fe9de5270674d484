// The user-defined menu of the working database.
#include "pagefunc/UserMenu.h"

namespace mavek {

// The working menu keeps the rows and texts it holds; the defaults of the
// reference copy are not taken over yet.
void LoadDefaultUserDefinedMenu() {}

} // namespace mavek

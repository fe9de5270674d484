#pragma once
// The warning a QEL import shows once after its last item: the features the
// file held that the program cannot take.

#include <QString>

namespace app {

// The warning for the list of unsupported features (each translated name
// followed by "**"), translated; empty for an empty list.
QString QelUnsupportedWarning(const QString& unsupported);

} // namespace app

// Stored keywords compared as the shared procedures compare them: with the
// translated keyword, without regard to case.
#include "func/CommonFunc.h"
#include "nls/NLS.h"

namespace mavek {

bool IsNone(const QString& text) { return text.compare(NLSFmt(QStringLiteral("NONE")), Qt::CaseInsensitive) == 0; }

} // namespace mavek

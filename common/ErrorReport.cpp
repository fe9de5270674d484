#include "common/ErrorReport.h"

#include "platform/Error.h"

namespace app {

QString ErrorReportText(const plat::ErrObject& error, const QString& location,
                        std::span<const ErrorWording> wordings, const FormatText& format, int commPort)
{
    switch (error.Number) {
    case plat::ErrNo::None:
    case plat::ErrNo::Ignored524:
    case plat::ErrNo::DbActionCancelled: return {};
    default: break;
    }
    for (const ErrorWording& w : wordings) {
        if (w.number != error.Number)
            continue;
        return format(QString::fromLatin1(w.text), {QString::number(commPort)});
    }
    return QStringLiteral("Error: %1 %2 [%3]").arg(error.Number).arg(error.Description, location);
}

} // namespace app

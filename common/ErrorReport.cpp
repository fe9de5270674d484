#include "common/ErrorReport.h"

#include "platform/Error.h"
#include "platform/Serial.h"

#include <QFileInfo>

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
    if (error.Number == plat::ErrNo::CommPortNotAccessible) {
        // The user can mend this: name the device and the group that may use it.
        const QString device = plat::PortDevice(commPort);
        return format(QStringLiteral("Communication port %0:s (%1:s) is not accessible: permission denied. Add the "
                                     "user to the group %2:s of the device and log in again."),
                      {QString::number(commPort), device, QFileInfo(device).group()});
    }
    for (const ErrorWording& w : wordings) {
        if (w.number != error.Number)
            continue;
        return format(QString::fromLatin1(w.text), {QString::number(commPort)});
    }
    return QStringLiteral("Error: %1 %2 [%3]").arg(error.Number).arg(error.Description, location);
}

} // namespace app

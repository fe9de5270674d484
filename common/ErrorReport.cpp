#include "common/ErrorReport.h"

#include "platform/Error.h"
#include "platform/Serial.h"

#include <QCoreApplication>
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
        QString text = format(QString::fromLatin1(w.text), {QString::number(commPort)});
        if (error.Number == plat::ErrNo::CommPortAlreadyOpen) {
            // Another process holds the device's lock: say which, so that
            // the user can end it or look for it.
            const QString device = plat::PortDevice(commPort);
            const qint64 holder = plat::PortLockHolder(device);
            if (holder > 0 && holder != QCoreApplication::applicationPid())
                text += QLatin1Char(' ') + format(QStringLiteral("The device %0:s is locked by process %1:s."),
                                                  {device, QString::number(holder)});
        }
        return text;
    }
    return QStringLiteral("Error: %1 %2 [%3]").arg(error.Number).arg(error.Description, location);
}

} // namespace app

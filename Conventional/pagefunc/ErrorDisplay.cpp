// Error display and the read-correction log.
#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"
#include "shell/NLS.h"

namespace mavek {

void DisplayError(const QString& location)
{
    // Reads the failure captured last and does not clear it, so a handler must capture its own
    // before calling.
    const plat::ErrObject& e = plat::Err();
    QString message;
    switch (e.Number) {
    case 0:
    case plat::ErrNo::Ignored524:
    case plat::ErrNo::DbActionCancelled:
        return;
    case plat::ErrNo::DeviceUnavailable:
        message = NLSFmt(QStringLiteral("Can not access file - no disk in drive."));
        break;
    case plat::ErrNo::PermissionDenied:
        message = NLSFmt(QStringLiteral("Can not access file - disk is read only."));
        break;
    case plat::ErrNo::PathFileAccessError:
        message = NLSFmt(QStringLiteral("Can not access file - file is read only."));
        break;
    case plat::ErrNo::CommInvalidPort:
    case plat::ErrNo::CommPortNotOpen:
        message = NLSFmt(QStringLiteral("A commmunication port has been selected that does not exist on the PC, please select another port."));
        break;
    case plat::ErrNo::CommPortAlreadyOpen:
        message = NLSFmt(QStringLiteral("Communication port %0:s already in use, please select another port."),
                         QVariantList{g_CommPort});
        break;
    default:
        // The two-argument arg fills %2 and %3 in one pass, so a description that itself contains
        // "%3" is shown unchanged. This text is not put through NLSFmt.
        message = QStringLiteral("Error: %1 %2 [%3]").arg(e.Number).arg(e.Description, location);
        break;
    }
    // The message is a modifiable local, so the overload that pads its text in place is chosen.
    NLSMsgBox(message, 16);
}

void ValidateError(QString fieldName, QString foundValue, QString storedValue)
{
    const QString line = NLSFmt(QStringLiteral("The field: %0:s has invalid data: %1:s It was set to: %2:s"),
                                QStringList{fieldName, foundValue, storedValue});
    // The line break goes before the entry; as the heading already ends with one, a blank line
    // follows it.
    g_ErrorLog += QStringLiteral("\r\n") + line;
    g_ErrorLogged = true;
}

void StartErrorLog(const QString& englishHeading)
{
    // Replaces the earlier log. The flag goes back to false because a heading alone is no
    // correction; only ValidateError sets it here.
    g_ErrorLog = NLSFmt(englishHeading) + QStringLiteral("\r\n");
    g_ErrorLogged = false;
}

} // namespace mavek

// Error display and the read-correction log.
#include "Globals.h"
#include "common/ErrorReport.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <array>

namespace mavek {

namespace {

// The failures the reporter words itself.
constexpr std::array<app::ErrorWording, 6> kWordedErrors{{
    {plat::ErrNo::DeviceUnavailable, "Can not access file - no disk in drive."},
    {plat::ErrNo::PermissionDenied, "Can not access file - disk is read only."},
    {plat::ErrNo::PathFileAccessError, "Can not access file - file is read only."},
    {plat::ErrNo::CommInvalidPort,
     "A commmunication port has been selected that does not exist on the PC, please select another port."},
    {plat::ErrNo::CommPortNotOpen,
     "A commmunication port has been selected that does not exist on the PC, please select another port."},
    {plat::ErrNo::CommPortAlreadyOpen, "Communication port %0:s already in use, please select another port."},
}};

// constinit requires the reference to be bound by constant initialisation, so the counter can be
// used even while other static objects are still being constructed.
constinit uint64_t& g_reportedFailures = g_Globals.reportedFailures;

} // namespace

uint64_t ReportedFailures() { return g_reportedFailures; }

void DisplayError(const QString& location)
{
    // Counted before the text is built, so a failure that ends with no message still counts; with
    // error number 0 nothing is added.
    if (plat::Err().Number != 0)
        ++g_reportedFailures;
    QString message = app::ErrorReportText(
        plat::Err(), location, kWordedErrors,
        [](const QString& text, const QStringList& values) { return NLSFmt(text, values); }, g_CommPort);
    if (!message.isEmpty())
        NLSMsgBox(message, 16);
}

void ValidateError(QString fieldName, QString foundValue, QString storedValue)
{
    const QString line = NLSFmt(QStringLiteral("The field: %0:s has invalid data: %1:s It was set to: %2:s"),
                                QStringList{fieldName, foundValue, storedValue});
    // Each entry brings its own leading line break. The heading ends with one too, so a blank line
    // stands between the heading and the first entry.
    g_ErrorLog += QStringLiteral("\r\n") + line;
    g_ErrorLogged = true;
}

void StartErrorLog(const QString& englishHeading)
{
    // Assigning replaces the whole previous log. The flag goes back to false because a heading
    // alone is not a logged error; ValidateError sets it with the first entry.
    g_ErrorLog = NLSFmt(englishHeading) + QStringLiteral("\r\n");
    g_ErrorLogged = false;
}

} // namespace mavek

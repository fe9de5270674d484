#pragma once
// The text of the programs' common error reporter for the failure being
// handled. The failure numbers 0, 524 and 3426 show nothing; a number the
// program words has its own (translated) message, where "%0:s" is the COM
// port; a port the user may not open names its device and the device's
// group; any other is "Error: <number> <description> [<location>]".

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace plat {
class ErrObject;
}

namespace app {

struct ErrorWording {
    long number;
    const char* text; // English; "%0:s" stands for the COM port number
};

using FormatText = std::function<QString(const QString&, const QStringList&)>;

// The message to show, or an empty text when the failure shows nothing.
QString ErrorReportText(const plat::ErrObject& error, const QString& location,
                        std::span<const ErrorWording> wordings, const FormatText& format, int commPort);

} // namespace app

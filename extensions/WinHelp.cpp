#include "extensions/WinHelp.h"

#include "extensions/Extensions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>

namespace Extensions::detail {

namespace {
thread_local int32_t t_lastError = 0;
}

bool WinHelp(QWidget*, const QString& helpFile, int32_t command, const void*)
{
    t_lastError = 0;
    if (command == HELP_QUIT || command == HELP_SETWINPOS)
        return true;
    if (!QFileInfo(helpFile).isFile()) {
        t_lastError = ENOENT;
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath()));
}

int32_t LastApiErrorNumber()
{
    return t_lastError;
}

QString ApiErrorText(int32_t number)
{
    if (number == 0)
        return {};
    char buffer[256] = {};
    // The GNU form returns the text, which may or may not be the buffer.
    const char* text = strerror_r(number, buffer, sizeof buffer);
    return text ? QString::fromLocal8Bit(text) : QString();
}

} // namespace Extensions::detail

#include "extensions/WinHelp.h"

#include "extensions/Extensions.h"

#include "platform/HelpViewer.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace Extensions::detail {

namespace {
thread_local int32_t t_lastError = 0;
}

bool WinHelp(QWidget* owner, const QString& helpFile, int32_t command, uintptr_t data)
{
    t_lastError = 0;
    if (command == HELP_SETWINPOS)
        return true;
    if (command == HELP_QUIT) {
        plat::help::CloseAllHelpWindows();
        return true;
    }
    if (!QFileInfo(helpFile).isFile()) {
        t_lastError = ENOENT;
        return false;
    }
    // The suite's help viewer: a context shows its topic, the key commands
    // the search, every other command the contents.
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
        return plat::help::WinHelp(owner, helpFile, plat::help::HELP_CONTEXT, data);
    case HELP_KEY:
    case HELP_PARTIALKEY:
        return plat::help::WinHelp(owner, helpFile, plat::help::HELP_PARTIALKEY, 0);
    default:
        return plat::help::WinHelp(owner, helpFile, plat::help::HELP_CONTENTS, 0);
    }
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

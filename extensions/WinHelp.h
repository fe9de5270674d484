#pragma once
// The help engine behind cCommonDialog's ShowHelp and SetHelpPosition. A
// help command shows the help file with the desktop's viewer for its type;
// HELP_QUIT and HELP_SETWINPOS have no window to act on and succeed. A
// failure leaves its system error number for LastApiErrorNumber.

#include <QString>

#include <cstdint>

class QWidget;

namespace Extensions::detail {

// The help window position block of HELP_SETWINPOS (26 bytes, packed).
#pragma pack(push, 1)
struct HELPWININFO {
    int32_t wStructSize = 26;
    int32_t x = 0;
    int32_t y = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t wMax = 0;
    char rgchMember[2] = {0, 0};
};
#pragma pack(pop)
static_assert(sizeof(HELPWININFO) == 26);

bool WinHelp(QWidget* owner, const QString& helpFile, int32_t command, const void* data);

// System error number of the last failed help call on this thread, and the
// system's message text for an error number.
int32_t LastApiErrorNumber();
QString ApiErrorText(int32_t number);

} // namespace Extensions::detail

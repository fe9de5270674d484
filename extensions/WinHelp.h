#pragma once
// The help engine behind cCommonDialog's ShowHelp and SetHelpPosition: the
// suite's help viewer. HELP_QUIT closes its windows; HELP_SETWINPOS has no
// window position to set and succeeds. A failure leaves its system error
// number for LastApiErrorNumber.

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

bool WinHelp(QWidget* owner, const QString& helpFile, int32_t command, uintptr_t data);

// System error number of the last failed help call on this thread, and the
// system's message text for an error number.
int32_t LastApiErrorNumber();
QString ApiErrorText(int32_t number);

} // namespace Extensions::detail

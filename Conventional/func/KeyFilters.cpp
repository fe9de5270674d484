// Key filters of the pages' key-press handlers and small conversions.
#include "func/CommonFunc.h"

#include "Globals.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QApplication>

namespace mavek {

namespace {

constexpr int16_t kBackspace = 8;
constexpr int16_t kTab = 9;
constexpr int16_t kEnter = 13;
constexpr int16_t kPoint = 46;

bool isDigit(int16_t key) { return key >= '0' && key <= '9'; }

// A swallowed key sounds the system beep.
int16_t swallow()
{
    QApplication::beep();
    return 0;
}

} // namespace

int16_t CheckForNumericKeys(int16_t keyAscii)
{
    if (keyAscii == kTab || keyAscii == kBackspace || isDigit(keyAscii))
        return keyAscii;
    return swallow();
}

int16_t FilterDecimalPointKey(int16_t keyAscii)
{
    if (keyAscii == kTab || keyAscii == kBackspace || keyAscii == kPoint || isDigit(keyAscii))
        return keyAscii;
    return swallow();
}

int16_t FilterDecimalKey(int16_t keyAscii)
{
    if (keyAscii == kTab || keyAscii == kBackspace || isDigit(keyAscii))
        return keyAscii;
    // The language may change while the program runs: looked up every time.
    const QString initial = NLSNoneInitial();
    if (!initial.isEmpty() && initial.at(0).unicode() == static_cast<char16_t>(keyAscii))
        return keyAscii;
    return swallow();
}

bool CheckForHexKeys(const QString& key)
{
    return Trapped<bool>(QStringLiteral("CheckForHexKeys "), true, [&]() -> bool {
        if (!key.isEmpty() && (key.at(0).unicode() == kEnter || key.at(0).unicode() == kBackspace))
            return true;
        return key.size() == 1 && HexDigitValue(key.at(0)) >= 0;
    });
}

int16_t IntToBool(int16_t value) { return value != 0 ? 1 : 0; }

bool CheckValueToBool(int16_t value) { return value == 1; }

void Incr(int16_t& value, int16_t& amount)
{
    TrappedVoid(QStringLiteral("Incr"), [&] {
        int16_t sum = 0;
        if (__builtin_add_overflow(value, amount, &sum))
            plat::Raise(plat::ErrNo::Overflow);
        value = sum;
    });
}

} // namespace mavek

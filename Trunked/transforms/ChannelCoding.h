#pragma once
// What the channel items (the trunked channel blocks and the conventional
// channels) share: the numbers of the channel tables, the synthesiser
// divider words split into their bytes and top bits, and the sub-audible
// codes in three bytes.

#include "common/clsItem.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace ralun::channel {

// Halves to the even neighbour.
double NearestWhole(double x);
// Whether a value in Hz, taken to the nearest whole number, is a multiple.
bool MultipleOf(double hz, int64_t m);

// A number of a channel table (decimal text in the user's format, or the C
// form); anything else fails the transform (type mismatch).
double NumberOf(const QVariant& value);
// A number as the tables store it: up to 15 significant digits, no
// trailing zeros, in the user's format.
QString DecimalText(double v);

// A divider word (or another count of up to 18 bits) as its low byte, its
// second byte, bit 16 and the bits from 17 up. A value outside 0 to
// 2^31 - 1 fails the transform (overflow).
struct DividerBits {
    int64_t low, second, bit16, high;
};
DividerBits SplitDivider(double value);
// The count of the four parts read back.
int64_t JoinDivider(int low, int second, int bit16, int high);

// The sub-audible code of a tone label in three bytes from `at`: a CTCSS
// code as a number of 15 bits (bits 0-6 of the first byte and the second
// byte), "no tone" as 127 in the first byte, a DCS code with bit 7 of the
// first byte set and its six hex digits in the three bytes. A label the
// tone table does not hold (an empty code) fails the transform.
void WriteToneCode(app::clsItem& item, const QString& label, int32_t at);
// The tone label of the three bytes from `at` (the tone look-up repairs an
// unknown code).
QString ReadToneCode(const app::clsItem& item, int32_t at);

} // namespace ralun::channel

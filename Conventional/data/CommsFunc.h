#pragma once
// Programming-mode serial link of the conventional program and its small
// helpers.

#include <QString>

namespace mavek {

// Four hex digits to the decimal text of their 16-bit signed value; any other
// length shows "Data must have four hex characters." and gives empty text.
QString ConvATwoByteHexNumToInteger(const QString& fourHexDigits);

} // namespace mavek

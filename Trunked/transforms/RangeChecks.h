#pragma once
// Fixed ranges of the field tables' repairs: ValidateNumericRange with the
// bounds (and the step, where one is given) as the field codec's validator.

#include "validation/Validators.h"

#include <QString>

namespace ralun {

template <int Minimum, int Maximum, int Step = 0>
bool InRange(const QString& value, bool showMessage)
{
    return ValidateNumericRange(value, Minimum, Maximum, Step, showMessage);
}

} // namespace ralun

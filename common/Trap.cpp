#include "common/Trap.h"

namespace app {

std::function<void(const QString& location)>& StepProbe()
{
    static std::function<void(const QString& location)> probe;
    return probe;
}

} // namespace app

#include "validation/FinalReadValidation.h"

namespace mavek {

// Will repair menu items, SDM option, zones, channel entry lock, lone worker and band settings after a read.
void FinalReadValidation() {}

} // namespace mavek

/*
 * Maps the gap-free masks 1 to 15 to their bit counts.
 */
#include "func/LinkState.h"

namespace ralun {

int16_t NetworksOfMask(int mask)
{
    switch (mask) {
    case 1: return 1;
    case 3: return 2;
    case 7: return 3;
    case 15: return 4;
    default: return 0;
    }
}

} // namespace ralun

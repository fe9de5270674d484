#pragma once
// The state of the trunked program's radio link and its read, program and
// interrogation runs: their program-wide variables are in Globals.h ("The
// radio link and its runs"); the data-file readers and the transforms read
// and set them too.

#include "Globals.h"

#include <cstdint>

namespace ralun {

// The number of networks of item 60's mask byte: 1, 3, 7, 15 give 1 to 4;
// any other value 0 (the caller takes 1 and logs the correction).
int16_t NetworksOfMask(int mask);

} // namespace ralun

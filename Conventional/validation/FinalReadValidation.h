#pragma once
// The checks that run after a data file or radio image has been read into
// the working database.

namespace mavek {

// Repairs settings of the loaded configuration that do not fit together,
// logging each repair in the read-correction log.
void FinalReadValidation();

} // namespace mavek

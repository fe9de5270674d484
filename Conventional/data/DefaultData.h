#pragma once
// The defaults of the static data that a new configuration starts from.

namespace mavek {

// Gives the static data its defaults before a configuration is loaded into
// the emptied working database.
void LoadDefaultData();

// Fills the custom tone set's static data with the CCIR set in ascending
// frequency ("txtTone<n>", "txtFreq<n>", n = 0..15, and "cboToneSetDefine").
void SetDefaultUserToneSet();

} // namespace mavek

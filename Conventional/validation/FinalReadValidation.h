#pragma once
// The checks that run once a data file, radio image or earlier-application
// file has been read into the working database: settings the image did not
// carry get their defaults, and settings that do not fit together are put
// right without asking.

namespace mavek {

// Runs after the last item of an image has been transformed, before the
// data version becomes the current one (the version tests see the image's
// version). A failure is reported and ends the repairs; always True.
bool FinalReadValidation();
// Stores the default of every setting the image did not carry ("X").
void SetDefaultsForMissingData();
// With hidden channels on, a "Channel Selection n" action on a function key
// whose channel has become a scan-group member (hidden) is an offence. With
// fix set every offending selection is reset with a message (its channel to
// 0, its keys to "None") and the result is True; without, nothing changes
// and the result is False when one offends.
bool ValidateChannelSelectionFncKey(bool fix);

} // namespace mavek

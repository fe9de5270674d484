#pragma once

namespace plat {

// For the pictures of the user guides (scripts/pictures.sh): with
// KV_WINDOW_PICTURE naming a PNG file, the program takes a picture of its
// largest shown window KV_WINDOW_PICTURE_DELAY_MS milliseconds (default 4000)
// after the call, writes it there and then ends as on SIGTERM. Without the
// variable it does nothing. Call after QuitOnTerminationSignals.
void TakeWindowPictureWhenAsked();

} // namespace plat

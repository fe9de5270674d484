#pragma once
// The QEL item transforms (contract: transforms/Transforms.h; each is
// registered with FindQELTransform under its QEL item number) and the model
// check and function-key code maps they use.

#include "common/clsItem.h"

#include <QString>

#include <cstdint>

namespace mavek {

bool TransformQELItem0(app::clsItem& item, bool bToItem);  // product and QEL version
bool TransformQELItem5(app::clsItem& item, bool bToItem);  // general options
bool TransformQELItem6(app::clsItem& item, bool bToItem);  // selcall options
bool TransformQELItem7(app::clsItem& item, bool bToItem);  // user-selectable settings
bool TransformQELItem8(app::clsItem& item, bool bToItem);  // user-selectable settings in the menu
bool TransformQELItem9(app::clsItem& item, bool bToItem);  // default mode, channel selector
bool TransformQELItem11(app::clsItem& item, bool bToItem); // reserved: written as zeros
bool TransformQELItem12(app::clsItem& item, bool bToItem); // timers
bool TransformQELItem13(app::clsItem& item, bool bToItem); // function keys
bool TransformQELItem14(app::clsItem& item, bool bToItem); // data parameters
bool TransformQELItem15(app::clsItem& item, bool bToItem); // RST offset
bool TransformQELItem20(app::clsItem& item, bool bToItem); // power-up message
bool TransformQELItem21(app::clsItem& item, bool bToItem); // channels
bool TransformQELItem22(app::clsItem& item, bool bToItem); // scan groups and the scan settings
bool TransformQELItem23(app::clsItem& item, bool bToItem); // address book
bool TransformQELItem24(app::clsItem& item, bool bToItem); // DTMF presets and the emergency sequence
bool TransformQELItem25(app::clsItem& item, bool bToItem); // status labels
bool TransformQELItem26(app::clsItem& item, bool bToItem); // selcall systems
bool TransformQELItem27(app::clsItem& item, bool bToItem); // selcall features and emergency sequence
bool TransformQELItem28(app::clsItem& item, bool bToItem); // custom tone set
bool TransformQELItem29(app::clsItem& item, bool bToItem); // channel signalling presets
bool TransformQELItem30(app::clsItem& item, bool bToItem); // radio messages (written only)
bool TransformQELItem31(app::clsItem& item, bool bToItem); // user-defined menu
bool TransformQELItem32(app::clsItem& item, bool bToItem); // short menu
bool TransformQELItem33(app::clsItem& item, bool bToItem); // DTMF emergency
bool TransformQELItem34(app::clsItem& item, bool bToItem); // channel selector
bool TransformQELItem42(app::clsItem& item, bool bToItem); // band
bool TransformQELItem39(app::clsItem& item, bool bToItem); // serial number (also item 50 on import)
bool TransformQELItem40(app::clsItem& item, bool bToItem); // ESSN
bool TransformQELItem43(app::clsItem& item, bool bToItem); // memory summary, built only
bool TransformQELItem49(app::clsItem& item, bool bToItem); // read and not kept

// Checks the text of a QEL item 0 ("QEL-", the tier digit as its 7th
// character): for the tiers 4, 5 and 6 sets g_RadioModel to 14, 15 or 16 and
// rewrites the text as "KV", the model's name and the text from its 10th
// character on. Any other text is refused with its message (False).
bool ConvertQELModel(QString& text);

// A QEL function-key code as the program's action index, and back. The
// reverse map takes the index as text (a text that is no 16-bit number
// fails); indexes it does not change come back as given.
int16_t QELGapToIndex(int16_t code);
QString IndexToQELGap(const QString& index);

} // namespace mavek

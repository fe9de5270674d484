#pragma once
// The QEL item transforms of the trunked program (QELItem<n>): the items of
// the earlier programming application's data files in its numbering and
// layouts, which follow the QEL version of the file's item 0 (g_QELVersion;
// "0211" on export). They register with KV_REGISTER_QEL_TRANSFORM and the
// QEL import and export (file/QelFile.h) find them by number. Those that
// share the layouts and rules of a transform of the program's own data
// files sit beside it (transforms/QelKit.h, which comes with this header).
//
// Items 1, 2, 4, 8 to 11, 13 to 17, 19, 22, 24, 27, 33 to 35, 40, 43, 46,
// 60, 65 and 66, and the DTMF timing (QEL item 58 below version 0201, 37
// from it on, the data files' item 37) have the layouts of the program's own data files: their QEL
// transforms run those transforms,
// reporting a failure as "QELItem<n> Transformation Function" and handing
// the idents that items 2, 10 and 12 read on to later items through the QEL
// import's own set, which every import starts afresh at 0. Item 11 repairs
// a value out of range with its log line alone, where the data files' read
// also shows the range.

#include "common/clsItem.h"
#include "transforms/QelKit.h"

#include <QString>

#include <cstdint>

namespace ralun {

bool QELItem0(app::clsItem& item, bool toItem);
bool QELItem5(app::clsItem& item, bool toItem);
bool QELItem6(app::clsItem& item, bool toItem);
bool QELItem7(app::clsItem& item, bool toItem);
bool QELItem12(app::clsItem& item, bool toItem);
bool QELItem18(app::clsItem& item, bool toItem);
bool QELItem20(app::clsItem& item, bool toItem);
bool QELItem21(app::clsItem& item, bool toItem);
bool QELItem23(app::clsItem& item, bool toItem);
bool QELItem25(app::clsItem& item, bool toItem);
bool QELItem26(app::clsItem& item, bool toItem);
bool QELItem28(app::clsItem& item, bool toItem);
bool QELItem29(app::clsItem& item, bool toItem);
bool QELItem30(app::clsItem& item, bool toItem);
// Of the radio-wide settings (the others in transforms/QelKit.h): the
// backlight and lone-worker timers (item 57 below 0201, 36 from it on; the
// lone-worker timers from 0206), the radio-message language (59) and the
// radio serial number (61, the number less 10,000,000).
bool QELItem57(app::clsItem& item, bool toItem);
bool QELItem59(app::clsItem& item, bool toItem);
bool QELItem61(app::clsItem& item, bool toItem);
// The band and compliance, bandwidth and IF offset of the radio.
bool QELItem64(app::clsItem& item, bool toItem);
// The user-defined menu: QEL item 51 below version 0201, 54 to 0205, 57
// from 0206 on; the export writes it as item 57.
bool QELItem51(app::clsItem& item, bool toItem);

// The call-queuing choice that QEL items 29 and 30 hold together: the
// reader starts each network's items with StartQelCallQueuing and stores
// the choice with ResolveQelCallQueuing once they are all read ("Full"
// from item 30's bit, else "Last" from item 29's byte, else "Unanswered";
// without item 30 every choice but "Last" is "Full"; without both the
// column keeps its value).
void StartQelCallQueuing();
void ResolveQelCallQueuing();

// The model check of a QEL item 0 text: "QEL-" and the earlier model digit
// at character 7 ("5" or "6") become "KV4735" or "KV4740" in front of the
// text from character 10 on, and g_RadioModel the model id (18, 19). False
// after its message otherwise, the text unchanged.
bool ConvertQELModel(QString& text);

// The function-key codes of the earlier application: its codes from 3 on
// are one higher than the program's, its code 2 has no equivalent.
int16_t QELKeyCodeToIndex(int16_t code);
QString IndexToQELKeyCode(const QString& index);

} // namespace ralun

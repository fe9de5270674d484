#pragma once
// The QEL item transforms of the trunked program (QELItem<n>): the items of
// the earlier programming application's data files in its numbering and
// layouts, which follow the QEL version of the file's item 0 (g_QELVersion;
// "0211" on export). They register with KV_REGISTER_QEL_TRANSFORM and the
// QEL import and export (file/QelFile.h) find them by number.
//
// Items 1, 2, 4, 8 to 11, 13 to 17, 19, 22, 24, 27, 33 to 35, 40, 43, 46,
// 60, 65 and 66, and the DTMF timing (QEL item 58 below version 0201, 37
// from it on, the data files' item 37) have the layouts of the program's own data files: their QEL
// transforms run those transforms,
// reporting a failure as "QELItem<n> Transformation Function" and handing
// the idents that items 2, 10 and 12 read on to later items through the QEL
// import's own set, which every import starts afresh at 0.

#include "common/clsItem.h"

#include <QString>

#include <cstdint>

namespace ralun {

struct ReadIdents;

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
// The conventional channels (ten slots of 10 bytes) and the trunked
// channel blocks of the current network.
bool QELItem32(app::clsItem& item, bool toItem);
bool QELItem42(app::clsItem& item, bool toItem);
// The fleet structure under CPSX (QEL item 37 below version 0201, item 50
// from it on): the layout of the data files' item 50, read with the QEL
// import's idents; an empty structure writes no record.
bool QELItem37(app::clsItem& item, bool toItem);
// The network identity (item 38 below version 0201, item 51 from it on)
// and the short data messages (item 38 from 0205 on).
bool QELItem38(app::clsItem& item, bool toItem);
// The power-up lines (item 39 below version 0201, item 52 from it on; an
// all-blank line reads as empty) and the power reduction level (item 39
// from 0205 on); the network name (item 48).
bool QELItem39(app::clsItem& item, bool toItem);
bool QELItem48(app::clsItem& item, bool toItem);
// The status labels (item 44), a label the display cannot show replaced by
// LABEL and its number.
bool QELItem44(app::clsItem& item, bool toItem);
// The function-key preset calls and, from QEL version 0206 on, the
// emergency call string (item 45).
bool QELItem45(app::clsItem& item, bool toItem);
// The radio messages in the radio-message language, written as item 56
// (export only; a read warns and changes nothing).
bool QELItem50(app::clsItem& item, bool toItem);
// The bar frequency and bar access (item 67; below version 0201 the
// current network's block of five bytes).
bool QELItem67(app::clsItem& item, bool toItem);
// The radio-wide settings and a few of the network's: the SOS options
// (item 55 below version 0206, 53 from it on), the user security PIN
// (item 56 below 0201, 58 from it on; written for the models 2, 8 and 19
// only), the backlight and lone-worker timers (item 57 below 0201, 36 from
// it on; the lone-worker timers from 0206), the radio-message language
// (59), the radio serial number (61, the number less 10,000,000), the ESSN
// (62, read back as SET or NOT SET), the access to conventional channels
// (68, with a running mask of its own) and MPT dynamic regrouping (79).
bool QELItem55(app::clsItem& item, bool toItem);
bool QELItem56(app::clsItem& item, bool toItem);
bool QELItem57(app::clsItem& item, bool toItem);
bool QELItem59(app::clsItem& item, bool toItem);
bool QELItem61(app::clsItem& item, bool toItem);
bool QELItem62(app::clsItem& item, bool toItem);
bool QELItem68(app::clsItem& item, bool toItem);
bool QELItem79(app::clsItem& item, bool toItem);
// The five-digit lookup: 40 slots at most (further ones are logged and
// left), the fleet and ident words unsigned.
bool QELItem41(app::clsItem& item, bool toItem);
// The group addresses and their scan lists: 4-byte records below version
// 0206, no priority bits below 0208.
bool QELItem49(app::clsItem& item, bool toItem);
// The band and compliance, bandwidth and IF offset of the radio.
bool QELItem64(app::clsItem& item, bool toItem);
// The user-defined menu: QEL item 51 below version 0201, 54 to 0205, 57
// from 0206 on; the export writes it as item 57.
bool QELItem51(app::clsItem& item, bool toItem);

// The idents that the QEL import's items 2, 10 and 12 leave for later items
// (QEL items 10, 12 and the fleet structure): all 0 and empty at the start
// of every import.
ReadIdents& QelReadIdents();
void ResetQelReadIdents();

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

// The QEL version as a whole number; a text that is none is a type
// mismatch.
int QelVersionNumber();

} // namespace ralun

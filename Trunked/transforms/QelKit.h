#pragma once
// The QEL side of the transforms: the scope in which the QEL import's idents
// stand in the place of those of the program's own data files, the QEL
// version, and the QEL item transforms that sit beside the transforms of the
// program's own data files whose layouts and rules they share (the others
// are in qel/QelItems.h). Each registers with KV_REGISTER_QEL_TRANSFORM.
#include "transforms/TransformKit.h"

namespace ralun {

// While it lives, the idents that the items 2, 10 and 12 read are the QEL
// import's; with ownTransform a transform of the program's own data files
// runs as a QEL transform and reports its failures as "QEL" and its own
// location text.
class QelIdentsScope {
public:
    explicit QelIdentsScope(bool ownTransform = false);
    ~QelIdentsScope();
    QelIdentsScope(const QelIdentsScope&) = delete;
    QelIdentsScope& operator=(const QelIdentsScope&) = delete;

private:
    ReadIdents native;
    QString prefix;
};

// The idents that the QEL import's items 2, 10 and 12 leave for later items
// (QEL items 10, 12 and the fleet structure): all 0 and empty at the start
// of every import.
ReadIdents& QelReadIdents();
void ResetQelReadIdents();

// The QEL version as a whole number; a text that is none is a type
// mismatch.
int QelVersionNumber();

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
// Of the radio-wide settings and the network's (the others in
// qel/QelItems.h): the SOS options (item 55 below version 0206, 53 from it
// on), the user security PIN (item 56 below 0201, 58 from it on; written for
// the models 2, 8 and 19 only), the ESSN (62, read back as SET or NOT SET),
// the access to conventional channels (68, with a running mask of its own)
// and MPT dynamic regrouping (79).
bool QELItem55(app::clsItem& item, bool toItem);
bool QELItem56(app::clsItem& item, bool toItem);
bool QELItem62(app::clsItem& item, bool toItem);
bool QELItem68(app::clsItem& item, bool toItem);
bool QELItem79(app::clsItem& item, bool toItem);
// The five-digit lookup: 40 slots at most (further ones are logged and
// left), the fleet and ident words unsigned.
bool QELItem41(app::clsItem& item, bool toItem);
// The group addresses and their scan lists: 4-byte records below version
// 0206, no priority bits below 0208.
bool QELItem49(app::clsItem& item, bool toItem);

} // namespace ralun

// QEL item 12, the prime emergency destination as prefix and ident, read
// against the QEL import's fleet base ident.
//
// QEL items 5 to 7, the network parameters and timers of the current
// network: the layouts of the program's own items 5 to 7, whose last byte
// (L1, ST, LM4) older QEL versions do not hold. Such an item is one byte
// shorter on export; on import L1 and LM4 take 0 and 4, ST stays.
#include "qel/QelItems.h"
#include "transforms/QelKit.h"

#include "transforms/DespatchItems.h"
#include "transforms/ProtocolItems.h"
#include "transforms/Transforms.h"

namespace ralun {

namespace {

using app::codec::FieldTable;

struct LastByte {
    int16_t item;
    int from;              // the QEL version that holds it
    const char* readElse;  // what an older version stores (nullptr: unchanged)
};

constexpr LastByte kLastBytes[] = {{5, 106, "0"}, {6, 102, nullptr}, {7, 106, "4"}};

const LastByte& lastByteOf(int16_t item) { return kLastBytes[item - 5]; }

FieldTable qelFields(int16_t item)
{
    const LastByte& last = lastByteOf(item);
    FieldTable t = ProtocolParameterFields(item);
    app::codec::Field& f = t.back();
    const std::function<bool()> writeIf = f.writeIf;
    const int from = last.from;
    f.readIf = [from] { return QelVersionNumber() >= from; };
    f.readElse = last.readElse;
    // The gate of the version, then the field's own condition (ST in
    // factory mode). Below the gate the byte is cut off after the walk.
    f.writeIf = [from, writeIf] { return QelVersionNumber() >= from && (!writeIf || writeIf()); };
    return t;
}

const FieldTable& fieldsOf(int16_t item)
{
    static const FieldTable t5 = qelFields(5);
    static const FieldTable t6 = qelFields(6);
    static const FieldTable t7 = qelFields(7);
    return item == 5 ? t5 : item == 6 ? t6 : t7;
}

bool parameters(int16_t item, const char* location, app::clsItem& it, bool toItem)
{
    return TrunkedTransform(location, [&] {
        WalkFields(it, toItem, fieldsOf(item), NonGridStore());
        if (toItem && QelVersionNumber() < lastByteOf(item).from)
            it.setStrItem(it.strItem().chopped(2));
    });
}

} // namespace

bool QELItem5(app::clsItem& item, bool toItem) { return parameters(5, "QELItem5 Transformation Function", item, toItem); }
bool QELItem6(app::clsItem& item, bool toItem) { return parameters(6, "QELItem6 Transformation Function", item, toItem); }
bool QELItem7(app::clsItem& item, bool toItem) { return parameters(7, "QELItem7 Transformation Function", item, toItem); }

bool QELItem12(app::clsItem& item, bool toItem)
{
    const QelIdentsScope idents;
    return PrimeEmergencyItem("QELItem12 Transformation Function", item, toItem, ItemForm::Qel);
}

KV_REGISTER_QEL_TRANSFORM(5, QELItem5);
KV_REGISTER_QEL_TRANSFORM(6, QELItem6);
KV_REGISTER_QEL_TRANSFORM(7, QELItem7);
KV_REGISTER_QEL_TRANSFORM(12, QELItem12);

} // namespace ralun

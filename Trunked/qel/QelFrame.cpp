// What the QEL item transforms of this folder share: the QEL transforms
// that run the transforms of the program's own data files and the
// function-key codes.
#include "qel/QelItems.h"

#include "transforms/DespatchItems.h"
#include "transforms/Transforms.h"

namespace ralun {

int16_t QELKeyCodeToIndex(int16_t code)
{
    if (code == 0 || code == 1)
        return code;
    if (code >= 3 && code <= 22)
        return static_cast<int16_t>(code - 1);
    return 0;
}

QString IndexToQELKeyCode(const QString& index)
{
    const int64_t n = WholeNumberOf(index);
    if (n == 0 || n == 1)
        return index;
    if (n >= 2 && n <= 21)
        return QString::number(n + 1);
    return QStringLiteral("0");
}

namespace {

// A transform of the program's own data files run as the QEL transform of
// the same item.
template <TransformFn Native>
bool asQelItem(app::clsItem& item, bool toItem)
{
    const QelIdentsScope scope(true);
    return Native(item, toItem);
}

// Item 11 in the QEL import's form: a value out of range is repaired and
// logged without a message.
bool qelDiallingItem(app::clsItem& item, bool toItem)
{
    const QelIdentsScope scope(true);
    return DiallingItem(item, toItem, ItemForm::Qel);
}

} // namespace

bool TransformItem1(app::clsItem&, bool);
bool TransformItem2(app::clsItem&, bool);
bool TransformItem4(app::clsItem&, bool);
bool TransformItem8(app::clsItem&, bool);
bool TransformItem9(app::clsItem&, bool);
bool TransformItem10(app::clsItem&, bool);
bool TransformItem13(app::clsItem&, bool);
bool TransformItem14(app::clsItem&, bool);
bool TransformItem15(app::clsItem&, bool);
bool TransformItem16(app::clsItem&, bool);
bool TransformItem17(app::clsItem&, bool);
bool TransformItem19(app::clsItem&, bool);
bool TransformItem22(app::clsItem&, bool);
bool TransformItem24(app::clsItem&, bool);
bool TransformItem27(app::clsItem&, bool);
bool TransformItem33(app::clsItem&, bool);
bool TransformItem34(app::clsItem&, bool);
bool TransformItem35(app::clsItem&, bool);
bool TransformItem40(app::clsItem&, bool);
bool TransformItem43(app::clsItem&, bool);
bool TransformItem46(app::clsItem&, bool);
bool TransformItem37(app::clsItem&, bool);
bool TransformItem60(app::clsItem&, bool);
bool TransformItem65(app::clsItem&, bool);
bool TransformItem66(app::clsItem&, bool);

KV_REGISTER_QEL_TRANSFORM(1, asQelItem<TransformItem1>);
KV_REGISTER_QEL_TRANSFORM(2, asQelItem<TransformItem2>);
KV_REGISTER_QEL_TRANSFORM(4, asQelItem<TransformItem4>);
KV_REGISTER_QEL_TRANSFORM(8, asQelItem<TransformItem8>);
KV_REGISTER_QEL_TRANSFORM(9, asQelItem<TransformItem9>);
KV_REGISTER_QEL_TRANSFORM(10, asQelItem<TransformItem10>);
KV_REGISTER_QEL_TRANSFORM(11, qelDiallingItem);
KV_REGISTER_QEL_TRANSFORM(13, asQelItem<TransformItem13>);
KV_REGISTER_QEL_TRANSFORM(14, asQelItem<TransformItem14>);
KV_REGISTER_QEL_TRANSFORM(15, asQelItem<TransformItem15>);
KV_REGISTER_QEL_TRANSFORM(16, asQelItem<TransformItem16>);
KV_REGISTER_QEL_TRANSFORM(17, asQelItem<TransformItem17>);
KV_REGISTER_QEL_TRANSFORM(19, asQelItem<TransformItem19>);
KV_REGISTER_QEL_TRANSFORM(22, asQelItem<TransformItem22>);
KV_REGISTER_QEL_TRANSFORM(24, asQelItem<TransformItem24>);
KV_REGISTER_QEL_TRANSFORM(27, asQelItem<TransformItem27>);
KV_REGISTER_QEL_TRANSFORM(33, asQelItem<TransformItem33>);
KV_REGISTER_QEL_TRANSFORM(34, asQelItem<TransformItem34>);
KV_REGISTER_QEL_TRANSFORM(35, asQelItem<TransformItem35>);
KV_REGISTER_QEL_TRANSFORM(40, asQelItem<TransformItem40>);
KV_REGISTER_QEL_TRANSFORM(43, asQelItem<TransformItem43>);
KV_REGISTER_QEL_TRANSFORM(46, asQelItem<TransformItem46>);
// The DTMF timing: the data files' item 37.
KV_REGISTER_QEL_TRANSFORM(58, asQelItem<TransformItem37>);
KV_REGISTER_QEL_TRANSFORM(60, asQelItem<TransformItem60>);
KV_REGISTER_QEL_TRANSFORM(65, asQelItem<TransformItem65>);
KV_REGISTER_QEL_TRANSFORM(66, asQelItem<TransformItem66>);

} // namespace ralun

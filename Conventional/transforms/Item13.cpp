// Item 13, the function-key actions: one action code per byte for the short
// and long press of function keys 1 and 2, the external function keys 1
// and 2, and function key 3.
#include "Globals.h"
#include "func/CommonFunc.h"
#include "transforms/FieldCodec.h"
#include "transforms/GeneralItems.h"
#include "transforms/Transforms.h"
#include "validation/FunctionKeyNames.h"

#include <cmath>

namespace mavek {

namespace {

using namespace codec;

// The models with function key 3: KV4710, KV4715 and KV4720.
bool key3Model() { return g_RadioModel == 14 || g_RadioModel == 15 || g_RadioModel == 16; }

// One key press. Function key 3 counts a missing key as "None" and is read
// only on the models that have it (elsewhere its keys keep their values).
Field key(int16_t byte, const char* name, bool functionKey3)
{
    const QString k = QString::fromLatin1(name);
    Field f{.byte = byte, .bits = 8, .key = name, .kind = Kind::Custom};
    if (functionKey3) {
        f.readIf = key3Model;
        f.missingAs = "0";
    }
    f.writeValue = [k](const Store& s) { return CheckFunctionKeyActionVersion(s.get(k), key3Model()); };
    f.readValue = [k](const QString& code, const Store& s) {
        s.set(k, QString::number(CheckTopKeyLongPress(static_cast<int16_t>(code.toInt()))));
    };
    return f;
}

const FieldTable& fields()
{
    static const FieldTable t = {
        key(0, "cboFuncKey1Short", false),    key(1, "cboFuncKey1Long", false),
        key(2, "cboFuncKey2Short", false),    key(3, "cboFuncKey2Long", false),
        key(4, "cboExtFuncKey1Short", false), key(5, "cboExtFuncKey1Long", false),
        key(6, "cboExtFuncKey2Short", false), key(7, "cboExtFuncKey2Long", false),
        key(8, "cboFuncKey3Short", true),     key(9, "cboFuncKey3Long", true),
    };
    return t;
}

} // namespace

QString CheckFunctionKeyActionVersion(const QString& actionCode, bool key3)
{
    const double v = Number(actionCode);
    const int version = DatabaseVersionNumber();
    // Encryption and channel selection (30 to 35) came with version 102;
    // economy mode (3) and the actions above 26 with 101; the background
    // scan actions need function key 3.
    if (version < 102 && v > 29)
        return QStringLiteral("0");
    if (version < 101 && (v == 3 || v > 26))
        return QStringLiteral("0");
    if ((v == 23 || v == 24) && !key3)
        return QStringLiteral("0");
    return actionCode;
}

int16_t CheckTopKeyLongPress(int16_t actionCode)
{
    // Older data had the emergency action under code 25.
    if (DatabaseVersionNumber() < 102 && actionCode == 25)
        actionCode = 8;
    if (!IsFunctionKeyActionDefined(actionCode)) {
        ValidateError(QStringLiteral("Top Key Long Press"), QString::number(actionCode), QStringLiteral("0"));
        actionCode = 0;
    }
    return actionCode;
}

bool TransformItem13(app::clsItem& item, bool bToItem)
{
    return RunTransform("Item13 Transformation Function", true,
                        [&] { WalkFields(item, bToItem, fields(), StaticData()); });
}

KV_REGISTER_TRANSFORM(13, TransformItem13);

} // namespace mavek

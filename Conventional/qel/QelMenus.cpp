// QEL items 30 to 32: the radio messages (written only), the user-defined
// menu and the short menu of function key 3, in the layouts of the
// program's own items (transforms/MenuItems.h). The messages follow the
// earliest radio-message map (125 positions); a language that names no
// text column is said once and the English texts are written. The short
// menu's import takes only the function codes, moved up over empty
// entries, and gives function key 3 the short menu.
#include "qel/QelItems.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "data/UserMenu.h"
#include "qel/QelFrame.h"
#include "nls/NLS.h"
#include "transforms/MenuItems.h"
#include "transforms/Transforms.h"

namespace mavek {

namespace {

constexpr int kShortMenuOnKey = 128;

void readShortMenu(const app::clsItem& item)
{
    const std::array<long, 3> codes = ReadShortMenuCodes(item);
    for (size_t i = 0; i < codes.size(); ++i)
        SetStaticData(QString::fromLatin1(ShortMenuSlots()[i]), QString::number(codes[i]));
    if (codes[0] != 0)
        SetStaticData(QStringLiteral("cboFuncKey3Short"),
                      QString::number(ReturnFuncKeyValue(NLSFmt(QStringLiteral("Short Menu Key")))));
}

} // namespace

bool TransformQELItem30(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(30, [&] {
        if (bToItem)
            BuildRadioMessages(item, g_RadioMessageMaps[1], LanguageWarning::Once);
    });
}

bool TransformQELItem31(app::clsItem& item, bool bToItem)
{
    bool result = true;
    const bool ran = qel::RunQelTransform(31, [&] {
        if (bToItem)
            BuildUserMenu(item);
        else
            result = ReadUserMenu(item);
    });
    return ran && result;
}

bool TransformQELItem32(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(32, [&] {
        if (bToItem)
            BuildShortMenu(item, codec::Number(GetStaticData(QStringLiteral("optFunctionKey3"))) == kShortMenuOnKey);
        else
            readShortMenu(item);
    });
}

KV_REGISTER_QEL_TRANSFORM(30, TransformQELItem30);
KV_REGISTER_QEL_TRANSFORM(31, TransformQELItem31);
KV_REGISTER_QEL_TRANSFORM(32, TransformQELItem32);

} // namespace mavek

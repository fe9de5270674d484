#include "transforms/FieldCodec.h"
#include "transforms/TransformTrap.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"

namespace mavek::codec {

namespace {

const CodecHooksRegistration kHooks{CodecHooks{
    [](const QString& english, const QStringList& arguments) { return NLSFmt(english, arguments); },
    [](const QString& text, int style) { NLSMsgBox(text, style); },
    [](const QString& label, const QString& found, const QString& set) { ValidateError(label, found, set); },
}};

} // namespace

Store StaticData()
{
    return {[](const QString& key) { return GetStaticData(key); },
            [](const QString& key, const QString& value) { SetStaticData(key, value); }};
}

bool RunTransform(const char* location, bool trapInDebug, const std::function<void()>& body)
{
    return TrappedTransform(location, body, trapInDebug);
}

std::function<bool()> VersionAbove(int version)
{
    return [version] { return DatabaseVersionNumber() > version; };
}
std::function<bool()> VersionBelow(int version)
{
    return [version] { return DatabaseVersionNumber() < version; };
}
std::function<bool()> VersionFrom(int version)
{
    return [version] { return DatabaseVersionNumber() >= version; };
}

} // namespace mavek::codec

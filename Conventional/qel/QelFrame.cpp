#include "qel/QelFrame.h"

#include "Globals.h"
#include "common/Application.h"
#include "nls/NLS.h"

#include <algorithm>
#include <string>

namespace mavek::qel {

bool RunQelTransform(int itemNumber, const std::function<void()>& body, bool trapInDebug)
{
    const std::string location = "QELItem" + std::to_string(itemNumber) + " Transformation Function";
    return codec::RunTransform(location.c_str(), trapInDebug, body);
}

int VersionNumber() { return static_cast<int>(app::SettingNumber(g_QELVersion)); }

bool VersionFrom(const char* from) { return g_QELVersion >= QLatin1String(from); }

bool VersionBetween(const char* from, const char* to)
{
    return g_QELVersion >= QLatin1String(from) && g_QELVersion <= QLatin1String(to);
}

std::function<bool()> From(const char* version)
{
    return [version] { return VersionFrom(version); };
}

std::function<bool()> Between(const char* from, const char* to)
{
    return [from, to] { return VersionBetween(from, to); };
}

std::function<bool()> NumberFrom(int version)
{
    return [version] { return VersionNumber() >= version; };
}

std::function<bool()> NumberBetween(int from, int to)
{
    return [from, to] {
        const int v = VersionNumber();
        return v >= from && v <= to;
    };
}

bool ModelIn(std::initializer_list<int> models)
{
    return std::find(models.begin(), models.end(), g_RadioModel) != models.end();
}

bool LaterModel() { return ModelIn({4, 5, 12, 13, 14, 15, 16}); }

void AddUnsupported(const char* english)
{
    g_QELUnsupported += NLSFmt(QString::fromUtf8(english)) + QStringLiteral("**");
}

} // namespace mavek::qel

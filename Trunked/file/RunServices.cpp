// The registry of the runs' calls into the networks and data files.
#include "file/RunServices.h"

#include "Globals.h"

#include <QFile>

#include <map>

namespace ralun {

namespace {

RunServices fallbacks()
{
    RunServices s;
    s.addSystem = [](const QString&) {
        ++g_NetworkCount;
        g_CurrentNetwork = g_NetworkCount;
    };
    s.switchToSystem = [](int network) { g_CurrentNetwork = static_cast<int16_t>(network); };
    s.mapFileToData = [](const QString&) { return true; };
    s.mapRadioImage = [](const QString& path, const QString&) { return Services().mapFileToData(path); };
    s.mapDataToFile = [](const QString& path) {
        QFile f(path);
        (void)f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    };
    s.prepareRead = [] {};
    s.restoreAfterFailedRead = [] {
        g_NetworkCount = 1;
        g_CurrentNetwork = 1;
    };
    s.finalProgramValidation = [] { return true; };
    s.checkUnsupportedFeatures = [](int) { return true; };
    s.validateRadioPreProgramming = [] { return true; };
    s.heldItems = [] { return std::vector<int16_t>{}; };
    s.fixedItemSize = [](int16_t) { return int32_t{0}; };
    static std::map<QString, QVariant> common;
    s.setCommonData = [](const QString& field, const QVariant& value) { common[field] = value; };
    s.commonData = [](const QString& field) { return common.count(field) ? common[field] : QVariant(); };
    return s;
}

} // namespace

RunServices& Services()
{
    static RunServices s = fallbacks();
    return s;
}

void ResetRunServices() { Services() = fallbacks(); }

} // namespace ralun

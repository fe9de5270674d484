#include "common/ProgramContext.h"

#include "common/Splash.h"

namespace app {

AppContext ProgramContext(const QString& programName, std::map<int, QString> strings, const ProgramVariables& v,
                          std::function<QString(const QString&, const QStringList&)> nlsFmt)
{
    AppContext c;
    c.programName = programName;
    c.strings = std::move(strings);
    c.translatorExists = [v] { return *v.translator != nullptr; };
    c.nlsFmt = std::move(nlsFmt);
    c.qelRunning = [v] { return *v.qelImport || *v.qelExport; };
    c.productCodeParts = [v] {
        ProductCodeParts p;
        p.bandCode = *v.bandCode;
        p.bandwidth = *v.bandwidth;
        p.complianceCode = *v.complianceCode;
        return p;
    };
    c.setProductCode = [v](const QString& code, bool valid) {
        *v.productCode = code;
        *v.productCodeValid = valid;
    };
    c.createSplash = [] { return new frmAppSplash(); };
    return c;
}

} // namespace app

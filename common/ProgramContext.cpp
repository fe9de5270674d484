#include "common/ProgramContext.h"

#include "common/ProgramState.h"
#include "common/Splash.h"
#include "platform/Dictionary.h"

namespace app {

AppContext ProgramContext(const QString& programName, std::map<int, QString> strings,
                          std::function<QString(const QString&, const QStringList&)> nlsFmt)
{
    AppContext c;
    c.programName = programName;
    c.strings = std::move(strings);
    c.translatorExists = [] { return Program().translator != nullptr; };
    c.nlsFmt = std::move(nlsFmt);
    c.qelRunning = [] { return Program().qelImport || Program().qelExport; };
    c.productCodeParts = [] {
        ProductCodeParts p;
        p.bandCode = Program().bandCode;
        p.bandwidth = Program().bandwidth;
        p.complianceCode = Program().complianceCode;
        return p;
    };
    c.setProductCode = [](const QString& code, bool valid) {
        Program().productCode = code;
        Program().productCodeValid = valid;
    };
    c.createSplash = [] { return new frmAppSplash(); };
    return c;
}

void TranslateProgramWindow(QWidget* window)
{
    if (g_Program.translator)
        g_Program.translator->TranslateWindow(window);
}

} // namespace app

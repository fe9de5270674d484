#pragma once
// The application context of a programming program: the shared services tied
// to the program's own variables (its translator, the import and export of
// the earlier application's files, the product code's inputs and result),
// its translation and the suite's splash. Each program adds what is its own
// (model order, product type digit, data-file extension).

#include "common/Application.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>

namespace plat {
class Dictionary;
}

namespace app {

// Where the program keeps what the shared services read and write.
struct ProgramVariables {
    plat::Dictionary* const* translator = nullptr;
    const bool* qelImport = nullptr;
    const bool* qelExport = nullptr;
    const QString* bandCode = nullptr;
    const int32_t* bandwidth = nullptr;
    const QString* complianceCode = nullptr;
    QString* productCode = nullptr;
    bool* productCodeValid = nullptr;
};

AppContext ProgramContext(const QString& programName, std::map<int, QString> strings, const ProgramVariables& v,
                          std::function<QString(const QString&, const QStringList&)> nlsFmt);

} // namespace app

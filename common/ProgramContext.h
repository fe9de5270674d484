#pragma once
// The application context of a programming program: the shared services tied
// to the program context (its translator, the import and export of the
// earlier application's files, the product code's inputs and result),
// its translation and the suite's splash. Each program adds what is its own
// (model order, product type digit, data-file extension).

#include "common/Application.h"

#include <QString>

#include <functional>
#include <map>

class QWidget;

namespace app {

// The context of the program with these strings, its services reading and
// writing the program context (common/ProgramState.h).
AppContext ProgramContext(const QString& programName, std::map<int, QString> strings,
                          std::function<QString(const QString&, const QStringList&)> nlsFmt);

// Translates a window's own texts with the program context's translator
// (nothing while there is none).
void TranslateProgramWindow(QWidget* window);

} // namespace app

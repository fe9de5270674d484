#pragma once
// What a program prints while it lives: the printer on a PDF file in a fresh
// folder and each report's surface recorded.
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "testing/RecordingSurface.h"
#include "testing/TestEnv.h"

#include <memory>
#include <vector>

namespace kvtest {

struct PrintCapture {
    PrintCapture()
    {
        app::Printer().Reset();
        app::Printer().SetOutputFileName(kvtest::FreshDir("print") + "/report.pdf");
        app::SetReportSurfaceFactory([this] {
            surfaces.push_back(std::make_unique<kvtest::RecordingSurface>());
            return std::unique_ptr<app::ReportSurface>(new kvtest::ForwardingSurface(*surfaces.back()));
        });
    }
    ~PrintCapture()
    {
        app::SetReportSurfaceFactory(nullptr);
        app::Printer().Reset();
    }
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;
    std::vector<std::unique_ptr<kvtest::RecordingSurface>> surfaces;
};

} // namespace kvtest

#pragma once
// A failure injected into the trapped steps of one location text (the
// procedures and page steps trapped with a location text, common/Trap.h
// StepProbe): while it lives, every step trapped under that text fails as
// it begins, as a run-time error inside it would (error 5, "Invalid
// procedure call or argument"). The other steps run.
#include "common/ConfigPage.h"
#include "common/PageDispatch.h"
#include "common/Trap.h"
#include "platform/Error.h"
#include "testing/PageDriver.h"
#include "testing/ProgramTest.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

class FailingStep {
public:
    explicit FailingStep(QString location)
        : m_saved(app::StepProbe())
        , m_failures(std::make_shared<int>(0))
    {
        app::StepProbe() = [location = std::move(location), failures = m_failures](const QString& at) {
            if (at != location)
                return;
            ++*failures;
            plat::Raise(plat::ErrNo::InvalidProcedureCall,
                        plat::StandardDescription(plat::ErrNo::InvalidProcedureCall));
        };
    }
    ~FailingStep() { app::StepProbe() = m_saved; }
    FailingStep(const FailingStep&) = delete;
    FailingStep& operator=(const FailingStep&) = delete;

    // How many steps of the text failed so far.
    int Failures() const { return *m_failures; }

private:
    std::function<void(const QString& location)> m_saved;
    std::shared_ptr<int> m_failures;
};

// How the user reaches a page's trapped step: opening the page, Revert, or
// Commit (the close, which saves).
enum class PageStep { Load, Revert, Save };

// A page's step and the location text its failure is reported with.
struct StepText {
    const char* window;
    PageStep step;
    const char* location;
};

// Fails each row's step at its location text and runs it as the page
// dispatch does: the failure is reported first and once, "Error: ...
// [text]". A failing access step (accessStep) lets the load or
// revert go on: the page stays loaded (and the frame's revert, which shows
// no box while it runs, ends valid without a word). The page is unloaded
// after each row.
inline void ExpectEachStepReportedWithItsText(const std::vector<StepText>& rows, bool accessStep = false)
{
    for (const StepText& row : rows) {
        const char* const step = row.step == PageStep::Load ? "load" : row.step == PageStep::Save ? "save" : "revert";
        const std::string at = std::string(row.window) + " " + step + " \"" + row.location + "\"";
        SCOPED_TRACE(at);
        QPointer<app::PageForm> form;
        {
            std::unique_ptr<FailingStep> failing;
            if (row.step == PageStep::Load)
                failing = std::make_unique<FailingStep>(QString::fromLatin1(row.location));
            Sink().Reset();
            form = PageDriver::Open<app::PageForm>(row.window);
            if (!form) {
                ADD_FAILURE() << "the page did not open";
                continue;
            }
            if (row.step != PageStep::Load) {
                EXPECT_EQ(ShownTexts(), QStringList{}) << "opening";
                failing = std::make_unique<FailingStep>(QString::fromLatin1(row.location));
                Sink().Reset();
                if (row.step == PageStep::Revert)
                    app::RevertCurrentForm();
                else
                    app::CloseCurrentForm();
                QApplication::processEvents();
            }
            EXPECT_GE(failing->Failures(), 1) << "the step never ran under its text";
        }
        const QStringList shown = ShownTexts();
        if (accessStep && row.step == PageStep::Revert) {
            // The frame's revert shows no box while it runs: the report is
            // silent, and the revert goes on to its end.
            EXPECT_EQ(shown, QStringList{});
            EXPECT_TRUE(app::FormValid()) << "the revert did not end";
        } else {
            const QString report = QStringLiteral("[") + QString::fromLatin1(row.location) + QStringLiteral("]");
            // A load that stopped where it failed may leave a handler that
            // runs later its own failure: only the first report is the
            // step's, and the step's text comes once.
            EXPECT_TRUE(!shown.isEmpty() && shown[0].startsWith(QStringLiteral("Error: ")) &&
                        shown[0].endsWith(report) && shown.filter(report).size() == 1)
                << shown.size() << " shown: \"" << shown.join(QStringLiteral("\" \"")).toStdString() << "\"";
        }
        if (accessStep || row.step == PageStep::Save) {
            EXPECT_TRUE(form && form->IsLoaded()) << "the page did not stay";
        }
        if (form && form->IsLoaded())
            form->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace kvtest

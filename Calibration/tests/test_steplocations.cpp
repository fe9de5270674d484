// A failure inside a calibration page's test set-up is reported once with
// the set-up's own location text.
#include "CalPagesSupport.h"

#include "testing/FailingStep.h"

namespace {

using namespace veskotest;

class StepLocations : public CalPages { };

// The location text does double duty: it names the step that is made to fail and is the ending, in
// square brackets, that the shown message must have.
TEST_F(StepLocations, EveryPagesSetUpIsReportedWithItsOwnText)
{
    g_InternalMode = true;
    const struct {
        int32_t page;
        const char* location;
    } pages[] = {
        {Page::Battery, "BatteryThresholdsTest"},
        {Page::PABias, "PABiasTest"},
        {Page::TwoFiveOffset, "TwoFiveTestInitialisation"},
        {Page::Tuning, "TuningTest"},
        {Page::ReceiverLevel, "CalibrateReceiverLevelTest"},
        {Page::RSSI, "RSSIThresholdTest"},
        {Page::SquelchFull, "SquelchThresholdTest"},
        {Page::Modulation, "ModulationBalanceTest"},
        {Page::Power, "PowerControlTest"},
        {Page::ManDown, "ManDownTest"},
        {Page::Advanced, "AdvancedSettingsTest"},
        {Page::Internal, "InternalSettingsTest"},
        {Page::SquelchBeta, "BetaSquelchThresholdTest"},
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(c.location);
        start("B1");
        // Reset after the start, so that only messages from opening the page are counted below.
        sink().Reset();
        // The failing step has to exist before the page opens, because the set-up runs during
        // opening. It goes out of scope at the end of the round, so the next page gets its own.
        kvtest::FailingStep failing(QString::fromLatin1(c.location));
        open<CalibrationPage>(c.page);
        QApplication::processEvents();
        EXPECT_EQ(failing.Failures(), 1);
        const QStringList shown = shownTexts();
        const QString report = QStringLiteral("[") + QString::fromLatin1(c.location) + QStringLiteral("]");
        EXPECT_TRUE(shown.size() == 1 && shown[0].startsWith(QStringLiteral("Error: ")) && shown[0].endsWith(report))
            << "shown: " << shown.join(u'\n').toStdString();
        g_CommTimeout = true; // leave without storing
        CloseCurrentForm();
        // The flag is global. Left true, it would still be set when the next page in the table
        // opens.
        g_CommTimeout = false;
        sim->Stop();
    }
}

} // namespace

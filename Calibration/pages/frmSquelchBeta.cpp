// The single-squelch threshold page.
#include "pages/frmSquelchBeta.h"

#include "data/BandData.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"

namespace vesko {

// No city squelch here: the page has one opening and one closing slider, the country groups of the
// base class. setupUi runs before BindSquelch so that the controls exist when they are bound.
frmSquelchBeta::frmSquelchBeta()
    : SquelchPage(staticMetaObject, {.city = false, .loopFrom = 11, .loopTo = 12})
{
    ui.setupUi(this);
    BindSquelch();
}

QStringList frmSquelchBeta::InstructionTexts() const
{
    // The note is an entry of its own, so from step 8 on the position in the list is one more than
    // the printed number: "11. Repeat steps" is the twelfth entry. A step added or removed shifts
    // the positions of all later ones.
    return {QStringLiteral("1. Ensure the calibration test unit's external PTT is set to Rx."),
            QStringLiteral("2. Connect the SINAD metering input to the calibration test unit's SINAD output."),
            QStringLiteral("3. Set the calibration test unit's dummy load switch to Load."),
            QStringLiteral("4. Connect the radio's antenna connector to the RF signal generator output."),
            QStringLiteral("5. Set the RF signal to the Test Frequency indicated on the form."),
            QStringLiteral("6. Set the RF signal to the Test Deviation indicated on the form and modulate a 1 kHz signal."),
            QStringLiteral("7. For the opening level, adjust the signal power so that the SINAD reads 12 dB."),
            QStringLiteral("Note: Steps 8 and 10 can automatically be carried out by pressing the appropriate "
                           "'AutoAdjust' button; however, you must still adjust the signal power for the appropriate "
                           "SINAD."),
            QStringLiteral("8. Adjust the Mute Open Adjustment slider until a single increment causes Mute Status to "
                           "change from Closed to Open. If this changes over an increment greater than one, adjust the "
                           "Mute Open Adjustment slider until Mute Status reads Closed and repeat this step."),
            QStringLiteral("9. For the closing level, decrease the RF signal power by the value indicated on the form."),
            QStringLiteral("10. Adjust the Mute Close Adjustment slider until a single increment causes Mute Status to "
                           "change from Open to Closed. If this changes over an increment greater than one, adjust the "
                           "Mute Closed Adjustment slider until Mute Status reads Open and repeat this step."),
            QStringLiteral("11. Repeat steps 5 to 10 for all Test Deviations indicated on the form."),
            QStringLiteral("12. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

// Fills the page's own table, from which Limits() hands out the row of the current band. The table
// shared with the city offset page is not touched.
void frmSquelchBeta::OpenControls()
{
    // The page's own limits; a band without a row keeps what it held.
    Trapped(QStringLiteral("LoadBetaKV47MaxMinSquelchThresholds"), [&] {
        ReadSquelchThresholds(QStringLiteral("BetaKV47SquelchData"), m_limits);
    });
}

// Compares the only pair of sliders the page has, the opening value first and the closing value
// second; swapping them would turn the comparison round.
bool frmSquelchBeta::ClosingLevelsAccepted()
{
    return ClosingAccepted(GroupOf(kCountryOpen).slider->value(), GroupOf(kCountryClose).slider->value(),
                           "The Closing level is set excessively below the Opening level, Please re-adjust.");
}

// There is no city slider to read, so the city items are the distance of each country slider from
// the low end of its range. With a range starting at 40 and the slider at 65, the item becomes 25.
void frmSquelchBeta::CityItems(CalibrationWrites& writes, const QString& open, const QString& closed)
{
    const QSlider* o = GroupOf(kCountryOpen).slider;
    const QSlider* c = GroupOf(kCountryClose).slider;
    // A slider's value cannot lie below its minimum, so the difference is never negative. The
    // minimum takes part in the result, so other limits give another stored item for the same
    // slider value.
    writes.Byte(open, o->value() - o->minimum());
    writes.Byte(closed, c->value() - c->minimum());
}

KV_PAGE(frmSquelchBeta)

} // namespace vesko

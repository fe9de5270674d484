// The squelch threshold page with city offset.
#include "pages/frmSquelchFull.h"

#include "data/BandData.h"

#include <QCheckBox>

namespace vesko {

namespace {

// Writes one slider step for either direction. With from "Closed" and to "Open" it names the Mute
// Open slider; with the two swapped it names the Mute Close slider and, in the second sentence,
// Mute Closed. The starting state appears twice through %4, as the radio has to be brought back to
// it before the step is repeated.
QString adjust(const char* which, const char* slider, const char* from, const char* to)
{
    return QStringLiteral("%1 Adjust the %2 Squelch Mute %3 Adjustment slider until a single increment causes Mute "
                          "Status to change from %4 to %5. If this changes over an increment greater than one, adjust "
                          "the Mute %6 Adjustment slider until Mute Status reads %4 and repeat this step.")
        .arg(QString::fromLatin1(which), QString::fromLatin1(slider),
             QString::fromLatin1(std::string_view(from) == "Closed" ? "Open" : "Close"), QString::fromLatin1(from),
             QString::fromLatin1(to), QString::fromLatin1(std::string_view(from) == "Closed" ? "Open" : "Closed"));
}

} // namespace

frmSquelchFull::frmSquelchFull()
    : SquelchPage(staticMetaObject, {.city = true, .loopFrom = 16, .loopTo = 16})
{
    ui.setupUi(this);
    BindSquelch();
    // The clicked signal comes only from a user's click, not from setChecked; code that sets the
    // box itself would have to call the handler to bring the city controls into line.
    connect(ui.chkApplyCityOffset, &QCheckBox::clicked, this, [this] { chkApplyCityOffset_Click(); });
}

QStringList frmSquelchFull::InstructionTexts() const
{
    // Steps 9 and 13 are the same for both squelches, so they share this sentence and add only
    // their number.
    const QString decrease =
        QStringLiteral("For the closing level, decrease the RF signal power by the value indicated on the form.");
    // The note is the seventh entry, so the steps after it stand one place later than their
    // printed number: "15. Repeat steps" is entry 16.
    return {QStringLiteral("1. Ensure the calibration test unit's external PTT is set to Rx."),
            QStringLiteral("2. Connect the SINAD metering input to the calibration test unit's SINAD output."),
            QStringLiteral("3. Set the calibration test unit's dummy load switch to Load."),
            QStringLiteral("4. Connect the radio's antenna connector to the RF signal generator output."),
            QStringLiteral("5. Set the RF signal to the Test Frequency indicated on the form."),
            QStringLiteral("6. Set the RF signal to the Test Deviation indicated on the form and modulate a 1 kHz signal."),
            QStringLiteral("Note: Steps 7 to 14 can automatically be carried out by pressing the appropriate "
                           "'AutoAdjust' button; however, you must still adjust the signal power for the appropriate "
                           "SINAD."),
            QStringLiteral("7. For the Country Squelch opening level, adjust the signal power so that the SINAD reads 12 dB."),
            adjust("8.", "Country", "Closed", "Open"),
            QStringLiteral("9. ") + decrease,
            adjust("10.", "Country", "Open", "Closed"),
            QStringLiteral("11. For the City Squelch opening level, adjust the signal power so that the SINAD reads 16 dB."),
            adjust("12.", "City", "Closed", "Open"),
            QStringLiteral("13. ") + decrease,
            adjust("14.", "City", "Open", "Closed"),
            QStringLiteral("15. Repeat steps 5 to 14 for all Test Deviations indicated on the form."),
            QStringLiteral("16. To complete the test, click on another test in the forms tree or click Commit (green "
                           "tick) from the toolbar. To restart the test, click Revert (red arrow) from the toolbar.")};
}

// Loads the shared table that Limits() reads for the current band, so the limits are fresh each
// time the controls are opened.
void frmSquelchFull::OpenControls()
{
    // The limits as the squelch limits editor left them.
    LoadKV47MaxMinSquelchThresholds();
}

void frmSquelchFull::chkApplyCityOffset_Click()
{
    // With the box set, CityItems takes nothing from the city sliders, so their frames and
    // auto-adjust buttons are disabled to show that moving them would have no effect.
    const bool derived = ui.chkApplyCityOffset->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Frame4, ui.Frame5, ui.cmdCityAutoAdjustMuteClose,
                                                      ui.cmdCityAutoAdjustMuteOpen})
        w->setEnabled(!derived);
}

bool frmSquelchFull::ClosingLevelsAccepted()
{
    // The country pair is judged first and a refusal there ends the check, so the user gets one
    // message at a time. Each pair has its own text so that it is clear which sliders to move.
    return ClosingAccepted(GroupOf(kCountryOpen).slider->value(), GroupOf(kCountryClose).slider->value(),
                           "The Country Squelch Closing level is set excessively below the Opening level, Please "
                           "re-adjust.") &&
           ClosingAccepted(GroupOf(kCityOpen).slider->value(), GroupOf(kCityClose).slider->value(),
                           "The City Squelch Closing level is set excessively below the Opening level, Please "
                           "re-adjust.");
}

// Chooses between two sources for the same pair of items. With the box set, a country slider at 70
// in a range starting at 50 gives 20; without it, a city slider at 70 gives 70.
void frmSquelchFull::CityItems(CalibrationWrites& writes, const QString& open, const QString& closed)
{
    const bool derived = ui.chkApplyCityOffset->isChecked();
    const QSlider* o = GroupOf(derived ? kCountryOpen : kCityOpen).slider;
    const QSlider* c = GroupOf(derived ? kCountryClose : kCityClose).slider;
    // Only the derived value has the minimum taken off; a city slider already stands at the value
    // to be stored. The box is read once above, so both items come from the same source.
    writes.Byte(open, o->value() - (derived ? o->minimum() : 0));
    writes.Byte(closed, c->value() - (derived ? c->minimum() : 0));
}

KV_PAGE(frmSquelchFull)

} // namespace vesko

// Page dispatch of the calibration program: the suite's, over the pages 2 to
// 19 (page 2 only ever closed); no page open (1) and the numbers in no row
// do nothing; keys compare exactly. A test page's load text is the location
// of its test set-up, its save text that of its store step.
#include "pagefunc/PageDispatch.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "pagefunc/BusyState.h"
#include "platform/Error.h"

#include "common/Application.h"
#include "common/Trap.h"

namespace vesko {

// Describes this program's pages to the suite's dispatcher, which does the opening, saving and
// closing. Each table row ties a page number to its window class name, its tree key and the texts
// its load and save steps are reported under. The members after the table tell the dispatcher how
// a window is placed, how its load is guarded and what runs before it. Nothing is opened or
// registered here: the function only fills a structure and returns it by value, so a caller's
// change to its copy does not reach the next call.
app::PageProgram VeskoPageProgram()
{
    app::PageProgram p;
    // A field left out of a row keeps its default, so a page without a save step simply names no
    // save text, as Diagnostics and Display Band Info do. The designated fields must stay in the
    // order the row type declares them, or the table does not compile. The key is independent of
    // the caption ("25Offset" for "2.5kHz Offset", "DispBand" for "Display Band Info"), so
    // rewording a caption leaves the lookup alone, while changing a key breaks whatever still asks
    // for the old one.
    p.table = {
        {.page = Page::Specification, .window = "frmSpecification", .caption = "Specifications",
         .key = "Specifications", .closeOnly = true, .loadText = "Spec Load Event"},
        {.page = Page::Battery, .window = "frmBattery", .caption = "Battery Thresholds", .key = "BatteryThresholds",
         .loadText = "BatteryThresholdsTest", .saveText = "SaveTestData"},
        {.page = Page::PABias, .window = "frmPABias", .caption = "PA Bias Calibration", .key = "PABias",
         .loadText = "PABiasTest", .saveText = "SaveTestData"},
        {.page = Page::TCXO, .window = "frmTCXO", .caption = "TCXO Calibration", .key = "TCXO",
         .loadText = "TCXOTestInitialisation", .saveText = "SaveTestData"},
        {.page = Page::TwoFiveOffset, .window = "frmTwoFiveOffset", .caption = "2.5kHz Offset", .key = "25Offset",
         .loadText = "TwoFiveTestInitialisation", .saveText = "SaveTestData"},
        {.page = Page::Tuning, .window = "frmTuning", .caption = "Front End Tuning", .key = "FrontEndTuning",
         .loadText = "TuningTest", .saveText = "SaveTestData"},
        {.page = Page::ReceiverLevel, .window = "frmReceiverLevel", .caption = "Receiver Level",
         .key = "ReceiverLevel", .loadText = "CalibrateReceiverLevelTest", .saveText = "SaveTestData"},
        {.page = Page::RSSI, .window = "frmRSSI", .caption = "RSSI Threshold", .key = "RSSIThreshold",
         .loadText = "RSSIThresholdTest", .saveText = "SaveTestData"},
        {.page = Page::SquelchFull, .window = "frmSquelchFull", .caption = "Squelch Threshold",
         .key = "SquelchThreshold", .loadText = "SquelchThresholdTest", .saveText = "SaveData"},
        {.page = Page::Modulation, .window = "frmModulation", .caption = "Modulation Balance",
         .key = "ModulationBalance", .loadText = "ModulationBalanceTest", .saveText = "SaveTestData"},
        {.page = Page::Power, .window = "frmPower", .caption = "Tx Power Control", .key = "TxPowerControl",
         .loadText = "PowerControlTest", .saveText = "SaveTestData"},
        {.page = Page::ManDown, .window = "frmManDown", .caption = "Man Down", .key = "ManDown",
         .loadText = "ManDownTest", .saveText = "SaveTestData"},
        {.page = Page::Advanced, .window = "frmAdvanced", .caption = "Advanced Settings", .key = "AdvancedSettings",
         .loadText = "AdvancedSettingsTest", .saveText = "CalculateAndSaveValues"},
        {.page = Page::Diagnostics, .window = "frmDiagnostics", .caption = "Diagnostics", .key = "Diagnostics",
         .loadText = "Form_Load"},
        {.page = Page::DisplayBandInfo, .window = "frmDisplayBandInfo", .caption = "Display Band Info",
         .key = "DispBand", .loadText = "Form Load - frmDisplayBandInfo", .extendedOnly = true},
        {.page = Page::EditSquelch, .window = "frmEditSquelch", .caption = "Edit Squelch Values",
         .key = "EditSquelch", .loadText = "Form_Load", .saveText = "SaveData", .extendedOnly = true},
        {.page = Page::Internal, .window = "frmInternal", .caption = "Internal Constant Values", .key = "Internal",
         .loadText = "InternalSettingsTest", .saveText = "CalculateAndSaveValues", .extendedOnly = true,
         .captionAsWritten = true},
        {.page = Page::SquelchBeta, .window = "frmSquelchBeta", .caption = "Beta Radio Squelch Threshold",
         .key = "BetaSquelchThreshold", .loadText = "BetaSquelchThresholdTest", .saveText = "SaveData",
         .extendedOnly = true, .captionAsWritten = true},
    };
    // No row above carries this number, so it can stand for the state in which no page is open.
    p.noPage = Page::None;
    p.placeInFrame = app::PlaceInFrame;
    p.setNodeImage = app::SetTreeNodeImage;
    // The load runs inside the trap, so a failure in it ends in DisplayError here and does not
    // travel on into the dispatcher. The handler is not given the row: the failure is reported
    // under the fixed location "Form_Load", whatever load text the page has.
    p.loadAtBoundary = [](const std::function<void()>& load) {
        app::TrappedHandler(load, [] { DisplayError(QStringLiteral("Form_Load")); });
    };
    // A page places itself beside the page tree as it loads and takes the
    // size its controls need once they are filled.
    p.beforeLoad = [](app::PageForm* window) { PositionForm(window); };
    p.fitsToControls = true;
    return p;
}

} // namespace vesko

// The refusals of the trunked record pages' Add and Delete, each with its
// exact message, reached as the user reaches them: the shipped data in the
// frame, the page opened from the tree, the button clicked until the page
// refuses. A refused Add adds no row; a refused Delete keeps the row.
#include "FramePages.h"

#include "common/ConfigPage.h"
#include "common/GridKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace ralun;

namespace {

class RecordRefusals : public raluntest::FramePages {};

TEST_F(RecordRefusals, EveryRecordPageRefusesTheRowBeyondItsLimitWithItsMessage)
{
    // What the user does on the page first.
    using Prepare = std::function<void(app::ConfigPage*)>;
    const auto pick = [](const char* list, const char* entry) -> Prepare {
        return [list, entry](app::ConfigPage* page) {
            EXPECT_TRUE(PickByKeys(Control<QComboBox>(page, list), QString::fromLatin1(entry))) << list;
        };
    };
    const auto then = [](Prepare first, Prepare second) -> Prepare {
        return [first, second](app::ConfigPage* page) {
            first(page);
            second(page);
        };
    };
    const auto type = [](const char* field, const char* text) -> Prepare {
        return [field, text](app::ConfigPage* page) {
            TypeOver(Control<QLineEdit>(page, field), QString::fromLatin1(text));
            Key(Qt::Key_Tab);
        };
    };
    const auto press = [](const char* button) -> Prepare {
        return [button](app::ConfigPage* page) { Click(Control<QPushButton>(page, button)); };
    };
    // A grid cell typed and left by Enter, then the cell the Add works on
    // made current by the arrow keys.
    const auto typeCell = [](const char* grid, int row, int column, const char* text, int nextRow) -> Prepare {
        return [=](app::ConfigPage* page) {
            auto* g = Control<app::KitGrid>(page, grid);
            ASSERT_NE(g, nullptr) << grid;
            EXPECT_TRUE(TypeIntoCell(g, row, column, QString::fromLatin1(text)));
            EXPECT_TRUE(MoveToCell(g, nextRow, 0));
        };
    };
    const auto ann = [pick, then](const char* model) {
        return then(pick("cboDiallingSchemeFtID", "Nokia ANN"), pick("cboAnnNumModel", model));
    };
    const struct {
        const char* window;
        Prepare prepare;
        const char* button;
        const char* message;
    } cases[] = {
        {"frmAcquisition", {}, "cmdAddAuth", "The maximum number of Acquisition Authorisations is 8"},
        {"frmAcquisition", {}, "cmdAddNDD", "The maximum number of NDD Preference Data rows is 4"},
        {"frmFleetID", ann("Small"), "cmdAdd", "The maximum number of definitions is 1 for the Small numbering model"},
        {"frmFleetID", ann("Medium"), "cmdAdd", "The maximum number of definitions is 10 for the Medium numbering model"},
        {"frmFleetID", ann("Large"), "cmdAdd", "The maximum number of definitions is 100 for the Large numbering model"},
        {"frmFleetID", ann("Extended Large"), "cmdAdd",
         "The maximum number of definitions is 128 for the Extended Large numbering model"},
        // Two rows, the first stretched to prefix 126: the last row holds
        // prefix 127 alone and can be split no further.
        {"frmFleetID",
         then(then(pick("cboDiallingSchemeFtID", "CPSX"), press("cmdAdd")),
              then(press("cmdAdd"), typeCell("grdFleetDefn", 0, 1, "126", 1))),
         "cmdAdd", "The maximum limit for Prefixes (127) has been reached."},
        {"frmFleetID", pick("cboDiallingSchemeFtID", "CPSX"), "cmdAdd", "The maximum number of definitions is 128"},
        {"frmPresetCalls", {}, "cmdAdd", "The maximum number of Preset Calls allowed is 100"},
        // The shipped data allows no group.
        {"frmRadioUnitID", {}, "cmdAdd", "The maximum number of Groups allowed is 0"},
        {"frmRadioUnitID", type("txtMaxGroups", "2"), "cmdAdd", "The maximum number of Groups allowed is 2"},
        {"frmRadioUnitID", then(type("txtMaxGroups", "2"), press("cmdAdd")), "cmdRepeat", "The maximum number of Groups allowed is 2"},
        {"frmHuntingParameters", {}, "cmdAddHunt", "The maximum number of Normal Hunt Channels allowed is 32"},
        {"frmHuntingParameters", {}, "cmdAddNonApp", "The maximum number of Non Applicable Channels allowed is 10"},
        {"frmConventionalChannels", {}, "cmdAdd", "The maximum number of Conventional Channels allowed is 10"},
        {"frmStatusLabels", {}, "cmdAdd", "The maximum number of Status Labels allowed is 30"},
        {"frmLookup", {}, "cmdAdd", "The maximum number of Lookups is 20"},
        {"frmLookup", press("cmdAdd"), "cmdRepeat", "The maximum number of Lookups is 20"},
        // The shipped network is a national one.
        {"frmNetworkIdentity", {}, "cmdAdd", "A National Network can only have 1 Network Identity Code"},
        {"frmNetworkIdentity", pick("cboNetworkType", "Regional"), "cmdAdd",
         "A Regional Network can only have a maximum of 8 Network Identity Codes"},
        {"frmTrunkedChannels", {}, "cmdAdd", "The maximum number of Trunked Channel Blocks allowed is 20"},
        {"frmTrunkedChannels", {}, "cmdDelete", "Can not delete this row, at least one channel block must be set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.button);
        app::ConfigPage* page = OpenFromTree(c.window);
        ASSERT_NE(page, nullptr);
        if (c.prepare)
            c.prepare(page);
        auto* button = Control<QPushButton>(page, c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        // (What the first steps told, such as the Nokia ANN scheme's note on
        // the unit number, is theirs.)
        sink().Reset();
        int clicks = 0;
        for (; clicks < 300 && shownTexts().isEmpty(); ++clicks)
            Click(button);
        EXPECT_EQ(shownTexts(), QStringList{c.message}) << clicks << " clicks";
        // Once more: refused again, nothing changed by the refusal.
        sink().Reset();
        Click(button);
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        sink().Reset();
        app::RevertAndCloseCurrentForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_FormValid = true;
    }
}

} // namespace

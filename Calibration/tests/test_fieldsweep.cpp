// Every declared numeric field of the calibration pages swept through the
// keys: its bounds typed and one step beyond them, a letter, each left by
// Tab, on the page opened from its node (internal mode shows every node);
// then the page committed with every field at its maximum (and, in a
// second run, at its minimum), opened again and every field shown as it
// was left.
#include "CalPagesSupport.h"

#include "common/TestPage.h"
#include "pages/frmAdvanced.h"
#include "testing/FieldSweep.h"

namespace {

using namespace veskotest;

// The bound every swept field is left at for the commit.
enum class LeftAt { Maximum, Minimum };

class FieldSweep : public CalPages, public ::testing::WithParamInterface<LeftAt> { };

// The range of every numeric field swept, as the program's design gives it:
// page, field, minimum, maximum.
const std::vector<kvtest::SweptRange> kRanges = {
    {"frmAdvanced", "txtCTCSS", 10, 25},          {"frmAdvanced", "txtDCS", 10, 25},
    {"frmAdvanced", "txtDTMF", 50, 70},           {"frmAdvanced", "txtFFSK", 45, 75},
    {"frmAdvanced", "txtGStar", 45, 75},          {"frmAdvanced", "txtSelcall", 50, 70},
    {"frmAdvanced", "txtRSSI", 10, 255},          {"frmAdvanced", "txtNBDeviation", -1500, 1500},
    {"frmAdvanced", "txtMBDeviation", -2400, 1200}, {"frmAdvanced", "txtWBDeviation", -3000, 600},
};

TEST_P(FieldSweep, EveryNumericFieldTakesItsBoundsRefusesBeyondThemAndKeepsTheBoundLeftThroughTheCommit)
{
    SetStaticData(QStringLiteral("txtRSSIThresshold"), QStringLiteral("40"));
    g_InternalMode = true;
    windows.tree->UpdateTreeView();
    // The pages that declare numeric fields: the others type into entries
    // of their own checks.
    QStringList numericPages;
    for (const PageInfo& info : app::PageTable()) {
        auto* form = dynamic_cast<app::TestPage*>(PageWindow(info.page));
        if (!form || !form->Fields())
            continue;
        for (const app::FieldSpec& f : form->Fields()->Declaration().fields)
            if (f.bounds && !numericPages.contains(QString::fromLatin1(info.window)))
                numericPages << QString::fromLatin1(info.window);
    }
    EXPECT_EQ(numericPages, QStringList{QStringLiteral("frmAdvanced")});

    // A text that is no number is refused with the range.
    kvtest::FieldSweep sweep{.verdict = kvtest::RangeVerdict({.rangeForNotANumber = true, .fractionsPass = true}),
                             .exceptions = {},
                             .enabledBy = {},
                             .ranges = kRanges,
                             .leaveAtMinimum = GetParam() == LeftAt::Minimum};
    auto* p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    sweep.Sweep(p, p->Fields()->Declaration(), "frmAdvanced");
    EXPECT_GE(sweep.swept.size(), 10) << sweep.swept.join(' ').toStdString();
    EXPECT_EQ(sweep.unreachable, QStringList{});
    sweep.ExpectEveryRangeMet();
    for (const PageInfo& info : app::PageTable())
        if (auto* form = dynamic_cast<app::TestPage*>(PageWindow(info.page)); form && form->Fields())
            sweep.ExpectMet(form->Fields()->Declaration(), info.window);

    // Committed, and the stored values loaded again as the bound left.
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{});
    p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    for (const auto& [control, text] : sweep.leftAt)
        EXPECT_EQ(p->findChild<QLineEdit*>(control)->text(), text) << control.toStdString();
    g_CommTimeout = true; // leave without storing
    CloseCurrentForm();
    g_CommTimeout = false;
}

INSTANTIATE_TEST_SUITE_P(Bounds, FieldSweep, ::testing::Values(LeftAt::Maximum, LeftAt::Minimum),
                         [](const ::testing::TestParamInfo<LeftAt>& info) {
                             return info.param == LeftAt::Minimum ? "AtMinimum" : "AtMaximum";
                         });

} // namespace

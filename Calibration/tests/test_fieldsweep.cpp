// Every declared numeric field of the calibration pages swept through the
// keys: its bounds typed and one step beyond them, a letter, each left by
// Tab, on the page opened from its node (internal mode shows every node).
#include "CalPagesSupport.h"

#include "common/TestPage.h"
#include "pages/frmAdvanced.h"
#include "testing/FieldSweep.h"

namespace {

using namespace veskotest;

class FieldSweep : public CalPages {};

// The range of every numeric field swept, as the program's design gives it:
// page, field, minimum, maximum.
const std::vector<kvtest::SweptRange> kRanges = {
    {"frmAdvanced", "txtCTCSS", 10, 25},          {"frmAdvanced", "txtDCS", 10, 25},
    {"frmAdvanced", "txtDTMF", 50, 70},           {"frmAdvanced", "txtFFSK", 45, 75},
    {"frmAdvanced", "txtGStar", 45, 75},          {"frmAdvanced", "txtSelcall", 50, 70},
    {"frmAdvanced", "txtRSSI", 10, 255},          {"frmAdvanced", "txtNBDeviation", -1500, 1500},
    {"frmAdvanced", "txtMBDeviation", -2400, 1200}, {"frmAdvanced", "txtWBDeviation", -3000, 600},
};

TEST_F(FieldSweep, EveryNumericFieldTakesItsBoundsAndRefusesBeyondThem)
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
    kvtest::FieldSweep sweep{
        .verdict = kvtest::RangeVerdict({.rangeForNotANumber = true, .fractionsPass = true}), .exceptions = {}, .enabledBy = {}, .ranges = kRanges};
    auto* p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    sweep.Sweep(p, p->Fields()->Declaration(), "frmAdvanced");
    EXPECT_GE(sweep.swept.size(), 10) << sweep.swept.join(' ').toStdString();
    EXPECT_EQ(sweep.unreachable, QStringList{});
    sweep.ExpectEveryRangeMet();
    for (const PageInfo& info : app::PageTable())
        if (auto* form = dynamic_cast<app::TestPage*>(PageWindow(info.page)); form && form->Fields())
            sweep.ExpectMet(form->Fields()->Declaration(), info.window);
    g_CommTimeout = true; // leave without storing
    CloseCurrentForm();
    g_CommTimeout = false;
}

} // namespace

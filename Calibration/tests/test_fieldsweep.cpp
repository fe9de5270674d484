// Every declared numeric field of the calibration pages swept through the
// keys: its bounds typed and one step beyond them, a letter, each left by
// Tab, on the page opened from its node (internal mode shows every node).
#include "CalPagesSupport.h"

#include "common/TestPage.h"
#include "pages/frmAdvanced.h"
#include "testing/FieldSweep.h"

#include <cmath>

namespace {

using namespace veskotest;

// What the program makes of a text left in a numeric field: a text that is
// no number, or a number outside the bounds, is refused with the range; one
// off the step with the step.
std::optional<QString> Verdict(const app::NumericBounds& b, const QString& text)
{
    if (b.accepted && text == QLatin1String(b.accepted))
        return std::nullopt;
    const QString range = QStringLiteral("Please enter a value between %1 and %2")
                              .arg(kvtest::SweepNumber(b.minimum), kvtest::SweepNumber(b.maximum));
    bool number = false;
    const double v = text.trimmed().toDouble(&number);
    if (!number || v < b.minimum || v > b.maximum)
        return range;
    if (b.step != 0 && std::fmod(std::nearbyint(v), b.step) != 0)
        return QStringLiteral("Number must be a muliple of: %1").arg(b.step);
    return std::nullopt;
}

class FieldSweep : public CalPages {};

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

    kvtest::FieldSweep sweep{.verdict = Verdict, .exceptions = {}, .enabledBy = {}};
    auto* p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    sweep.Sweep(p, p->Fields()->Declaration(), "frmAdvanced");
    EXPECT_GE(sweep.swept.size(), 10) << sweep.swept.join(' ').toStdString();
    EXPECT_EQ(sweep.unreachable, QStringList{});
    g_CommTimeout = true; // leave without storing
    CloseCurrentForm();
    g_CommTimeout = false;
}

} // namespace

// A number typed into a page in the forms a user writes it, read in the
// user's locale (here one whose decimal symbol is a comma): a field takes a
// whole number of its range whatever its form and refuses a fraction or a
// text that is no number without a word; a grid cell of every grid page
// takes the number a form stands for, or refuses it.
#include "PageHarness.h"
#include "test_pages_support.h"

#include "testing/NumberForms.h"

#include <QLineEdit>

using namespace mavek;

namespace {

class TypedNumbers : public mavektest::PageHarness { };

TEST_F(TypedNumbers, AFieldReadsEveryFormOfANumberInTheUsersLocale)
{
    const kvtest::UserLocale german(QLocale(QLocale::German, QLocale::Germany));
    app::ConfigPage* page = Open("frmScanGroups");
    ASSERT_NE(page, nullptr);
    const char* const outOfRange = "Please enter a value between 0 and 25000";
    kvtest::ExpectNumberForms(Control<QLineEdit>(page, "txtGroupHoldTime"), {
                                                                                {"100,0", std::nullopt},
                                                                                {"100.0", std::nullopt},
                                                                                {" 200", std::nullopt},
                                                                                {"1e3", std::nullopt},
                                                                                {"-0", std::nullopt},
                                                                                {"100,5", ""},
                                                                                {"1e5", outOfRange},
                                                                                {"", ""},
                                                                                {"12x", ""},
                                                                            });
    page->Unload();
}

// The user's locale as the program starts.
class TypedNumbersInCells : public mavektest::Pages {
protected:
    const kvtest::UserLocale german{QLocale(QLocale::German, QLocale::Germany)};
};

// Every page the tree offers on the shipped data, each grid's cells that
// take numbers pasted into.
TEST_F(TypedNumbersInCells, EveryGridCellTakesTheNumberItsFormStandsFor)
{
    QStringList gridPages;
    QStringList cells;
    for (const PageInfo& info : PageTable()) {
        if (!*info.key || tree->NodeIndexOfKey(QString::fromLatin1(info.key)) <= 0)
            continue;
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << "the page before " << info.window
                                 << " did not close: " << shownTexts().join('\n').toStdString();
        auto* page = open(QString::fromLatin1(info.key), info.page);
        if (!page || page->findChildren<app::KitGrid*>().isEmpty())
            continue;
        SCOPED_TRACE(info.window);
        gridPages << QString::fromLatin1(info.window);
        for (const QString& cell : kvtest::ExpectGridCellsTakeTheTypedNumber(page, info.window, g_DecimalSymbol))
            cells << QString::fromLatin1(info.window) + u' ' + cell;
        RevertAndCloseCurrentForm();
        sink().Reset();
    }
    CloseCurrentForm();
    // The channels' ident and network, the birdie channels, the scan
    // groups' ident and members are among the cells.
    EXPECT_GE(gridPages.size(), 8) << gridPages.join(' ').toStdString();
    for (const char* cell :
         {"frmChannels grdChannelGrid 0", "frmChannels grdChannelGrid 9", "frmBirdieChannels grdBirdieChannelGrid 0",
          "frmScanGroups grdScanGroupGrid 0", "frmScanGroups grdScanGroupGrid 5"})
        EXPECT_TRUE(cells.contains(QLatin1String(cell))) << cell << " in " << cells.join('\n').toStdString();
}

} // namespace

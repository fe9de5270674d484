// A number typed into a page in the forms a user writes it, read in the
// user's locale (here one whose decimal symbol is a comma): a field takes a
// number of its range whatever its form and refuses a text that is no
// number with the program's message; a grid cell of every grid page takes
// the number a form stands for, or refuses it.
#include "FramePages.h"
#include "PageHarness.h"

#include "testing/NumberForms.h"

#include <QLineEdit>

using namespace ralun;

namespace {

class TypedNumbers : public raluntest::PageHarness { };

TEST_F(TypedNumbers, AFieldReadsEveryFormOfANumberInTheUsersLocale)
{
    const kvtest::UserLocale german(QLocale(QLocale::German, QLocale::Germany));
    app::ConfigPage* page = Open("frmNetworkIdentity");
    ASSERT_NE(page, nullptr);
    const char* const notANumber = "Field must contain a numeric value.";
    const char* const outOfRange = "Please enter a value between 0 and 32767";
    kvtest::ExpectNumberForms(Control<QLineEdit>(page, "txtValueOfINFOInRQR"), {
                                                                                   {"12,5", std::nullopt},
                                                                                   {"12.5", std::nullopt},
                                                                                   {" 12", std::nullopt},
                                                                                   {"1e3", std::nullopt},
                                                                                   {"-0", std::nullopt},
                                                                                   {"1e5", outOfRange},
                                                                                   {"-1", outOfRange},
                                                                                   {"", notANumber},
                                                                                   {"12x", notANumber},
                                                                                   {"1,2,3", notANumber},
                                                                               });
    page->Unload();
}

// The user's locale as the program starts.
class TypedNumbersInCells : public raluntest::FramePages {
protected:
    const kvtest::UserLocale german{QLocale(QLocale::German, QLocale::Germany)};
};

// Every page the tree offers on the shipped data, each grid's cells that
// take numbers pasted into.
TEST_F(TypedNumbersInCells, EveryGridCellTakesTheNumberItsFormStandsFor)
{
    tree->DisplayTreeView();
    QStringList gridPages;
    QStringList cells;
    for (const app::PageInfo& info : app::PageTable()) {
        if (!*info.key || !app::IsPageRegistered(info.page) || tree->NodeIndexOfKey(QString::fromLatin1(info.key)) <= 0)
            continue;
        app::CloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << "the page before " << info.window
                                 << " did not close: " << shownTexts().join('\n').toStdString();
        app::ConfigPage* page = OpenFromTree(info.window);
        if (!page || page->findChildren<app::KitGrid*>().isEmpty())
            continue;
        SCOPED_TRACE(info.window);
        gridPages << QString::fromLatin1(info.window);
        for (const QString& cell : kvtest::ExpectGridCellsTakeTheTypedNumber(page, info.window, g_DecimalSymbol))
            cells << QString::fromLatin1(info.window) + u' ' + cell;
        sink().Reset();
        app::RevertAndCloseCurrentForm();
        sink().Reset();
    }
    app::CloseCurrentForm();
    // The channel blocks, the conventional channels and the lookup table
    // are among the pages whose cells take numbers.
    EXPECT_GE(gridPages.size(), 10) << gridPages.join(' ').toStdString();
    for (const char* cell : {"frmTrunkedChannels grdTrunkedChannelBlocks 0",
                             "frmConventionalChannels grdConvChannels 0", "frmLookup grdLookup 0"})
        EXPECT_TRUE(cells.contains(QLatin1String(cell))) << cell << " in " << cells.join('\n').toStdString();
}

} // namespace

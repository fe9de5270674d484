// The page-test harness on the transmitter setup page: real focus moves
// and keys, the dispatch, the messages, stored keys, ticks and the flag,
// without the frame window.
#include "PageHarness.h"

#include "data/DataFunc.h"
#include "shell/PageTreeWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

using namespace mavek;

namespace {

const QString kRange = "Please enter a value between 0 and 250";

class HarnessTxSetup : public mavektest::PageHarness {};

TEST_F(HarnessTxSetup, FocusMovesChecksTheDispatchAndTheTicksWithoutTheFrame)
{
    SetStaticData("txtTransmitTimerDuration", "60");
    SetStaticData("txtTransmitLockoutDuration", "15");
    ConfigPage* page = Open("frmTransmitterSetup");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(LoadedMainForm(), nullptr);
    EXPECT_EQ(g_CurrentPage, 4);
    auto* timer = Control<QLineEdit>(page, "txtTransmitTimerDuration");
    auto* lockout = Control<QLineEdit>(page, "txtTransmitLockoutDuration");
    ASSERT_NE(timer, nullptr);

    // Typed keys through the filter; leaving the field checks it, puts the
    // old text back and keeps the focus.
    Focus(timer);
    ASSERT_EQ(QApplication::focusWidget(), timer);
    timer->clear();
    Type("2x51");
    EXPECT_EQ(timer->text(), "251");
    Focus(lockout);
    EXPECT_EQ(shownTexts(), QStringList{kRange});
    EXPECT_EQ(timer->text(), "60");
    EXPECT_EQ(QApplication::focusWidget(), timer);

    // A good value leaves; the close saves, ticks and unloads.
    TypeOver(timer, "200");
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), lockout);
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(GetStaticData("txtTransmitTimerDuration"), "200");
    EXPECT_EQ(Ticks(), std::vector<int>{1});
    EXPECT_EQ(ticks.front().first, 7);
}

TEST_F(HarnessTxSetup, RevertAndCloseDropsTheEditsWithoutAMessage)
{
    SetStaticData("txtTransmitTimerDuration", "60");
    ConfigPage* page = Open("frmTransmitterSetup");
    ASSERT_NE(page, nullptr);
    TypeOver(Control<QLineEdit>(page, "txtTransmitTimerDuration"), "999");
    RevertAndCloseCurrentForm();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(GetStaticData("txtTransmitTimerDuration"), "60");
    EXPECT_EQ(Ticks(), (std::vector<int>{2, 1}));
}

// A page a case left open goes when the next case's start installs the
// program's pages anew (their table too): the page opened again is a new
// window, and its save and Ctrl+P read the new table.
TEST_F(HarnessTxSetup, APageLeftOpenGoesWhenTheNextCaseInstallsTheProgramsPages)
{
    ConfigPage* left = Open("frmTransmitterSetup");
    ASSERT_NE(left, nullptr);
    const QPointer<ConfigPage> leftWindow = left;
    g_DecimalSymbol = ",";
    SetUp(); // as the next case starts: the program state fresh, the database opened anew
    EXPECT_TRUE(leftWindow.isNull());
    EXPECT_EQ(ExistingPageWindow(4), nullptr);
    EXPECT_TRUE(g_DecimalSymbol.isEmpty());

    kvtest::PrintCapture print;
    ConfigPage* page = Open("frmTransmitterSetup");
    ASSERT_NE(page, nullptr);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    Key(Qt::Key_P, Qt::ControlModifier, Control<QLineEdit>(page, "txtTransmitTimerDuration"));
    ASSERT_EQ(print.surfaces.size(), 1u);
    EXPECT_TRUE(print.surfaces[0]->Texts(1).contains("Transmitter Setup"));
    page->Unload();
}

} // namespace

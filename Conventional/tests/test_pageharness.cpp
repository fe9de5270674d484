// The page-test harness on the transmitter setup page: real focus moves
// and keys, the dispatch, the messages, stored keys, ticks and the flag,
// without the frame window.
#include "PageHarness.h"

#include "data/DataFunc.h"
#include "shell/PageTreeWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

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
    timer->setText("200");
    Focus(lockout);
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
    Control<QLineEdit>(page, "txtTransmitTimerDuration")->setText("999");
    RevertAndCloseCurrentForm();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(GetStaticData("txtTransmitTimerDuration"), "60");
    EXPECT_EQ(Ticks(), (std::vector<int>{2, 1}));
}

} // namespace

// The transmitter setup page (single settings) opened from the page tree,
// and through it the page contract: load with repairs, checks and their
// messages, save, revert, close, ticks and keys.
#include "test_pages_support.h"

#include "common/Printer.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "platform/HelpViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinterInfo>

using namespace mavek;

namespace {

const QString kRange = "Please enter a value between 0 and 250";

class TransmitterSetup : public mavektest::Pages {
protected:
    void SetUp() override
    {
        Pages::SetUp();
        SetStaticData("txtTransmitTimerDuration", "60");
        SetStaticData("txtTransmitLockoutDuration", "15");
        SetStaticData("cboTxInhibit", "Busy");
        SetStaticData("chkRepeaterTalkAround", "1");
        SetStaticData("chkDeferredCalling", "1");
        page = open("TxSetup", 4);
        ASSERT_NE(page, nullptr);
        timer = control<QLineEdit>(page, "txtTransmitTimerDuration");
        lockout = control<QLineEdit>(page, "txtTransmitLockoutDuration");
        inhibit = control<QComboBox>(page, "cboTxInhibit");
        talkAround = control<QCheckBox>(page, "chkRepeaterTalkAround");
    }
    ConfigPage* page = nullptr;
    QLineEdit* timer = nullptr;
    QLineEdit* lockout = nullptr;
    QComboBox* inhibit = nullptr;
    QCheckBox* talkAround = nullptr;
};

TEST_F(TransmitterSetup, OpensFromTheTreeWithTheStoredValuesAndClosesThroughIt)
{
    EXPECT_EQ(page->objectName(), "frmTransmitterSetup");
    EXPECT_EQ(timer->text(), "60");
    EXPECT_EQ(lockout->text(), "15");
    EXPECT_EQ(inhibit->currentText(), "Busy");
    EXPECT_EQ(inhibit->count(), 3);
    EXPECT_TRUE(talkAround->isChecked());
    EXPECT_EQ(image("TxSetup"), frmMain::kImagePage);

    kvtest::PageDriver::TypeOver(timer, "250");
    click("Birdie");
    EXPECT_EQ(g_CurrentPage, 10);
    EXPECT_EQ(ExistingPageWindow(4), nullptr);
    EXPECT_EQ(GetStaticData("txtTransmitTimerDuration"), "250");
    EXPECT_EQ(image("TxSetup"), frmMain::kImageTicked);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(TransmitterSetup, AnOutOfRangeValueIsRefusedWithTheOldTextBack)
{
    // Leaving the field.
    g_FormValid = true;
    kvtest::PageDriver::TypeOver(timer, "251");
    kvtest::PageDriver::Key(Qt::Key_Tab);
    EXPECT_EQ(shownTexts(), QStringList{kRange});
    EXPECT_EQ(timer->text(), "60");
    EXPECT_EQ(QApplication::focusWidget(), timer);
    EXPECT_TRUE(g_FormValid); // leaving a field does not touch it

    // Saving: both checks run, lockout first; nothing is written and the
    // page stays open when the tree is clicked.
    // (Two refused fields at once come only from stored values, which the
    // revert shows: typed, the first is refused as it is left.)
    sink().Reset();
    SetStaticData("txtTransmitTimerDuration", "300");
    SetStaticData("txtTransmitLockoutDuration", "999");
    RevertCurrentForm();
    ASSERT_EQ(timer->text(), "300");
    ASSERT_EQ(lockout->text(), "999");
    sink().Reset();
    inhibit->setCurrentText("NONE");
    click("Birdie");
    EXPECT_EQ(shownTexts(), (QStringList{kRange, kRange}));
    EXPECT_EQ(g_CurrentPage, 4);
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(lockout->text(), "999");
    EXPECT_EQ(timer->text(), "300");
    EXPECT_EQ(GetStaticData("txtTransmitTimerDuration"), "300");
    EXPECT_EQ(GetStaticData("cboTxInhibit"), "Busy");
    EXPECT_EQ(GetStaticData("chkDeferredCalling"), "1");

    // An empty field is refused without a message (the two the save
    // refused typed right first, the timer, which has the focus, first).
    ASSERT_EQ(QApplication::focusWidget(), timer);
    kvtest::PageDriver::TypeOver(timer, "60");
    kvtest::PageDriver::ClickAndTypeOver(lockout, "15");
    sink().Reset();
    kvtest::PageDriver::ClickAndTypeOver(timer, "");
    page->ValidateForm();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(g_FormValid);
}

TEST_F(TransmitterSetup, NoInhibitSwitchesDeferredCallingOff)
{
    const struct {
        const char* inhibit;
        const char* deferred;
    } cases[] = {{"Mute", "1"}, {"NONE", "0"}};
    for (const auto& c : cases) {
        SetStaticData("chkDeferredCalling", "1");
        inhibit->setCurrentText(c.inhibit);
        page->ValidateForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(GetStaticData("cboTxInhibit"), c.inhibit);
        EXPECT_EQ(GetStaticData("chkDeferredCalling"), c.deferred) << c.inhibit;
    }
    EXPECT_EQ(image("TxSetup"), frmMain::kImageTicked);
}

TEST_F(TransmitterSetup, AStoredValueThatIsNoItemLoadsTheFallbackAndIsLogged)
{
    click("Birdie");
    SetStaticData("cboTxInhibit", "Loud");
    SetStaticData("chkRepeaterTalkAround", "X");
    SetStaticData("txtTransmitLockoutDuration", "20");
    QFile::remove(app::AppLogPath());
    page = open("TxSetup", 4);
    ASSERT_NE(page, nullptr);
    inhibit = control<QComboBox>(page, "cboTxInhibit");
    EXPECT_EQ(inhibit->currentText(), "NONE");
    EXPECT_FALSE(control<QCheckBox>(page, "chkRepeaterTalkAround")->isChecked());
    EXPECT_EQ(control<QLineEdit>(page, "txtTransmitLockoutDuration")->text(), "20");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    const QString log = QString::fromUtf8(kvtest::ReadFile(app::AppLogPath()));
    EXPECT_TRUE(log.contains("cboTxInhibit: the stored value \"Loud\"")) << log.toStdString();
    EXPECT_TRUE(log.contains("chkRepeaterTalkAround: the stored value \"X\"")) << log.toStdString();
    // A save writes what the page shows, not design values.
    page->ValidateForm();
    EXPECT_EQ(GetStaticData("txtTransmitLockoutDuration"), "20");
    EXPECT_EQ(GetStaticData("chkRepeaterTalkAround"), "0");
}

TEST_F(TransmitterSetup, RevertRereadsTheStoredValuesAndClearsTheTick)
{
    kvtest::PageDriver::TypeOver(timer, "100");
    page->ValidateForm();
    EXPECT_EQ(image("TxSetup"), frmMain::kImageTicked);
    kvtest::PageDriver::TypeOver(timer, "7");
    talkAround->setChecked(false);
    RevertCurrentForm();
    EXPECT_EQ(timer->text(), "100");
    EXPECT_TRUE(talkAround->isChecked());
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(image("TxSetup"), frmMain::kImagePage);
}

TEST_F(TransmitterSetup, KeysTypedAndPageKeys)
{
    timer->clear();
    for (const char c : QByteArray("1a2"))
        key(timer, 0, Qt::NoModifier, QString(QChar(c)));
    EXPECT_EQ(timer->text(), "12");

    key(timer, Qt::Key_F1);
    ASSERT_EQ(plat::help::OpenHelpWindows().size(), 1);
    EXPECT_EQ(plat::help::OpenHelpWindows()[0]->CurrentAnchor(), "context-402000");

    sink().Reset();
    key(timer, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(shownTexts().isEmpty());
    kvtest::PageDriver::TypeOver(timer, "251");
    // The page is validated (its message shows), then its section is
    // printed: without a printer, into the PDF file whose name is asked
    // (here cancelled).
    bool asked = false;
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        mavektest::WhenModal<QFileDialog>([&asked](QFileDialog* d) {
            asked = true;
            d->reject();
        });
    else
        app::Printer().SetOutputFileName(kvtest::FreshDir("print") + "/page.pdf");
    key(timer, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(shownTexts(), QStringList{kRange});
    EXPECT_EQ(asked, QPrinterInfo::availablePrinterNames().isEmpty());
}

} // namespace

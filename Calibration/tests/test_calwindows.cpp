// The calibration page windows in the frame: each shows its controls at the
// size they need once its set-up has shown them and keeps a size the user
// gives it.
#include "CalWindowsSupport.h"
#include "testing/ListKeys.h"

#include "common/Application.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "testing/PageDriver.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QComboBox>
#include <QTreeWidget>


namespace veskotest {
namespace {

TEST_F(PageWindows, EveryPageShowsItsControlsAtTheirSizeOnceSetUp)
{
    g_InternalMode = true;
    // The power page needs a calibrated PA bias.
    SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
    const int32_t pages[] = {Page::Battery,     Page::PABias,      Page::TCXO,  Page::TwoFiveOffset, Page::Tuning,
                             Page::ReceiverLevel, Page::RSSI,      Page::SquelchFull, Page::Modulation, Page::Power,
                             Page::Advanced,    Page::ManDown,     Page::Internal, Page::SquelchBeta};
    // The pages the user must scroll the area sideways for, to see all of
    // their width ("window +px").
    QStringList wider;
    // The default frame of a first start and a large one.
    for (const QSize frameSize : {QSize(800, 600), QSize(1600, 1200)})
    for (int32_t number : pages) {
        SCOPED_TRACE(frameSize.width());
        SCOPED_TRACE(PageByNumber(number)->window);
        windows.frame->resize(frameSize);
        QApplication::processEvents();
        start("B1");
        // The man-down sensor answers its first sample.
        sim->QueueSamples({QStringLiteral("512,498")});
        auto* p = open<CalibrationPage>(number);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        QApplication::processEvents();
        QWidget* window = windowOf(p);
        EXPECT_TRUE(window->isVisible());
        EXPECT_GE(window->width(), window->sizeHint().width());
        EXPECT_GE(window->height(), window->sizeHint().height());
        EXPECT_TRUE(clipped(p).isEmpty()) << clipped(p).join(", ").toStdString();
        if (const int past = kvtest::WidthPastArea(p); past > 0)
            wider << QString::fromLatin1(PageByNumber(number)->window) + QStringLiteral(" +%1px").arg(past);
        // The area scrolls to the window's far corner, the tree staying where
        // it is.
        QMdiArea* area = windows.frame->ClientArea();
        const QPoint treeAt = windows.tree->mapToGlobal(QPoint());
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QApplication::processEvents();
        const QRect reached(window->mapTo(area->viewport(), QPoint()), window->size());
        EXPECT_LE(reached.bottom(), area->viewport()->height() - 1);
        EXPECT_LE(reached.right(), area->viewport()->width() - 1);
        EXPECT_EQ(windows.tree->mapToGlobal(QPoint()), treeAt);
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
        // The sliders show at their size.
        for (QAbstractSlider* s : p->findChildren<QAbstractSlider*>()) {
            if (s->isVisibleTo(p)) {
                EXPECT_GE(s->height(), s->minimumSizeHint().height()) << s->objectName().toStdString();
            }
        }
        CloseCurrentForm();
        sim->Stop();
    }
    EXPECT_EQ(wider, QStringList{}) << "pages wider than the frame's area";
}

// The pages without a test of their own (the band information, the squelch
// values, the diagnostics) in the default frame and a large one: their
// controls at their size, and all of each reached by scrolling the area
// with the tree in place.
TEST_F(PageWindows, ThePagesWithoutATestShowWholeAndAreReachedInTheArea)
{
    g_FactoryMode = true;
    g_InternalMode = true;
    g_BandCode = QStringLiteral("B1");
    windows.tree->UpdateTreeView();
    QStringList wider;
    for (const QSize frameSize : {QSize(800, 600), QSize(1600, 1200)})
    for (const int32_t number : {Page::DisplayBandInfo, Page::EditSquelch, Page::Diagnostics}) {
        SCOPED_TRACE(frameSize.width());
        SCOPED_TRACE(PageByNumber(number)->window);
        windows.frame->resize(frameSize);
        QApplication::processEvents();
        start("B1");
        g_CurrentNodeIndex = nodeOf(number);
        page = PageWindow(number);
        ASSERT_TRUE(page);
        app::AppShowForm(page, 0, nullptr);
        plat::DelayWithEvents(60);
        auto* p = page.data();
        EXPECT_TRUE(clipped(p).isEmpty()) << clipped(p).join(", ").toStdString();
        if (const int past = kvtest::WidthPastArea(p); past > 0)
            wider << QString::fromLatin1(PageByNumber(number)->window) + QStringLiteral(" +%1px").arg(past);
        QPointer<QWidget> window = windowOf(p);
        QMdiArea* area = windows.frame->ClientArea();
        const QPoint treeAt = windows.tree->mapToGlobal(QPoint());
        for (int twice = 0; twice < 2; ++twice) {
            for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                bar->triggerAction(QAbstractSlider::SliderToMaximum);
            QApplication::processEvents();
        }
        ASSERT_TRUE(window && page) << shownTexts().join('|').toStdString();
        const QRect reached(window->mapTo(area->viewport(), QPoint()), window->size());
        EXPECT_LE(reached.bottom(), area->viewport()->height() - 1);
        EXPECT_LE(reached.right(), area->viewport()->width() - 1);
        EXPECT_EQ(windows.tree->mapToGlobal(QPoint()), treeAt);
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
        CloseCurrentForm();
        sim->Stop();
        if (!g_FormValid)
            RevertAndCloseCurrentForm();
        g_FormValid = true;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(wider, QStringList{}) << "pages wider than the frame's area";
}

// The internal mode's longer node captions show whole beside the pages.
TEST_F(PageWindows, TheTreeShowsEveryNodeCaptionWholeInInternalMode)
{
    for (const bool internal : {false, true}) {
        SCOPED_TRACE(internal);
        g_FactoryMode = true;
        g_InternalMode = internal;
        windows.tree->UpdateTreeView();
        QApplication::processEvents();
        QTreeWidget* view = windows.tree->TreeView1;
        ASSERT_GE(windows.tree->NodeCount(), internal ? 17 : 14);
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = view->topLevelItem(i);
            const QRect text = view->visualItemRect(item);
            const int needed = text.left() + view->iconSize().width() + 8 +
                               view->fontMetrics().horizontalAdvance(item->text(0));
            EXPECT_LE(needed, view->viewport()->width()) << item->text(0).toStdString();
        }
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    }
}


// A page that refuses the radio at its set-up shows nothing of itself: its
// window is gone while the box says why and stays gone after it.
TEST_F(PageWindows, APageThatRefusesItsSetUpLeavesNoWindow)
{
    const struct {
        int32_t page;
        const char* band;
        const char* refusal;
    } cases[] = {
        {Page::TwoFiveOffset, "H5", "The radio's hardware does not support this test (Incorrect radio band type)."},
        {Page::Tuning, "L3", "There is no Front End Tuning Test for a L3 band radio."},
        {Page::Tuning, "K6", "There is no Front End Tuning Test for a K6 band radio."},
        // The simulated radio's firmware has no man-down test.
        {Page::ManDown, "H5", "The Radio's Firmware does not support this test."},
        // The shipped data have no PA bias calibrated.
        {Page::Power, "H5",
         "The radio does not have a valid PA Gate Bias Value. Please Calibrate the PA Bias before trying to set the "
         "Power Levels."},
    };
    // The page windows of the frame's area shown while a box shows.
    struct Watch : plat::MessageSink {
        QMdiArea* area = nullptr;
        QStringList texts;
        QStringList shownPages;
        int Show(const plat::MessageRequest& request) override
        {
            texts << request.text;
            for (QMdiSubWindow* w : area->subWindowList())
                if (w->isVisible() && w->widget())
                    shownPages << w->widget()->objectName();
            return plat::Answer::OK;
        }
    } watch;
    watch.area = windows.frame->findChild<QMdiArea*>();
    ASSERT_TRUE(watch.area);
    const auto restore = qScopeGuard([this] { plat::InstallMessageSink(&sink()); });
    for (const auto& c : cases) {
        SCOPED_TRACE(PageByNumber(c.page)->window);
        SCOPED_TRACE(c.band);
        start(c.band);
        watch.texts.clear();
        watch.shownPages.clear();
        plat::InstallMessageSink(&watch);
        sink().Reset();
        // A click on the page's node.
        windows.tree->TreeView1_NodeClick(static_cast<int16_t>(nodeOf(c.page)));
        page = ExistingPageWindow(c.page);
        EXPECT_TRUE(plat::WaitUntil([this] { return !page || !page->IsLoaded(); }, 3000));
        // The default page opens again before the next page.
        EXPECT_TRUE(plat::WaitUntil([this] { return !windows.tree->timOpenDefaultForm.isActive(); }, 3000));
        plat::InstallMessageSink(&sink());
        EXPECT_EQ(watch.texts, QStringList{QString::fromLatin1(c.refusal)});
        const QString window = QString::fromLatin1(PageByNumber(c.page)->window);
        EXPECT_FALSE(watch.shownPages.contains(window)) << watch.shownPages.join(", ").toStdString();
        QApplication::processEvents();
        for (QMdiSubWindow* w : watch.area->subWindowList())
            EXPECT_FALSE(w->isVisible() && w->widget() && w->widget()->objectName() == window);
        sim->Stop();
    }
}

TEST_F(PageWindows, CalibrateAllShowsEveryPageAtItsSize)
{
    start("B1");
    // The engineer looks at each page once its test runs, and commits it.
    QStringList seen;
    QTimer engineer;
    QObject::connect(&engineer, &QTimer::timeout, [&] {
        auto* p = dynamic_cast<CalibrationPage*>(ExistingPageWindow(g_CurrentPage));
        if (!p || !p->IsLoaded() || !p->InTest())
            return;
        seen << QString::fromLatin1(PageByNumber(p->PageNumber())->window);
        EXPECT_TRUE(windowOf(p)->isVisible()) << seen.last().toStdString();
        EXPECT_TRUE(clipped(p).isEmpty()) << seen.last().toStdString() << ": " << clipped(p).join(", ").toStdString();
        ValidateCurrentForm();
    });
    engineer.start(10);
    // The read and every page's test exchange commands with the radio, each
    // answered within the link's time-out: a scale that gives a reply a
    // second, as a loaded machine needs (the fixture restores the suites').
    plat::SetTimeScale(0.25);
    windows.frame->CalibrateAll();
    engineer.stop();
    EXPECT_EQ(seen, (QStringList{"frmBattery", "frmPABias", "frmTCXO", "frmTwoFiveOffset", "frmTuning", "frmReceiverLevel",
                                 "frmRSSI", "frmSquelchFull", "frmModulation", "frmPower"}));
}

TEST_F(PageWindows, ASizeTheUserGivesAPageIsKeptForItsNextOpening)
{
    start("H5");
    auto* p = open<CalibrationPage>(Page::PABias);
    ASSERT_TRUE(p && p->InTest());
    QWidget* window = windowOf(p);
    const QSize fitted = window->size();
    // Untouched, nothing is kept.
    CloseCurrentForm();
    EXPECT_FALSE(app::AppGetUserSetting(app::AppGetAppType(), QStringLiteral("frmPABiasWidth"), QVariant()).isValid());

    p = open<CalibrationPage>(Page::PABias);
    ASSERT_TRUE(p && p->InTest());
    window = windowOf(p);
    EXPECT_EQ(window->size(), fitted);
    const QSize given = fitted + QSize(150, 90);
    window->resize(given);
    CloseCurrentForm();
    const double dpi = plat::ScreenLogicalDpi();
    EXPECT_EQ(app::SettingNumber(app::AppGetUserSetting(app::AppGetAppType(), QStringLiteral("frmPABiasWidth"), 0)),
              plat::PixelsToTwips(given.width(), dpi));

    p = open<CalibrationPage>(Page::PABias);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_EQ(windowOf(p)->size(), given);
    // Another page keeps its own size.
    CloseCurrentForm();
    p = open<CalibrationPage>(Page::TCXO);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_GE(windowOf(p)->width(), windowOf(p)->sizeHint().width());
    EXPECT_FALSE(app::AppGetUserSetting(app::AppGetAppType(), QStringLiteral("frmTCXOWidth"), QVariant()).isValid());
}


// Every drop-down list of the pages, in the frame, is chosen from and never
// typed into: Up and Down choose, Alt+Down, F4 and Space open the list,
// typing changes nothing (the band lists of the band information and the
// squelch values, the RSSI page's L0 level, the diagnostics' commands).
TEST_F(PageWindows, EveryListIsChosenWithTheListKeys)
{
    g_FactoryMode = true;
    g_InternalMode = true;
    g_BandCode = QStringLiteral("B1");
    windows.tree->UpdateTreeView();
    const struct {
        int32_t page;
        bool test; // a test page, set up with the radio
        QStringList lists;
    } cases[] = {
        {Page::DisplayBandInfo, false, {"cboBand"}},
        {Page::EditSquelch, false, {"cboBand"}},
        {Page::Diagnostics, false, {"cboCommandDescription"}},
        {Page::RSSI, true, {"cboL0"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(PageByNumber(k.page)->window);
        start("B1");
        app::PageForm* p = nullptr;
        if (k.test) {
            p = open<CalibrationPage>(k.page);
        } else {
            g_CurrentNodeIndex = nodeOf(k.page);
            page = PageWindow(k.page);
            ASSERT_TRUE(page);
            app::AppShowForm(page, 0, nullptr);
            p = page.data();
        }
        plat::DelayWithEvents(60);
        ASSERT_NE(p, nullptr) << shownTexts().join('|').toStdString();
        QStringList lists;
        for (QComboBox* list : p->findChildren<QComboBox*>())
            if (!list->isEditable()) {
                lists << list->objectName();
                ASSERT_TRUE(kvtest::ListReachable(list)) << list->objectName().toStdString();
                kvtest::ExpectChosenFromList(list);
            }
        EXPECT_EQ(lists, k.lists);
        CloseCurrentForm();
        sim->Stop();
        if (!g_FormValid)
            RevertAndCloseCurrentForm();
        g_FormValid = true;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace veskotest

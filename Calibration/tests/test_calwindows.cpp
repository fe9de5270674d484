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
#include <QAction>
#include <QApplication>
#include <QMenuBar>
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

#include <functional>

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

// Every test of the radio that the tree offers, found from the tree, refuses
// a radio it cannot start on with its window gone while the box says why:
// a calibration database the radio reports not valid, a set-up command or
// the database check left unanswered, and the pages' own refusals. After
// the box the page is gone and the default page opens.
TEST_F(PageWindows, EverySetUpRefusalOfEveryTestLeavesNoWindow)
{
    g_FactoryMode = true;
    g_InternalMode = true;
    g_BandCode = QStringLiteral("H5");
    windows.tree->UpdateTreeView();
    struct Refusal {
        const char* name;
        std::function<void(Config&)> make;
        const char* band;
        const char* window;  // the one page it concerns; empty: every page; "identifying": those that identify
        const char* refusal; // the box; null: the link's time-out
    };
    const Refusal refusals[] = {
        {"database not valid", [](Config& c) { c.testReplies[163] = QStringLiteral("0"); }, "H5", "",
         "The Radio's Database is not in a valid state to be calibrated.\r\n\r\n      Please program in a valid "
         "Calibration Database."},
        {"set-up unanswered",
         [](Config& c) {
             c.faults = {radiosim::Fault{radiosim::Fault::Silence, "", "74", 1}};
         },
         "H5", "", nullptr},
        {"database check unanswered",
         [](Config& c) {
             c.faults = {radiosim::Fault{radiosim::Fault::Silence, "", "163", 1}};
         },
         "H5", "", nullptr},
        // On the tests that ask the radio who it is once it is set up.
        {"identification unanswered",
         [](Config& c) {
             c.faults = {radiosim::Fault{radiosim::Fault::Silence, "", "130", 1}};
         },
         "H5", "identifying", nullptr},
        {"band without the test", [](Config&) {}, "H5", "frmTwoFiveOffset",
         "The radio's hardware does not support this test (Incorrect radio band type)."},
        {"band without the test", [](Config&) {}, "L3", "frmTuning",
         "There is no Front End Tuning Test for a L3 band radio."},
        {"firmware without the test", [](Config&) {}, "H5", "frmManDown",
         "The Radio's Firmware does not support this test."},
        {"PA bias not calibrated", [](Config&) {}, "H5", "frmPower",
         "The radio does not have a valid PA Gate Bias Value. Please Calibrate the PA Bias before trying to set the "
         "Power Levels."},
    };
    // What the frame's area shows while a box shows.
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
    const QString timedOut = QStringLiteral("Communication error.\r\nPlease check connections.");
    const QString portSilent = QStringLiteral("Communication port : 1 is not responding.");
    // The shipped data have no PA bias calibrated.
    const QString shippedBias = GetStaticData(QStringLiteral("DBLowPowerPA"));
    const auto leave = [this] {
        plat::InstallMessageSink(&sink());
        windows.tree->timOpenDefaultForm.stop();
        CloseCurrentForm();
        if (!g_FormValid)
            RevertAndCloseCurrentForm();
        g_FormValid = true;
        g_CommTimeout = false;
        sim->Stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The tests of the radio: the nodes whose page, on a radio that answers,
    // puts it into its test mode and checks its database.
    std::vector<int> testNodes;
    QStringList tests, identifying;
    for (int node = 1; node <= windows.tree->NodeCount(); ++node) {
        const app::PageInfo* info = app::ProgramPages().PageByKey(windows.tree->NodeKey(node));
        if (!info)
            continue;
        start("H5");
        SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
        g_FormValid = true;
        windows.tree->TreeView1_NodeClick(static_cast<int16_t>(node));
        plat::WaitUntil([&] { return Received().contains(QStringLiteral("163")); }, 1000);
        if (Received().contains(QStringLiteral("163"))) {
            testNodes.push_back(node);
            tests << QString::fromLatin1(info->window);
            const auto identified = [this] {
                const QStringList sent = Received();
                return sent.mid(sent.indexOf(QStringLiteral("163"))).contains(QStringLiteral("130"));
            };
            if (plat::WaitUntil(identified, 500))
                identifying << QString::fromLatin1(info->window);
        }
        leave();
    }
    EXPECT_GE(tests.size(), 12) << tests.join(' ').toStdString();
    EXPECT_FALSE(identifying.isEmpty());
    for (const Refusal& f : refusals) {
        for (const int node : testNodes) {
            const app::PageInfo* info = app::ProgramPages().PageByKey(windows.tree->NodeKey(node));
            const QString window = QString::fromLatin1(info->window);
            if (QLatin1String(f.window) == QLatin1String("identifying")
                    ? !identifying.contains(window)
                    : *f.window && window != QLatin1String(f.window))
                continue;
            SCOPED_TRACE(info->window);
            SCOPED_TRACE(f.name);
            Config config;
            f.make(config);
            start(f.band, config);
            // The power page's own refusal aside, its bias is calibrated.
            SetStaticData(QStringLiteral("DBLowPowerPA"),
                          QLatin1String(f.window) == QLatin1String("frmPower") ? shippedBias : QStringLiteral("40"));
            g_FormValid = true;
            watch.texts.clear();
            watch.shownPages.clear();
            plat::InstallMessageSink(&watch);
            windows.tree->TreeView1_NodeClick(static_cast<int16_t>(node));
            page = ExistingPageWindow(info->page);
            EXPECT_TRUE(plat::WaitUntil([this] { return !page || !page->IsLoaded(); }, 3000));
            EXPECT_TRUE(plat::WaitUntil([this] { return !windows.tree->timOpenDefaultForm.isActive(); }, 3000));
            plat::InstallMessageSink(&sink());
            if (f.refusal) {
                EXPECT_EQ(watch.texts, QStringList{QString::fromLatin1(f.refusal)});
            } else {
                EXPECT_FALSE(watch.texts.isEmpty());
                for (const QString& text : watch.texts)
                    EXPECT_TRUE(text == timedOut || text.startsWith(portSilent)) << text.toStdString();
            }
            EXPECT_EQ(watch.shownPages, QStringList{}) << "page windows shown with the box";
            QApplication::processEvents();
            for (QMdiSubWindow* w : watch.area->subWindowList())
                EXPECT_FALSE(w->isVisible() && w->widget() && w->widget()->objectName() == QLatin1String(info->window));
            EXPECT_EQ(g_CurrentPage, Page::Specification);
            leave();
        }
    }
}

// Every window that a command of the frame's menus shows (the band update
// window, the preferences, the print and file windows ...), found as it
// shows, with the frame at its default 800x600 and maximised: each of its
// lists within reach is chosen from and never typed into.
TEST_F(PageWindows, EveryListOfEveryWindowOfTheMenusIsChosenWithTheListKeys)
{
    g_FactoryMode = true;
    kvtest::MenuWalk walk;
    walk.leaving = {"mnuExit",   "mnuLaunchTrunked", "mnuLaunchConventional", "mnuLaunchDownload", "mnuContents",
                    "mnuSearch", "mnuDolvWorld",     "mnuDolvSupport",        "mnuDolvUpdate"};
    // A file window's folder list opens the folder chosen.
    walk.ruled = {"QFileDialog.lookInCombo"};
    walk.before = [this](QAction* command) {
        // A radio for the commands that talk to one; the band update's
        // question answered Yes.
        start("H5");
        windows.tree->UpdateTreeView();
        g_FormValid = true;
        sink().Reset();
        if (command->objectName() == QLatin1String("mnuUpdateBand"))
            sink().Push(plat::Answer::Yes);
    };
    walk.after = [this] {
        windows.tree->timOpenDefaultForm.stop();
        CloseCurrentForm();
        if (!g_FormValid)
            RevertAndCloseCurrentForm();
        g_FormValid = true;
        g_CommTimeout = false;
        sim->Stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QStringList walked, held;
    kvtest::WalkEveryMenuWindow(windows.frame.get(), walk, walked, held);
    // Among them the band update window's new band, the port of the
    // preferences, the printer of the print settings and the file window's
    // lists.
    for (const char* list : {"frmRadioInterrogation.cboBand", "frmPreferences.cboComPort", "dlgCommonDialog.printers",
                             "QFileDialog.fileTypeCombo", "QFileDialog.ctl1008"})
        EXPECT_TRUE(held.contains(QString::fromLatin1(list)))
            << list << " not reached: " << held.join(' ').toStdString();
}

// The Program command with Advanced Settings open in the default 800x600
// frame (a page taller than the area): the page is closed before the
// question, so the question stands over an empty area without a bar of the
// page gone; after No the default page opens and the tree highlights it,
// enabled again.
TEST_F(PageWindows, TheProgramQuestionStandsOverTheEmptyArea)
{
    windows.frame->resize(800, 600);
    QApplication::processEvents();
    start("H5");
    auto* p = open<CalibrationPage>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
    QApplication::processEvents();
    QMdiArea* area = windows.frame->ClientArea();
    struct Watch : plat::MessageSink {
        QMdiArea* area = nullptr;
        QStringList texts;
        QStringList seen; // what the area showed with each box
        int Show(const plat::MessageRequest& request) override
        {
            texts << request.text;
            // The box's own loop runs while it stands.
            QApplication::processEvents();
            QStringList shown;
            for (QMdiSubWindow* w : area->subWindowList())
                if (w->isVisible() && w->widget())
                    shown << w->widget()->objectName();
            if (area->verticalScrollBar()->isVisible())
                shown << QStringLiteral("vertical bar");
            if (area->horizontalScrollBar()->isVisible())
                shown << QStringLiteral("horizontal bar");
            seen << shown.join(' ');
            return plat::Answer::No;
        }
    } watch;
    watch.area = area;
    {
        plat::InstallMessageSink(&watch);
        const auto restore = qScopeGuard([this] { plat::InstallMessageSink(&sink()); });
        windows.frame->mnuProgramRadio->trigger();
    }
    EXPECT_EQ(watch.texts, QStringList{"Programing a radio will erase existing data in the radio. Continue?"});
    EXPECT_EQ(watch.seen, QStringList{QString()}) << "the area with the question";
    // After No: the default page, highlighted by the tree.
    EXPECT_TRUE(plat::WaitUntil([this] { return !windows.tree->timOpenDefaultForm.isActive(); }, 3000));
    QApplication::processEvents();
    EXPECT_EQ(g_CurrentPage, Page::Specification);
    EXPECT_TRUE(windows.tree->TreeView1->isEnabled());
    const QTreeWidgetItem* current = windows.tree->TreeView1->currentItem();
    ASSERT_NE(current, nullptr);
    const app::PageInfo* highlighted = app::PageByKey(current->data(0, app::PageTreeNodes::kKeyRole).toString());
    ASSERT_NE(highlighted, nullptr);
    EXPECT_EQ(highlighted->page, Page::Specification);
    EXPECT_TRUE(current->isSelected());
    sim->Stop();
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

// Every drop-down list of every page of the tree (factory and internal
// mode), as the page's widgets hold it, with the frame at its default
// 800x600 and maximised, is chosen from and never typed into: Up and Down
// choose, Alt+Down, F4 and Space open the list, typing changes nothing.
// Among them the band lists of the band information and the squelch
// values, the RSSI page's L0 level and the diagnostics' commands.
TEST_F(PageWindows, EveryListIsChosenWithTheListKeys)
{
    g_FactoryMode = true;
    g_InternalMode = true;
    g_BandCode = QStringLiteral("B1");
    windows.tree->UpdateTreeView();
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "800x600");
        windows.frame->showNormal();
        windows.frame->resize(800, 600);
        if (maximised)
            windows.frame->showMaximized();
        QApplication::processEvents();
        QStringList lists;
        for (int node = 1; node <= windows.tree->NodeCount(); ++node) {
            const app::PageInfo* info = app::ProgramPages().PageByKey(windows.tree->NodeKey(node));
            if (!info)
                continue;
            SCOPED_TRACE(info->window);
            start("B1");
            // The power page needs a calibrated PA bias; the man-down sensor
            // answers its first sample.
            SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
            sim->QueueSamples({QStringLiteral("512,498")});
            g_FormValid = true;
            sink().Reset();
            windows.tree->TreeView1_NodeClick(static_cast<int16_t>(node));
            page = ExistingPageWindow(info->page);
            ASSERT_TRUE(page) << shownTexts().join('|').toStdString();
            // A test's lists once its set-up has shown them.
            plat::WaitUntil(
                [this] {
                    auto* test = dynamic_cast<CalibrationPage*>(page.data());
                    return !page || !test || test->InTest();
                },
                3000);
            plat::DelayWithEvents(20);
            ASSERT_TRUE(page) << shownTexts().join('|').toStdString();
            for (QComboBox* list : kvtest::WindowLists(page))
                if (kvtest::ListReachable(list)) {
                    lists << QString::fromLatin1(info->window) + QLatin1Char('.') + list->objectName();
                    kvtest::ExpectChosenFromList(list);
                }
            windows.tree->timOpenDefaultForm.stop();
            CloseCurrentForm();
            if (!g_FormValid)
                RevertAndCloseCurrentForm();
            g_FormValid = true;
            sim->Stop();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (const char* list : {"frmDisplayBandInfo.cboBand", "frmEditSquelch.cboBand",
                                 "frmDiagnostics.cboCommandDescription", "frmRSSI.cboL0"})
            EXPECT_TRUE(lists.contains(QString::fromLatin1(list)))
                << list << " not reached: " << lists.join(' ').toStdString();
    }
}

} // namespace
} // namespace veskotest

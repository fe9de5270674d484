// The calibration page windows in the frame: each shows its controls at the
// size they need once its set-up has shown them, keeps a size the user gives
// it, and the radio information page shows its values whole.
#include "CalPagesSupport.h"

#include "common/Application.h"
#include "pages/frmSpecification.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"
#include "platform/System.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>


namespace veskotest {
namespace {

class PageWindows : public CalPages {
protected:
    void SetUp() override
    {
        CalPages::SetUp();
        windows.frame->resize(1600, 1200);
        windows.frame->show();
        QApplication::processEvents();
    }
    static QWidget* windowOf(QWidget* p)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
        return sub ? static_cast<QWidget*>(sub) : p;
    }
    // The shown controls that the window cuts or squeezes below the size
    // their layout asks for.
    static QStringList clipped(QWidget* p)
    {
        QStringList out;
        const QRect inside = p->rect();
        for (QWidget* w : p->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(p) || !w->parentWidget() || w->parentWidget()->layout() == nullptr)
                continue;
            const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
            const QSize least = w->minimumSizeHint();
            if (!inside.contains(r) || (least.isValid() && (w->width() < least.width() || w->height() < least.height())))
                out << w->objectName() + QStringLiteral(" %1x%2").arg(w->width()).arg(w->height());
        }
        return out;
    }
};

TEST_F(PageWindows, EveryPageShowsItsControlsAtTheirSizeOnceSetUp)
{
    g_InternalMode = true;
    // The power page needs a calibrated PA bias.
    SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
    const int32_t pages[] = {Page::Battery,     Page::PABias,      Page::TCXO,  Page::TwoFiveOffset, Page::Tuning,
                             Page::ReceiverLevel, Page::RSSI,      Page::SquelchFull, Page::Modulation, Page::Power,
                             Page::Advanced,    Page::ManDown,     Page::Internal, Page::SquelchBeta};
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

// The internal constants' headings each stand over their own column of
// fields: "Radio" over "Value" over the radio's values, "Reference Values"
// over "Diode" and "NTC", at the first start's frame.
TEST_F(PageWindows, TheInternalConstantsHeadingsStandOverTheirColumns)
{
    g_InternalMode = true;
    windows.frame->resize(800, 600);
    QApplication::processEvents();
    start("B1");
    auto* p = open<CalibrationPage>(Page::Internal);
    ASSERT_TRUE(p) << shownTexts().join('|').toStdString();
    QApplication::processEvents();
    const auto span = [p](const char* name) {
        auto* w = p->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible() ? QRect(w->mapTo(p, QPoint()), w->size()) : QRect();
    };
    const struct {
        const char* heading;
        const char* first;
        const char* last;
    } columns[] = {{"lblHeadRadio", "txtT0Val", "txtT3Val"},        {"lblHeadValue", "txtT0Val", "txtT3Val"},
                   {"lblHeadDiode", "txtDiodeVal0", "txtDiodeVal3"}, {"lblHeadNTC", "txtNTCVal0", "txtNTCVal3"},
                   {"lblHeadReference", "txtDiodeVal0", "txtNTCVal3"}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.heading);
        const QRect heading = span(c.heading);
        const QRect column = span(c.first).united(span(c.last));
        ASSERT_TRUE(heading.isValid() && column.isValid());
        EXPECT_GE(heading.center().x(), column.left());
        EXPECT_LE(heading.center().x(), column.right());
        EXPECT_LT(heading.bottom(), column.top());
    }
    EXPECT_LT(span("lblHeadRadio").bottom(), span("lblHeadValue").top());
    EXPECT_LT(span("lblHeadReference").bottom(), span("lblHeadNTC").top());
    EXPECT_TRUE(clipped(p).isEmpty()) << clipped(p).join(", ").toStdString();
    CloseCurrentForm();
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
    plat::SetTimeScale(0.05);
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

TEST_F(PageWindows, TheRadioInformationPageShowsItsValuesWhole)
{
    UnregisterPage(Page::Specification);
    g_DataSourceText = g_StatusTexts[Status::RadioRead];
    g_BandCode = QStringLiteral("H5");
    g_ProductType = 1;
    g_CurrentNodeIndex = 1;
    auto* p = static_cast<frmSpecification*>(PageWindow(Page::Specification));
    ASSERT_TRUE(p);
    app::AppShowForm(p, 0, nullptr);
    QApplication::processEvents();
    for (const char* name : {"lblCurrentStatus", "lblBand", "lblType"}) {
        auto* label = p->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(label) << name;
        EXPECT_NE(label->text(), QStringLiteral("Unknown")) << name;
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " " << label->text().toStdString();
        EXPECT_TRUE(p->rect().contains(QRect(label->mapTo(p, QPoint(0, 0)), label->size()))) << name;
    }
    p->CloseForm();
}

} // namespace
} // namespace veskotest

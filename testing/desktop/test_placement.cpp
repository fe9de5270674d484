// Where the programs' windows, boxes and cells stand once the window manager
// has framed them and they have laid out their contents: what a user sees
// on the screen, read from the X server (the windows' frames) and from the
// probe (the cells of a grid against its view).
#include "testing/desktop/DesktopCase.h"

#include <algorithm>
#include <cstdlib>

namespace kvtest {
namespace {

class Placement : public DesktopCase {};

// A box with a long text stands centred over the frame as it finally
// stands, its text laid out and wrapped: the trunked band question, asked
// when a band chosen with Down is left by Tab.
TEST_F(Placement, ALongBoxStandsCentredOverTheFrame)
{
    ASSERT_TRUE(Start(kRalun));
    ASSERT_TRUE(OpenPage(QStringLiteral("Specifications"), QStringLiteral("cboBand")));
    desk.ClickWidget(QStringLiteral("cboBand"));
    ASSERT_TRUE(desk.WaitForWindow(QStringLiteral("QComboBoxPrivateContainer")));
    desk.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(DesktopSession::Until([&] { return !desk.Window(QStringLiteral("QComboBoxPrivateContainer")); }));
    desk.Key(QStringLiteral("Down Tab"));
    const std::optional<QJsonObject> box = Box(QStringLiteral("By selecting a different Band"));
    ASSERT_TRUE(box);
    const QString id = box->value(QLatin1String("id")).toString();
    // The box as the X server shows it once it no longer moves.
    const QRect shown = DesktopSession::Settled([&] { return desk.XFrame(id); });
    const QRect outer = desk.XFrame(frame.value(QLatin1String("id")).toString());
    EXPECT_GT(shown.width(), 300) << "not the long box";
    EXPECT_LE(std::abs(shown.center().x() - outer.center().x()), 10)
        << "the box stands at x " << shown.left() << "-" << shown.right() << " under a frame centred at "
        << outer.center().x();
    EXPECT_LE(std::abs(shown.center().y() - outer.center().y()), 10)
        << "the box stands at y " << shown.top() << "-" << shown.bottom() << " under a frame centred at "
        << outer.center().y();
    ASSERT_TRUE(ClickButton(*box, QStringLiteral("No")));
}

// A window taller than the room over the frame keeps its whole title bar
// on the screen: the calibration report's Print View, from File > Print.
TEST_F(Placement, ThePrintViewKeepsItsTitleBarOnTheScreen)
{
    ASSERT_TRUE(Start(kVesko));
    ASSERT_TRUE(MenuCommand(QStringLiteral("File"), QStringLiteral("Print")));
    const std::optional<QJsonObject> view = desk.WaitForWindow(QStringLiteral("frmPrint"));
    ASSERT_TRUE(view) << "no Print View";
    const QString id = view->value(QLatin1String("id")).toString();
    const QRect shown = DesktopSession::Settled([&] { return desk.XFrame(id); });
    const QRect client = desk.XClient(id);
    EXPECT_GT(client.top(), shown.top()) << "the window has no title bar";
    EXPECT_GE(shown.top(), 0) << "the title bar stands at y " << shown.top() << " to " << client.top();
    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.right(), DesktopSession::kScreenWidth - 1);
}

// The trunked Conventional Channels grid takes the room the maximised
// frame gives it: after Add every column is in view.
TEST_F(Placement, EveryTrunkedConventionalChannelsColumnIsInViewMaximised)
{
    ASSERT_TRUE(Start(kRalun));
    ASSERT_TRUE(OpenPage(QStringLiteral("Conv Channels"), QStringLiteral("grdConvChannels")));
    desk.ClickWidget(QStringLiteral("cmdAdd"));
    ASSERT_TRUE(DesktopSession::Until([&] {
        return desk.Widget(QStringLiteral("grdConvChannels"))[QLatin1String("view")][QLatin1String("rows")].toInt() == 1;
    })) << "Add made no row";
    ASSERT_TRUE(Maximise());
    const QJsonObject view = DesktopSession::Settled([&] {
        return desk.Widget(QStringLiteral("grdConvChannels")).value(QLatin1String("view")).toObject();
    });
    const int width = JsonRect(view.value(QLatin1String("viewport"))).width();
    const QJsonArray columns = view.value(QLatin1String("columns")).toArray();
    ASSERT_EQ(columns.size(), 8);
    for (const QJsonValue& v : columns) {
        const QJsonObject c = v.toObject();
        if (c.value(QLatin1String("hidden")).toBool())
            continue;
        const int x = c.value(QLatin1String("x")).toInt();
        EXPECT_TRUE(x >= 0 && x + c.value(QLatin1String("w")).toInt() <= width)
            << c.value(QLatin1String("title")).toString().toStdString() << " at " << x << "+"
            << c.value(QLatin1String("w")).toInt() << " in a view " << width << " px wide";
    }
}

// Scan Groups > Scan Group Members at 800x600: Add, below the grid, is
// reached with Tab and pressed with Space; the new row's current cell is
// then in view, where the user types into it, with its column's caption
// above it.
TEST_F(Placement, TheCurrentCellIsInViewAfterAddOnScanGroupMembers)
{
    ASSERT_TRUE(Start(kMavek));
    ASSERT_TRUE(OpenPage(QStringLiteral("Scan Groups"), QStringLiteral("ScanGroupTab")));
    ASSERT_TRUE(desk.ClickItem(QStringLiteral("ScanGroupTab"), QStringLiteral("Scan Group Members")));
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.WidgetShown(QStringLiteral("grdScanGroupGrid")); }));
    const QRect grid = JsonRect(desk.Widget(QStringLiteral("grdScanGroupGrid")).value(QLatin1String("rect")));
    desk.Click(QPoint(grid.center().x(), std::min(grid.center().y(), 450)));
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.FocusName() == "grdScanGroupGrid"; }));
    desk.Key(QStringLiteral("Tab"));
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.FocusName() == "cmdAdd"; }));
    EXPECT_TRUE(desk.Widget(QStringLiteral("cmdAdd")).value(QLatin1String("inView")).toBool())
        << "Add has the focus out of view";
    desk.Key(QStringLiteral("space"));
    ASSERT_TRUE(DesktopSession::Until([&] {
        return desk.Widget(QStringLiteral("grdScanGroupGrid"))[QLatin1String("view")][QLatin1String("rows")].toInt() > 0;
    })) << "Add made no row";
    const QJsonObject current = DesktopSession::Settled([&] {
        return desk.Widget(QStringLiteral("grdScanGroupGrid"))[QLatin1String("view")][QLatin1String("current")].toObject();
    });
    EXPECT_EQ(desk.FocusName(), "grdScanGroupGrid");
    EXPECT_TRUE(current.value(QLatin1String("inView")).toBool())
        << "the current cell (row " << current.value(QLatin1String("row")).toInt() << ") stands at y "
        << JsonRect(current.value(QLatin1String("rect"))).top() << ", out of view";
    const QJsonObject caption =
        desk.Widget(QStringLiteral("grdScanGroupGrid"))[QLatin1String("view")][QLatin1String("caption")].toObject();
    EXPECT_TRUE(caption.value(QLatin1String("inView")).toBool())
        << "the column's caption stands at y " << JsonRect(caption.value(QLatin1String("rect"))).top()
        << ", out of view";
}

// Scan Group Members at 800x600, the frame's area scrolled down by its bar
// until Add shows below the grid, then Add clicked: the new row's current
// cell comes into view with its column's caption above it.
TEST_F(Placement, TheCaptionsComeIntoViewWithTheNewCellAfterAdd)
{
    ASSERT_TRUE(Start(kMavek));
    ASSERT_TRUE(OpenPage(QStringLiteral("Scan Groups"), QStringLiteral("ScanGroupTab")));
    ASSERT_TRUE(desk.ClickItem(QStringLiteral("ScanGroupTab"), QStringLiteral("Scan Group Members")));
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.WidgetShown(QStringLiteral("grdScanGroupGrid")); }));
    // The area's bar right of its view, clicked below its handle (a page
    // down at each click).
    const QRect area = JsonRect(desk.Widget(QStringLiteral("MDIClient")).value(QLatin1String("rect")));
    const auto addShows = [&] { return desk.Widget(QStringLiteral("cmdAdd")).value(QLatin1String("inView")).toBool(); };
    for (int clicks = 0; clicks < 60 && !addShows(); ++clicks)
        desk.Click(QPoint(area.right() - 7, area.bottom() - 40));
    ASSERT_TRUE(DesktopSession::Until(addShows)) << "Add cannot be reached";
    desk.ClickWidget(QStringLiteral("cmdAdd"));
    ASSERT_TRUE(DesktopSession::Until([&] {
        return desk.Widget(QStringLiteral("grdScanGroupGrid"))[QLatin1String("view")][QLatin1String("rows")].toInt() > 0;
    })) << "Add made no row";
    const QJsonObject view = DesktopSession::Settled(
        [&] { return desk.Widget(QStringLiteral("grdScanGroupGrid"))[QLatin1String("view")].toObject(); });
    const QJsonObject current = view.value(QLatin1String("current")).toObject();
    const QJsonObject caption = view.value(QLatin1String("caption")).toObject();
    EXPECT_TRUE(current.value(QLatin1String("inView")).toBool())
        << "the current cell stands at y " << JsonRect(current.value(QLatin1String("rect"))).top() << ", out of view";
    EXPECT_TRUE(caption.value(QLatin1String("inView")).toBool())
        << "the column's caption stands at y " << JsonRect(caption.value(QLatin1String("rect"))).top()
        << ", out of view (the area's view starts at y " << area.top() << ")";
}

} // namespace
} // namespace kvtest

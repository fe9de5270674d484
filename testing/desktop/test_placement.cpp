// Where the programs' windows, boxes and cells stand once the window manager
// has framed them and they have laid out their contents: what a user sees
// on the screen, read from the X server (the windows' frames) and from the
// probe (the cells of a grid against its view).
#include "testing/desktop/DesktopCase.h"
#include "testing/SimulatorProcess.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace kvtest {
namespace {

class Placement : public DesktopCase {
protected:
    // The window stands centred over the frame as the X server shows them
    // once it no longer moves, within 10 px each way.
    void ExpectCentredOverTheFrame(const QString& windowId, const char* what)
    {
        const QRect shown = DesktopSession::Settled([&] { return desk.XFrame(windowId); });
        const QRect outer = desk.XFrame(frame.value(QLatin1String("id")).toString());
        EXPECT_LE(std::abs(shown.center().x() - outer.center().x()), 10)
            << what << " stands at x " << shown.left() << "-" << shown.right() << " under a frame at "
            << outer.left() << "-" << outer.right();
        EXPECT_LE(std::abs(shown.center().y() - outer.center().y()), 10)
            << what << " stands at y " << shown.top() << "-" << shown.bottom() << " under a frame at " << outer.top()
            << "-" << outer.bottom();
    }
};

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

// The calibration band-update window, from Tools > Update Band with a radio
// attached, stands centred over the frame once it has read the radio and
// filled its labels: at the frame's 800x600 and maximised.
TEST_F(Placement, TheBandUpdateWindowStandsCentredOverTheFrame)
{
    SimulatorProcess radio(QStringLiteral(RADIOSIM_PROGRAM),
                           {QStringLiteral("--calibration"), QStringLiteral("--identity"), QStringLiteral("32")},
                           {QFileInfo(QString::fromLatin1(kVesko.executable)).absolutePath() +
                            QStringLiteral("/Default.v47c")});
    QString error;
    ASSERT_TRUE(radio.Start({}, &error)) << error.toStdString();
    com1 = radio.device;
    ASSERT_TRUE(Start(kVesko));
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "800x600");
        if (maximised)
        {
            ASSERT_TRUE(Maximise());
        }
        frame = desk.Window(QStringLiteral("frmMDI")).value_or(frame);
        ASSERT_TRUE(MenuCommand(QStringLiteral("Tools"), QStringLiteral("Update Band")));
        const std::optional<QJsonObject> question = Box(QStringLiteral("erase existing calibration data"));
        ASSERT_TRUE(question);
        ASSERT_TRUE(ClickButton(*question, QStringLiteral("Yes")));
        const std::optional<QJsonObject> window = desk.WaitForWindow(QStringLiteral("frmRadioInterrogation"));
        ASSERT_TRUE(window) << "no band-update window";
        ASSERT_TRUE(DesktopSession::Until([&] { return desk.WidgetShown(QStringLiteral("cmdExit")); }))
            << "the window did not read the radio";
        ExpectCentredOverTheFrame(window->value(QLatin1String("id")).toString(), "the band-update window");
        desk.ClickWidget(QStringLiteral("cmdExit"));
        ASSERT_TRUE(DesktopSession::Until([&] { return !desk.Window(QStringLiteral("frmRadioInterrogation")); }));
    }
}

// The band-update window takes the keys as it stands, as the user meets it
// with the keys alone: once it has read the radio, Down chooses another
// band in its list; after an update whose program run failed (the radio
// refuses the calibration item) and its boxes are answered, its OK has the
// focus and Space leaves it; and the window opened again after that takes
// the keys as the first did.
TEST_F(Placement, TheBandUpdateWindowTakesTheKeysBeforeAndAfterAFailedProgramRun)
{
    SimulatorProcess radio(
        QStringLiteral(RADIOSIM_PROGRAM),
        {QStringLiteral("--calibration"), QStringLiteral("--identity"), QStringLiteral("32"), QStringLiteral("--error"),
         QStringLiteral("C02:w47")},
        {QFileInfo(QString::fromLatin1(kVesko.executable)).absolutePath() + QStringLiteral("/Default.v47c")});
    QString error;
    ASSERT_TRUE(radio.Start({}, &error)) << error.toStdString();
    com1 = radio.device;
    ASSERT_TRUE(Start(kVesko));
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "opened again" : "opened");
        ASSERT_TRUE(MenuCommand(QStringLiteral("Tools"), QStringLiteral("Update Band")));
        const std::optional<QJsonObject> question = Box(QStringLiteral("erase existing calibration data"));
        ASSERT_TRUE(question);
        ASSERT_TRUE(ClickButton(*question, QStringLiteral("Yes")));
        ASSERT_TRUE(desk.WaitForWindow(QStringLiteral("frmRadioInterrogation"))) << "no band-update window";
        ASSERT_TRUE(DesktopSession::Until([&] { return desk.WidgetShown(QStringLiteral("cmdBandUpdate")); }))
            << "the window did not read the radio";
        // Another band with the keys alone: Down (Up at the list's end).
        const QString present = desk.Widget(QStringLiteral("cboBand")).value(QLatin1String("text")).toString();
        const auto chosen = [&] {
            return desk.Widget(QStringLiteral("cboBand")).value(QLatin1String("text")).toString() != present;
        };
        desk.Key(QStringLiteral("Down"));
        if (!DesktopSession::Until(chosen))
            desk.Key(QStringLiteral("Up"));
        ASSERT_TRUE(DesktopSession::Until(chosen))
            << "the arrows chose no other band; the focus is on '" << desk.FocusName().toStdString() << "'";
        if (again) {
            desk.ClickWidget(QStringLiteral("cmdExit"));
            EXPECT_TRUE(DesktopSession::Until([&] { return !desk.Window(QStringLiteral("frmRadioInterrogation")); }));
            break;
        }
        desk.ClickWidget(QStringLiteral("cmdBandUpdate"));
        // The run's boxes, answered OK, up to the one that says the radio
        // was not programmed.
        for (bool last = false; !last;) {
            const std::optional<QJsonObject> box = desk.WaitForWindow(QStringLiteral("QMessageBox"));
            ASSERT_TRUE(box) << "the update ended without saying the radio was not programmed";
            last = box->value(QLatin1String("text")).toString().contains(QLatin1String("the radio was not programmed"));
            ASSERT_TRUE(ClickButton(*box, QStringLiteral("OK")));
        }
        EXPECT_TRUE(DesktopSession::Until([&] { return desk.FocusName() == QLatin1String("cmdOK"); }))
            << "the focus is on '" << desk.FocusName().toStdString() << "', not on OK";
        desk.Key(QStringLiteral("space"));
        ASSERT_TRUE(DesktopSession::Until([&] { return !desk.Window(QStringLiteral("frmRadioInterrogation")); }))
            << "Space did not leave the window";
        // The default page is back, with the focus in it, before the
        // command is given again.
        ASSERT_TRUE(DesktopSession::Until([&] { return desk.WidgetShown(QStringLiteral("cmdReadRadio")); }));
        EXPECT_TRUE(DesktopSession::Until([&] { return InPage(desk.Focus()); }))
            << "the focus is on '" << desk.FocusName().toStdString() << "', not in the page";
    }
}

// A calibration page that refuses the radio at its set-up (the 2.5 kHz
// offset test on an H5 radio) leaves no window in the frame's area, behind
// its box or after it.
TEST_F(Placement, ARefusedCalibrationPageLeavesNoWindow)
{
    SimulatorProcess radio(QStringLiteral(RADIOSIM_PROGRAM),
                           {QStringLiteral("--calibration"), QStringLiteral("--identity"), QStringLiteral("32")},
                           {QFileInfo(QString::fromLatin1(kVesko.executable)).absolutePath() +
                            QStringLiteral("/Default.v47c")});
    QString error;
    ASSERT_TRUE(radio.Start({}, &error)) << error.toStdString();
    com1 = radio.device;
    ASSERT_TRUE(Start(kVesko));
    ASSERT_TRUE(ClickNode(QStringLiteral("2.5kHz Offset")));
    const std::optional<QJsonObject> box = Box(QStringLiteral("does not support this test"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(desk.WidgetShown(QStringLiteral("frmTwoFiveOffset"))) << "the page stands behind its box";
    ASSERT_TRUE(ClickButton(*box, QStringLiteral("OK")));
    ASSERT_TRUE(DesktopSession::Until([&] { return desk.WidgetShown(QStringLiteral("cmdReadRadio")); }))
        << "the radio information page did not open again";
    EXPECT_FALSE(desk.WidgetShown(QStringLiteral("frmTwoFiveOffset"))) << "the page stayed";
}

// A page fits the frame's area at 800x600: its window and boxes whole in
// the area's width, none behind its vertical bar (a page taller than the
// area is reached by scrolling down; one as short as the area shows whole).
class PageInArea : public Placement {
protected:
    void Check(const DesktopProgram& program, const QString& node, std::initializer_list<const char*> boxes)
    {
        ASSERT_TRUE(Start(program));
        ASSERT_TRUE(OpenPage(node, QString::fromLatin1(*boxes.begin())));
        const QRect area = JsonRect(desk.Widget(QStringLiteral("MDIClient")).value(QLatin1String("rect")));
        const QRect window = DesktopSession::Settled(
            [&] { return JsonRect(desk.Widget(QString::fromLatin1(boxes.begin()[1])).value(QLatin1String("rect"))); });
        const bool taller = window.bottom() > area.bottom();
        const int bar = taller ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        for (const char* box : boxes) {
            const QRect shown = DesktopSession::Settled(
                [&] { return JsonRect(desk.Widget(QString::fromLatin1(box)).value(QLatin1String("rect"))); });
            EXPECT_GE(shown.left(), area.left()) << box;
            EXPECT_LE(shown.right(), area.right() - bar)
                << box << " at x " << shown.left() << "-" << shown.right() << " in an area at x " << area.left() << "-"
                << area.right() << (taller ? " beside its vertical bar" : "");
            if (!taller) {
                EXPECT_TRUE(area.contains(shown)) << box << " at y " << shown.top() << "-" << shown.bottom()
                                                  << " in an area at y " << area.top() << "-" << area.bottom();
            }
        }
    }
};

TEST_F(PageInArea, TrunkedNetworkIdentity)
{
    Check(kRalun, QStringLiteral("Network Identity"), {"fraNetworkOptions", "frmNetworkIdentity", "fraNetwork"});
}
TEST_F(PageInArea, ConventionalKeySettings)
{
    Check(kMavek, QStringLiteral("Key Settings"), {"Frame4", "frmKeySettings", "fraShortMenuKey", "fraChanSel"});
}
TEST_F(PageInArea, ConventionalSelcallIdentity)
{
    Check(kMavek, QStringLiteral("Identity & Setup"), {"SelcallTab", "frmSelcall", "fraSelcallFormats"});
}

// A dialog is wide enough for the window manager to write its whole title
// beside the title bar's icon and buttons: the trunked Change Access Level.
TEST_F(Placement, TheChangeAccessLevelDialogShowsItsWholeTitle)
{
    ASSERT_TRUE(Start(kRalun));
    ASSERT_TRUE(MenuCommand(QStringLiteral("Tools"), QStringLiteral("Change Access Level")));
    const std::optional<QJsonObject> dialog = desk.WaitForWindow(QStringLiteral("frmLogin"));
    ASSERT_TRUE(dialog);
    const QString id = dialog->value(QLatin1String("id")).toString();
    const QRect shown = DesktopSession::Settled([&] { return desk.XFrame(id); });
    const int bar = desk.XClient(id).top() - shown.top();
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(dialog->value(QLatin1String("title")).toString());
    // The icon and three buttons, each about as wide as the bar is high.
    EXPECT_GE(shown.width(), title + 4 * bar) << "a title " << title << " px wide in a window " << shown.width();
    desk.Key(QStringLiteral("Escape"));
}

// The radio messages dialog of both programming programs gives its grid's
// room to the description column: the shown columns fill the grid.
class RadioMessagesGrid : public Placement {
protected:
    void Check(const DesktopProgram& program, const QString& grid)
    {
        ASSERT_TRUE(Start(program));
        ASSERT_TRUE(MenuCommand(QStringLiteral("Tools"), QStringLiteral("Radio Messages")));
        ASSERT_TRUE(desk.WaitForWindow(QStringLiteral("frmRadioMessages")));
        const QJsonObject view = DesktopSession::Settled(
            [&] { return desk.Widget(grid).value(QLatin1String("view")).toObject(); });
        const int width = JsonRect(view.value(QLatin1String("viewport"))).width();
        int end = 0;
        for (const QJsonValue& v : view.value(QLatin1String("columns")).toArray())
            if (!v[QLatin1String("hidden")].toBool())
                end = std::max(end, v[QLatin1String("x")].toInt() + v[QLatin1String("w")].toInt());
        EXPECT_GE(end, width - 1) << "the columns take " << end << " of " << width << " px";
    }
};

TEST_F(RadioMessagesGrid, Conventional) { Check(kMavek, QStringLiteral("grdRadioMessgesGrid")); }
TEST_F(RadioMessagesGrid, Trunked) { Check(kRalun, QStringLiteral("RadioMessgesGrid")); }

// The radio interrogation window of both programming programs, from Radio >
// Interrogate with a radio attached, stands centred over the frame once it
// has read the radio and filled its labels.
class InterrogationPlacement : public Placement {
protected:
    void Check(const DesktopProgram& program, const QStringList& options, const char* seed)
    {
        SimulatorProcess radio(QStringLiteral(RADIOSIM_PROGRAM), options,
                               {QFileInfo(QString::fromLatin1(program.executable)).absolutePath() + QLatin1Char('/') +
                                QLatin1String(seed)});
        QString error;
        ASSERT_TRUE(radio.Start({}, &error)) << error.toStdString();
        com1 = radio.device;
        ASSERT_TRUE(Start(program));
        ASSERT_TRUE(MenuCommand(QStringLiteral("Radio"), QStringLiteral("Interrogate")));
        const std::optional<QJsonObject> window = desk.WaitForWindow(QStringLiteral("frmRadioInterrogation"));
        ASSERT_TRUE(window) << "no interrogation window";
        ASSERT_TRUE(DesktopSession::Until([&] {
            const QJsonObject ok = desk.Widget(QStringLiteral("cmdOK"));
            return ok.value(QLatin1String("visible")).toBool() && ok.value(QLatin1String("enabled")).toBool();
        })) << "the window did not read the radio";
        ExpectCentredOverTheFrame(window->value(QLatin1String("id")).toString(), "the interrogation window");
    }
};

TEST_F(InterrogationPlacement, Conventional) { Check(kMavek, {}, "Default.v47p"); }

TEST_F(InterrogationPlacement, Trunked)
{
    Check(kRalun,
          {QStringLiteral("--trunked"), QStringLiteral("--model"), QStringLiteral("KV4740"), QStringLiteral("--identity"),
           QStringLiteral("32"), QStringLiteral("--firmware"), QStringLiteral("0205000000")},
          "Default.v47t");
}

} // namespace
} // namespace kvtest

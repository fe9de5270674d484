// The band question of the programming programs' Specifications page, met
// with a user's hands in the program's own frame: a band picked with the
// mouse from the open list, or with Down, and then a click on another page
// of the tree asks it; No puts the old band back and the page stays, Yes
// stores the band picked (the trunked channel blocks zeroed) and the
// clicked page opens.
#include "testing/desktop/DesktopCase.h"

namespace kvtest {
namespace {

const QString kBandQuestion = QStringLiteral("By selecting a different Band the Channel Tx and Rx Frequencies may "
                                             "become invalid.");
const QString kOldBand = QStringLiteral("H5 (400-470 MHz)");
const QString kNewBand = QStringLiteral("H6 (450-530 MHz)");

struct BandCase {
    const char* name;
    const DesktopProgram* program;
    bool mouse;          // picked from the open list, else with Down
    const char* other;   // the node clicked then
    const char* stored;  // the query of the stored band
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class BandQuestion : public DesktopCase, public ::testing::WithParamInterface<BandCase> {
protected:
    // The band picked as the case picks it; true once the list shows it.
    bool pick()
    {
        if (GetParam().mouse)
            return PickWithMouse(QStringLiteral("cboBand"), kNewBand);
        // A click opens the list, Escape closes it; Down then takes the
        // next band.
        desk.ClickWidget(QStringLiteral("cboBand"));
        if (!desk.WaitForWindow(QStringLiteral("QComboBoxPrivateContainer")))
            return false;
        desk.Key(QStringLiteral("Escape"));
        if (!DesktopSession::Until([&] { return !desk.Window(QStringLiteral("QComboBoxPrivateContainer")); }))
            return false;
        desk.Key(QStringLiteral("Down"));
        return DesktopSession::Until(
            [&] { return desk.Widget(QStringLiteral("cboBand")).value(QLatin1String("text")).toString() == kNewBand; });
    }
    // A click on the other page's node; the band question once it shows
    // (nothing when the page went without it).
    std::optional<QJsonObject> leaveByTheTree()
    {
        EXPECT_TRUE(ClickNode(QString::fromLatin1(GetParam().other)));
        std::optional<QJsonObject> box;
        DesktopSession::Until([&] {
            box = desk.Window(QStringLiteral("QMessageBox"), kBandQuestion);
            return box || !desk.WidgetShown(QStringLiteral("cboBand"));
        });
        return box;
    }
    QString stored() { return Value(QString::fromLatin1(GetParam().stored)); }
    QStringList blocks()
    {
        return GetParam().program == &kRalun ? Rows(QStringLiteral("SELECT RxFreq, TxFreq FROM System1TrunkedChannelBlocks"))
                                             : QStringList();
    }
};

TEST_P(BandQuestion, ComesOnATreeClickAndItsAnswerHolds)
{
    ASSERT_TRUE(Start(*GetParam().program));
    ASSERT_TRUE(OpenPage(QStringLiteral("Specifications"), QStringLiteral("cboBand")));
    ASSERT_EQ(desk.Widget(QStringLiteral("cboBand")).value(QLatin1String("text")).toString(), kOldBand);
    ASSERT_EQ(stored(), kOldBand);
    const QStringList blocksBefore = blocks();

    // No: the old band back, the page stays.
    ASSERT_TRUE(pick());
    EXPECT_EQ(desk.FocusName(), "cboBand");
    EXPECT_FALSE(desk.Window(QStringLiteral("QMessageBox"))) << "asked before the list was left";
    std::optional<QJsonObject> box = leaveByTheTree();
    ASSERT_TRUE(box) << "no band question: the page was left with the band picked";
    ASSERT_TRUE(ClickButton(*box, QStringLiteral("No")));
    EXPECT_TRUE(DesktopSession::Until(
        [&] { return desk.Widget(QStringLiteral("cboBand")).value(QLatin1String("text")).toString() == kOldBand; }))
        << "the old band is not back";
    EXPECT_TRUE(desk.WidgetShown(QStringLiteral("cboBand"))) << "the page did not stay";
    EXPECT_EQ(stored(), kOldBand);
    EXPECT_EQ(blocks(), blocksBefore);

    // Yes: the band picked stored, the clicked page open.
    ASSERT_TRUE(pick());
    box = leaveByTheTree();
    ASSERT_TRUE(box) << "no band question the second time";
    ASSERT_TRUE(ClickButton(*box, QStringLiteral("Yes")));
    EXPECT_TRUE(DesktopSession::Until([&] {
        return !desk.WidgetShown(QStringLiteral("cboBand")) && NodeCurrent(QString::fromLatin1(GetParam().other));
    })) << "the clicked page did not open";
    EXPECT_EQ(stored(), kNewBand);
    for (const QString& block : blocks())
        EXPECT_EQ(block, "0|0");
}

const BandCase kBandCases[] = {
    {"TrunkedMouse", &kRalun, true, "General Options", "SELECT RadioBand FROM CommonData"},
    {"TrunkedDown", &kRalun, false, "General Options", "SELECT RadioBand FROM CommonData"},
    {"ConventionalMouse", &kMavek, true, "Transmitter Setup",
     "SELECT TheData FROM StaticDataTable WHERE FieldID = 'cboBand'"},
    {"ConventionalDown", &kMavek, false, "Transmitter Setup",
     "SELECT TheData FROM StaticDataTable WHERE FieldID = 'cboBand'"},
};
INSTANTIATE_TEST_SUITE_P(Specifications, BandQuestion, ::testing::ValuesIn(kBandCases),
                         [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvtest

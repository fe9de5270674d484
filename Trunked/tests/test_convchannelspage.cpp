// The conventional channels page, driven as the user does: the access-number
// pool through Add, Delete, a renumbering and a revert; the frequency cells
// against the radio's band; the save's row checks and its type-approval
// question; the Narrow deviation a wide-band radio cannot use.
#include "PageHarness.h"

#include "common/GridKit.h"
#include "nls/NLS.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace ralun;
using app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

enum { cAccess, cRx, cTx, cDeviation };

const QStringList kAll = {"AccessNumber", "RxFreq", "TxFreq", "TxDev", "PowerLevel", "CTCSSRx", "CTCSSTx", "Squelch"};

class ConvChannelsPage : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_Bandwidth = 2;
        g_BandIndex = 2;
        g_DecimalSymbol = QStringLiteral(".");
        g_DB->Execute(QStringLiteral("DELETE FROM System1ConventionalChannels"));
        for (auto& s : g_AccessNumbers[1])
            s = 0;
    }
    void TearDown() override
    {
        g_Bandwidth = 0;
        g_BandIndex = 6;
        g_DecimalSymbol.clear();
        for (auto& s : g_AccessNumbers[1])
            s = 0;
        PageHarness::TearDown();
    }
    // Stored channels (number, rx, tx, deviation), their numbers marked used
    // as a read marks them.
    static void Channels(const std::vector<std::tuple<int, const char*, const char*, const char*>>& rows)
    {
        for (const auto& [number, rx, tx, dev] : rows) {
            g_DB->Execute(QStringLiteral("INSERT INTO System1ConventionalChannels (AccessNumber, RxFreq, TxFreq, TxDev, "
                                         "PowerLevel, CTCSSRx, CTCSSTx, Squelch) VALUES (?, ?, ?, ?, '3', ?, ?, '1')"),
                          {number, QString::fromLatin1(rx), QString::fromLatin1(tx), QString::fromLatin1(dev),
                           NLSFmt(QStringLiteral("NONE")), NLSFmt(QStringLiteral("NONE"))});
            if (number >= kFirstAccessNumber && number <= kLastAccessNumber)
                g_AccessNumbers[1][static_cast<size_t>(number)] = -1;
        }
    }
    app::GridPage* OpenPage()
    {
        auto* p = Open<app::GridPage>("frmConventionalChannels");
        EXPECT_NE(p, nullptr);
        return p;
    }
    static app::KitGrid* Grid(app::GridPage* p) { return p->Grid(); }
    // The numbers marked used in network 1's pool.
    static QList<int> Pool()
    {
        QList<int> used;
        for (int n = kFirstAccessNumber; n <= kLastAccessNumber; ++n)
            if (g_AccessNumbers[1][static_cast<size_t>(n)] != 0)
                used << n;
        return used;
    }
    static QStringList Numbers() { return Rows(QStringLiteral("System1ConventionalChannels"), {"AccessNumber"}); }
    int RowOf(app::GridPage* p, int number)
    {
        for (int r = 0; r < p->Model()->rowCount(); ++r)
            if (p->Model()->CellText(r, cAccess).toInt() == number)
                return r;
        ADD_FAILURE() << "no channel " << number;
        return 0;
    }
};

// --- The access-number pool ------------------------------------------------------------

TEST_F(ConvChannelsPage, AddTakesTheLowestFreeNumberUpToTheSchemesMaximum)
{
    const struct {
        const char* scheme;
        int bandwidth;
        int maximum;
        const char* deviation; // of a new channel
    } cases[] = {{"MPT 1343", 2, 10, "3"}, {"ZVEI", 1, 9, "2"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.scheme);
        g_Bandwidth = k.bandwidth;
        Store("DiallingScheme", NLSFmt(QString::fromLatin1(k.scheme)));
        app::GridPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        p->cmdAdd_Click();
        EXPECT_EQ(Rows(QStringLiteral("System1ConventionalChannels"), kAll),
                  QStringList{QStringLiteral("101|0|0|%1|3|NONE|NONE|1").arg(QString::fromLatin1(k.deviation))});
        for (int i = 1; i < k.maximum; ++i)
            p->cmdAdd_Click();
        EXPECT_EQ(p->Model()->rowCount(), k.maximum);
        EXPECT_EQ(Pool().size(), k.maximum);
        EXPECT_EQ(Pool().back(), 100 + k.maximum);
        EXPECT_TRUE(shownTexts().isEmpty());
        p->cmdAdd_Click();
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The maximum number of Conventional Channels allowed is %1")
                                                .arg(k.maximum)});
        EXPECT_EQ(p->Model()->rowCount(), k.maximum);
        p->Unload();
        g_DB->Execute(QStringLiteral("DELETE FROM System1ConventionalChannels"));
        for (auto& s : g_AccessNumbers[1])
            s = 0;
        sink().Reset();
    }
}

TEST_F(ConvChannelsPage, DeleteRenumberAndRevertKeepThePoolInStepWithTheTable)
{
    Channels({{101, "0", "0", "3"}, {102, "0", "0", "3"}});
    app::GridPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 3; ++i)
        p->cmdAdd_Click();
    EXPECT_EQ(Pool(), (QList<int>{101, 102, 103, 104, 105}));

    // Deleting 103 gives it back: the next Add takes it again.
    Grid(p)->SetCurrent(RowOf(p, 103), cRx);
    p->cmdDelete_Click();
    EXPECT_EQ(Pool(), (QList<int>{101, 102, 104, 105}));
    p->cmdAdd_Click();
    EXPECT_EQ(Numbers(), (QStringList{"101", "102", "104", "105", "103"}));

    // A renumbering to a free number frees the old one; to a used one it
    // is refused; the channel's own number is accepted silently.
    p->cmdDelete_Click(); // the last row, 103
    EXPECT_TRUE(TypeIntoCell(Grid(p), RowOf(p, 101), cAccess, "103"));
    EXPECT_EQ(Pool(), (QList<int>{102, 103, 104, 105}));
    EXPECT_FALSE(TypeIntoCell(Grid(p), RowOf(p, 103), cAccess, "104"));
    EXPECT_EQ(shownTexts(), QStringList{"Access Channel Number in use, please use another number"});
    Grid(p)->CancelEdit();
    sink().Reset();
    EXPECT_TRUE(TypeIntoCell(Grid(p), RowOf(p, 103), cAccess, "103"));
    EXPECT_TRUE(shownTexts().isEmpty());
    p->cmdAdd_Click();
    EXPECT_EQ(Numbers(), (QStringList{"103", "102", "104", "105", "101"}));

    // The revert puts back the channels of the load and their pool.
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Numbers(), (QStringList{"101", "102"}));
    EXPECT_EQ(Pool(), (QList<int>{101, 102}));
    EXPECT_EQ(Ticks(11), (std::vector<int>{2, 0, 0, 0}));

    // After a save the revert point is the saved state.
    p->cmdAdd_Click();
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Ticks(11), (std::vector<int>{1, 0, 0, 0}));
    p->cmdDelete_Click();
    RevertCurrentForm();
    EXPECT_EQ(Numbers(), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(Pool(), (QList<int>{101, 102, 103}));
}

// The page edits the current network's table and pool only.
TEST_F(ConvChannelsPage, ThePageWorksOnTheCurrentNetwork)
{
    Channels({{101, "0", "0", "3"}});
    UseNetworks(2, 2);
    g_DB->Execute(QStringLiteral("DELETE FROM System2ConventionalChannels"));
    g_AccessNumbers[2].fill(0);
    app::GridPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    p->cmdAdd_Click();
    p->cmdAdd_Click();
    EXPECT_EQ(Rows(QStringLiteral("System2ConventionalChannels"), {"AccessNumber"}), (QStringList{"101", "102"}));
    EXPECT_EQ(Numbers(), QStringList{"101"});
    EXPECT_EQ(g_AccessNumbers[2][101], -1);
    EXPECT_EQ(g_AccessNumbers[2][102], -1);
    EXPECT_EQ(Pool(), QList<int>{101});
    ValidateCurrentForm();
    EXPECT_EQ(Ticks(11), (std::vector<int>{0, 1, 0, 0}));
    g_AccessNumbers[2].fill(0);
}

// A pool that says every number is taken while the table holds fewer
// channels than the maximum (numbers never given back) is rebuilt from the
// table: Add never stores the number 0.
TEST_F(ConvChannelsPage, AddRebuildsAPoolOutOfStepInsteadOfStoringZero)
{
    Channels({{101, "0", "0", "3"}, {102, "0", "0", "3"}});
    for (int n = kFirstAccessNumber; n <= kLastAccessNumber; ++n)
        g_AccessNumbers[1][static_cast<size_t>(n)] = -1;
    app::GridPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    p->cmdAdd_Click();
    EXPECT_EQ(Numbers(), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(Pool(), (QList<int>{101, 102, 103}));
}

// --- Frequency cells ---------------------------------------------------------------------

// Each typed frequency against the band table: accepted or refused, and
// what the row then holds (a receive frequency fills an unset transmit
// frequency unless it is a distress or safety frequency).
TEST_F(ConvChannelsPage, FrequencyCellsFollowTheBandTable)
{
    const struct {
        int16_t band;
        bool factory;
        int column;
        const char* storedTx;
        const char* input;
        bool accepted;
        const char* row; // RxFreq|TxFreq afterwards
    } cases[] = {
        {2, false, cRx, "0", "145.0025", true, "145.0025|145.0025"},  // 2.5 kHz raster of band 2
        {2, false, cRx, "0", "145.0035", false, "0|0"},                // off every raster
        {6, false, cRx, "0", "450.0025", false, "0|0"},                // no 2.5 kHz raster on band 6
        {6, false, cRx, "0", "450.00625", true, "450.00625|450.00625"}, // 6.25 kHz
        {2, false, cRx, "150", "145.0025", true, "145.0025|150"},      // a set Tx stays
        {2, false, cRx, "0", "156.8", true, "156.8|0"},                // maritime distress: no copy
        {2, false, cRx, "0", "134", true, "134|134"},                  // inside the 5 MHz margin
        {2, false, cRx, "0", "130", false, "0|0"},                     // outside the margin
        {2, true, cRx, "0", "130", true, "130|130"},                   // factory override
        {2, false, cTx, "0", "179", true, "0|179"},
        {2, false, cTx, "0", "180", false, "0|0"},
        {2, false, cRx, "0", ".", true, "0.000000|0.000000"},          // the decimal symbol alone
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.input) + " band " + std::to_string(k.band) + (k.factory ? " factory" : ""));
        g_BandIndex = k.band;
        g_FactoryMode = k.factory;
        g_DB->Execute(QStringLiteral("DELETE FROM System1ConventionalChannels"));
        for (auto& s : g_AccessNumbers[1])
            s = 0;
        Channels({{101, "0", k.storedTx, "3"}});
        app::GridPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        sink().Reset();
        EXPECT_EQ(TypeIntoCell(Grid(p), 0, k.column, QString::fromLatin1(k.input)), k.accepted)
            << shownTexts().join('\n').toStdString();
        Grid(p)->CancelEdit();
        EXPECT_EQ(Rows(QStringLiteral("System1ConventionalChannels"), {"RxFreq", "TxFreq"}),
                  QStringList{QString::fromLatin1(k.row)});
        p->Unload();
    }
}

// --- Save ----------------------------------------------------------------------------------

TEST_F(ConvChannelsPage, SaveAsksTheTypeApprovalQuestionOnceForAllRows)
{
    Channels({{101, "134", "134", "3"}, {102, "176", "135", "3"}, {103, "150", "150", "3"}});
    OpenPage();
    sink().Push(plat::Answer::No);
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    const QString question = "The frequencies entered are outside the type approval range of this radio. Click Yes if you "
                             "wish to keep these frequencies, or No if you want to edit them.";
    EXPECT_EQ(shownTexts(), QStringList{question});
    EXPECT_EQ(Ticks(11), (std::vector<int>{0, 0, 0, 0}));
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{question});
    EXPECT_EQ(Ticks(11), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(ConvChannelsPage, SaveRefusesTheFirstBadRow)
{
    const struct {
        const char* scheme;
        int number;
        const char* rx;
        const char* tx;
        const char* message;
    } cases[] = {
        {"ZVEI", 110, "150", "150", "The Access Number is set outside the Conventional Channel limits"},
        {"MPT 1343", 110, "150", "150", ""},
        {"MPT 1343", 101, "100", "150", "Invalid Rx frequency information"},
        {"MPT 1343", 101, "150", "150.0035", "Invalid Tx frequency information"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.number) + " " + k.rx + " " + k.tx);
        Store("DiallingScheme", NLSFmt(QString::fromLatin1(k.scheme)));
        g_DB->Execute(QStringLiteral("DELETE FROM System1ConventionalChannels"));
        Channels({{k.number, k.rx, k.tx, "3"}, {102, "1", "1", "3"}}); // the second row is never reached
        app::GridPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        sink().Reset();
        ValidateCurrentForm();
        if (*k.message) {
            EXPECT_FALSE(g_FormValid);
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(k.message)});
        } else {
            EXPECT_EQ(shownTexts(), QStringList{"Invalid Rx frequency information"}); // the second row
        }
        p->Unload();
    }
}

// A cell still being edited is checked first: a refused value stops the
// save and the revert with the page invalid and nothing ticked.
TEST_F(ConvChannelsPage, ARefusedOpenCellStopsTheSaveAndTheRevert)
{
    Channels({{101, "150", "150", "3"}});
    app::GridPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    p->cmdAdd_Click();
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "revert");
        MoveToCell(Grid(p), 0, cRx);
        Key(Qt::Key_F5, Qt::NoModifier, Grid(p));
        auto* edit = qobject_cast<QLineEdit*>(Grid(p)->Editor());
        ASSERT_NE(edit, nullptr);
        TypeOver(edit, QStringLiteral("150.0035"));
        sink().Reset();
        if (save)
            ValidateCurrentForm();
        else
            RevertCurrentForm();
        EXPECT_FALSE(g_FormValid);
        // The dispatch reverts with the messages suppressed.
        EXPECT_EQ(shownTexts().size(), save ? 1 : 0);
        EXPECT_EQ(Numbers(), (QStringList{"101", "102"}));
        EXPECT_EQ(Rows(QStringLiteral("System1ConventionalChannels"), {"RxFreq"}), (QStringList{"150", "0"}));
        EXPECT_EQ(Ticks(11), (std::vector<int>{0, 0, 0, 0}));
        Grid(p)->CancelEdit();
    }
}

// --- Narrow deviation on a wide-band radio --------------------------------------------------

// The load turns Narrow into Medium with one message; the revert point is
// taken after that repair, so a later revert keeps Medium.
TEST_F(ConvChannelsPage, ARevertAfterTheNarrowRepairKeepsMedium)
{
    g_Bandwidth = 1;
    Channels({{101, "0", "0", "3"}, {102, "0", "0", "3"}, {103, "0", "0", "0"}});
    app::GridPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(shownTexts(), QStringList{"Narrow band is invalid, all Narrow bands have been set to Medium bands"});
    EXPECT_EQ(Rows(QStringLiteral("System1ConventionalChannels"), {"TxDev"}), (QStringList{"2", "2", "0"}));
    p->cmdAdd_Click();
    RevertCurrentForm();
    EXPECT_EQ(Rows(QStringLiteral("System1ConventionalChannels"), {"AccessNumber", "TxDev"}),
              (QStringList{"101|2", "102|2", "103|0"}));
}

// --- Factory fields ---------------------------------------------------------------------------

TEST_F(ConvChannelsPage, TheFactoryFieldsShowInFactoryModeOnly)
{
    for (const bool factory : {false, true}) {
        g_FactoryMode = factory;
        app::GridPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Control<QLineEdit>(p, "txtCTCSSDCSInvalid")->isVisible(), factory);
        EXPECT_EQ(Control<QLabel>(p, "lblAccessConvChannels")->isVisible(), factory);
        p->Unload();
    }
}

// With the highlight preference the factory check box and text box are
// white on black; without it the check box takes its label's colours and
// the text box is black on white.
TEST_F(ConvChannelsPage, TheFactoryFieldsAreHighlightedWhenTheOptionSaysSo)
{
    g_FactoryMode = true;
    for (const bool highlight : {true, false}) {
        SCOPED_TRACE(highlight);
        g_HighlightRestrictedFields = highlight;
        app::GridPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        const QPalette box = Control<QLineEdit>(p, "txtCTCSSDCSInvalid")->palette();
        EXPECT_EQ(box.color(QPalette::Text), highlight ? QColor(Qt::white) : QColor(Qt::black));
        EXPECT_EQ(box.color(QPalette::Base), highlight ? QColor(Qt::black) : QColor(Qt::white));
        const QPalette check = Control<QCheckBox>(p, "chkAccessConvChannels")->palette();
        const QPalette label = Control<QLabel>(p, "lblAccessConvChannels")->palette();
        EXPECT_EQ(check.color(QPalette::WindowText),
                  highlight ? QColor(Qt::white) : label.color(QPalette::WindowText));
        EXPECT_EQ(check.color(QPalette::Button), highlight ? QColor(Qt::black) : label.color(QPalette::Button));
        p->Unload();
    }
    g_HighlightRestrictedFields = false;
}

} // namespace

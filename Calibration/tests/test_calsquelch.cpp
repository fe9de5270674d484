// The squelch pages: the squelch limits editor, the single-squelch page and
// the squelch page with city offset against the simulated radio's squelch.
#include "CalPagesSupport.h"

#include "data/BandData.h"
#include "pages/frmEditSquelch.h"
#include "pages/frmSquelchBeta.h"
#include "pages/frmSquelchFull.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "testing/PageDriver.h"
#include "testing/SimulatedRadio.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

namespace veskotest {
namespace {

// Base of all the fixtures here. m_band takes the band code when the fixture object is built,
// which is before SetUp runs, so it holds the value from before the case. The cases overwrite
// g_BandCode freely, and TearDown puts that value back even when an ASSERT has cut the case short.
class SquelchPages : public CalPages {
protected:
    void SetUp() override
    {
        CalPages::SetUp();
        // The tree's internal-mode nodes.
        g_InternalMode = true;
        // The flag is up only while the tree is rebuilt. The cases themselves run with it down,
        // yet nodeOf can still find the nodes that the rebuild added.
        windows.tree->UpdateTreeView();
        g_InternalMode = false;
    }
    void TearDown() override
    {
        g_BandCode = m_band;
        CalPages::TearDown();
    }
    // Gives the row of one band as text in the order of the table's columns, the band itself
    // first, ready to compare with withBand(). A band without a row gives an empty list, which is
    // how a case proves that nothing was inserted.
    QStringList row(const char* table, const char* band) const
    {
        QStringList out;
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE Band = '%2'").arg(table, band),
                                      plat::dao::Snapshot);
        if (rs->Eof())
            return out;
        for (const QString& f : rs->Fields())
            out << rs->Field(f).toString();
        return out;
    }

private:
    QString m_band = g_BandCode;
};

// --- The squelch limits editor ----------------------------------------------------------

// The boxes in the order of the table's columns after the band.
const char* const kLimitBoxes[] = {"txtMaxOpenNarrow",  "txtMaxCloseNarrow", "txtMinOpenNarrow",  "txtMinCloseNarrow",
                                   "txtMaxOpenMedium",  "txtMaxCloseMedium", "txtMinOpenMedium",  "txtMinCloseMedium",
                                   "txtMaxOpenWide",    "txtMaxCloseWide",   "txtMinOpenWide",    "txtMinCloseWide"};

// Drives the limits editor without starting the simulated radio. The helpers look the boxes up by
// object name in the current page, so show() has to succeed before box(), boxes() or choose() is
// used.
class LimitsEditor : public SquelchPages {
protected:
    // Opens the editor as if the radio had the given band. The band code and the tree node are set
    // before the window is fetched and shown, so the page finds both in place when it loads.
    // Returns null when there is no window, and callers must assert on that before they touch a
    // box.
    frmEditSquelch* show(const char* band)
    {
        g_BandCode = QString::fromLatin1(band);
        g_CurrentNodeIndex = nodeOf(Page::EditSquelch);
        page = PageWindow(Page::EditSquelch);
        if (!page)
            return nullptr;
        app::AppShowForm(page, 0, nullptr);
        return static_cast<frmEditSquelch*>(page.data());
    }
    QLineEdit* box(const char* name) const { return page->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QStringList boxes() const
    {
        QStringList out;
        for (const char* b : kLimitBoxes)
            out << box(b)->text();
        return out;
    }
    // Chooses a band as a user would. Qt emits activated only for a user's choice and not for
    // setCurrentIndex, so the signal is emitted by hand; without it a handler of activated would
    // not run. The match is on the start of the text because an entry carries its range too, as in
    // "H5 (400-470 MHz)".
    void choose(frmEditSquelch* p, const char* band)
    {
        const int index = p->ui.cboBand->findText(QString::fromLatin1(band), Qt::MatchStartsWith);
        p->ui.cboBand->setCurrentIndex(index);
        emit p->ui.cboBand->activated(index);
    }
    static QStringList withBand(const char* band, const QStringList& limits) { return QStringList{band} + limits; }
};

// The limits that the cases expect in an untouched row, in the order of kLimitBoxes: four each for
// narrow, medium and wide, and within each four max open, max close, min open, min close. The
// cases copy the list and change single entries by index, so 0 is txtMaxOpenNarrow, 7 is
// txtMinCloseMedium, 8 is txtMaxOpenWide and 11 is txtMinCloseWide.
const QStringList kDefaultLimits = {"120", "110", "40", "30", "125", "115", "45", "35", "130", "120", "50", "40"};

TEST_F(LimitsEditor, ShowsTheRadiosBandAndStoresTheBandChosenWhenLeft)
{
    // G2 gets one limit that differs from the defaults. With equal rows the boxes would look the
    // same before and after the change of band, and the case could not tell whether the new row
    // was loaded.
    g_DB->Execute(QStringLiteral("UPDATE EditKV47SquelchData SET NBMaxOpen = 99 WHERE Band = 'G2'"));
    RequeryWorkingData();
    auto* p = show("H5");
    ASSERT_TRUE(p && p->IsLoaded());
    ASSERT_EQ(p->ui.cboBand->count(), 7);
    EXPECT_EQ(p->ui.cboBand->currentText(), QStringLiteral("H5 (400-470 MHz)"));
    EXPECT_EQ(boxes(), kDefaultLimits);
    // An edit is lost with a change of band.
    typeOver(box("txtMaxOpenNarrow"), QStringLiteral("77"));
    choose(p, "G2");
    QStringList g2 = kDefaultLimits;
    g2[0] = QStringLiteral("99");
    EXPECT_EQ(boxes(), g2);
    typeOver(box("txtMinCloseWide"), QStringLiteral("41"));
    ValidateCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
    g2[11] = QStringLiteral("41");
    EXPECT_EQ(row("EditKV47SquelchData", "G2"), withBand("G2", g2));
    EXPECT_EQ(row("EditKV47SquelchData", "H5"), withBand("H5", kDefaultLimits));
    // The limits table took the new values at once.
    EXPECT_EQ(g_SquelchThresholds(GetFreqBandIndex(QStringLiteral("G2"))).WBMinClose, 41);
    EXPECT_EQ(nodeImage(Page::EditSquelch), frmMain::kImageStored);
}

TEST_F(LimitsEditor, RefusesABoxThatIsNoWholeThresholdAndStoresNothing)
{
    // Each text breaks the rule in its own way: a fraction, a number far too large, the first
    // value above the range, the first below it, nothing at all, a trailing letter, and an
    // exponent form that would be 100 as a floating-point number but is not written as a whole
    // number.
    const char* const refused[] = {"12.5", "70000", "256", "-1", "", "12a", "1e2"};
    auto* p = show("H5");
    ASSERT_TRUE(p && p->IsLoaded());
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        sink().Reset();
        // A good edit stands beside the refused one. The stored row must still hold the default
        // 120 for this box, which shows that one bad box holds back the whole row. The 100 stays
        // in the box and is stored after the loop, once the bad box is corrected.
        typeOver(box("txtMaxOpenNarrow"), QStringLiteral("100"));
        typeOver(box("txtMinCloseMedium"), QString::fromLatin1(text));
        CloseCurrentForm();
        EXPECT_TRUE(page && page->IsLoaded());
        EXPECT_FALSE(g_FormValid);
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("A valid value is a whole number from 0 to 255.")));
        EXPECT_EQ(row("EditKV47SquelchData", "H5"), withBand("H5", kDefaultLimits));
        EXPECT_EQ(nodeImage(Page::EditSquelch), frmMain::kImageNotStored);
    }
    // The ends of the range are limits.
    typeOver(box("txtMinCloseMedium"), QStringLiteral("0"));
    typeOver(box("txtMaxOpenWide"), QStringLiteral("255"));
    sink().Reset();
    CloseCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    QStringList h5 = kDefaultLimits;
    h5[0] = QStringLiteral("100");
    h5[7] = QStringLiteral("0");
    h5[8] = QStringLiteral("255");
    EXPECT_EQ(row("EditKV47SquelchData", "H5"), withBand("H5", h5));
}

TEST_F(LimitsEditor, RevertShowsTheStoredRowAgainSoALaterCloseStoresNoEdit)
{
    auto* p = show("H5");
    ASSERT_TRUE(p && p->IsLoaded());
    // The two edits catch different failures of the revert. If 12.5 stayed in its box, the close
    // would be refused and the page would remain; if 121 stayed, it would be a valid limit and
    // would end up in the row.
    typeOver(box("txtMaxOpenNarrow"), QStringLiteral("12.5"));
    typeOver(box("txtMaxCloseWide"), QStringLiteral("121"));
    RevertCurrentForm();
    EXPECT_TRUE(page && page->IsLoaded());
    EXPECT_EQ(boxes(), kDefaultLimits);
    CloseCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_EQ(row("EditKV47SquelchData", "H5"), withBand("H5", kDefaultLimits));
}

// A revert keeps the band chosen, its row shown again and the page valid
// again after a refusal; a later close stores that band's edits, a failure
// of the radio link notwithstanding (the editor needs no radio).
TEST_F(LimitsEditor, RevertKeepsTheBandChosenAndALaterCloseStillStores)
{
    auto* p = show("H5");
    ASSERT_TRUE(p && p->IsLoaded());
    activateFrame();
    choose(p, "G2");
    kvtest::PageDriver::TypeOver(box("txtMaxOpenNarrow"), QStringLiteral("77"));
    RevertCurrentForm();
    ASSERT_TRUE(page && page->IsLoaded());
    EXPECT_TRUE(p->ui.cboBand->currentText().startsWith(QLatin1String("G2"))) << p->ui.cboBand->currentText().toStdString();
    EXPECT_EQ(boxes(), kDefaultLimits);

    kvtest::PageDriver::TypeOver(box("txtMinCloseWide"), QStringLiteral("4x"));
    sink().Reset();
    CloseCurrentForm();
    ASSERT_TRUE(page && page->IsLoaded());
    EXPECT_FALSE(g_FormValid);
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(boxes(), kDefaultLimits);

    kvtest::PageDriver::TypeOver(box("txtMinCloseWide"), QStringLiteral("41"));
    // The flag is up for the close alone. The row and the node image checked below show that the
    // store still took place.
    g_CommTimeout = true;
    CloseCurrentForm();
    g_CommTimeout = false;
    EXPECT_FALSE(page && page->IsLoaded());
    QStringList g2 = kDefaultLimits;
    g2[11] = QStringLiteral("41");
    EXPECT_EQ(row("EditKV47SquelchData", "G2"), withBand("G2", g2));
    EXPECT_EQ(row("EditKV47SquelchData", "H5"), withBand("H5", kDefaultLimits));
    EXPECT_EQ(nodeImage(Page::EditSquelch), frmMain::kImageStored);
}

TEST_F(LimitsEditor, ResetCopiesTheReferenceRowIntoTheBoxesOnlyWhenAgreed)
{
    // The reference row is made to differ from the working row in two columns, 101 against 120 and
    // 31 against 40. Boxes filled from the wrong table would therefore show.
    g_DB->Execute(QStringLiteral("UPDATE OriginalKV47SquelchData SET NBMaxOpen = 101, WBMinClose = 31 WHERE Band = 'H6'"));
    RequeryWorkingData();
    auto* p = show("H6");
    ASSERT_TRUE(p && p->IsLoaded());
    typeOver(box("txtMinOpenWide"), QStringLiteral("52"));
    // The answer is queued before the click because the handler asks its question and uses the
    // answer within the same call. After No the typed 52 survives; after Yes the whole reference
    // row replaces the boxes, so the 52 gives way to 40.
    sink().Push(plat::Answer::No);
    p->cmdReset_Click();
    EXPECT_EQ(box("txtMinOpenWide")->text(), QStringLiteral("52"));
    EXPECT_EQ(box("txtMaxOpenNarrow")->text(), QStringLiteral("120"));
    sink().Push(plat::Answer::Yes);
    p->cmdReset_Click();
    QStringList original = kDefaultLimits;
    original[0] = QStringLiteral("101");
    original[11] = QStringLiteral("31");
    EXPECT_EQ(boxes(), original);
    // Nothing is written until the page is left.
    EXPECT_EQ(row("EditKV47SquelchData", "H6"), withBand("H6", kDefaultLimits));
    CloseCurrentForm();
    EXPECT_EQ(row("EditKV47SquelchData", "H6"), withBand("H6", original));
}

TEST_F(LimitsEditor, ABandWithoutARowKeepsTheBoxesAndWritesNothing)
{
    // D1 is not among the bands of the list, so no entry is selected and the boxes start empty.
    auto* p = show("D1");
    ASSERT_TRUE(p && p->IsLoaded());
    EXPECT_EQ(p->ui.cboBand->currentIndex(), -1);
    EXPECT_TRUE(box("txtMaxOpenNarrow")->text().isEmpty());
    choose(p, "H5");
    EXPECT_EQ(boxes(), kDefaultLimits);
    // The row goes away while the list still offers K6. Choosing it finds nothing to load, so the
    // boxes keep the values of H5, and the close must not turn those left-over values into a new
    // K6 row.
    g_DB->Execute(QStringLiteral("DELETE FROM EditKV47SquelchData WHERE Band = 'K6'"));
    RequeryWorkingData();
    choose(p, "K6");
    EXPECT_EQ(boxes(), kDefaultLimits);
    CloseCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_TRUE(row("EditKV47SquelchData", "K6").isEmpty());
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

// --- The squelch threshold pages ---------------------------------------------------------

// The radio's squelch opens from `level` upwards on the narrow band with
// the country squelch selected (the set-up's).
Config openFrom(int level, int bandwidth = 86, int squelch = 89)
{
    Config c;
    // The key is the pair of commands that select the bandwidth and the squelch, so each
    // combination can have its own level. The radio counts as open from the level upwards: 0 makes
    // it open at every threshold, and 256 lies above the highest threshold of 255, so it never
    // opens.
    c.openLevels[{bandwidth, squelch}] = level;
    return c;
}

// Runs the two threshold pages against the simulated radio. The set-up stores known tuning values
// and thresholds, and the cases then compare the commands that the radio received, the labels on
// the page and the items stored afterwards.
class ThresholdPages : public SquelchPages {
protected:
    void SetUp() override
    {
        SquelchPages::SetUp();
        // An automatic adjustment exchanges some hundred commands with the
        // radio, each answered within the link's time-out. The suites' scale
        // leaves it 200 ms (50 ms for the test-mode prompt), which a loaded
        // machine overruns now and then: a time-out the radio never made.
        // This scale gives every reply a second; the case restores the
        // suites' scale when it ends.
        plat::SetTimeScale(0.25);
        setFrequencies("H5", {450, 451, 452, 453, 454}, 0);
        // The stored values differ from each other so that the expected commands show where each
        // one went. The pairs are packed as high and low byte: 1 and 2 give 1 * 256 + 2 = 258 in
        // "115 258", and 3 and 4 give 3 * 256 + 4 = 772 in "116 772".
        SetStaticData(QStringLiteral("TX_TCXO1"), QStringLiteral("1"));
        SetStaticData(QStringLiteral("TX_TCXO2"), QStringLiteral("2"));
        SetStaticData(QStringLiteral("RX_TCXO1"), QStringLiteral("3"));
        SetStaticData(QStringLiteral("RX_TCXO2"), QStringLiteral("4"));
        SetStaticData(QStringLiteral("C_TestFreq0"), QStringLiteral("128"));
        for (const char* b : {"NB", "MB", "WB"}) {
            const QString band = QString::fromLatin1(b);
            SetStaticData(QStringLiteral("Rx_%1_ADC1").arg(band), QStringLiteral("12"));
            SetStaticData(QStringLiteral("Rx_%1_DAC1").arg(band), QStringLiteral("64"));
            SetStaticData(QStringLiteral("Rx_%1_ADC2").arg(band), QStringLiteral("0"));
            SetStaticData(QStringLiteral("Rx_%1_DAC2").arg(band), QStringLiteral("65"));
            SetStaticData(QStringLiteral("Rx_%1_FineTune1").arg(band), QStringLiteral("64"));
            // The second fine-tune value tells the narrow band from the others. Packed with the 64
            // it gives 64 * 256 + 1 = 16385 on narrow and 16386 on medium, so command 109 shows
            // which deviation the page has set up.
            SetStaticData(QStringLiteral("Rx_%1_FineTune2").arg(band), QStringLiteral("%1").arg(band == "NB" ? 1 : 2));
        }
        // The two deviations get different thresholds, so a label that reads 75 instead of 70
        // proves that the medium values were loaded.
        storeItems("Narrow", {"70", "60", "50", "40"});
        storeItems("Medium", {"75", "65", "55", "45"});
    }
    // Country open and closed, city open and closed.
    void storeItems(const char* deviation, const QStringList& values)
    {
        const QString d = QString::fromLatin1(deviation);
        SetStaticData(QStringLiteral("Open%1CountrySquelchThreshold").arg(d), values[0]);
        SetStaticData(QStringLiteral("Closed%1CountrySquelchThreshold").arg(d), values[1]);
        SetStaticData(QStringLiteral("Open%1CitySquelchThreshold").arg(d), values[2]);
        SetStaticData(QStringLiteral("Closed%1CitySquelchThreshold").arg(d), values[3]);
    }
    // Reads the four thresholds back in the order in which storeItems() takes them, so both can be
    // used with the same literal list.
    QStringList items(const char* deviation)
    {
        const QString d = QString::fromLatin1(deviation);
        return stored({QStringLiteral("Open%1CountrySquelchThreshold").arg(d), QStringLiteral("Closed%1CountrySquelchThreshold").arg(d),
                       QStringLiteral("Open%1CitySquelchThreshold").arg(d), QStringLiteral("Closed%1CitySquelchThreshold").arg(d)});
    }
    // The narrow-band limits of H5 in a limits table: open Min..Max, close Min..Max.
    void limits(const char* table, int minOpen, int maxOpen, int minClose, int maxClose)
    {
        // The caller names the table because the pages differ: the single-squelch page takes its
        // slider limits from BetaKV47SquelchData, the page with city offset from
        // EditKV47SquelchData. The working data is read again afterwards, so a page opened next
        // sees the new limits.
        g_DB->Execute(QStringLiteral("UPDATE %1 SET NBMinOpen = %2, NBMaxOpen = %3, NBMinClose = %4, NBMaxClose = %5 "
                                     "WHERE Band = 'H5'")
                          .arg(QLatin1String(table))
                          .arg(minOpen)
                          .arg(maxOpen)
                          .arg(minClose)
                          .arg(maxClose));
        RequeryWorkingData();
    }
    // Moves a slider with its signals blocked, so the page's handler does not run: no threshold
    // goes to the radio and the label keeps its old text. QSlider clamps a value to its range, so
    // the cases widen the limits before they put values outside the default ones.
    static void put(QSlider* s, int v)
    {
        const QSignalBlocker quiet(s);
        s->setValue(v);
    }
    // The commands that both pages must send when they open on the narrow band, in this order. The
    // closing "86" and "89" entries name the bandwidth and the country squelch, the same pair that
    // openFrom() uses by default. The length of the list also tells the cases how many commands to
    // wait for.
    static const QStringList& setUp()
    {
        static const QStringList commands = {"32",       "101 72000 1 72000 1 0", "115 258", "116 772", "117 128",
                                             "86",       "98 0 12 64 0 65",       "109 16385", "110 30", "21",
                                             "89"};
        return commands;
    }
};

TEST_F(ThresholdPages, BetaSetsTheRadioUpWithItsOwnLimitsAndTheStoredNarrowValues)
{
    limits("BetaKV47SquelchData", 20, 200, 10, 190);
    start("H5");
    auto* p = open<frmSquelchBeta>(Page::SquelchBeta);
    ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(afterIdentification(setUp().size()), setUp());
    EXPECT_EQ(g_CurrentPage, Page::SquelchBeta);
    EXPECT_EQ(statuses.last(), QStringLiteral("In Test Mode"));
    EXPECT_TRUE(p->ui.fraInside->isVisibleTo(p));
    // Deviation() counts from 1 while the option buttons count from 0, so deviation 1 belongs to
    // optTestDeviation_0.
    EXPECT_EQ(p->Deviation(), 1);
    EXPECT_TRUE(p->ui.optTestDeviation_0->isChecked());
    EXPECT_EQ(p->ui.optTestDeviation_2->text(), QStringLiteral("3.0 kHz"));
    EXPECT_EQ(p->ui.lblTestFrequency->text(), QStringLiteral("450 MHz"));
    // The ranges come from the page's own limits table. The editor's table still has 40 to 120 for
    // opening and 30 to 110 for closing, so these numbers cannot have come from there.
    EXPECT_EQ(p->ui.sldMuteOpenAdjust->minimum(), 20);
    EXPECT_EQ(p->ui.sldMuteOpenAdjust->maximum(), 200);
    EXPECT_EQ(p->ui.sldMuteCloseAdjust->minimum(), 10);
    EXPECT_EQ(p->ui.sldMuteCloseAdjust->maximum(), 190);
    EXPECT_EQ(p->ui.lblMuteOpenAdjust->text(), QStringLiteral("70"));
    EXPECT_EQ(p->ui.lblMuteCloseAdjust->text(), QStringLiteral("60"));
    EXPECT_EQ(p->InstructionCount(), 13);
    p->SelectInstruction(11);
    EXPECT_TRUE(p->ui.cmdLoop->isEnabled());
    p->SelectInstruction(13);
    EXPECT_FALSE(p->ui.cmdLoop->isEnabled());

    // A move of the slider sets the threshold and reads the mute status.
    sim->ClearCommands();
    p->ui.sldMuteOpenAdjust->setValue(130);
    EXPECT_EQ(Received(2), (QStringList{"118 130", "25"}));
    EXPECT_EQ(p->ui.lblMuteOpenAdjust->text(), QStringLiteral("130"));
    EXPECT_EQ(p->ui.lblMuteStatus->text(), QStringLiteral("Open"));
    sim->ClearCommands();
    p->ui.cmdMuteOpenAdjustLow->click();
    EXPECT_EQ(Received(2), (QStringList{"118 129", "25"}));
    p->ui.sldMuteOpenAdjust->setValue(100);
    EXPECT_EQ(p->ui.lblMuteStatus->text(), QStringLiteral("Closed"));
}

// One run of the search: the level from which the radio opens, the thresholds the passes must try
// in order, and the value left on the slider. A result of 0 stands for a failed search, so 0
// cannot be expected as a found value.
struct SearchCase {
    const char* name;
    bool opening;
    int openFrom;              // the radio's squelch opens from this value
    std::vector<int> tested;   // the passes' values
    int result;                // 0: failed
};

TEST_F(ThresholdPages, TheAutomaticAdjustmentApproachesTheThresholdFromBothSides)
{
    // The step halves from 128 to 2, and each reading decides its direction. Closing with a radio
    // open from 141: 255 is open, so 127; closed, so 191; open, 159; open, 143; open, 135; closed,
    // 139; closed, 141; open, which leaves 140. Opening tries even values only, so a radio open
    // from 1 ends at 2, because 1 is never tried. When every reading is the same unwanted state,
    // the search fails.
    const SearchCase cases[] = {
        {"closing, open above 140", false, 141, {255, 127, 191, 159, 143, 135, 139, 141}, 140},
        {"opening, open from 100", true, 100, {0, 128, 64, 96, 112, 104, 100, 98}, 100},
        {"opening, open from 1", true, 1, {0, 128, 64, 32, 16, 8, 4, 2}, 2},
        {"closing, open at every value", false, 0, {255, 127, 63, 31, 15, 7, 3, 1}, 0},
        {"opening, never open", true, 256, {0, 128, 192, 224, 240, 248, 252, 254}, 0},
    };
    // With the full range as limits the slider cannot clamp a found value, so its position is the
    // result of the search itself.
    limits("BetaKV47SquelchData", 0, 255, 0, 255);
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        start("H5", openFrom(c.openFrom));
        auto* p = open<frmSquelchBeta>(Page::SquelchBeta);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        sink().Reset();
        p->AutoAdjust(c.opening ? SquelchPage::kCountryOpen : SquelchPage::kCountryClose);
        EXPECT_EQ(p->SearchValues(), c.tested);
        QSlider* slider = c.opening ? p->ui.sldMuteOpenAdjust : p->ui.sldMuteCloseAdjust;
        if (c.result) {
            EXPECT_EQ(shownTexts(), QStringList{"Autoset squelch successful."});
            EXPECT_EQ(slider->value(), c.result);
            EXPECT_EQ((c.opening ? p->ui.lblMuteOpenAdjust : p->ui.lblMuteCloseAdjust)->text(), QString::number(c.result));
            EXPECT_EQ(p->ui.lblMuteStatus->text(), QString::fromLatin1(c.opening ? "Open" : "Closed"));
        } else {
            EXPECT_EQ(shownTexts(), QStringList{"Autoset squelch failed."});
        }
        // The instruction came back.
        EXPECT_EQ(p->ui.txtInstructions->toPlainText(), QStringLiteral("1. Ensure the calibration test unit's external PTT is set to Rx."));
        // Each case has a radio of its own with another opening level. The page is closed while
        // that radio still runs, and only then is the radio stopped.
        CloseCurrentForm();
        sim->Stop();
    }
}

TEST_F(ThresholdPages, APassTakesTheStateItLooksForAtItsThirdReadingAndResetsTwice)
{
    limits("BetaKV47SquelchData", 0, 255, 0, 255);
    start("H5", openFrom(141));
    auto* p = open<frmSquelchBeta>(Page::SquelchBeta);
    ASSERT_TRUE(p && p->InTest());
    sim->ClearCommands();
    p->AutoAdjust(SquelchPage::kCountryClose);
    const QStringList all = sim->Commands();
    // Pass 1 at 255 reads Open ten times, then the reset; pass 2 at 127
    // reads Closed three times, each followed by the reset, then the reset.
    QStringList expected;
    // The closing search looks for Closed, so pass 1 uses up its ten readings without finding it.
    // Pass 2 finds it and needs no more than three.
    for (int i = 0; i < 10; ++i)
        expected << "118 255" << "25";
    expected << "118 255";
    for (int i = 0; i < 3; ++i)
        expected << "118 127" << "25" << "118 255";
    // This reset follows directly on the one after the third reading, so two equal commands stand
    // in a row between the passes. The 191 opens pass 3: 127 read Closed, so the search goes up by
    // 64.
    expected << "118 255" << "118 191";
    EXPECT_EQ(all.mid(0, expected.size()), expected);
    // The final reading at the reset value, without another threshold.
    EXPECT_EQ(all.mid(all.size() - 2), (QStringList{"118 255", "25"}));
}

TEST_F(ThresholdPages, AReadingThatFailsEndsTheAdjustmentAtOnce)
{
    limits("BetaKV47SquelchData", 0, 255, 0, 255);
    start("H5", openFrom(100));
    auto* p = open<frmSquelchBeta>(Page::SquelchBeta);
    ASSERT_TRUE(p && p->InTest());
    setReply(25, "ERROR");
    sim->ClearCommands();
    sink().Reset();
    p->AutoAdjust(SquelchPage::kCountryOpen);
    // The search for the opening level starts at 0, and one reading is enough to end it. 128 would
    // be the value of the second pass, so its absence shows that no further pass was begun. The
    // page leaves test mode, and the usual message of a failed search does not appear.
    EXPECT_EQ(sim->Commands().mid(0, 2), (QStringList{"118 0", "25"}));
    EXPECT_FALSE(sim->Commands().contains(QStringLiteral("118 128")));
    EXPECT_FALSE(p->InTest());
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("Autoset squelch failed.")));
    // A reply other than "0" or "1" reads as Closed, with its message.
    setReply(25, "7");
    // The failed reading took the page out of test mode, so the second half starts the radio and
    // opens the page again.
    start("H5", openFrom(100));
    p = open<frmSquelchBeta>(Page::SquelchBeta);
    ASSERT_TRUE(p && p->InTest());
    setReply(25, "7");
    sink().Reset();
    p->ui.sldMuteOpenAdjust->setValue(150);
    EXPECT_EQ(shownTexts(), QStringList{"Error in ReturnMuteStatus"});
    EXPECT_EQ(p->ui.lblMuteStatus->text(), QStringLiteral("Closed"));
}

TEST_F(ThresholdPages, BetaStoresTheCurrentDeviationOnlyWhenTheClosingLevelIsNotTooLow)
{
    struct Case {
        int open, close;
        QStringList items; // empty: refused
    };
    // A closing level 100 below the opening level is refused, 99 below is accepted: 150 and 50
    // fail, 150 and 51 pass. The city items are derived from the country ones, opening less 20 and
    // closing less 10, so 150 and 51 give 130 and 41, and 120 and 90 give 100 and 80.
    const Case cases[] = {
        {150, 50, {}},
        {150, 51, {"150", "51", "130", "41"}},
        {120, 90, {"120", "90", "100", "80"}},
    };
    limits("BetaKV47SquelchData", 20, 200, 10, 190);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.close);
        storeItems("Narrow", {"70", "60", "50", "40"});
        start("H5");
        auto* p = open<frmSquelchBeta>(Page::SquelchBeta);
        ASSERT_TRUE(p && p->InTest());
        put(p->ui.sldMuteOpenAdjust, c.open);
        put(p->ui.sldMuteCloseAdjust, c.close);
        sink().Reset();
        ValidateCurrentForm();
        if (c.items.isEmpty()) {
            EXPECT_EQ(shownTexts(), QStringList{"The Closing level is set excessively below the Opening level, Please re-adjust."});
            EXPECT_TRUE(page && page->IsLoaded());
            EXPECT_FALSE(g_FormValid);
            EXPECT_EQ(items("Narrow"), (QStringList{"70", "60", "50", "40"}));
            EXPECT_EQ(nodeImage(Page::SquelchBeta), frmMain::kImageNotStored);
            // The sliders still hold the refused pair, so the page is closed with the link marked
            // as timed out and the next case can open a new one.
            g_CommTimeout = true;
            CloseCurrentForm();
        } else {
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
            EXPECT_FALSE(page && page->IsLoaded());
            EXPECT_EQ(items("Narrow"), c.items);
            EXPECT_EQ(nodeImage(Page::SquelchBeta), frmMain::kImageStored);
            // The image is set back so that the next accepted pair has to set it again; otherwise
            // the check would pass on the image left by this one.
            windows.tree->SetNodeImage(nodeOf(Page::SquelchBeta), frmMain::kImageNotStored);
        }
        sim->Stop();
    }
}

TEST_F(ThresholdPages, ADeviationChangeStaysOnTheDeviationUntilItsValuesAreStored)
{
    limits("BetaKV47SquelchData", 20, 200, 10, 190);
    start("H5");
    auto* p = open<frmSquelchBeta>(Page::SquelchBeta);
    ASSERT_TRUE(p && p->InTest());
    put(p->ui.sldMuteOpenAdjust, 150);
    put(p->ui.sldMuteCloseAdjust, 50);
    sim->ClearCommands();
    sink().Reset();
    p->ui.optTestDeviation_1->click();
    EXPECT_EQ(shownTexts(), QStringList{"The Closing level is set excessively below the Opening level, Please re-adjust."});
    EXPECT_EQ(p->Deviation(), 1);
    EXPECT_TRUE(p->ui.optTestDeviation_0->isChecked());
    // The levels are checked before the radio is touched. After a refusal the radio, the option
    // button and the sliders all still agree on the old deviation.
    EXPECT_TRUE(sim->Commands().isEmpty());
    EXPECT_EQ(p->ui.sldMuteCloseAdjust->value(), 50);

    // A store that fails (the database refuses the write) keeps it too.
    put(p->ui.sldMuteCloseAdjust, 51);
    // The trigger bars just one of the four items, yet the check below expects all four to be the
    // old ones. The store is therefore all or nothing: a failure on one item must not leave the
    // others changed.
    g_DB->Execute(QStringLiteral("CREATE TRIGGER NoWrite BEFORE UPDATE ON StaticDataTable WHEN old.FieldID = "
                                 "'ClosedNarrowCitySquelchThreshold' BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    sink().Reset();
    p->ui.optTestDeviation_1->click();
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(p->Deviation(), 1);
    EXPECT_TRUE(p->ui.optTestDeviation_0->isChecked());
    EXPECT_EQ(items("Narrow"), (QStringList{"70", "60", "50", "40"}));
    sink().Reset();
    // The trigger is still in place, so leaving the page meets the same failure as the change of
    // deviation and must keep the page open.
    ValidateCurrentForm();
    EXPECT_TRUE(page && page->IsLoaded());
    EXPECT_FALSE(g_FormValid);
    g_DB->Execute(QStringLiteral("DROP TRIGGER NoWrite"));

    sink().Reset();
    p->ui.optTestDeviation_1->click();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(p->Deviation(), 2);
    EXPECT_EQ(items("Narrow"), (QStringList{"150", "51", "130", "41"}));
    // A change of deviation sends only what depends on it: the tuning values, the fine tune of the
    // medium band (64 * 256 + 2 = 16386) and the bandwidth. The squelch selection is not sent
    // again.
    EXPECT_EQ(Received(3), (QStringList{"98 0 12 64 0 65", "109 16386", "85"}));
    EXPECT_EQ(p->ui.lblMuteOpenAdjust->text(), QStringLiteral("75"));
    EXPECT_EQ(p->ui.lblMuteCloseAdjust->text(), QStringLiteral("65"));

    // Revert: the set-up again on 1.5 kHz, nothing stored.
    put(p->ui.sldMuteOpenAdjust, 99);
    RevertCurrentForm();
    // The set-up after a revert hangs on a timer. The case stops the timer and calls its handler
    // directly, so the set-up runs here at a known moment and not a second time later.
    p->SetUpTimer().stop();
    p->SetUpTimer_Timer();
    ASSERT_TRUE(p->InTest());
    EXPECT_EQ(p->Deviation(), 1);
    EXPECT_TRUE(p->ui.optTestDeviation_0->isChecked());
    // The 150 is the value stored by the earlier change of deviation, not the 70 from the set-up,
    // so the revert reads the stored items again.
    EXPECT_EQ(p->ui.lblMuteOpenAdjust->text(), QStringLiteral("150"));
    EXPECT_EQ(items("Medium"), (QStringList{"75", "65", "55", "45"}));
}

// --- The squelch page with city offset -------------------------------------------------------

// The fixed captions of both squelch pages: the test load and the signal
// power of the closing level.
TEST_F(ThresholdPages, BothPagesShowTheTestLoadAndTheSignalPowerCaption)
{
    // Both pages are opened through their common base SquelchPage, which is why the two captions
    // are looked up by object name rather than through the ui member of one page.
    for (int32_t number : {Page::SquelchFull, Page::SquelchBeta}) {
        SCOPED_TRACE(number);
        start("H5");
        auto* p = open<SquelchPage>(number);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(p->findChild<QLineEdit*>(QStringLiteral("txtTestLoad"))->text(), QStringLiteral("16 ohms"));
        EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("lblSINADReductionCaption"))->text(), QStringLiteral("RF Signal Power"));
        CloseCurrentForm();
        sim->Stop();
    }
}

TEST_F(ThresholdPages, FullTakesTheEditorsLimitsAndTheFourStoredValues)
{
    start("H5");
    // The limits as the editor stores them.
    g_BandCode = QStringLiteral("H5");
    g_CurrentNodeIndex = nodeOf(Page::EditSquelch);
    page = PageWindow(Page::EditSquelch);
    app::AppShowForm(page, 0, nullptr);
    auto* editor = static_cast<frmEditSquelch*>(page.data());
    // Two limits are edited and the other two keep their defaults. The opening sliders must then
    // run from 21 to 120 and the closing sliders from 30 to 180, for the country and the city
    // alike, since both pairs share the narrow-band limits.
    typeOver(editor->findChild<QLineEdit*>(QStringLiteral("txtMinOpenNarrow")), QStringLiteral("21"));
    typeOver(editor->findChild<QLineEdit*>(QStringLiteral("txtMaxCloseNarrow")), QStringLiteral("180"));
    CloseCurrentForm();
    ASSERT_FALSE(page && page->IsLoaded());

    // The log is emptied after the editor has closed, so the commands compared below come from the
    // opening of the squelch page.
    sim->ClearCommands();
    auto* p = open<frmSquelchFull>(Page::SquelchFull);
    ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(afterIdentification(setUp().size()), setUp());
    EXPECT_EQ(g_CurrentPage, Page::SquelchFull);
    EXPECT_EQ(p->ui.lblMuteStatus->text(), QStringLiteral("Unknown"));
    for (QSlider* s : {p->ui.sldMuteOpenAdjust, p->ui.sldCityMuteOpenAdjust}) {
        EXPECT_EQ(s->minimum(), 21);
        EXPECT_EQ(s->maximum(), 120);
    }
    for (QSlider* s : {p->ui.sldMuteCloseAdjust, p->ui.sldCityMuteCloseAdjust}) {
        EXPECT_EQ(s->minimum(), 30);
        EXPECT_EQ(s->maximum(), 180);
    }
    EXPECT_EQ((QStringList{p->ui.lblMuteOpenAdjust->text(), p->ui.lblMuteCloseAdjust->text(),
                           p->ui.lblCityMuteOpenAdjust->text(), p->ui.lblCityMuteCloseAdjust->text()}),
              (QStringList{"70", "60", "50", "40"}));
    EXPECT_EQ(p->InstructionCount(), 17);
    // The loop button is enabled on the last instruction but one and leads back to instruction 5,
    // where it is disabled again.
    p->SelectInstruction(16);
    EXPECT_TRUE(p->ui.cmdLoop->isEnabled());
    p->ui.cmdLoop->click();
    EXPECT_EQ(p->Instruction(), 5);
    EXPECT_FALSE(p->ui.cmdLoop->isEnabled());
}

TEST_F(ThresholdPages, FullSelectsTheSquelchOfEachSliderOnlyWhenAnotherIsSelected)
{
    // The city squelch opens earlier than the country one.
    Config config = openFrom(100);
    // With the country opening from 100 and the city from 60, a threshold between the two reads
    // Closed for one and Open for the other. The mute status thus proves which squelch the radio
    // really has selected, independently of the commands sent.
    config.openLevels[{86, 88}] = 60;
    config.openLevels[{85, 88}] = 60;
    start("H5", config);
    auto* p = open<frmSquelchFull>(Page::SquelchFull);
    ASSERT_TRUE(p && p->InTest());
    struct Step {
        QSlider* slider;
        int value;
        QStringList sent;
        const char* status;
    };
    // The set-up leaves the country squelch selected, so the first move of a city slider sends
    // "88" before the threshold and the second move does not. The opening and closing sliders of
    // one squelch share the selection, so going from the country's opening slider to its closing
    // slider sends no selection either.
    const Step steps[] = {
        {p->ui.sldCityMuteOpenAdjust, 80, {"88", "118 80", "25"}, "Open"},
        {p->ui.sldCityMuteOpenAdjust, 81, {"118 81", "25"}, "Open"},
        {p->ui.sldMuteOpenAdjust, 80, {"89", "118 80", "25"}, "Closed"},
        {p->ui.sldMuteCloseAdjust, 70, {"118 70", "25"}, "Closed"},
        {p->ui.sldCityMuteCloseAdjust, 70, {"88", "118 70", "25"}, "Open"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.slider->objectName().toStdString() + " " + std::to_string(s.value));
        sim->ClearCommands();
        s.slider->setValue(s.value);
        EXPECT_EQ(Received(static_cast<int>(s.sent.size())), s.sent);
        EXPECT_EQ(p->ui.lblMuteStatus->text(), QString::fromLatin1(s.status));
    }
    // A deviation change keeps the selection: the city is still selected.
    sim->ClearCommands();
    p->ui.optTestDeviation_1->click();
    ASSERT_EQ(p->Deviation(), 2);
    EXPECT_EQ(Received(3), (QStringList{"98 0 12 64 0 65", "109 16386", "85"}));
    EXPECT_EQ(p->ui.lblCityMuteOpenAdjust->text(), QStringLiteral("55"));
    EXPECT_EQ(p->ui.lblCityMuteCloseAdjust->text(), QStringLiteral("45"));
    sim->ClearCommands();
    // One step up from the medium value 55 gives 56. No "88" comes before it, which shows that the
    // page still counts the city as selected after the change of deviation.
    p->ui.cmdCityMuteOpenAdjustHigh->click();
    EXPECT_EQ(Received(2), (QStringList{"118 56", "25"}));
}

TEST_F(ThresholdPages, FullAutomaticAdjustmentsAlwaysSelectTheirSquelchFirst)
{
    limits("EditKV47SquelchData", 0, 255, 0, 255);
    Config config = openFrom(141);
    config.openLevels[{86, 88}] = 100;
    start("H5", config);
    auto* p = open<frmSquelchFull>(Page::SquelchFull);
    ASSERT_TRUE(p && p->InTest());
    // The cases run one after another on the same page, and their order matters. The first selects
    // the country although the set-up has just done so, and the third repeats the city right after
    // the second: an automatic adjustment sends its selection even when nothing changes. Country
    // opening ends at 142 and not 141, because the search tries 140, which is closed, and then
    // 142, which opens.
    struct Case {
        int group;
        const char* select;
        int result;
    } cases[] = {{SquelchPage::kCountryClose, "89", 140}, {SquelchPage::kCityOpen, "88", 100},
                 {SquelchPage::kCityOpen, "88", 100}, {SquelchPage::kCountryOpen, "89", 142}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        sim->ClearCommands();
        sink().Reset();
        p->AutoAdjust(c.group);
        ASSERT_FALSE(sim->Commands().isEmpty());
        EXPECT_EQ(kvtest::FirstOf(sim->Commands()), QString::fromLatin1(c.select));
        EXPECT_EQ(p->GroupOf(c.group).slider->value(), c.result);
        EXPECT_EQ(shownTexts(), QStringList{"Autoset squelch successful."});
    }
}

TEST_F(ThresholdPages, FullStoresTheCityItemsFromTheCitySlidersOrByTheOffsetRule)
{
    struct Case {
        const char* name;
        bool offset;
        int open, close, cityOpen, cityClose;
        const char* message; // null: stored
        QStringList items;
    };
    // The limit of 100 between opening and closing holds for the country and the city separately.
    // With the offset rule on, the city items come from the country values, 120 - 20 = 100 and 90
    // - 10 = 80, and the city sliders at 33 and 22 are not stored. Those sliders are still
    // checked, though: 150 and 50 are refused although the derived pair would pass.
    const Case cases[] = {
        {"country too low", false, 150, 50, 150, 60, "The Country Squelch Closing level is set excessively below the "
                                                     "Opening level, Please re-adjust.", {}},
        {"city too low", false, 150, 60, 150, 50, "The City Squelch Closing level is set excessively below the Opening "
                                                  "level, Please re-adjust.", {}},
        {"city sliders", false, 150, 60, 140, 55, nullptr, {"150", "60", "140", "55"}},
        {"offset rule", true, 120, 90, 33, 22, nullptr, {"120", "90", "100", "80"}},
        {"offset rule, city too low", true, 120, 90, 150, 50, "The City Squelch Closing level is set excessively below "
                                                              "the Opening level, Please re-adjust.", {}},
    };
    limits("EditKV47SquelchData", 20, 200, 10, 190);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old items are written anew for each case, so a refused case can show that they were
        // left alone and a stored case cannot pass on values from the one before.
        storeItems("Narrow", {"70", "60", "50", "40"});
        start("H5");
        auto* p = open<frmSquelchFull>(Page::SquelchFull);
        ASSERT_TRUE(p && p->InTest());
        p->ui.chkApplyCityOffset->setChecked(c.offset);
        put(p->ui.sldMuteOpenAdjust, c.open);
        put(p->ui.sldMuteCloseAdjust, c.close);
        put(p->ui.sldCityMuteOpenAdjust, c.cityOpen);
        put(p->ui.sldCityMuteCloseAdjust, c.cityClose);
        sink().Reset();
        ValidateCurrentForm();
        if (c.message) {
            EXPECT_EQ(shownTexts(), QStringList{c.message});
            EXPECT_TRUE(page && page->IsLoaded());
            EXPECT_EQ(items("Narrow"), (QStringList{"70", "60", "50", "40"}));
            g_CommTimeout = true;
            CloseCurrentForm();
        } else {
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
            EXPECT_FALSE(page && page->IsLoaded());
            EXPECT_EQ(items("Narrow"), c.items);
        }
        sim->Stop();
    }
}

} // namespace
} // namespace veskotest

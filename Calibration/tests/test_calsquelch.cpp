// The squelch pages: the squelch limits editor, the single-squelch page and
// the squelch page with city offset against the simulated radio's squelch.
#include "CalPagesSupport.h"

#include "data/BandData.h"
#include "pages/frmEditSquelch.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"

#include <QLineEdit>

namespace veskotest {
namespace {

class SquelchPages : public CalPages {
protected:
    void SetUp() override
    {
        CalPages::SetUp();
        // The tree's internal-mode nodes.
        g_InternalMode = true;
        windows.tree->UpdateTreeView();
        g_InternalMode = false;
    }
    void TearDown() override
    {
        g_BandCode = m_band;
        CalPages::TearDown();
    }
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

class LimitsEditor : public SquelchPages {
protected:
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
    void choose(frmEditSquelch* p, const char* band)
    {
        const int index = p->ui.cboBand->findText(QString::fromLatin1(band), Qt::MatchStartsWith);
        p->ui.cboBand->setCurrentIndex(index);
        emit p->ui.cboBand->activated(index);
    }
    static QStringList withBand(const char* band, const QStringList& limits) { return QStringList{band} + limits; }
};

const QStringList kDefaultLimits = {"120", "110", "40", "30", "125", "115", "45", "35", "130", "120", "50", "40"};

TEST_F(LimitsEditor, ShowsTheRadiosBandAndStoresTheBandChosenWhenLeft)
{
    g_DB->Execute(QStringLiteral("UPDATE EditKV47SquelchData SET NBMaxOpen = 99 WHERE Band = 'G2'"));
    RequeryWorkingData();
    auto* p = show("H5");
    ASSERT_TRUE(p && p->IsLoaded());
    ASSERT_EQ(p->ui.cboBand->count(), 7);
    EXPECT_EQ(p->ui.cboBand->currentText(), QStringLiteral("H5 (400-470 MHz)"));
    EXPECT_EQ(boxes(), kDefaultLimits);
    // An edit is lost with a change of band.
    box("txtMaxOpenNarrow")->setText(QStringLiteral("77"));
    choose(p, "G2");
    QStringList g2 = kDefaultLimits;
    g2[0] = QStringLiteral("99");
    EXPECT_EQ(boxes(), g2);
    box("txtMinCloseWide")->setText(QStringLiteral("41"));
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
    const char* const refused[] = {"12.5", "70000", "256", "-1", "", "12a", "1e2"};
    auto* p = show("H5");
    ASSERT_TRUE(p && p->IsLoaded());
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        sink().Reset();
        box("txtMaxOpenNarrow")->setText(QStringLiteral("100"));
        box("txtMinCloseMedium")->setText(QString::fromLatin1(text));
        CloseCurrentForm();
        EXPECT_TRUE(page && page->IsLoaded());
        EXPECT_FALSE(g_FormValid);
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("A valid value is a whole number from 0 to 255.")));
        EXPECT_EQ(row("EditKV47SquelchData", "H5"), withBand("H5", kDefaultLimits));
        EXPECT_EQ(nodeImage(Page::EditSquelch), frmMain::kImageNotStored);
    }
    // The ends of the range are limits.
    box("txtMinCloseMedium")->setText(QStringLiteral("0"));
    box("txtMaxOpenWide")->setText(QStringLiteral("255"));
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
    box("txtMaxOpenNarrow")->setText(QStringLiteral("12.5"));
    box("txtMaxCloseWide")->setText(QStringLiteral("121"));
    RevertCurrentForm();
    EXPECT_TRUE(page && page->IsLoaded());
    EXPECT_EQ(boxes(), kDefaultLimits);
    CloseCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_EQ(row("EditKV47SquelchData", "H5"), withBand("H5", kDefaultLimits));
}

TEST_F(LimitsEditor, ResetCopiesTheReferenceRowIntoTheBoxesOnlyWhenAgreed)
{
    g_DB->Execute(QStringLiteral("UPDATE OriginalKV47SquelchData SET NBMaxOpen = 101, WBMinClose = 31 WHERE Band = 'H6'"));
    RequeryWorkingData();
    auto* p = show("H6");
    ASSERT_TRUE(p && p->IsLoaded());
    box("txtMinOpenWide")->setText(QStringLiteral("52"));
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
    auto* p = show("D1");
    ASSERT_TRUE(p && p->IsLoaded());
    EXPECT_EQ(p->ui.cboBand->currentIndex(), -1);
    EXPECT_TRUE(box("txtMaxOpenNarrow")->text().isEmpty());
    choose(p, "H5");
    EXPECT_EQ(boxes(), kDefaultLimits);
    g_DB->Execute(QStringLiteral("DELETE FROM EditKV47SquelchData WHERE Band = 'K6'"));
    RequeryWorkingData();
    choose(p, "K6");
    EXPECT_EQ(boxes(), kDefaultLimits);
    CloseCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_TRUE(row("EditKV47SquelchData", "K6").isEmpty());
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

} // namespace
} // namespace veskotest

// The working database: opening, single settings, emptying between two
// configurations, the band table and the decimal separator.
#include "test_workingdb.h"

#include "common/Application.h"
#include "data/DataFunc.h"
#include "platform/Error.h"
#include "data/BandTable.h"

#include <QLocale>

using namespace mavek;
using mavektest::WorkingDbTest;

namespace {

class WorkingDb : public WorkingDbTest {};

TEST_F(WorkingDb, OpensEveryRecordSetAndCountsTheCtcssEntries)
{
    // The pointer is tested before IsOpen is called, so a record set that was not created fails
    // the check instead of crashing the test.
    for (const Recordset* rs : {&g_rsStaticData, &g_rsChannel, &g_rsSelcall, &g_rsScanGroup, &g_rsDTMF,
                                &g_rsAlphaSymbols, &g_rsStatusLabels, &g_rsBirdieChannel, &g_rsChanSigPresets,
                                &g_rsToneSet, &g_rsUserDefinedRadioMessages, &g_rsUserDefinedRadioMessagesOriginal,
                                &g_rsUserDefinedMenu, &g_rsChannelSelection, &g_rsCTCSS, &g_rsDCS, &g_rsDCS_CTCSS,
                                &g_rsNetwork, &g_rsMDC1200, &g_rsGStar, &g_rsTwoTone, &g_rsMDC1200_ANI,
                                &g_rsAudibleTone})
        EXPECT_TRUE(*rs && (*rs)->IsOpen());
    EXPECT_EQ(g_rsStaticData->Type(), plat::dao::Table);
    // The CTCSS count includes the leading row NONE.
    EXPECT_EQ(g_CTCSSCount, 51);
    EXPECT_EQ(Rows(g_rsCTCSS), 50);
    EXPECT_EQ(Rows(g_rsDCS), 104);
    // The combined table holds NONE, the 50 CTCSS tones and the 104 DCS codes: 1 + 50 + 104 = 155.
    EXPECT_EQ(Rows(g_rsDCS_CTCSS), 155);
    g_rsDCS_CTCSS->MoveFirst();
    EXPECT_EQ(g_rsDCS_CTCSS->Field("DCS_CTCSSTone").toString(), "NONE");
    EXPECT_EQ(g_rsDCS_CTCSS->Field("DCS_CTCSSValue").toString(), "127");
    // Moving 51 rows on from the first passes NONE and the 50 tones and lands on the first DCS
    // code. This order is what the CTCSS count relies on.
    g_rsDCS_CTCSS->Move(51);
    EXPECT_EQ(g_rsDCS_CTCSS->Field("DCS_CTCSSTone").toString(), "D023");
    EXPECT_EQ(g_rsDCS_CTCSS->Field("DCS_CTCSSValue").toString(), "0");
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(WorkingDb, StaticDataIsKeyedWithoutRegardToCase)
{
    const long before = Rows(g_rsStaticData);
    // A setting that is not there reads "X" and not empty text, because empty is a value that can
    // be stored, as the end of this test shows.
    EXPECT_EQ(GetStaticData("chkTestOnlySetting"), "X");
    EXPECT_EQ(Rows(g_rsStaticData), before); // a miss adds no row

    // Writing an unknown key adds its row; writing a known one, in whatever case, changes the row
    // in place.
    SetStaticData("chkTestOnlySetting", "1");
    EXPECT_EQ(Rows(g_rsStaticData), before + 1);
    SetStaticData("chkTestONLYSetting", "0"); // the same row
    EXPECT_EQ(Rows(g_rsStaticData), before + 1);
    EXPECT_EQ(GetStaticData("CHKTESTONLYSETTING"), "0");

    SetStaticData("txtTestOnlyText", "");
    EXPECT_EQ(GetStaticData("txtTestOnlyText"), "");
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(WorkingDb, AMissingValueReadsEmptyWithItsReport)
{
    // The row exists but its data is NULL, which differs from a missing row: it reads empty with
    // error 94, where a missing row reads "X" silently. Requery lets the open record set see a row
    // that was added outside it.
    ExecuteOnCopy("INSERT INTO StaticDataTable (FieldID, theData) VALUES ('txtBlank', NULL)");
    g_rsStaticData->Requery();
    EXPECT_EQ(GetStaticData("txtBlank"), "");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Error: 94 ")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith("[GetStaticData]"));
}

// The user-defined menu's keys are texts, kept as written, also one that
// reads like a number.
TEST_F(WorkingDb, MenuKeysAreTexts)
{
    // A column that took numbers would turn "007" into 7 and "1e3" into 1000. The list is in
    // sorted order, so it can be compared directly with the query result, and typeof shows how
    // SQLite really stored the keys.
    const QStringList written = {"007", "1e3", "SendSDM9"};
    for (const QString& key : written)
        AddRow(g_rsUserDefinedMenu, {{"MenuKey", key}});
    auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT MenuKey, typeof(MenuKey) AS Kind FROM UserDefinedMenu "
                                                 "WHERE MenuKey IN ('007', '1e3', 'SendSDM9') ORDER BY MenuKey;"),
                                  plat::dao::Snapshot);
    QStringList keys, kinds;
    for (; !rs->Eof(); rs->MoveNext()) {
        keys << rs->Field("MenuKey").toString();
        kinds << rs->Field("Kind").toString();
    }
    EXPECT_EQ(keys, written);
    EXPECT_EQ(kinds, QStringList(3, "text"));
}

TEST_F(WorkingDb, DeleteTempTablesEmptiesTheConfigurationOnly)
{
    AddRow(g_rsChannel, {{"ChanID", 1}, {"ChanName", "CH1"}});
    AddRow(g_rsScanGroup, {{"ScanGroupID", 2}});
    // An empty row is enough here, since the test counts rows and does not look at their contents.
    for (const Recordset* rs : {&g_rsSelcall, &g_rsDTMF, &g_rsAlphaSymbols, &g_rsStatusLabels, &g_rsBirdieChannel,
                                &g_rsChanSigPresets, &g_rsToneSet, &g_rsChannelSelection, &g_rsNetwork, &g_rsMDC1200,
                                &g_rsGStar, &g_rsTwoTone, &g_rsMDC1200_ANI, &g_rsAudibleTone})
        AddRow(*rs, {});
    // These three tables may already hold rows, so the counts are taken before one is added and
    // later compared as count + 1.
    const long messages = Rows(g_rsUserDefinedRadioMessages);
    const long originalMessages = Rows(g_rsUserDefinedRadioMessagesOriginal);
    const long menu = Rows(g_rsUserDefinedMenu);
    AddRow(g_rsUserDefinedRadioMessages, {{"RMID", 901}, {"RMEnglish", "LOW BATTERY"}});
    AddRow(g_rsUserDefinedRadioMessagesOriginal, {{"RMID", 901}, {"RMEnglish", "LOW BATTERY"}});
    AddRow(g_rsUserDefinedMenu, {{"MenuKey", "Extra1"}});
    SetStaticData("txtUserSecurityPIN", "123");
    // Both a low and a high ident are marked, so clearing just the start of the array would be
    // noticed.
    g_IdentArray[1] = 1;
    g_IdentArray[509] = 2;
    for (auto* pool : {&g_SelcallIdents, &g_NetworkIdents, &g_MDC1200Idents, &g_GStarIdents, &g_TwoToneIdents})
        (*pool)[1] = (*pool)[100] = true;

    DeleteTempTables();

    EXPECT_TRUE(sink().shown.empty());
    // The rows themselves are gone, so settings read "X" again and do not fall back to a default.
    EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), "X");
    EXPECT_EQ(GetStaticData("chkSelcallEnabled"), "X");
    for (const Recordset* rs : {&g_rsStaticData, &g_rsChannel, &g_rsScanGroup, &g_rsSelcall, &g_rsDTMF,
                                &g_rsAlphaSymbols, &g_rsStatusLabels, &g_rsBirdieChannel, &g_rsChanSigPresets,
                                &g_rsToneSet, &g_rsChannelSelection, &g_rsNetwork, &g_rsMDC1200, &g_rsGStar,
                                &g_rsTwoTone, &g_rsMDC1200_ANI, &g_rsAudibleTone})
        EXPECT_EQ(Rows(*rs), 0);
    // Messages and menu entries survive the emptying, the rows added above included, and so do the
    // fixed tone tables checked next.
    EXPECT_EQ(Rows(g_rsUserDefinedRadioMessages), messages + 1);
    EXPECT_EQ(Rows(g_rsUserDefinedRadioMessagesOriginal), originalMessages + 1);
    EXPECT_EQ(Rows(g_rsUserDefinedMenu), menu + 1);
    EXPECT_EQ(Rows(g_rsCTCSS), 50);
    EXPECT_EQ(Rows(g_rsDCS), 104);
    EXPECT_EQ(Rows(g_rsDCS_CTCSS), 155);
    EXPECT_EQ(g_IdentArray[1], 0);
    EXPECT_EQ(g_IdentArray[509], 0);
    for (auto* pool : {&g_SelcallIdents, &g_NetworkIdents, &g_MDC1200Idents, &g_GStarIdents, &g_TwoToneIdents})
        EXPECT_FALSE((*pool)[1] || (*pool)[100]);
}

// --- Opening a database that is not right ---------------------------------------

class UnopenedDb : public WorkingDbTest {
protected:
    // Leaves the opening to the test, which can then change the file, its key or its contents
    // before InitialiseDB runs.
    bool OpenAtSetUp() const override { return false; }
    // The report InitialiseDB gave, with its result.
    void ExpectRefusal(long number)
    {
        EXPECT_FALSE(InitialiseDB());
        // Exactly one message is required, so a failure reported a second time at another level
        // would show here.
        ASSERT_EQ(shownTexts().size(), 1);
        const QString text = shownTexts()[0];
        EXPECT_TRUE(text.startsWith(QStringLiteral("Error: %1 ").arg(number))) << text.toStdString();
        EXPECT_TRUE(text.endsWith("[InitialiseDB]")) << text.toStdString();
        EXPECT_FALSE(text.contains("kv47app"));
    }
};

TEST_F(UnopenedDb, WrongKeyIsReportedAndRefused)
{
    // A password stored in the user settings comes before the factory one, which is how the test
    // gets a wrong key to InitialiseDB.
    ASSERT_TRUE(app::AppSaveUserSetting(app::AppGetAppType(), "DatabasePassword", "not-the-key"));
    EXPECT_EQ(DatabasePassword(), "not-the-key");
    ExpectRefusal(plat::ErrNo::DbNotValidPassword);
    // ExpectRefusal looks for the factory password in the message; the key that was actually tried
    // must not be in it either.
    EXPECT_EQ(shownTexts()[0].count("not-the-key"), 0);
}

TEST_F(UnopenedDb, MissingFileIsReportedAndRefused)
{
    ASSERT_TRUE(QFile::remove(g_SchemaPath));
    ExpectRefusal(plat::ErrNo::DbFileNotFound);
}

TEST_F(UnopenedDb, FactoryPasswordComesFromTheProgramFolder)
{
    EXPECT_EQ(DatabasePassword(), "kv47app");
}

TEST_F(UnopenedDb, CtcssCountEndsAtTheFirstDcsEntry)
{
    // The count runs from the first row up to the first tone starting with D, in either case, or
    // to the end of the table when there is none. Taking away the first ten rows, NONE among them,
    // leaves 51 - 10 = 41. An empty table makes the opening fail with error 3021.
    const struct {
        const char* change;
        bool opens;
        int count;
    } cases[] = {
        {"UPDATE DCS_CTCSSTable SET DCS_CTCSSTone = lower(DCS_CTCSSTone)", true, 51},
        {"DELETE FROM DCS_CTCSSTable WHERE DCS_CTCSSTone LIKE 'D%'", true, 51},
        {"DELETE FROM DCS_CTCSSTable WHERE rowid IN (SELECT rowid FROM DCS_CTCSSTable LIMIT 10)", true, 41},
        {"DELETE FROM DCS_CTCSSTable", false, 0}, // no first row to move to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        sink().Reset();
        // Each case starts from an unchanged copy. The old file has to go first because
        // QFile::copy does not overwrite.
        ASSERT_TRUE(QFile::remove(g_SchemaPath));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/CNV.xdb"), g_SchemaPath));
        // QFile::copy carries over the permissions of the source, so a write-protected original
        // would otherwise make the change below fail.
        QFile::setPermissions(g_SchemaPath, QFile::ReadOwner | QFile::WriteOwner);
        ExecuteOnCopy(c.change);
        EXPECT_EQ(InitialiseDB(), c.opens);
        if (c.opens)
        {
            EXPECT_EQ(g_CTCSSCount, c.count);
        }
        else
            EXPECT_TRUE(shownTexts().value(0).startsWith("Error: 3021 "));
        // The next turn removes and replaces this file, so the database must be closed by then.
        CloseDB();
    }
}

// --- Band table and decimal separator ---------------------------------------

TEST_F(WorkingDb, BandTableRowsByBandIndex)
{
    // Three entries are put in beforehand: loading that added to them would end with 13 instead of
    // 10.
    g_BandTable.assign(3, BandTableEntry{});
    LoadBandTable(); // replaces what was there
    ASSERT_EQ(g_BandTable.size(), 10u);
    const struct {
        int index;
        int32_t rx, tx, upper, ifOffset, margin;
    } rows[] = {
        {1, 66000000, 66000000, 88000000, 21400000, 10000000},
        {2, 136000000, 136000000, 174000000, -21400000, 5000000},
        {6, 400000000, 400000000, 470000000, -45100000, 4000000},
        {8, 851000000, 806000000, 870000000, -45100000, 1000000},
        {9, 935000000, 896000000, 941000000, -45100000, 1000000},
    };
    // The place in the vector and the stored BandIndex must agree, because rows are fetched by
    // index. Rows 8 and 9 have different receive and transmit limits, so swapped columns would be
    // caught there, and the offset keeps its sign, positive in row 1 and negative in the others.
    for (const auto& r : rows) {
        const BandTableEntry& e = g_BandTable[size_t(r.index)];
        EXPECT_EQ(e.BandIndex, r.index);
        EXPECT_EQ(e.RxLowerLimit, r.rx);
        EXPECT_EQ(e.TxLowerLimit, r.tx);
        EXPECT_EQ(e.UpperLimit, r.upper);
        EXPECT_EQ(e.IFOffset, r.ifOffset);
        EXPECT_EQ(e.OutOfBandMargin, r.margin);
        EXPECT_DOUBLE_EQ(e.BirdieReference, 0.512);
    }
}

TEST(DecimalSeparator, FollowsTheLocale)
{
    // A default-constructed QLocale takes the current default. That default applies to the whole
    // process, so it is put back at the end, and EXPECT is used so that a failed check still gets
    // there.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GetDecimalSeparator(), ",");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The second answer must differ from the first, so the separator has to be read anew and not
    // remembered from the earlier call.
    EXPECT_EQ(GetDecimalSeparator(), ".");
    QLocale::setDefault(saved);
}

} // namespace

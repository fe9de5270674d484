// The working database: its record sets, the translated no-tone rows and
// the database operations with bound values.
#include "RalunTestSupport.h"
#include "func/DAOLib.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"

using namespace ralun;
using raluntest::ShippedDictionary;

namespace {
// Checks the working database through the shared record sets and the query helpers that read,
// write and open with bound values. Each test but the last starts with openDatabase(); the last
// closes the database and asks for one that is not there. Failures are judged twice, by what the
// helper returns or leaves behind and by the message text collected in the sink, so a silent
// failure and a needless message both show up.
class Database : public raluntest::RalunTest {};
} // namespace

TEST_F(Database, OpensSharedAndNetworkRecordSetsAndHoldsEveryGridTable)
{
    openDatabase();
    // The handle is tested before IsOpen(), so a record set that was never assigned fails the
    // expectation instead of being dereferenced.
    for (Recordset* rs : {&g_rsCommonData, &g_rsNonGridData, &g_rsUserDefinedRadioMessages, &g_rsQEL_RX_CTCSS,
                          &g_rsCTCSS_DCS, &g_rsUserDefinedRadioMessagesOriginal, &g_rsAudibleToneData, &g_rsAcqAuth,
                          &g_rsSDM, &g_rsPresetCalls, &g_rsTrunkedChannelBlocks})
        EXPECT_TRUE(*rs && (*rs)->IsOpen());
    EXPECT_EQ(g_rsPresetCalls->Type(), plat::dao::Table);
    EXPECT_EQ(g_rsAcqAuth->Type(), plat::dao::Dynaset);
    EXPECT_EQ(g_rsCommonData->RecordCount(), 1);
    for (int n = 1; n <= 4; ++n)
        for (const char* base : kGridBaseNames)
            EXPECT_TRUE(g_DB->TableExists(GridTableName(n, base))) << n << base;
    // Table names do not depend on case.
    EXPECT_TRUE(g_DB->TableExists("System2TrunkedChannelblocks"));
    PointGRSTsAtNewTables(3);
    EXPECT_TRUE(g_rsSDM->IsOpen());
}

TEST_F(Database, NoToneRowsFollowTheLanguage)
{
    openDatabase();
    auto firstRows = [] {
        QStringList out;
        // The fifth character tells the two QEL tables apart: QEL_RX_CTCSS has 'R' there and is
        // read from CTCSSTone, while QEL_TX_CTCSS_DCS has 'T' and, like CTCSS_DCS, is read from
        // DCS_CTCSSTone.
        for (const char* t : {"QEL_RX_CTCSS", "CTCSS_DCS", "QEL_TX_CTCSS_DCS"})
            out << dbGetEntity(*g_DB, t, t[0] == 'Q' && t[4] == 'R' ? "CTCSSTone" : "DCS_CTCSSTone", "rowid = 1")
                       .toString();
        return out;
    };
    EXPECT_EQ(firstRows(), (QStringList{"NONE", "NONE", "NONE"}));
    ShippedDictionary().SetLanguage(5); // German
    SetLanguageDependentReferenceData();
    EXPECT_EQ(firstRows(), (QStringList{"KEINE", "KEINE", "KEINE"}));
    // Only the no-tone text is translated: the tone in row 2 keeps its name, and value 7F00 still
    // has a single row, so the text was not added as a second one.
    EXPECT_EQ(dbGetEntity(*g_DB, "CTCSS_DCS", "DCS_CTCSSTone", "rowid = 2").toString(), "C67.0");
    EXPECT_EQ(dbGetEntity(*g_DB, "CTCSS_DCS", "count(*)", "DCS_CTCSSValue = ?", {"7F00"}).toInt(), 1);
}

TEST_F(Database, GetEntityCountsFindsAndGivesEmptyTextForNoRow)
{
    openDatabase();
    // Counted first because the table may already hold rows; the later check is relative to this
    // number.
    const int shipped = dbGetEntity(*g_DB, "[RadioMenuTreeCurrent]", "count(*)").toInt();
    g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (Offset, CurrentLabel, Checked) VALUES (1, 'A', 1), (2, 'B', 0)");
    EXPECT_EQ(dbGetEntity(*g_DB, "[RadioMenuTreeCurrent]", "count(*)").toInt(), shipped + 2);
    EXPECT_EQ(dbGetEntity(*g_DB, "[RadioMenuTreeCurrent]", "Offset", "CurrentLabel = ?", {"B"}).toInt(), 2);
    const QVariant none = dbGetEntity(*g_DB, "[RadioMenuTreeCurrent]", "Offset", "CurrentLabel = ?", {"Z"});
    // The type is checked as well because an invalid QVariant would also give "" from toString().
    EXPECT_EQ(none.typeId(), QMetaType::QString);
    EXPECT_EQ(none.toString(), "");
    EXPECT_TRUE(sink().shown.empty());
    // A failed query returns the same empty text as a missing row; only the message distinguishes
    // them.
    EXPECT_EQ(dbGetEntity(*g_DB, "NoSuchTable", "x").toString(), "");
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_TRUE(shownTexts()[0].contains("dbGetEntity:\r\n")) << shownTexts()[0].toStdString();
}

TEST_F(Database, ValuesReachTheDatabaseUnchanged)
{
    openDatabase();
    // Quotes of both kinds, accented letters, a tab and a bar would show up any quoting or
    // conversion on the way in, in the WHERE comparison or on the way out.
    const QString label = QStringLiteral("Rob's \"é\" ñ 20°\t|");
    long affected = -1;
    EXPECT_TRUE(dbExecute(*g_DB, "INSERT INTO RadioMenuTreeCurrent (Offset, CurrentLabel) VALUES (?, ?)", &affected,
                          {5, label}));
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(dbGetEntity(*g_DB, "RadioMenuTreeCurrent", "Offset", "CurrentLabel = ?", {label}).toInt(), 5);
    EXPECT_EQ(dbGetEntity(*g_DB, "RadioMenuTreeCurrent", "CurrentLabel", "Offset = ?", {5}).toString(), label);
    EXPECT_FALSE(dbExecute(*g_DB, "UPDATE NoSuchTable SET x = 1", &affected));
    // The count is reset to 0 on failure, not left at the 1 from the insert.
    EXPECT_EQ(affected, 0);
    EXPECT_EQ(shownTexts().value(0).left(6), "Error:");
}

TEST_F(Database, RecordSetHelpers)
{
    openDatabase();
    Recordset rs;
    rsOpen(*g_DB, rs, "SELECT * FROM NonGridData WHERE Network = ?", {1});
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rsEmptySet(*rs));
    // Eof() alone does not mean empty: here it is true after the only row, yet the set still has a
    // record.
    rs->MoveNext(); // past the last row: not empty
    EXPECT_TRUE(rs->Eof());
    EXPECT_FALSE(rsEmptySet(*rs));
    Recordset before = rs;
    rsOpen(*g_DB, rs, "SELECT * FROM Missing");
    EXPECT_EQ(rs, before); // kept after a failure
    EXPECT_TRUE(shownTexts().value(0).endsWith("[rsOpen: SELECT * FROM Missing]")) << shownTexts().value(0).toStdString();
    // No row matches network 9, so the open succeeds and replaces the handle with an empty set,
    // unlike the failed open above.
    rsOpen(*g_DB, rs, "SELECT * FROM NonGridData WHERE Network = ?", {9});
    EXPECT_TRUE(rsEmptySet(*rs));
}

TEST_F(Database, MissingDatabaseIsReported)
{
    ralun::CloseDB();
    EXPECT_FALSE(InitialiseDB(kvtest::FreshDir("none") + "/TRK.xdb"));
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Data Functions - InitialiseDB]"));
}

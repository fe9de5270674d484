// The stores of the network's row and the common row: a read walk writes all
// of its values with one update, and a value the table refuses fails the walk
// as its own write would have, with the values before it stored and nothing
// logged after it.
#include "RalunTestSupport.h"

#include "Globals.h"
#include "common/FieldCodec.h"
#include "common/clsItem.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "transforms/TransformKit.h"

#include <memory>

namespace {

using namespace app::codec;

class FieldStore : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        db = plat::dao::Database::Create(kvtest::FreshDir("fieldstore") + "/f.db", {});
        db->Execute("CREATE TABLE NonGridData (ID INTEGER PRIMARY KEY, A INTEGER, B TEXT, C INTEGER, D TEXT)");
        db->Execute("INSERT INTO NonGridData (ID, A, B, C, D) VALUES (1, 0, 'Off', 0, 'On')");
        db->Execute("CREATE TABLE Updates (n INTEGER)");
        db->Execute("INSERT INTO Updates VALUES (0)");
        db->Execute("CREATE TRIGGER counted AFTER UPDATE ON NonGridData BEGIN UPDATE Updates SET n = n + 1; END");
        ralun::g_rsNonGridData = std::shared_ptr<plat::dao::Recordset>(db->OpenRecordset("NonGridData"));
        ralun::g_ErrorLog.clear();
    }
    void TearDown() override
    {
        ralun::g_rsNonGridData.reset();
        db.reset();
        RalunTest::TearDown();
    }

    // A 5, B "On", C 7; D's code 9 is none of its options: repaired to "Off"
    // with a log line.
    static void walk(const FieldTable& fields)
    {
        app::clsItem item;
        item.InitialiseItem(35);
        item.setStrItem("05010709");
        WalkFields(item, false, fields, ralun::NonGridStore());
    }
    static FieldTable fields()
    {
        const std::vector<Option> onOff{{0, "Off"}, {1, "On"}};
        return {{.byte = 0, .bits = 8, .key = "A"},
                {.byte = 1, .bits = 8, .key = "B", .kind = Kind::Options, .options = onOff},
                {.byte = 2, .bits = 8, .key = "C"},
                {.byte = 3,
                 .bits = 8,
                 .key = "D",
                 .kind = Kind::Options,
                 .options = onOff,
                 .label = "Mode",
                 .replacement = "Off"}};
    }
    QStringList row() const
    {
        auto rs = db->OpenRecordset("SELECT A, B, C, D FROM NonGridData", plat::dao::Snapshot);
        return {rs->Field(0).toString(), rs->Field(1).toString(), rs->Field(2).toString(), rs->Field(3).toString()};
    }
    int updates() const { return db->OpenRecordset("Updates", plat::dao::Snapshot)->Field(0).toInt(); }

    std::unique_ptr<plat::dao::Database> db;
};

TEST_F(FieldStore, AWalkWritesItsValuesInOneUpdate)
{
    FieldTable table = fields();
    table.pop_back();
    walk(table);
    EXPECT_EQ(row(), (QStringList{"5", "On", "7", "On"}));
    EXPECT_EQ(updates(), 1);
    // The same values read again change nothing but are written again.
    walk(table);
    EXPECT_EQ(row(), (QStringList{"5", "On", "7", "On"}));
    EXPECT_EQ(updates(), 2);

    // A repair's log line follows the values stored before it.
    walk(fields());
    EXPECT_EQ(row(), (QStringList{"5", "On", "7", "Off"}));
    EXPECT_TRUE(ralun::g_ErrorLog.contains("The Field: Mode has invalid data: 9 It was set to: Off"))
        << ralun::g_ErrorLog.toStdString();
}

// A field's own functions find every value before them written, and what
// they write themselves, beside the store, stays.
TEST_F(FieldStore, OwnFunctionsFindTheValuesBeforeThemWritten)
{
    QString seen;
    FieldTable table = fields();
    table.pop_back();
    table.insert(table.begin() + 2,
                 Field{.byte = 3,
                       .bits = 8,
                       .key = "D",
                       .kind = Kind::Custom,
                       .readValue = [&](const QString& code, const Store&) {
                           seen = db->OpenRecordset("SELECT A || B FROM NonGridData", plat::dao::Snapshot)
                                      ->Field(0)
                                      .toString();
                           plat::dao::Recordset& r = *ralun::g_rsNonGridData;
                           r.Edit();
                           r.SetField("D", code);
                           r.Update();
                       }});
    walk(table);
    EXPECT_EQ(seen, "5On");
    EXPECT_EQ(row(), (QStringList{"5", "On", "7", "9"}));
    // A and B together, D, then C.
    EXPECT_EQ(updates(), 3);
}

// A field whose own functions go to the row only through the store is
// gathered with the others; its log line still follows the values stored
// before it, and a refused value, one before it or its own, fails the walk
// as its own write would have.
TEST_F(FieldStore, StoreOnlyFunctionsAreGatheredWithTheOtherFields)
{
    FieldTable table = fields();
    table.pop_back();
    // D's code 9 is logged and stored as "Off".
    table.insert(table.begin() + 2,
                 Field{.byte = 3,
                       .bits = 8,
                       .key = "D",
                       .kind = Kind::Custom,
                       .readValue =
                           [](const QString& code, const Store& s) {
                               ralun::ValidateError("Own", code, "Off");
                               s.set("D", code == "9" ? "Off" : code);
                           },
                       .storeOnly = true});
    walk(table);
    EXPECT_EQ(row(), (QStringList{"5", "On", "7", "Off"}));
    // A and B before the log line, D and C together.
    EXPECT_EQ(updates(), 2);
    EXPECT_TRUE(ralun::g_ErrorLog.contains("The Field: Own has invalid data: 9 It was set to: Off"))
        << ralun::g_ErrorLog.toStdString();

    const struct {
        const char* refused;
        bool logged;
        QStringList stored;
    } cases[] = {
        {"B", false, {"5", "Off", "0", "On"}},
        {"D", true, {"5", "On", "0", "On"}},
    };
    for (const auto& k : cases) {
        db->Execute("UPDATE NonGridData SET A = 0, B = 'Off', C = 0, D = 'On'");
        db->Execute(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE OF %1 ON NonGridData "
                                   "BEGIN SELECT RAISE(ABORT, '%1 refused'); END")
                        .arg(QLatin1String(k.refused)));
        ralun::g_rsNonGridData->Requery();
        ralun::g_ErrorLog.clear();
        try {
            walk(table);
            ADD_FAILURE() << k.refused << ": the walk did not fail";
        } catch (const plat::VbError& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("%1 refused").arg(QLatin1String(k.refused))))
                << k.refused << ": " << e.what();
        }
        EXPECT_EQ(ralun::g_ErrorLog.contains("Own"), k.logged) << k.refused;
        EXPECT_EQ(row(), k.stored) << k.refused;
        db->Execute("DROP TRIGGER refused");
    }
}

// Whatever refuses a value, the walk fails with that value's own failure,
// the values before it stored, those after it not, and no log line of a
// field after it.
TEST_F(FieldStore, ARefusedValueFailsTheWalkAsItsOwnWrite)
{
    const struct {
        const char* name;
        QStringList faults;     // SQL run before the walk
        const char* unknownKey; // a field of a key the row lacks, after C
        const char* failure;    // in the description
        QStringList stored;
    } cases[] = {
        {"B refused, C as well",
         {"CREATE TRIGGER refuseB BEFORE UPDATE OF B ON NonGridData BEGIN SELECT RAISE(ABORT, 'B refused'); END",
          "CREATE TRIGGER refuseC BEFORE UPDATE OF C ON NonGridData BEGIN SELECT RAISE(ABORT, 'C refused'); END"},
         nullptr, "B refused", {"5", "Off", "0", "On"}},
        {"C refused only when B is On",
         {"CREATE TRIGGER refuseC BEFORE UPDATE OF C ON NonGridData WHEN NEW.B = 'On' "
         "BEGIN SELECT RAISE(ABORT, 'C refused'); END"},
         nullptr, "C refused", {"5", "On", "0", "On"}},
        {"a refused value before a failing field",
         {"CREATE TRIGGER refuseB BEFORE UPDATE OF B ON NonGridData BEGIN SELECT RAISE(ABORT, 'B refused'); END"},
         "NoSuchKey", "B refused", {"5", "Off", "0", "On"}},
        {"a failing field after stored values", {}, "NoSuchKey", "", {"5", "On", "7", "On"}},
        {"a refusal of the values together only",
         {"CREATE TRIGGER together BEFORE UPDATE OF A, C ON NonGridData WHEN NEW.A = 5 AND NEW.C = 7 "
          "AND OLD.A <> 5 AND OLD.C <> 7 BEGIN SELECT RAISE(ABORT, 'together'); END"},
         nullptr, nullptr, {"5", "On", "7", "Off"}},
    };
    for (const auto& k : cases) {
        db->Execute("UPDATE NonGridData SET A = 0, B = 'Off', C = 0, D = 'On'");
        for (const QString& sql : k.faults)
            db->Execute(sql);
        ralun::g_rsNonGridData->Requery();
        ralun::g_ErrorLog.clear();
        FieldTable table = fields();
        if (k.unknownKey)
            table.insert(table.begin() + 3, Field{.byte = 3, .bits = 8, .key = k.unknownKey});
        if (!k.failure) {
            walk(table);
        } else {
            try {
                walk(table);
                ADD_FAILURE() << k.name << ": the walk did not fail";
            } catch (const plat::VbError& e) {
                if (*k.failure)
                {
                    EXPECT_TRUE(e.description().contains(k.failure)) << k.name << ": " << e.what();
                }
                else
                    EXPECT_EQ(e.number(), long(plat::ErrNo::DbItemNotFound)) << k.name << ": " << e.what();
            }
            EXPECT_TRUE(ralun::g_ErrorLog.isEmpty()) << k.name << ": " << ralun::g_ErrorLog.toStdString();
        }
        EXPECT_EQ(row(), k.stored) << k.name;
        for (const char* t : {"refuseB", "refuseC", "together"})
            db->Execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(t)));
    }
}

} // namespace

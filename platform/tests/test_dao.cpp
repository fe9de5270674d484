/*
 * Runs the plat::dao layer against a real keyed SQLite file in a directory of its own, covering
 * opening, record sets, SQL text, transactions and compaction. The fixture rebuilds the same five
 * channels and three zones before a test starts, and the literal row ids and counts below follow
 * from that seed. Many tests change data by one route (a record set, a statement, a trigger, a
 * second connection) and read it by another, to see whether the rows a set holds are refreshed.
 * Expected failures are turned into numbers and compared with the ErrNo constants. Settings made
 * through the testing hooks reach beyond one call, so the tests that change the reporter or the
 * compaction step set them back.
 */
#include "platform/Dao.h"
#include "platform/Error.h"
#include "testing/FileSizeLimit.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace dao = plat::dao;
namespace ErrNo = plat::ErrNo;

namespace {

// The number a call raised, 0 when it raised nothing.
template <class F>
long ErrorOf(F&& f)
{
    // The catch names VbError alone: an exception of another type passes through and fails the
    // test, so it is not mistaken for an expected error number.
    try {
        f();
    } catch (const plat::VbError& e) {
        return e.number();
    }
    return 0;
}

// The key holds a semicolon and both kinds of quote, so it would break a statement it was pasted
// into without quoting. DaoOpen searches error texts for a fragment of it; a changed key needs
// that search changed too.
const QString kKey = QStringLiteral("Kv4700;'Zq9\"word");

// ChanID is an INTEGER PRIMARY KEY and therefore the rowid itself, which lets tests treat
// bookmarks and ids alike. ChanName compares without regard to case, so the unique index takes
// "Alpha" and "ALPHA" in one zone as the same key. Both comment styles are in here on purpose of
// use: ExecuteScript has to step over them.
const char* const kSchema = R"sql(
-- Channels of the radio, one zone holding several channels.
CREATE TABLE Channels (
    ChanID   INTEGER PRIMARY KEY,
    ZoneID   INTEGER NOT NULL,
    ChanName TEXT COLLATE NOCASE,
    Freq     REAL
);
CREATE UNIQUE INDEX ChanZoneName ON Channels (ZoneID, ChanName);
/* Zones by number */
CREATE TABLE Zones (ZoneID INTEGER PRIMARY KEY, ZoneName TEXT);
INSERT INTO Zones VALUES (1, 'North'), (2, 'South'), (3, 'East');
)sql";

// One channel as a test writes it down; the Seek test reuses the type for its own list of rows to
// change or add.
struct Seed {
    int zone;
    const char* name;
    double freq;
};
// Inserted in this order into an empty table, the rows get ChanID 1 to 5. Zones and names rise
// along with the ids, so id order and the order of ChanZoneName agree until a test adds or changes
// rows; many expected lists rest on that.
const Seed kSeed[] = {
    {1, "Alpha", 151.0}, {1, "Bravo", 152.0}, {2, "Charlie", 153.0}, {2, "Delta", 154.0}, {3, "Echo", 155.0},
};

// Owns the directory, the file and one writable connection for each test. Tests are free to close
// or replace the connection, and the Count helper works on whichever one is in place.
class DaoFixture : public ::testing::Test {
protected:
    // DeleteWhileWalkingEmptiesTheSet calls this again in mid-test to get the seed back, so it has
    // to work when the members already hold values from an earlier run.
    void SetUp() override
    {
        dir = kvtest::FreshDir(QStringLiteral("dao"));
        path = dir + QStringLiteral("/radio.kvd");
        // On a repeated call the former database object is destroyed only after Create has
        // returned the new one, as that is how assigning a unique_ptr works.
        db = dao::Database::Create(path, kKey);
        db->ExecuteScript(QString::fromUtf8(kSchema));
        // ChanID is left out so that SQLite numbers the rows itself, and the values are bound, not
        // written into the text.
        for (const auto& s : kSeed)
            db->Execute(QStringLiteral("INSERT INTO Channels (ZoneID, ChanName, Freq) VALUES (?, ?, ?)"),
                        {s.zone, QString::fromUtf8(s.name), s.freq});
    }

    // ChanID of every row from the current one to EOF.
    static std::vector<qlonglong> Walk(dao::Recordset& rs, const QString& field = QStringLiteral("ChanID"))
    {
        // Starts at the current row, without a MoveFirst, and leaves the set at EOF. Values go
        // through toLongLong, so 154.0 gives 154 and a text that is no number gives 0; with a name
        // field only the length of the result means something.
        std::vector<qlonglong> ids;
        while (!rs.Eof()) {
            ids.push_back(rs.Field(field).toLongLong());
            rs.MoveNext();
        }
        return ids;
    }

    // The default condition "1" is true for each row, giving the whole table. The condition
    // becomes part of the SQL text, so it is meant for literals written in the tests.
    long Count(const QString& where = QStringLiteral("1"))
    {
        // A new snapshot is opened for each count, so the number tells what the database holds now
        // and does not depend on what another record set has kept.
        auto rs = db->OpenRecordset(QStringLiteral("SELECT ChanID FROM Channels WHERE ") + where, dao::Snapshot);
        return rs->RecordCount();
    }

    QString dir;
    QString path;
    // Record sets held in a test's local variables are destroyed before this member, since a test
    // body ends before its fixture does.
    std::unique_ptr<dao::Database> db;
};

// The derived classes add nothing to the fixture; they only give each group of tests a suite name
// by which it can be selected.
class DaoOpen : public DaoFixture {};
class DaoTable : public DaoFixture {};
class DaoDynaset : public DaoFixture {};
class DaoSql : public DaoFixture {};
class DaoTrans : public DaoFixture {};
class DaoCompact : public DaoFixture {};

QStringList DirEntries(const QString& dir)
{
    // Hidden files are listed too, so a leftover journal or temporary file shows even when its
    // name starts with a dot. Tests compare the whole list with the one database file to show that
    // nothing else remains.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST_F(DaoOpen, KeyAndFileDecideWhatOpens)
{
    // The fixture's connection goes first, so the cases open a file that this test no longer
    // holds, and the search for plain text at the end reads a file that is complete.
    db->Close();
    const QString text = dir + QStringLiteral("/notes.kvd");
    // Forty copies of a 43-byte line make 1720 bytes, more than the 100-byte header of an SQLite
    // file, so the file is refused for its content and not for being too short.
    ASSERT_TRUE(kvtest::WriteFile(text, QByteArray("this is no database at all, just some text\n").repeated(40)));
    const QString empty = dir + QStringLiteral("/empty.kvd");
    ASSERT_TRUE(kvtest::WriteFile(empty, QByteArray()));

    // A number of 0 means the file must open. With a key, content that does not decrypt counts as
    // a wrong password, even for a plain text file; without one, the same content counts as an
    // unknown format. The wrong key differs from the right one in the case of a single letter.
    struct Case {
        const char* what;
        QString file;
        QString key;
        long number;
    } cases[] = {
        {"right key", path, kKey, 0},
        {"wrong key", path, QStringLiteral("Kv4700;'Zq9\"worD"), ErrNo::DbNotValidPassword},
        {"no key for an encrypted file", path, QString(), ErrNo::DbUnrecognizedFormat},
        {"key on a text file", text, kKey, ErrNo::DbNotValidPassword},
        {"no key on a text file", text, QString(), ErrNo::DbUnrecognizedFormat},
        {"empty file", empty, QString(), ErrNo::DbUnrecognizedFormat},
        {"missing file", dir + QStringLiteral("/missing.kvd"), kKey, ErrNo::DbFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both outcomes are checked in one place: an Open that succeeds where an error was
        // expected fails on the comparison with 0, and an error where none was expected fails in
        // the handler.
        try {
            auto opened = dao::Database::Open(c.file, c.key);
            EXPECT_EQ(c.number, 0);
            // Rows are read back because a returned object alone would not show that the key fits
            // the data.
            auto rs = opened->OpenRecordset(QStringLiteral("Zones"));
            EXPECT_EQ(rs->RecordCount(), 3);
            EXPECT_EQ(rs->Field(QStringLiteral("ZoneName")).toString(), QStringLiteral("North"));
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), c.number) << qPrintable(e.description());
            EXPECT_FALSE(e.description().contains(QStringLiteral("Zq9"))) << "the key must not show";
        }
    }
    // The default description is the one the programs show.
    try {
        dao::Database::Open(path, QStringLiteral("nope"));
        ADD_FAILURE() << "wrong key accepted";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Not a valid password."));
    }

    // Create does not open or overwrite a file that is already there, not even when the key is the
    // right one.
    EXPECT_EQ(ErrorOf([&] { dao::Database::Create(path, kKey); }), ErrNo::DbAlreadyExists);
    // Missing parent directories are not made; the error differs from that of a missing file,
    // which is DbFileNotFound.
    EXPECT_EQ(ErrorOf([&] { dao::Database::Create(dir + QStringLiteral("/no/such/dir/x.kvd"), kKey); }),
              ErrNo::DbPathNotValid);
    // Nothing readable in the file: the key really encrypts it.
    EXPECT_FALSE(kvtest::ReadFile(path).contains("Charlie"));
}

TEST_F(DaoOpen, ReadOnlyFileRefusesChangesAndSeveralConnectionsCoexist)
{
    // The third argument opens the file read-only, while the fixture's own connection to the same
    // file stays open for writing.
    auto ro = dao::Database::Open(path, kKey, true);
    auto rs = ro->OpenRecordset(QStringLiteral("Channels"));
    // A plain table opened this way is updatable on a writable connection, so the refusal comes
    // from the connection and not from the source.
    EXPECT_FALSE(rs->Updatable());
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), ErrNo::DbReadOnly);
    // Statements are refused as well as record set edits, which is why the count at the end is
    // still 5.
    EXPECT_EQ(ErrorOf([&] { ro->Execute(QStringLiteral("DELETE FROM Channels")); }), ErrNo::DbReadOnly);

    // A change through one connection shows through another.
    db->Execute(QStringLiteral("UPDATE Channels SET Freq = ? WHERE ChanID = ?"), {160.5, 1});
    // The set has stood on its first row since before the update and is not moved or requeried.
    // The new value must show all the same, so a row it holds has to be given up when another
    // connection writes.
    EXPECT_DOUBLE_EQ(rs->Field(QStringLiteral("Freq")).toDouble(), 160.5);
    EXPECT_EQ(Count(), 5);
}

// Under a file-size limit a little above the working copy's size: a
// commit that would take the file past it fails before anything of it is
// committed, with the limit named, and the data stay as they were; the
// commits that fit go on, however many, as the log starts again before it
// could not take another of them.
TEST_F(DaoOpen, UnderAFileSizeLimitACommitTheFileCannotHoldFailsAndTheOthersGoOn)
{
    // Without this switch there would be no log beside the file, and the log is what the later
    // size check looks at.
    ASSERT_TRUE(db->UseWorkingCopyJournal());
    db->Execute(QStringLiteral("CREATE TABLE Bulk (Id INTEGER PRIMARY KEY, Text TEXT)"));
    const QString walPath = path + QStringLiteral("-wal");
    // The size is taken after Bulk has been created, so the room of 24 KiB is counted from the
    // file as it is just before the limit is set.
    const qint64 size = QFileInfo(path).size();
    // The object lives to the end of the test body, so the commits below all run while it is in
    // place.
    const kvtest::FileSizeLimit limit(static_cast<rlim_t>(size + 24 * 1024));
    ASSERT_TRUE(limit.Active());
    const QString row(200, QLatin1Char('r'));
    // The counter is compared relative to this value, so earlier failures would not disturb the
    // checks.
    const quint64 failuresBefore = db->StorageFailures();
    // Some 100 KiB in one commit: refused at the commit.
    db->BeginTrans();
    // 500 rows of 200 characters are at least 100,000 bytes against 24,576 bytes of room. The
    // inserts themselves must go through: an error raised here would escape the test, as only the
    // commit is wrapped.
    for (int i = 0; i < 500; ++i)
        db->Execute(QStringLiteral("INSERT INTO Bulk (Text) VALUES (?)"), {row});
    const long error = ErrorOf([&] { db->CommitTrans(); });
    EXPECT_EQ(error, plat::ErrNo::DbGeneral);
    // One refused commit counts as one storage failure, however many pages or rows it held.
    EXPECT_EQ(db->StorageFailures(), failuresBefore + 1);
    EXPECT_EQ(db->LastStorageFailure(), QStringLiteral("the file-size limit is reached"));
    // A refused commit leaves the transaction open, so it must be ended by hand. Were it already
    // gone, this call would raise DbCommitWithoutBegin.
    db->Rollback();
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Bulk"))->Field(0).toInt(), 0);
    // Commits of some 4 KiB each, rows replaced: every one is stored.
    for (int round = 0; round < 60; ++round) {
        // Each round stores 20 rows of 200 characters, some 4,000 bytes. Over 60 rounds that is
        // about 240,000 bytes, roughly ten times the room, so the rounds can only succeed if the
        // space in the log is used again.
        SCOPED_TRACE(round);
        db->BeginTrans();
        db->Execute(QStringLiteral("DELETE FROM Bulk"));
        for (int i = 0; i < 20; ++i)
            db->Execute(QStringLiteral("INSERT INTO Bulk (Text) VALUES (?)"), {row});
        // An assertion, not an expectation: after one failed commit the transaction would still be
        // open, and the rounds that follow would say nothing more.
        ASSERT_EQ(ErrorOf([&] { db->CommitTrans(); }), 0) << qPrintable(db->LastStorageFailure());
    }
    // Still the single failure from the large commit, so none of the 60 rounds was counted as one.
    EXPECT_EQ(db->StorageFailures(), failuresBefore + 1);
    // The log is bound by the same limit as the file, so it may not have grown past it even for a
    // moment that outlasts the commits.
    EXPECT_LE(QFileInfo(walPath).size(), size + 24 * 1024);
}

TEST_F(DaoOpen, WorkingCopyJournalKeepsCommitsAndLeavesNothingBehind)
{
    // An open transaction makes the switch raise an error instead of returning false, so the two
    // ways of failing are told apart here and at the read-only connection below.
    db->BeginTrans();
    EXPECT_NE(ErrorOf([&] { db->UseWorkingCopyJournal(); }), 0); // not inside a transaction
    db->Rollback();
    ASSERT_TRUE(db->UseWorkingCopyJournal());
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    rs->Edit();
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("Walrus"));
    rs->Update();
    // The log exists while a connection is open and something has been written; after the last
    // close it must be gone again.
    EXPECT_TRUE(DirEntries(dir).contains(QStringLiteral("radio.kvd-wal")));

    // Another connection, also a read-only one, sees what was committed.
    auto ro = dao::Database::Open(path, kKey, true);
    // A read-only connection cannot switch the journal and says so by returning false, without
    // raising. It still reads the committed name, which may be only in the log so far.
    EXPECT_FALSE(ro->UseWorkingCopyJournal());
    EXPECT_EQ(ro->OpenRecordset(QStringLiteral("Channels"))->Field(QStringLiteral("ChanName")).toString(),
              QStringLiteral("Walrus"));
    // The read-only connection closes before the writable one. The last connection to leave folds
    // the log into the file and removes it, and that takes the right to write.
    ro->Close();
    rs.reset();
    db->Close();
    // A single name in the list shows that neither the log nor its companion file was left.
    EXPECT_EQ(DirEntries(dir), QStringList{QStringLiteral("radio.kvd")});

    // Reopened, read-only first, the data is all there; the file still
    // compacts.
    ro = dao::Database::Open(path, kKey, true);
    EXPECT_EQ(ro->OpenRecordset(QStringLiteral("Channels"))->Field(QStringLiteral("ChanName")).toString(),
              QStringLiteral("Walrus"));
    // Closed before compacting, because CompactDatabase refuses a file that is open in this
    // program, even when it is open read-only.
    ro->Close();
    QString error;
    EXPECT_TRUE(dao::Database::CompactDatabase(path, kKey, &error)) << qPrintable(error);
    // The member is filled again because Count reads through it.
    db = dao::Database::Open(path, kKey);
    EXPECT_EQ(Count(), 5);
}

TEST_F(DaoTable, SeekFindsByIndexAndDrivesEditOrAdd)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"), dao::Table);
    // Seek has no order to search by until an index is chosen, and it does not fall back on the
    // primary key by itself.
    EXPECT_EQ(ErrorOf([&] { rs->Seek(QStringLiteral("="), {1}); }), ErrNo::DbNoCurrentIndex);
    EXPECT_EQ(ErrorOf([&] { rs->SetIndex(QStringLiteral("NoSuchIndex")); }), ErrNo::DbNotAnIndex);
    // The name is looked up among the table's indexes; a text with a quote and a statement behind
    // it is simply a name that is not found.
    EXPECT_EQ(ErrorOf([&] { rs->SetIndex(QStringLiteral("ChanZoneName\"; DROP TABLE Channels; --")); }),
              ErrNo::DbNotAnIndex);

    rs->SetIndex(QStringLiteral("ChanZoneName"));
    EXPECT_EQ(rs->Index(), QStringLiteral("ChanZoneName"));

    // In index order the rows are Alpha 1, Bravo 2, Charlie 3, Delta 4, Echo 5. Fewer keys than
    // columns compare only the leading ones: "<=" with zone 1 alone ends on Bravo, the last of
    // that zone. "Cz" lies between Charlie and Delta, so ">=" gives 4, and ">" from Delta crosses
    // into zone 3 and gives 5.
    struct Case {
        const char* op;
        QVariantList keys;
        qlonglong chanId; // 0: no match
    } cases[] = {
        {"=", {2, QStringLiteral("delta")}, 4}, // the key column is NOCASE
        {"=", {2}, 3},                          // first of the zone in index order
        {"=", {2, QStringLiteral("Zulu")}, 0},
        {"=", {9}, 0},
        {">=", {2, QStringLiteral("Cz")}, 4},
        {">", {2, QStringLiteral("Delta")}, 5},
        {"<", {2, QStringLiteral("Charlie")}, 2},
        {"<=", {1}, 2}, // last of zone 1
        {"<", {1, QStringLiteral("Alpha")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + QVariant(c.keys).toStringList().join(u',').toStdString());
        // The returned value and NoMatch must say the same thing, so callers may use either.
        const bool found = rs->Seek(QString::fromLatin1(c.op), c.keys);
        EXPECT_EQ(found, c.chanId != 0);
        EXPECT_EQ(rs->NoMatch(), c.chanId == 0);
        if (c.chanId) {
            EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), c.chanId);
        } else {
            // A missed Seek leaves the set at EOF with no current record. This differs from the
            // Find methods, which stay where they were on a miss.
            EXPECT_TRUE(rs->Eof());
            EXPECT_EQ(ErrorOf([&] { rs->Field(QStringLiteral("ChanID")); }), ErrNo::DbNoCurrentRecord);
        }
    }
    // The operator has to be one of the known ones, and there may not be more key values than the
    // index has columns, here two.
    EXPECT_EQ(ErrorOf([&] { rs->Seek(QStringLiteral("=="), {1}); }), ErrNo::DbInvalidArgument);
    EXPECT_EQ(ErrorOf([&] { rs->Seek(QStringLiteral("="), {1, QStringLiteral("a"), 3}); }), ErrNo::DbInvalidArgument);

    // Walking from a Seek follows the index order.
    rs->Seek(QStringLiteral("="), {1});
    // Seek positions the set but does not filter it: starting from the first row of zone 1, the
    // walk runs on through zones 2 and 3 to the end.
    EXPECT_EQ(Walk(*rs), (std::vector<qlonglong>{1, 2, 3, 4, 5}));

    // Store static data: change what is there, add what is missing.
    const Seed data[] = {{2, "CHARLIE", 163.0}, {3, "Foxtrot", 166.0}, {1, "Alpha", 161.0}, {3, "Golf", 167.0}};
    // Two of the four entries exist already and two do not, so the table grows from 5 rows to 7.
    // "CHARLIE" finds the stored "Charlie" because the index ignores case.
    for (const auto& s : data) {
        rs->Seek(QStringLiteral("="), {s.zone, QString::fromUtf8(s.name)});
        if (rs->NoMatch()) {
            // The key fields are filled in only for a new row. A found row gets its frequency
            // alone, which is why its stored spelling survives.
            rs->AddNew();
            (*rs)[QStringLiteral("ZoneID")] = s.zone;
            (*rs)[QStringLiteral("ChanName")] = QString::fromUtf8(s.name);
        } else {
            rs->Edit();
        }
        (*rs)[QStringLiteral("Freq")] = s.freq;
        rs->Update();
    }
    EXPECT_EQ(Count(), 7);
    // The set's own count has to grow together with the table's, without being opened again.
    EXPECT_EQ(rs->RecordCount(), 7);
    // Delta is in this list though it was not in the data: its old frequency shows that the edits
    // reached only the rows that were sought.
    struct Expect {
        int zone;
        const char* name;
        double freq;
    } expected[] = {{2, "Charlie", 163.0}, {3, "Foxtrot", 166.0}, {1, "Alpha", 161.0}, {3, "Golf", 167.0}, {2, "Delta", 154.0}};
    for (const auto& e : expected) {
        ASSERT_TRUE(rs->Seek(QStringLiteral("="), {e.zone, QString::fromUtf8(e.name)})) << e.name;
        EXPECT_DOUBLE_EQ(rs->Field(QStringLiteral("Freq")).toDouble(), e.freq) << e.name;
    }
    // The stored spelling of an existing key is kept.
    rs->Seek(QStringLiteral("="), {2, QStringLiteral("charlie")});
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Charlie"));

    // "PrimaryKey" names the primary key even when it is the rowid.
    rs->SetIndex(QStringLiteral("PrimaryKey"));
    // A primary key that is the rowid has no index object of its own in SQLite, so this name has
    // to be resolved specially.
    ASSERT_TRUE(rs->Seek(QStringLiteral("="), {4}));
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Delta"));

    // Opened without a type, a table name gives a set that supports neither SetIndex nor Seek. The
    // Table type in turn accepts a table's name only and refuses a SELECT over the same table.
    auto dyn = db->OpenRecordset(QStringLiteral("Channels"));
    EXPECT_EQ(ErrorOf([&] { dyn->SetIndex(QStringLiteral("ChanZoneName")); }), ErrNo::DbNotSupported);
    EXPECT_EQ(ErrorOf([&] { dyn->Seek(QStringLiteral("="), {1}); }), ErrNo::DbNotSupported);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(QStringLiteral("SELECT * FROM Channels"), dao::Table); }),
              ErrNo::DbOperationInvalid);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(QStringLiteral("Frequencies"), dao::Table); }), ErrNo::DbTableNotFound);
}

TEST_F(DaoTable, SeesRowsAddedElsewhereWhenPositionedAnew)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"), dao::Table);
    rs->SetIndex(QStringLiteral("ChanZoneName"));
    // Written past the record set, which therefore cannot know of the row from its own
    // bookkeeping.
    db->Execute(QStringLiteral("INSERT INTO Channels (ZoneID, ChanName) VALUES (1, 'Aardvark')"));
    // Positioning anew is what makes the set read its rows again. In zone 1 the new name sorts
    // before Alpha, so it must now come first.
    rs->MoveFirst();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Aardvark"));
    EXPECT_EQ(rs->RecordCount(), 6);
    db->Execute(QStringLiteral("DELETE FROM Channels WHERE ZoneID = 3"));
    rs->MoveLast();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Delta"));
    // Six rows less Echo, the one channel of zone 3, leave five.
    EXPECT_EQ(rs->RecordCount(), 5);
    db->Execute(QStringLiteral("INSERT INTO Channels (ZoneID, ChanName) VALUES (2, 'Bear')"));
    ASSERT_TRUE(rs->Seek(QStringLiteral("="), {2, QStringLiteral("Bear")}));
    // Bear sorts before Charlie in zone 2. Stepping on to Charlie shows that the row was placed by
    // the index and not put at the end.
    rs->MoveNext();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Charlie"));
}

namespace {

// Calls in groups, the index ordering the groups down and the names up
// without regard to case (neither unique): NULLs, ties and a DESC column.
const char* const kCallsSchema = R"sql(
    CREATE TABLE Calls (CallID INTEGER PRIMARY KEY, Grp INTEGER, Name TEXT COLLATE NOCASE);
    CREATE INDEX ByGroupName ON Calls (Grp DESC, Name);
    INSERT INTO Calls (Grp, Name) VALUES (2, 'kilo'), (1, 'Lima'), (3, NULL), (2, 'Echo');
)sql";

// The rowids of a table set in its own order, read without positioning it
// anew (which would read its rows again).
std::vector<qlonglong> RowsAsHeld(dao::Recordset& rs)
{
    std::vector<qlonglong> ids;
    // Positions count from 0. SetAbsolutePosition moves within the rows the set already holds, so
    // this shows its own idea of the order, mistakes included. An empty set gives an empty list.
    for (long i = 0; i < rs.RecordCount(); ++i) {
        rs.SetAbsolutePosition(i);
        ids.push_back(rs.Bookmark().toLongLong());
    }
    return ids;
}

// The same, of a set opened afresh on the index.
std::vector<qlonglong> RowsReopened(dao::Database& db, const QString& table, const QString& index)
{
    // A second set reads the order from the database itself, which makes it the measure for what
    // the first set worked out on its own.
    auto rs = db.OpenRecordset(table, dao::Table);
    rs->SetIndex(index);
    std::vector<qlonglong> ids;
    // There is no MoveFirst: the loop relies on SetIndex leaving the set on its first row.
    for (; !rs->Eof(); rs->MoveNext())
        ids.push_back(rs->Bookmark().toLongLong());
    return ids;
}

} // namespace

TEST_F(DaoTable, AddedRowsTakeTheirPlaceInIndexOrder)
{
    // The starting order by CallID is 3, 4, 1, 2: group 3 with its NULL name, then Echo and kilo
    // of group 2, then Lima of group 1.
    db->ExecuteScript(QString::fromUtf8(kCallsSchema));
    auto rs = db->OpenRecordset(QStringLiteral("Calls"), dao::Table);
    rs->SetIndex(QStringLiteral("ByGroupName"));
    // The steps build on one another and cannot be reordered freely: the positions to delete refer
    // to the rows as the steps before have left them. At the deletion of position 8, for example,
    // there are nine rows, so that position is the last.
    struct Step {
        const char* what;
        QVariant grp;  // added row (invalid: NULL); ignored for a delete
        QVariant name;
        // Any value from 0 up makes the step a deletion; -1 makes it an insertion.
        int deleteAt = -1; // the position deleted instead
    } steps[] = {
        {"between two names of a group", 2, QStringLiteral("golf")},
        {"a name in another case ties, after it", 2, QStringLiteral("ECHO")},
        {"a new highest group goes first", 9, QStringLiteral("a")},
        {"a NULL name first of its group", 1, QVariant()},
        {"a NULL group last", QVariant(), QStringLiteral("zulu")},
        {"delete the first row", {}, {}, 0},
        {"delete in the middle", {}, {}, 3},
        {"after the deletions", 3, QStringLiteral("bravo")},
        {"a NULL group before the other one", QVariant(), QStringLiteral("alpha")},
        {"delete the last row", {}, {}, 8},
        {"the lowest group", 0, QStringLiteral("x")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.deleteAt >= 0) {
            rs->SetAbsolutePosition(step.deleteAt);
            rs->Delete();
        } else {
            // After the first insertion the order is 3, 4, 5, 1, 2: golf falls between Echo and
            // kilo. ECHO then ties with Echo, and the higher rowid puts it behind, giving 3, 4, 6,
            // 5, 1, 2.
            rs->AddNew();
            rs->SetField(QStringLiteral("Grp"), step.grp);
            rs->SetField(QStringLiteral("Name"), step.name);
            rs->Update();
        }
        // Compared after each step, so that the trace names the first one that goes wrong. NULL
        // groups must be last, because the index runs down and SQLite takes NULL as the smallest
        // value.
        EXPECT_EQ(RowsAsHeld(*rs), RowsReopened(*db, QStringLiteral("Calls"), QStringLiteral("ByGroupName")));
    }
    // Without an index the set is in rowid order: a row given a rowid below
    // the others goes first.
    auto byRowid = db->OpenRecordset(QStringLiteral("Channels"), dao::Table);
    // The rowid is given explicitly and is negative, so the row belongs at the front; a set that
    // simply appended new rows would show it last.
    byRowid->AddNew();
    byRowid->SetField(QStringLiteral("ChanID"), -5);
    byRowid->SetField(QStringLiteral("ZoneID"), 1);
    byRowid->Update();
    EXPECT_EQ(RowsAsHeld(*byRowid), (std::vector<qlonglong>{-5, 1, 2, 3, 4, 5}));
}

TEST_F(DaoTable, AnAddedRowLeavesTheCurrentRowAndEofWhereTheyWere)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"), dao::Table);
    rs->SetIndex(QStringLiteral("ChanZoneName"));
    // Delta is at position 3 at first. The rows added below land on either side of it, and the
    // current row must remain Delta and not the third position.
    ASSERT_TRUE(rs->Seek(QStringLiteral("="), {2, QStringLiteral("Delta")}));
    rs->AddNew(); // before the current row
    rs->SetField(QStringLiteral("ZoneID"), 1);
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("Aardvark"));
    rs->Update();
    rs->AddNew(); // right after it
    rs->SetField(QStringLiteral("ZoneID"), 2);
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("Dingo"));
    rs->Update();
    // AddNew does not make the new row current, so its id is fetched through LastModified.
    const qlonglong dingo = rs->LastModified().toLongLong();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Delta"));
    // Position 3 became 4 because Aardvark went in before Delta; Dingo, added behind it, does not
    // change the number.
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    rs->MoveNext();
    // The neighbour is the row just added: Dingo sorts after Delta and before Echo of zone 3.
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), dingo);

    // A miss leaves no current row; a row added then keeps it so.
    EXPECT_FALSE(rs->Seek(QStringLiteral("="), {7}));
    rs->AddNew();
    rs->SetField(QStringLiteral("ZoneID"), 0);
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("Zero"));
    rs->Update();
    EXPECT_TRUE(rs->Eof());
    // The five seeded rows and the three added by this set.
    EXPECT_EQ(rs->RecordCount(), 8);
    // After a delete the row that followed the deleted one comes next,
    // also when a row was added before it.
    ASSERT_TRUE(rs->Seek(QStringLiteral("="), {1, QStringLiteral("Bravo")}));
    // The place of the deleted row is remembered as a gap. Adding "Aa" in front of it shifts the
    // positions by one, and the gap must shift along, or MoveNext would give Alpha again instead
    // of Charlie.
    rs->Delete();
    rs->AddNew();
    rs->SetField(QStringLiteral("ZoneID"), 1);
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("Aa"));
    rs->Update();
    rs->MoveNext();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Charlie"));
}

TEST_F(DaoTable, WritesItDidNotMakeItselfAreReadAgain)
{
    db->ExecuteScript(QString::fromUtf8(kCallsSchema));
    // Each of these objects makes the table differ from what a set would expect of its own write:
    // a conflict clause that deletes another row, a trigger that adds one, and a trigger that
    // refuses a change.
    db->ExecuteScript(QStringLiteral(R"sql(
        CREATE TABLE Keys (Name TEXT UNIQUE ON CONFLICT REPLACE, Value INTEGER);
        CREATE INDEX KeyValue ON Keys (Value);
        INSERT INTO Keys VALUES ('a', 1), ('b', 2), ('c', 3);
        -- Every call of group 5 brings a twin of group 4.
        CREATE TRIGGER Twin AFTER INSERT ON Calls WHEN new.Grp = 5
        BEGIN INSERT INTO Calls (Grp, Name) VALUES (4, new.Name); END;
        -- A call may not be renamed "refused".
        CREATE TRIGGER Refuse BEFORE UPDATE OF Name ON Calls WHEN new.Name = 'refused'
        BEGIN SELECT RAISE(ABORT, 'this name is refused'); END;
    )sql"));
    auto rs = db->OpenRecordset(QStringLiteral("Calls"), dao::Table);
    rs->SetIndex(QStringLiteral("ByGroupName"));
    const auto expectAsReopened = [&] {
        // MoveFirst comes before the comparison because it is the call that lets the set notice
        // foreign writes; RowsAsHeld alone would show what is kept.
        rs->MoveFirst(); // positioned anew
        EXPECT_EQ(RowsAsHeld(*rs), RowsReopened(*db, QStringLiteral("Calls"), QStringLiteral("ByGroupName")));
    };
    {
        SCOPED_TRACE("a trigger adds a row");
        rs->AddNew();
        rs->SetField(QStringLiteral("Grp"), 5);
        rs->SetField(QStringLiteral("Name"), QStringLiteral("twin"));
        rs->Update();
        expectAsReopened();
        // Four rows at the start, the added one of group 5 and its twin in group 4.
        EXPECT_EQ(rs->RecordCount(), 6);
    }
    {
        SCOPED_TRACE("a rollback takes the added row back");
        db->BeginTrans();
        rs->AddNew();
        rs->SetField(QStringLiteral("Grp"), 7);
        rs->Update();
        // The set has already taken the added row into its list when the rollback undoes it, so
        // its own bookkeeping is out of date and has to be dropped.
        db->Rollback();
        expectAsReopened();
        EXPECT_EQ(rs->RecordCount(), 6);
    }
    {
        SCOPED_TRACE("a refused edit changes nothing");
        ASSERT_TRUE(rs->Seek(QStringLiteral("="), {2, QStringLiteral("kilo")}));
        rs->Edit();
        rs->SetField(QStringLiteral("Name"), QStringLiteral("refused"));
        // Caught here and not through ErrorOf because the message of the trigger has to reach the
        // caller inside the description.
        try {
            rs->Update();
            ADD_FAILURE() << "the trigger did not refuse the name";
        } catch (const plat::VbError& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("this name is refused"))) << qPrintable(e.description());
        }
        // A refused Update keeps the edit pending with its values. Until CancelUpdate the field
        // would go on showing the refused name.
        EXPECT_EQ(rs->EditMode(), dao::EditInProgress);
        rs->CancelUpdate();
        EXPECT_EQ(rs->Field(QStringLiteral("Name")).toString(), QStringLiteral("kilo"));
        expectAsReopened();
    }
    {
        SCOPED_TRACE("an edit of the key moves the row");
        ASSERT_TRUE(rs->Seek(QStringLiteral("="), {1, QStringLiteral("Lima")}));
        rs->Edit();
        // Lima moves from group 1 to group 8. Groups run downward, so the row goes from the end to
        // the very front.
        rs->SetField(QStringLiteral("Grp"), 8);
        rs->Update();
        expectAsReopened();
    }
    {
        SCOPED_TRACE("an added row replaces the one of the same name");
        auto keys = db->OpenRecordset(QStringLiteral("Keys"), dao::Table);
        keys->SetIndex(QStringLiteral("KeyValue"));
        keys->AddNew();
        keys->SetField(QStringLiteral("Name"), QStringLiteral("b"));
        keys->SetField(QStringLiteral("Value"), 0);
        // The clause REPLACE deletes the old row 'b' with value 2 and stores the new one with 0.
        // One row goes and one comes, so the count stays at 3 and the values are 0, 1 and 3.
        keys->Update();
        // The Seek makes the set read again and stands on the lowest value, so the walk below
        // starts at the first row.
        ASSERT_TRUE(keys->Seek(QStringLiteral(">="), {0}));
        EXPECT_EQ(keys->RecordCount(), 3);
        EXPECT_EQ(Walk(*keys, QStringLiteral("Value")), (std::vector<qlonglong>{0, 1, 3}));
    }
    {
        SCOPED_TRACE("a write to another table leaves the rows as read");
        ASSERT_TRUE(rs->Seek(QStringLiteral("="), {2, QStringLiteral("kilo")}));
        // Taken after a Seek, so that the set has already read whatever was pending and the
        // counter moves only for what follows.
        const long reads = plat::dao::testing::TableSetReads();
        auto keys = db->OpenRecordset(QStringLiteral("Keys"), dao::Table);
        keys->AddNew();
        keys->SetField(QStringLiteral("Name"), QStringLiteral("d"));
        keys->SetField(QStringLiteral("Value"), 4);
        keys->Update();
        // Opening and writing the Keys set may read as well. That share is measured by itself, so
        // the next check can tell whether the Calls set has read anything.
        const long keysRead = plat::dao::testing::TableSetReads() - reads; // the Keys set's own
        ASSERT_TRUE(rs->Seek(QStringLiteral("="), {2, QStringLiteral("kilo")}));
        // Nothing was added by the second Seek: a write to an unrelated table must not cost the
        // set a new reading of its rows.
        EXPECT_EQ(plat::dao::testing::TableSetReads() - reads, keysRead);
        expectAsReopened();
    }
    {
        SCOPED_TRACE("a trigger on another table writes into this one");
        // Now the same insert into Keys does reach Calls, through a trigger. Deciding by the name
        // of the written table alone would miss it.
        db->ExecuteScript(QStringLiteral(R"sql(
            CREATE TRIGGER KeyCall AFTER INSERT ON Keys
            BEGIN INSERT INTO Calls (Grp, Name) VALUES (3, new.Name); END;
        )sql"));
        const long before = rs->RecordCount();
        auto keys = db->OpenRecordset(QStringLiteral("Keys"), dao::Table);
        keys->AddNew();
        keys->SetField(QStringLiteral("Name"), QStringLiteral("e"));
        keys->SetField(QStringLiteral("Value"), 5);
        keys->Update();
        // The Seek finds a row that neither this set nor a statement naming Calls has written.
        ASSERT_TRUE(rs->Seek(QStringLiteral("="), {3, QStringLiteral("e")}));
        EXPECT_EQ(rs->RecordCount(), before + 1);
        expectAsReopened();
        // Taken away at the end so that later inserts into Keys leave Calls alone.
        db->Execute(QStringLiteral("DROP TRIGGER KeyCall"));
    }
}

TEST_F(DaoTable, TwoTablesHoldAnIndexOfTheSameName)
{
    db->ExecuteScript(QStringLiteral(R"sql(
        CREATE INDEX "Channels:ByName" ON Channels (ChanName);
        CREATE INDEX "Zones:ByName" ON Zones (ZoneName);
    )sql"));
    auto channels = db->OpenRecordset(QStringLiteral("Channels"), dao::Table);
    auto zones = db->OpenRecordset(QStringLiteral("Zones"), dao::Table);
    // Index names are unique within a whole SQLite database, so the two indexes carry their
    // table's name and a colon in front. SetIndex accepts the part after the colon, in any case,
    // and picks the one that belongs to the set's own table.
    channels->SetIndex(QStringLiteral("byname"));
    zones->SetIndex(QStringLiteral("ByName"));
    ASSERT_TRUE(channels->Seek(QStringLiteral("="), {QStringLiteral("Delta")}));
    EXPECT_EQ(channels->Field(QStringLiteral("ChanID")).toLongLong(), 4);
    ASSERT_TRUE(zones->Seek(QStringLiteral("="), {QStringLiteral("South")}));
    EXPECT_EQ(zones->Field(QStringLiteral("ZoneID")).toLongLong(), 2);
    // Only the table's own index answers to the short name.
    EXPECT_EQ(ErrorOf([&] { zones->SetIndex(QStringLiteral("Channels:ByName")); }), ErrNo::DbNotAnIndex);
}

TEST_F(DaoTable, UniqueIndexRefusesDuplicatesAndKeepsTheEdit)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"), dao::Table);
    // Adding needs no index chosen; the unique index is enforced by the database whether the set
    // uses it or not.
    rs->AddNew();
    rs->SetField(QStringLiteral("ZoneID"), 1);
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("ALPHA")); // NOCASE: same key as "Alpha"
    try {
        rs->Update();
        ADD_FAILURE() << "duplicate accepted";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), ErrNo::DbDuplicateKey);
        // The source is checked besides the number, so the error is known to be raised as the
        // record set's own.
        EXPECT_EQ(e.source(), QStringLiteral("DAO.Recordset"));
    }
    // The failed Update leaves the new row pending: fix it and store it.
    EXPECT_EQ(rs->EditMode(), dao::EditAdd);
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("Alpha 2"));
    rs->Update();
    EXPECT_EQ(Count(), 6);

    rs->MoveFirst();
    rs->Edit();
    // The first row is Alpha of zone 1. Renamed to "bravo" it collides with Bravo of the same
    // zone, as case does not count.
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("bravo"));
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), ErrNo::DbDuplicateKey);
    // Gives up the pending values, so the field shows the stored name again.
    rs->CancelUpdate();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Alpha"));

    // Fields may be set, and Update called, only between Edit or AddNew and the end of that edit.
    EXPECT_EQ(ErrorOf([&] { rs->SetField(QStringLiteral("ZoneID"), 2); }), ErrNo::DbUpdateWithoutEdit);
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), ErrNo::DbUpdateWithoutEdit);
    EXPECT_EQ(ErrorOf([&] {
                  db->Execute(QStringLiteral("INSERT INTO Channels (ZoneID, ChanName) VALUES (?, ?)"),
                              {2, QStringLiteral("Delta")});
              }),
              ErrNo::DbDuplicateKey);
    // A taken primary key gives the same number as a taken unique index, so callers need to handle
    // one case only.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Channels (ChanID, ZoneID) VALUES (3, 9)")); }),
              ErrNo::DbDuplicateKey);
    // ZoneID is NOT NULL and has no default, so leaving it out is reported as a required field and
    // not as a duplicate.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Channels (ChanName) VALUES ('x')")); }),
              ErrNo::DbFieldRequired);
    // Five seeded rows and "Alpha 2"; none of the refused writes left anything behind.
    EXPECT_EQ(Count(), 6);
}

TEST_F(DaoDynaset, NavigationStopsAtTheEndsWithNoCurrentRecord)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_FALSE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 1);

    rs->MoveLast();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 5);
    // The step past the last row is allowed once and reaches EOF. A further MoveNext from there is
    // an error, and so are reading, editing, deleting and taking a bookmark.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    // Positions count from 0, so -1 stands for having no current record.
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    EXPECT_EQ(ErrorOf([&] { rs->Field(QStringLiteral("ChanID")); }), ErrNo::DbNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->Bookmark(); }), ErrNo::DbNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), ErrNo::DbNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->Delete(); }), ErrNo::DbNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), ErrNo::DbNoCurrentRecord);
    // From EOF the step back gives the last row, and from BOF the step forward gives the first:
    // the ends behave as places beside the rows.
    rs->MovePrevious();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 5);

    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(ErrorOf([&] { rs->MovePrevious(); }), ErrNo::DbNoCurrentRecord);
    rs->MoveNext();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 1);

    rs->Move(3);
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 4);
    const QVariant mark = rs->Bookmark();
    // A long jump stops at the end and raises nothing. From position 3, ten back gives BOF; from
    // BOF, ten forward gives EOF in a set of five.
    rs->Move(-10);
    EXPECT_TRUE(rs->Bof());
    rs->Move(10);
    EXPECT_TRUE(rs->Eof());
    // A bookmark works even from EOF, where there is no current record to start from.
    rs->SetBookmark(mark);
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 4);
    // Both a row that is not in the set and an invalid value are refused, with the same number.
    EXPECT_EQ(ErrorOf([&] { rs->SetBookmark(QVariant(qlonglong(999))); }), ErrNo::DbInvalidBookmark);
    EXPECT_EQ(ErrorOf([&] { rs->SetBookmark(QVariant()); }), ErrNo::DbInvalidBookmark);
    rs->SetAbsolutePosition(1);
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Bravo"));
    // With five rows the valid positions are 0 to 4.
    EXPECT_EQ(ErrorOf([&] { rs->SetAbsolutePosition(5); }), ErrNo::DbInvalidArgument);

    // An empty set is at BOF and EOF at once. Even MoveFirst raises then, so callers must look at
    // Eof before moving.
    auto none = db->OpenRecordset(QStringLiteral("SELECT * FROM Channels WHERE ZoneID = ?"), dao::Dynaset, {99});
    EXPECT_TRUE(none->Bof());
    EXPECT_TRUE(none->Eof());
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_EQ(ErrorOf([&] { none->MoveFirst(); }), ErrNo::DbNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { none->MoveNext(); }), ErrNo::DbNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { none->Field(QStringLiteral("ChanID")); }), ErrNo::DbNoCurrentRecord);
}

TEST_F(DaoDynaset, FieldsByNameInTableOrder)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    EXPECT_EQ(rs->Fields(), (QStringList{QStringLiteral("ChanID"), QStringLiteral("ZoneID"), QStringLiteral("ChanName"),
                                         QStringLiteral("Freq")}));
    // Names are matched without regard to case, and numbers count from 0, so 2 is ChanName.
    EXPECT_EQ(rs->Field(QStringLiteral("channame")).toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(rs->Field(2).toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(QVariant((*rs)[QStringLiteral("CHANID")]).toLongLong(), 1);
    EXPECT_EQ(ErrorOf([&] { rs->Field(QStringLiteral("ChanNum")); }), ErrNo::DbItemNotFound);
    EXPECT_EQ(ErrorOf([&] { rs->Field(7); }), ErrNo::DbItemNotFound);

    // During an edit the fields read the pending values.
    rs->Edit();
    // An invalid QVariant stands for Null, and it can be read back from the pending edit before
    // anything is stored.
    rs->SetField(QStringLiteral("Freq"), QVariant());
    EXPECT_FALSE(rs->Field(QStringLiteral("Freq")).isValid());
    rs->Update();
    EXPECT_FALSE(rs->Field(QStringLiteral("Freq")).isValid()); // Null reads back as Null
    // Asking the database itself shows that a real NULL was stored, not an empty text or zero.
    EXPECT_EQ(Count(QStringLiteral("Freq IS NULL")), 1);
}

TEST_F(DaoDynaset, DeleteWhileWalkingEmptiesTheSet)
{
    // The last member is the number of channels that remain in the table: the third source covers
    // the two rows of zone 2 and so leaves three.
    struct Case {
        const char* source;
        dao::RecordsetType type;
        QVariantList params;
        long left;
    } cases[] = {
        {"Channels", dao::Dynaset, {}, 0},
        {"Channels", dao::Table, {}, 0},
        {"SELECT * FROM Channels WHERE ZoneID = ? ORDER BY ChanName DESC", dao::Dynaset, {2}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Rebuilds the five channels, as the round before has deleted some or all of them.
        SetUp();
        auto rs = db->OpenRecordset(QString::fromLatin1(c.source), c.type, c.params);
        rs->MoveFirst();
        while (!rs->Eof()) {
            rs->Delete();
            // Deleting the last remaining row does not bring EOF by itself. The loop ends only
            // because MoveNext is called after each deletion.
            EXPECT_FALSE(rs->Eof());
            EXPECT_EQ(ErrorOf([&] { rs->Field(QStringLiteral("ChanID")); }), ErrNo::DbNoCurrentRecord);
            rs->MoveNext();
        }
        EXPECT_EQ(rs->RecordCount(), 0);
        EXPECT_EQ(Count(), c.left);
    }
}

TEST_F(DaoDynaset, DeleteThenMoveGoesToTheNeighbours)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    rs->Move(2); // ChanID 3
    // The place of the deleted row stays as a gap between rows 2 and 4. Moving back and then
    // forward therefore gives 2 and 4, with nothing skipped or seen twice.
    rs->Delete();
    rs->MovePrevious();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 2);
    rs->MoveNext();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 4);
    EXPECT_EQ(rs->RecordCount(), 4);
    rs->MoveLast();
    rs->Delete();
    // Behind a deleted last row there is nothing, so the step goes to EOF without raising.
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
}

TEST_F(DaoDynaset, AddNewAppendsTheRowAndKeepsTheCurrentOne)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Channels WHERE ZoneID = ?"), dao::Dynaset, {2});
    // A parameter and a WHERE clause do not make a query over one table read-only.
    ASSERT_TRUE(rs->Updatable());
    rs->MoveNext(); // Delta
    rs->AddNew();
    rs->SetField(QStringLiteral("ZoneID"), 7); // outside the WHERE: still part of this set
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("Hotel"));
    // During AddNew a field not set yet reads as Null and does not show the value of the row that
    // was current.
    EXPECT_FALSE(rs->Field(QStringLiteral("Freq")).isValid());
    rs->Update();
    // After Update the set is back on Delta, where it stood before AddNew.
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Delta"));
    EXPECT_EQ(rs->RecordCount(), 3);

    // LastModified holds the bookmark of the row written last, which is the way to reach a row
    // just added.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Hotel"));
    const qlonglong newId = rs->Field(QStringLiteral("ChanID")).toLongLong();
    EXPECT_EQ(newId, 6);
    rs->MoveFirst();
    // Charlie and Delta matched the query; Hotel is at the end because it was added there, not
    // because of its zone.
    EXPECT_EQ(Walk(*rs), (std::vector<qlonglong>{3, 4, 6}));

    // Adding at EOF leaves the set at EOF.
    rs->AddNew();
    // The walk just before has left the set at EOF, which is the state this part needs.
    rs->SetField(QStringLiteral("ZoneID"), 2);
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("India"));
    rs->Update();
    EXPECT_TRUE(rs->Eof());
    rs->MovePrevious();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("India"));

    // Moving abandons a pending AddNew.
    rs->AddNew();
    rs->SetField(QStringLiteral("ZoneID"), 2);
    rs->MoveFirst();
    EXPECT_EQ(rs->EditMode(), dao::EditNone);
    // Five seeded channels, Hotel and India; the row begun and left by MoveFirst was not stored.
    EXPECT_EQ(Count(), 7);
}

TEST_F(DaoDynaset, FindIgnoresCaseAndKeepsThePositionOnAMiss)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    // The name equals Alpha apart from case, but it is in zone 3, so the unique index lets it in.
    // It gets ChanID 6.
    db->Execute(QStringLiteral("INSERT INTO Channels (ZoneID, ChanName, Freq) VALUES (3, 'ALPHA', 156)"));
    // The set's rows were fixed when it was opened, so the search would not meet the new row
    // without this.
    rs->Requery();

    EXPECT_TRUE(rs->FindFirst(QStringLiteral("ChanName"), QStringLiteral("alpha")));
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 1);
    EXPECT_TRUE(rs->FindNext(QStringLiteral("channame"), QStringLiteral("aLpHa")));
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 6);
    // FindNext starts behind the current row and does not wrap round to the beginning, so Alpha in
    // row 1 is not found again.
    EXPECT_FALSE(rs->FindNext(QStringLiteral("ChanName"), QStringLiteral("alpha")));
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 6); // still there
    // The search back starts before row 6 and reaches row 1; the success also clears NoMatch from
    // the miss.
    EXPECT_TRUE(rs->FindPrevious(QStringLiteral("ChanName"), QStringLiteral("ALPHA")));
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 1);
    EXPECT_FALSE(rs->NoMatch());

    EXPECT_TRUE(rs->FindLast(QStringLiteral("ZoneID"), 2));
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 4);
    EXPECT_TRUE(rs->FindFirst(QStringLiteral("Freq"), QStringLiteral("153"))); // text against a number
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 3);
    EXPECT_FALSE(rs->FindFirst(QStringLiteral("ChanName"), QVariant())); // Null matches nothing
    EXPECT_EQ(ErrorOf([&] { rs->FindFirst(QStringLiteral("Nope"), 1); }), ErrNo::DbItemNotFound);

    // The function gets the record set placed on the row in question and reads from it.
    // Frequencies above 153.5 are 154, 155 and 156, in rows 4, 5 and 6.
    auto above = [](const dao::Recordset& r) { return r.Field(QStringLiteral("Freq")).toDouble() > 153.5; };
    EXPECT_TRUE(rs->FindFirst(above));
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 4);
    EXPECT_TRUE(rs->FindNext(above));
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 5);
    EXPECT_TRUE(rs->FindLast(above));
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 6);
    // Though the function is tried on the rows one after another, a miss ends with the set where
    // it was before, on row 6.
    EXPECT_FALSE(rs->FindFirst([](const dao::Recordset&) { return false; }));
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 6);
}

TEST_F(DaoDynaset, CloneMovesOnItsOwnAndSharesRowsAndBookmarks)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    rs->MoveLast();
    // The clone has the rows but no position of its own yet, so reading a field fails until it is
    // moved.
    auto twin = rs->Clone();
    EXPECT_EQ(twin->RecordCount(), 5);
    EXPECT_EQ(ErrorOf([&] { twin->Field(QStringLiteral("ChanID")); }), ErrNo::DbNoCurrentRecord);
    twin->MoveFirst();
    twin->MoveNext();
    EXPECT_EQ(twin->Field(QStringLiteral("ChanID")).toLongLong(), 2);
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 5);

    // Bookmarks carry over; an edit through one shows in the other.
    rs->SetBookmark(twin->Bookmark());
    twin->Edit();
    twin->SetField(QStringLiteral("ChanName"), QStringLiteral("Bravissimo"));
    // Both sets stand on row 2 by now. The original must give the new name without being moved or
    // requeried.
    twin->Update();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Bravissimo"));

    // A row deleted through the clone is gone from under the original.
    twin->Delete();
    EXPECT_EQ(ErrorOf([&] { rs->Field(QStringLiteral("ChanName")); }), ErrNo::DbRecordDeleted);
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), ErrNo::DbRecordDeleted);
    // The counts differ on purpose of use: the set that deleted the row has taken it out of its
    // list, while the other keeps the place and reports the row as deleted when it is read.
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(twin->RecordCount(), 4);
    // Leaving a place whose row is gone works as usual and reaches the next row.
    rs->MoveNext();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 3);
    twin->Close();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanID")).toLongLong(), 3);
}

// A field read again gives the row as it is now, whatever changed it since
// the last read: another record set, a statement, a rollback, another
// connection to the file.
// The values of one field in one read: the set's own order and rows, the
// position kept, and the errors of a field read.
TEST_F(DaoDynaset, ValuesOfOneFieldComeInTheSetsOrder)
{
    // ForEachValue hands the values to a function one at a time; they are gathered as texts so
    // that names and numbers can be compared alike.
    const auto valuesOf = [](const dao::Recordset& rs, const QString& field) {
        QStringList seen;
        rs.ForEachValue(field, [&](const QVariant& v) { seen << v.toString(); });
        return seen;
    };
    struct Case {
        const char* source;
        dao::RecordsetType type;
        const char* field;
        QStringList expected;
    };
    const Case cases[] = {
        {"SELECT ChanName, ChanID FROM Channels WHERE ZoneID < 3 ORDER BY ChanName DESC", dao::Dynaset, "ChanName",
         {"Delta", "Charlie", "Bravo", "Alpha"}},
        {"SELECT * FROM Channels ORDER BY Freq DESC", dao::Snapshot, "ChanID", {"5", "4", "3", "2", "1"}},
        {"Channels", dao::Table, "channame", {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}},
        {"SELECT * FROM Channels WHERE ZoneID = 9", dao::Dynaset, "ChanID", {}},
    };
    for (const Case& c : cases) {
        auto rs = db->OpenRecordset(QString::fromLatin1(c.source), c.type);
        EXPECT_EQ(valuesOf(*rs, QString::fromLatin1(c.field)), c.expected) << c.source;
        // An unknown field is an error even for the last source, which has no rows, so the name is
        // checked and not merely looked up when a row comes by.
        EXPECT_EQ(ErrorOf([&] { valuesOf(*rs, QStringLiteral("NoSuchField")); }), ErrNo::DbItemNotFound) << c.source;
    }

    // The position stays; an index of a table set gives the order.
    auto table = db->OpenRecordset(QStringLiteral("Channels"), dao::Table);
    table->SetIndex(QStringLiteral("ChanZoneName"));
    table->MoveFirst();
    // Put on the second row on purpose of the check below, which expects the set to be there still
    // after all values were read.
    table->MoveNext();
    EXPECT_EQ(valuesOf(*table, QStringLiteral("ChanID")), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(table->Field(QStringLiteral("ChanID")).toLongLong(), 2);

    // Values written since show; a row deleted from under the set fails
    // the walk at that row, after the rows before it.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ChanID, Freq FROM Channels ORDER BY ChanID"));
    // Both statements run after the set was opened: row 1 changes its value and row 3 disappears,
    // while the set still has a place for each.
    db->Execute(QStringLiteral("UPDATE Channels SET Freq = 160 WHERE ChanID = 1"));
    db->Execute(QStringLiteral("DELETE FROM Channels WHERE ChanID = 3"));
    QStringList seen;
    // Row 1 gives the new 160 and row 2 its 152. Row 3 then raises the error, so the function has
    // been called exactly twice.
    EXPECT_EQ(ErrorOf([&] { rs->ForEachValue(QStringLiteral("Freq"), [&](const QVariant& v) { seen << v.toString(); }); }),
              ErrNo::DbRecordDeleted);
    EXPECT_EQ(seen, (QStringList{"160", "152"}));
    rs->Close();
    // Any error will do here; what matters is that a closed set does not pass for an empty one.
    EXPECT_NE(ErrorOf([&] { valuesOf(*rs, QStringLiteral("ChanID")); }), 0);
}

TEST_F(DaoDynaset, FieldsReadAgainShowEveryChangeSinceTheLastRead)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    const auto name = [&] { return rs->Field(QStringLiteral("ChanName")).toString(); };
    const QString first = name();
    // Two reads with nothing between them must agree; this is also the state in which a kept row
    // would be used for the later checks.
    EXPECT_EQ(name(), first);

    auto other = db->OpenRecordset(QStringLiteral("Channels"));
    other->Edit();
    other->SetField(QStringLiteral("ChanName"), QStringLiteral("One"));
    other->Update();
    EXPECT_EQ(name(), QStringLiteral("One"));

    // The parameter list may take a value straight from a field, here the id of the row the set
    // stands on.
    db->Execute(QStringLiteral("UPDATE Channels SET ChanName = ? WHERE ChanID = ?"),
                {QStringLiteral("Two"), rs->Field(QStringLiteral("ChanID"))});
    EXPECT_EQ(name(), QStringLiteral("Two"));

    db->BeginTrans();
    rs->Edit();
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("Three"));
    rs->Update();
    EXPECT_EQ(name(), QStringLiteral("Three"));
    // The set made this change itself, so it knows the new name; the rollback must make it forget
    // that name and read the stored one.
    db->Rollback();
    EXPECT_EQ(name(), QStringLiteral("Two"));

    // Changes by another connection do not pass through this Database object, so they have to be
    // noticed from the file.
    auto second = dao::Database::Open(path, kKey);
    second->Execute(QStringLiteral("UPDATE Channels SET ChanName = ? WHERE ChanID = ?"),
                    {QStringLiteral("Four"), rs->Field(QStringLiteral("ChanID"))});
    EXPECT_EQ(name(), QStringLiteral("Four"));
    second->Close();

    // Moving on and back reads each row as it is.
    rs->MoveNext();
    EXPECT_EQ(name(), QStringLiteral("Bravo"));
    rs->MovePrevious();
    EXPECT_EQ(name(), QStringLiteral("Four"));
}

// A table or query opened again takes the shape the file has then: a column
// added, a table dropped and made again with other columns, another
// connection's change of the schema.
TEST_F(DaoSql, OpenedAgainAfterTheSchemaChangedShowsItsShapeThen)
{
    const QString query = QStringLiteral("SELECT * FROM Zones WHERE ZoneID = ?");
    // Opens the source afresh and looks only at the column names. The same text is used for each
    // opening, so anything remembered about a text would come into play.
    const auto fieldsOf = [&](const QString& tableOrSql, dao::RecordsetType type, const QVariantList& params = {}) {
        return db->OpenRecordset(tableOrSql, type, params)->Fields();
    };
    const QStringList before{QStringLiteral("ZoneID"), QStringLiteral("ZoneName")};
    for (int round = 0; round < 2; ++round) { // the second round finds what the first learnt
        EXPECT_EQ(fieldsOf(QStringLiteral("Zones"), dao::Table), before);
        EXPECT_EQ(fieldsOf(query, dao::Dynaset, {1}), before);
        EXPECT_EQ(fieldsOf(query, dao::Snapshot, {1}), before);
    }
    db->Execute(QStringLiteral("ALTER TABLE Zones ADD COLUMN Colour TEXT"));
    // All three kinds of set must show the new column, though the query text has not changed: the
    // star has to be worked out again.
    const QStringList added = before + QStringList{QStringLiteral("Colour")};
    EXPECT_EQ(fieldsOf(QStringLiteral("Zones"), dao::Table), added);
    EXPECT_EQ(fieldsOf(query, dao::Dynaset, {1}), added);
    EXPECT_EQ(fieldsOf(query, dao::Snapshot, {1}), added);

    auto second = dao::Database::Open(path, kKey);
    // The table is dropped and made again by another connection, with fewer columns in another
    // order. Anything remembered here by name or text would now describe a table that no longer
    // exists.
    second->Execute(QStringLiteral("DROP TABLE Zones"));
    second->Execute(QStringLiteral("CREATE TABLE Zones (Code TEXT, ZoneID INTEGER)"));
    second->Execute(QStringLiteral("INSERT INTO Zones VALUES ('N', 7)"));
    second->Close();
    const QStringList remade{QStringLiteral("Code"), QStringLiteral("ZoneID")};
    EXPECT_EQ(fieldsOf(QStringLiteral("Zones"), dao::Dynaset), remade);
    auto rs = db->OpenRecordset(query, dao::Dynaset, {7});
    EXPECT_EQ(rs->Fields(), remade);
    EXPECT_EQ(rs->Field(QStringLiteral("Code")).toString(), QStringLiteral("N"));
    rs->Edit(); // still the updatable set over the table's rows
    rs->SetField(QStringLiteral("Code"), QStringLiteral("S"));
    rs->Update();
    EXPECT_EQ(db->OpenRecordset(query, dao::Snapshot, {7})->Field(QStringLiteral("Code")).toString(), QStringLiteral("S"));

    // A wrong number of values is refused however often the text was opened.
    try {
        // By now this text has been opened many times with one value; a missing value must still
        // be counted and refused.
        db->OpenRecordset(query, dao::Dynaset, {});
        ADD_FAILURE() << "no error for a missing value";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::ErrNo::DbTooFewParameters);
    }
    db->Execute(QStringLiteral("DROP TABLE Zones"));
    // The table was there a moment ago, so a remembered entry for its name must not let the
    // opening through.
    try {
        db->OpenRecordset(QStringLiteral("Zones"));
        ADD_FAILURE() << "no error for a dropped table";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::ErrNo::DbTableNotFound);
    }
}

// An edit that only sets fields writes them without reading the row; a
// field read during the edit shows what was set and, for the others, the
// row as it is; an edit of a row deleted elsewhere is refused.
TEST_F(DaoDynaset, AnEditShowsWhatWasSetAndTheRowAsItIs)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    auto other = db->OpenRecordset(QStringLiteral("Channels"));
    // Both sets stand on the first row, ChanID 1; the id is kept for the statement that changes
    // the row behind the edit.
    const QVariant id = rs->Field(QStringLiteral("ChanID"));
    rs->Edit();
    rs->SetField(QStringLiteral("ChanName"), QStringLiteral("Set"));
    // The row changes while the edit is pending. The field already set keeps its pending value,
    // and the field not set shows the new 160.5.
    db->Execute(QStringLiteral("UPDATE Channels SET Freq = 160.5, ChanName = 'Elsewhere' WHERE ChanID = ?"), {id});
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Set"));
    EXPECT_DOUBLE_EQ(rs->Field(QStringLiteral("Freq")).toDouble(), 160.5);
    // Only the field that was set is written. The frequency from the statement therefore survives,
    // while the name from the statement is replaced by the one set here.
    rs->Update();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Set"));
    EXPECT_DOUBLE_EQ(rs->Field(QStringLiteral("Freq")).toDouble(), 160.5);

    // Deletes the same row through the other set, which has not moved since it was opened.
    other->Delete();
    try {
        rs->Edit();
        ADD_FAILURE() << "an edit of a deleted row";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::ErrNo::DbRecordDeleted);
    }
    // The refused Edit must not leave the set in an edit, or the MoveNext below would be
    // abandoning one.
    EXPECT_EQ(rs->EditMode(), dao::EditNone);
    rs->MoveNext();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Bravo"));
}

TEST_F(DaoDynaset, WalksSeeEveryChangeToRowsReadBefore)
{
    // Rows a walk read are read ahead and kept; any change to the table,
    // however it is made, shows in the next walk.
    db->ExecuteScript(QStringLiteral(
        "CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, "
        "ChanID INTEGER REFERENCES Channels (ChanID) ON DELETE CASCADE, "
        "ZoneID INTEGER REFERENCES Zones (ZoneID) ON DELETE SET NULL, Body TEXT);"
        "INSERT INTO Notes (ChanID, ZoneID, Body) VALUES (1, 1, 'a'), (2, 1, 'b'), (3, 2, 'c'), (5, 3, 'e');"));
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    auto notes = db->OpenRecordset(QStringLiteral("Notes"));
    // Walks the whole set from the first row, so that each row has been read once and may be kept
    // for the next walk.
    const auto names = [](dao::Recordset& set, const char* field) {
        std::vector<QString> out;
        for (set.MoveFirst(); !set.Eof(); set.MoveNext())
            out.push_back(set.Field(QString::fromLatin1(field)).toString());
        return out;
    };
    const std::vector<QString> before{"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
    // The first walks fill the sets with rows; the checks after them are about those rows not
    // being used once they are out of date.
    EXPECT_EQ(names(*rs, "ChanName"), before);
    EXPECT_EQ(names(*notes, "Body"), (std::vector<QString>{"a", "b", "c", "e"}));

    // Through a set over some columns of the same table.
    auto some = db->OpenRecordset(QStringLiteral("SELECT ChanName FROM Channels WHERE ZoneID = ?"), dao::Dynaset, {2});
    some->Edit();
    some->SetField(QStringLiteral("ChanName"), QStringLiteral("Carla"));
    some->Update();
    // The change went through a set that shows only the name column; index 2 is ChanID 3, the
    // first channel of zone 2.
    EXPECT_EQ(names(*rs, "ChanName")[2], QStringLiteral("Carla"));

    // Backwards as well.
    std::vector<QString> backwards;
    for (rs->MoveLast(); !rs->Bof(); rs->MovePrevious())
        backwards.push_back(rs->Field(QStringLiteral("ChanName")).toString());
    EXPECT_EQ(backwards, (std::vector<QString>{"Echo", "Delta", "Carla", "Bravo", "Alpha"}));

    // Rows that the database changes on its own: a deleted channel takes
    // its note along, a deleted zone leaves its notes without one.
    rs->MoveFirst();
    // Deleting channel 1 takes note 'a' along by the cascade. Deleting zone 1 then sets the zone
    // of note 'b' to NULL. Neither write names Notes, and both need foreign keys to be enforced on
    // the connection.
    rs->Delete();
    auto zones = db->OpenRecordset(QStringLiteral("Zones"));
    zones->FindFirst(QStringLiteral("ZoneID"), 1);
    zones->Delete();
    notes->MoveFirst();
    // The notes set keeps a place for the deleted note and reports the loss when the field is
    // read, as with a row deleted by another set.
    EXPECT_EQ(ErrorOf([&] { notes->Field(QStringLiteral("Body")); }), ErrNo::DbRecordDeleted);
    notes->MoveNext();
    EXPECT_EQ(notes->Field(QStringLiteral("Body")).toString(), QStringLiteral("b"));
    EXPECT_FALSE(notes->Field(QStringLiteral("ZoneID")).isValid());

    // A table emptied at once.
    db->Execute(QStringLiteral("DELETE FROM Notes"));
    // Moving works on the places the set still has, so MoveLast succeeds and only the read fails.
    notes->MoveLast();
    EXPECT_EQ(ErrorOf([&] { notes->Field(QStringLiteral("Body")); }), ErrNo::DbRecordDeleted);
}

TEST_F(DaoDynaset, WalksSeeWhatTheCallersOwnStatementsChanged)
{
    // The rows walks keep stay through a statement of the caller's own text
    // that changes rows of other tables only; whatever it changed of theirs
    // (a trigger's or a foreign key's doing too, a table emptied, a
    // statement undone) shows in the next walk.
    db->ExecuteScript(QStringLiteral(R"sql(
        CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY,
            ChanID INTEGER REFERENCES Channels (ChanID) ON DELETE CASCADE, Body TEXT UNIQUE ON CONFLICT REPLACE);
        INSERT INTO Notes (ChanID, Body) VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd'), (5, 'e');
        CREATE TABLE Log (Entry TEXT);
        CREATE TRIGGER Renamed AFTER UPDATE OF ZoneName ON Zones
        BEGIN UPDATE Notes SET Body = Body || '+' WHERE ChanID IN (SELECT ChanID FROM Channels WHERE ZoneID = new.ZoneID); END;
        CREATE VIEW Bodies AS SELECT Body FROM Notes;
    )sql"));
    auto channels = db->OpenRecordset(QStringLiteral("Channels"));
    auto notes = db->OpenRecordset(QStringLiteral("Notes"));
    auto zones = db->OpenRecordset(QStringLiteral("SELECT ZoneName FROM Zones"), dao::Dynaset);
    // Each row of a walk as the set gives it, and as the table holds it
    // now; a row gone reads as such.
    const auto walked = [](dao::Recordset& set, const char* field) {
        // A deleted row becomes a text with its error number, so a walk gives one entry for each
        // place and can be compared as a whole.
        std::vector<QString> out;
        for (set.MoveFirst(); !set.Eof(); set.MoveNext()) {
            try {
                out.push_back(set.Field(QString::fromLatin1(field)).toString());
            } catch (const plat::VbError& e) {
                out.push_back(QStringLiteral("<gone %1>").arg(e.number()));
            }
        }
        return out;
    };
    const auto stored = [&](dao::Recordset& set, const char* table, const char* field) {
        std::vector<QString> out;
        for (set.MoveFirst(); !set.Eof(); set.MoveNext()) {
            // Asks for each row singly in a new snapshot, by the rowid from the bookmark. That
            // works for the zones set as well, which selects only the name. Field and table go
            // into the text because SQL cannot bind names.
            auto row = db->OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?")
                                             .arg(QString::fromLatin1(field), QString::fromLatin1(table)),
                                         dao::Snapshot, {set.Bookmark()});
            // Must build the same text as the walk does for a deleted row, or the comparison would
            // fail on rows that are gone in both.
            out.push_back(row->Eof() ? QStringLiteral("<gone %1>").arg(ErrNo::DbRecordDeleted)
                                     : row->Field(0).toString());
        }
        return out;
    };
    // All three sets are compared after each statement, including those it should not have
    // touched, as triggers and foreign keys reach into other tables.
    const auto expectAsStored = [&] {
        EXPECT_EQ(walked(*channels, "ChanName"), stored(*channels, "Channels", "ChanName"));
        EXPECT_EQ(walked(*notes, "Body"), stored(*notes, "Notes", "Body"));
        EXPECT_EQ(walked(*zones, "ZoneName"), stored(*zones, "Zones", "ZoneName"));
    };
    expectAsStored(); // every row kept

    // The statements run in this order on the same data and depend on it. Renaming the channels of
    // zone 2 to 'Dee', for example, works because channel 3 has been deleted before; with two
    // channels in that zone the unique index would refuse the second.
    const struct {
        const char* what;
        const char* sql;
        QVariantList params;
        long error;
    } cases[] = {
        {"a change of some rows", "UPDATE Notes SET Body = upper(Body) WHERE ChanID > ?", {3}, 0},
        {"of another table", "INSERT INTO Log (Entry) VALUES (?)", {QStringLiteral("one")}, 0},
        {"a trigger's change of another table", "UPDATE Zones SET ZoneName = ? WHERE ZoneID = 1", {QStringLiteral("N")}, 0},
        {"a row replaced", "REPLACE INTO Channels (ChanID, ZoneID, ChanName) VALUES (2, 1, ?)", {QStringLiteral("Bob")}, 0},
        {"a conflict deleting another row", "UPDATE Notes SET Body = 'a' WHERE NoteID = 2", {}, 0},
        {"a foreign key's deletes", "DELETE FROM Channels WHERE ChanID = ?", {3}, 0},
        {"in lower case, after a comment", "  -- the first zone\n  update Zones set ZoneName = 'Nord' where ZoneID = 1", {}, 0},
        {"a common table expression first",
         "WITH z AS (SELECT 2 AS id) UPDATE Channels SET ChanName = 'Dee' WHERE ZoneID IN (SELECT id FROM z)", {}, 0},
        {"a statement that fails half way", "UPDATE Channels SET ZoneID = 1, ChanName = 'Same'", {}, ErrNo::DbDuplicateKey},
        {"a table emptied", "DELETE FROM Notes", {}, 0},
        {"a view dropped", "DROP VIEW Bodies", {}, 0},
        {"a table dropped", "DROP TABLE Log", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected number is 0 for all but the statement that gives several channels the same
        // zone and name: it fails on the unique index, and SQLite then undoes the rows it had
        // already changed.
        EXPECT_EQ(ErrorOf([&] { db->Execute(QString::fromUtf8(c.sql), c.params); }), c.error);
        expectAsStored();
    }
    // The DROPs did what they say.
    EXPECT_FALSE(db->TableExists(QStringLiteral("Log")));
    EXPECT_FALSE(db->TableExists(QStringLiteral("Bodies")));

    // Changes undone by the caller's own statements.
    db->Execute(QStringLiteral("SAVEPOINT mine"));
    db->Execute(QStringLiteral("UPDATE Channels SET ChanName = ChanName || '!' WHERE ZoneID = 1"));
    // This walk reads the changed names, so the sets hold them at the moment they are undone.
    expectAsStored();
    db->Execute(QStringLiteral("ROLLBACK TO mine"));
    expectAsStored();
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE is what ends it.
    db->Execute(QStringLiteral("RELEASE mine"));
    EXPECT_EQ(walked(*channels, "ChanName")[0], QStringLiteral("Alpha"));
}

TEST_F(DaoDynaset, TextsAreStoredAsGiven)
{
    // Texts of plain ASCII and of other characters, empty and null, side by
    // side in one statement, read back as they were given.
    db->ExecuteScript(QStringLiteral("CREATE TABLE Texts (ID INTEGER PRIMARY KEY, A, B, C, D, E)"));
    // The columns A to E have no declared type, so SQLite keeps the kind of each value and
    // converts nothing. Null texts, empty texts and an invalid QVariant are all present because
    // they must not be confused.
    const QVariantList rows[] = {
        {QStringLiteral("plain"), QString::fromUtf8("Zürich"), QString(), QStringLiteral(""), QVariant()},
        {QString::fromUtf8("€"), QStringLiteral("a"), QStringLiteral("bc"), QString::fromUtf8("日本語"), 7},
        {QString(), QString(), QString(), QString(), QString()},
        {QStringLiteral("x\ty"), QByteArray("raw"), QStringLiteral("\x7f"), QString(QChar(0x80)), 1.5},
    };
    for (const QVariantList& values : rows)
        db->Execute(QStringLiteral("INSERT INTO Texts (A, B, C, D, E) VALUES (?, ?, ?, ?, ?)"), values);
    // Sorted by ID, which follows the order of insertion, so row by row the set matches the list
    // above.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT A, B, C, D, E, typeof(C) FROM Texts ORDER BY ID"), dao::Snapshot);
    for (const QVariantList& values : rows) {
        ASSERT_FALSE(rs->Eof());
        for (int i = 0; i < 5; ++i) {
            const QVariant& given = values[i];
            const QVariant read = rs->Field(i);
            SCOPED_TRACE(i);
            // Only an invalid QVariant is expected to come back as Null; a QString that is null is
            // a valid QVariant and goes to the next branch.
            if (!given.isValid()) {
                EXPECT_FALSE(read.isValid());
            } else if (given.typeId() == QMetaType::QString) {
                // A null text is stored as the empty text.
                EXPECT_EQ(read.typeId(), QMetaType::QString);
                EXPECT_EQ(read.toString(), given.toString());
            } else {
                // Covers the bytes and the numbers. An integer may come back in a wider type than
                // it was given in, and QVariant compares numbers by value.
                EXPECT_EQ(read, given);
            }
        }
        rs->MoveNext();
    }
    // Through a record set's edit as well.
    auto texts = db->OpenRecordset(QStringLiteral("Texts"));
    texts->AddNew();
    texts->SetField(QStringLiteral("A"), QStringLiteral("ascii"));
    texts->SetField(QStringLiteral("B"), QString::fromUtf8("ñ"));
    texts->SetField(QStringLiteral("C"), QString());
    texts->Update();
    // The added row is at the end and did not become current, so the set has to be moved onto it.
    texts->MoveLast();
    EXPECT_EQ(texts->Field(QStringLiteral("A")).toString(), QStringLiteral("ascii"));
    EXPECT_EQ(texts->Field(QStringLiteral("B")).toString(), QString::fromUtf8("ñ"));
    // The type is checked, not the content: a null QString is stored as text through an edit too
    // and does not turn into NULL.
    EXPECT_EQ(texts->Field(QStringLiteral("C")).typeId(), QMetaType::QString);
}

TEST_F(DaoDynaset, ReadsAfterItsOwnWritesShowWhatTheTableMadeOfThem)
{
    // The rows a set read are kept through its own writes: a field read
    // after one shows what the table stored, also when its affinity, a
    // trigger or a REPLACE conflict clause made something else of it.
    db->ExecuteScript(QStringLiteral(R"sql(
        CREATE TABLE Readings (ID INTEGER PRIMARY KEY, Level INTEGER, Label TEXT UNIQUE ON CONFLICT REPLACE, Note TEXT);
        INSERT INTO Readings (Level, Label) VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd');
        CREATE TRIGGER Cap AFTER UPDATE OF Level ON Readings WHEN new.Level > 100
        BEGIN UPDATE Readings SET Note = 'capped' WHERE ID = new.ID; END;
    )sql"));
    auto rs = db->OpenRecordset(QStringLiteral("Readings"));
    // Reads one row through a new snapshot, past anything the tested set has kept. An invalid
    // value means that there is no such row.
    const auto fresh = [&](qlonglong id, const char* field) {
        auto one = db->OpenRecordset(QStringLiteral("SELECT * FROM Readings WHERE ID = ?"), dao::Snapshot, {id});
        return one->Eof() ? QVariant() : one->Field(QString::fromLatin1(field));
    };
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        rs->Field(QStringLiteral("Level")); // every row kept
    rs->MoveFirst();
    rs->Edit();
    // The column is declared INTEGER, so SQLite turns the text "007" into the number 7. A set that
    // kept what it was given would still show a text.
    rs->SetField(QStringLiteral("Level"), QStringLiteral("007"));
    rs->Update();
    EXPECT_EQ(rs->Field(QStringLiteral("Level")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs->Field(QStringLiteral("Level")), fresh(1, "Level"));
    rs->MoveNext();
    rs->Edit();
    // 150 is above 100, so the trigger writes a note into the same row. The set never touched that
    // column, yet it must read the new note.
    rs->SetField(QStringLiteral("Level"), 150);
    rs->Update();
    EXPECT_EQ(rs->Field(QStringLiteral("Note")).toString(), QStringLiteral("capped"));
    rs->MoveNext();
    rs->Edit();
    rs->SetField(QStringLiteral("Label"), QStringLiteral("d")); // takes the place of row 4
    // The label 'd' belongs to row 4, and the conflict clause deletes that row to make room for
    // this one.
    rs->Update();
    EXPECT_EQ(rs->Field(QStringLiteral("Label")).toString(), QStringLiteral("d"));
    rs->MoveNext();
    // The set did not delete row 4 by its own Delete, so the place remains and reading it gives
    // the error.
    EXPECT_EQ(ErrorOf([&] { rs->Field(QStringLiteral("Label")); }), ErrNo::DbRecordDeleted);
    EXPECT_FALSE(fresh(4, "Label").isValid());
    // A row added and one deleted by the set.
    rs->AddNew();
    rs->SetField(QStringLiteral("Level"), QStringLiteral("9"));
    rs->SetField(QStringLiteral("Label"), QStringLiteral("e"));
    rs->Update();
    rs->MoveFirst();
    rs->Delete();
    // Added rows are at the end of the set, so this is the row with label 'e'; its level was given
    // as text and must read as the number 9.
    rs->MoveLast();
    EXPECT_EQ(rs->Field(QStringLiteral("Level")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs->Field(QStringLiteral("Level")).toLongLong(), 9);
    rs->MoveFirst();
    // Row 1 was deleted through the set itself, so it is out of the list, and the first place is
    // now row 2.
    EXPECT_EQ(rs->Field(QStringLiteral("ID")).toLongLong(), 2);
    EXPECT_EQ(rs->Field(QStringLiteral("Level")), fresh(2, "Level"));
}

TEST_F(DaoDynaset, RequeryPicksUpRowsAddedElsewhere)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Channels WHERE ZoneID = ?"), dao::Dynaset, {3});
    EXPECT_EQ(rs->RecordCount(), 1);
    // Execute returns the number of rows changed: 1 for the insert, and 4 for the update, which
    // covers the two channels each of zones 1 and 2.
    EXPECT_EQ(db->Execute(QStringLiteral("INSERT INTO Channels (ZoneID, ChanName) VALUES (?, ?)"),
                          {3, QStringLiteral("Juliett")}),
              1);
    EXPECT_EQ(db->Execute(QStringLiteral("UPDATE Channels SET Freq = Freq + 1 WHERE ZoneID <= ?"), {2}), 4);
    EXPECT_EQ(rs->RecordCount(), 1); // the set is fixed until Requery
    rs->MoveLast();
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 2);
    // Requery reads the rows again with the same parameter and starts from the first one.
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    // The names turn into 0 as numbers; only the length of the walk is looked at here.
    EXPECT_EQ(Walk(*rs, QStringLiteral("ChanName")).size(), 2u);
    rs->MoveLast();
    EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Juliett"));
}

TEST_F(DaoSql, HostileTextRoundTripsUnchanged)
{
    // Quotes, semicolons, comment marks and texts that look like placeholders, each of which would
    // change the meaning of a statement if it were pasted into one. Bound as values, they are just
    // characters.
    const QStringList values = {
        QStringLiteral("O'Brien"),
        QStringLiteral("x'); DROP TABLE Channels; --"),
        QStringLiteral("\"quoted\"; DELETE FROM Zones"),
        QStringLiteral("semi;colon /* not a comment */ -- nor this"),
        QStringLiteral("Zürich ☎ ?1 :name"),
    };
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    for (const auto& v : values) {
        rs->AddNew();
        rs->SetField(QStringLiteral("ZoneID"), 5);
        rs->SetField(QStringLiteral("ChanName"), v);
        rs->Update();
    }
    // The same holds for Execute: the text with a DROP inside becomes a zone's name, and the table
    // it speaks of is still there.
    EXPECT_EQ(db->Execute(QStringLiteral("UPDATE Zones SET ZoneName = ? WHERE ZoneID = ?"), {values[1], 1}), 1);
    EXPECT_TRUE(db->TableExists(QStringLiteral("Channels")));
    EXPECT_EQ(Count(), 5 + values.size());

    auto table = db->OpenRecordset(QStringLiteral("Channels"), dao::Table);
    table->SetIndex(QStringLiteral("ChanZoneName"));
    for (const auto& v : values) {
        SCOPED_TRACE(v.toStdString());
        // Each text is looked up in three ways: by comparing in the set, through the index, and as
        // a bound value in a WHERE clause.
        ASSERT_TRUE(rs->FindFirst(QStringLiteral("ChanName"), v));
        EXPECT_EQ(rs->Field(QStringLiteral("ChanName")).toString(), v);
        ASSERT_TRUE(table->Seek(QStringLiteral("="), {5, v}));
        auto q = db->OpenRecordset(QStringLiteral("SELECT ChanName FROM Channels WHERE ChanName = ?"), dao::Dynaset, {v});
        ASSERT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(q->Field(QStringLiteral("ChanName")).toString(), v);
    }
    auto zones = db->OpenRecordset(QStringLiteral("Zones"));
    EXPECT_EQ(zones->RecordCount(), 3);
    EXPECT_EQ(zones->Field(QStringLiteral("ZoneName")).toString(), values[1]);

    // Text that is not a plain name is taken as SQL, never glued into SQL.
    EXPECT_NE(ErrorOf([&] { db->OpenRecordset(QStringLiteral("Zones; DROP TABLE Channels")); }), 0);
    // Execute takes a single statement. The refusal comes before anything has run, as the zone
    // count of 3 below shows; scripts go through ExecuteScript instead.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("DELETE FROM Zones WHERE ZoneID = 1; DROP TABLE Channels")); }),
              ErrNo::DbCharsAfterEnd);
    EXPECT_TRUE(db->TableExists(QStringLiteral("Channels")));
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("Zones"))->RecordCount(), 3);
}

TEST_F(DaoSql, QueriesOverOneTableAreUpdatableOthersReadOnly)
{
    // Over one table: aliases map onto the table's columns, ORDER BY holds.
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT ChanName AS Name, Freq FROM Channels WHERE ZoneID <= ? ORDER BY ChanName DESC"),
        dao::Dynaset, {2});
    ASSERT_TRUE(rs->Updatable());
    EXPECT_EQ(rs->Fields(), (QStringList{QStringLiteral("Name"), QStringLiteral("Freq")}));
    // Sorted by name downward the channels are Delta, Charlie, Bravo and Alpha, and the
    // frequencies come out as whole numbers.
    EXPECT_EQ(Walk(*rs, QStringLiteral("Freq")), (std::vector<qlonglong>{154, 153, 152, 151}));
    rs->MoveFirst();
    rs->Edit();
    (*rs)[QStringLiteral("Name")] = QStringLiteral("Delta Prime");
    rs->Update();
    // The edit was made under the alias Name; it must have reached the column ChanName of row 4.
    EXPECT_EQ(Count(QStringLiteral("ChanName = 'Delta Prime' AND ChanID = 4")), 1);

    // In these sources a row does not stand for exactly one row of one table, or the set is a
    // snapshot, so there is nothing to write back to. The row counts follow from the seed: the
    // union, for example, gives five channel names and three zone names, all different.
    struct Case {
        const char* sql;
        dao::RecordsetType type;
        long rows;
    } readOnly[] = {
        {"SELECT c.ChanName, z.ZoneName FROM Channels c JOIN Zones z ON z.ZoneID = c.ZoneID", dao::Dynaset, 5},
        {"SELECT ZoneID, count(*) AS N FROM Channels GROUP BY ZoneID", dao::Dynaset, 3},
        {"SELECT DISTINCT ZoneID FROM Channels", dao::Dynaset, 3},
        {"SELECT ZoneID FROM Channels GROUP BY ZoneID", dao::Dynaset, 3},
        {"SELECT ChanName FROM Channels UNION SELECT ZoneName FROM Zones", dao::Dynaset, 8},
        {"SELECT ChanName FROM Channels, Zones WHERE Zones.ZoneID = 1", dao::Dynaset, 5},
        {"SELECT * FROM Channels", dao::Snapshot, 5},
    };
    for (const auto& c : readOnly) {
        SCOPED_TRACE(c.sql);
        auto q = db->OpenRecordset(QString::fromLatin1(c.sql), c.type);
        EXPECT_FALSE(q->Updatable());
        EXPECT_EQ(q->RecordCount(), c.rows);
        EXPECT_EQ(ErrorOf([&] { q->Edit(); }), ErrNo::DbReadOnly);
        EXPECT_EQ(ErrorOf([&] { q->AddNew(); }), ErrNo::DbReadOnly);
        EXPECT_EQ(ErrorOf([&] { q->Delete(); }), ErrNo::DbReadOnly);
    }

    // A snapshot keeps the values it read.
    auto snap = db->OpenRecordset(QStringLiteral("SELECT * FROM Channels WHERE ChanID = 1"), dao::Snapshot);
    db->Execute(QStringLiteral("UPDATE Channels SET ChanName = 'Changed' WHERE ChanID = 1"));
    // A dynaset would show the new name here; the snapshot has its own copy of the values.
    EXPECT_EQ(snap->Field(QStringLiteral("ChanName")).toString(), QStringLiteral("Alpha"));

    // One value too many gives the same error number as one too few. A DELETE is refused because
    // it returns no rows to open a set on.
    struct Bad {
        const char* sql;
        QVariantList params;
        long number;
    } bad[] = {
        {"SELECT * FROM Frequencies", {}, ErrNo::DbTableNotFound},
        {"SELECT * FROM Channels WHERE ZoneID = ?", {}, ErrNo::DbTooFewParameters},
        {"SELECT * FROM Channels WHERE ZoneID = ?", {1, 2}, ErrNo::DbTooFewParameters},
        {"SELECT * FROM Channels; SELECT 1", {}, ErrNo::DbCharsAfterEnd},
        {"DELETE FROM Channels", {}, ErrNo::DbOperationInvalid},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.sql);
        EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(QString::fromLatin1(b.sql), dao::Dynaset, b.params); }), b.number);
    }
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("UPDATE Channels SET Freq = ?")); }), ErrNo::DbTooFewParameters);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("DELETE FROM Frequencies")); }), ErrNo::DbTableNotFound);
    // None of the refused statements changed the table, in particular not the DELETE passed to
    // OpenRecordset.
    EXPECT_EQ(Count(), 5);
}

TEST_F(DaoSql, ScriptRunsEveryStatementAndNamesTheFailingLine)
{
    // The semicolon inside the quoted 'a;b' must not end the statement. Two inserts succeed, so
    // the table has two rows.
    db->ExecuteScript(QStringLiteral("-- two statements on a line, then a comment\n"
                                     "CREATE TABLE A (x); INSERT INTO A VALUES ('a;b');\n"
                                     "/* block\n comment */ INSERT INTO A VALUES (2);\n"
                                     "-- trailing comment only"));
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("A"))->RecordCount(), 2);
    try {
        db->ExecuteScript(QStringLiteral("INSERT INTO A VALUES (3);\n\n  INSERT INTO Missing VALUES (1);\n"));
        ADD_FAILURE() << "missing table accepted";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), ErrNo::DbTableNotFound);
        // The failing statement starts on the third line, after a blank one, and the count
        // includes both the blank line and the line of the statement before it.
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("line 3: "))) << qPrintable(e.description());
    }
    // A script is not a transaction by itself: the insert before the failing statement stays.
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("A"))->RecordCount(), 3); // statements before the failure ran
}

TEST_F(DaoTrans, RollbackUndoesAndCommitKeeps)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    db->BeginTrans();
    // Takes two of the five channels away at the outer level; the row added at the inner level is
    // undone, so 3 is right both before and after the outer commit.
    db->Execute(QStringLiteral("DELETE FROM Channels WHERE ZoneID = ?"), {1});
    db->BeginTrans();
    rs->AddNew();
    rs->SetField(QStringLiteral("ZoneID"), 4);
    rs->Update();
    EXPECT_EQ(db->TransactionLevel(), 2);
    db->Rollback(); // the inner level only
    EXPECT_EQ(Count(), 3);
    db->CommitTrans();
    EXPECT_EQ(db->TransactionLevel(), 0);
    EXPECT_EQ(Count(), 3);

    db->BeginTrans();
    db->Execute(QStringLiteral("DELETE FROM Channels"));
    // The set's rows are fixed until it is queried again, so both the deletion and its undoing
    // need a Requery to show in the count.
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 0);
    db->Rollback();
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 3);

    // Neither call may pass silently when no transaction is open.
    EXPECT_EQ(ErrorOf([&] { db->CommitTrans(); }), ErrNo::DbCommitWithoutBegin);
    EXPECT_EQ(ErrorOf([&] { db->Rollback(); }), ErrNo::DbCommitWithoutBegin);

    // Closing with a transaction pending rolls it back.
    db->BeginTrans();
    db->Execute(QStringLiteral("DELETE FROM Channels"));
    // Closing must drop the deletion, so the reopened file still has three channels.
    db->Close();
    db = dao::Database::Open(path, kKey);
    EXPECT_EQ(Count(), 3);
}

TEST_F(DaoTrans, AScopedTransactionCommitsOrRollsBackItsLevel)
{
    {
        dao::Transaction outer(*db);
        db->Execute(QStringLiteral("DELETE FROM Channels WHERE ZoneID = ?"), {1});
        try {
            // When the exception leaves this block the destructor undoes level 2 and also level 3,
            // opened by hand below, and leaves the outer transaction alone at level 1.
            dao::Transaction inner(*db);
            db->Execute(QStringLiteral("DELETE FROM Channels"));
            db->BeginTrans(); // a level a failure left open inside
            throw std::runtime_error("left by a failure");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(db->TransactionLevel(), 1);
        EXPECT_EQ(Count(), 3);
        outer.Commit();
        // Once committed, the object has nothing left to do, so its destructor at the end of the
        // block does not undo the commit.
        EXPECT_FALSE(outer.Pending());
    }
    EXPECT_EQ(db->TransactionLevel(), 0);
    EXPECT_EQ(Count(), 3);
    {
        dao::Transaction t(*db);
        db->Execute(QStringLiteral("DELETE FROM Channels"));
        db->BeginTrans(); // committed with it
        // Commits its own level and the one opened inside it, which brings the level from 2 to 0.
        t.Commit();
    }
    EXPECT_EQ(db->TransactionLevel(), 0);
    EXPECT_EQ(Count(), 0);
}

TEST_F(DaoTrans, ARefusedRollbackIsReportedAndTheFileOpenedAgain)
{
    db->UseWorkingCopyJournal();
    // Copies what the reporter was told, with the transaction level at that very moment, since the
    // level may be different by the time the test looks.
    struct Report {
        dao::Database* db;
        QString text;
        int level;
    };
    std::vector<Report> reports;
    // The former reporter is kept to be put back at the end, because this one refers to a local
    // list.
    const auto previous = dao::SetRollbackFailureReporter(
        [&](dao::Database& d, const QString& text) { reports.push_back({&d, text, d.TransactionLevel()}); });
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    db->Execute(QStringLiteral("DELETE FROM Channels WHERE ZoneID = ?"), {1}); // committed: 3 left
    // Once the rollback is left to the destructor, and once it is asked for. In the second round
    // the destructor runs as well and must not report again.
    for (const bool explicitly : {false, true}) {
        SCOPED_TRACE(explicitly);
        reports.clear();
        {
            dao::Transaction t(*db);
            db->Execute(QStringLiteral("DELETE FROM Channels"));
            db->BeginTrans();
            db->Execute(QStringLiteral("INSERT INTO Channels (ZoneID) VALUES (9)"));
            // Arms the failure just before the rollback, after the writes, so that there are
            // changes at two levels to get rid of.
            dao::testing::FailRollbacks(1);
            if (explicitly)
                t.Rollback();
        }
        ASSERT_EQ(reports.size(), 1u);
        // The same Database object goes on: the file is opened again beneath it, so pointers and
        // references to it stay valid.
        EXPECT_EQ(reports[0].db, db.get());
        EXPECT_TRUE(reports[0].text.contains(QStringLiteral("disk I/O error"))) << qPrintable(reports[0].text);
        EXPECT_EQ(reports[0].level, 0); // opened again, no transaction left
        EXPECT_TRUE(db->IsOpen());
        EXPECT_EQ(db->TransactionLevel(), 0);
        EXPECT_EQ(Count(), 3); // what the file held before the transaction
        // Record sets belong to the connection they were opened on, so callers have to open theirs
        // again after such a failure.
        EXPECT_FALSE(rs->IsOpen()); // the old connection's sets are gone
        // Besides showing that writing works, this write gives the log something to hold before
        // its presence is checked.
        db->Execute(QStringLiteral("UPDATE Channels SET ZoneID = ZoneID")); // the database works
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal"))); // the journal kept
    }
    // A rollback that goes through is no failure.
    reports.clear();
    {
        dao::Transaction t(*db);
        db->Execute(QStringLiteral("DELETE FROM Channels"));
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Count(), 3);
    // The lambda holds a reference to the local list, so it must not remain in place when the test
    // returns.
    dao::SetRollbackFailureReporter(previous);
}

TEST_F(DaoDynaset, RecordSetsDieWithTheirDatabase)
{
    auto rs = db->OpenRecordset(QStringLiteral("Channels"));
    auto table = db->OpenRecordset(QStringLiteral("Channels"), dao::Table);
    auto other = db->OpenRecordset(QStringLiteral("Zones"));
    // Closing one set affects only that set; the other two go on until the database closes.
    other->Close();
    EXPECT_FALSE(other->IsOpen());
    EXPECT_EQ(ErrorOf([&] { other->MoveNext(); }), ErrNo::DbObjectInvalid);
    EXPECT_TRUE(rs->IsOpen());

    db->Close();
    EXPECT_FALSE(db->IsOpen());
    EXPECT_FALSE(rs->IsOpen());
    // Both kinds of set fail with the same clear error for moving, reading and adding, without
    // touching the connection that is gone.
    for (auto* r : {rs.get(), table.get()}) {
        EXPECT_EQ(ErrorOf([&] { r->MoveNext(); }), ErrNo::DbObjectInvalid);
        EXPECT_EQ(ErrorOf([&] { r->Field(QStringLiteral("ChanID")); }), ErrNo::DbObjectInvalid);
        EXPECT_EQ(ErrorOf([&] { r->AddNew(); }), ErrNo::DbObjectInvalid);
    }
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("DELETE FROM Channels")); }), ErrNo::DbObjectInvalid);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(QStringLiteral("Channels")); }), ErrNo::DbObjectInvalid);
    db->Close(); // twice is harmless
    db.reset();  // record sets may outlive the database object
    // The set is still a valid object after its database was destroyed; it must know by itself
    // that there is nothing behind it.
    EXPECT_EQ(ErrorOf([&] { rs->MoveFirst(); }), ErrNo::DbObjectInvalid);
}

TEST_F(DaoCompact, KeepsDataUserVersionAndKeyAndShrinksTheFile)
{
    db->ExecuteScript(QStringLiteral("CREATE TABLE Log (ID INTEGER PRIMARY KEY AUTOINCREMENT, Data BLOB);"
                                     "PRAGMA user_version = 42;"));
    db->BeginTrans();
    // 400 rows of 1000 bytes fill the file. Row ID 10 comes from i = 9 and holds the letter 'j',
    // which is checked after compacting.
    for (int i = 0; i < 400; ++i)
        db->Execute(QStringLiteral("INSERT INTO Log (Data) VALUES (?)"), {QByteArray(1000, char('a' + i % 26))});
    db->CommitTrans();
    // The 390 deleted rows leave unused pages in the file, which gives the compaction something to
    // remove.
    db->Execute(QStringLiteral("DELETE FROM Log WHERE ID > 10"));
    db->Close();
    const qint64 before = QFileInfo(path).size();
    // Set after closing and unlike the usual defaults, so that the check below can tell kept
    // permissions from those of a newly made file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    QString error;
    ASSERT_TRUE(dao::Database::CompactDatabase(path, kKey, &error)) << qPrintable(error);
    EXPECT_TRUE(error.isEmpty());
    // Ten of 400 rows remain, so a quarter of the old size is a wide margin.
    EXPECT_LT(QFileInfo(path).size(), before / 4);
    // Qt also reports permissions of the current user as separate bits; the mask leaves only
    // owner, group and others for the comparison.
    const auto modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(path).permissions() & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(DirEntries(dir), QStringList{QStringLiteral("radio.kvd")});

    // The compacted file is still protected by the old key, so another one must be refused.
    EXPECT_EQ(ErrorOf([&] { dao::Database::Open(path, QStringLiteral("other")); }), ErrNo::DbNotValidPassword);
    db = dao::Database::Open(path, kKey);
    EXPECT_EQ(Count(), 5);
    auto log = db->OpenRecordset(QStringLiteral("Log"));
    EXPECT_EQ(log->RecordCount(), 10);
    log->MoveLast();
    EXPECT_EQ(log->Field(QStringLiteral("Data")).toByteArray(), QByteArray(1000, 'j'));
    auto version = db->OpenRecordset(QStringLiteral("PRAGMA user_version"), dao::Snapshot);
    EXPECT_EQ(version->Field(0).toInt(), 42);
    // AUTOINCREMENT goes on after the highest number ever given.
    db->Execute(QStringLiteral("INSERT INTO Log (Data) VALUES (NULL)"));
    log->Requery();
    log->MoveLast();
    // The highest number given was 400, though that row is long deleted. The next is 401, so the
    // counter that AUTOINCREMENT keeps came along too.
    EXPECT_EQ(log->Field(QStringLiteral("ID")).toLongLong(), 401);
    auto table = db->OpenRecordset(QStringLiteral("Channels"), dao::Table);
    table->SetIndex(QStringLiteral("ChanZoneName")); // the index came along
    EXPECT_TRUE(table->Seek(QStringLiteral("="), {3, QStringLiteral("echo")}));
}

TEST_F(DaoCompact, AnyFailureLeavesTheOriginalUntouched)
{
    db->Close();
    // Read after the close, so these bytes are the finished file against which each failed attempt
    // is compared.
    const QByteArray original = kvtest::ReadFile(path);
    ASSERT_FALSE(original.isEmpty());

    // A step of 0 arms no failure; the last two cases must fail by themselves, through the key or
    // through the connection that is held open.
    struct Case {
        const char* what;
        int failStep;
        QString key;
        bool keepOpen;
    } cases[] = {
        {"after attach", dao::testing::CompactAfterAttach, kKey, false},
        {"after export", dao::testing::CompactAfterExport, kKey, false},
        {"after detach", dao::testing::CompactAfterDetach, kKey, false},
        {"after verify", dao::testing::CompactAfterVerify, kKey, false},
        {"before rename", dao::testing::CompactBeforeRename, kKey, false},
        {"wrong key", 0, QStringLiteral("wrong"), false},
        {"open in this program", 0, kKey, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dao::testing::SetCompactFailStep(c.failStep);
        std::unique_ptr<dao::Database> holder;
        // Even a read-only connection counts as open, and compaction must refuse rather than
        // exchange the file beneath it.
        if (c.keepOpen)
            holder = dao::Database::Open(path, kKey, true);
        QString error;
        // Failure is told by the returned value and a text, not by an exception, so the caller has
        // to look at the result.
        EXPECT_FALSE(dao::Database::CompactDatabase(path, c.key, &error));
        EXPECT_FALSE(error.isEmpty());
        // The connection is let go before the bytes and the directory are looked at, so it cannot
        // disturb either.
        holder.reset();
        dao::testing::SetCompactFailStep(0);
        // Equal byte for byte, and no working copy left in the directory, whichever step failed.
        EXPECT_EQ(kvtest::ReadFile(path), original);
        EXPECT_EQ(DirEntries(dir), QStringList{QStringLiteral("radio.kvd")});
    }
    QString error;
    EXPECT_FALSE(dao::Database::CompactDatabase(dir + QStringLiteral("/missing.kvd"), kKey, &error));
    EXPECT_FALSE(error.isEmpty());
    // And with nothing in the way it works.
    EXPECT_TRUE(dao::Database::CompactDatabase(path, kKey, &error)) << qPrintable(error);
    db = dao::Database::Open(path, kKey);
    EXPECT_EQ(Count(), 5);
}

// The networks: defaults of the rows, emptying and moving down the grid
// tables, adding, deleting and switching networks.
#include "RalunTestSupport.h"

#include "common/Application.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "testing/ProgramTest.h"

#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace ralun;

namespace {

// The tests here change the networks through the program's own functions and then check that the
// globals and the tables agree: the count and current network, the arrays kept per network, the
// rows of NonGridData and the grid tables. Marked rows carry the number of the network they were
// made for, so after a deletion their ID tells where a table's content came from. The order is to
// add networks, mark their tables, clear the messages if needed, run the step and compare.
class Networks : public raluntest::SystemsTest {
protected:
    // One marked row in one grid table of each network 1..count.
    void markGrids(int count)
    {
        for (int n = 1; n <= count; ++n) {
            // Network n gets the ID n*10 here and n*10+1 in PresetCalls. An ID of 30 found in
            // network 2 therefore came from network 3, and 31 in the same place would point to a
            // mix-up of the two tables.
            g_DB->Execute(QStringLiteral("INSERT INTO %1 (ID) VALUES (?)").arg(GridTableName(n, "SDMTable")), {n * 10});
            g_DB->Execute(QStringLiteral("INSERT INTO %1 (ID) VALUES (?)").arg(GridTableName(n, "PresetCalls")),
                          {n * 10 + 1});
        }
    }
    // Reads the IDs of one grid table of one network. A row without an ID reads as 0, which is how
    // the default data's presets show up in the comparisons.
    QList<int> ids(int network, const char* base)
    {
        QList<int> out;
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT ID FROM ") + GridTableName(network, base),
                                      plat::dao::Snapshot);
        while (!rs->Eof()) {
            out << rs->Field(0).toInt();
            rs->MoveNext();
        }
        return out;
    }
    QList<int> networkColumn()
    {
        QList<int> out;
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT Network FROM NonGridData"), plat::dao::Snapshot);
        while (!rs->Eof()) {
            out << rs->Field(0).toInt();
            rs->MoveNext();
        }
        return out;
    }
};

} // namespace

// A data folder that cannot be written: the start names the folder as the
// reason, twice, and says nothing of a missing program database. The folder
// is closed to writing, or cannot be made (a file stands where the suite's
// folder would be; this holds for every user).
TEST_F(Networks, ADataFolderThatCannotBeWrittenIsNamedAsTheReasonTheStartStops)
{
    const QString folder = app::AppUserFolder();
    const QString suite = QFileInfo(folder).absolutePath();
    const QString aside = suite + ".aside";
    const struct {
        const char* name;
        // inject tells whether the fault really took hold, and undo puts the folder back for the
        // next case and for later tests.
        std::function<bool()> inject;
        std::function<void()> undo;
    } cases[] = {
        {"read-only folder",
         [&] {
             // Reading and entering the folder stay allowed and only writing is taken away, so the
             // start can still look into it.
             QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
             return !QFileInfo(folder).isWritable(); // a privileged user writes all the same
         },
         [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }},
        {"no folder can be made",
         [&] { return QDir().rename(suite, aside) && kvtest::WriteFile(suite, "in the way"); },
         [&] {
             // The file has to go before the folder can return, because a rename does not replace
             // something that already has the name.
             QFile::remove(suite);
             QDir().rename(aside, suite);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The working copy is made before the fault is injected, while the folder can still be
        // written.
        freshWorkingCopy();
        const bool injected = c.inject();
        sink().Reset();
        if (injected)
            InitialiseSystems();
        // The fault is undone before anything is checked. A fatal assertion leaves the test at
        // once and would otherwise leave the folder closed or moved aside.
        c.undo();
        if (!injected) {
            // Only the read-only case may be passed over, since permissions do not stop a
            // privileged user. If the blocking file could not be put in place, this comparison
            // fails.
            EXPECT_STREQ(c.name, "read-only folder") << "the fault could not be injected";
            continue;
        }
        EXPECT_TRUE(g_ShuttingDown);
        // The flag is global and would still be set in the next turn, where it would pass for that
        // turn's own result.
        g_ShuttingDown = false;
        ASSERT_EQ(shownTexts().size(), 2) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts()[0].contains("could not be written: the folder '" + folder + "' cannot be written"))
            << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].endsWith(". The program cannot start: make the folder writable or make room on "
                                             "the disk, and start it again."))
            << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[1].startsWith("The data folder " + folder + " cannot be written"))
            << shownTexts()[1].toStdString();
        EXPECT_FALSE(shownTexts()[1].contains("Cannot find the default database"));
    }
}

TEST_F(Networks, NewNetworksAreNamedAfterTheirNumber)
{
    // The start gives one network, so two additions make three. The network added last becomes the
    // current one, which is why the record sets read below belong to network 3 without a switch.
    AddSystem("<NONE>");
    AddSystem("<NONE>");
    EXPECT_EQ(g_NetworkCount, 3);
    EXPECT_EQ(g_CurrentNetwork, 3);
    EXPECT_EQ(g_rsNonGridData->Field("NetworkName").toString(), "NETWORK3");
    EXPECT_EQ(g_rsNonGridData->Field("Network").toInt(), 3);
    EXPECT_EQ(g_rsTrunkedChannelBlocks->RecordCount(), 1); // the default data's channel block
    EXPECT_EQ(networkColumn(), (QList<int>{1, 2, 3}));
    SwitchToSystem(1);
    EXPECT_EQ(g_rsNonGridData->Field("NetworkName").toString(), "NETWORK1");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Networks, AddingBeyondTheModelsMaximumChangesNothing)
{
    for (int i = 0; i < 3; ++i)
        AddSystem("<DONT MAP DATA>");
    ASSERT_EQ(g_NetworkCount, 4);
    AddSystem("<NONE>");
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of networks for the 4740 is 4."});
    EXPECT_EQ(g_NetworkCount, 4);
    EXPECT_EQ(networkColumn().size(), 4);

    sink().Reset();
    // The count is brought back to one network before the model changes. One is the most that
    // model 17 allows, so the very next addition must be refused.
    NewSystem(true);
    g_RadioModel = 17; // the KV4730
    AddSystem("<NONE>");
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of networks for the 4730 is 1."});
    EXPECT_EQ(g_NetworkCount, 1);
}

TEST_F(Networks, DeletingMovesTheLaterNetworksDown)
{
    for (int i = 0; i < 3; ++i)
        AddSystem("<DONT MAP DATA>");
    markGrids(4);
    for (int n = 1; n <= 4; ++n) {
        // The arrays get values that name their network, as the tables do, so that it shows
        // whether they move along with the rows.
        g_AccessNumbers[n][101] = static_cast<int16_t>(n);
        g_LowestTrunkedChannel[n] = static_cast<int16_t>(n * 100);
    }
    SwitchToSystem(2);
    // Networks 3 and 4 move down to 2 and 3 with their grid rows, access numbers and lowest
    // channels. For SDMTable that means 30 in network 2 and 40 in network 3. The fourth place is
    // left empty, and its access number is 0 again.
    DeleteSystem(2);
    EXPECT_EQ(g_NetworkCount, 3);
    EXPECT_EQ(g_CurrentNetwork, 1);
    EXPECT_EQ(networkColumn(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(ids(2, "SDMTable"), QList<int>{30});
    EXPECT_EQ(ids(3, "SDMTable"), QList<int>{40});
    EXPECT_EQ(ids(3, "PresetCalls"), QList<int>{41});
    EXPECT_TRUE(ids(4, "SDMTable").isEmpty());
    EXPECT_TRUE(ids(4, "PresetCalls").isEmpty());
    // Network 1 keeps the default data's five short data message presets
    // (rows without an ID) and its marked row.
    EXPECT_EQ(ids(1, "SDMTable"), (QList<int>{0, 0, 0, 0, 0, 10}));
    EXPECT_EQ(g_AccessNumbers[2][101], 3);
    EXPECT_EQ(g_AccessNumbers[3][101], 4);
    EXPECT_EQ(g_AccessNumbers[4][101], 0);
    EXPECT_EQ(g_LowestTrunkedChannel[2], 300);
    EXPECT_EQ(g_LowestTrunkedChannel[3], 400);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Networks, TablesOfNetworksPastTheModelsMaximumFollowTheirRows)
{
    // Three networks held on a model that allows one.
    AddSystem("<DONT MAP DATA>");
    AddSystem("<DONT MAP DATA>");
    markGrids(3);
    // The model is changed only after the three networks exist, because it would have refused to
    // add them. Moving the tables must go by the networks held: with the model's limit of one, 20
    // and 30 would stay where they were.
    g_RadioModel = 17;
    SwitchToSystem(1);
    DeleteSystem(1);
    EXPECT_EQ(networkColumn(), (QList<int>{1, 2}));
    EXPECT_EQ(ids(1, "SDMTable"), QList<int>{20});
    EXPECT_EQ(ids(2, "SDMTable"), QList<int>{30});
    EXPECT_TRUE(ids(3, "SDMTable").isEmpty());
}

TEST_F(Networks, DeletingTheOnlyNetworkGivesTheDefaultNetwork)
{
    markGrids(1);
    DeleteSystem(1);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_EQ(g_CurrentNetwork, 1);
    // The marked row is gone; the default data's five presets are back.
    EXPECT_EQ(ids(1, "SDMTable"), (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(g_rsTrunkedChannelBlocks->RecordCount(), 1);
}

TEST_F(Networks, FailedCopyDownLeavesEveryTableAsItWas)
{
    for (int i = 0; i < 3; ++i)
        AddSystem("<DONT MAP DATA>");
    markGrids(4);
    SwitchToSystem(1);
    // Without this table the move from network 4 to network 3 cannot be done, although network 3
    // can be moved to 2. Network 2 must still hold its own 20 and not 30, so the part that worked
    // has to be taken back as well.
    g_DB->Execute("DROP TABLE System4SDMTable");
    DeleteDatabaseTables(false, true, true, 2);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[DeleteDatabaseTables]"));
    EXPECT_EQ(ids(2, "SDMTable"), QList<int>{20});
    EXPECT_EQ(ids(3, "SDMTable"), QList<int>{30});
    EXPECT_EQ(ids(2, "PresetCalls"), QList<int>{21});
}

// A deletion that fails part way, in its tables or in the numbering of the
// rows, leaves every network as it was, the deleted one current.
TEST_F(Networks, FailedDeletionLeavesEveryNetworkAsItWas)
{
    // The first fault stops the moving of the tables, the second the numbering of the rows in
    // NonGridData. The trigger acts only on updates of the Network column, so other changes to
    // those rows still go through.
    const struct {
        const char* name;
        const char* fault;
    } cases[] = {
        {"tables", "DROP TABLE System4SDMTable"},
        {"numbering", "CREATE TRIGGER NoRenumbering BEFORE UPDATE OF Network ON NonGridData "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    for (const auto& k : cases) {
        // A dropped table or a trigger stays in the database, so each case starts from a new copy
        // and sets the networks up again.
        freshWorkingCopy();
        InitialiseSystems();
        for (int i = 0; i < 3; ++i)
            AddSystem("<DONT MAP DATA>");
        markGrids(4);
        g_AccessNumbers[3][101] = 3;
        // The fault comes after the networks are added and marked, since marking writes into the
        // very table that the first case drops.
        g_DB->Execute(k.fault);
        sink().Reset();
        SwitchToSystem(2);
        DeleteSystem(2);
        ASSERT_EQ(shownTexts().size(), 1) << k.name;
        EXPECT_TRUE(shownTexts()[0].endsWith("[DeleteDatabaseTables]")) << shownTexts()[0].toStdString();
        EXPECT_EQ(g_NetworkCount, 4) << k.name;
        EXPECT_EQ(networkColumn(), (QList<int>{1, 2, 3, 4})) << k.name;
        EXPECT_EQ(ids(2, "SDMTable"), QList<int>{20}) << k.name;
        EXPECT_EQ(ids(3, "SDMTable"), QList<int>{30}) << k.name;
        EXPECT_EQ(g_AccessNumbers[3][101], 3) << k.name;
        EXPECT_EQ(g_CurrentNetwork, 2) << k.name;
        EXPECT_EQ(g_rsNonGridData->Field("Network").toInt(), 2) << k.name;
        // This must be fatal, because the next line uses the record set and would crash the test
        // if it were null.
        ASSERT_TRUE(g_rsSDM != nullptr);
        EXPECT_EQ(g_rsSDM->RecordCount(), 1) << k.name << ": the network's record sets are open again";
    }
}

TEST_F(Networks, EmptyingEverythingClearsAllNetworksAndAccessNumbers)
{
    // Only one network exists here, but the grid tables of all four are there and can hold rows.
    // Emptying everything has to reach those beyond the count too.
    markGrids(4);
    g_AccessNumbers[3][110] = -1;
    DeleteDatabaseTables(true, false, true, 0);
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(ids(n, "SDMTable").isEmpty()) << n;
    EXPECT_EQ(g_AccessNumbers[3][110], 0);
    EXPECT_EQ(g_rsNonGridData->RecordCount(), 0);
    EXPECT_EQ(g_rsCommonData->RecordCount(), 0);
    EXPECT_FALSE(g_rsSDM);
    // With the common row deleted above, the defaults create a new one. Where such a row exists
    // already, the same call leaves it as it is, which the next test checks.
    SetDatabaseDefaults(false, true, 1);
    EXPECT_EQ(g_rsCommonData->RecordCount(), 1);
    EXPECT_EQ(g_rsCommonData->Field("RadioSerialNumber").toString(), "10000000");
    EXPECT_EQ(g_rsCommonData->Field("RadioMessageLanguage").toString(), "English");
}

TEST_F(Networks, ResettingARowKeepsItsTonesAndName)
{
    // The reference is tied to the object behind the global pointer and is used again after the
    // defaults are set. It holds only as long as that call refills the record set instead of
    // replacing it.
    plat::dao::Recordset& rs = *g_rsNonGridData;
    EXPECT_EQ(rs.Field("IndividualTones").toInt(), 1);
    rs.Edit();
    // The tones are set to 0 because their default is 1: if the reset touched them, they would
    // read 1 afterwards. ST and the SOS limit get wrong values for the opposite reason and must
    // return to 42 and 120.
    for (const char* f : {"IndividualTones", "GroupTones", "EmergencyTones", "QueueTones"})
        rs.SetField(f, 0);
    rs.SetField("NetworkName", "North");
    rs.SetField("st", 7);
    rs.SetField("SOSCallTimeLimit", 5);
    rs.Update();
    SetDatabaseDefaults(false, false, 1);
    EXPECT_EQ(rs.Field("IndividualTones").toInt(), 0);
    EXPECT_EQ(rs.Field("QueueTones").toInt(), 0);
    EXPECT_EQ(rs.Field("NetworkName").toString(), "North");
    EXPECT_EQ(rs.Field("st").toInt(), 42);
    EXPECT_EQ(rs.Field("SOSCallTimeLimit").toInt(), 120);
    EXPECT_EQ(rs.Field("MultipleRegistration").toString(), "Enabled");
    // An existing common row is never changed.
    g_rsCommonData->Edit();
    g_rsCommonData->SetField("CBSN", "7");
    g_rsCommonData->Update();
    SetDatabaseDefaults(false, true, 1);
    EXPECT_EQ(g_rsCommonData->Field("CBSN").toString(), "7");
}

TEST_F(Networks, NextAndPreviousWrapAround)
{
    AddSystem("<DONT MAP DATA>");
    AddSystem("<DONT MAP DATA>");
    SwitchToSystem(3);
    g_PreviousPage = 1;
    // From network 3 of three, one step forward leads to 1, and the step back from 1 leads to 3
    // again.
    ChangeSystem(1);
    EXPECT_EQ(g_CurrentNetwork, 1);
    EXPECT_EQ(g_CurrentPage, 1);
    ChangeSystem(-1);
    EXPECT_EQ(g_CurrentNetwork, 3);
    EXPECT_EQ(g_rsNonGridData->Field("Network").toInt(), 3);
    g_FormValid = false; // an invalid page: nothing changes
    ChangeSystem(1);
    EXPECT_EQ(g_CurrentNetwork, 3);
    // The flag is global, so it is set back for whatever runs next.
    g_FormValid = true;
}

TEST_F(Networks, FailedTableOpenLeavesNoRecordSetOfAnotherNetwork)
{
    AddSystem("<DONT MAP DATA>");
    g_DB->Execute("DROP TABLE System2SDMTable");
    SwitchToSystem(1);
    // An open record set of network 1 has to exist first. Otherwise the null after the switch
    // would prove nothing about an old one being let go.
    ASSERT_TRUE(g_rsSDM);
    SwitchToSystem(2);
    EXPECT_FALSE(g_rsSDM);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[SetRSTable: [SDMTable]]"));
    EXPECT_TRUE(g_rsSelectiveScan); // the tables after it are opened
}

TEST_F(Networks, AccessNumbersOfOneOrEveryNetwork)
{
    // The -1 in every place makes cleared entries stand out as 0. The first call clears the
    // current network 1 and leaves network 2 at -1; the second clears network 4 as well.
    for (auto& row : g_AccessNumbers)
        row.fill(-1);
    SwitchToSystem(1);
    DeleteIdentArrays(false);
    EXPECT_EQ(g_AccessNumbers[1][105], 0);
    EXPECT_EQ(g_AccessNumbers[2][105], -1);
    DeleteIdentArrays(true);
    EXPECT_EQ(g_AccessNumbers[4][110], 0);
}

TEST_F(Networks, StripTrailingSeparator)
{
    EXPECT_EQ(StripTrailingBackslash("/opt/kv/"), "/opt/kv");
    EXPECT_EQ(StripTrailingBackslash("/opt/kv"), "/opt/kv");
    EXPECT_EQ(StripTrailingBackslash(""), "");
}

TEST_F(Networks, TheRunsReachTheNetworksAfterTheStartUp)
{
    Services().addSystem("<NONE>");
    EXPECT_EQ(g_NetworkCount, 2);
    EXPECT_EQ(networkColumn(), (QList<int>{1, 2}));
    Services().switchToSystem(1);
    EXPECT_EQ(g_rsNonGridData->Field("Network").toInt(), 1);
    Services().setCommonData("RadioSerialNumber", "12345678");
    EXPECT_EQ(Services().commonData("RadioSerialNumber").toString(), "12345678");
    markGrids(2);
    // The added network is undone and its marked row removed, which leaves one network with the
    // default data's single channel block.
    Services().restoreAfterFailedRead();
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_TRUE(ids(2, "SDMTable").isEmpty());
    EXPECT_EQ(g_rsTrunkedChannelBlocks->RecordCount(), 1);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Before the start sets the networks up, every call of the runs into them
// fails with its name, the way a run reports a failure: no check says yes,
// no empty image stands for a network, nothing is counted as added.
TEST_F(Networks, TheRunsCallsFailWithTheirNamesBeforeTheNetworksAreSetUp)
{
    ResetRunServices();
    const RunServices& s = Services();
    // The names are those the errors must carry, and they are not always the member's own:
    // heldItems reports as RadioHeldItems and mapRadioImage as MapRadioImageToData.
    const struct {
        const char* name;
        std::function<void()> call;
    } calls[] = {
        {"AddSystem", [&] { s.addSystem("<NONE>"); }},
        {"SwitchToSystem", [&] { s.switchToSystem(1); }},
        {"MapFileToData", [&] { s.mapFileToData("image.v47t"); }},
        {"MapRadioImageToData", [&] { s.mapRadioImage("image.v47t", "0205"); }},
        {"MapDataToFile", [&] { s.mapDataToFile("image.v47t"); }},
        {"PrepareRead", [&] { s.prepareRead(); }},
        {"RestoreAfterFailedRead", [&] { s.restoreAfterFailedRead(); }},
        {"FinalProgramValidation", [&] { s.finalProgramValidation(); }},
        {"CheckUnsupportedFeatures", [&] { s.checkUnsupportedFeatures(0); }},
        {"ValidateRadioPreProgramming", [&] { s.validateRadioPreProgramming(); }},
        {"RadioHeldItems", [&] { s.heldItems(); }},
        {"FixedItemSize", [&] { s.fixedItemSize(0x2A); }},
        {"ItemShapes", [&] { s.itemShapes(); }},
        {"SetCommonData", [&] { s.setCommonData("RadioSerialNumber", "12345678"); }},
        {"CommonData", [&] { s.commonData("RadioSerialNumber"); }},
    };
    const int16_t networks = g_NetworkCount;
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only when the call returns normally. An exception of another type is not
            // caught here and makes the test fail as well.
            ADD_FAILURE() << "the call did as if";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), 91);
            EXPECT_EQ(e.description(), QString::fromLatin1(c.name) + " is not available: the networks are not set up");
        }
    }
    EXPECT_EQ(g_NetworkCount, networks);
    EXPECT_EQ(g_rsCommonData->Field("RadioSerialNumber").toString(), "10000000");
    // The export was called with this name, so the file's absence shows that it failed before it
    // wrote anything.
    EXPECT_FALSE(QFile::exists("image.v47t"));
}

// A case that ends after an item's field was refused and before the item's
// end of the write (its write never finished): the next case, started from
// the program's state before a start, builds its items.
TEST(ProgramState, AFieldRefusedInOneCaseDoesNotEndTheNextCasesWrite)
{
    MarkFieldRefused();
    // The refused field makes the end of the write throw even with true passed in.
    EXPECT_THROW(EndWriteUnlessBuilt(true), ItemNotBuilt);
    // The field is marked again so that the refusal is certainly pending when the state is reset,
    // whether or not the throw above used it up. The last line then shows that the reset removes
    // it.
    MarkFieldRefused();
    kvtest::FreshProgramState(ResetGlobals);
    EXPECT_NO_THROW(EndWriteUnlessBuilt(true));
}

// The group memberships' arithmetic: the group grid's columns by scheme and
// model, the selective-scan members that follow deleted group rows, the
// rows a lowered maximum removes, and the unit numbers that follow the
// fleet size.
#include "RalunTestSupport.h"

#include "Globals.h"
#include "pages/GroupMembership.h"
#include "platform/Dao.h"

#include <QStringList>

using namespace ralun;

namespace {

// Checks group membership rules in two layers. The tables of cases call the layout, renumbering,
// trimming and unit-number functions on plain values, without stored rows. One test then runs the
// same renumbering and trimming through DeleteGroupRows against the database and reads both tables
// back. That test relies on the fixture having opened the database, and on the group rows and scan
// lists being refilled before each scenario, because a deletion changes both.
class GroupMembership : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        openDatabase();
    }
    // Replaces every group row with n rows numbered 901 to 900 + n. The number thus tells which
    // original row survived: 901, 903, 904 means the second was deleted.
    static void groups(int n)
    {
        g_DB->Execute(QStringLiteral("DELETE FROM System1GroupGridTable"));
        for (int g = 1; g <= n; ++g)
            g_DB->Execute(QStringLiteral("INSERT INTO System1GroupGridTable (GroupNumber) VALUES (?)"), {900 + g});
    }
};

// Keeps the column order, so a misplaced column fails the comparison as a missing one does.
QStringList captions(const std::vector<GroupGridColumn>& columns)
{
    QStringList out;
    for (const GroupGridColumn& c : columns)
        out << c.caption;
    return out;
}

} // namespace

TEST_F(GroupMembership, TheGridLayoutBySchemeAndModel)
{
    // The model matters for Nokia ANN, where Small loses the Prefix column. CPSX is the scheme
    // without the two [1327] columns.
    const struct {
        const char* scheme;
        const char* model;
        QStringList captions;
    } cases[] = {
        {"Nokia ANN", "Large",
         {"ID", "Lead", "Prefix", "Fleet", "Number", "Prefix [1327]", "Ident [1327]", "User Programmable"}},
        {"Nokia ANN", "Extended Large",
         {"ID", "Lead", "Prefix", "Fleet", "Number", "Prefix [1327]", "Ident [1327]", "User Programmable"}},
        {"Nokia ANN", "Small", {"ID", "Lead", "Fleet", "Number", "Prefix [1327]", "Ident [1327]", "User Programmable"}},
        {"CPSX", "Small", {"ID", "Number", "User Programmable"}},
        {"MPT 1343", "Large", {"ID", "Number", "Prefix [1327]", "Ident [1327]", "User Programmable"}},
        {"ZVEI", "Small", {"ID", "Number", "Prefix [1327]", "Ident [1327]", "User Programmable"}},
        {"Number Presets", "Medium", {"ID", "Number", "Prefix [1327]", "Ident [1327]", "User Programmable"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captions(GroupGridLayout(QString::fromLatin1(c.scheme), QString::fromLatin1(c.model))), c.captions)
            << c.scheme << " " << c.model;
    // Without Prefix, Fleet moves up to index 2 on the Small model.
    EXPECT_EQ(GroupGridLayout(QStringLiteral("Nokia ANN"), QStringLiteral("Small"))[2].field, "GroupANNFt");
}

TEST_F(GroupMembership, ScanMembersFollowADeletedRow)
{
    // A member equal to the deleted row becomes 0 in its own slot, and higher members drop by one.
    // Deleting row 2 turns 4, 0, 2, 0 into 3, 0, 0, 0; slots are not closed up, and repeated
    // members each change.
    ScanLists lists{{1, 2, 3, 4}, {4, 0, 2, 0}, {0, 0, 0, 0}, {3, 3, 1, 4}};
    EXPECT_TRUE(RenumberScanAfterDelete(lists, 2));
    EXPECT_EQ(lists, (ScanLists{{1, 0, 2, 3}, {3, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 1, 3}}));
    // No member is 4 or above, so nothing changes and the result is false.
    ScanLists none{{1, 0}, {0, 1}};
    EXPECT_FALSE(RenumberScanAfterDelete(none, 4));
}

TEST_F(GroupMembership, ALoweredMaximumRemovesRowsFromTheEnd)
{
    // Rows come highest first, so removing one does not shift those still to go. A maximum of 0
    // with one row removes nothing.
    const struct {
        int rows, maximum;
        std::vector<int> removed;
    } cases[] = {
        {5, 3, {5, 4}}, {5, 5, {}}, {3, 5, {}}, {1, 0, {}}, {4, 1, {4, 3, 2}}, {32, 31, {32}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupRowsPastMaximum(c.rows, c.maximum), c.removed) << c.rows << " to " << c.maximum;
}

// Deleting row 2 of 4 renumbers the stored scan members; trimming 5 groups to
// 3 zeroes the members of rows 5 and 4; both tables in one transaction.
TEST_F(GroupMembership, DeletingStoredRowsRenumbersTheStoredLists)
{
    groups(4);
    // Lists shorter than the slots read back are filled with 0.
    storeScanLists({{1, 2, 3, 4}, {4, 2}, {}, {3}});
    EXPECT_EQ(DeleteGroupRows(*g_DB, 1, {2}), 1);
    EXPECT_EQ(groupNumbers(), (QStringList{"901", "903", "904"}));
    EXPECT_EQ(firstScanMembers(4), (QStringList{"1 0 2 3", "3 0 0 0", "0 0 0 0", "2 0 0 0"}));

    groups(5);
    storeScanLists({{1, 2, 3, 4, 5}, {5, 4, 3}, {}, {4}});
    EXPECT_EQ(DeleteGroupRows(*g_DB, 1, GroupRowsPastMaximum(5, 3)), 2);
    EXPECT_EQ(groupNumbers(), (QStringList{"901", "902", "903"}));
    EXPECT_EQ(firstScanMembers(5), (QStringList{"1 2 3 0 0", "0 0 3 0 0", "0 0 0 0 0", "0 0 0 0 0"}));

    // A failed write leaves both tables as they were.
    g_DB->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON System1SelectiveScan "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The lists still hold member 1, so deleting row 1 needs an update, which the trigger aborts.
    // The error must reach the caller and the group row must be back.
    EXPECT_ANY_THROW(DeleteGroupRows(*g_DB, 1, {1}));
    EXPECT_EQ(groupNumbers(), (QStringList{"901", "902", "903"}));
    EXPECT_EQ(firstScanMembers(3), (QStringList{"1 2 3", "0 0 3", "0 0 0", "0 0 0"}));
    g_DB->Execute(QStringLiteral("DROP TRIGGER refuse"));
}

TEST_F(GroupMembership, UnitNumbersFollowTheFleetSize)
{
    // Values that already fit the size stay. For Mini, 60 is cut to 41 and 95 to 93, while a start
    // of 50, past the limit of 41, returns to 20. An unknown size changes nothing.
    const struct {
        const char* size;
        UnitNumbers before, after;
    } cases[] = {
        {"Large", {89, 99, 20, 89, 90, 99}, {899, 998, 200, 899, 900, 998}},
        {"Large", {899, 998, 250, 800, 950, 990}, {899, 998, 250, 800, 950, 990}},
        {"Small", {899, 998, 200, 899, 900, 998}, {89, 99, 20, 89, 90, 99}},
        {"Small", {89, 99, 30, 60, 92, 95}, {89, 99, 30, 60, 92, 95}},
        {"Mini", {89, 99, 30, 60, 92, 95}, {41, 93, 30, 41, 92, 93}},
        {"Mini", {41, 93, 50, 41, 90, 93}, {41, 93, 20, 41, 90, 93}},
        {"Other", {89, 99, 20, 89, 90, 99}, {89, 99, 20, 89, 90, 99}},
    };
    for (const auto& c : cases) {
        UnitNumbers n = c.before;
        // The call edits n in place and returns true just when a value changed.
        EXPECT_EQ(AdjustForFleetSize(QString::fromLatin1(c.size), n), !(c.before == c.after)) << c.size;
        EXPECT_EQ(n, c.after) << c.size << " " << c.before.maxInd << " " << c.before.indFrom;
    }
}

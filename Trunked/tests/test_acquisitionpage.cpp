// The acquisition data page, driven as the user does: the code, field
// length and value ranges by the network's field lengths and type; a
// network without zones; Add, Repeat and Delete up to the lists' maxima;
// the save's row checks and its one transaction over both tables and the
// home zone; the revert to the stored data.
#include "PageHarness.h"

#include "common/GridsPage.h"
#include "nls/NLS.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

enum { gAuth, gNDD };

class AcquisitionPage : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_DB->Execute(QStringLiteral("DELETE FROM System1AcqAuthTable"));
        g_DB->Execute(QStringLiteral("DELETE FROM System1NDDPrefTable"));
        Network("National", 3, 4);
        Store("HomeZone", 0);
    }
    static void Network(const char* type, int zoneBits, int areaBits)
    {
        Store("NetworkType", NLSFmt(QString::fromLatin1(type)));
        Store("ZoneFieldLength", zoneBits);
        Store("AreaFieldLength", areaBits);
    }
    static void Auth(const char* type, int code)
    {
        g_DB->Execute(QStringLiteral("INSERT INTO System1AcqAuthTable (Type, Code) VALUES (?, ?)"),
                      {NLSFmt(QString::fromLatin1(type)), code});
    }
    static void NDD(int length, int priority, int value)
    {
        g_DB->Execute(QStringLiteral("INSERT INTO System1NDDPrefTable (FieldLen, Priority, Value) VALUES (?, ?, ?)"),
                      {length, priority, value});
    }
    static QStringList AuthRows() { return Rows(QStringLiteral("System1AcqAuthTable"), {"Type", "Code"}); }
    static QStringList NDDRows()
    {
        return Rows(QStringLiteral("System1NDDPrefTable"), {"FieldLen", "Priority", "Value"});
    }
    app::GridsPage* OpenPage()
    {
        auto* p = Open<app::GridsPage>("frmAcquisition");
        EXPECT_NE(p, nullptr);
        return p;
    }
    static void Click(QWidget* page, const char* button) { Control<QPushButton>(page, button)->click(); }
};

// --- Cell ranges ---------------------------------------------------------------------------

// Each typed cell against the network identity: the authorisation code by
// its row's type, the NDD field length by the network type and the value by
// its row's field length.
TEST_F(AcquisitionPage, CellRangesFollowTheFieldLengthsAndTheRegionalType)
{
    const struct {
        const char* network;
        int zoneBits;
        int areaBits;
        int grid;
        const char* rowType; // the authorisation row's type
        int column;
        const char* input;
        const char* refusal; // empty: accepted
    } cases[] = {
        {"Regional", 3, 4, gAuth, "Full", 1, "15", ""},
        {"Regional", 3, 4, gAuth, "Full", 1, "16", "Please enter a value between 0 and 15"},
        {"National", 3, 4, gAuth, "Full", 1, "511", ""},
        {"National", 3, 4, gAuth, "Full", 1, "512", "Please enter a value between 0 and 511"},
        {"National", 3, 4, gAuth, "Area", 1, "15", ""},
        {"National", 3, 4, gAuth, "Area", 1, "16", "Please enter a value between 0 and 15"},
        {"National", 3, 0, gAuth, "Area", 1, "1", "The only valid entry is: 0"},
        {"National", 3, 0, gAuth, "Area", 1, "0", ""},
        {"Regional", 3, 4, gAuth, "Zone", 1, "7", ""},
        {"Regional", 3, 4, gAuth, "Zone", 1, "8", "Please enter a value between 0 and 7"},
        {"National", 3, 4, gAuth, "Full", 1, "", "Field must contain a numeric value."},
        {"Regional", 3, 4, gNDD, "", 0, "4", ""},
        {"Regional", 3, 4, gNDD, "", 0, "5", "Please enter a value between 1 and 4"},
        {"National", 3, 4, gNDD, "", 0, "9", ""},
        {"National", 3, 4, gNDD, "", 0, "0", "Please enter a value between 1 and 9"},
        {"National", 3, 4, gNDD, "", 1, "11", "Please enter a value between 1 and 10"},
        {"National", 3, 4, gNDD, "", 2, "7", ""}, // the row's field length is 3
        {"National", 3, 4, gNDD, "", 2, "8", "Please enter a value between 0 and 7"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.network) + " " + k.rowType + " column " + std::to_string(k.column) + " '" +
                     k.input + "'");
        Network(k.network, k.zoneBits, k.areaBits);
        g_DB->Execute(QStringLiteral("DELETE FROM System1AcqAuthTable"));
        g_DB->Execute(QStringLiteral("DELETE FROM System1NDDPrefTable"));
        if (k.grid == gAuth)
            Auth(k.rowType, 0);
        else
            NDD(3, 5, 1);
        app::GridsPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        sink().Reset();
        const bool accepted = TypeIntoCell(p->View(k.grid), 0, k.column, QString::fromLatin1(k.input));
        EXPECT_EQ(accepted, !*k.refusal);
        EXPECT_EQ(shownTexts(), *k.refusal ? QStringList{QString::fromLatin1(k.refusal)} : QStringList{});
        if (!accepted) {
            p->View(k.grid)->CancelEdit();
            EXPECT_FALSE(g_FormValid);
        }
        // The cell holds what was accepted, or its old value.
        EXPECT_EQ(p->Model(k.grid)->CellText(0, k.column),
                  accepted ? QString::fromLatin1(k.input) : (k.grid == gAuth ? "0" : k.column == 0 ? "3" : k.column == 1 ? "5" : "1"));
        p->Unload();
    }
}

// Without zones only Full authorisations are valid: stored Area and Zone
// rows show as Full with one message and are stored so by the next save;
// the home zone takes only 0.
TEST_F(AcquisitionPage, ANetworkWithoutZonesAuthorisesFullCodesOnly)
{
    Network("National", 0, 4);
    Auth("Area", 3);
    Auth("Full", 4);
    Auth("Zone", 0);
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(shownTexts(), QStringList{"Full is the only valid selection when Zone Field Length is zero, all other "
                                        "values have been set to Full"});
    EXPECT_EQ(p->RowTexts(gAuth), (QStringList{"Full|3", "Full|4", "Full|0"}));
    EXPECT_EQ(AuthRows(), (QStringList{"Area|3", "Full|4", "Zone|0"}));
    p->View(gAuth)->SetCurrent(0, 0);
    p->View(gAuth)->StartEdit();
    auto* list = qobject_cast<QComboBox*>(p->View(gAuth)->Editor());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 1);
    p->View(gAuth)->CancelEdit();

    sink().Reset();
    auto* zone = Control<QLineEdit>(p, "txtHomeZone");
    Enter(zone, "1", p->View(gAuth));
    EXPECT_EQ(shownTexts(), QStringList{"The only valid entry is: 0"});
    EXPECT_EQ(zone->text(), "0");
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(AuthRows(), (QStringList{"Full|3", "Full|4", "Full|0"}));

    // With zones the list offers all three.
    p->Unload();
    Store("ZoneFieldLength", 2);
    p = OpenPage();
    p->View(gAuth)->SetCurrent(0, 0);
    p->View(gAuth)->StartEdit();
    list = qobject_cast<QComboBox*>(p->View(gAuth)->Editor());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    p->View(gAuth)->CancelEdit();
}

// --- Add, Repeat and Delete -----------------------------------------------------------------

TEST_F(AcquisitionPage, AddRepeatAndDeleteWithinTheMaxima)
{
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    // Repeat on an empty list does nothing; Add gives the defaults, which
    // pass every check.
    Click(p, "cmdRepeatAuth");
    Click(p, "cmdRepeatNDD");
    EXPECT_TRUE(p->RowTexts(gAuth).isEmpty());
    Click(p, "cmdAddAuth");
    Click(p, "cmdAddNDD");
    EXPECT_EQ(p->RowTexts(gAuth), QStringList{"Full|0"});
    EXPECT_EQ(p->RowTexts(gNDD), QStringList{"1|10|1"});
    ASSERT_TRUE(TypeIntoCell(p->View(gNDD), 0, 0, "3"));
    ASSERT_TRUE(TypeIntoCell(p->View(gNDD), 0, 1, "2"));
    ASSERT_TRUE(TypeIntoCell(p->View(gNDD), 0, 2, "7"));
    Click(p, "cmdRepeatNDD");
    EXPECT_EQ(p->RowTexts(gNDD), (QStringList{"3|2|7", "3|2|7"}));
    EXPECT_EQ(p->View(gNDD)->CurrentRow(), 1);
    EXPECT_TRUE(shownTexts().isEmpty());

    // F2 adds, up to the maximum; then Add and Repeat show the maximum.
    for (int i = 0; i < 7; ++i)
        Key(Qt::Key_F2, Qt::NoModifier, p->View(gAuth));
    EXPECT_EQ(p->RowTexts(gAuth).size(), 8);
    Click(p, "cmdAddAuth");
    Click(p, "cmdRepeatAuth");
    EXPECT_EQ(shownTexts(), QStringList(2, "The maximum number of Acquisition Authorisations is 8"));
    EXPECT_EQ(p->RowTexts(gAuth).size(), 8);
    sink().Reset();
    Click(p, "cmdAddNDD");
    Click(p, "cmdAddNDD");
    Click(p, "cmdRepeatNDD");
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of NDD Preference Data rows is 4"});
    EXPECT_EQ(p->RowTexts(gNDD), (QStringList{"3|2|7", "3|2|7", "1|10|1", "1|10|1"}));

    // Deleting the last row leaves the cursor on the new last row; F3
    // deletes too; the emptied list is stored as an empty table.
    p->View(gNDD)->SetCurrent(3, 0);
    Click(p, "cmdDeleteNDD");
    EXPECT_EQ(p->View(gNDD)->CurrentRow(), 2);
    p->View(gNDD)->SetCurrent(0, 0);
    Key(Qt::Key_F3, Qt::NoModifier, p->View(gNDD));
    EXPECT_EQ(p->RowTexts(gNDD), (QStringList{"3|2|7", "1|10|1"}));
    Click(p, "cmdDeleteNDD");
    Click(p, "cmdDeleteNDD");
    Click(p, "cmdDeleteNDD");
    EXPECT_TRUE(p->RowTexts(gNDD).isEmpty());
    NDD(1, 1, 1); // stored meanwhile: the save replaces it
    EXPECT_TRUE(NDDRows().size() == 1);
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(NDDRows().isEmpty());
    EXPECT_EQ(AuthRows(), QStringList(8, "Full|0"));
    EXPECT_EQ(Ticks(15), (std::vector<int>{1, 0, 0, 0}));
}

// --- Save and revert --------------------------------------------------------------------------

// A code that fitted its old type but not the new one is accepted while
// editing and refused by the save; every failing cell is named and nothing
// is written.
TEST_F(AcquisitionPage, TheSaveChecksEveryRowAndWritesNothingOnAFailure)
{
    Network("Regional", 3, 4);
    Auth("Full", 12);
    Auth("Full", 3);
    NDD(5, 11, 40);
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    p->View(gAuth)->SetCurrent(0, 0);
    p->View(gAuth)->StartEdit();
    auto* list = qobject_cast<QComboBox*>(p->View(gAuth)->Editor());
    ASSERT_NE(list, nullptr);
    list->setCurrentText(NLSFmt(QStringLiteral("Zone")));
    ASSERT_TRUE(p->View(gAuth)->EndEdit());
    EXPECT_EQ(p->RowTexts(gAuth), (QStringList{"Zone|12", "Full|3"}));
    sink().Reset();
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_EQ(shownTexts(), (QStringList{"Error in Code column, row number 1.", "Please enter a value between 1 and 4",
                                         "Error in Field Length column, row number 1.",
                                         "Please enter a value between 1 and 10",
                                         "Error in Priority column, row number 1.",
                                         "Please enter a value between 0 and 31", "Error in Value column, row number 1."}));
    EXPECT_EQ(AuthRows(), (QStringList{"Full|12", "Full|3"}));
    EXPECT_EQ(NDDRows(), QStringList{"5|11|40"});
    EXPECT_EQ(Ticks(15), (std::vector<int>{0, 0, 0, 0}));
}

// The two tables and the home zone are written together: a write that
// fails on any of them leaves all three as they were and the page open.
TEST_F(AcquisitionPage, AFailedSaveLeavesBothTablesAndTheHomeZone)
{
    const struct {
        const char* name;
        const char* trigger;
    } cases[] = {
        {"authorisations", "BEFORE INSERT ON System1AcqAuthTable"},
        {"NDD rows", "BEFORE INSERT ON System1NDDPrefTable"},
        {"home zone", "BEFORE UPDATE OF HomeZone ON NonGridData"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        g_DB->Execute(QStringLiteral("DELETE FROM System1AcqAuthTable"));
        g_DB->Execute(QStringLiteral("DELETE FROM System1NDDPrefTable"));
        Store("HomeZone", 1);
        Auth("Area", 2);
        NDD(2, 3, 1);
        app::GridsPage* p = OpenPage();
        ASSERT_NE(p, nullptr);
        Click(p, "cmdAddAuth");
        Click(p, "cmdRepeatNDD");
        Enter(Control<QLineEdit>(p, "txtHomeZone"), "5", p->View(gAuth));
        g_DB->Execute(QStringLiteral("CREATE TRIGGER failSave %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(QString::fromLatin1(k.trigger)));
        sink().Reset();
        CloseCurrentForm();
        EXPECT_FALSE(g_FormValid);
        EXPECT_TRUE(p->IsLoaded());
        EXPECT_EQ(AuthRows(), QStringList{"Area|2"});
        EXPECT_EQ(NDDRows(), QStringList{"2|3|1"});
        EXPECT_EQ(Stored("HomeZone"), "1");
        EXPECT_EQ(Ticks(15), (std::vector<int>{0, 0, 0, 0}));

        g_DB->Execute(QStringLiteral("DROP TRIGGER failSave"));
        CloseCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_FALSE(p->IsLoaded());
        EXPECT_EQ(AuthRows(), (QStringList{"Area|2", "Full|0"}));
        EXPECT_EQ(NDDRows(), (QStringList{"2|3|1", "2|3|1"}));
        EXPECT_EQ(Stored("HomeZone"), "5");
        g_PageTicks = {};
    }
}

// The page edits the current network's tables and row only, within that
// network's field lengths.
TEST_F(AcquisitionPage, ThePageWorksOnTheCurrentNetwork)
{
    Auth("Full", 1);
    UseNetworks(2, 2);
    g_DB->Execute(QStringLiteral("DELETE FROM System2AcqAuthTable"));
    g_DB->Execute(QStringLiteral("DELETE FROM System2NDDPrefTable"));
    Store("ZoneFieldLength", 2, 2);
    Store("NetworkType", NLSFmt(QStringLiteral("Regional")), 2);
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->RowTexts(gAuth).isEmpty());
    Click(p, "cmdAddAuth");
    Click(p, "cmdAddNDD");
    EXPECT_FALSE(TypeIntoCell(p->View(gNDD), 0, 0, "5"));
    p->View(gNDD)->CancelEdit();
    sink().Reset();
    Enter(Control<QLineEdit>(p, "txtHomeZone"), "4", p->View(gAuth));
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 3"});
    Enter(Control<QLineEdit>(p, "txtHomeZone"), "3", p->View(gAuth));
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("System2AcqAuthTable"), {"Type", "Code"}), QStringList{"Full|0"});
    EXPECT_EQ(Rows(QStringLiteral("System2NDDPrefTable"), {"FieldLen", "Priority", "Value"}), QStringList{"1|10|1"});
    EXPECT_EQ(AuthRows(), QStringList{"Full|1"});
    EXPECT_EQ(Stored("HomeZone", 2), "3");
    EXPECT_EQ(Stored("HomeZone", 1), "0");
    EXPECT_EQ(Ticks(15), (std::vector<int>{0, 1, 0, 0}));
}

// A revert throws the edits away and shows what is stored; the page then
// saves what it shows.
TEST_F(AcquisitionPage, ARevertReloadsTheStoredData)
{
    Store("HomeZone", 2);
    Auth("Zone", 6);
    NDD(4, 1, 15);
    app::GridsPage* p = OpenPage();
    ASSERT_NE(p, nullptr);
    Click(p, "cmdAddAuth");
    Click(p, "cmdDeleteNDD");
    Enter(Control<QLineEdit>(p, "txtHomeZone"), "7", p->View(gAuth));
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(p->RowTexts(gAuth), QStringList{"Zone|6"});
    EXPECT_EQ(p->RowTexts(gNDD), QStringList{"4|1|15"});
    EXPECT_EQ(Control<QLineEdit>(p, "txtHomeZone")->text(), "2");
    EXPECT_EQ(Ticks(15), (std::vector<int>{2, 0, 0, 0}));
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(AuthRows(), QStringList{"Zone|6"});
    EXPECT_EQ(Images(), (std::vector<int>{2, 1}));
}

} // namespace

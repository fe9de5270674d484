// The radio unit identity page driven as the user does: the group grid's
// layout by scheme and model, the cell rules, Add, Repeat and Delete with
// the group IDs and the scan lists that follow them, the trimming of a
// lowered maximum, the Dynamic first row of models 1 and 2, the save's
// first failing row and a revert that brings the groups and the scan lists
// back.
#include "PageHarness.h"

#include "common/GridKit.h"
#include "pages/GroupMembership.h"

#include <QComboBox>
#include <QLineEdit>

using namespace ralun;
using app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

class RadioUnitIdPage : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_DB->Execute(QStringLiteral("DELETE FROM System1GroupGridTable"));
        Store("DiallingScheme", "MPT 1343");
        Store("FleetIndNumber", 2001);
        Store("FleetGrpNumber", 2351);
        Store("MaxIndNumberInFleet", 89);
        Store("MaxGrpNumberInFleet", 99);
        Store("MaxNumberOfGroups", 8);
        Store("RadioUnitID", 20);
        Store("RangeIndMin", 20);
        Store("RangeIndMax", 89);
        Store("RangeGrpMin", 90);
        Store("RangeGrpMax", 99);
    }
    app::GridPage* open() { return Open<app::GridPage>("frmRadioUnitID"); }
    // A group row: number, prefix, ident and type (MPT schemes).
    static void group(const QString& number, const QString& type = QStringLiteral("Permanent"),
                      const QString& prefix = QStringLiteral("0"), const QString& ident = QStringLiteral("0"))
    {
        g_DB->Execute(QStringLiteral("INSERT INTO System1GroupGridTable (GroupNumber, GroupPrefix, GroupIdent, "
                                     "GroupUserProg) VALUES (?, ?, ?, ?)"),
                      {number, prefix, ident, type});
    }
    // The rows as "ID:Number:Type".
    static QStringList rows(app::GridPage* p)
    {
        QStringList out;
        for (int r = 0; r < p->Model()->rowCount(); ++r)
            out << p->Model()->CellText(r, 0) + ":" + p->Model()->CellText(r, 4) + ":" + p->Model()->CellText(r, 7);
        return out;
    }
    static bool edit(app::GridPage* p, int row, int column, const QString& value)
    {
        MoveToCell(p->Grid(), row, column);
        Key(Qt::Key_F5, Qt::NoModifier, p->Grid());
        if (auto* box = qobject_cast<QComboBox*>(p->Grid()->Editor())) {
            const int i = box->findText(value);
            if (i >= 0)
                box->setCurrentIndex(i);
            else if (box->isEditable())
                box->setEditText(value);
        } else if (auto* line = qobject_cast<QLineEdit*>(p->Grid()->Editor())) {
            TypeOver(line, value);
        } else {
            return false;
        }
        const bool taken = p->Grid()->EndEdit();
        if (!taken)
            p->Grid()->CancelEdit();
        return taken;
    }
    static QString text(QWidget* p, const char* name) { return Control<QLineEdit>(p, name)->text(); }
};

// The page shows the layout of the scheme and model (their captions are
// tabled in test_groupmembership.cpp).
TEST_F(RadioUnitIdPage, TheGridShowsTheLayoutOfTheSchemeAndModel)
{
    for (const auto& [scheme, model] : {std::pair{"Nokia ANN", "Large"}, std::pair{"Nokia ANN", "Small"},
                                        std::pair{"CPSX", "Large"}, std::pair{"ZVEI", "Large"}}) {
        SCOPED_TRACE(std::string(scheme) + " " + model);
        Store("DiallingScheme", scheme);
        Store("ANNNumberingModel", model);
        Store("FleetIndNumber", QString::fromLatin1(scheme) == "CPSX" ? 20 : 2001);
        app::GridPage* p = open();
        ASSERT_NE(p, nullptr);
        QStringList expected;
        for (const GroupGridColumn& c : GroupGridLayout(QString::fromLatin1(scheme), QString::fromLatin1(model)))
            expected << c.caption;
        EXPECT_EQ(ShownCaptions(p), expected);
        EXPECT_GE(expected.size(), 3);
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The cell rules of the MPT schemes: a dialled number clears the MPT 1327
// address, an ident clears the number.
TEST_F(RadioUnitIdPage, CellRulesUnderMpt)
{
    group("0");
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    const struct {
        int column;
        const char* typed;
        bool taken;
        const char* message;
        const char* after; // number|prefix|ident
    } cases[] = {
        {5, "100", true, nullptr, "0|100|0"},
        {6, "12", true, nullptr, "0|100|12"},
        {6, "0", false, "Please enter a value between 1 and 8100", "0|100|12"},
        {5, "0", true, nullptr, "0|0|12"},
        {6, "0", true, nullptr, "0|0|0"},
        {4, "89", false, "Please enter a value between 90 and 99", "0|0|0"},
        {4, "95", true, nullptr, "95|0|0"},
        {5, "5", false, "The only valid entry is: 0", "95|0|0"},
        {6, "7", false, "The only valid entry is: 0", "95|0|0"},
        {4, "0", true, nullptr, "0|0|0"},
    };
    for (const auto& c : cases) {
        sink().Reset();
        EXPECT_EQ(edit(p, 0, c.column, c.typed), c.taken) << c.column << "=" << c.typed;
        EXPECT_EQ(shownTexts(), c.message ? QStringList{c.message} : QStringList{}) << c.column << "=" << c.typed;
        const QString after = p->Model()->CellText(0, 4) + "|" + p->Model()->CellText(0, 5) + "|" +
                              p->Model()->CellText(0, 6);
        EXPECT_EQ(after, c.after) << c.column << "=" << c.typed;
    }
    // The ID is never typed into.
    EXPECT_FALSE(p->Model()->flags(p->Model()->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(RadioUnitIdPage, CellRulesUnderCpsx)
{
    Store("DiallingScheme", "CPSX");
    Store("FleetNumberPrefix", 200);
    Store("FleetIndNumber", 20);
    Store("RadioUnitID", 200);
    g_DB->Execute(QStringLiteral("DELETE FROM System1FleetStructGridTable"));
    g_DB->Execute(QStringLiteral("INSERT INTO System1FleetStructGridTable (StartPrefix, StopPrefix, ANN_FPP, ANN_MEP, "
                                 "LMS_L, LMS_M, LMS_S) VALUES (0, 127, 0, 0, 3, 5, 7)"));
    group("900");
    group("901");
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    const struct {
        int row;
        const char* typed;
        bool taken;
        const char* message;
    } cases[] = {
        {0, "", false, "Number field cannot be blank."},
        {0, "20905", false, "First group number must not be an inter-prefix or inter-fleet number."},
        {1, "20905", true, nullptr},
        {1, "850", false, "Enter a valid CPSX group number"},
        {0, "950", true, nullptr},
    };
    for (const auto& c : cases) {
        sink().Reset();
        EXPECT_EQ(edit(p, c.row, 4, c.typed), c.taken) << c.typed;
        EXPECT_EQ(shownTexts(), c.message ? QStringList{c.message} : QStringList{}) << c.typed;
    }
}

TEST_F(RadioUnitIdPage, CellRulesUnderAnn)
{
    // Every fleet of every prefix is a Large one (FPP 10).
    g_DB->Execute(QStringLiteral("DELETE FROM System1FleetStructGridTable"));
    g_DB->Execute(QStringLiteral("INSERT INTO System1FleetStructGridTable (StartPrefix, StopPrefix, ANN_FPP, ANN_MEP, "
                                 "LMS_L, LMS_M, LMS_S) VALUES (0, 127, 10, 0, 0, 0, 0)"));
    Store("ANNNumberingModel", "Large");
    Store("ANNLeadingDigit", "7");
    Store("ANNPrefix", "05");
    Store("ANNFleet", "3");
    Store("ANNRadioUnitID", "250");
    Store("MaxIndNumberInFleet", 899);
    Store("MaxGrpNumberInFleet", 998);
    Store("RangeIndMin", 200);
    Store("RangeIndMax", 899);
    Store("RangeGrpMin", 900);
    Store("RangeGrpMax", 998);
    Store("DiallingScheme", "Nokia ANN");
    group("0");
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    // Columns: 1 Lead, 2 Prefix, 3 Fleet, 4 Number, 5 Prefix [1327], 6 Ident [1327].
    const auto shown = [&] {
        QStringList cells;
        for (int c = 1; c <= 6; ++c)
            cells << p->Model()->CellText(0, c);
        return cells.join('|');
    };
    const struct {
        int column;
        const char* typed;
        bool taken;
        const char* message;
        const char* after; // lead|prefix|fleet|number|prefix 1327|ident 1327
    } cases[] = {
        {2, "5", true, nullptr, "7|05||0|0|0"},
        {4, "905", false, nullptr, "7|05||0|0|0"},
        {3, "4", true, nullptr, "7|05|4|0|0|0"},
        {3, "", false, nullptr, "7|05|4|0|0|0"},
        {4, "95", false, "Please enter a value between 900 and 998", "7|05|4|0|0|0"},
        {4, "905", true, nullptr, "7|05|4|905|0|0"},
        {4, "0", true, nullptr, "|||0|0|0"},
    };
    for (const auto& c : cases) {
        sink().Reset();
        EXPECT_EQ(edit(p, 0, c.column, c.typed), c.taken) << c.column << "=" << c.typed;
        EXPECT_EQ(shownTexts(), c.message ? QStringList{c.message} : QStringList{}) << c.column << "=" << c.typed;
        EXPECT_EQ(shown(), c.after) << c.column << "=" << c.typed;
    }
    EXPECT_FALSE(Control<QLineEdit>(p, "txtUID")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(p, "txtANNPrefix")->isEnabled());
}

// The ANN fleet number takes one digit in a Large fleet and two in the
// others; outside a minifleet the leading digit is 7.
TEST_F(RadioUnitIdPage, TheAnnFleetNumberAndTheLeadingDigit)
{
    const struct {
        int fpp, mep;
        const char* lead;
        const char* typed;
        const char* kept;
        const char* leadAfter;
        QStringList messages;
    } cases[] = {
        {10, 0, "7", "05", "5", "7", {}},
        {0, 0, "7", "5", "05", "7", {}},
        {2, 1, "7", "1", "1", "7", {}},
        {2, 1, "7", "25", "25", "7", {}},
        {2, 1, "7", "5", "33", "7", {"The ANN Fleet Number should be in the range 0 to 1 or int the range 20 to 99"}},
        {2, 1, "8", "25", "25", "7",
         {"The leading character in an ANN Dialling string can only be 7 when the ident does not belong to a "
          "Minifleet, so the leading digit will be set to 7."}},
        {2, 1, "8", "95", "95", "8", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fpp) + " " + c.lead + " " + c.typed);
        g_DB->Execute(QStringLiteral("DELETE FROM System1FleetStructGridTable"));
        g_DB->Execute(QStringLiteral("INSERT INTO System1FleetStructGridTable (StartPrefix, StopPrefix, ANN_FPP, "
                                     "ANN_MEP, LMS_L, LMS_M, LMS_S) VALUES (0, 127, ?, ?, 0, 0, 0)"),
                      {c.fpp, c.mep});
        Store("ANNNumberingModel", "Large");
        Store("ANNLeadingDigit", c.lead);
        Store("ANNPrefix", "05");
        Store("ANNFleet", "33");
        Store("ANNRadioUnitID", "30");
        Store("DiallingScheme", "Nokia ANN");
        app::GridPage* p = open();
        ASSERT_NE(p, nullptr);
        Focus(Control<QLineEdit>(p, "txtANNFtDiv"));
        sink().Reset();
        Enter(Control<QLineEdit>(p, "txtANNFtNum"), c.typed, Control<QLineEdit>(p, "txtANNid"));
        EXPECT_EQ(text(p, "txtANNFtNum"), c.kept);
        EXPECT_EQ(text(p, "txtANNFtDiv"), c.leadAfter);
        EXPECT_EQ(shownTexts(), c.messages);
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The unit number's range follows the highest individual number.
TEST_F(RadioUnitIdPage, TheUnitNumberWithinTheFleet)
{
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    QWidget* uid = Control<QLineEdit>(p, "txtUID");
    QWidget* next = Control<QLineEdit>(p, "txtMaxGroups");
    const struct {
        int highest;
        const char* typed;
        const char* kept;
    } cases[] = {
        {89, "89", "89"}, {89, "90", "89"}, {89, "19", "89"}, {899, "200", "200"}, {899, "899", "899"}, {899, "90", "899"},
    };
    for (const auto& c : cases) {
        Store("MaxIndNumberInFleet", c.highest);
        Enter(uid, c.typed, next);
        EXPECT_EQ(text(p, "txtUID"), c.kept) << c.highest << " " << c.typed;
    }
}

// Deleting row 2 of 4 renumbers the IDs and the scan members at once; a
// revert brings both back.
TEST_F(RadioUnitIdPage, DeleteRenumbersTheScanListsAndARevertBringsThemBack)
{
    for (const char* n : {"91", "92", "93", "94"})
        group(n);
    storeScanLists({{1, 2, 3, 4}, {4, 2}, {}, {3}});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(rows(p), (QStringList{"1:91:Permanent", "2:92:Permanent", "3:93:Permanent", "4:94:Permanent"}));
    p->Grid()->SetCurrent(1, 4);
    p->cmdDelete_Click();
    EXPECT_EQ(rows(p), (QStringList{"1:91:Permanent", "2:93:Permanent", "3:94:Permanent"}));
    EXPECT_EQ(firstScanMembers(4), (QStringList{"1 0 2 3", "3 0 0 0", "0 0 0 0", "2 0 0 0"}));
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(rows(p), (QStringList{"1:91:Permanent", "2:92:Permanent", "3:93:Permanent", "4:94:Permanent"}));
    EXPECT_EQ(firstScanMembers(4), (QStringList{"1 2 3 4", "4 2 0 0", "0 0 0 0", "3 0 0 0"}));
}

// Lowering the maximum from 5 to 3 deletes rows 5 and 4; the scan members
// of those rows become 0.
TEST_F(RadioUnitIdPage, TrimmingFiveGroupsToThree)
{
    Store("MaxNumberOfGroups", 5);
    for (const char* n : {"91", "92", "93", "94", "95"})
        group(n);
    storeScanLists({{1, 2, 3, 4, 5}, {5, 4, 3}, {}, {4}});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    Enter(Control<QLineEdit>(p, "txtMaxGroups"), "3", Control<QLineEdit>(p, "txtRangeIndividFrom"));
    EXPECT_EQ(rows(p), (QStringList{"1:91:Permanent", "2:92:Permanent", "3:93:Permanent"}));
    EXPECT_EQ(firstScanMembers(5), (QStringList{"1 2 3 0 0", "0 0 3 0 0", "0 0 0 0 0", "0 0 0 0 0"}));
    // A maximum out of 1 to 32 is refused.
    for (const char* bad : {"0", "33"}) {
        sink().Reset();
        Enter(Control<QLineEdit>(p, "txtMaxGroups"), bad, Control<QLineEdit>(p, "txtRangeIndividFrom"));
        EXPECT_EQ(text(p, "txtMaxGroups"), "3") << bad;
        EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 1 and 32"}) << bad;
    }
}

// A trim that cannot delete its rows is reported with the handler that ran
// it, the maximum's check: the box gets its old value back, the focus stays
// and the groups and scan lists are as they were.
TEST_F(RadioUnitIdPage, AFailingTrimIsReportedWithTheMaximumsValidateText)
{
    Store("MaxNumberOfGroups", 5);
    for (const char* n : {"91", "92", "93", "94", "95"})
        group(n);
    storeScanLists({{1, 2, 3, 4, 5}, {5, 4, 3}, {}, {4}});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    g_DB->Execute("CREATE TRIGGER fail_trim BEFORE DELETE ON System1GroupGridTable BEGIN SELECT RAISE(ABORT, 'locked'); "
                  "END");
    QLineEdit* maximum = Control<QLineEdit>(p, "txtMaxGroups");
    Enter(maximum, "3", Control<QLineEdit>(p, "txtRangeIndividFrom"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Max Groups Validate Event]")) << shownTexts()[0].toStdString();
    EXPECT_EQ(maximum->text(), "5");
    EXPECT_TRUE(maximum->hasFocus());
    EXPECT_EQ(rows(p).size(), 5);
    EXPECT_EQ(firstScanMembers(5), (QStringList{"1 2 3 4 5", "5 4 3 0 0", "0 0 0 0 0", "4 0 0 0 0"}));
    g_DB->Execute("DROP TRIGGER fail_trim");
}

TEST_F(RadioUnitIdPage, AddAndRepeatUpToTheMaximum)
{
    Store("MaxNumberOfGroups", 3);
    group("95", "Scan");
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    p->Grid()->SetCurrent(0, 4);
    p->cmdRepeat_Click();
    p->cmdAdd_Click();
    EXPECT_EQ(rows(p), (QStringList{"1:95:Scan", "2:95:Scan", "3:0:Permanent"}));
    for (int i = 0; i < 2; ++i) {
        sink().Reset();
        i == 0 ? p->cmdAdd_Click() : p->cmdRepeat_Click();
        EXPECT_EQ(shownTexts(), QStringList{"The maximum number of Groups allowed is 3"});
        EXPECT_EQ(p->Model()->rowCount(), 3);
    }
}

// On models 1 and 2 the first row stays Dynamic: a type chosen there is
// replaced, and deleting it makes the next row Dynamic. Dynamic is refused
// below the first row on every model.
TEST_F(RadioUnitIdPage, TheDynamicFirstRowOfModelsOneAndTwo)
{
    for (int model : {1, 2, 19}) {
        SCOPED_TRACE(model);
        g_RadioModel = static_cast<int16_t>(model);
        g_DB->Execute(QStringLiteral("DELETE FROM System1GroupGridTable"));
        group("91", "Dynamic");
        group("92", "Scan");
        group("93", "Scan");
        app::GridPage* p = open();
        ASSERT_NE(p, nullptr);
        const bool dynamic = model != 19;
        EXPECT_TRUE(edit(p, 0, 7, "Scan"));
        EXPECT_EQ(p->Model()->CellText(0, 7), dynamic ? "Dynamic" : "Scan");
        // The list offers the four other types only.
        MoveToCell(p->Grid(), 1, 7);
        Key(Qt::Key_F5, Qt::NoModifier, p->Grid());
        auto* box = qobject_cast<QComboBox*>(p->Grid()->Editor());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->findText("Dynamic"), -1);
        EXPECT_EQ(box->count(), 4);
        p->Grid()->CancelEdit();
        p->Grid()->SetCurrent(0, 4);
        p->cmdDelete_Click();
        EXPECT_EQ(rows(p), (QStringList{dynamic ? "1:92:Dynamic" : "1:92:Scan", "2:93:Scan"}));
        // Repeat copies a Dynamic row as Permanent.
        p->Grid()->SetCurrent(0, 4);
        p->cmdRepeat_Click();
        EXPECT_EQ(rows(p).last(), dynamic ? "3:92:Permanent" : "3:92:Scan");
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The save checks the fields and then the rows: only the first failing row
// is reported, and nothing is stored.
TEST_F(RadioUnitIdPage, TheSaveReportsTheFirstFailingRow)
{
    group("95");
    group("0", "Permanent", "0", "0");
    group("96", "Permanent", "5", "0");
    group("150");
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    Store("MaxGrpNumberInFleet", 99);
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts().last(), "Error in Prefix [1327] column, row number 3.");
    EXPECT_EQ(shownTexts().count("Error in Prefix [1327] column, row number 3."), 1);
    EXPECT_FALSE(shownTexts().join('\n').contains("row number 4"));
    EXPECT_EQ(Ticks(13), (std::vector<int>{0, 0, 0, 0}));

    // Fixed, the page saves; a field that fails is reset to its fallback.
    ASSERT_TRUE(edit(p, 2, 5, "0") || p->Model()->CellText(2, 5) == "0");
    p->Grid()->SetCurrent(3, 4);
    p->cmdDelete_Click();
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Ticks(13), (std::vector<int>{1, 0, 0, 0}));
}

// The boxes the scheme allows, and the repair of a fleet number of the
// other kind of scheme on opening.
TEST_F(RadioUnitIdPage, TheSchemeSetsTheBoxesAndRepairsTheFleetNumber)
{
    Store("FleetIndNumber", 45);
    group("95");
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(text(p, "txtUID"), "20");
    EXPECT_EQ(text(p, "txtRangeIndividTo"), "89");
    EXPECT_EQ(text(p, "txtRangeGroupTo"), "0");
    EXPECT_EQ(Stored("FleetIndNumber"), "2001");
    EXPECT_EQ(rows(p), QStringList{"1:0:Permanent"});
    EXPECT_TRUE(Control<QLineEdit>(p, "txtUID")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(p, "txtANNFtDiv")->isEnabled());
    // MPT 1343 with no fleet group number: the group range is greyed.
    EXPECT_FALSE(Control<QLineEdit>(p, "txtRangeGroupFrom")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(p, "txtRangeIndividFrom")->isEnabled());
}

} // namespace

// The fleet identity page driven as the user does: the grid's columns by
// dialling scheme, the conversions of a scheme switch, the cell check, the
// save's messages by scheme and numbering model, and a revert that puts back
// the fleet structure, the group numbers and the unit identity.
#include "PageHarness.h"

#include <functional>

#include "pages/FleetNumbering.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace ralun;
using app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

class FleetIdPage : public raluntest::PageHarness {
protected:
    app::GridPage* open() { return Open<app::GridPage>("frmFleetID"); }
    static QString text(QWidget* p, const char* name) { return Control<QLineEdit>(p, name)->text(); }
    static void choose(QWidget* p, const char* list, const QString& entry)
    {
        auto* box = Control<QComboBox>(p, list);
        box->setCurrentIndex(box->findText(entry));
        QApplication::processEvents();
    }
    static void structure(const FleetStructRows& rows) { WriteFleetStructure(*g_DB, 1, rows); }
    static QString shownRows()
    {
        QStringList parts;
        for (const FleetStructRow& r : ReadFleetStructure(*g_DB, 1))
            parts << QStringLiteral("%1-%2").arg(r.start).arg(r.stop);
        return parts.join(QLatin1Char(' '));
    }
    static void groups(std::initializer_list<int> numbers)
    {
        g_DB->Execute(QStringLiteral("DELETE FROM System1GroupGridTable"));
        for (int n : numbers)
            g_DB->Execute(QStringLiteral("INSERT INTO System1GroupGridTable (GroupNumber) VALUES (?)"), {n});
    }
    // Types a cell's value as the user does and leaves it by Enter; true
    // when the grid took it.
    static bool editCell(app::GridPage* p, int row, int column, const QString& value)
    {
        return TypeIntoCell(p->Grid(), row, column, value);
    }
    // An ANN radio with a number of its own (the load converts nothing).
    static void annRadio(const char* model, const QString& prefix, const char* fleet)
    {
        Store("DiallingScheme", "Nokia ANN");
        Store("ANNNumberingModel", model);
        Store("ANNLeadingDigit", "1");
        Store("ANNPrefix", prefix);
        Store("ANNFleet", fleet);
        Store("ANNRadioUnitID", "25");
    }
};

TEST_F(FleetIdPage, TheGridShowsTheColumnsOfTheScheme)
{
    annRadio("Large", "05", "3");
    structure({SingleFleetRange(0, 99)});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ShownCaptions(p), (QStringList{"Prefix Start", "Prefix Stop", "FPP", "MEP"}));
    EXPECT_TRUE(p->Grid()->isEnabled());

    choose(p, "cboDiallingSchemeFtID", "CPSX");
    EXPECT_EQ(ShownCaptions(p), (QStringList{"Prefix Start", "Prefix Stop", "Large", "Medium", "Small"}));
    EXPECT_TRUE(Control<QPushButton>(p, "cmdAdd")->isEnabled());

    // Under an MPT scheme the columns stay and the grid and its buttons grey.
    choose(p, "cboDiallingSchemeFtID", "ZVEI");
    EXPECT_EQ(ShownCaptions(p), (QStringList{"Prefix Start", "Prefix Stop", "Large", "Medium", "Small"}));
    EXPECT_FALSE(p->Grid()->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(p, "cmdAdd")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(p, "cmdDelete")->isEnabled());
}

// Leaving Nokia ANN for an MPT scheme: the fleet numbers of the ANN fleet and
// the ANN number emptied.
TEST_F(FleetIdPage, LeavingAnnGivesTheMptFleetNumbers)
{
    const struct {
        const char* fleet;
        const char* prefix;
        const char* numberPrefix, *individual, *group;
    } cases[] = {
        {"3", "5", "205", "3201", "3551"},
        {"", "5", "205", "2001", "2351"},
        {"3", "", "200", "3201", "3551"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fleet) + "/" + c.prefix);
        annRadio("Large", c.prefix, c.fleet);
        structure({SingleFleetRange(0, 99)});
        app::GridPage* p = open();
        ASSERT_NE(p, nullptr);
        choose(p, "cboDiallingSchemeFtID", "MPT 1343");
        EXPECT_EQ(text(p, "txtFltNumPrefix"), c.numberPrefix);
        EXPECT_EQ(text(p, "txtFltIndNum"), c.individual);
        EXPECT_EQ(text(p, "txtFltGrpNum"), c.group);
        for (const char* f : {"ANNLeadingDigit", "ANNPrefix", "ANNFleet", "ANNRadioUnitID"})
            EXPECT_EQ(Stored(f), "") << f;
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FleetIdPage, EnteringCpsxOrAnnConvertsTheUnitIdentity)
{
    Store("DiallingScheme", "MPT 1343");
    Store("FleetIndNumber", 2001);
    Store("RadioUnitID", 200);
    groups({5, 6});
    structure({SingleFleetRange(0, 99)});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);

    choose(p, "cboDiallingSchemeFtID", "CPSX");
    EXPECT_EQ(text(p, "txtFltIndNum"), "20");
    EXPECT_EQ(Stored("RangeIndMin"), "200");
    EXPECT_EQ(Stored("RangeGrpMin"), "900");
    EXPECT_EQ(groupNumbers(), (QStringList{"0", "0"}));
    // The structure is closed at prefix 127.
    EXPECT_EQ(shownRows(), "0-127");

    // Back to MPT: the CPSX fleet 20 becomes 2001 with its defaults.
    choose(p, "cboDiallingSchemeFtID", "MPT 1343");
    EXPECT_EQ(text(p, "txtFltIndNum"), "2001");
    EXPECT_EQ(text(p, "txtHighestIndNumInFlt"), "89");
    EXPECT_EQ(Stored("RangeIndMin"), "20");
    EXPECT_EQ(Stored("RangeIndMax"), "89");

    // Nokia ANN for a radio without an ANN number fills it once.
    EXPECT_EQ(Stored("ANNLeadingDigit"), "");
    choose(p, "cboDiallingSchemeFtID", "Nokia ANN");
    const QString leading = Stored("ANNLeadingDigit");
    EXPECT_FALSE(leading.isEmpty());
    EXPECT_FALSE(Control<QComboBox>(p, "cboAnnNumModel")->currentText().isEmpty());
}

// A cell whose check cannot finish (a stored FPP that is no number) is
// refused: the table keeps its value and the page is not valid.
TEST_F(FleetIdPage, ACellCheckThatFailsRefusesTheCell)
{
    annRadio("Large", "05", "3");
    structure({SingleFleetRange(0, 99)});
    g_DB->Execute(QStringLiteral("UPDATE System1FleetStructGridTable SET ANN_FPP = 'x', ANN_MEP = 1"));
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    sink().Reset();
    EXPECT_FALSE(editCell(p, 0, 3, "2"));
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(ReadFleetStructure(*g_DB, 1).at(0).mep, 1);
    EXPECT_FALSE(shownTexts().isEmpty());
}

TEST_F(FleetIdPage, AnEditedStopRenumbersTheNeighbours)
{
    annRadio("Extended Large", "05", "3");
    structure({SingleFleetRange(0, 9), SingleFleetRange(10, 19), SingleFleetRange(20, 127)});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(editCell(p, 1, 1, "5"));
    EXPECT_EQ(shownRows(), "0-4 5-5 6-127");
    EXPECT_TRUE(editCell(p, 0, 1, "127"));
    EXPECT_EQ(shownRows(), "0-127");
}

// The save's row rules by scheme and numbering model: the messages shown,
// and a refused save writes nothing.
TEST_F(FleetIdPage, TheSaveTestsTheStructureByScheme)
{
    const struct {
        const char* scheme;
        const char* model;
        FleetStructRows rows;
        QStringList messages;
    } cases[] = {
        {"Nokia ANN", "Medium", {SingleFleetRange(0, 4), SingleFleetRange(5, 9)}, {}},
        {"Nokia ANN", "Medium", {SingleFleetRange(0, 4), SingleFleetRange(5, 8)},
         {"The last Stop Prefix in the Fleet Structure must be 9 when Numbering Model is Medium."}},
        {"Nokia ANN", "Large", {SingleFleetRange(0, 4), SingleFleetRange(7, 99)},
         {"Start Prefix must be one higher than the Stop Prefix of the previous row."}},
        {"MPT 1343", "Large", {SingleFleetRange(3, 1), SingleFleetRange(7, 8)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + c.model);
        // Numbers that agree with each other: the save's follow-ups change
        // nothing.
        for (const auto& [f, v] : {std::pair{"MaxIndNumberInFleet", 899}, {"RangeIndMin", 200}, {"RangeIndMax", 899},
                                   {"FleetGrpNumber", 2351}, {"MaxGrpNumberInFleet", 998}, {"RangeGrpMin", 900},
                                   {"RangeGrpMax", 998}})
            Store(f, v);
        if (QString::fromLatin1(c.scheme) == "Nokia ANN")
            annRadio(c.model, QString::fromLatin1(c.model) == "Medium" ? "0" : "00", "3");
        else
            Store("DiallingScheme", c.scheme);
        structure(c.rows);
        app::GridPage* p = open();
        ASSERT_NE(p, nullptr);
        TypeOver(Control<QLineEdit>(p, "txtPrimeDespNum"), "0");
        sink().Reset();
        g_PageTicks = {};
        ValidateCurrentForm();
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_EQ(g_FormValid, c.messages.isEmpty());
        EXPECT_EQ(Ticks(9)[0], c.messages.isEmpty() ? 1 : 0);
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Under CPSX the save's prefix check runs the unit-range update, which
// closes a short last stop at 127 before the rows are tested; the rows'
// other rules still refuse the save.
TEST_F(FleetIdPage, UnderCpsxTheSaveClosesTheLastStopAndTestsTheRows)
{
    Store("DiallingScheme", "CPSX");
    Store("FleetIndNumber", 20);
    structure({SingleFleetRange(0, 127)});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    p->Model()->WriteCell(0, 1, "120");
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(shownRows(), "0-127");

    p->Model()->WriteCell(0, 4, "11");
    ValidateCurrentForm();
    EXPECT_TRUE(shownTexts().contains("Invalid Large value in Fleet Structure.")) << shownTexts().join('\n').toStdString();
    EXPECT_FALSE(g_FormValid);
}

// A revert puts back the structure, the group numbers the unit-range update
// cleared, the nine unit-identity fields and the fleet fields.
TEST_F(FleetIdPage, ARevertRestoresTheTableGroupsAndUnitIdentity)
{
    Store("DiallingScheme", "MPT 1343");
    Store("FleetIndNumber", 2001);
    Store("RadioUnitID", 250);
    Store("RangeIndMin", 200);
    Store("RangeIndMax", 899);
    Store("RangeGrpMin", 900);
    Store("RangeGrpMax", 998);
    groups({5, 6});
    structure({SingleFleetRange(0, 9), SingleFleetRange(10, 99)});
    const char* const unit[] = {"RadioUnitID", "ANNLeadingDigit", "ANNPrefix", "ANNFleet", "ANNRadioUnitID",
                                "RangeIndMin", "RangeIndMax", "RangeGrpMin", "RangeGrpMax"};
    QStringList before;
    for (const char* f : unit)
        before << Stored(f);
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);

    choose(p, "cboDiallingSchemeFtID", "CPSX");
    p->cmdDelete_Click();
    choose(p, "cboDiallingSchemeFtID", "Nokia ANN");
    ASSERT_NE(groupNumbers(), (QStringList{"5", "6"}));
    ASSERT_NE(shownRows(), "0-9 10-99");

    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(shownRows(), "0-9 10-99");
    EXPECT_EQ(groupNumbers(), (QStringList{"5", "6"}));
    QStringList after;
    for (const char* f : unit)
        after << Stored(f);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Stored("FleetIndNumber"), "2001");
    EXPECT_EQ(Stored("DiallingScheme"), "MPT 1343");
    EXPECT_EQ(text(p, "txtFltIndNum"), "2001");
    EXPECT_EQ(Control<QComboBox>(p, "cboDiallingSchemeFtID")->currentText(), "MPT 1343");
    EXPECT_EQ(Ticks(9)[0], 2);
}

// The numbering model lays the radio's ANN prefix out for itself and the
// fleet number prefix follows.
TEST_F(FleetIdPage, TheNumberingModelReshapesTheAnnPrefix)
{
    annRadio("Large", "05", "3");
    structure({SingleFleetRange(0, 99)});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    const QString message =
        "The Prefix field of the Fully Qualified ANN unit number on the Radio Unit ID page has been updated.";
    const struct {
        const char* model;
        const char* prefix;       // stored afterwards
        const char* numberPrefix; // shown afterwards
        bool shown;               // the prefix message
    } steps[] = {
        {"Medium", "5", "205", true},
        {"Large", "05", "205", true},
        {"Extended Large", "05", "205", false},
        {"Small", "", "200", true},
        {"Medium", "0", "200", true},
        {"Small", "", "200", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.model);
        sink().Reset();
        choose(p, "cboAnnNumModel", step.model);
        EXPECT_EQ(Stored("ANNPrefix"), step.prefix);
        EXPECT_EQ(text(p, "txtFltNumPrefix"), step.numberPrefix);
        EXPECT_EQ(shownTexts(), step.shown ? QStringList{message} : QStringList{});
    }
}

// A failure inside the numbering model's click rule or the grid's
// after-update step (a write the database refuses) is reported with that
// handler's own text; the stored prefix and the neighbouring rows stay.
TEST_F(FleetIdPage, AFailingClickRuleOrAfterUpdateIsReportedWithItsOwnText)
{
    annRadio("Large", "05", "3");
    structure({SingleFleetRange(0, 9), SingleFleetRange(10, 19), SingleFleetRange(20, 99)});
    // Each case on the page as it opens: the list keeps the model whose
    // click failed, and leaving it (on the way to the grid) applies it.
    app::GridPage* p = nullptr;
    struct Case {
        const char* trigger;
        std::function<void()> act;
        QString location;
    };
    for (const Case& c : {Case{"BEFORE UPDATE OF ANNPrefix ON NonGridData", [&] { choose(p, "cboAnnNumModel", "Medium"); },
                               "[cboAnnNumModel FtID Click Event]"},
                          Case{"BEFORE UPDATE OF StartPrefix ON System1FleetStructGridTable",
                               [&] { editCell(p, 1, 1, "15"); }, "[Fleet Definition AfterColUpdate Event]"}}) {
        SCOPED_TRACE(c.location.toStdString());
        p = open();
        ASSERT_NE(p, nullptr);
        g_DB->Execute(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(QString::fromLatin1(c.trigger)));
        sink().Reset();
        c.act();
        g_DB->Execute(QStringLiteral("DROP TRIGGER refuse"));
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts()[0].endsWith(c.location)) << shownTexts()[0].toStdString();
        EXPECT_EQ(Stored("ANNPrefix"), "05");
        EXPECT_EQ(ReadFleetStructure(*g_DB, 1).at(2).start, 20);
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Add and Delete through the page's buttons, with the model's limit.
TEST_F(FleetIdPage, AddAndDeleteRows)
{
    Store("DiallingScheme", "CPSX");
    Store("FleetIndNumber", 20);
    structure({SingleFleetRange(0, 127)});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    p->Grid()->SetCurrent(0, 0);
    p->cmdAdd_Click();
    EXPECT_EQ(shownRows(), "0-0 1-127");
    p->Grid()->SetCurrent(0, 0);
    p->cmdDelete_Click();
    EXPECT_EQ(shownRows(), "0-127");
    p->cmdDelete_Click(); // the last row stays
    EXPECT_EQ(shownRows(), "0-127");
    p->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    annRadio("Small", "", "3");
    structure({SingleFleetRange(0, 0)});
    p = open();
    ASSERT_NE(p, nullptr);
    sink().Reset();
    p->cmdAdd_Click();
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of definitions is 1 for the Small numbering model"});
    EXPECT_EQ(shownRows(), "0-0");
    // F2 and F3 do nothing under an MPT scheme.
    choose(p, "cboDiallingSchemeFtID", "MPT 1343");
    sink().Reset();
    p->cmdAdd_Click();
    EXPECT_TRUE(shownTexts().isEmpty());
}

// The highest numbers: their limits under the scheme and the call ranges
// that follow them.
TEST_F(FleetIdPage, TheHighestIndividualNumberAndItsRange)
{
    Store("DiallingScheme", "MPT 1343");
    Store("FleetIndNumber", 6001);
    Store("MaxIndNumberInFleet", 200);
    Store("RangeIndMin", 200);
    Store("RangeIndMax", 200);
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    QWidget* highest = Control<QLineEdit>(p, "txtHighestIndNumInFlt");
    QWidget* next = Control<QLineEdit>(p, "txtPrimeDespNum");
    sink().Reset();
    Enter(highest, "300", next);
    EXPECT_EQ(text(p, "txtHighestIndNumInFlt"), "200");
    EXPECT_FALSE(shownTexts().isEmpty());
    Enter(highest, "250", next);
    EXPECT_EQ(text(p, "txtHighestIndNumInFlt"), "250");

    Store("FleetIndNumber", 2001);
    Store("RangeIndMax", 899);
    Enter(Control<QLineEdit>(p, "txtFltIndNum"), "2001", next);
    Enter(highest, "899", next);
    sink().Reset();
    Enter(highest, "89", next);
    EXPECT_EQ(Stored("RangeIndMin"), "20");
    EXPECT_EQ(Stored("RangeIndMax"), "89");
    EXPECT_EQ(shownTexts(), QStringList{"Number Range for Individual Call values on the Radio Unit Identity page "
                                        "were affected by this field and have been updated."});
}

} // namespace

namespace {

// The save's checks bring the call ranges in line without a message: the
// default data opens and closes quietly (the page walk of the staged
// program opens and closes every page of the default file).
TEST_F(FleetIdPage, TheSaveFollowsTheRangesQuietly)
{
    Store("MaxIndNumberInFleet", 899);
    Store("RangeIndMin", 0);
    Store("RangeIndMax", 0);
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    app::CloseCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("RangeIndMax"), "899");
}

} // namespace

namespace {

// The Min and Max panels of the nine boxes as the focus reaches them
// ("clear" for both emptied; a box that leaves them as they stand adds
// nothing), recorded through the program's field services.
class FleetIdHints : public FleetIdPage {
protected:
    void SetUp() override
    {
        FleetIdPage::SetUp();
        saved = app::Hooks();
        app::PageHooks recording = saved;
        recording.fieldServices = [this, base = saved.fieldServices] {
            app::FieldServices s = base();
            s.showHint = [this](const app::FieldHint* hint) {
                if (hint && (!hint->minimum.isEmpty() || !hint->maximum.isEmpty()))
                    hints << hint->minimum + "-" + hint->maximum;
                else if (hint)
                    hints << "clear";
            };
            return s;
        };
        app::SetPageHooks(recording);
    }
    void TearDown() override
    {
        FleetIdPage::TearDown();
        app::SetPageHooks(saved);
    }
    // The hint shown when each box gets the focus, in turn.
    QStringList focusEach(QWidget* p, std::initializer_list<const char*> boxes)
    {
        QStringList out;
        for (const char* box : boxes) {
            // From the scheme list when the box holds the focus already.
            if (QApplication::focusWidget() == Control<QLineEdit>(p, box))
                Focus(Control<QComboBox>(p, "cboDiallingSchemeFtID"));
            hints.clear();
            Focus(Control<QLineEdit>(p, box));
            out << (hints.isEmpty() ? QStringLiteral("kept") : hints.join(QLatin1Char(',')));
        }
        return out;
    }
    app::PageHooks saved;
    QStringList hints;
};

TEST_F(FleetIdHints, EachBoxShowsItsBoundsUnderTheScheme)
{
    const std::initializer_list<const char*> nine = {
        "txtFltNumPrefix",  "txtFltIndNum",     "txtHighestIndNumInFlt", "txtFltGrpNum",      "txtHighestGrpNumInFlt",
        "txtPrimeDespNum",  "txtPrimeEmergNum", "txtPrimeEmergPrefix",   "txtPrimeEmergIdent"};
    Store("DiallingScheme", "ZVEI");
    Store("MaxIndNumberInFleet", 79);
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(focusEach(p, nine), (QStringList{"200-327", "2001-6050", "20-899", "2001-6050", "90-999", "20-79",
                                               "20-79", "0-127", "1-8100"}));
    // The prime numbers follow the highest individual number as it stands.
    Enter(Control<QLineEdit>(p, "txtHighestIndNumInFlt"), "250", Control<QLineEdit>(p, "txtPrimeEmergIdent"));
    EXPECT_EQ(focusEach(p, {"txtPrimeDespNum"}), QStringList{"200-250"});

    // CPSX: the fleet number's own bounds; the prime numbers leave the
    // panels alone.
    choose(p, "cboDiallingSchemeFtID", "CPSX");
    EXPECT_EQ(focusEach(p, {"txtFltNumPrefix", "txtFltIndNum", "txtPrimeEmergNum"}),
              (QStringList{"200-327", "20-79", "kept"}));
}

TEST_F(FleetIdHints, UnderAnnTheHighestNumbersClearThePanels)
{
    annRadio("Medium", "5", "3");
    structure({SingleFleetRange(0, 127)});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    // Greyed boxes are reached only by code; their panels still follow the
    // scheme.
    for (const char* box : {"txtHighestIndNumInFlt", "txtHighestGrpNumInFlt"})
        Control<QLineEdit>(p, box)->setEnabled(true);
    EXPECT_EQ(focusEach(p, {"txtHighestIndNumInFlt", "txtHighestGrpNumInFlt"}), (QStringList{"clear", "clear"}));
}

// The fleet group number is greyed under CPSX; should it get the focus all
// the same, the page says so and sets the highest group number to 916.
TEST_F(FleetIdHints, TheFleetGroupNumberReachedUnderCpsx)
{
    Store("DiallingScheme", "CPSX");
    structure({FleetStructRow{0, 127, 0, 0, 3, 5, 7}});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    auto* group = Control<QLineEdit>(p, "txtFltGrpNum");
    EXPECT_FALSE(group->isEnabled());
    group->setEnabled(true);
    sink().Reset();
    EXPECT_EQ(focusEach(p, {"txtFltGrpNum"}), QStringList{"0-0"});
    EXPECT_EQ(text(p, "txtHighestGrpNumInFlt"), "916");
    EXPECT_EQ(shownTexts(),
              QStringList{"This field [FltGrpNum] should be inaccessible at this point. Please notify support."});
}

// F5 opens the grid's current cell whichever control has the focus.
TEST_F(FleetIdPage, F5OpensTheCurrentCell)
{
    Store("DiallingScheme", "CPSX");
    structure({FleetStructRow{0, 127, 0, 0, 3, 5, 7}});
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    Focus(Control<QLineEdit>(p, "txtPrimeDespNum"));
    p->Grid()->SetCurrent(0, 1);
    EXPECT_FALSE(p->Grid()->IsEditing());
    Key(Qt::Key_F5);
    EXPECT_TRUE(p->Grid()->IsEditing());
}

// Under CPSX the fleet number, the unit number and the prime numbers must
// exist in the fleet structure. Prefix 0 (L 3, M 5, S 7) has fleets 20 to
// 29, 35 to 40 and 62 to 79 (fleet 20 units 200 to 899, fleet 26 units 200
// to 553); prefixes 1 to 127 (L 10) have fleets 20 to 39.
class FleetIdCpsx : public FleetIdPage {
protected:
    app::GridPage* cpsxPage()
    {
        Store("DiallingScheme", "CPSX");
        Store("FleetNumberPrefix", 200);
        Store("FleetIndNumber", 20);
        Store("RadioUnitID", 800);
        structure({FleetStructRow{0, 0, 0, 0, 3, 5, 7}, FleetStructRow{1, 127, 0, 0, 10, 0, 0}});
        app::GridPage* p = open();
        sink().Reset();
        return p;
    }
};

TEST_F(FleetIdCpsx, TheFleetNumberMustExistUnderThePrefix)
{
    app::GridPage* p = cpsxPage();
    ASSERT_NE(p, nullptr);
    QWidget* fleet = Control<QLineEdit>(p, "txtFltIndNum");
    QWidget* next = Control<QLineEdit>(p, "txtPrimeEmergNum");
    Enter(fleet, "30", next);
    EXPECT_EQ(text(p, "txtFltIndNum"), "20");
    EXPECT_EQ(shownTexts(), QStringList{"Invalid Fleet Number or Interfleet Number provided."});
    sink().Reset();
    Enter(fleet, "", next);
    EXPECT_EQ(shownTexts(), QStringList{"Field must not be blank."});

    // Fleet 26 is medium: unit 800 is not in it and becomes 200; the
    // highest numbers follow the new fleet.
    sink().Reset();
    Enter(fleet, "26", next);
    EXPECT_EQ(text(p, "txtFltIndNum"), "26");
    EXPECT_EQ(shownTexts(), QStringList{"The Unit Number is invalid for this fleet. The Unit has been set to 200."});
    EXPECT_EQ(Stored("RadioUnitID"), "200");
    EXPECT_EQ(Stored("RangeIndMax"), text(p, "txtHighestIndNumInFlt"));
    EXPECT_NE(text(p, "txtHighestIndNumInFlt"), "899");
}

TEST_F(FleetIdCpsx, APrefixWithoutTheFleetResetsIt)
{
    app::GridPage* p = cpsxPage();
    ASSERT_NE(p, nullptr);
    QWidget* prefix = Control<QLineEdit>(p, "txtFltNumPrefix");
    QWidget* next = Control<QLineEdit>(p, "txtPrimeEmergNum");
    // Fleet 40 exists under prefix 0, not under prefix 1.
    Enter(Control<QLineEdit>(p, "txtFltIndNum"), "40", next);
    sink().Reset();
    Enter(prefix, "201", next);
    EXPECT_EQ(text(p, "txtFltNumPrefix"), "201");
    EXPECT_EQ(text(p, "txtFltIndNum"), "20");
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(shownTexts().front(), "The Fleet Number is invalid for this prefix.  The fleet has been set to 20.");
    // The ranges follow fleet 20 of prefix 1 (a large fleet).
    EXPECT_EQ(text(p, "txtHighestIndNumInFlt"), "899");

    // A refused prefix is put back, and the checks run on the old one: no
    // message beyond the refusal.
    sink().Reset();
    Enter(prefix, "199", next);
    EXPECT_EQ(text(p, "txtFltNumPrefix"), "201");
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(FleetIdCpsx, PrimeNumbersAreDialledNumbersOfTheFleet)
{
    app::GridPage* p = cpsxPage();
    ASSERT_NE(p, nullptr);
    QWidget* desp = Control<QLineEdit>(p, "txtPrimeDespNum");
    QWidget* emerg = Control<QLineEdit>(p, "txtPrimeEmergNum");
    QWidget* next = Control<QLineEdit>(p, "txtFltNumPrefix");
    const struct {
        QWidget* box;
        const char* typed;
        const char* kept;
        const char* message;
    } cases[] = {
        {desp, "250", "250", nullptr},
        {desp, "20250", "20250", nullptr},
        {desp, "950", "20250", "Enter a valid 3 or 5 digit CPSX Unit Number"},
        {desp, "0", "0", nullptr},
        {emerg, "950", "950", nullptr},
        {emerg, "20540200", "950", "Enter a valid 3, 5 or 8 digit CPSX Unit or Group Number"},
        {emerg, "20020200", "20020200", nullptr},
        {emerg, "", "20020200", "Field cannot be blank."},
    };
    for (const auto& c : cases) {
        sink().Reset();
        Enter(c.box, QString::fromLatin1(c.typed), next);
        EXPECT_EQ(qobject_cast<QLineEdit*>(c.box)->text(), c.kept) << c.typed;
        EXPECT_EQ(shownTexts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{}) << c.typed;
    }
    // Typing stops at eight (emergency) and five digits (dispatcher);
    // backspace works.
    auto* emergency = qobject_cast<QLineEdit*>(emerg);
    TypeOver(emergency, "1234567890");
    EXPECT_EQ(emergency->text(), "12345678");
    TypeOver(emergency, "20020200");
    auto* dispatcher = qobject_cast<QLineEdit*>(desp);
    TypeOver(dispatcher, "1234567");
    EXPECT_EQ(dispatcher->text(), "12345");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(dispatcher->text(), "1234");
}

// A silent repair of S goes to the read-correction log.
TEST_F(FleetIdCpsx, TheRepairOfSmallIsLogged)
{
    app::GridPage* p = cpsxPage();
    ASSERT_NE(p, nullptr);
    structure({FleetStructRow{0, 127, 0, 0, 2, 4, 6}});
    p->Model()->Reload();
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    // The Medium column is grid column 3 (model column 5).
    ASSERT_TRUE(editCell(p, 0, 5, "10"));
    EXPECT_EQ(p->Model()->CellText(0, 6), "0");
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_ErrorLog.count("The Field: S has invalid data: 6 It was set to: 0"), 1) << g_ErrorLog.toStdString();
}

} // namespace

namespace {

// The fleet structure and the identity row are one save: when the row
// cannot be written, the structure's rows are not rewritten either (nothing
// of the page is stored), and the page stays open.
TEST_F(FleetIdPage, ASaveWhoseIdentityRowFailsLeavesTheFleetStructureAsItWas)
{
    Store("DiallingScheme", "MPT 1343");
    structure({SingleFleetRange(3, 1), SingleFleetRange(7, 8)});
    g_DB->Execute(QStringLiteral("CREATE TABLE Rewrites (n INTEGER)"));
    g_DB->Execute(QStringLiteral("CREATE TRIGGER rewritten AFTER DELETE ON System1FleetStructGridTable "
                                 "BEGIN INSERT INTO Rewrites (n) VALUES (1); END"));
    const auto rewrites = [] {
        return g_DB->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Rewrites"), plat::dao::Snapshot)
            ->Field(0)
            .toInt();
    };
    app::GridPage* p = open();
    ASSERT_NE(p, nullptr);
    TypeOver(Control<QLineEdit>(p, "txtPrimeDespNum"), "0");
    g_DB->Execute(QStringLiteral("CREATE TRIGGER failSave BEFORE UPDATE ON NonGridData "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    sink().Reset();
    app::CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_EQ(rewrites(), 0);
    EXPECT_EQ(shownRows(), "3-1 7-8");
    g_DB->Execute(QStringLiteral("DROP TRIGGER failSave"));
    sink().Reset();
    app::CloseCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_GT(rewrites(), 0);
    EXPECT_EQ(shownRows(), "3-1 7-8");
    g_PageTicks = {};
}

} // namespace

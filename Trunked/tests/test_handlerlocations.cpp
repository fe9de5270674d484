// Failure reports name the handler that failed: each handler of the trunked
// pages declares the location text it is reported under, and a failure inside
// it is reported with that text (not with the page's load or save); each
// page's load, save, revert and access step likewise.
#include "PageHarness.h"

#include "Globals.h"
#include "common/ConfigPage.h"
#include "common/GridKit.h"
#include "common/PageDispatch.h"
#include "platform/Error.h"
#include "shell/PageTreeWindow.h"
#include "testing/FailingStep.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>

#include <functional>

using namespace ralun;

namespace {

// The page's help cannot be shown while it lives: F1 fails inside the page's
// key handler.
class FailingHelp {
public:
    FailingHelp()
        : m_saved(app::Hooks())
    {
        app::PageHooks hooks = m_saved;
        hooks.showHelp = [](QWidget*, int32_t) {
            plat::Raise(plat::ErrNo::FileNotFound, plat::StandardDescription(plat::ErrNo::FileNotFound));
        };
        app::SetPageHooks(std::move(hooks));
    }
    ~FailingHelp() { app::SetPageHooks(m_saved); }
    FailingHelp(const FailingHelp&) = delete;
    FailingHelp& operator=(const FailingHelp&) = delete;

private:
    app::PageHooks m_saved;
};

class HandlerLocations : public raluntest::PageHarness {
protected:
    // Expects one message, the report of the failure, naming the location.
    void expectReport(const QString& location)
    {
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('\n').toStdString();
        EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("Error: "))) << shownTexts()[0].toStdString();
        EXPECT_TRUE(shownTexts()[0].endsWith(QStringLiteral("[") + location + QStringLiteral("]")))
            << shownTexts()[0].toStdString();
    }
    void closePage(app::ConfigPage* p)
    {
        p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens the page, presses F1 on its focused field with the help failing
    // and expects the report at the location, the page staying open.
    void pressF1WithTheHelpFailing(const char* window, const QString& location)
    {
        app::ConfigPage* p = Open(window);
        ASSERT_NE(p, nullptr);
        QWidget* target = QApplication::focusWidget();
        if (!target || !p->isAncestorOf(target))
            target = p->nextInFocusChain();
        ASSERT_TRUE(p->isAncestorOf(target));
        sink().Reset();
        {
            FailingHelp help;
            Key(Qt::Key_F1, Qt::NoModifier, target);
        }
        expectReport(location);
        EXPECT_TRUE(p->IsLoaded());
        closePage(p);
    }
    // Chooses a list entry with the mouse: the list opened by a click on
    // it, the entry clicked in the list.
    static void pick(QComboBox* box, const QString& entry)
    {
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(box->view()->isVisible()) << "the list did not open";
        // The list takes no click as quick as a double click's second.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QAbstractItemView* list = box->view();
        const QRect at = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
        QApplication::processEvents();
    }
};

// A failure inside a page's load, save or revert is reported with that
// step's own text.
TEST_F(HandlerLocations, EveryPagesLoadSaveAndRevertAreReportedWithTheirOwnTexts)
{
    using kvtest::PageStep;
    const std::vector<kvtest::StepText> steps = {
        {"frmSpecification", PageStep::Load, "Specifications Form - Load Event"},
        {"frmSpecification", PageStep::Save, "Specification - SaveData"},
        {"frmSpecification", PageStep::Revert, "Specification - RevertForm"},
        {"frmGeneralSettings", PageStep::Load, "General Options Load Event"},
        {"frmGeneralSettings", PageStep::Save, "General Options - SaveData"},
        {"frmGeneralSettings", PageStep::Revert, "General Options - RevertForm"},
        {"frmTrunkedChannels", PageStep::Load, "Trunked Channel Blocks Load Event"},
        {"frmTrunkedChannels", PageStep::Save, "Trunked Channel Blocks Form - SaveData"},
        {"frmTrunkedChannels", PageStep::Revert, "Trunked Channel Blocks Form - RevertForm"},
        {"frmNetworkIdentity", PageStep::Load, "Network Identity Form - FormLoad Event "},
        {"frmNetworkIdentity", PageStep::Save, "Network Identity Form - SaveData"},
        {"frmNetworkIdentity", PageStep::Revert, "Network Identity Form - RevertForm"},
        {"frmNetworkParameters", PageStep::Load, "Network Parameters Load Event"},
        {"frmNetworkParameters", PageStep::Save, "Network Parameters Form - SaveData"},
        {"frmNetworkParameters", PageStep::Revert, "Network Parameters Form - RevertForm"},
        {"frmHuntingParameters", PageStep::Load, "Hunting Parameters Load Event"},
        {"frmHuntingParameters", PageStep::Save, "Hunting Parameters Form - SaveData"},
        {"frmHuntingParameters", PageStep::Revert, "Hunting Parameters Form - RevertForm"},
        {"frmDiagnostics", PageStep::Load, "Diagnostics Load Event"},
        {"frmDiagnostics", PageStep::Save, "Diagnostics Form - SaveData"},
        {"frmDiagnostics", PageStep::Revert, "Diagnostics Form - RevertForm"},
        {"frmFleetID", PageStep::Load, "Fleet Identity Load Event"},
        {"frmFleetID", PageStep::Save, "Fleet ID Form - SaveData"},
        {"frmFleetID", PageStep::Revert, "Fleet ID Form - RevertForm"},
        {"frmFleetPara", PageStep::Load, "Fleet Parameters Load Event"},
        {"frmFleetPara", PageStep::Save, "Fleet Parameters Form - SaveData"},
        {"frmFleetPara", PageStep::Revert, "Fleet Parameters Form - RevertForm"},
        {"frmConventionalChannels", PageStep::Load, "Conventional Channels Load Event"},
        {"frmConventionalChannels", PageStep::Save, "Conventional Channels Form - SaveData"},
        {"frmConventionalChannels", PageStep::Revert, "Conventional Channels Form - RevertForm"},
        {"frmDTMF", PageStep::Load, "DTMF Load Event"},
        {"frmDTMF", PageStep::Save, "DTMF Form - SaveData"},
        {"frmDTMF", PageStep::Revert, "DTMF Form - RevertForm"},
        {"frmRadioUnitID", PageStep::Load, "Radio Unit ID Load Event"},
        {"frmRadioUnitID", PageStep::Save, "Radio Unit ID Form - SaveData"},
        {"frmRadioUnitID", PageStep::Revert, "Radio Unit ID Form - RevertForm"},
        {"frmSelectiveScan", PageStep::Load, "Selective Scan Load Event"},
        {"frmSelectiveScan", PageStep::Save, "Selective Scan Form - SaveData"},
        {"frmSelectiveScan", PageStep::Revert, "Selective Scan Form - RevertForm"},
        {"frmAcquisition", PageStep::Load, "Acquisition Load Event"},
        {"frmAcquisition", PageStep::Save, "Acquisition Form - SaveData"},
        {"frmAcquisition", PageStep::Revert, "Acquisition Form - RevertForm"},
        {"frmPresetCalls", PageStep::Load, "Preset Calls Load Event"},
        {"frmPresetCalls", PageStep::Save, "Preset Calls Form - SaveData"},
        {"frmPresetCalls", PageStep::Revert, "Preset Calls Form - RevertForm"},
        {"frmLookup", PageStep::Load, "Lookup Load Event"},
        {"frmLookup", PageStep::Save, "Five Digit Lookup Form - SaveData"},
        {"frmLookup", PageStep::Revert, "Five Digit Lookup Form - RevertForm"},
        {"frmCallOptions", PageStep::Load, "Call Options Load Event"},
        {"frmCallOptions", PageStep::Save, "Call Options Form - SaveData"},
        {"frmCallOptions", PageStep::Revert, "Call Options Form - RevertForm"},
        {"frmEmergencyOptions", PageStep::Load, "Emergency Options Load Event"},
        {"frmEmergencyOptions", PageStep::Save, "Emergency Options Form - SaveData"},
        {"frmEmergencyOptions", PageStep::Revert, "Emergency Options Form - RevertForm"},
        {"frmKeySettings", PageStep::Load, "Key Settings Load Event"},
        {"frmKeySettings", PageStep::Save, "Key Settings Form - SaveData"},
        {"frmKeySettings", PageStep::Revert, "Key Settings Form - RevertForm"},
        {"frmUserSelectableParameters", PageStep::Load, "User Selectable Parameters Load Event"},
        {"frmUserSelectableParameters", PageStep::Save, "User Select Param Form - SaveData"},
        {"frmUserSelectableParameters", PageStep::Revert, "User Select Param Form - RevertForm"},
        {"frmRadioMenu", PageStep::Load, "Radio Menu Load Event"},
        {"frmRadioMenu", PageStep::Save, "Radio Menu Form - SaveAll"},
        {"frmStatusLabels", PageStep::Load, "Status Labels Form_Load "},
        {"frmStatusLabels", PageStep::Save, "Status Labels Form - SaveData"},
        {"frmStatusLabels", PageStep::Revert, "Status Labels Form - RevertForm"},
        {"frmShortDataMessages", PageStep::Load, "Short Data Messages FormLoad"},
        {"frmShortDataMessages", PageStep::Save, "Short Data Messages Form - SaveData"},
        {"frmShortDataMessages", PageStep::Revert, "Short Data Messages Form - RevertForm"},
        {"frmDolvDataProtocol", PageStep::Load, "Dolv Data Protocol Form - Load Event"},
        {"frmDolvDataProtocol", PageStep::Save, "Dolv Data Protocol Form - SaveData"},
        {"frmDolvDataProtocol", PageStep::Revert, "Dolv Data Protocol Form - RevertForm"},
    };
    kvtest::ExpectEachStepReportedWithItsText(steps);
}

// A failure inside a page's access step (the enabling by access level,
// mode and model) is reported with its own text, at the opening and at a
// revert, and the opening or revert goes on: the page stays loaded.
TEST_F(HandlerLocations, EveryPagesAccessStepIsReportedWithItsOwnTextAndTheLoadGoesOn)
{
    using kvtest::PageStep;
    const struct {
        const char* window;
        const char* location;
    } pages[] = {
        {"frmSpecification", "Specification Form - CheckAccessLevels"},
        {"frmNetworkIdentity", "Network Identity Form - CheckAccessLevel"},
        {"frmNetworkParameters", "Network Parameters form - CheckAccessLevel"},
        {"frmHuntingParameters", "Hunting Parameters CheckAccessLevel "},
        {"frmDiagnostics", "Diagnostics CheckAccessLevel"},
        {"frmFleetPara", "Fleet Parameters CheckAccessLevel "},
        {"frmConventionalChannels", "Conventional Channels CheckAccessLevel"},
        {"frmDTMF", "DTMF CheckAccessLevel "},
        {"frmLookup", "Lookup CheckAccessLevel"},
        {"frmCallOptions", "frmCallOptions SetFeatureSet"},
        {"frmUserSelectableParameters", "User Selectable CheckAccessLevel "},
    };
    std::vector<kvtest::StepText> steps;
    for (const auto& p : pages) {
        steps.push_back({p.window, PageStep::Load, p.location});
        steps.push_back({p.window, PageStep::Revert, p.location});
    }
    kvtest::ExpectEachStepReportedWithItsText(steps, true);
}

// F1 with the help failing on a page whose key handler traps nothing of its
// own: the failure is reported under the handler's name and the page stays.
TEST_F(HandlerLocations, AFailingPageKeyWithoutATextOfItsOwnIsReportedUnderTheHandlersName)
{
    for (const char* window : {"frmSpecification", "frmNetworkParameters", "frmFleetPara", "frmGeneralSettings",
                               "frmKeySettings", "frmUserSelectableParameters", "frmShortDataMessages",
                               "frmSelectiveScan"}) {
        SCOPED_TRACE(window);
        ASSERT_NO_FATAL_FAILURE(pressF1WithTheHelpFailing(window, QStringLiteral("Form_KeyDown")));
    }
}

// F1 with the help failing: every page whose key handler traps reports the
// failure with that handler's text.
TEST_F(HandlerLocations, AFailingPageKeyIsReportedWithThePagesKeyText)
{
    const struct {
        const char* window;
        const char* location;
    } pages[] = {
        {"frmNetworkIdentity", "Network Identity Form_KeyDown "},
        {"frmTrunkedChannels", "Trunked Channels Form_KeyPress  "},
        {"frmConventionalChannels", "Conventional Channels Form_KeyDown"},
        {"frmAcquisition", "Acquisition Form_KeyDown "},
        {"frmHuntingParameters", "Hunting Parameters Form_KeyDown"},
        {"frmFleetID", "Fleet ID Form_KeyDown "},
        {"frmRadioUnitID", "UnitID Form_Keydown "},
        {"frmLookup", "Lookup Form_KeyDown "},
        {"frmPresetCalls", "Preset Calls Form_KeyDown"},
        {"frmStatusLabels", "Status Labels Form_KeyDown"},
        {"frmCallOptions", "Call Options Form_KeyDown "},
        {"frmEmergencyOptions", "Emergency Options Form_KeyDown "},
        {"frmDTMF", "DTMF Form_KeyDown "},
        {"frmDolvDataProtocol", "Dolv Data Protocol Form - Form_KeyDown "},
        {"frmDiagnostics", "Diagnostics Form_KeyDown "},
        {"frmRadioMenu", "RadioMenu_KeyDown "},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.window);
        ASSERT_NO_FATAL_FAILURE(pressF1WithTheHelpFailing(page.window, QString::fromLatin1(page.location)));
    }
}

// A click rule whose write the database refuses, and a field's check that
// cannot read the network's row: each is reported with its own text, and
// the stored data stay as they were.
TEST_F(HandlerLocations, AFailingClickRuleOrCheckIsReportedWithItsOwnText)
{
    {
        SCOPED_TRACE("dialling scheme");
        app::ConfigPage* p = Open("frmFleetID");
        ASSERT_NE(p, nullptr);
        const QString scheme = Stored("DiallingScheme");
        // Nokia ANN converts the unit identity: the row is written at once.
        g_DB->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON NonGridData BEGIN SELECT RAISE(ABORT, "
                                     "'disk full'); END"));
        sink().Reset();
        pick(Control<QComboBox>(p, "cboDiallingSchemeFtID"), QStringLiteral("Nokia ANN"));
        g_DB->Execute(QStringLiteral("DROP TRIGGER refuse"));
        EXPECT_EQ(Control<QComboBox>(p, "cboDiallingSchemeFtID")->currentText(), "Nokia ANN");
        // The write is the scheme step's, which the click runs.
        expectReport(QStringLiteral("MakingDiallingSchemeFieldsSelectable Sub"));
        EXPECT_EQ(Stored("DiallingScheme"), scheme);
        EXPECT_EQ(Stored("ANNLeadingDigit"), QString());
        closePage(p);
    }
    {
        SCOPED_TRACE("individual range");
        app::ConfigPage* p = Open("frmRadioUnitID");
        ASSERT_NE(p, nullptr);
        auto* from = Control<QLineEdit>(p, "txtRangeIndividFrom");
        const QString stored = Stored("RangeIndMin");
        Focus(from);
        Type(QStringLiteral("25"));
        const auto network = g_rsNonGridData;
        g_rsNonGridData.reset();
        sink().Reset();
        Focus(Control<app::KitGrid>(p, "grdGroupGrid"));
        g_rsNonGridData = network;
        // The check fails; the focus it keeps in the box runs the box's
        // focus handler, which cannot read the row either.
        ASSERT_FALSE(shownTexts().isEmpty());
        EXPECT_TRUE(shownTexts()[0].endsWith(QStringLiteral("[Ind From Validate Event]")))
            << shownTexts()[0].toStdString();
        for (const QString& report : shownTexts())
            EXPECT_TRUE(report.endsWith(QStringLiteral("[Ind From Validate Event]")) ||
                        report.endsWith(QStringLiteral("[Ind From GotFocus Event]")))
                << report.toStdString();
        EXPECT_EQ(from->text(), stored);
        EXPECT_EQ(Stored("RangeIndMin"), stored);
        closePage(p);
    }
}

// The Radio Unit ID page repairs a fleet individual number of the other
// kind of scheme as it opens; a repair the database refuses is reported with
// the scheme step's text, the page opens all the same and the stored number
// stays as it was.
TEST_F(HandlerLocations, AFailingSchemeRepairAtOpeningIsReportedWithTheStepsText)
{
    g_DB->Execute(QStringLiteral("UPDATE NonGridData SET FleetIndNumber = 25 WHERE Network = 1"));
    g_rsNonGridData->Requery();
    g_DB->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON NonGridData BEGIN SELECT RAISE(ABORT, "
                                 "'disk full'); END"));
    sink().Reset();
    app::ConfigPage* p = Open("frmRadioUnitID");
    g_DB->Execute(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsLoaded());
    // The step runs at the opening and again as the unit box takes the
    // focus: each refused repair is its own report.
    ASSERT_FALSE(shownTexts().isEmpty());
    for (const QString& report : shownTexts())
        EXPECT_TRUE(report.startsWith(QStringLiteral("Error: ")) &&
                    report.endsWith(QStringLiteral("[Unit MakingDiallingSchemeFieldsSelectable Sub]")))
            << report.toStdString();
    EXPECT_EQ(Stored("FleetIndNumber"), QStringLiteral("25"));
    p->RevertForm();
    closePage(p);
}

// A cell the database refuses to write: the grid's after-update text names
// the failure and the cell keeps its old value.
TEST_F(HandlerLocations, AFailingCellWriteIsReportedWithTheGridsAfterUpdateText)
{
    const struct {
        const char* window;
        const char* grid;
        const char* table;
        int column;
        const char* typed;
        const char* location;
    } cases[] = {
        {"frmConventionalChannels", "grdConvChannels", "System1ConventionalChannels", 0, "105",
         "frmConventionalChannels grdConvChannels_AfterColUpdate"},
        {"frmHuntingParameters", "grdNonApplicableChannels", "System1NonApplicableChannels", 1, "40",
         "Funting Parameters - grdNonApplicableChannels_AfterColUpdate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        app::ConfigPage* p = Open(c.window);
        ASSERT_NE(p, nullptr);
        auto* grid = Control<app::KitGrid>(p, c.grid);
        ASSERT_NE(grid, nullptr);
        if (grid->Grid()->rowCount() == 0)
            Key(Qt::Key_F2, Qt::NoModifier, grid);
        ASSERT_GT(grid->Grid()->rowCount(), 0);
        const QString before = grid->Grid()->CellText(0, c.column);
        g_DB->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'disk "
                                     "full'); END")
                          .arg(QString::fromLatin1(c.table)));
        sink().Reset();
        TypeIntoCell(grid, 0, c.column, QString::fromLatin1(c.typed));
        g_DB->Execute(QStringLiteral("DROP TRIGGER refuse"));
        expectReport(QString::fromLatin1(c.location));
        EXPECT_EQ(grid->Grid()->CellText(0, c.column), before);
        const QString field = grid->Grid()->Columns()[static_cast<size_t>(c.column)].field;
        const QStringList stored = Rows(QString::fromLatin1(c.table), {field});
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(stored.first(), before);
        p->RevertForm();
        closePage(p);
    }
}

// A cell check that fails midway (a write the database refuses, a stored
// cell that is no number) is reported with the grid's own check text, and
// the stored rows stay as they were.
TEST_F(HandlerLocations, AFailingCellCheckIsReportedWithTheGridsCheckText)
{
    Store("MaxNumberOfGroups", 8);
    g_DecimalSymbol = QStringLiteral(".");
    const auto symbol = qScopeGuard([] { g_DecimalSymbol.clear(); });
    const struct {
        const char* window;
        const char* scheme; // the fleet structure's grid is of the ANN and CPSX schemes
        const char* grid;
        const char* table;
        int column;
        const char* typed;
        const char* fault; // the SQL that injects it, %1 the table
        const char* location;
        QStringList stored; // the columns that stay as they were
        bool reopen;        // the fault is a stored value the page reads as it opens
    } cases[] = {
        // The receive frequency of a new channel is copied to its transmit
        // frequency.
        {"frmConventionalChannels", "MPT 1343", "grdConvChannels", "System1ConventionalChannels", 1, "450.00625",
         "CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "Conventional Channels - grdConvChannels_BeforeColUpdate", {"AccessNumber", "RxFreq", "TxFreq"}, false},
        // An ident clears the group's number.
        {"frmRadioUnitID", "MPT 1343", "grdGroupGrid", "System1GroupGridTable", 5, "5",
         "CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "Group Grid BeforeColUpdate Event", {"GroupNumber", "GroupPrefix", "GroupIdent"}, false},
        // The check reads the row's parameters as numbers.
        {"frmFleetID", "CPSX", "grdFleetDefn", "System1FleetStructGridTable", 4, "1",
         "UPDATE %1 SET ANN_MEP = 'x' WHERE rowid = (SELECT MIN(rowid) FROM %1)", "Fleet Definition BeforeColUpdate Event",
         {"StartPrefix", "StopPrefix", "ANN_MEP", "LMS_L"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const QString table = QString::fromLatin1(c.table);
        Store("DiallingScheme", c.scheme);
        app::ConfigPage* p = Open(c.window);
        ASSERT_NE(p, nullptr);
        auto* grid = Control<app::KitGrid>(p, c.grid);
        ASSERT_NE(grid, nullptr);
        if (grid->Grid()->rowCount() == 0 || qstrcmp(c.window, "frmFleetID") != 0)
            Key(Qt::Key_F2, Qt::NoModifier, grid);
        ASSERT_GT(grid->Grid()->rowCount(), 0) << shownTexts().join('\n').toStdString();
        const int row = qstrcmp(c.window, "frmFleetID") == 0 ? 0 : grid->Grid()->rowCount() - 1;
        g_DB->Execute(QString::fromLatin1(c.fault).arg(table));
        if (c.reopen) {
            // The page shows the stored value from its opening on.
            closePage(p);
            p = Open(c.window);
            ASSERT_NE(p, nullptr);
            grid = Control<app::KitGrid>(p, c.grid);
        }
        const QStringList before = Rows(table, c.stored);
        sink().Reset();
        TypeIntoCell(grid, row, c.column, QString::fromLatin1(c.typed));
        g_DB->Execute(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
        ASSERT_FALSE(shownTexts().isEmpty());
        EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("Error: ")) &&
                    shownTexts()[0].endsWith(QStringLiteral("[%1]").arg(QString::fromLatin1(c.location))))
            << shownTexts().join('\n').toStdString();
        EXPECT_EQ(Rows(table, c.stored), before);
        grid->CancelEdit();
        p->RevertForm();
        closePage(p);
    }
}

// The page's binding to the network's row and its group rows fails as the
// page opens: the step's own text, and the page open but invalid.
TEST_F(HandlerLocations, AFailingRadioUnitBindingIsReportedWithItsOwnText)
{
    const auto network = g_rsNonGridData;
    g_rsNonGridData.reset();
    sink().Reset();
    app::ConfigPage* p = Open("frmRadioUnitID");
    g_rsNonGridData = network;
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_FALSE(g_FormValid);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("Error: ")) &&
                shownTexts()[0].endsWith(QStringLiteral("[Radio Unit ID Form - InitialiseRadioUnitIDData]")))
        << shownTexts().join('\n').toStdString();
    p->RevertForm();
    closePage(p);
}

// Every handler a trunked page declares names its own text, but those the
// page leaves without a trap of their own (a failure there goes to the step
// that ran them); and every page key is trapped under the page's text where
// the page's key handler traps.
TEST_F(HandlerLocations, EveryDeclaredHandlerOfEveryPageNamesItsText)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    frmMain tree;
    tree.DisplayTreeView();
    // "window" for the page key, "window control kind" for a field's handler
    // (kind: focus, key, check, click), "window column caption key" for a
    // grid column's key handlers.
    const QSet<QString> untrapped = {
        // Pages whose key handler traps nothing of its own.
        "frmSpecification", "frmNetworkParameters", "frmFleetPara", "frmGeneralSettings", "frmKeySettings",
        "frmUserSelectableParameters", "frmShortDataMessages", "frmSelectiveScan",
        // The model and bandwidth lists' clicks run their checks, which trap.
        "frmSpecification cboModel click", "frmSpecification cboBandWidth click",
        // The lists of General Settings trap nothing of their own.
        "frmGeneralSettings cboAudIndSelect key", "frmGeneralSettings cboAudIndSelect click",
        "frmGeneralSettings cboBoardOption key", "frmGeneralSettings cboBoardOption click",
        "frmGeneralSettings cboNoEncryptionCodes key",
        // The numbering model's check is the click's, reported there.
        "frmFleetID cboAnnNumModel check",
        // Key Settings: the lists' keys and clicks.
        "frmKeySettings cboCancelSOSOverride key",
        // User Selectable: the alert, service-loss and ring-pattern fields,
        // the click rules and the lists.
        "frmUserSelectableParameters txtServiceLossDuration check",
        "frmUserSelectableParameters txtServiceLossDuration key",
        "frmUserSelectableParameters chkChannelDisplay click",
        "frmUserSelectableParameters chkEnableOutOfServiceIndicator click",
        "frmUserSelectableParameters chkMimicFOACSU click", "frmUserSelectableParameters cboToneset click",
        "frmUserSelectableParameters cboToneset key", "frmUserSelectableParameters cboAudibleIndicatorsLevel key",
        // Short Data Messages: the two timers.
        "frmShortDataMessages txtTGI check", "frmShortDataMessages txtTGI key", "frmShortDataMessages txtTGG check",
        "frmShortDataMessages txtTGG key",
        // Radio Menu: the wrap list and the password.
        "frmRadioMenu cboWrap key", "frmRadioMenu txtPassword check",
        // The value-list columns' Delete key of the channel grids.
        "frmTrunkedChannels Tx Deviation keyDown", "frmTrunkedChannels Power Level keyDown",
        "frmConventionalChannels Power Level keyDown", "frmConventionalChannels CTCSS/DCS Rx keyDown",
        "frmConventionalChannels Squelch keyDown", "frmLookup Fleet Type keyDown"};
    const auto untrappedField = [&](const QString& window, const QString& control, const char* kind) {
        if (untrapped.contains(window + QLatin1Char(' ') + control + QLatin1Char(' ') + QString::fromLatin1(kind)))
            return true;
        // Arrays whose every element traps nothing.
        const QString array = control.section(QLatin1Char('_'), 0, 0);
        if (window == QLatin1String("frmKeySettings") && (array == QLatin1String("cboFuncKey") ||
                                                          array == QLatin1String("cboExtFuncKey") ||
                                                          control.startsWith(QLatin1String("cboFuncKey3"))))
            return qstrcmp(kind, "key") == 0 || qstrcmp(kind, "click") == 0;
        if (window == QLatin1String("frmUserSelectableParameters") &&
            (array == QLatin1String("txtAlertDuration") || array == QLatin1String("txtRingPattern")))
            return qstrcmp(kind, "check") == 0 || qstrcmp(kind, "key") == 0;
        return false;
    };
    const auto columns = [&](const QString& window, const std::vector<app::GridColumn>& list) {
        for (const app::GridColumn& c : list) {
            SCOPED_TRACE(c.caption.toStdString());
            const QString at = window + QLatin1Char(' ') + c.caption + QLatin1Char(' ');
            if (c.filter && !untrapped.contains(at + QStringLiteral("key")) &&
                window != QLatin1String("frmSelectiveScan")) {
                EXPECT_FALSE(c.location.keyPress.isEmpty()) << "a key filter without its text";
            }
            if (c.keyDown && !untrapped.contains(at + QStringLiteral("keyDown")) &&
                window != QLatin1String("frmSelectiveScan")) {
                EXPECT_FALSE(c.location.keyDown.isEmpty()) << "a key-down without its text";
            }
        }
    };
    int pages = 0;
    for (int i = 1; i <= tree.NodeCount(); ++i) {
        const app::PageInfo* info = app::PageByKey(tree.NodeKey(i));
        if (!info)
            continue;
        const QString window = QString::fromLatin1(info->window);
        SCOPED_TRACE(window.toStdString());
        std::unique_ptr<app::PageForm> page(app::PageWindow(info->page));
        auto* config = dynamic_cast<app::ConfigPage*>(page.get());
        ASSERT_NE(config, nullptr);
        ++pages;
        EXPECT_EQ(config->PageKeyText().isEmpty(), untrapped.contains(window)) << "the page key's text";
        if (config->HasFields())
            for (const app::FieldSpec& f : config->Fields().Declaration().fields) {
                SCOPED_TRACE(f.control.toStdString());
                const app::FieldLocations& at = f.location;
                if (f.check && !untrappedField(window, f.control, "check")) {
                    EXPECT_FALSE(at.validate.isEmpty()) << "a check without its text";
                }
                if ((f.filter || f.keyDown) && !untrappedField(window, f.control, "key")) {
                    EXPECT_FALSE(at.keyPress.isEmpty() && at.keyDown.isEmpty()) << "a key handler without its text";
                }
                if (f.hintNow && !untrappedField(window, f.control, "focus")) {
                    EXPECT_FALSE(at.gotFocus.isEmpty()) << "a focus handler without its text";
                }
                if (config->Fields().HasClickRule(f.control) && !untrappedField(window, f.control, "click")) {
                    EXPECT_FALSE(at.click.isEmpty()) << "a click rule without its text";
                }
            }
        if (auto* grid = dynamic_cast<app::GridPage*>(config); grid && grid->Model())
            columns(window, grid->Model()->Columns());
        if (config->ArrayRows())
            columns(window, config->ArrayRows()->Columns());
    }
    EXPECT_EQ(pages, 24);
}

} // namespace

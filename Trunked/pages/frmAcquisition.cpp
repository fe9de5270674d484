// Acquisition data page: the current network's acquisition authorisations
// (at most 8, each a type and a code) and NDD preference rows (at most 4:
// field length, priority, value) in two grids over row arrays, and the home
// zone of the network's row. The ranges follow the network identity: the
// zone and area field lengths and whether the network is regional. Edits
// change only the arrays; a save checks every row and rewrites both tables
// and the home zone in one transaction, or writes nothing.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/GridsPage.h"
#include "data/DataFunc.h"
#include "func/PageFunc.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmAcquisition.h"
#include "validation/Validators.h"

#include <QPushButton>

#include <cmath>

namespace ralun {

namespace {

// The values serve as the grid numbers for View, Model and List, so their order must match that of
// the AddGrid calls.
enum PageGrid { gAuth, gNDD };
// Column numbers in the order in which the columns are given to AddGrid; the default rows in
// AddRepeat follow the same order.
enum AuthColumn { cType, cCode };
enum NDDColumn { cFieldLen, cPriority, cValue };

// The constructor describes the grids and the home zone field; the page kit then calls back into
// the overrides: LoadValues after the tables are read, CheckGridCell for one edited cell,
// GridRules and SaveDataBody for a save. The zone field length is read from the network's row each
// time it is needed, and the rows being edited live in the kit's arrays.
class frmAcquisition : public app::GridsPage {
public:
    frmAcquisition()
        : GridsPage()
    {
        ui.setupUi(this);
        const app::KeyFilter numeric = NumericKey;
        // The Delete key does not clear the type.
        const app::KeyDownFilter noDelete = [](int key, Qt::KeyboardModifiers) { return key == Qt::Key_Delete; };
        // The table name is fixed here, so the page stays with the network that was current when
        // it was made. Typed keys are dropped in the Type column, which leaves its list as the
        // source of values; the list is a function because m_types is filled later, in LoadValues.
        AddGrid(ui.grdAcquisition,
                {.table = GridTableName(g_CurrentNetwork, "AcqAuthTable"),
                 .columns = app::WithGridLocations(
                     {{.caption = QStringLiteral("Type"), .field = QStringLiteral("Type"), .filter = DropKey,
                       .keyDown = noDelete, .dropDown = [this] { return m_types; }, .helpId = 509004},
                      {.caption = QStringLiteral("Code"), .field = QStringLiteral("Code"), .maxLength = 3,
                       .filter = numeric, .helpId = 509005}},
                     {.keyPress = QStringLiteral("Acquisition Data  Form - grdAcquisition_KeyPress"),
                      .keyDown = QStringLiteral("Acquisition grdAcquisition_KeyDown ")}),
                 .maximum = 8,
                 .maxText = QStringLiteral("The maximum number of Acquisition Authorisations is 8"),
                 .helpId = 509001,
                 .checkText = QStringLiteral("Acquisition BeforeColUpdate Event"),
                 .shared = {&g_rsAcqAuth}});
        // The lengths just limit what can be typed; CheckGridCell decides whether a value is
        // allowed, the Value column depending on the Field Length of its row.
        AddGrid(ui.grdNDD,
                {.table = GridTableName(g_CurrentNetwork, "NDDPrefTable"),
                 .columns = app::WithGridLocations(
                     {{.caption = QStringLiteral("Field Length"), .field = QStringLiteral("FieldLen"),
                       .maxLength = 1, .filter = numeric, .helpId = 509006},
                      {.caption = QStringLiteral("Priority"), .field = QStringLiteral("Priority"), .maxLength = 2,
                       .filter = numeric, .helpId = 509007},
                      {.caption = QStringLiteral("Value"), .field = QStringLiteral("Value"), .maxLength = 3,
                       .filter = numeric, .helpId = 509008}},
                     {.keyPress = QStringLiteral("Acquisition Data  Form - grdNDD_KeyPress"),
                      .keyDown = QStringLiteral("Acquisition grdNDD_KeyDown ")}),
                 .maximum = 4,
                 .maxText = QStringLiteral("The maximum number of NDD Preference Data rows is 4"),
                 .helpId = 509002,
                 .checkText = QStringLiteral("NDD BeforeColUpdate Event"),
                 .shared = {&g_rsNDDPref}});
        SetPageKeyText(QStringLiteral("Acquisition Form_KeyDown "));
        // The check and the hint work out the highest zone when they are called, so both follow
        // the zone field length held in the row at that time. A revert reads the network's row
        // again.
        BindRowFields({.fields = {app::Field(ui.txtHomeZone,
                                             {.key = QStringLiteral("HomeZone"),
                                              .filter = NumericKey,
                                              .check = [this](QString& text) {
                                                  return NumericRange(0, highestZone())(text);
                                              },
                                              .typedLength = 3,
                                              .hintNow = [this] { return Hint(0, highestZone()); },
                                              .location = app::EventNames(QStringLiteral("HomeZone"))})}},
                      NetworkRow(true));
        const struct {
            QPushButton* add;
            QPushButton* remove;
            QPushButton* repeat;
            PageGrid grid;
            const char* addText;
            const char* deleteText;
            const char* repeatText;
        } buttons[] = {{ui.cmdAddAuth, ui.cmdDeleteAuth, ui.cmdRepeatAuth, gAuth, "AddAuth Click Event",
                        "DeleteAuth Click Event", "Acquistion Form cmdRepeatAuth_Click "},
                       {ui.cmdAddNDD, ui.cmdDeleteNDD, ui.cmdRepeatNDD, gNDD, "AddNDD Click Event",
                        "DeleteNDD Click Event", "Acquistion Form cmdRepeatNDD_Click"}};
        for (const auto& b : buttons) {
            // The grid number and the texts are copied because the lambdas outlive both the loop
            // variable and this local array.
            const PageGrid g = b.grid;
            const QString addText = QString::fromLatin1(b.addText);
            const QString deleteText = QString::fromLatin1(b.deleteText);
            const QString repeatText = QString::fromLatin1(b.repeatText);
            // The same two actions serve the buttons and, through the key hook below, the grid's
            // add and delete keys, so both ways behave alike.
            const auto add = [this, g, addText] { app::Trapped(addText, [this, g] { AddRepeat(g, false); }); };
            const auto remove = [this, g, deleteText] { app::Trapped(deleteText, [this, g] { Delete(g); }); };
            connect(b.add, &QPushButton::clicked, this, add);
            connect(b.remove, &QPushButton::clicked, this, remove);
            connect(b.repeat, &QPushButton::clicked, this,
                    [this, g, repeatText] { app::Trapped(repeatText, [this, g] { AddRepeat(g, true); }); });
            View(g)->SetKeyHook(app::AddDeleteKeys(add, remove));
        }
    }

    // Add (a row of defaults) and Repeat (a copy of the current row) append
    // to the list; an open cell edit its check refuses stops them.
    void AddRepeat(int grid, bool repeat)
    {
        app::Trapped(grid == gAuth ? QStringLiteral("Acquisition Data - AddRepeatAcq ")
                                   : QStringLiteral("Acquisition Data - AddRepeatNDD"),
                     [this, grid, repeat] {
                         // Comes first so that Repeat copies the value just typed and not the one
                         // before it.
                         if (!CommitEdit(grid))
                             return;
                         if (repeat)
                             RepeatListRow(grid);
                         else if (grid == gAuth)
                             AddListRow(grid, {NLSFmt(QStringLiteral("Full")), QStringLiteral("0")});
                         else
                             AddListRow(grid, {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1")});
                     });
    }
    // Unlike AddRepeat, a refused cell edit does not stop this: the edit is cancelled and the row
    // goes anyway.
    void Delete(int grid)
    {
        CommitOrCancel(grid);
        DeleteListRow(grid);
    }

protected:
    void LoadValues() override
    {
        // The base call fills the row arrays that the code below goes through, so it must come
        // first.
        GridsPage::LoadValues();
        // A network without zones authorises Full codes only.
        const QString full = NLSFmt(QStringLiteral("Full"));
        // Rebuilt on every load, so Area and Zone do not pile up or stay behind when the zone
        // field length has changed.
        m_types = QStringList{full};
        if (zoneBits() == 0) {
            app::ArrayGridModel& rows = *List(gAuth);
            bool changed = false;
            // List counts its rows from 1, whereas Model, used in the checks below, counts from 0.
            for (int r = 1; r <= rows.LastRow(); ++r) {
                // Changed rows alone set the flag, so a grid that already holds nothing but Full
                // gives no message. The corrected types stay in the array until a save writes
                // them.
                if (rows.Cell(r, cType) != full) {
                    rows.SetCell(r, cType, full);
                    changed = true;
                }
            }
            if (changed)
                NLSMsgBox(NLSFmt(QStringLiteral("Full is the only valid selection when Zone Field Length is zero, all "
                                                "other values have been set to Full")),
                          64);
        } else {
            m_types << NLSFmt(QStringLiteral("Area")) << NLSFmt(QStringLiteral("Zone"));
        }
    }

    bool CheckGridCell(int grid, int row, int column, const QString&, QString& text) override
    {
        // Positions the shared record set on the current network; without it the validators could
        // read another network's field lengths.
        Row(); // the validators read the network's row
        if (grid == gAuth) {
            if (column == cType)
                return ValidateZoneFieldLength(text);
            // The code is judged by the type in the same row. An empty code stops at NumberGiven
            // and does not reach the area check.
            return NumberGiven(text) && ValidateAreaFieldLength(text, Model(gAuth)->CellText(row, cType), true);
        }
        if (!NumberGiven(text))
            return false;
        switch (column) {
        case cFieldLen:
            return ValidateNDDNetworkType(text, true);
        case cPriority:
            return ValidateNDDValue(text, true);
        default:
            // The range depends on the field length in the same row. Changing the length
            // afterwards checks the length alone; a value that no longer fits it is found by
            // GridRules at the save.
            return ValidateNDDRange(text, Model(gNDD)->CellText(row, cFieldLen), true);
        }
    }

    // A home zone the save refuses becomes 0.
    void SaveDataBody() override
    {
        // Must be set before the base save runs, since that is where a refused home zone goes back
        // to its old text.
        Fields().SetOldText(QStringLiteral("txtHomeZone"), QStringLiteral("0"));
        GridsPage::SaveDataBody();
    }

    // Every cell of every row; each failing one is named.
    bool GridRules() override
    {
        Row();
        // A failure clears this but does not end the loops, so one save attempt reports every bad
        // cell. With both grids empty it stays true.
        bool valid = true;
        const auto refuse = [&](PageGrid grid, const char* caption, int row) {
            // Rows are counted from 0 here and shown from 1: a failure at r = 0 is reported as row
            // number 1.
            NLSMsgBox(NLSFmt(QStringLiteral("Error in %0:s column, row number %1:s."),
                             QStringList{NLSFmt(QString::fromLatin1(caption)), QString::number(row + 1)}),
                      64);
            // When both grids have failures, the focus ends on the one refused last, the NDD grid.
            View(grid)->setFocus();
            valid = false;
        };
        const app::GridModel& auth = *Model(gAuth);
        for (int r = 0; r < auth.rowCount(); ++r) {
            const QString type = auth.CellText(r, cType);
            // The type is checked again although it was chosen from the list, because the zone
            // field length may have changed since. The code is tested even if its type fails, so
            // one row can be named twice.
            if (!ValidateZoneFieldLength(type))
                refuse(gAuth, "Type", r);
            if (!ValidateAreaFieldLength(auth.CellText(r, cCode), type, false))
                refuse(gAuth, "Code", r);
        }
        const app::GridModel& ndd = *Model(gNDD);
        for (int r = 0; r < ndd.rowCount(); ++r) {
            // Read once and used twice: the length is checked itself and then sets the range for
            // the row's value. A bad length can therefore bring a message for the value as well.
            const QString length = ndd.CellText(r, cFieldLen);
            if (!ValidateNDDNetworkType(length, true))
                refuse(gNDD, "Field Length", r);
            if (!ValidateNDDValue(ndd.CellText(r, cPriority), true))
                refuse(gNDD, "Priority", r);
            if (!ValidateNDDRange(ndd.CellText(r, cValue), length, true))
                refuse(gNDD, "Value", r);
        }
        return valid;
    }

private:
    // Reads the row at each call and, through Row, moves the shared record set to the current
    // network.
    int zoneBits() const { return Row().Field(QStringLiteral("ZoneFieldLength")).toInt(); }
    // The largest number the zone bits can hold: 3 bits give 8 - 1 = 7, and 0 bits give 1 - 1 = 0,
    // so that a network without zones accepts home zone 0 alone.
    int highestZone() const { return static_cast<int>(std::pow(2.0, zoneBits())) - 1; }

    // The choices of the Type list, empty until LoadValues has run.
    QStringList m_types;
    Ui::frmAcquisition ui;
};

} // namespace

// The class is in an unnamed namespace, so this line is what makes the page reachable from
// outside.
KV_PAGE(frmAcquisition)

} // namespace ralun

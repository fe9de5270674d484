// Hunting parameters page: how the radio hunts for a control channel on the
// current network. The hunt options are fields of the network's row; the
// normal hunt channels (at most 32, each Continuous or Timeshared) are a row
// array written at save; the non-applicable channel ranges (at most 10) are
// the network's table itself, each edit written at once and undone by a
// revert. Every channel lies in the network's trunked channel range. A save
// writes the hunt list, the options and the "SELECT SITE" tick in one
// transaction, or nothing.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/GridsPage.h"
#include "data/DataFunc.h"
#include "func/PageFunc.h"
#include "func/RadioMenu.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmHuntingParameters.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <QItemSelectionModel>
#include <QPushButton>

namespace ralun {

namespace {

enum PageGrid { gHunt, gNonApp };
enum HuntColumn { cChannel, cType };
enum RangeColumn { cFrom, cTo };

constexpr int16_t kKV4730 = 17;

// The grid's row marker: 4 highlights the current row, 1 draws a border
// round the current cell only. The style is kept in the grid's
// "MarqueeStyle" property.
void setMarqueeStyle(app::KitGrid& grid, int style)
{
    grid.setProperty("MarqueeStyle", style);
    grid.setSelectionBehavior(style == 4 ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    const QModelIndex current = grid.currentIndex();
    if (!current.isValid())
        return;
    const QItemSelectionModel::SelectionFlags rows =
        style == 4 ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate;
    grid.selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | rows);
}

int lowest() { return g_LowestTrunkedChannel[static_cast<size_t>(g_CurrentNetwork)]; }
int highest() { return g_HighestTrunkedChannel[static_cast<size_t>(g_CurrentNetwork)]; }

class frmHuntingParameters : public app::GridsPage {
public:
    frmHuntingParameters()
        : GridsPage()
    {
        ui.setupUi(this);
        const app::KeyFilter numeric = NumericKey;
        // The Delete key does not clear the type.
        const app::KeyDownFilter noDelete = [](int key, Qt::KeyboardModifiers) { return key == Qt::Key_Delete; };
        AddGrid(ui.grdNormalHuntChannels,
                {.table = GridTableName(g_CurrentNetwork, "NormalHuntChannels"),
                 .columns = app::WithGridLocations(
                     {{.caption = QStringLiteral("Channel"), .field = QStringLiteral("Channel"), .maxLength = 4,
                       .filter = numeric, .helpId = 503012},
                      {.caption = QStringLiteral("Type"), .field = QStringLiteral("Type"), .filter = DropKey,
                       .keyDown = noDelete, .valueList = {{QStringLiteral("0"), QString()}}, .helpId = 503013}},
                     {.keyPress = QStringLiteral("Hunting Parameters Form - grdNormalHuntChannels_KeyPress")}),
                 .maximum = 32,
                 .maxText = QStringLiteral("The maximum number of Normal Hunt Channels allowed is %0:s"),
                 .helpId = 503010,
                 .checkText = QStringLiteral("Hunting Parameters grdNormalHuntChannels_BeforeColUpdate "),
                 .shared = {&g_rsNormalHuntChannels}});
        AddGrid(ui.grdNonApplicableChannels,
                {.kind = app::PageGridTraits::Kind::Table,
                 .table = GridTableName(g_CurrentNetwork, "NonApplicableChannels"),
                 .columns = app::WithGridLocations(
                     {{.caption = QStringLiteral("From"), .field = QStringLiteral("From"), .maxLength = 4,
                       .filter = numeric, .helpId = 503011},
                      {.caption = QStringLiteral("To"), .field = QStringLiteral("To"), .maxLength = 4,
                       .filter = numeric, .helpId = 503011}},
                     {.keyPress = QStringLiteral("Hunting Parmeters Form - grdNonApplicableChannels_KeyPress")}),
                 .maximum = 10,
                 .maxText = QStringLiteral("The maximum number of Non Applicable Channels allowed is %0:s"),
                 .helpId = 503011,
                 .checkText = QStringLiteral("Hunting Parameters grdNonApplicableChannels_BeforeColUpdate "),
                 .shared = {&g_rsNonApplicableChannels}});
        using app::FieldKind;
        const auto check = [](QWidget* box, const char* key) {
            return app::Field(box, {.key = QString::fromLatin1(key), .kind = FieldKind::Check});
        };
        SetPageKeyText(QStringLiteral("Hunting Parameters Form_KeyDown"));
        // The ranges are written to their table as each cell is accepted.
        app::SetPageAfterCommit(*View(gNonApp), {},
                                QStringLiteral("Funting Parameters - grdNonApplicableChannels_AfterColUpdate"));
        BindRowFields({.fields = {check(ui.chkNokiaTSChannelSupport, "NokiaTsChannelSupport"),
                                  check(ui.chkBackgroundSearch, "BackgroundSearch"),
                                  app::Field(ui.cboHuntUponExipiry,
                                             {.key = QStringLiteral("HuntTypeOnExpNENR"),
                                              .kind = FieldKind::ListText,
                                              .items = {QStringLiteral("Preferential"), QStringLiteral("Normal"),
                                                        QStringLiteral("Disabled")}}),
                                  check(ui.chkComprehensiveHunt, "ComprehensiveHunt"),
                                  check(ui.chkActOnVoteNow, "ActOnVoteNow"),
                                  app::NumericField(ui.txtVoteNowAdviceMargin, Numeric(), {1, 15},
                                                                        {.key = QStringLiteral("VoteNowAdviceMargin"),
                                                                         .typedLength = 2,
                                                                         .location = {
                                                                             .gotFocus = QStringLiteral(
                                                                                 "Hunting Parameters "
                                                                                 "txtVoteNowAdviceMargin_GotFocus "),
                                                                             .keyPress = QStringLiteral(
                                                                                 "Hunting Parameters "
                                                                                 "txtVoteNowAdviceMargin_KeyPress "),
                                                                             .validate = QStringLiteral(
                                                                                 "Hunting Parameters "
                                                                                 "txtVoteNowAdviceMargin_Validate  ")}}),
                                  app::Field(ui.cboControlCategory,
                                             {.key = QStringLiteral("ControlCategory"), .kind = FieldKind::ListText}),
                                  check(ui.chkSiteSelect, "SiteSelect")}},
                      NetworkRow());
        const struct {
            QPushButton* add;
            QPushButton* remove;
            PageGrid grid;
        } buttons[] = {{ui.cmdAddHunt, ui.cmdDeleteHunt, gHunt}, {ui.cmdAddNonApp, ui.cmdDeleteNonApp, gNonApp}};
        for (const auto& b : buttons) {
            const PageGrid g = b.grid;
            const auto add = [this, g] { g == gHunt ? AddHunt() : AddRange(); };
            const auto remove = [this, g] { g == gHunt ? DeleteHunt() : DeleteRange(); };
            connect(b.add, &QPushButton::clicked, this, add);
            connect(b.remove, &QPushButton::clicked, this, remove);
            View(g)->SetKeyHook(app::AddDeleteKeys(add, remove));
        }
        // A move into another row highlights the row; a move within the row
        // marks the cell. The hunt grid keeps its marker when there was no
        // row before. The marker is drawn once the move has ended (the grid
        // selects after it moves).
        for (PageGrid g : {gHunt, gNonApp}) {
            app::KitGrid* view = View(g);
            connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    [view, g](const QModelIndex& now, const QModelIndex& before) {
                        if (!now.isValid() || (g == gHunt && !before.isValid()))
                            return;
                        const int style = before.isValid() && before.row() == now.row() ? 1 : 4;
                        QMetaObject::invokeMethod(
                            view,
                            [view, g, style] {
                                // The hunt grid's move reports under its own
                                // text; the other grid's traps nothing.
                                if (g == gHunt)
                                    app::Trapped(QStringLiteral("grdNormalHuntChannels RowColChange"),
                                                 [&] { setMarqueeStyle(*view, style); });
                                else
                                    setMarqueeStyle(*view, style);
                            },
                            Qt::QueuedConnection);
                    });
        }
    }

    // A hunt channel of the lowest channel, Continuous: appended, or
    // inserted at the current row when that is not the last.
    void AddHunt()
    {
        app::Trapped(QStringLiteral("Hunting Parameters cmdAddHunt_Click"), [this] {
            if (!CommitEdit(gHunt))
                return;
            const int current = View(gHunt)->CurrentRow();
            const int last = Model(gHunt)->rowCount() - 1;
            AddListRow(gHunt, {QString::number(lowest()), QStringLiteral("0")}, current < last ? current : -1, true);
        });
    }
    // The list keeps at least one channel.
    void DeleteHunt()
    {
        app::Trapped(QStringLiteral("Hunting Parameters cmdDeleteHunt_Click  "), [this] {
            CommitOrCancel(gHunt);
            DeleteListRow(gHunt, 1);
        });
    }
    // The next range after the last one: two channels where there is room,
    // else the highest channel alone.
    void AddRange()
    {
        app::Trapped(QStringLiteral("Hunting Parameters cmdAddNonApp_Click "), [this] {
            AddTableRow(gNonApp, [this]() -> std::optional<TableRow> {
                const int low = lowest();
                const int high = highest();
                const app::GridModel& ranges = *Model(gNonApp);
                int from = low;
                int to = high <= low ? low : low + 1;
                if (ranges.rowCount() > 0) {
                    const int last = ranges.CellText(ranges.rowCount() - 1, cTo).toInt();
                    if (last + 1 > high) {
                        NLSMsgBox(NLSFmt(QStringLiteral("The last channel is already used.")), 64);
                        return std::nullopt;
                    }
                    from = last + 1;
                    to = last + 2 <= high ? last + 2 : last + 1;
                }
                return TableRow{{QStringLiteral("From"), from}, {QStringLiteral("To"), to}};
            });
        });
    }
    void DeleteRange()
    {
        app::Trapped(QStringLiteral("Hunting Parameters cmdDeleteNonApp_Click  "), [this] { DeleteTableRow(gNonApp); });
    }

protected:
    void FillLists() override
    {
        List(gHunt)->SetValueList(cType, {{QStringLiteral("0"), NLSFmt(QStringLiteral("Continuous"))},
                                          {QStringLiteral("1"), NLSFmt(QStringLiteral("Timeshared"))}});
    }

    void LoadValues() override
    {
        GridsPage::LoadValues();
        repairMargin();
    }
    void RevertBody() override
    {
        GridsPage::RevertBody();
        repairMargin();
    }

    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("Hunting Parameters CheckAccessLevel "), [this] {
            const bool siteSelect = g_RadioModel != kKV4730;
            if (!siteSelect)
                ui.chkSiteSelect->setChecked(false);
            EnableControls({ui.lblSiteSelect, ui.chkSiteSelect}, siteSelect);
            EnableControls({ui.chkNokiaTSChannelSupport, ui.chkBackgroundSearch, ui.lblHuntUponExpiry,
                            ui.cboHuntUponExipiry, ui.chkComprehensiveHunt, ui.chkActOnVoteNow, ui.lblChkBoxes_0,
                            ui.lblChkBoxes_1, ui.lblChkBoxes_2, ui.lblChkBoxes_3, ui.lblVoteNowAdviceMargin,
                            ui.lblVoteNowdB, ui.txtVoteNowAdviceMargin, ui.fraNormalHuntChannels,
                            ui.fraNonApplicableChannels, ui.cmdAddHunt, ui.cmdDeleteHunt, ui.cmdAddNonApp,
                            ui.cmdDeleteNonApp, ui.grdNormalHuntChannels, ui.grdNonApplicableChannels},
                           g_AccessLevel >= 2);
        });
    }

    bool CheckGridCell(int grid, int row, int column, const QString&, QString& text) override
    {
        const int low = lowest();
        const int high = highest();
        if (grid == gHunt) {
            if (column != cChannel)
                return true;
            if (!text.trimmed().isEmpty() && ValidateNumericRange(text, low, high, 0, false))
                return true;
            NLSMsgBox(NLSFmt(QStringLiteral("The Channel must be between the lowest (%0:s) and the highest (%1:s) "
                                            "Trunked Channel Block."),
                             QStringList{QString::number(low), QString::number(high)}),
                      64);
            return false;
        }
        if (!NumberGiven(text))
            return false;
        app::GridModel& ranges = *Model(gNonApp);
        if (column == cTo)
            return ValidateNumericRange(text, ranges.CellText(row, cFrom).toInt(), high, 0, true);
        if (!ValidateNumericRange(text, low, high, 0, true))
            return false;
        // A range that now ends before it starts is moved on.
        const int from = text.trimmed().toInt();
        if (ranges.CellText(row, cTo).toInt() < from)
            ranges.WriteCell(row, cTo, QString::number(from == high ? high : from + 1));
        return true;
    }

    // The hunt list, then the ranges and their overlaps; the first failure
    // ends the checks.
    bool GridRules() override
    {
        const int low = lowest();
        const int high = highest();
        const auto refuse = [this](PageGrid grid, const QString& english, const QStringList& args = {}) {
            NLSMsgBox(NLSFmt(english, args), 64);
            View(grid)->setFocus();
            return false;
        };
        const app::GridModel& hunt = *Model(gHunt);
        for (int r = 0; r < hunt.rowCount(); ++r) {
            const int channel = hunt.CellText(r, cChannel).toInt();
            if (channel < low)
                return refuse(gHunt, QStringLiteral("The Channel number must be greater than or equal to the lowest "
                                                    "Trunked Channel number."));
            if (channel > high)
                return refuse(gHunt, QStringLiteral("The Channel number must be less than or equal to the highest "
                                                    "Trunked Channel number."));
        }
        const app::GridModel& ranges = *Model(gNonApp);
        const auto from = [&](int r) { return ranges.CellText(r, cFrom).toInt(); };
        const auto to = [&](int r) { return ranges.CellText(r, cTo).toInt(); };
        for (int r = 0; r < ranges.rowCount(); ++r) {
            if (from(r) < low)
                return refuse(gNonApp, QStringLiteral("The From Channel number must be greater than or equal to the "
                                                      "lowest Trunked Channel number."));
            if (to(r) > high)
                return refuse(gNonApp, QStringLiteral("The To Channel number must be less than or equal to the highest "
                                                      "Trunked Channel number."));
        }
        const auto within = [&](int channel, int k) { return channel >= from(k) && channel <= to(k); };
        for (int r = 0; r < ranges.rowCount(); ++r)
            for (int k = 0; k < ranges.rowCount(); ++k)
                if (k != r && (within(from(r), k) || within(to(r), k)))
                    return refuse(gNonApp,
                                  QStringLiteral("The Non Applicable channels on row %0:s overlaps the channels on row "
                                                 "%1:s"),
                                  {QString::number(r + 1), QString::number(k + 1)});
        return true;
    }

    // Site Select switches the radio-menu function on; nothing here
    // switches it off.
    void AfterRows() override
    {
        if (ui.chkSiteSelect->isChecked())
            TickMenuFunction(QStringLiteral("SELECT SITE"));
    }

private:
    // The margin of an image of zeros (the default data) is 0, which the
    // radio has no use for and the save refuses: a stored margin outside 1
    // to 15 shows as the nearest bound and is stored so by the next save.
    void repairMargin()
    {
        const QString field = QStringLiteral("txtVoteNowAdviceMargin");
        const std::optional<double> margin =
            plat::TryLocaleNumber(Fields().Value(field), {plat::NumberForm::Whole, QString(), true});
        if (!margin || *margin < 1 || *margin > 15)
            Fields().SetValue(field, QString::number(margin && *margin > 15 ? 15 : 1));
    }

    Ui::frmHuntingParameters ui;
};

} // namespace

KV_PAGE(frmHuntingParameters)

} // namespace ralun

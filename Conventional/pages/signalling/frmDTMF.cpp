// The DTMF presets page: the DTMF dialling options and timings (static-data
// keys) and the presets of DTMFTable in an array grid. A preset's
// identifier changed in the grid is carried into the networks that refer
// to it when the page saves.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/ArrayGridPage.h"
#include "func/CommonFunc.h"
#include "pages/signalling/NetworkUse.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmDTMF.h"
#include "validation/Validators.h"

#include <QMap>
#include <QSignalBlocker>
#include <QTabWidget>

namespace mavek {

namespace {

using app::FieldKind;

int16_t upperKey(int16_t key) { return static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()); }

app::FieldSpec timing(QLineEdit* edit, double minimum, double maximum)
{
    return app::NumericField(edit, Numeric(), {minimum, maximum, 10});
}

// Tab 0 holds the options and timings, tab 1 the preset grid. The base class runs loading, editing
// and saving, and calls the overrides here for cell checks, the in-use test and the update of the
// networks.
class frmDTMF : public app::ArrayGridPage {
public:
    // The column order matters: CheckCell, InUse and AfterRows address the identifier as column 0.
    // The maximum of 20 rows matches the identifier range of 1 to 20, as identifiers must be
    // unique.
    frmDTMF()
        : ArrayGridPage({.table = "DTMFTable",
                         .columns = {{.caption = "DTMF ID",
                                      .field = "DTMF_ID",
                                      .maxLength = 2,
                                      .filter = [](int16_t k) { return CheckForNumericKeys(upperKey(k)); },
                                      .helpId = 103029},
                                     {.caption = "DTMF Call String",
                                      .field = "DTMFPreset",
                                      .maxLength = 32,
                                      .filter = upperKey,
                                      .helpId = 103030}},
                         .maximum = 20,
                         .maxText = "The maximum number of DTMF Presets allowed is %0:s",
                         .noneText = "The DTMF Call string can not be NONE.",
                         .addRepeatText = "DTMF Presets AddRepeat",
                         .deleteText = "cmdDelete_Click",
                         .checkText = "grdDTMFGrid_BeforeColUpdate ",
                         .shared = {&g_rsDTMF, "SELECT * FROM DTMFTable"}})
    {
        // Must run before the bindings, since the widget pointers in ui are not set until then.
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("DTMF Form - Keydown event"));
        BindFields({.fields = {app::Field(ui.chkManualDTMFDialling, {.kind = FieldKind::Check}),
                               app::Field(ui.chkDTMFDiallingType, {.kind = FieldKind::Check}),
                               app::Field(ui.chkPTTShiftKey, {.kind = FieldKind::Check}),
                               app::Field(ui.chkDTMFRedialTx, {.kind = FieldKind::Check}),
                               app::Field(ui.chkDTMFModeANITx, {.kind = FieldKind::Check}),
                               timing(ui.txtTransmitKeyUpDelay, 10, 2550), timing(ui.txtInterdigitHoldTime, 10, 2550),
                               timing(ui.txtMinToneDuration1, 10, 1020), timing(ui.txtMinToneDuration2, 10, 1020),
                               timing(ui.txtMinInterToneGap, 10, 500)},
                    .checkOrder = {"txtTransmitKeyUpDelay", "txtInterdigitHoldTime", "txtMinToneDuration1",
                                   "txtMinToneDuration2", "txtMinInterToneGap"}});
        BindGrid(ui.grdDTMFGrid);
        AddPageKey(Qt::Key_F5);
        // The options tab's ten controls (tab indexes 1 to 10); the buttons
        // and the grid (27 to 30) are not visited and keep their stops.
        m_tabStops.controls = {{ui.chkManualDTMFDialling, 1}, {ui.chkDTMFDiallingType, 2}, {ui.chkPTTShiftKey, 3},
                               {ui.chkDTMFRedialTx, 4},       {ui.chkDTMFModeANITx, 5},    {ui.txtTransmitKeyUpDelay, 6},
                               {ui.txtInterdigitHoldTime, 7}, {ui.txtMinToneDuration1, 8}, {ui.txtMinToneDuration2, 9},
                               {ui.txtMinInterToneGap, 10}};
        // One entry per tab, in the order of the tab widget. On the options tab indexes 1 to 10
        // are stops and 11 to 30 are not; on the grid tab 1 to 10 are off and 20 to 30 are on.
        m_tabStops.tabs = {{.ranges = {{1, 10, true}, {11, 30, false}}}, {.ranges = {{1, 10, false}, {20, 30, true}}}};
        connect(ui.DTMFTab, &QTabWidget::currentChanged, this, [this] { SetTabActions(); });
    }

    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift) override
    {
        // Plain F5 starts editing only on the grid tab but is consumed on both. With Shift, Ctrl
        // or Alt held it goes to the base class like any other key.
        if (key == Qt::Key_F5 && (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            if (ui.DTMFTab->currentIndex() == 1)
                Grid()->StartEdit();
            return true;
        }
        return ArrayGridPage::Form_KeyDown(key, shift);
    }

protected:
    void LoadValues() override
    {
        // The base class fills the page first; then the page returns to the options tab, as it
        // does after a revert.
        ArrayGridPage::LoadValues();
        showOptions();
    }

    void RevertBody() override
    {
        ArrayGridPage::RevertBody();
        showOptions();
    }

    // On the KV4710 and KV4715 the options are greyed (they keep their
    // stored states).
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            // The timing boxes are not in the list, so they stay as they are on every model.
            const bool on = g_RadioModel != 14 && g_RadioModel != 15;
            for (QWidget* w : std::initializer_list<QWidget*>{
                     ui.chkManualDTMFDialling, ui.chkDTMFDiallingType, ui.chkPTTShiftKey, ui.chkDTMFRedialTx,
                     ui.chkDTMFModeANITx, ui.lblManualDTMFDialling, ui.lblDTMFDiallingType, ui.lblPTTShiftKey,
                     ui.lblDTMFRedialTx, ui.lblDTMFModeANITx})
                w->setEnabled(on);
        });
    }

    bool CheckCell(int row, int column, const QString&, QString& text) override
    {
        if (column == 0) {
            if (!ValidateNumericRange(text, 1, 20, 0, true))
                return false;
            // Model rows count from 1. The row being edited is skipped, or an unchanged identifier
            // would clash with itself. Values are compared as numbers, so 05 and 5 count as the
            // same.
            for (int r = 1; r <= Model()->LastRow(); ++r) {
                if (r != row && Model()->Cell(r, 0).toInt() == text.toInt()) {
                    NLSMsgBox(NLSFmt(QStringLiteral("The DTMF ID field must be unique")), 48);
                    return false;
                }
            }
            return true;
        }
        // The check runs on the upper-cased copy, and text receives it only after passing; a
        // refused entry is left as typed.
        const QString upper = text.toUpper();
        if (!ValidateDTMFPreset(upper, true))
            return false;
        text = upper;
        return true;
    }

    bool InUse(int row) const override
    {
        const QString ident = Model()->Cell(row, 0);
        return NetworkUses([&](const Recordset& n) { return n->Field(QStringLiteral("DTMFID")).toString() == ident; },
                           QStringLiteral("This DTMF System is being used by one or more Networks and cannot be "
                                          "deleted."));
    }

    // A preset whose identifier changed keeps its networks: they take the
    // new identifier, all in one statement (so identifiers that swapped
    // places swap in the networks too).
    void AfterRows() override
    {
        QStringList cases;
        QStringList olds;
        QVariantList whenThen;
        QVariantList in;
        for (int r = 1; r <= Model()->LastRow(); ++r) {
            // ReadIdents counts from 0 and the grid rows from 1, hence r - 1. A row with no
            // identifier read has no networks to carry over and is skipped.
            const QString was = ReadIdents().value(r - 1);
            const QString now = Model()->Cell(r, 0);
            if (was.isEmpty() || was == now)
                continue;
            cases << QStringLiteral("WHEN ? THEN ?");
            // The values are gathered in two lists because the statement has all its CASE
            // placeholders before those of the IN list.
            whenThen << was << now;
            olds << QStringLiteral("?");
            in << was;
        }
        // With no change there would be an empty CASE and an empty IN list, which is not valid
        // SQL.
        if (cases.isEmpty())
            return;
        // Swapping 1 and 2 binds 1, 2, 2, 1 for the CASE and 1, 2 for the IN list. Two separate
        // updates would first turn every 1 into 2 and then all of them into 1.
        g_DB->Execute(QStringLiteral("UPDATE NetworkTable SET DTMFID = CASE DTMFID %1 ELSE DTMFID END "
                                     "WHERE DTMFID IN (%2)")
                          .arg(cases.join(QLatin1Char(' ')), olds.join(QLatin1Char(','))),
                      whenThen + in);
    }

    // Changing the tab emits currentChanged, which also moves the tab stops to the grid.
    void ShowGrid() override { ui.DTMFTab->setCurrentIndex(1); }

    void ReopenShared() override
    {
        ArrayGridPage::ReopenShared();
        // AfterRows writes NetworkTable directly through g_DB, so the shared network recordset is
        // queried again to pick up the new identifiers.
        if (g_rsNetwork)
            g_rsNetwork->Requery();
    }

private:
    void showOptions()
    {
        // With the signal blocked, SetTabActions is called once by hand. That call is needed
        // anyway, since setCurrentIndex emits nothing when tab 0 is already current.
        const QSignalBlocker quiet(ui.DTMFTab);
        ui.DTMFTab->setCurrentIndex(0);
        SetTabActions();
    }
    void SetTabActions()
    {
        app::Trapped(QStringLiteral("DTMF Form - SetTabActions"),
                     [this] { app::SetTabStops(m_tabStops, ui.DTMFTab->currentIndex()); });
    }

    Ui::frmDTMF ui;
    app::TabStops m_tabStops;
};

} // namespace

KV_PAGE(frmDTMF)

} // namespace mavek

// Trunked channel blocks page: the channel blocks of the current network in
// a grid over a row array (their rules are pages/ChannelBlocks.h). Edits
// change only the array; a save checks every block and the overlaps, then
// replaces the network's table with the array's rows in one transaction.
#include "pages/ChannelBlocks.h"
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/GridKit.h"
#include "data/DataFunc.h"
#include "func/PageFunc.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmTrunkedChannels.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QTabBar>

#include <algorithm>
#include <memory>

namespace ralun {

namespace {

using namespace blocks;

constexpr int kInformation = 64;
constexpr int kQuestion = 36; // Yes and No, question icon
constexpr int kYes = 6;

// Built anew at each call, for the read, the write and the reopening alike. g_CurrentNetwork must
// therefore stay the same from LoadValues to the save, or the rows of one network would be written
// to the table of another.
QString blockTable() { return GridTableName(g_CurrentNetwork, "TrunkedChannelBlocks"); }

// A result of 0 drops the key, so the cells with this filter take their values from their lists
// and not from typing.
int16_t dropAll(int16_t) { return 0; }

// The array model m_rows holds the blocks being edited, and the functions of ChannelBlocks work
// directly on it. A load fills it, cell commits and the two buttons change it, and only
// SaveDataBody writes it back. Because the rules raise the same change signal as a user's edit,
// m_rulesRunning tells the two apart.
class frmTrunkedChannels : public ConfigPage {
public:
    frmTrunkedChannels()
        : ConfigPage()
    {
        ui.setupUi(this);
        const app::KeyFilter numeric = NumericKey;
        // The lambda only fits CheckForFrequency to the filter's int16_t result.
        const app::KeyFilter frequency = [](int16_t key) { return static_cast<int16_t>(CheckForFrequency(key)); };
        // The Delete key does not clear a value-list cell.
        const app::KeyDownFilter noDelete = [](int key, Qt::KeyboardModifiers) { return key == Qt::Key_Delete; };
        // The list is read through this when a drop-down asks for it, not copied here: m_tones is
        // still empty and is filled by readTones at each load.
        const auto tones = [this] { return m_tones; };
        // The order must match the column constants (kChanStart, kChanStop, kTxDev and so on),
        // which serve as plain indexes into this list in LoadValues, showTab and the block rules.
        std::vector<app::GridColumn> columns{
            {.caption = QStringLiteral("Channel Start"), .field = QStringLiteral("ChanStart"), .maxLength = 4,
             .filter = numeric, .helpId = 500003},
            {.caption = QStringLiteral("Channel Stop"), .field = QStringLiteral("ChanStop"), .maxLength = 4,
             .filter = numeric, .helpId = 500003},
            {.caption = QStringLiteral("Channel Spacing (kHz)"), .field = QStringLiteral("Spacing"),
             .filter = frequency, .helpId = 500004},
            {.caption = QStringLiteral("Start Rx Frequency (MHz)"), .field = QStringLiteral("RxFreq"),
             .filter = frequency, .helpId = 500005},
            {.caption = QStringLiteral("Start Tx Frequency (MHz)"), .field = QStringLiteral("TxFreq"),
             .filter = frequency, .helpId = 500005},
            {.caption = QStringLiteral("Tx Deviation"), .field = QStringLiteral("TxDev"), .filter = dropAll,
             .keyDown = noDelete, .helpId = 500006},
            {.caption = QStringLiteral("Power Level"), .field = QStringLiteral("PowerLevel"), .filter = dropAll,
             .keyDown = noDelete, .helpId = 500007},
            {.caption = QStringLiteral("CTCSS Rx"), .field = QStringLiteral("CTCSSRx"), .filter = dropAll,
             .dropDown = tones, .helpId = 500008},
            {.caption = QStringLiteral("CTCSS Tx"), .field = QStringLiteral("CTCSSTx"), .filter = dropAll,
             .dropDown = tones, .helpId = 500008},
        };
        // The check reads m_rows when it runs, so no cell may be checked before this assignment is
        // complete. The model comes back by reference and the page keeps only its address.
        m_rows = &BindArrayGrid(
            *grid(),
            app::WithGridLocations(std::move(columns),
                                   {.keyPress = QStringLiteral("Trunked Channels grdTrunkedChannelBlocks_KeyPress")}),
            [this](int row, int column, const QString&, QString& text) {
                return CheckBlockCell(*m_rows, row, column, text);
            },
            QStringLiteral("Trunked Channels grdTrunkedChannelBlocks_BeforeColUpdate"));
        // A committed channel number moves the neighbouring blocks.
        connect(m_rows, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
            // Changes made by a load or by the rules themselves are ignored here; otherwise each
            // moved block would start another redistribution. Columns after Channel Stop have no
            // effect on the neighbouring blocks.
            if (m_rulesRunning || !from.isValid() || from.column() > kChanStop)
                return;
            // Model indexes count from 0 and the block rules from 1: a stop typed in the third
            // block arrives as row 2 and is passed on as row 3.
            runRules(QStringLiteral("Trunked Channels RedistributeChannels"),
                     [this, row = from.row() + 1, column = from.column()] {
                         RedistributeChannels(*m_rows, row, column);
                     });
        });
        // The tabs are added before the signal is connected, because a bar's first tab becomes
        // current at once and would call showTab during construction; LoadValues calls it later.
        // The order fixes the indexes 0 and 1 that showTab tests.
        ui.SSTab1->addTab(QStringLiteral("General"));
        ui.SSTab1->addTab(QStringLiteral("Sub-Audible"));
        connect(ui.SSTab1, &QTabBar::currentChanged, this, [this](int tab) { showTab(tab); });
        // The notice appears on ticking only, not on clearing. The box itself is read in
        // SaveDataBody, where it skips the overlap check and nothing else.
        connect(ui.chkValidationOverride, &QCheckBox::toggled, this, [](bool ticked) {
            if (ticked)
                app::Trapped(QStringLiteral("Trunked Channels Form - chkValidationOverride_Click"), [] {
                    NLSMsgBox(NLSFmt(QStringLiteral("Validation on Frequency Overlap / Reuse is disabled.  Please "
                                                    "ensure all frequencies are correct else the radio unit may not "
                                                    "operate correctly on a system.")),
                              kInformation);
                });
        });
        SetPageKeyText(QStringLiteral("Trunked Channels Form_KeyPress  "));
        WireButtons();
    }

    void cmdAdd_Click() override
    {
        // A refused cell edit stops the add, so the user can correct the cell first. The flag
        // stays false when the rule declines or fails, and the grid then keeps its position.
        app::Trapped(QStringLiteral("Trunked Channels cmdAdd_Click"), [this] {
            if (!endEdit())
                return;
            bool added = false;
            runRules(QStringLiteral("Trunked Channels Add"), [&] { added = AddChannelBlock(*m_rows); });
            if (added)
                grid()->MoveLast();
        });
    }
    void cmdDelete_Click() override
    {
        app::Trapped(QStringLiteral("Trunked Channels cmdDelete_Click "), [this] {
            // The cell's check does not stop the delete.
            if (!endEdit())
                grid()->CancelEdit();
            // Rows count from 1 here, so 0 is free to mean that no block is left to select.
            int current = 0;
            // A grid without a current row reports a negative number, which max turns into 0 and
            // so into block 1. The empty location text means that runRules does not trap a failure
            // itself; it reaches the Trapped call around the whole handler.
            runRules({}, [&] { current = DeleteChannelBlock(*m_rows, std::max(grid()->CurrentRow(), 0) + 1); });
            if (current > 0)
                grid()->SetCurrent(current - 1, std::max(grid()->CurrentColumn(), 0));
        });
    }

protected:
    void LoadValues() override
    {
        app::Trapped(QStringLiteral("Trunked Channel Blocks Form - ReadData"), [this] {
            // The captions are translated again at each load, as are the tab texts, so they follow
            // the language in force at that time.
            for (int c = 0; c < kColumnCount; ++c)
                m_rows->SetCaption(c, app::Tr(m_rows->Columns()[static_cast<size_t>(c)].caption));
            ui.SSTab1->setTabText(0, app::Tr(QStringLiteral("General")));
            ui.SSTab1->setTabText(1, app::Tr(QStringLiteral("Sub-Audible")));
            readData();
        });
        // This stands outside the trapped step, so the columns match the tab even when the read
        // has failed.
        showTab(ui.SSTab1->currentIndex());
    }

    // The steps are ordered so that nothing is written until the open cell is committed, the
    // checks have passed and any question has been answered. A shutdown returns before the valid
    // flag is touched.
    void SaveDataBody() override
    {
        if (g_ShuttingDown)
            return;
        // Text still in the cell editor is not in the array yet, and both the checks and WriteRows
        // read the array.
        if (!endEdit()) {
            app::SetFormValid(false);
            return;
        }
        // The form counts as invalid from here until the last line, so each early return below, or
        // a failure in the transaction, leaves it so.
        app::SetFormValid(false);
        FrequencyFlags flags;
        // CheckBlockSet runs in every case and fills the flags; the overlap check runs only after
        // it succeeds, and only while the override box is not ticked.
        if (!CheckBlockSet(*m_rows, flags) || (!ui.chkValidationOverride->isChecked() && !CheckBlockOverlaps(*m_rows))) {
            grid()->setFocus();
            return;
        }
        // The approval range takes precedence: with both flags set only this question is asked,
        // and the plain range notice is left out.
        if (flags.outsideApproval) {
            // Any answer other than Yes ends the save with the table unchanged and the edits still
            // in the grid.
            if (NLSMsgBox(NLSFmt(QStringLiteral("One or more frequencies entered are outside the type approval range "
                                                "of this radio. Click Yes if you wish to keep these frequencies, or "
                                                "No if you want to edit them.")),
                          kQuestion) != kYes) {
                grid()->setFocus();
                return;
            }
        } else if (flags.outsideRange) {
            NLSMsgBox(NLSFmt(QStringLiteral("One or more frequencies entered are outside the frequency range of this "
                                            "radio.")),
                      kInformation);
        }
        // The table is replaced whole, or stays as it was.
        plat::dao::InTransaction(app::PageDatabase(), [this] { m_rows->WriteRows(app::PageDatabase(), blockTable()); });
        const int n = m_rows->LastRow();
        // The arrays are indexed by the network number itself, so the number is tested against
        // their limits first. With no rows the two globals keep their earlier values.
        if (g_CurrentNetwork >= 1 && g_CurrentNetwork <= kMaxNetworks && n >= 1) {
            const auto network = static_cast<size_t>(g_CurrentNetwork);
            // The first row's start and the last row's stop stand for the whole set, which relies
            // on the rows being in channel order: blocks 1 to 100 and 101 to 200 give 1 and 200.
            g_LowestTrunkedChannel[network] = static_cast<int16_t>(m_rows->Cell(1, kChanStart).toInt());
            g_HighestTrunkedChannel[network] = static_cast<int16_t>(m_rows->Cell(n, kChanStop).toInt());
        }
        // This follows the transaction so that the shared recordset's query runs on the new rows.
        reopenBlocks();
        SetNodeImage(1);
        app::SetFormValid(true);
    }

    // Every unsaved edit goes; the override box stays as it is.
    void RevertBody() override
    {
        // An accepted edit may still enter the array and move other blocks; that does no harm,
        // since readData then replaces the array from the table.
        if (!endEdit())
            grid()->CancelEdit();
        grid()->CancelEdit();
        readData();
        showTab(ui.SSTab1->currentIndex());
        // An empty grid has no first row to go to, so the focus stays where it is.
        if (!m_rows->IsEmpty()) {
            grid()->MoveFirst();
            grid()->setFocus();
        }
    }

    int32_t HelpId() const override
    {
        // The id of the grid's current cell applies only while the grid has the focus and the id
        // is positive; in all other cases the page's own id is used.
        if (ui.grdTrunkedChannelBlocks->HoldsFocus() && ui.grdTrunkedChannelBlocks->CurrentHelpId() > 0)
            return ui.grdTrunkedChannelBlocks->CurrentHelpId();
        return Descriptor().helpId;
    }

private:
    app::KitGrid* grid() const { return ui.grdTrunkedChannelBlocks; }

    // The rows of the network's table, the value lists for this radio and
    // the tone lists. Nothing is written: a Narrow deviation that this radio
    // lacks shows as Medium and is stored so only by a save.
    void readData()
    {
        // Filling the array and changing deviations below raise change signals, which must not
        // start a redistribution. The guard clears the flag on every way out, an exception
        // included.
        m_rulesRunning = true;
        const auto reset = qScopeGuard([this] { m_rulesRunning = false; });
        m_rows->ReadTable(app::PageDatabase(), blockTable());
        std::vector<std::pair<QString, QString>> deviations;
        // Narrow is offered only with this bandwidth. Otherwise the rows are converted first, so
        // that none holds a 3 when the list without it is set.
        if (g_Bandwidth == 2) {
            deviations.emplace_back(QStringLiteral("3"), NLSFmt(QStringLiteral("Narrow")));
        } else {
            // The flag gathers the changes so that one message covers them all: three Narrow rows
            // become three 2s and give a single box.
            bool changed = false;
            for (int r = 1; r <= m_rows->LastRow(); ++r) {
                if (m_rows->Cell(r, kTxDev).trimmed() == QLatin1String("3")) {
                    m_rows->SetCell(r, kTxDev, QStringLiteral("2"));
                    changed = true;
                }
            }
            if (changed)
                NLSMsgBox(NLSFmt(QStringLiteral("Narrow band is invalid, all Narrow bands have been set to Medium "
                                                "bands")),
                          kInformation);
        }
        deviations.emplace_back(QStringLiteral("2"), NLSFmt(QStringLiteral("Medium")));
        deviations.emplace_back(QStringLiteral("0"), NLSFmt(QStringLiteral("Wide")));
        m_rows->SetValueList(kTxDev, std::move(deviations));
        m_rows->SetValueList(kPowerLevel, {{QStringLiteral("3"), NLSFmt(QStringLiteral("High"))},
                                           {QStringLiteral("2"), NLSFmt(QStringLiteral("Medium"))},
                                           {QStringLiteral("1"), NLSFmt(QStringLiteral("Low"))},
                                           {QStringLiteral("0"), NLSFmt(QStringLiteral("Off"))}});
        // Outside factory mode the override box and its label are hidden.
        ui.lblValidationOverrride->setVisible(g_FactoryMode);
        ui.chkValidationOverride->setVisible(g_FactoryMode);
        readTones();
    }

    // The CTCSS tones of the tone table, the DCS codes left out. Its first
    // row is the no-tone entry: the list shows the translated "NONE" in its
    // place, and the table is only read.
    void readTones()
    {
        // The list starts over at each load, so reloading does not repeat the tones.
        m_tones = QStringList{NLSFmt(QStringLiteral("NONE"))};
        // The order by rowid is needed because the loop below treats the first row as special.
        auto rs = app::PageDatabase().OpenRecordset(
            QStringLiteral("SELECT DCS_CTCSSTone AS CTCSSTone FROM CTCSS_DCS ORDER BY rowid"), plat::dao::Snapshot);
        bool first = true;
        for (; !rs->Eof(); rs->MoveNext()) {
            // With the rows no tone, 67.0, D023 and 71.9 the list becomes NONE, 67.0, 71.9: the
            // first row is skipped whatever its text is, later ones only when they begin with D.
            const QString tone = rs->Field(0).toString();
            if (!first && !tone.startsWith(QLatin1Char('D')))
                m_tones << tone;
            first = false;
        }
    }

    static void reopenBlocks()
    {
        app::ReopenShared({&g_rsTrunkedChannelBlocks, QStringLiteral("SELECT * FROM ") + blockTable()});
    }

    void showTab(int tab)
    {
        // The channel, spacing and frequency columns stay visible on both tabs; only these four
        // change places. Hidden columns keep their values in the array, so the checks and a save
        // still cover them.
        grid()->setColumnHidden(kTxDev, tab != 0);
        grid()->setColumnHidden(kPowerLevel, tab != 0);
        grid()->setColumnHidden(kCTCSSRx, tab != 1);
        grid()->setColumnHidden(kCTCSSTx, tab != 1);
    }

    // Ends a cell edit; false when its check refused it.
    bool endEdit() { return CommitArrayEdit(); }

    // The block rules change the array themselves: no redistribution runs
    // on their own changes. A failure is reported with the location text.
    template <class Step>
    void runRules(const QString& location, Step&& step)
    {
        // The guard sets the flag to false, not to its earlier value. A step must therefore not
        // call runRules or readData itself, or the rest of its changes would be taken for user
        // edits.
        m_rulesRunning = true;
        const auto reset = qScopeGuard([this] { m_rulesRunning = false; });
        if (location.isEmpty())
            step();
        else
            app::Trapped(location, step);
    }

    Ui::frmTrunkedChannels ui;
    // Set once in the constructor from BindArrayGrid's result; this class does not delete it.
    app::ArrayGridModel* m_rows = nullptr;
    QStringList m_tones;
    // True while a load or a block rule changes the array; the dataChanged handler reads it.
    bool m_rulesRunning = false;
};

} // namespace

KV_PAGE(frmTrunkedChannels)

} // namespace ralun

// Channel selection page: the mode of the radio's 16-way channel selector
// and, in the mode "Reassign", the channel or scan group each of its 16
// positions selects. The positions are a fixed array of 16 rows; the
// channels and scan groups pages keep the stored identifiers current when
// they renumber or delete.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/ArrayGridPage.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmChannelSelection.h"

#include <QComboBox>

namespace mavek {

namespace {

enum Column { cPosition, cIdent, cName };

// Both the grid's row limit and the loop in ReadRows use this count, so the grid has the same
// number of rows whatever the table holds.
constexpr int kPositions = 16;

QString none() { return NLSFmt(QStringLiteral("NONE")); }

// The page keeps two things: the selector mode, a setting shown in the combo box, and the 16 grid
// rows, held in the model and written back as a whole by WriteRows. The grid matters in the mode
// "Reassign" and is hidden in the others.
class frmChannelSelection : public app::ArrayGridPage {
public:
    frmChannelSelection()
        : ArrayGridPage({.table = "ChannelSelectionTable",
                         .columns = {{.caption = "Selector Position", .locked = true},
                                     {.caption = "Channel ID", .locked = true},
                                     {.caption = "Channel Name"}},
                         .maximum = kPositions,
                         .noneColumn = -1,
                         .checkText = "Channel Selection AfterColUpdate",
                         .shared = {&g_rsChannelSelection, "SELECT * FROM ChannelSelectionTable"}})
    {
        // The widgets exist after setupUi, so binding the grid and connecting the combo box must
        // follow it.
        ui.setupUi(this);
        BindGrid(ui.grdChannelSelection);
        // The activated signal comes from a choice by the user, not from setCurrentIndex or
        // setCurrentText, so filling the combo box or putting back the old mode in code does not
        // run the handler.
        connect(ui.cboChannelSelector, &QComboBox::activated, this, [this] { cboChannelSelector_Click(); });
    }

    void cboChannelSelector_Click()
    {
        // Zone selection has two possible obstacles, the entry lock and a function key that offers
        // channel selection. Both are collected into one message, so the user sees one box even
        // when both apply.
        if (mode() == NLSFmt(QStringLiteral("Zones - Zone Selection"))) {
            QString message;
            if (GetStaticData(QStringLiteral("chkChannelEntryLock")).trimmed().toInt() == 1)
                message = NLSFmt(QStringLiteral("Invalid option while Channel Entry Lock is enabled."));
            bool onKey = false;
            // The search stops at the first of the four actions found on a function key; one is
            // enough to refuse the mode.
            for (int n = 1; n <= 4 && !onKey; ++n)
                onKey = IsFunctionKeyAssigned(NLSFmt(QStringLiteral("Channel Selection %1").arg(n)));
            if (onKey)
                message = message.isEmpty()
                              ? NLSFmt(QStringLiteral("Invalid option while 'Channel Selection' is available via the "
                                                      "Function Keys."))
                              : message + QLatin1Char('\r') +
                                    NLSFmt(QStringLiteral("and Channel Selection is available via the Function Keys."));
            if (!message.isEmpty()) {
                NLSMsgBox(message, 64);
                // m_mode still holds the last accepted mode here, so the combo box returns to it.
                ui.cboChannelSelector->setCurrentText(m_mode);
            }
        }
        // This also runs after a refusal; mode() then reads the restored text, so m_mode keeps its
        // value.
        m_mode = mode();
        SetFeatureSet();
    }

protected:
    void LoadValues() override
    {
        populateSelectorCombo();
        ArrayGridPage::LoadValues();
        // The choices: none, then every channel and scan group in use.
        std::vector<std::pair<QString, QString>> list = {{QStringLiteral("0"), none()}};
        // Channels and scan groups share the identifiers 1 to 509, so one pass finds both. The
        // identifier is the stored value and the name is the text shown for it.
        for (int16_t ident = 1; ident <= 509; ++ident)
            if (IsIdentInUse(ident))
                list.emplace_back(QString::number(ident), GetChannelOrScanGroupName(ident));
        Model()->SetValueList(cName, std::move(list));
    }

    void RevertBody() override
    {
        // The combo box is filled again from the stored setting, which drops a mode chosen but not
        // saved.
        populateSelectorCombo();
        ArrayGridPage::RevertBody();
    }

    // Always the 16 positions; a missing record is a position without a
    // channel.
    void ReadRows() override
    {
        // The table has no position column in use here: the order of the records is the position,
        // hence the sort by rowid.
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT ChannelID FROM ChannelSelectionTable ORDER BY rowid"),
                                      plat::dao::Snapshot);
        Model()->Clear();
        Model()->Resize(kPositions);
        for (int r = 1; r <= kPositions; ++r) {
            // 0 is the value list's entry for NONE. With three records in the table, rows 1 to 3
            // take their identifiers and rows 4 to 16 stay at 0.
            QString ident = QStringLiteral("0");
            if (!rs->Eof()) {
                ident = QString::number(rs->Field(0).toInt());
                rs->MoveNext();
            }
            Model()->SetCell(r, cPosition, QString::number(r));
            Model()->SetCell(r, cIdent, ident);
            // The name cell holds the identifier as well; the value list turns it into the name on
            // display.
            Model()->SetCell(r, cName, ident);
        }
    }

    void WriteRows() override
    {
        // All records are replaced, from row 1 upwards, so that their rowid order matches the
        // positions again when ReadRows reads them.
        g_DB->Execute(QStringLiteral("DELETE FROM ChannelSelectionTable"));
        for (int r = 1; r <= Model()->LastRow(); ++r) {
            const QString ident = Model()->Cell(r, cIdent);
            g_DB->Execute(QStringLiteral("INSERT INTO ChannelSelectionTable (ChannelID) VALUES (?)"),
                          {ident.isEmpty() ? 0 : ident.toInt()});
        }
    }

    void WriteValues() override
    {
        ArrayGridPage::WriteValues();
        // The translated text is what gets stored, and populateSelectorCombo looks for that same
        // text among the translated choices.
        SetStaticData(QStringLiteral("cboChannelSelector"), mode());
    }

    // The choice in the name column is the position's identifier.
    bool CheckCell(int row, int column, const QString&, QString& text) override
    {
        // The identifier cell is locked, so it follows the name: StoredOf turns the chosen text
        // back into the identifier behind it.
        if (column == cName)
            Model()->SetCell(row, cIdent, Model()->StoredOf(cName, text));
        return true;
    }

    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("Channel Selection SetFeatureSet "), [this] {
            ui.grdChannelSelection->setVisible(mode() == NLSFmt(QStringLiteral("Reassign")));
            // These two modes do not go with a channel reversion timer, so a timer other than 0 is
            // reset.
            const bool noTimer = mode() == NLSFmt(QStringLiteral("Disabled")) ||
                                 mode() == NLSFmt(QStringLiteral("Zones - Zone Selection"));
            // Once the timer is 0 this test fails, so later calls in the same mode show no further
            // message.
            if (noTimer && GetStaticData(QStringLiteral("txtChannelReversionTimer")).trimmed().toInt() != 0) {
                NLSMsgBox(NLSFmt(QStringLiteral("The current value of %0:s is invalid when this option is selected, "
                                                "it will be set to %1:s"),
                                 QStringList{NLSFmt(QStringLiteral("Channel Reversion Timer")), QStringLiteral("0")}),
                          64);
                // Written at once, not at the save.
                SetStaticData(QStringLiteral("txtChannelReversionTimer"), QStringLiteral("0"));
            }
        });
    }

private:
    QString mode() const { return ui.cboChannelSelector->currentText(); }

    // The modes of the model; a stored mode that is not among them shows as
    // "Normal".
    void populateSelectorCombo()
    {
        QStringList modes = {QStringLiteral("Normal"), QStringLiteral("Disabled"), QStringLiteral("Reassign"),
                             QStringLiteral("Zones - Channel Selection"), QStringLiteral("Zones - Zone Selection")};
        // These two models have the short list; a stored mode outside it falls back to the first
        // entry.
        if (g_RadioModel == 4 || g_RadioModel == 14)
            modes = {QStringLiteral("Normal"), QStringLiteral("Reassign")};
        ui.cboChannelSelector->clear();
        for (const QString& m : modes)
            ui.cboChannelSelector->addItem(NLSFmt(m));
        const QString stored = GetStaticData(QStringLiteral("cboChannelSelector"));
        // The match is on the whole text without regard to case; a text not found gives -1, which
        // selects index 0.
        const int i = ui.cboChannelSelector->findText(stored, Qt::MatchFixedString);
        ui.cboChannelSelector->setCurrentIndex(i >= 0 ? i : 0);
        m_mode = mode();
    }

    Ui::frmChannelSelection ui;
    // The last accepted mode, kept so that a refused choice can be undone.
    QString m_mode;
};

} // namespace

KV_PAGE(frmChannelSelection)

} // namespace mavek

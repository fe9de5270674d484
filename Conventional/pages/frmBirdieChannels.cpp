// Birdie channels page: the channels, by identifier, that the radio treats
// as birdie channels.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmBirdieChannels.h"
#include "validation/ChannelValidators.h"

#include <QPushButton>

namespace mavek {

namespace {

const QString kQuery = QStringLiteral("SELECT * FROM BirdieChannelTable");

// Digits only; Backspace and Tab pass; anything else is dropped silently.
int16_t birdieKey(int16_t key)
{
    if (key == 8 || key == 9 || (key >= '0' && key <= '9'))
        return key;
    return 0;
}

// The base class drives the page through the overrides below: a typed cell passes CheckCell, an
// added row starts from NewRow, and RowRules looks over the finished grid.
class frmBirdieChannels : public GridPage {
public:
    frmBirdieChannels()
        : GridPage({.table = QStringLiteral("BirdieChannelTable"),
                    .checkText = QStringLiteral("grdBirdieChannelGrid_BeforeColUpdate "),
                    .columns = {{.caption = QStringLiteral("Channel ID"),
                                 .field = QStringLiteral("BirdieChannelID"),
                                 .maxLength = 3,
                                 .filter = birdieKey}},
                    .maxMessage = QStringLiteral("The maximum number of Birdie Channels allowed is %0:s"),
                    .shared = {&g_rsBirdieChannel, kQuery}})
    {
        ui.setupUi(this);
        BindGrid(ui.grdBirdieChannelGrid);
    }

protected:
    bool CheckCell(int, int, const QString&, QString& text) override
    {
        // The validator gets a snapshot of the table taken at this check, so it sees the rows as
        // stored at that moment.
        const auto rows = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM BirdieChannelTable"), plat::dao::Snapshot);
        int16_t ident = 0;
        if (!ValidateBirdieChannelID(text, *rows, &ident))
            return false;
        // The cell takes the number the validator handed back, not the typed text, so an accepted
        // 007 is stored as 7.
        text = QString::number(ident);
        return true;
    }

    bool RowRules() override
    {
        const QString none = NLSFmt(QStringLiteral("NONE"));
        for (int r = 0; r < Model()->rowCount(); ++r) {
            // The comparison is with the translated word, so it must come from the same NLS key
            // that NewRow writes.
            if (Model()->CellText(r, 0) == none) {
                g_MessageText = NLSFmt(QStringLiteral("NONE is not a valid Channel ID."));
                NLSMsgBox(g_MessageText, 64);
                return false;
            }
        }
        return true;
    }

    int MaxRows() const override
    {
        // A model without a case of its own gets 350 rows, so a model with a smaller limit has to
        // be listed.
        switch (g_RadioModel) {
        case 14: case 1: case 4: return 16;
        case 15: return 128;
        case 2: case 12: case 13: return 100;
        case 3: case 5: case 9: return 510;
        default: return 350;
        }
    }

    std::vector<std::pair<QString, QVariant>> NewRow() const override
    {
        // The row starts with a placeholder that RowRules refuses; the user has to replace it with
        // a number before the page passes.
        return {{QStringLiteral("BirdieChannelID"), NLSFmt(QStringLiteral("NONE"))}};
    }

private:
    Ui::frmBirdieChannels ui;
};

} // namespace

KV_PAGE(frmBirdieChannels)

} // namespace mavek

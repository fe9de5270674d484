// Channel signalling presets page: up to 20 named pairs of receive and
// transmit signalling (a CTCSS tone, a DCS code or NONE) in an array grid.
// No other table refers to a preset, so presets are added, copied and
// deleted freely.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/ArrayGridPage.h"
#include "common/ChannelLists.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "ui_frmChannelSignallingPresets.h"
#include "validation/ChannelValidators.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

enum Column { cLabel, cRx, cTx };

QString none() { return NLSFmt(QStringLiteral("NONE")); }

// Labels are stored right-aligned in 8 characters.
QString padLabel(const QString& text) { return app::PadString(text, true, 8, QStringLiteral(" ")); }

QStringList toneList() { return app::ToneTexts(*g_DB, QStringLiteral("DCS_CTCSSTable")); }

// A signalling cell: typed, or chosen from the tone list.
app::GridColumn signalling(const char* caption, const char* field)
{
    return {.caption = QString::fromLatin1(caption),
            .field = QString::fromLatin1(field),
            .maxLength = 5,
            .filter = app::UpperKey,
            .editableList = true,
            .dropDown = toneList,
            .dropDownCaption = [] { return NLSFmt(QStringLiteral("Tones")); },
            .helpId = 407002};
}

class frmChannelSignallingPresets : public app::ArrayGridPage {
public:
    frmChannelSignallingPresets()
        : ArrayGridPage({.table = "ChanSigPresetsTable",
                         .columns = {{.caption = "Preset Label",
                                      .field = "PresetLabel",
                                      .maxLength = 8,
                                      .filter = app::UpperKey,
                                      .helpId = 407001},
                                     signalling("Rx Signalling", "RxSignal"),
                                     signalling("Tx Signalling", "TxSignal")},
                         .maximum = 20,
                         .maxText = "The maximum number of Channel Signalling presets allowed is %0:s",
                         .noneColumn = -1,
                         .addRepeatText = "Channel Signalling Presets AddRepeat",
                         .deleteText = "Channel Signalling Presets cmdDelete_Click  ",
                         .checkText = "BeforeColUpdate",
                         .shared = {&g_rsChanSigPresets, "SELECT * FROM ChanSigPresetsTable"}})
    {
        ui.setupUi(this);
        BindGrid(ui.grdChanSigPresetGrid);
    }

protected:
    void LoadValues() override
    {
        ArrayGridPage::LoadValues();
        // The tone list's first entry stands for no signalling, in the
        // user's language.
        app::NameNoToneRow(*g_DB, QStringLiteral("DCS_CTCSSTable"));
    }

    // The translated "PRESET" and the number, right-aligned.
    QString IdentText(int number) const override
    {
        return padLabel(NLSFmt(QStringLiteral("PRESET")) + QString::number(number));
    }
    int NewIdent() const override
    {
        const auto held = [this](int k) { return Model()->Find(1, cLabel, IdentText(k)) > 0; };
        int k = Model()->LastRow() + 1;
        if (held(k))
            for (k = 1; held(k); ++k) {
            }
        return k;
    }

    void NewRowCells(int row, int, int source) override
    {
        for (int c : {cRx, cTx})
            Model()->SetCell(row, c, source > 0 ? Model()->Cell(source, c) : none());
    }

    bool CheckCell(int row, int column, const QString&, QString& text) override
    {
        if (column == cLabel) {
            if (text.isEmpty())
                return false;
            const QString label = padLabel(text);
            if (!ValidatePresetLabel(label, true))
                return false;
            for (int r = 1; r <= Model()->LastRow(); ++r) {
                if (r != row && Model()->Cell(r, cLabel) == label) {
                    NLSMsgBox(NLSFmt(QStringLiteral("The Preset label must be unique.")), 48);
                    return false;
                }
            }
            text = label;
            return true;
        }
        if (text == NLSNoneInitial().toUpper())
            text = none();
        const bool rx = column == cRx;
        if (!ValidateCTCSSDCSCode(text, Model()->Cell(row, rx ? cTx : cRx), rx ? QStringLiteral("Rx") : QStringLiteral("Tx"),
                                  true))
            return false;
        // A new receive signalling is copied to transmit.
        if (rx)
            Model()->SetCell(row, cTx, text);
        return true;
    }

    // Labels that came from a data file may repeat: the first pair found
    // stops the save.
    bool RowRules() override
    {
        const int n = Model()->LastRow();
        for (int i = 1; i < n; ++i) {
            const int j = Model()->Find(i + 1, cLabel, Model()->Cell(i, cLabel));
            if (j > 0) {
                NLSMsgBox(NLSFmt(QStringLiteral("The Label text must be unique. The labels on rows %0:s and %1:s are the same"),
                                 QStringList{QString::number(i), QString::number(j)}),
                          64);
                Grid()->setFocus();
                return false;
            }
        }
        return true;
    }

private:
    Ui::frmChannelSignallingPresets ui;
};

} // namespace

KV_PAGE(frmChannelSignallingPresets)

} // namespace mavek

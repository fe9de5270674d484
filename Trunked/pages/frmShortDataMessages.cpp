// Short data messages page: the short data message presets the radio
// offers on the current network, in a grid over a row array (numbered
// rows of text; a network without presets shows five defaults, stored at
// the first save), and the network's TGI and TGG timers.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/ArrayGridPage.h"
#include "data/DataFunc.h"
#include "nls/NLS.h"
#include "ui_frmShortDataMessages.h"
#include "validation/Validators.h"

#include <QLineEdit>

namespace ralun {

namespace {

constexpr int kInformation = 64;
constexpr int kDefaultPresets = 5;
enum Column { cId, cPreset };

// The characters a preset may hold (the ampersand stands twice, as the
// messages show it).
const QString& presetCharacters()
{
    static const QString set = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !#$%&&*+=_-(),.:;?/'@");
    return set;
}

QString presetTable() { return GridTableName(g_CurrentNetwork, "SDMTable"); }

// Small letters become capitals; blank, Backspace, Ctrl+C, Ctrl+V and Esc
// pass; any other key outside the preset characters is dropped silently.
int16_t presetKey(int16_t key)
{
    const QChar c(static_cast<char16_t>(key));
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        return static_cast<int16_t>(c.toUpper().unicode());
    if (key == 8 || key == 3 || key == 22 || key == 27 || key == ' ')
        return key;
    return presetCharacters().contains(c) ? key : int16_t{0};
}

class frmShortDataMessages : public app::ArrayGridPage {
public:
    frmShortDataMessages()
        : ArrayGridPage({.table = presetTable(),
                         .columns = {{.caption = QStringLiteral("ID"), .locked = true},
                                     {.caption = QStringLiteral("Preset String"),
                                      .field = QStringLiteral("Preset"),
                                      .maxLength = 24,
                                      .filter = presetKey,
                                      .location = {.keyPress = QStringLiteral(
                                                       "Short Data Messages - grdSDMPresets_KeyPress ")}}},
                         .noneColumn = -1,
                         .rowRulesAfterFields = true,
                         .checkText = QStringLiteral("Short Data Messages - grdSDMPresets_BeforeColUpdate"),
                         .shared = {&g_rsSDM, QStringLiteral("SELECT * FROM ") + presetTable()}})
    {
        ui.setupUi(this);
        BindGrid(ui.grdSDMPresets);
        const auto timer = [](QLineEdit* w, const char* key, double maximum) {
            return app::NumericField(w, Numeric(), {0, maximum}, {.key = QString::fromLatin1(key)});
        };
        BindRowFields({.fields = {timer(ui.txtTGI, "TGITimer", 16), timer(ui.txtTGG, "TGGTimer", 30)},
                       .checkOrder = {QStringLiteral("txtTGI"), QStringLiteral("txtTGG")}},
                      NetworkRow(true));
    }

protected:
    // The defaults of a network without presets, and every row's number.
    void RowsRead() override
    {
        if (Model()->IsEmpty()) {
            Model()->Resize(kDefaultPresets);
            for (int r = 1; r <= kDefaultPresets; ++r)
                Model()->SetCell(r, cPreset, QStringLiteral("SDM MSG %1").arg(r));
        }
        for (int r = 1; r <= Model()->LastRow(); ++r)
            Model()->SetCell(r, cId, QString::number(r));
    }

    bool CheckCell(int, int column, const QString&, QString& text) override
    {
        if (column != cPreset)
            return true;
        if (text.isEmpty()) {
            NLSMsgBox(NLSFmt(QStringLiteral("Short Data Message Presets must not be blank.")), kInformation);
            return false;
        }
        return ValidateCharacters(text, presetCharacters(), true, false);
    }

    // Every preset, from the first row: not blank, only preset characters.
    bool RowRules() override
    {
        for (int r = 1; r <= Model()->LastRow(); ++r) {
            const QString text = Model()->Cell(r, cPreset);
            if (text.isEmpty()) {
                NLSMsgBox(NLSFmt(QStringLiteral("Short Data Message Presets must not be blank.")), kInformation);
            } else if (!ValidateCharacters(text, presetCharacters(), false, false)) {
                NLSMsgBox(NLSFmt(QStringLiteral("The SDM preset on row %0:s has invalid characters in it. The valid "
                                                "characters are %1:s"),
                                 QStringList{QString::number(r), presetCharacters()}),
                          kInformation);
            } else {
                continue;
            }
            Grid()->setFocus();
            return false;
        }
        return true;
    }

    // A preset cell its check refuses stops the revert; the page stays as
    // it is.
    bool BeforeRevert() override { return EndCellEdit(); }

private:
    Ui::frmShortDataMessages ui;
};

} // namespace

KV_PAGE(frmShortDataMessages)

} // namespace ralun

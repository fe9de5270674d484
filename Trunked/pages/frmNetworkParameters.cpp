// Network parameters page: the protocol counters, timers and levels of the
// current network, one box each, bound to the network's row.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmNetworkParameters.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <QLabel>
#include <QLineEdit>

namespace ralun {

namespace {

// A box's bounds; a partner box gives the maximum of the NX boxes.
struct Box {
    QLineEdit* edit;
    const char* field;
    int minimum;
    int maximum;
    int step;
    int length;
    QLineEdit* partner = nullptr;
    // The minimum the status bar shows, when the check takes less.
    int shownMinimum = -1;
};

// The partner's text as a whole number; false when it is none.
bool partnerNumber(const QLineEdit* partner, int& number)
{
    const std::optional<double> value = plat::TryLocaleNumber(partner->text());
    number = value ? static_cast<int>(*value) : 0;
    return value.has_value();
}

// TT may be 0 in factory mode.
int minimumOf(const Box& b) { return QString::fromLatin1(b.field) == QLatin1String("TT") && g_FactoryMode ? 0 : b.minimum; }

class frmNetworkParameters : public ConfigPage {
public:
    frmNetworkParameters()
        : ConfigPage()
    {
        ui.setupUi(this);
        const Box boxes[] = {
            {ui.txtNZ1, "NZ1", 1, 255, 0, 3},       {ui.txtNZ2, "NZ2", 1, 255, 0, 3},
            {ui.txtTS, "TS", 1, 10, 0, 2},          {ui.txtL1, "L1", 0, 40, 0, 3},
            {ui.txtNC1C, "NC1C", 0, 255, 0, 3},     {ui.txtNC1T, "NC1T", 0, 255, 0, 3},
            {ui.txtNC2C, "NC2C", 0, 255, 0, 3},     {ui.txtNC2T, "NC2T", 0, 255, 0, 3},
            {ui.txtNVC, "NVC", 1, 16, 0, 2},        {ui.txtNVT, "NVT", 1, 16, 0, 2},
            {ui.txtNX1C, "NX1C", 0, 0, 0, 3, ui.txtNC1C}, {ui.txtNX1T, "NX1T", 0, 0, 0, 3, ui.txtNC1T},
            {ui.txtNX2C, "NX2C", 0, 0, 0, 3, ui.txtNC2C}, {ui.txtNX2T, "NX2T", 0, 0, 0, 3, ui.txtNC2T},
            // TH shows 1 as its least value; 0, what a radio's item of
            // zeros and the default data hold, passes.
            {ui.txtTL, "TL", 10, 320, 10, 3},       {ui.txtTH, "TH", 0, 100, 0, 3, nullptr, 1},
            {ui.txtNS, "NS", 1, 10, 0, 2},          {ui.txtLM1, "LM1", 3, 40, 0, 2},
            {ui.txtLM2, "LM2", 3, 40, 0, 2},        {ui.txtLM3, "LM3", 0, 40, 0, 2},
            {ui.txtLM4, "LM4", 0, 40, 0, 2},        {ui.txtNW, "NW", 1, 15, 0, 2},
            {ui.txtND1, "ND1", 1, 5, 0, 1},         {ui.txtND2, "ND2", 1, 5, 0, 1},
            {ui.txtNE, "NE", 1, 255, 0, 3},         {ui.txtNR, "NR", 1, 255, 0, 3},
            {ui.txtTC, "TC", 10, 120, 10, 3},       {ui.txtTD, "TD", 5, 70, 5, 2},
            {ui.txtTJ, "TJ", 10, 60, 10, 2},        {ui.txtTN, "TN", 1, 10, 0, 2},
            {ui.txtTT, "TT", 10, 60, 10, 2},        {ui.txtTA, "TA", 1, 255, 0, 3},
            {ui.txtTB, "TB", 1, 255, 0, 3},         {ui.txtTP, "TP", 1, 255, 0, 3},
            {ui.txtTW, "TW", 1, 255, 0, 3},         {ui.txtST, "st", 23, 42, 0, 2},
        };
        std::vector<app::FieldSpec> fields;
        for (const Box& b : boxes) {
            const QString name = b.edit->objectName();
            fields.push_back(app::Field(
                b.edit, {.key = QString::fromLatin1(b.field),
                         .filter = NumericKey,
                         .check = [b](QString& text) { return checkOf(b, text); },
                         // Enter tests the box at once; the focus stays.
                         .keyDown = [this, name](int key, Qt::KeyboardModifiers) {
                             if (key != Qt::Key_Return && key != Qt::Key_Enter)
                                 return false;
                             Fields().CheckField(name);
                             return true;
                         },
                         .typedLength = b.length,
                         .hintNow = [b] { return hintOf(b); }}));
        }
        BindRowFields(app::NameHandlers({.fields = std::move(fields)}, QStringLiteral("Network Parameters Form - "),
                                        QStringLiteral(" ")),
                      NetworkRow());
    }

protected:
    // Level 2 and above edit the page. ST is the factory's.
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("Network Parameters form - CheckAccessLevel"), [this] {
            const bool edit = g_AccessLevel > 1;
            EnableControls(
                {ui.fraControlChannelAquisitionRetention, ui.fraBackgroundSearch, ui.fraSignallingParameters}, edit);
            for (QLabel* label : findChildren<QLabel*>())
                if (label->objectName().startsWith(QLatin1String("lblLabel_")))
                    label->setEnabled(edit);
            ui.txtST->setVisible(g_FactoryMode);
            ui.lblLabel_40->setVisible(g_FactoryMode);
            if (g_HighlightRestrictedFields)
                ui.txtST->setStyleSheet(g_FactoryMode ? QStringLiteral("background-color: #000000; color: #ffffff;")
                                                      : QStringLiteral("background-color: #ffffff; color: #000000;"));
        });
    }
    // A revert writes the values it put back at once.
    void RevertBody() override
    {
        ConfigPage::RevertBody();
        WriteValues();
    }

private:
    static app::FieldHint hintOf(const Box& b)
    {
        int maximum = b.maximum;
        if (b.partner)
            partnerNumber(b.partner, maximum);
        return Hint(b.shownMinimum >= 0 ? b.shownMinimum : minimumOf(b), maximum, b.step);
    }
    static bool checkOf(const Box& b, QString& text)
    {
        int maximum = b.maximum;
        if (b.partner && !partnerNumber(b.partner, maximum)) {
            // No bound to test against: the partner's own test names it.
            NLSMsgBox(NLSFmt(QStringLiteral("Field must contain a numeric value.")), 64);
            return false;
        }
        return NumericRange(minimumOf(b), maximum, static_cast<int16_t>(b.step))(text);
    }

    Ui::frmNetworkParameters ui;
};

} // namespace

KV_PAGE(frmNetworkParameters)

} // namespace ralun

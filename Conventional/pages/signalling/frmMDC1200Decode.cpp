// The MDC1200 ANI labels page: up to 20 ANI identifiers of four hexadecimal
// digits, each with a label, in an array grid.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/ArrayGridPage.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "ui_frmMDC1200Decode.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

// Control keys such as Backspace have no upper case and come back unchanged.
int16_t upperKey(int16_t key) { return static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()); }

class frmMDC1200Decode : public app::ArrayGridPage {
public:
    frmMDC1200Decode()
        : ArrayGridPage({.table = "MDC1200_ANITable",
                         .columns = {{.caption = "ID",
                                      .field = "MDC1200ID",
                                      .maxLength = 4,
                                      .filter =
                                          [](int16_t k) {
                                              // Raised to upper case before the test, so the
                                              // accepted key is also the one entered: "a" goes in
                                              // as "A". A key that CheckForHexKeys refuses becomes
                                              // 0.
                                              k = upperKey(k);
                                              return CheckForHexKeys(QString(QChar(static_cast<char16_t>(k))))
                                                         ? k
                                                         : int16_t{0};
                                          }},
                                     {.caption = "Label", .field = "Label", .maxLength = 8, .filter = upperKey}},
                         .maximum = 20,
                         .maxText = "The maximum number of MDC1200 ID's allowed is %0:s",
                         .noneText = "The Label can not be NONE.",
                         .addRepeatText = "MDC1200 Decode AddRepeat",
                         .deleteText = "cmdDelete_Click ",
                         .checkText = "BeforeColUpdate",
                         .shared = {&g_rsMDC1200_ANI, "SELECT * FROM MDC1200_ANITable"}})
    {
        ui.setupUi(this);
        BindGrid(ui.grdMDC1200ANIGrid);
    }

protected:
    // The number is written in decimal digits and filled up with zeros: 12 becomes those two
    // digits and two zeros, not a hexadecimal C. The padding matches CheckCell, so the texts
    // compare as equal.
    QString IdentText(int number) const override
    {
        return app::PadString(QString::number(number), true, 4, QStringLiteral("0"));
    }

    bool CheckCell(int row, int column, const QString&, QString& text) override
    {
        // Column 1 is the label, which may repeat; only the identifier goes through the uniqueness
        // test below.
        if (column == 1)
            return ValidateMDC1200Label(text, true);
        const QString padded = app::PadString(text, true, 4, QStringLiteral("0"));
        for (int r = 1; r <= Model()->LastRow(); ++r) {
            // The typed text is padded before comparing, so a short form of an existing ID is
            // still found. The edited row is skipped, otherwise confirming an unchanged ID would
            // clash with itself.
            if (r != row && Model()->Cell(r, 0) == padded) {
                NLSMsgBox(NLSFmt(QStringLiteral("The ID field must be unique")), 48);
                return false;
            }
        }
        // Handed back only once the ID is accepted.
        text = padded;
        return true;
    }

private:
    Ui::frmMDC1200Decode ui;
};

} // namespace

KV_PAGE(frmMDC1200Decode)

} // namespace mavek

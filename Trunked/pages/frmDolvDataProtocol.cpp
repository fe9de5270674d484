// Data protocol page: the MAP27 interface and the timings of the Dolv Data
// Protocol of the current network. It reverts from the network's row as it
// stands (written by this page, a file or a radio).
#include "pages/TrunkedPage.h"

#include "platform/Dao.h"
#include "ui_frmDolvDataProtocol.h"
#include "validation/Validators.h"

#include <QLineEdit>

#include <optional>
#include <utility>

namespace ralun {

namespace {

using app::FieldKind;

// The SYND sequence takes hexadecimal digits, made upper case; others are
// dropped without a beep.
int16_t hexKey(int16_t key)
{
    if (key == 8)
        return key;
    const QChar c = QChar(static_cast<char16_t>(key)).toUpper();
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))
        return static_cast<int16_t>(c.unicode());
    return 0;
}

class frmDolvDataProtocol : public ConfigPage {
public:
    frmDolvDataProtocol()
        : ConfigPage()
    {
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("Dolv Data Protocol Form - Form_KeyDown "));
        const auto handlers = [](QWidget* w) {
            app::FieldLocations at =
                app::HandlerNames(QStringLiteral("Dolv Data Protocol Form - "), w->objectName());
            // The preambles' check names the field alone.
            if (w->objectName() == QLatin1String("txtVDPLeaderTonePreambles"))
                at.validate = QStringLiteral("Dolv Data Protocol Form - txtVDPLeaderTonePreambles");
            return at;
        };
        const auto number = [handlers](QWidget* w, const char* key, app::NumericBounds bounds, int length,
                                       std::optional<app::FieldHint> hint = std::nullopt) {
            return app::NumericField(w, Numeric(), bounds,
                                     {.key = QString::fromLatin1(key),
                                      .hint = std::move(hint),
                                      .typedLength = length,
                                      .location = handlers(w)});
        };
        BindRowFields(
            {.fields = {app::Field(ui.chkMAP27Enabled, {.key = "MAP27", .kind = FieldKind::Check}),
                        // The radio makes at least one retry: the item's reader
                        // takes 1 to 16, as the status bar shows.
                        number(ui.txtVDPNumberRetries, "VDPRetries", {1, 16}, 3),
                        number(ui.txtVDPLeaderTonePreambles, "VDPLeaderTonePreambles", {0, 250}, 0),
                        number(ui.txtVDPLeadOutTone, "VDPLeadOutTone", {0, 100, 20}, 0),
                        app::Field(ui.txtVDPSYNDSeq,
                                   {.key = "VDPSYND",
                                    .filter = hexKey,
                                    .check = [](QString& text) { return ValidateHexNumber(text, 4, 4, true); },
                                    .keyDown = [this](int key, Qt::KeyboardModifiers) {
                                        if (key != Qt::Key_Return && key != Qt::Key_Enter)
                                            return false;
                                        Fields().CheckField(QStringLiteral("txtVDPSYNDSeq"));
                                        return true;
                                    },
                                    .typedLength = 4,
                                    .location = handlers(ui.txtVDPSYNDSeq)}),
                        number(ui.txtVDPWaitAck, "VDPWaitAck", {500, 2000, 100}, 0),
                        number(ui.txtVDPDCITimer, "VDPDCITIMER", {100, 2000, 100}, 3),
                        number(ui.txtVDPAWait, "VDPAWait", {1, 15}, 3),
                        number(ui.txtVDPBWait, "VDPBWait", {5, 15}, 3)}},
            NetworkRow(true));
    }

private:
    Ui::frmDolvDataProtocol ui;
};

} // namespace

KV_PAGE(frmDolvDataProtocol)

} // namespace ralun

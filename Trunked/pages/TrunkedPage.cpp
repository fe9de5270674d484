// The trunked pages' shared parts over the suite's page kit.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/GridKit.h"
#include "func/PageFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <QPalette>
#include <QWidget>

namespace ralun {

namespace {

// Turns a record set that is not open into the program's own error instead of a null dereference.
plat::dao::Recordset& recordsOf(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
    return *rs;
}

} // namespace

app::RowBinding NetworkRow(bool revertFromRow)
{
    // The binding holds a function, not a row: each call looks up the network current at that
    // moment. It moves the shared record set, so any code relying on that set's position must
    // allow for it.
    return {.row = []() -> plat::dao::Recordset& {
                plat::dao::Recordset& rs = recordsOf(g_rsNonGridData);
                rs.MoveFirst();
                // Network 1 is the first row: for network 3 the set moves on by 2 from the first.
                rs.Move(g_CurrentNetwork - 1);
                // A network number beyond the rows would leave the set past its end, where reading
                // a field has no row to work on.
                if (rs.Eof())
                    plat::Raise(plat::ErrNo::DbNoCurrentRecord);
                return rs;
            },
            .revertFromRow = revertFromRow};
}

app::RowBinding CommonRow()
{
    return {.row = []() -> plat::dao::Recordset& {
        plat::dao::Recordset& rs = recordsOf(g_rsCommonData);
        // The set is shared, so its position is not relied on.
        rs.MoveFirst();
        return rs;
    }};
}

bool NumberGiven(const QString& text)
{
    // Spaces alone count as empty. Other text passes here, and its value is left to the check that
    // follows.
    if (!text.trimmed().isEmpty())
        return true;
    NLSMsgBox(NLSFmt(QStringLiteral("Field must contain a numeric value.")), 64);
    return false;
}

app::FieldCheck NumericRange(double minimum, double maximum, int16_t step)
{
    // The bounds are captured by value, so the check may outlive this call.
    return [=](QString& text) {
        if (!plat::TryLocaleNumber(text)) {
            NLSMsgBox(NLSFmt(QStringLiteral("Field must contain a numeric value.")), 64);
            return false;
        }
        return ValidateNumericRange(text, minimum, maximum, step, true);
    };
}

int16_t NumericKey(int16_t key) { return static_cast<int16_t>(CheckForNumericKeys(key)); }

const app::NumericRules& Numeric()
{
    // A static, so the reference returned stays valid for the whole run. The range check is built
    // afresh from the bounds of the field being checked.
    static const app::NumericRules rules{.key = NumericKey,
                                         .inRange = [](QString& text, const app::NumericBounds& b) {
                                             return NumericRange(b.minimum, b.maximum, b.step)(text);
                                         }};
    return rules;
}

app::FieldHint Hint(int minimum, int maximum, int step)
{
    return app::BoundsHint({static_cast<double>(minimum), static_cast<double>(maximum), static_cast<int16_t>(step)});
}

bool StartEditOnF5(app::KitGrid* grid, int key, Qt::KeyboardModifiers shift)
{
    // Only these three modifiers are masked in; others, such as the keypad flag, do not stop the
    // key.
    if (key != Qt::Key_F5 || (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0)
        return false;
    grid->StartEdit();
    return true;
}

void DrawRestricted(QWidget* w, bool highlighted)
{
    QPalette p = w->palette();
    const QColor text = highlighted ? Qt::white : Qt::black;
    const QColor back = highlighted ? Qt::black : Qt::white;
    // Edits, buttons and labels take their text colour from different palette roles, so all three
    // are set, and both background roles below, to suit any kind of control.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(role, text);
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        p.setColor(role, back);
    w->setPalette(p);
}

} // namespace ralun

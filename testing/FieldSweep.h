#pragma once
// The sweep over the declared numeric fields of a page, as a user types
// into them: each field's maximum, one step above it, its minimum, one step
// below it and a letter, typed through the keys over the field's text, each
// followed by Tab. What the field then holds is what the key filter let
// through; the field keeps it when the program's rules accept it and
// refuses it otherwise, with the program's exact message, its old text back
// and the focus kept. The field is left at its maximum, or at its minimum
// when the sweep says so (the one bound typed last). A field the page
// cannot show (another mode's, another setting's) is said as unreachable,
// and a field whose other rules decide (a rule against another field)
// stands in the caller's reviewed list of exceptions with its reason.
// The bounds typed are the caller's table of each field's range as the
// program's design gives it: the field's declaration must match it, and a
// swept or excepted field the table lacks fails. After the walk over the
// pages, a row of the table the walk never met fails (its page not reached,
// or its field no longer declared), and so does a declared numeric field
// of a page the walk did not sweep (ExpectMet).
#include "common/FieldKit.h"
#include "common/RecordPage.h"
#include "platform/MessageSink.h"
#include "testing/PageDriver.h"
#include "testing/ProgramTest.h"
#include "testing/TestEnv.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvtest {

struct SweepException {
    const char* control;
    const char* reason;
};

// A number of the bounds as the user types it.
inline QString SweepNumber(double value)
{
    return value == std::floor(value) ? QString::number(value, 'f', 0) : QString::number(value, 'g', 15);
}

// How a program's range check answers a text (its messages): a text that
// is no number refused with notANumber (empty: without a word; the range
// message with rangeForNotANumber); a fraction refused without a word unless
// fractionsPass; where the bounds are one number, any other refused with
// "The only valid entry is" when onlyEntry; else a number outside the bounds
// with the range and one off the step with the step.
struct SweepRules {
    QString notANumber{};
    bool rangeForNotANumber = false;
    bool fractionsPass = false;
    bool onlyEntry = false;
};

inline std::function<std::optional<QString>(const app::NumericBounds&, const QString&)> RangeVerdict(SweepRules rules)
{
    return [rules](const app::NumericBounds& b, const QString& text) -> std::optional<QString> {
        if (b.accepted && text == QLatin1String(b.accepted))
            return std::nullopt;
        const QString range = QStringLiteral("Please enter a value between %1 and %2")
                                  .arg(SweepNumber(b.minimum), SweepNumber(b.maximum));
        bool number = false;
        const double v = text.trimmed().toDouble(&number);
        if (!number)
            return rules.rangeForNotANumber ? range : rules.notANumber;
        if (!rules.fractionsPass && v != std::floor(v))
            return QString();
        if (rules.onlyEntry && b.minimum == b.maximum && v != b.minimum)
            return QStringLiteral("The only valid entry is: %1").arg(SweepNumber(b.minimum));
        if (v < b.minimum || v > b.maximum)
            return range;
        if (b.step != 0 && std::fmod(std::nearbyint(v), b.step) != 0)
            return QStringLiteral("Number must be a muliple of: %1").arg(b.step);
        return std::nullopt;
    };
}

// One field's range by its page (the window's name) and control: the
// minimum, the maximum, the step (0: any whole number) and the one text
// accepted apart from the range (none: nullptr).
struct SweptRange {
    SweptRange(const char* p, const char* c, double min, double max, int s = 0, const char* a = nullptr)
        : page(p), control(c), minimum(min), maximum(max), step(s), accepted(a)
    {
    }
    const char* page;
    const char* control;
    double minimum;
    double maximum;
    int step;
    const char* accepted;
};

struct FieldSweep {
    // The program's verdict on a text left in a field of these bounds: none
    // when it is kept, else the message of its refusal (empty: refused
    // without a message).
    std::function<std::optional<QString>(const app::NumericBounds& bounds, const QString& text)> verdict;
    std::vector<SweepException> exceptions;
    // The check box the user ticks to make a greyed field typeable, by the
    // field's control.
    std::vector<std::pair<const char*, const char*>> enabledBy;
    // The range of every field swept (and of those excepted, checked
    // against their declarations).
    std::vector<SweptRange> ranges;
    // The bound each swept field is left at: its minimum, else its maximum.
    bool leaveAtMinimum = false;
    // Filled by Sweep: the controls swept, those the page could not show,
    // and the bound each swept field was left at.
    QStringList swept{};
    QStringList unreachable{};
    std::map<QString, QString> leftAt{};
    // Every numeric field the walk met (swept, excepted or unreachable), as
    // "page control".
    std::set<std::string> met{};

    // Takes back the fields found hidden since the first `from` entries of
    // unreachable (a field the program shows only in another mode, whose
    // page the walk then sweeps again in it); whether there were any.
    bool TakeHidden(qsizetype from)
    {
        bool any = false;
        for (qsizetype i = unreachable.size() - 1; i >= from; --i)
            if (unreachable[i].endsWith(QLatin1String(" (hidden)"))) {
                unreachable.removeAt(i);
                any = true;
            }
        return any;
    }

    bool Excepted(const QString& control) const
    {
        for (const SweepException& e : exceptions)
            if (control == QLatin1String(e.control))
                return true;
        return false;
    }

    const SweptRange* RangeOf(const std::string& page, const QString& control) const
    {
        for (const SweptRange& r : ranges)
            if (page == r.page && control == QLatin1String(r.control))
                return &r;
        return nullptr;
    }

    // Shows the tab that holds the control, with a click on its tab as the
    // user does; whether the control can then take the focus.
    static bool Reach(QWidget* page, QWidget* control)
    {
        for (QWidget* w = control->parentWidget(); w && w != page; w = w->parentWidget()) {
            auto* tabs = qobject_cast<QTabWidget*>(w);
            if (!tabs)
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(control) && tabs->currentIndex() != i && tabs->isTabEnabled(i)) {
                    QTabBar* bar = tabs->tabBar();
                    PageDriver::Click(bar, bar->tabRect(i).center());
                }
            }
        }
        QApplication::processEvents();
        return control->isVisibleTo(page) && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
    }

    // Types one text into the field and leaves it by Tab; checks the verdict.
    void TypeAndLeave(QLineEdit* edit, const app::NumericBounds& bounds, const QString& text, const std::string& at)
    {
        Sink().Reset();
        const QString before = edit->text();
        // Back into the field with a click (Tab may keep to a grid between).
        if (QApplication::focusWidget() != edit)
            PageDriver::Click(edit);
        PageDriver::TypeOver(edit, text);
        const QString held = edit->text();
        PressKey(edit, Qt::Key_Tab);
        const std::optional<QString> refusal = verdict(bounds, held);
        const std::string what = at + " typed \"" + text.toStdString() + "\" (the field held \"" + held.toStdString() + "\")";
        if (!refusal) {
            EXPECT_EQ(ShownTexts(), QStringList{}) << what;
            EXPECT_EQ(edit->text(), held) << what;
            EXPECT_NE(QApplication::focusWidget(), edit) << what << ": the focus stayed";
        } else {
            EXPECT_EQ(ShownTexts(), refusal->isEmpty() ? QStringList{} : QStringList{*refusal}) << what;
            EXPECT_EQ(edit->text(), before) << what << ": the old text is not back";
            EXPECT_EQ(QApplication::focusWidget(), edit) << what << ": the focus left the refused field";
        }
    }

    // The declared bounds against the table's range.
    static void ExpectDeclared(const app::NumericBounds& declared, const SweptRange& range, const std::string& at)
    {
        EXPECT_EQ(declared.minimum, range.minimum) << at << ": the minimum";
        EXPECT_EQ(declared.maximum, range.maximum) << at << ": the maximum";
        EXPECT_EQ(declared.step, range.step) << at << ": the step";
        EXPECT_EQ(QString::fromLatin1(declared.accepted), QString::fromLatin1(range.accepted))
            << at << ": the text accepted apart from the range";
    }

    void Sweep(QWidget* page, const app::PageFields& fields, const std::string& pageName)
    {
        // A record page that holds no record greys its fields: the user
        // adds one first (and another page may only be offered once this
        // one holds a record).
        auto* records = qobject_cast<app::RecordPage*>(page);
        auto* add = page->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
        const bool numeric = std::any_of(fields.fields.begin(), fields.fields.end(),
                                         [](const app::FieldSpec& f) { return f.bounds.has_value(); });
        if (numeric && records && records->RecordCount() == 0 && add && add->isVisible() && add->isEnabled()) {
            Sink().Reset();
            PageDriver::Click(add);
            EXPECT_EQ(ShownTexts(), QStringList{}) << pageName << ": Add";
            EXPECT_EQ(records->RecordCount(), 1) << pageName << ": Add";
        }
        for (const app::FieldSpec& f : fields.fields) {
            if (!f.bounds)
                continue;
            const std::string at = pageName + " " + f.control.toStdString();
            met.insert(at);
            // A field left out of the sweep still has its bounds checked
            // against the table.
            if (Excepted(f.control)) {
                if (const SweptRange* range = RangeOf(pageName, f.control))
                    ExpectDeclared(*f.bounds, *range, at);
                else
                    ADD_FAILURE() << at << ": an excepted numeric field without its range in the sweep's table";
                continue;
            }
            auto* edit = page->findChild<QLineEdit*>(f.control);
            if (!edit) {
                ADD_FAILURE() << at << ": a declared numeric field without its text box on the page";
                continue;
            }
            // A record page greys its fields until it holds a record: the
            // user adds one first.
            if (!Reach(page, edit) && !edit->isEnabled()) {
                for (const auto& [field, box] : enabledBy) {
                    auto* tick = page->findChild<QAbstractButton*>(QLatin1String(box));
                    if (f.control != QLatin1String(field) || !tick || tick->isChecked() || !Reach(page, tick))
                        continue;
                    Sink().Reset();
                    if (PageDriver::TabTo(tick))
                        PressKey(tick, Qt::Key_Space);
                    EXPECT_TRUE(tick->isChecked()) << pageName << ": " << box << " not ticked";
                }
            }
            if (!Reach(page, edit) && !edit->isEnabled()) {
                auto* add = page->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
                if (add && add->isVisible() && add->isEnabled()) {
                    Sink().Reset();
                    PageDriver::Click(add);
                    EXPECT_EQ(ShownTexts(), QStringList{}) << pageName << ": Add";
                }
            }
            if (!Reach(page, edit)) {
                unreachable << QString::fromStdString(pageName) + u' ' + f.control +
                                   (edit->isVisibleTo(page) ? QStringLiteral(" (greyed)") : QStringLiteral(" (hidden)"));
                continue;
            }
            const SweptRange* range = RangeOf(pageName, f.control);
            if (!range) {
                ADD_FAILURE() << at << ": a numeric field without its range in the sweep's table";
                continue;
            }
            const app::NumericBounds& declared = *f.bounds;
            ExpectDeclared(declared, *range, at);
            const app::NumericBounds b{.minimum = range->minimum,
                                       .maximum = range->maximum,
                                       .step = static_cast<int16_t>(range->step),
                                       .accepted = range->accepted,
                                       .hintFromAccepted = declared.hintFromAccepted};
            const double step = b.step != 0 ? b.step : 1;
            const double last = leaveAtMinimum ? b.minimum : b.maximum;
            const double other = leaveAtMinimum ? b.maximum : b.minimum;
            for (const QString& text : {SweepNumber(b.maximum + step), SweepNumber(other),
                                        SweepNumber(b.minimum - step), QStringLiteral("A"), SweepNumber(last)})
                TypeAndLeave(edit, b, text, at);
            swept << f.control;
            leftAt[f.control] = edit->text();
        }
    }

    // After the walk: every declared numeric field of a page (made apart
    // from the walk, its declaration only) was met by the walk.
    void ExpectMet(const app::PageFields& fields, const std::string& pageName) const
    {
        for (const app::FieldSpec& f : fields.fields)
            if (f.bounds && !met.contains(pageName + " " + f.control.toStdString()))
                ADD_FAILURE() << pageName << " " << f.control.toStdString()
                              << ": a declared numeric field the walk did not reach";
    }

    // After the walk: every row of the table was met.
    void ExpectEveryRangeMet() const
    {
        for (const SweptRange& r : ranges)
            if (!met.contains(std::string(r.page) + " " + r.control))
                ADD_FAILURE() << r.page << " " << r.control
                              << ": a row of the sweep's table the walk never met (its page not reached, or the "
                                 "field not declared there)";
    }
};

} // namespace kvtest

#pragma once
// The forms a number may be written in, put into a numeric field as the
// user does (pasted over its text by Ctrl+V, which no key filter sees as a
// typed character) and left by Tab: the field keeps the text when the
// program reads a number its rules accept, and refuses it otherwise with
// the program's exact message (none: refused without a word), its old text
// back and the focus kept.
#include "testing/PageDriver.h"
#include "testing/ProgramTest.h"
#include "common/GridKit.h"
#include "testing/TestEnv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {

struct NumberForm {
    const char* text;
    // Kept: none; refused: the message shown (empty: no message).
    std::optional<const char*> refusal;
};

// The user's locale for a scope.
class UserLocale {
public:
    explicit UserLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~UserLocale() { QLocale::setDefault(m_saved); }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

private:
    QLocale m_saved;
};

inline void ExpectNumberForms(QLineEdit* edit, const std::vector<NumberForm>& forms)
{
    ASSERT_NE(edit, nullptr);
    for (const NumberForm& form : forms) {
        const QString text = QString::fromUtf8(form.text);
        SCOPED_TRACE("\"" + text.toStdString() + "\"");
        Sink().Reset();
        const QString before = edit->text();
        if (QApplication::focusWidget() != edit)
            PageDriver::Click(edit);
        PageDriver::PasteOver(edit, text);
        ASSERT_EQ(edit->text(), text) << "the paste did not take";
        PressKey(edit, Qt::Key_Tab);
        if (!form.refusal) {
            EXPECT_EQ(ShownTexts(), QStringList{});
            EXPECT_EQ(edit->text(), text);
            EXPECT_NE(QApplication::focusWidget(), edit) << "the focus stayed";
        } else {
            const QString message = QString::fromUtf8(*form.refusal);
            EXPECT_EQ(ShownTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
            EXPECT_EQ(edit->text(), before) << "the old text is not back";
            EXPECT_EQ(QApplication::focusWidget(), edit) << "the focus left the refused field";
        }
    }
}

// A number pasted into a grid cell in the forms a user writes it in a
// locale whose decimal symbol is a comma, each the number it stands for.
struct CellForm {
    const char* text;
    double value;
};
inline const std::vector<CellForm>& GermanCellForms()
{
    static const std::vector<CellForm> forms = {
        {"9,6", 9.6}, {"9.6", 9.6},   {"1e1", 10},    {"12,", 12},      {" 12", 12},
        {"+12", 12},  {"12,4", 12.4}, {"12.4", 12.4}, {"1,24e1", 12.4}, {"12,0", 12},
    };
    return forms;
}

// Pastes a text over a grid cell's text as the user does: the cell made
// current by the arrow keys, its editor opened by F5, its text selected by
// Home and Shift+End, Ctrl+V (which no key filter sees as a typed
// character), the cell left by Enter. Whether the cell took the text (its
// editor closed); a cell that refused it is left by Escape, and so is one
// whose length cut the text pasted (cut then true).
inline bool PasteIntoCell(app::KitGrid* grid, int row, int column, const QString& text, bool* cut = nullptr)
{
    if (!PageDriver::MoveToCell(grid, row, column))
        return false;
    PressKey(grid, Qt::Key_F5);
    QLineEdit* edit = PageDriver::CellEdit(grid);
    if (!edit) {
        ADD_FAILURE() << grid->objectName().toStdString() << " column " << column << ": F5 opened no editor";
        return false;
    }
    PressKey(edit, Qt::Key_Home);
    PressKey(edit, Qt::Key_End, Qt::ShiftModifier);
    QApplication::clipboard()->setText(text);
    PressKey(edit, Qt::Key_V, Qt::ControlModifier);
    if (cut)
        *cut = edit->text() != text;
    if (edit->text() != text) {
        EXPECT_TRUE(cut) << "the paste did not take";
        PressKey(edit, Qt::Key_Escape);
        QApplication::processEvents();
        return false;
    }
    PressKey(edit, Qt::Key_Return);
    QApplication::processEvents();
    if (!grid->IsEditing())
        return true;
    if (QLineEdit* open = PageDriver::CellEdit(grid))
        PressKey(open, Qt::Key_Escape);
    QApplication::processEvents();
    return false;
}

// What a cell takes as the user types (its key filter) a digit, a letter
// and the decimal symbols over its text: no number (a letter passes, or no
// digit), a whole number (the digit alone), or a number with a fraction (a
// decimal symbol too). The editor is left by Escape, the cell as it was.
enum class CellNumbers { None, Whole, Fraction };
inline CellNumbers TypesNumbers(app::KitGrid* grid, int row, int column)
{
    if (!PageDriver::MoveToCell(grid, row, column))
        return CellNumbers::None;
    PressKey(grid, Qt::Key_F5);
    QLineEdit* edit = PageDriver::CellEdit(grid);
    if (!edit)
        return CellNumbers::None;
    PressKey(edit, Qt::Key_Home);
    PressKey(edit, Qt::Key_End, Qt::ShiftModifier);
    PageDriver::TypeChar(edit, u'7');
    PageDriver::TypeChar(edit, u'A');
    const bool digits = edit->text() == QLatin1String("7");
    PageDriver::TypeChar(edit, u',');
    PageDriver::TypeChar(edit, u'.');
    const bool fraction = edit->text().size() > 1;
    PressKey(edit, Qt::Key_Escape);
    QApplication::processEvents();
    Sink().Reset();
    return !digits ? CellNumbers::None : fraction ? CellNumbers::Fraction : CellNumbers::Whole;
}

// Every cell of the first row of each grid of a page that takes numbers,
// the forms pasted into it one by one: a cell takes the number a form
// stands for (a cell that takes no decimal symbol as the user types, a
// whole number's, the nearest whole number, half to even, in its digits)
// and holds it in the program's own digits (with storedSymbol, the
// program's decimal symbol, as its decimal point), or refuses the form and
// keeps its old text; it never holds another number, nor the form itself. A form the cell's length cuts is not tried. After a form
// it took, the old text is pasted back where the cell takes it. A grid
// without a row gets one by the page's Add. The cells tried, as
// "grid column".
inline QStringList ExpectGridCellsTakeTheTypedNumber(QWidget* page, const std::string& pageName,
                                                     const QString& storedSymbol)
{
    QStringList tried;
    for (app::KitGrid* grid : page->findChildren<app::KitGrid*>()) {
        if (!grid->isVisible())
            PageDriver::ShowTabOf(grid);
        if (!grid->isVisible() || !grid->isEnabled())
            continue;
        if (grid->model()->rowCount() == 0) {
            auto* add = page->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
            if (add && add->isVisible() && add->isEnabled())
                PageDriver::Click(add);
            Sink().Reset();
            if (grid->model()->rowCount() == 0)
                continue;
        }
        const std::vector<app::GridColumn>& columns = grid->Grid()->Columns();
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const app::GridColumn& column = columns[static_cast<size_t>(c)];
            if (grid->isColumnHidden(c) || column.locked || !column.valueList.empty() || column.dropDown ||
                !(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable))
                continue;
            const CellNumbers numbers = TypesNumbers(grid, 0, c);
            if (numbers == CellNumbers::None)
                continue;
            const std::string at =
                pageName + " " + grid->objectName().toStdString() + " column " + column.caption.toStdString();
            tried << grid->objectName() + u' ' + QString::number(c);
            for (const CellForm& form : GermanCellForms()) {
                SCOPED_TRACE(at + " pasted \"" + form.text + "\"");
                const QString old = grid->Grid()->CellText(0, c);
                Sink().Reset();
                bool cut = false;
                if (!PasteIntoCell(grid, 0, c, QString::fromUtf8(form.text), &cut)) {
                    EXPECT_EQ(grid->Grid()->CellText(0, c), old) << "a refused cell changed";
                    continue;
                }
                // The cell's text as the program's own digits: its stored
                // decimal symbol, else a point.
                QString stored = grid->Grid()->CellText(0, c).trimmed();
                if (!storedSymbol.isEmpty() && storedSymbol != QLatin1String("."))
                    stored.replace(storedSymbol, QStringLiteral("."));
                bool number = false;
                const double held = QLocale::c().toDouble(stored, &number);
                if (numbers == CellNumbers::Whole)
                    EXPECT_EQ(stored, QString::number(std::nearbyint(form.value), 'f', 0))
                        << "the cell holds \"" << grid->Grid()->CellText(0, c).toStdString() << "\"";
                else
                    EXPECT_TRUE(number && (held == form.value || held == std::nearbyint(form.value)))
                        << "the cell holds \"" << grid->Grid()->CellText(0, c).toStdString() << "\"";
                // Back to the old text where the cell takes it again (a
                // placeholder such as NONE it may not).
                Sink().Reset();
                PasteIntoCell(grid, 0, c, old);
            }
        }
    }
    Sink().Reset();
    return tried;
}

} // namespace kvtest

#pragma once
// The forms a number may be written in, put into a numeric field as the
// user does (pasted over its text by Ctrl+V, which no key filter sees as a
// typed character) and left by Tab: the field keeps the text when the
// program reads a number its rules accept, and refuses it otherwise with
// the program's exact message (none: refused without a word), its old text
// back and the focus kept.
#include "testing/PageDriver.h"
#include "testing/ProgramTest.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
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

} // namespace kvtest

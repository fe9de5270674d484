// Return and the keypad's Enter press the push button that has the focus in
// every kind of window a program shows, as Space does: a dialog's button
// whose autoDefault is off and a page's button outside any dialog (where
// autoDefault is off from the start) among them; Return in a field presses
// none of them.
#include "testing/PageDriver.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Window {
    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
};

Window makeWindow(bool dialog, bool autoDefaultOff)
{
    Window w;
    w.window = dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(w.window.get());
    w.field = new QLineEdit(w.window.get());
    w.first = new QPushButton(QStringLiteral("Add"), w.window.get());
    w.second = new QPushButton(QStringLiteral("Delete"), w.window.get());
    for (QWidget* c : {static_cast<QWidget*>(w.field), static_cast<QWidget*>(w.first), static_cast<QWidget*>(w.second)})
        layout->addWidget(c);
    if (autoDefaultOff) {
        w.first->setAutoDefault(false);
        w.second->setAutoDefault(false);
    }
    w.window->resize(400, 60);
    return w;
}

TEST(ButtonKeys, ReturnAndEnterPressTheFocusedButtonInEveryKindOfWindow)
{
    const struct {
        const char* window;
        bool dialog;
        bool autoDefaultOff;
    } windows[] = {
        {"a dialog whose buttons are no default buttons", true, true},
        {"a page or window outside a dialog", false, false},
        {"a window outside a dialog, its buttons set as no default buttons", false, true},
    };
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& k : windows) {
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(k.window) + ", " + key.name);
            Window w = makeWindow(k.dialog, k.autoDefaultOff);
            int firstClicks = 0;
            int secondClicks = 0;
            QObject::connect(w.first, &QPushButton::clicked, [&] { ++firstClicks; });
            QObject::connect(w.second, &QPushButton::clicked, [&] { ++secondClicks; });
            w.window->show();
            ASSERT_TRUE(kvtest::PageDriver::TabTo(w.field));
            // The field's Return presses no button.
            kvtest::PageDriver::Key(key.key, key.mods);
            EXPECT_EQ(firstClicks + secondClicks, 0);
            ASSERT_TRUE(kvtest::PageDriver::TabTo(w.second));
            kvtest::PageDriver::Key(key.key, key.mods);
            EXPECT_EQ(secondClicks, 1) << "the focused button was not pressed";
            EXPECT_EQ(firstClicks, 0);
            // A button that is greyed takes no key.
            w.second->setEnabled(false);
            kvtest::PageDriver::Key(key.key, key.mods, w.second);
            EXPECT_EQ(secondClicks, 1);
        }
    }
}

} // namespace

#pragma once
// The page tests that open their page from the page tree of the frame: the
// tree clicked by node key, the page's controls found by name, keys pressed
// as the user does.
#include "PageHarness.h"
#include "test_frame_support.h"

#include "pages/ConfigPage.h"

#include <QKeyEvent>

namespace mavektest {

class Pages : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        tree = startFrame();
        ASSERT_NE(tree, nullptr);
        runOpenDefaultForm();
        sink().Reset();
    }
    void click(const QString& key)
    {
        const int i = tree->NodeIndexOfKey(key);
        ASSERT_GT(i, 0) << key.toStdString();
        tree->SelectNode(i);
        tree->TreeView1_NodeClick(i);
    }
    mavek::ConfigPage* open(const QString& key, int page)
    {
        click(key);
        EXPECT_EQ(mavek::g_CurrentPage, page);
        return dynamic_cast<mavek::ConfigPage*>(mavek::ExistingPageWindow(page));
    }
    template <class T>
    static T* control(QWidget* page, const char* name)
    {
        T* c = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // A typed character goes to the control; a key without text is pressed
    // as the user does, so the page's keys see it first.
    static void key(QWidget* target, int code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        if (text.isEmpty()) {
            PressKey(target, code, mods);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, code, mods, text);
        QApplication::sendEvent(target, &press);
    }
    int image(const QString& key) const { return tree->NodeImage(tree->NodeIndexOfKey(key)); }
    mavek::frmMain* tree = nullptr;
};

} // namespace mavektest

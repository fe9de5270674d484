#pragma once
// A message sink whose boxes the user leaves open a while before answering
// OK: the events run meanwhile, as they do under a real box (the timers of
// a radio run included). In force while it lives; the texts shown, without
// the padding of a box's text, in order.
#include "platform/MessageSink.h"
#include "platform/Wait.h"

#include <QStringList>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace kvtest {

class HeldBoxes : public plat::MessageSink {
public:
    // ms: how long each box stays open (scaled by the time scale).
    explicit HeldBoxes(int ms)
        : m_ms(ms)
        , m_before(plat::CurrentMessageSink())
    {
        plat::InstallMessageSink(this);
    }
    ~HeldBoxes() override { plat::InstallMessageSink(&m_before); }
    HeldBoxes(const HeldBoxes&) = delete;
    HeldBoxes& operator=(const HeldBoxes&) = delete;

    int Show(const plat::MessageRequest& request) override
    {
        texts << request.text.trimmed();
        QTest::qWait(plat::ScaledMs(m_ms));
        return plat::Answer::OK;
    }
    QStringList texts;

private:
    int m_ms;
    plat::MessageSink& m_before;
};

// A message sink whose boxes stand where a press raised them (the check of
// a control the press took the focus from): the user lets the mouse go
// over the box, which takes that release, and answers from the sink in
// force before (whose record keeps the texts). In force while it lives.
class BoxesTakingTheRelease : public plat::MessageSink {
public:
    BoxesTakingTheRelease() : m_before(plat::CurrentMessageSink()) { plat::InstallMessageSink(this); }
    ~BoxesTakingTheRelease() override { plat::InstallMessageSink(&m_before); }
    BoxesTakingTheRelease(const BoxesTakingTheRelease&) = delete;
    BoxesTakingTheRelease& operator=(const BoxesTakingTheRelease&) = delete;

    int Show(const plat::MessageRequest& request) override
    {
        QPointer<QWidget> owner = QApplication::activeWindow();
        const int answer = [&] {
            QWidget box;
            box.setWindowTitle(request.title);
            box.resize(240, 90);
            box.show();
            (void)QTest::qWaitForWindowExposed(&box);
            QTest::mouseRelease(&box, Qt::LeftButton, {}, box.rect().center());
            return m_before.Show(request);
        }();
        // The box gone, its owner is the active window again.
        if (owner) {
            owner->activateWindow();
            (void)QTest::qWaitForWindowActive(owner);
        }
        return answer;
    }

private:
    plat::MessageSink& m_before;
};

} // namespace kvtest

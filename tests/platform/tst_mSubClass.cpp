/*
 * Exercises mSubClass, which hooks a window so that an IMessageTarget sees its events first. The
 * target's Message returns true to take an event away or false to let the window handle it, and
 * CallOrgWndProc hands an event, the original or a new one, to the window's own handling. Each
 * SubClassWindow is undone by UnSubClassWindow or by destroying the window or the target, and a
 * hooked window shows one extra child. The last two tests cover the helpers that split a 32-bit
 * value into 16-bit words and turn a colour value into RGB.
 */
#include "platform/IMessageTarget.h"
#include "platform/mSubClass.h"
#include "system/systemColors.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window that notes the keys Qt hands it.
class KeyWindow : public QWidget
{
public:
    KeyWindow() { resize(100, 100); }
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// A target that notes every key pressed in its windows and hands each on,
// unless take() says it takes it.
struct Recorder : IMessageTarget
{
    QList<std::pair<QObject*, int>> seen;
    std::function<bool(QObject*, QKeyEvent&)> take;

    bool Message(QObject* hwnd, QEvent* msg) override
    {
        if (msg->type() != QEvent::KeyPress)
            return false;
        auto& key = static_cast<QKeyEvent&>(*msg);
        seen << std::pair{hwnd, key.key()};
        // With no take function every key is handed on; otherwise take decides which keys the
        // window never gets.
        return take && take(hwnd, key);
    }
};

} // namespace

TEST(mSubClass, TwoWindowsReachOneTargetEachAsItself)
{
    KeyWindow a, b;
    Recorder target;
    mSubClass::SubClassWindow(&a, target);
    mSubClass::SubClassWindow(&b, target);
    QTest::keyClick(&a, Qt::Key_A);
    QTest::keyClick(&b, Qt::Key_PageDown);
    // Each key is reported with the window it was pressed in, so one target can tell its windows
    // apart.
    EXPECT_EQ(target.seen, (QList<std::pair<QObject*, int>>{{&a, Qt::Key_A}, {&b, Qt::Key_PageDown}}));
    // Each handed on: the windows handled their keys as usual.
    EXPECT_EQ(a.keys, QList<int>{Qt::Key_A});
    EXPECT_EQ(b.keys, QList<int>{Qt::Key_PageDown});
    mSubClass::UnSubClassWindow(&a);
    mSubClass::UnSubClassWindow(&b);
}

TEST(mSubClass, TheTargetSeesEventsBeforeOtherWatchersAndMayTakeThemAway)
{
    KeyWindow window;
    // Something already watching the window's keys.
    struct Watcher : QObject
    {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            keys += e->type() == QEvent::KeyPress;
            return false;
        }
    } watcher;
    // Installed before the hook, yet the test expects the target to run first.
    window.installEventFilter(&watcher);
    Recorder target;
    target.take = [](QObject*, QKeyEvent& key) { return key.key() == Qt::Key_A; };
    mSubClass::SubClassWindow(&window, target);
    QTest::keyClick(&window, Qt::Key_A);
    QTest::keyClick(&window, Qt::Key_B);
    // A was taken, so neither the window nor the watcher saw it; the watcher's count of 1 is the B
    // alone.
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_B});
    EXPECT_EQ(watcher.keys, 1);
    mSubClass::UnSubClassWindow(&window);
}

TEST(mSubClass, AnEventHandedOnAtOnceOrOfTheTargetsMakingIsHandledAsTheWindowWould)
{
    KeyWindow window;
    Recorder target;
    QList<int> keysWhenHandedOn;
    // The target hands Down on itself, and turns A into Down.
    target.take = [&](QObject* hwnd, QKeyEvent& key) {
        if (key.key() == Qt::Key_Down) {
            mSubClass::CallOrgWndProc(hwnd, &key);
            // Read straight after CallOrgWndProc returns: the window has already handled Down, so
            // handing on happens inside the call, not later.
            keysWhenHandedOn = window.keys;
            return true;
        }
        if (key.key() != Qt::Key_A)
            return false;
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // A new Down replaces A, and returning true keeps the original A from the window, hence
        // two Downs and no A.
        mSubClass::CallOrgWndProc(hwnd, &down);
        return true;
    };
    mSubClass::SubClassWindow(&window, target);
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(keysWhenHandedOn, QList<int>{Qt::Key_Down});
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(window.keys, (QList<int>{Qt::Key_Down, Qt::Key_Down}));
    mSubClass::UnSubClassWindow(&window);
}

TEST(mSubClass, UnSubClassingRestoresTheWindowAndNothingDanglesWhoeverGoesFirst)
{
    KeyWindow window;
    Recorder target;
    const int children = int(window.children().size());
    mSubClass::SubClassWindow(&window, target);
    // A second hook on the same window adds nothing, as the child count shows.
    mSubClass::SubClassWindow(&window, target); // once only
    EXPECT_EQ(window.children().size(), children + 1);
    mSubClass::UnSubClassWindow(&window);
    EXPECT_EQ(window.children().size(), children);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_TRUE(target.seen.isEmpty());
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_A});
    // A plain window: nothing to undo, nothing to hand on.
    mSubClass::UnSubClassWindow(&window);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    // False and no delivery: the window is no longer hooked, so there is no own handling to call
    // through.
    EXPECT_FALSE(mSubClass::CallOrgWndProc(&window, &key));
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_A});

    // The window first, then the target; the target first.
    auto* doomed = new KeyWindow;
    mSubClass::SubClassWindow(doomed, target);
    // Deleting a hooked window must leave the target with nothing pointing at it.
    delete doomed;
    {
        Recorder shortLived;
        mSubClass::SubClassWindow(&window, shortLived);
    }
    // Destroying the short-lived target unhooked the window: its child is gone and key C arrives
    // as usual.
    EXPECT_EQ(window.children().size(), children);
    QTest::keyClick(&window, Qt::Key_C);
    EXPECT_EQ(window.keys, (QList<int>{Qt::Key_A, Qt::Key_C}));
}

TEST(mSubClass, WordsOfAValue)
{
    const struct
    {
        std::int32_t value, lo, hi;
    } cases[] = {
        {131073, 1, 2},       {-65536, 0, 65535}, {-1, 65535, 0},
        {0x7FFFFFFF, 65535, 32767}, {65535, 65535, 0}, {-131072, 0, 65534},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mSubClass::LoWord(c.value), c.lo) << c.value;
        EXPECT_EQ(mSubClass::HiWord(c.value), c.hi) << c.value;
    }
}

TEST(mSubClass, TranslateColor)
{
    // A top byte of 0 or 2 keeps the low three bytes as the colour.
    EXPECT_EQ(mSubClass::TranslateColor(0x00123456), 0x123456u);
    EXPECT_EQ(mSubClass::TranslateColor(0x02123456), 0x123456u);
    // System colours by index: the window background and the highlight.
    EXPECT_EQ(mSubClass::TranslateColor(0x80000005), *systemColors::color(systemColors::Window));
    EXPECT_EQ(systemColors::toArgb(mSubClass::TranslateColor(0x8000000D)),
              QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb());
    // Refused: an index without a colour, a palette index, any other top byte.
    EXPECT_EQ(mSubClass::TranslateColor(0x800000FF), 0u);
    EXPECT_EQ(mSubClass::TranslateColor(0x01000003), 0u);
    EXPECT_EQ(mSubClass::TranslateColor(0x40FFFFFF), 0u);
}

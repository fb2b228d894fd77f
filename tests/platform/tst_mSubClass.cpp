#include "platform/IMessageTarget.h"
#include "platform/mSubClass.h"
#include "system/messageCodes.h"
#include "system/systemColors.h"
#include "system/windowMessages.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using windowMessages::Handle;

namespace {

// A window that notes the keys Qt hands it.
class KeyWindow : public QWidget
{
public:
    KeyWindow() { resize(100, 100); }
    QList<int> keys;
    Handle hwnd() { return windowMessages::handleOf(this); }

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// A target that notes every message and hands each on, unless handle()
// answers it.
struct Recorder : IMessageTarget
{
    struct Seen
    {
        Handle hwnd;
        windowMessages::Message msg;
        windowMessages::WParam wParam;
        bool operator==(const Seen&) const = default;
    };
    QList<Seen> seen;
    std::function<std::optional<windowMessages::Result>(Handle, windowMessages::Message, windowMessages::WParam)> handle;

    windowMessages::Result Message(Handle hwnd, windowMessages::Message msg, windowMessages::WParam wParam,
                                   windowMessages::LParam lParam) override
    {
        seen << Seen{hwnd, msg, wParam};
        if (handle)
            if (const auto answer = handle(hwnd, msg, wParam))
                return *answer;
        return mSubClass::CallOrgWndProc(hwnd, msg, wParam, lParam);
    }
    QList<Seen> keyDowns() const
    {
        QList<Seen> downs;
        for (const Seen& s : seen)
            if (s.msg == messageCodes::KeyDown)
                downs << s;
        return downs;
    }
};

} // namespace

TEST(mSubClass, TwoWindowsReachOneTargetEachWithItsHandle)
{
    KeyWindow a, b;
    Recorder target;
    mSubClass::SubClassWindow(a.hwnd(), target);
    mSubClass::SubClassWindow(b.hwnd(), target);

    QTest::keyClick(&a, Qt::Key_A);
    QTest::keyClick(&b, Qt::Key_PageDown);

    EXPECT_EQ(target.keyDowns(), (QList<Recorder::Seen>{{a.hwnd(), messageCodes::KeyDown, 'A'},
                                                         {b.hwnd(), messageCodes::KeyDown, 34}}));
    // Each handed on: the windows handled their keys as usual.
    EXPECT_EQ(a.keys, QList<int>{Qt::Key_A});
    EXPECT_EQ(b.keys, QList<int>{Qt::Key_PageDown});
    mSubClass::UnSubClassWindow(a.hwnd());
    mSubClass::UnSubClassWindow(b.hwnd());
}

TEST(mSubClass, AMessageNotHandedOnNeverReachesTheWindowAndItsAnswerIsTheSenders)
{
    KeyWindow window;
    Recorder target;
    const windowMessages::Message custom = messageCodes::User + 7;
    target.handle = [custom](Handle, windowMessages::Message msg, windowMessages::WParam wParam)
        -> std::optional<windowMessages::Result> {
        if ((msg == messageCodes::KeyDown && wParam == 'A') || msg == custom)
            return 42;
        return std::nullopt;
    };
    mSubClass::SubClassWindow(window.hwnd(), target);

    QTest::keyClick(&window, Qt::Key_A);
    QTest::keyClick(&window, Qt::Key_B);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_B});
    EXPECT_EQ(windowMessages::sendMessage(window.hwnd(), custom, 0, 0), 42);
    mSubClass::UnSubClassWindow(window.hwnd());
}

TEST(mSubClass, AMessageOfTheTargetsMakingIsHandledAsTheWindowWouldHandleIt)
{
    KeyWindow window;
    Recorder target;
    // The target turns A into Down and hands that on instead.
    target.handle = [](Handle hwnd, windowMessages::Message msg,
                       windowMessages::WParam wParam) -> std::optional<windowMessages::Result> {
        if (msg == messageCodes::KeyDown && wParam == 'A')
            return mSubClass::CallOrgWndProc(hwnd, msg, 40, 1);
        return std::nullopt;
    };
    mSubClass::SubClassWindow(window.hwnd(), target);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_Down});
    mSubClass::UnSubClassWindow(window.hwnd());
}

TEST(mSubClass, UnSubClassingRestoresTheWindowAndLeavesNoProperty)
{
    KeyWindow window;
    Recorder target;
    const Handle hwnd = window.hwnd();
    const auto original = windowMessages::windowProc(hwnd);
    mSubClass::SubClassWindow(hwnd, target);
    EXPECT_NE(windowMessages::getProp(hwnd, QStringLiteral("OrgWndProc")), 0);
    EXPECT_NE(windowMessages::getProp(hwnd, QStringLiteral("MsgTarget")), 0);

    mSubClass::UnSubClassWindow(hwnd);
    EXPECT_EQ(windowMessages::windowProc(hwnd), original);
    EXPECT_EQ(windowMessages::getProp(hwnd, QStringLiteral("OrgWndProc")), 0);
    EXPECT_EQ(windowMessages::getProp(hwnd, QStringLiteral("MsgTarget")), 0);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_TRUE(target.seen.isEmpty());
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_A});
    // A plain window: nothing to undo, nothing to hand on.
    mSubClass::UnSubClassWindow(hwnd);
    EXPECT_EQ(windowMessages::windowProc(hwnd), original);
    EXPECT_EQ(mSubClass::CallOrgWndProc(hwnd, messageCodes::KeyDown, 'A', 1), 0);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_A});
}

TEST(mSubClass, NothingDanglesWhenTheWindowOrTheTargetGoesFirst)
{
    Recorder target;
    auto* doomed = new KeyWindow;
    const Handle gone = doomed->hwnd();
    mSubClass::SubClassWindow(gone, target);
    delete doomed;
    EXPECT_EQ(windowMessages::windowOf(gone), nullptr);
    EXPECT_FALSE(windowMessages::windows().contains(gone));
    EXPECT_EQ(windowMessages::getProp(gone, QStringLiteral("MsgTarget")), 0);
    mSubClass::UnSubClassWindow(gone); // the target's teardown, too late: harmless
    EXPECT_EQ(windowMessages::sendMessage(gone, messageCodes::KeyDown, 'A', 1), 0);

    KeyWindow window;
    {
        Recorder shortLived;
        mSubClass::SubClassWindow(window.hwnd(), shortLived);
    }
    EXPECT_EQ(windowMessages::windowProc(window.hwnd()), &windowMessages::defWindowProc);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_A});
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

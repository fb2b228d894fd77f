#include "platform/IMessageTarget.h"
#include "platform/mSubClass.h"
#include "preview/cScrollBar.h"
#include "system/messageCodes.h"
#include "system/widgets/WindowScrollBars.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

namespace {

// A window with its two bars driven by a cScrollBar, which gets the window's
// scroll messages as the preview hands them on; every event noted as "C1"
// (Change of bar 1) or "S0" (Scroll of bar 0).
struct Window : IMessageTarget
{
    QWidget widget;
    WindowScrollBars* bars = new WindowScrollBars(&widget, &widget);
    cScrollBar msb;
    QStringList events;

    Window()
    {
        widget.resize(300, 200);
        bars->resize(300, 200);
        const auto hwnd = windowMessages::handleOf(&widget);
        mSubClass::SubClassWindow(hwnd, *this);
        msb.Create(hwnd);
        QObject::connect(&msb, &cScrollBar::Change, [this](int bar) { events << QStringLiteral("C%1").arg(bar); });
        QObject::connect(&msb, &cScrollBar::Scroll, [this](int bar) { events << QStringLiteral("S%1").arg(bar); });
    }
    ~Window() override { mSubClass::UnSubClassWindow(windowMessages::handleOf(&widget)); }

    windowMessages::Result Message(windowMessages::Handle hwnd, windowMessages::Message msg,
                                   windowMessages::WParam wParam, windowMessages::LParam lParam) override
    {
        if (msg == messageCodes::HScroll || msg == messageCodes::VScroll)
            msb.SubClass(msg, wParam);
        return mSubClass::CallOrgWndProc(hwnd, msg, wParam, lParam);
    }

    // The bar as the system was told it.
    scrollBars::ScrollInfo told(int bar)
    {
        scrollBars::ScrollInfo info;
        info.mask = scrollBars::MaskAll;
        scrollBars::GetScrollInfo(windowMessages::handleOf(&widget), bar, info);
        return info;
    }
};

windowMessages::WParam request(int code, int position = 0)
{
    return windowMessages::WParam(code | (position << 16));
}

} // namespace

TEST(cScrollBar, RequestsMoveTheValueWithinTheRange)
{
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    const struct
    {
        const char* what;
        int min, max, small, large, value, code;
        int expected;
        QStringList events;
    } cases[] = {
        {"line down one short of the maximum lands on it", 0, 1000, 100, 300, 999, messageCodes::LineDown, 1000, {"C1"}},
        {"line down at the maximum does nothing", 0, 1000, 100, 300, 1000, messageCodes::LineDown, 1000, {}},
        {"line up stops at the minimum", 10, 1000, 100, 300, 50, messageCodes::LineUp, 10, {"C1"}},
        {"page down stops at the maximum", 0, 1000, 100, 300, 800, messageCodes::PageDown, 1000, {"C1"}},
        {"page down inside the range", 0, 1000, 100, 300, 100, messageCodes::PageDown, 400, {"C1"}},
        {"page up stops at the minimum", 0, 1000, 100, 300, 200, messageCodes::PageUp, 0, {"C1"}},
        {"top", -5, 1000, 100, 300, 200, messageCodes::Top, -5, {"C1"}},
        {"bottom", 0, 1000, 100, 300, 200, messageCodes::Bottom, 1000, {"C1"}},
        {"the thumb let go does nothing", 0, 1000, 100, 300, 200, messageCodes::ThumbPosition, 200, {}},
        {"end of scroll with nothing moved since", 0, 1000, 100, 300, 200, messageCodes::EndScroll, 200, {}},
        {"an unknown request is ignored", 0, 1000, 100, 300, 200, 9, 200, {}},
        {"a step past 32 bits is not taken", 0, kMax, 100, 300, kMax - 1, messageCodes::LineDown, kMax - 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.msb.setMin(1, c.min);
        w.msb.setMax(1, c.max);
        w.msb.setSmallChange(1, c.small);
        w.msb.setLargeChange(1, c.large);
        w.msb.setValue(1, c.value);
        w.events.clear();
        w.msb.SubClass(messageCodes::VScroll, request(c.code));
        EXPECT_EQ(w.msb.Value(1), c.expected);
        EXPECT_EQ(w.events, c.events);
        EXPECT_EQ(w.msb.Value(0), 0) << "the other bar stays";
    }
}

TEST(cScrollBar, AHorizontalMessageMovesBarZero)
{
    Window w;
    w.msb.setSmallChange(0, 7);
    w.msb.SubClass(messageCodes::HScroll, request(messageCodes::LineDown));
    EXPECT_EQ(w.msb.Value(0), 7);
    EXPECT_EQ(w.msb.Value(1), 0);
    EXPECT_EQ(w.events, QStringList{"C0"});
}

TEST(cScrollBar, ValueIsPushedAndReportedOnlyWhenItChanges)
{
    Window w;
    w.msb.setBarVisible(1, true);
    w.msb.setValue(1, 40);
    EXPECT_EQ(w.told(1).pos, 40);
    EXPECT_EQ(w.bars->bar(1)->value(), 40);
    EXPECT_EQ(w.events, QStringList{"C1"});

    // The system moved on its own; the same value again tells it nothing.
    scrollBars::ScrollInfo moved;
    moved.mask = scrollBars::MaskPos;
    moved.pos = 60;
    scrollBars::SetScrollInfo(windowMessages::handleOf(&w.widget), 1, moved, true);
    w.msb.setValue(1, 40);
    EXPECT_EQ(w.told(1).pos, 60);
    EXPECT_EQ(w.events, QStringList{"C1"});

    // Not kept within the range: the system keeps its own position in it.
    w.msb.setValue(1, 500);
    EXPECT_EQ(w.msb.Value(1), 500);
    EXPECT_EQ(w.told(1).pos, 100);
}

TEST(cScrollBar, AHiddenBarLearnsItsSettingsWhenShown)
{
    Window w;
    EXPECT_EQ(w.msb.BarType(), 2);
    w.msb.setMax(0, 0);
    w.msb.setLargeChange(0, 1000);
    w.msb.setMin(0, 0);
    EXPECT_EQ(w.told(0).max, 100) << "a hidden bar is told nothing";

    const struct
    {
        int code;
        bool state;
        int after;
        bool horizontal, vertical;
    } steps[] = {
        {0, true, 0, true, false}, {1, true, 3, true, true},   {0, false, 1, false, true},
        {2, true, 2, false, false}, {2, false, 3, true, true}, {1, false, 0, true, false},
        {3, false, 2, false, false}, {1, true, 1, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "code " << s.code << " " << s.state);
        EXPECT_TRUE(w.msb.setBarVisible(s.code, s.state));
        EXPECT_EQ(w.msb.BarType(), s.after);
        EXPECT_EQ(!w.bars->bar(0)->isHidden(), s.horizontal);
        EXPECT_EQ(!w.bars->bar(1)->isHidden(), s.vertical);
    }
    EXPECT_FALSE(w.msb.setBarVisible(4, true));
    EXPECT_EQ(w.msb.BarType(), 1);

    // Maximum 0 with a page of 1000: the range 0 to 999 and a bar that cannot move.
    const scrollBars::ScrollInfo h = w.told(0);
    EXPECT_EQ(h.min, 0);
    EXPECT_EQ(h.max, 999);
    EXPECT_EQ(h.page, 1000u);
    EXPECT_EQ(w.bars->bar(0)->maximum(), w.bars->bar(0)->minimum());
}

TEST(cScrollBar, OnlyBarsZeroAndOneAreTaken)
{
    Window w;
    EXPECT_FALSE(w.msb.setMax(2, 5));
    EXPECT_FALSE(w.msb.setValue(-1, 5));
    EXPECT_FALSE(w.msb.setEnabled(2, 3));
    EXPECT_EQ(w.msb.Max(2), 0);
    EXPECT_EQ(w.msb.Max(0), 100);
    EXPECT_EQ(w.msb.Max(1), 100);
    EXPECT_TRUE(w.events.isEmpty());
}

TEST(cScrollBar, BothArrowsDisabledTakesTheBarOutOfUse)
{
    Window w;
    w.msb.setEnabled(1, 3);
    EXPECT_FALSE(w.bars->bar(1)->isEnabled());
    w.msb.setEnabled(1, 1);
    EXPECT_EQ(w.msb.Enabled(1), 1);
    EXPECT_TRUE(w.bars->bar(1)->isEnabled());
}

TEST(cScrollBar, TheUserWorkingTheBarMovesIt)
{
    Window w;
    w.widget.show();
    w.msb.setLargeChange(1, 10);
    w.msb.setBarVisible(3, true);
    QScrollBar* bar = w.bars->bar(1);

    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w.msb.Value(1), 10);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(w.events, QStringList{"C1"});

    // Dragging the thumb: Change then Scroll for each step that moves it,
    // nothing more when it is let go.
    w.events.clear();
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QPoint thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(bar, thumb + QPoint(0, 20));
    const int dragged = w.msb.Value(1);
    EXPECT_GT(dragged, 10);
    EXPECT_EQ(w.told(1).pos, dragged);
    EXPECT_EQ(w.events, (QStringList{"C1", "S1"}));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(0, 20));
    EXPECT_EQ(w.events, (QStringList{"C1", "S1"}));
    EXPECT_EQ(w.msb.Value(1), dragged);
    EXPECT_EQ(bar->value(), dragged);
}

TEST(cScrollBar, WithoutAWindowItOnlyKeepsNumbers)
{
    cScrollBar msb;
    QStringList events;
    QObject::connect(&msb, &cScrollBar::Change, [&](int bar) { events << QString::number(bar); });
    EXPECT_TRUE(msb.setBarVisible(3, true));
    EXPECT_EQ(msb.BarType(), 3);
    msb.setValue(0, 5);
    EXPECT_EQ(events, QStringList{"0"});
    // A drag's position comes from the window: with none, the value stays.
    msb.SubClass(messageCodes::HScroll, request(messageCodes::ThumbTrack, 70));
    EXPECT_EQ(msb.Value(0), 5);
}

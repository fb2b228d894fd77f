/*
 * Tests cScrollBar, which keeps a minimum, maximum, small and large change, value and visibility
 * for two bars, 0 horizontal and 1 vertical. Once Create has tied it to a QAbstractScrollArea, it
 * passes these settings to the area's own scroll bars. Scroll requests come in through SubClass as
 * an HScroll or VScroll message carrying a code in the low 16 bits and a position above them. A
 * resulting move is reported with Change, and during a thumb drag Scroll follows. Window records
 * each signal in order, so each test can check exactly which ones were emitted.
 */
#include "preview/cScrollBar.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

namespace {

// A scroll area with its two bars driven by a cScrollBar; every event noted
// as "C1" (Change of bar 1) or "S0" (Scroll of bar 0).
struct Window
{
    QAbstractScrollArea area;
    cScrollBar msb;
    // Each signal as it arrived, such as "C1" then "S1" during a drag.
    QStringList events;

    Window()
    {
        area.resize(300, 200);
        area.show();
        // Ties the two bars to the area; without this, as in the last test, only the numbers are
        // kept.
        msb.Create(&area);
        QObject::connect(&msb, &cScrollBar::Change, [this](int bar) { events << QStringLiteral("C%1").arg(bar); });
        QObject::connect(&msb, &cScrollBar::Scroll, [this](int bar) { events << QStringLiteral("S%1").arg(bar); });
    }
    // Bar 0 is the horizontal one, bar 1 the vertical one.
    QScrollBar* bar(int which) { return which == 0 ? area.horizontalScrollBar() : area.verticalScrollBar(); }
    // Visibility is judged against the area, apart from whether the window itself is shown.
    bool shown(int which) { return bar(which)->isVisibleTo(&area); }
};

std::uintptr_t request(int code, int position = 0)
{
    // The code goes in the low 16 bits and the position from bit 16 up, so a position of 70 is
    // read back from the high half.
    return std::uintptr_t(code | (position << 16));
}

} // namespace

TEST(cScrollBar, RequestsMoveTheValueWithinTheRange)
{
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    // Worked cases: 999 plus a small change of 100 stops at 1000, 50 minus 100 stops at the
    // minimum 10, and 100 plus a large change of 300 gives 400. kMax - 1 plus 100 would go past 32
    // bits, so the value stays and no Change is emitted.
    const struct
    {
        const char* what;
        int min, max, small, large, value, code;
        int expected;
        QStringList events;
    } cases[] = {
        {"line down one short of the maximum lands on it", 0, 1000, 100, 300, 999, cScrollBar::LineDown, 1000, {"C1"}},
        {"line down at the maximum does nothing", 0, 1000, 100, 300, 1000, cScrollBar::LineDown, 1000, {}},
        {"line up stops at the minimum", 10, 1000, 100, 300, 50, cScrollBar::LineUp, 10, {"C1"}},
        {"page down stops at the maximum", 0, 1000, 100, 300, 800, cScrollBar::PageDown, 1000, {"C1"}},
        {"page down inside the range", 0, 1000, 100, 300, 100, cScrollBar::PageDown, 400, {"C1"}},
        {"page up stops at the minimum", 0, 1000, 100, 300, 200, cScrollBar::PageUp, 0, {"C1"}},
        {"top", -5, 1000, 100, 300, 200, cScrollBar::Top, -5, {"C1"}},
        {"bottom", 0, 1000, 100, 300, 200, cScrollBar::Bottom, 1000, {"C1"}},
        {"the thumb let go does nothing", 0, 1000, 100, 300, 200, cScrollBar::ThumbPosition, 200, {}},
        {"end of scroll with nothing moved since", 0, 1000, 100, 300, 200, cScrollBar::EndScroll, 200, {}},
        {"an unknown request is ignored", 0, 1000, 100, 300, 200, 9, 200, {}},
        {"a step past 32 bits is not taken", 0, kMax, 100, 300, kMax - 1, cScrollBar::LineDown, kMax - 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.msb.setMin(1, c.min);
        w.msb.setMax(1, c.max);
        w.msb.setSmallChange(1, c.small);
        w.msb.setLargeChange(1, c.large);
        // The settings are made before events are cleared, so only what the request causes is
        // counted.
        w.msb.setValue(1, c.value);
        w.events.clear();
        // Each request comes as VScroll, so it acts on bar 1.
        w.msb.SubClass(cScrollBar::VScroll, request(c.code));
        EXPECT_EQ(w.msb.Value(1), c.expected);
        EXPECT_EQ(w.events, c.events);
        EXPECT_EQ(w.msb.Value(0), 0) << "the other bar stays";
    }
}

TEST(cScrollBar, AHorizontalMessageMovesBarZero)
{
    Window w;
    w.msb.setSmallChange(0, 7);
    // HScroll acts on bar 0: from its minimum 0, a small change of 7 gives 7.
    w.msb.SubClass(cScrollBar::HScroll, request(cScrollBar::LineDown));
    EXPECT_EQ(w.msb.Value(0), 7);
    EXPECT_EQ(w.msb.Value(1), 0);
    EXPECT_EQ(w.events, QStringList{"C0"});
}

TEST(cScrollBar, ValueIsPushedAndReportedOnlyWhenItChanges)
{
    Window w;
    // Shown first so that the value reaches the real QScrollBar.
    w.msb.setBarVisible(1, true);
    w.msb.setValue(1, 40);
    EXPECT_EQ(w.bar(1)->value(), 40);
    EXPECT_EQ(w.events, QStringList{"C1"});

    // The bar moved on its own; the same value again tells it nothing.
    w.bar(1)->setValue(60);
    // cScrollBar still holds 40, so setting 40 again is no change: the QScrollBar is not told and
    // no Change is emitted.
    w.msb.setValue(1, 40);
    EXPECT_EQ(w.bar(1)->value(), 60);
    EXPECT_EQ(w.events, QStringList{"C1"});

    // Not kept within the range: the bar keeps its own position in it.
    w.msb.setValue(1, 500);
    EXPECT_EQ(w.msb.Value(1), 500);
    EXPECT_EQ(w.bar(1)->value(), 100);
}

TEST(cScrollBar, AHiddenBarLearnsItsSettingsWhenShown)
{
    Window w;
    // From the steps below, BarType reads 0 for horizontal only, 1 for vertical only, 2 for
    // neither and 3 for both.
    EXPECT_EQ(w.msb.BarType(), 2);
    w.msb.setMax(0, 0);
    w.msb.setLargeChange(0, 1000);
    w.msb.setMin(0, 0);
    EXPECT_NE(w.bar(0)->pageStep(), 1000) << "a hidden bar is told nothing";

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
    // Codes 0 and 1 show or hide one bar and 3 both; code 2 hides both when true and shows both
    // when false.
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "code " << s.code << " " << s.state);
        EXPECT_TRUE(w.msb.setBarVisible(s.code, s.state));
        EXPECT_EQ(w.msb.BarType(), s.after);
        EXPECT_EQ(w.shown(0), s.horizontal);
        EXPECT_EQ(w.shown(1), s.vertical);
    }
    // Code 4 is refused and the bar state stays as the last step left it.
    EXPECT_FALSE(w.msb.setBarVisible(4, true));
    EXPECT_EQ(w.msb.BarType(), 1);

    // Maximum 0 with a page of 1000: a whole page shown, a bar that cannot move.
    EXPECT_EQ(w.bar(0)->pageStep(), 1000);
    EXPECT_EQ(w.bar(0)->maximum(), w.bar(0)->minimum());
}

TEST(cScrollBar, OnlyBarsZeroAndOneAreTaken)
{
    Window w;
    // An index other than 0 or 1 is refused, changes nothing and emits nothing; Max of such an
    // index reads 0, while the two real bars start at 100.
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
    // With 3, meaning both arrows disabled, the QScrollBar is disabled; 1 reads back as given and
    // leaves the bar enabled.
    w.msb.setEnabled(1, 3);
    EXPECT_FALSE(w.bar(1)->isEnabled());
    w.msb.setEnabled(1, 1);
    EXPECT_EQ(w.msb.Enabled(1), 1);
    EXPECT_TRUE(w.bar(1)->isEnabled());
}

TEST(cScrollBar, TheUserWorkingTheBarMovesIt)
{
    Window w;
    w.area.show();
    w.msb.setLargeChange(1, 10);
    // Both bars are shown so the actions and drags reach a live QScrollBar.
    w.msb.setBarVisible(3, true);
    QScrollBar* bar = w.bar(1);

    // The bar's own page step is the large change of 10; the move it makes flows back as the value
    // 10 and one Change.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w.msb.Value(1), 10);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(w.events, QStringList{"C1"});

    // Dragging the thumb: Change then Scroll for each step that moves it,
    // nothing more when it is let go.
    w.events.clear();
    // The style option is built from the bar's own state to find where the thumb is drawn in the
    // current style.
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
    // The press on the thumb's centre, followed by a move 20 pixels down, is one drag step.
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(bar, thumb + QPoint(0, 20));
    const int dragged = w.msb.Value(1);
    EXPECT_GT(dragged, 10);
    EXPECT_EQ(bar->sliderPosition(), dragged);
    // One Change and one Scroll for the step that moved the thumb.
    EXPECT_EQ(w.events, (QStringList{"C1", "S1"}));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(0, 20));
    // The release adds no event, and the value stays where the drag put it.
    EXPECT_EQ(w.events, (QStringList{"C1", "S1"}));
    EXPECT_EQ(w.msb.Value(1), dragged);
    EXPECT_EQ(bar->value(), dragged);
}

// The wheel only puts the thumb somewhere, which moves nothing.
TEST(cScrollBar, TheWheelLeavesTheBarWhereItIs)
{
    Window w;
    w.area.show();
    w.msb.setBarVisible(3, true);
    w.msb.setValue(1, 30);
    w.events.clear();
    // One wheel notch down, sent straight to bar 1.
    QWheelEvent wheel(QPointF(5, 5), w.bar(1)->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.bar(1), &wheel);
    EXPECT_EQ(w.msb.Value(1), 30);
    EXPECT_EQ(w.bar(1)->value(), 30);
    EXPECT_TRUE(w.events.isEmpty());
}

TEST(cScrollBar, WithoutAWindowItOnlyKeepsNumbers)
{
    // No Create here, so there is no area and no QScrollBar.
    cScrollBar msb;
    QStringList events;
    QObject::connect(&msb, &cScrollBar::Change, [&](int bar) { events << QString::number(bar); });
    // Visibility is still recorded, as BarType 3.
    EXPECT_TRUE(msb.setBarVisible(3, true));
    EXPECT_EQ(msb.BarType(), 3);
    msb.setValue(0, 5);
    // Change is emitted even with no window.
    EXPECT_EQ(events, QStringList{"0"});
    // A drag's position comes from the window: with none, the value stays.
    msb.SubClass(cScrollBar::HScroll, request(cScrollBar::ThumbTrack, 70));
    EXPECT_EQ(msb.Value(0), 5);
}

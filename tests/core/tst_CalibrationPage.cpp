#include "core/CalibrationPage.h"

#include <QLineF>
#include <QRectF>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/QtPrint.h"

namespace {

QList<QLineF> rulesOfWidth(const PageDescription& page, double width)
{
    QList<QLineF> lines;
    for (const PageDescription::Rule& rule : page.rules())
        if (std::abs(rule.widthMm - width) < 1e-9)
            lines << rule.line;
    return lines;
}

QList<PageDescription::Line> linesReading(const PageDescription& page, const QString& text)
{
    QList<PageDescription::Line> lines;
    for (const PageDescription::Line& line : page.lines())
        if (line.text == text)
            lines << line;
    return lines;
}

// Whether a cross is drawn at centre: bars through it across and down, each
// arm at least `arm` long.
bool crossAt(const QList<QLineF>& bars, const QPointF& centre, double arm)
{
    bool across = false, down = false;
    for (const QLineF& b : bars) {
        const double left = std::min(b.x1(), b.x2()), right = std::max(b.x1(), b.x2());
        const double top = std::min(b.y1(), b.y2()), bottom = std::max(b.y1(), b.y2());
        across |= b.y1() == b.y2() && std::abs(b.y1() - centre.y()) < 1e-9 && left <= centre.x() - arm + 1e-9
                  && right >= centre.x() + arm - 1e-9;
        down |= b.x1() == b.x2() && std::abs(b.x1() - centre.x()) < 1e-9 && top <= centre.y() - arm + 1e-9
                && bottom >= centre.y() + arm - 1e-9;
    }
    return across && down;
}

std::string describe(const QLineF& l)
{
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2()).toStdString();
}

} // namespace

// The rulers stay on the page as it is without shift, the crosses move: on
// paper the number under a cross's true place is the shift to type.
TEST(CalibrationPage, TheCrossesMoveByTheShiftAndTheRulersStay)
{
    const PageDescription page = CalibrationPage::render(0, QPointF(2, -1.5), RecipientPlacement(), QStringLiteral("DL"));
    EXPECT_EQ(page.paper(), QSizeF(220, 110));

    const QList<QLineF> crosses = rulesOfWidth(page, 0.35);
    EXPECT_TRUE(crossAt(crosses, QPointF(12, 8.5), 1));
    EXPECT_TRUE(crossAt(crosses, QPointF(148, 71.5), 1)) << "two thirds of 220 x 110, in whole millimetres";

    // Each ruler runs 20 mm either way of its point, cut at the envelope's
    // edges; a tick every millimetre, longer every 5 and 10.
    const QList<QLineF> rulers = rulesOfWidth(page, 0.1);
    for (const QLineF& base : {QLineF(0, 10, 30, 10), QLineF(10, 0, 10, 30), QLineF(126, 73, 166, 73),
                               QLineF(146, 53, 146, 93)})
        EXPECT_TRUE(rulers.contains(base)) << describe(base);
    int stampTicks = 0;
    for (const QLineF& r : rulers)
        if (r.y1() == 10 && r.x1() == r.x2())
            ++stampTicks;
    EXPECT_EQ(stampTicks, 31) << "from 0 to 30 mm across";
    EXPECT_TRUE(rulers.contains(QLineF(20, 10, 20, 14)));
    EXPECT_TRUE(rulers.contains(QLineF(15, 10, 15, 13)));
    EXPECT_TRUE(rulers.contains(QLineF(11, 10, 11, 11.5)));
    for (const QLineF& r : rulers) {
        EXPECT_TRUE(QRectF(0, 0, 220, 110).contains(r.p1()) && QRectF(0, 0, 220, 110).contains(r.p2())) << describe(r);
    }

    // Numbered every 5 mm with their sign: across above the ruler, down to
    // its left; a number off the envelope is left out.
    const QList<PageDescription::Line> plusTen = linesReading(page, QStringLiteral("+10"));
    ASSERT_EQ(plusTen.size(), 4);
    const double width = PageDescription::lineWidth(plusTen[0].font, QStringLiteral("+10"));
    const double height = PageDescription::lineHeight(plusTen[0].font);
    EXPECT_NEAR(plusTen[0].topLeft.x() + width / 2, 20, 1e-9);
    EXPECT_NEAR(plusTen[0].topLeft.y() + height, 10 - 0.4, 1e-9);
    EXPECT_NEAR(plusTen[1].topLeft.x() + width, 10 - 0.4, 1e-9);
    EXPECT_NEAR(plusTen[1].topLeft.y() + height / 2, 20, 1e-9);
    EXPECT_EQ(linesReading(page, QStringLiteral("-20")).size(), 2) << "only the recipient's";
    EXPECT_EQ(linesReading(page, QStringLiteral("-10")).size(), 4) << "the stamp's at the very edge";
    EXPECT_TRUE(linesReading(page, QStringLiteral("0")).isEmpty());
}

TEST(CalibrationPage, TheRecipientsPointFollowsItsPlacement)
{
    const struct
    {
        const char* what;
        int format;
        RecipientPlacement placement;
        QPointF point;
        const char* told;
    } cases[] = {
        {"the rule's point on DL", 0, {}, {146, 73}, "à 146 mm du bord gauche et 73 mm du bord haut."},
        {"DL's window, 5 mm in", 0, {RecipientPlacement::Window, {}}, {105, 55}, "à 105 mm du bord gauche et 55 mm du bord haut."},
        {"no window on US 10", 6, {RecipientPlacement::Window, {}}, {160, 70}, "à 160 mm du bord gauche et 70 mm"},
        {"free", 3, {RecipientPlacement::Free, {30.5, 40}}, {30.5, 40}, "à 30,5 mm du bord gauche et 40 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CalibrationPage::recipientPoint(c.format, c.placement), c.point);
        const PageDescription page = CalibrationPage::render(c.format, QPointF(), c.placement, QString());
        EXPECT_TRUE(crossAt(rulesOfWidth(page, 0.35), c.point, 6)) << "a whole cross without shift";
        QStringList text;
        for (const auto& line : page.lines())
            text << line.text;
        EXPECT_TRUE(text.join('\n').contains(QString::fromUtf8(c.told))) << text.join('\n').toStdString();
    }
}

// However far a cross is shifted, its bars stop short of every ruler number
// and its centre stays marked; a number under the centre itself gives way.
TEST(CalibrationPage, TheCrossesKeepOffTheNumbers)
{
    const struct
    {
        const char* what;
        QPointF shift;
        int dropped; // numbers left out, under a centre
    } cases[] = {
        {"no shift", {0, 0}, 0},
        {"up 1.5: the bar at the height of -5 and +5", {0, -1.5}, 0},
        {"left 1.5: the bar beside the numbers down", {-1.5, 0}, 0},
        {"on +5 across itself", {5, -1.5}, 2},
        {"on -10 down itself", {-1.5, -10}, 2},
        {"as far as it goes", {-20, 20}, 0},
        {"up and right by 2.5: next to +5, which gives way", {2.5, -2.5}, 2},
        {"up and right by 1.5: +5 stays", {1.5, -1.5}, 0},
    };
    const PageDescription unshifted = CalibrationPage::render(0, QPointF(), RecipientPlacement(), QStringLiteral("DL"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PageDescription page = CalibrationPage::render(0, c.shift, RecipientPlacement(), QStringLiteral("DL"));
        QList<QRectF> numbers;
        for (const PageDescription::Line& line : page.lines())
            if (line.font.pointSizeF() == 6)
                numbers << QRectF(line.topLeft, QSizeF(PageDescription::lineWidth(line.font, line.text),
                                                      PageDescription::lineHeight(line.font)));
        int before = 0;
        for (const PageDescription::Line& line : unshifted.lines())
            before += line.font.pointSizeF() == 6;
        EXPECT_EQ(numbers.size(), before - c.dropped);

        const QList<QLineF> bars = rulesOfWidth(page, 0.35);
        for (const QLineF& bar : bars)
            for (const QRectF& number : numbers) {
                // Bars are 0.35 mm thick: half of it either side of the line.
                const QRectF ink = QRectF(bar.p1(), bar.p2()).normalized().adjusted(-0.175, -0.175, 0.175, 0.175);
                EXPECT_FALSE(ink.intersects(number)) << describe(bar);
            }
        EXPECT_TRUE(crossAt(bars, QPointF(10, 10) + c.shift, 1));
        EXPECT_TRUE(crossAt(bars, QPointF(146, 73) + c.shift, 1));
    }
}

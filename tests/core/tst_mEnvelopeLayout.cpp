#include "core/mEnvelopeLayout.h"
#include "system/rounding.h"

#include <QMap>
#include <QPointF>

#include <gtest/gtest.h>

#include "common/QtPrint.h"

// Its own namespace: the namespaces this file opens stay in it.
namespace mEnvelopeLayoutTests {

using namespace mEnvelopeLayout;

namespace {

// A surface with set metrics that records what is drawn where: each line is
// as wide as the table says (else 1 mm a character), and 5 mm high.
class RecordingSurface : public ITextSurface
{
public:
    QMap<QString, double> widths;
    double lineHeight = 5;
    bool failWidth = false;
    bool failHeight = false;
    QString failWidthOf; // the one line whose measurement fails

    struct Drawn
    {
        QString text;
        QPointF at;
        bool operator==(const Drawn&) const = default;
    };
    QList<Drawn> drawn;
    QPointF position{-1, -1};

    double lineWidth(const QString& line) const { return widths.contains(line) ? widths[line] : double(line.size()); }

    bool textWidth(const QString& text, double& width) const override
    {
        if (failWidth || (!failWidthOf.isNull() && text == failWidthOf))
            return false;
        width = 0;
        for (const QString& l : text.split(QStringLiteral("\r\n")))
            width = std::max(width, lineWidth(l));
        return true;
    }
    bool textHeight(const QString& text, double& height) const override
    {
        if (failHeight)
            return false;
        height = lineHeight * double(std::max<qsizetype>(1, ITextSurface::lines(text).size()));
        return true;
    }
    bool setCurrentX(double x) override
    {
        position.setX(x);
        return true;
    }
    bool setCurrentY(double y) override
    {
        position.setY(y);
        return true;
    }
    bool printLine(const QString& line) override
    {
        drawn << Drawn{line, position};
        position = QPointF(0, position.y() + lineHeight);
        return true;
    }
};

[[maybe_unused]] void PrintTo(const RecordingSurface::Drawn& d, std::ostream* os)
{
    *os << '"' << d.text.toStdString() << "\" at (" << d.at.x() << ", " << d.at.y() << ')';
}

} // namespace

TEST(mEnvelopeLayout, BlockLinesCutAtEachLineBreak)
{
    const struct
    {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},          // a final break adds no line
        {"one\r\n\r\ntwo", {"one", "", "two"}},      // two in a row: an empty line
        {"\r\none", {"", "one"}},                    // a leading break: an empty first line
        {"\r\n", {""}},
        {"one\ntwo\r", {"one\ntwo\r"}},              // only CR LF breaks a line
    };
    for (const auto& c : cases)
        EXPECT_EQ(ITextSurface::lines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

TEST(mEnvelopeLayout, RoundsHalvesToEven)
{
    const struct
    {
        double value;
        long long rounded;
    } cases[] = {{59.5, 60}, {60.5, 60}, {61.5, 62}, {60.49, 60}, {60.51, 61}, {0.5, 0}, {1.5, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<long long>(roundHalfEven(c.value)), c.rounded) << c.value;
}

TEST(mEnvelopeLayout, RecipientBlockIsPlacedByItsSize)
{
    const struct
    {
        const char* what;
        double width, height; // the block's measured size
        int envelopeWidth, envelopeHeight;
        double x, y;
    } cases[] = {
        {"DL, a 60 x 20 block about (146, 73)", 60, 20, 220, 110, 116, 63},
        {"DL, 140 wide: pushed to a centre at 140", 140, 20, 220, 110, 70, 63},
        {"DL, 60 high: pushed up to a centre at 70", 60, 60, 220, 110, 116, 40},
        {"wider than the envelope: a negative x", 300, 20, 220, 110, -90, 63},
        {"sizes round halves to even: 59.5 -> 60, 20.5 -> 20", 59.5, 20.5, 220, 110, 116, 63},
        {"61.5 -> 62, 21.5 -> 22", 61.5, 21.5, 220, 110, 115, 62},
        {"an odd size halves downwards: 61 -> 30", 61, 21, 220, 110, 116, 63},
        {"C4 laid out on 297 x 210", 80, 30, 297, 210, 158, 125},
        {"US 6 3/4, 44 high: pushed up by one", 50, 44, 165, 93, 85, 39},
        {"a tiny envelope: pushed past the left and top edges", 50, 30, 20, 20, -40, -20},
    };
    for (const auto& c : cases) {
        RecordingSurface s;
        s.widths[QStringLiteral("block")] = c.width;
        s.lineHeight = c.height;
        double x = 999, y = 999;
        ASSERT_TRUE(PlaceRecipientBlock(s, QStringLiteral("block"), c.envelopeWidth, c.envelopeHeight, x, y)) << c.what;
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

TEST(mEnvelopeLayout, NoPlaceForAnEmptyOrUnmeasurableBlock)
{
    RecordingSurface s;
    double x = 7, y = 8;
    EXPECT_FALSE(PlaceRecipientBlock(s, QString(), 220, 110, x, y));
    s.failHeight = true;
    EXPECT_FALSE(PlaceRecipientBlock(s, QStringLiteral("block"), 220, 110, x, y));
    s.failHeight = false;
    s.failWidth = true;
    EXPECT_FALSE(PlaceRecipientBlock(s, QStringLiteral("block"), 220, 110, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST(mEnvelopeLayout, LinesAreAlignedWithinTheWidestLine)
{
    // Lines of 40 and 60 mm: the shorter one moves 20 mm right when the block
    // is right-aligned, 10 mm when centred; any other alignment is right.
    const QString text = QStringLiteral("short\r\nlong\r\n");
    const struct
    {
        int alignment;
        double shortX;
    } cases[] = {{0, 100}, {1, 120}, {2, 110}, {7, 120}, {-1, 120}};
    for (const auto& c : cases) {
        RecordingSurface s;
        s.widths[QStringLiteral("short")] = 40;
        s.widths[QStringLiteral("long")] = 60;
        PrintTextBlock(s, 100, 50, text, c.alignment);
        const QList<RecordingSurface::Drawn> expected{{"short", {c.shortX, 50}}, {"long", {100, 55}}};
        EXPECT_EQ(s.drawn, expected) << "alignment " << c.alignment;
    }
}

TEST(mEnvelopeLayout, EmptyLinesTakeTheirPlace)
{
    RecordingSurface s;
    PrintTextBlock(s, 10, 10, QStringLiteral("\r\nMme Dupont\r\n\r\nParis\r\n"), 0);
    const QList<RecordingSurface::Drawn> expected{
        {"", {10, 10}}, {"Mme Dupont", {10, 15}}, {"", {10, 20}}, {"Paris", {10, 25}}};
    EXPECT_EQ(s.drawn, expected);

    RecordingSurface none;
    PrintTextBlock(none, 10, 10, QString(), 0);
    EXPECT_TRUE(none.drawn.isEmpty());
    EXPECT_EQ(none.position, QPointF(-1, -1)) << "an empty block does not move the position";
}

TEST(mEnvelopeLayout, AFailedStepIsSkipped)
{
    // The widest line cannot be measured: aligned against a width of 0.
    RecordingSurface s;
    s.widths[QStringLiteral("ab")] = 20;
    s.failWidthOf = QStringLiteral("ab\r\nc");
    PrintTextBlock(s, 100, 50, QStringLiteral("ab\r\nc"), 1);
    QList<RecordingSurface::Drawn> expected{{"ab", {80, 50}}, {"c", {99, 55}}};
    EXPECT_EQ(s.drawn, expected);

    // One line cannot be measured: it stays where the previous line left the
    // position (the left edge), and the line is printed all the same.
    RecordingSurface t;
    t.failWidthOf = QStringLiteral("c");
    PrintTextBlock(t, 100, 50, QStringLiteral("abc\r\nc\r\nab"), 2);
    expected = {{"abc", {100, 50}}, {"c", {0, 55}}, {"ab", {100.5, 60}}};
    EXPECT_EQ(t.drawn, expected);
}

} // namespace mEnvelopeLayoutTests

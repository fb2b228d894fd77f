/*
 * Renders EnvelopeSketch for each index of EnvelopeFormats, checks chosen pixels against that
 * format's table entry, and then checks the table's own arithmetic. render() builds a fresh 193 by
 * 81 widget on each call, so no drawing carries over between indices. The red, white and black
 * helpers give the opaque colours that pixels are compared with.
 */
#include "core/EnvelopeFormats.h"
#include "app/EnvelopeSketch.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage render(int index)
{
    EnvelopeSketch sketch;
    sketch.resize(193, 81);
    sketch.showFormat(index);
    // Converting to RGB32 makes every pixel opaque, so pixel() can equal the qRgb values whatever
    // format grab() produced.
    return sketch.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb red() { return qRgb(255, 0, 0); }
QRgb white() { return qRgb(255, 255, 255); }
QRgb black() { return qRgb(0, 0, 0); }

} // namespace

TEST(EnvelopeSketch, EachFormatDrawsItsEnvelopeAndStamp)
{
    for (int i = 0; i < EnvelopeFormats::Count; ++i) {
        SCOPED_TRACE(EnvelopeFormats::listText(i).toStdString());
        const auto& f = EnvelopeFormats::Table.at(i);
        const QImage img = render(i);
        // Envelope outline from (1, 1); right and bottom lie just outside it.
        EXPECT_EQ(img.pixel(0, 0), white());
        EXPECT_EQ(img.pixel(1, 1), black());
        EXPECT_EQ(img.pixel(f.sketchRight - 1, f.sketchBottom - 1), black());
        EXPECT_EQ(img.pixel(f.sketchRight, f.sketchBottom), white());
        EXPECT_EQ(img.pixel(f.sketchRight, 10), white());
        EXPECT_EQ(img.pixel(10, f.sketchBottom), white());
        // A pixel three rows above the bottom edge is inside the envelope, and it stays white
        // because the outline is drawn but the inside is not filled.
        EXPECT_EQ(img.pixel(10, f.sketchBottom - 3), white()); // inside the envelope
        // Red stamp from (stampLeft, 5) to (stampRight, 14), 7 x 9 pixels.
        EXPECT_EQ(f.stampRight - f.stampLeft, 7);
        // With sketchRight 100, stampRight is 95 and stampLeft is 88.
        EXPECT_EQ(f.stampRight, f.sketchRight - 5);
        EXPECT_EQ(img.pixel(f.stampLeft, 5), black());
        EXPECT_EQ(img.pixel(f.stampLeft + 1, 6), red());
        EXPECT_EQ(img.pixel(f.stampRight - 2, 12), red());
        EXPECT_EQ(img.pixel(f.stampRight - 1, 13), black());
        EXPECT_EQ(img.pixel(f.stampRight, 13), white());
        EXPECT_EQ(img.pixel(f.stampLeft - 1, 6), white());
    }
}

TEST(EnvelopeSketch, NoFormatLeavesItEmpty)
{
    // -1 and 11 lie on either side of the table, whose entries are read up to index 10 below, and
    // a widget with neither format draws nothing.
    for (int index : {-1, 11}) {
        const QImage img = render(index);
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3)
                ASSERT_EQ(img.pixel(x, y), white()) << index << " at " << x << "," << y;
    }
}

TEST(EnvelopeFormats, TableFollowsItsRules)
{
    for (const auto& f : EnvelopeFormats::Table) {
        SCOPED_TRACE(f.listText);
        // 297 by 210 are the millimetres of an A4 sheet lying landscape, so each offset is the
        // room left beside the envelope.
        EXPECT_EQ(f.a4OffsetX, 297 - f.widthMm);
        EXPECT_EQ(f.a4OffsetY, 210 - f.heightMm);
        EXPECT_GT(f.paperSize, 0);
    }
    EXPECT_EQ(EnvelopeFormats::Table.at(10).paperSize, 21);
    EXPECT_EQ(EnvelopeFormats::Table.at(8).sketchBottom, 37);
}

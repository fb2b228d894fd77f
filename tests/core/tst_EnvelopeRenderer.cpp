#include "core/EnvelopeRenderer.h"

#include "core/mEnvelopeLayout.h"
#include "platform/PageSurface.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "common/EnvelopeOf.h"
#include "common/PrintedPage.h"
#include "common/TempFolder.h"

namespace {

TextBlock block(const QString& text, const char* font, float size, std::int16_t alignment = TextBlock::Left)
{
    return TextBlock{text, QString::fromLatin1(font), size, false, false, alignment};
}

const TextBlock kSender = block(QStringLiteral("J. Dupont\r\nLyon"), "Liberation Serif", 10, TextBlock::Centred);
const TextBlock kRecipient =
    block(QStringLiteral("Madame Alice MARTIN\r\n12 rue des Lilas\r\n75011 PARIS"), "Liberation Sans", 12);

// The box of the dark pixels of an image, in millimetres.
QRectF inkMm(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    const double perMm = image.dotsPerMeterX() / 1000.0;
    return QRectF(left / perMm, top / perMm, (right - left + 1) / perMm, (bottom - top + 1) / perMm);
}

QImage paintedAt(const PageDescription& page, int dpi)
{
    const double perMm = dpi / 25.4;
    QImage image(QSize(int(page.paper().width() * perMm), int(page.paper().height() * perMm)), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(perMm * 1000)));
    image.setDotsPerMeterY(int(std::lround(perMm * 1000)));
    image.fill(Qt::white);
    QPainter painter(&image);
    page.paint(painter);
    return image;
}

} // namespace

TEST(EnvelopeRenderer, TheEnvelopeOnAPageOfItsOwnSize)
{
    const PageDescription page = EnvelopeRenderer::render(envelopeOf(kRecipient, kSender, 0)).page;
    EXPECT_EQ(page.paper(), QSizeF(220, 110));
    ASSERT_EQ(page.lines().size(), 5);
    // The widest line of the stamp starts at 10 mm; the shorter one is centred on it.
    EXPECT_EQ(page.lines()[0].topLeft, QPointF(10, 10));
    EXPECT_GT(page.lines()[1].topLeft.x(), 10);
    EXPECT_EQ(page.lines()[0].font.family(), "Liberation Serif");

    // The recipient block where the layout places a block of its size.
    PageSurface measure;
    measure.setScale(IPageSurface::Scale::Millimetres);
    measure.setFontName("Liberation Sans");
    measure.setFontSize(12);
    double x = 0, y = 0;
    ASSERT_TRUE(mEnvelopeLayout::PlaceRecipientBlock(measure, kRecipient.Text, 220, 110, x, y));
    EXPECT_EQ(page.lines()[2].topLeft, QPointF(x, y));
    EXPECT_EQ(page.lines()[2].font.pointSizeF(), 12);
}

// The layout tells where each block went, on the envelope whatever the
// sheet it lies on: the stamp from its 10 mm corner, the recipient from where
// it was placed, each as large as it was measured; no place for a blank block.
TEST(EnvelopeRenderer, TheLayoutTellsWhereTheBlocksWent)
{
    const Envelope envelope = envelopeOf(kRecipient, kSender, 0);
    PageSurface a4;
    const EnvelopeRenderer::Blocks blocks = EnvelopeRenderer::layOut(a4, envelope, QPointF(77, 0));
    ASSERT_TRUE(blocks.sender && blocks.recipient);
    const PageDescription page = a4.takePage();
    EXPECT_EQ(blocks.sender->topLeft(), QPointF(10, 10));
    EXPECT_EQ(blocks.sender->size(), EnvelopeRenderer::blockSize(kSender));
    EXPECT_EQ(blocks.recipient->topLeft() + QPointF(77, 0), page.lines()[2].topLeft);
    EXPECT_EQ(blocks.recipient->size(), EnvelopeRenderer::blockSize(kRecipient));

    const EnvelopeRenderer::Layout alone = EnvelopeRenderer::render(envelopeOf(kRecipient, block("  ", "Arial", 10), 0));
    EXPECT_FALSE(alone.blocks.sender);
    EXPECT_EQ(alone.blocks.recipient, blocks.recipient);
}

TEST(EnvelopeRenderer, BlankBlocksAndUnknownFormatsGiveNothing)
{
    const struct
    {
        const char* what;
        TextBlock sender, recipient;
        int format;
        int lines;
    } cases[] = {
        {"blank sender", block("   ", "Arial", 10), kRecipient, 0, 3},
        {"no recipient", kSender, block("", "Arial", 10), 2, 2},
        {"no format", kSender, kRecipient, -1, 0},
        {"past the table", kSender, kRecipient, 11, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PageDescription page = EnvelopeRenderer::render(envelopeOf(c.recipient, c.sender, c.format)).page;
        EXPECT_EQ(page.lines().size(), c.lines);
        EXPECT_EQ(page.paper().isEmpty(), c.format < 0 || c.format > 10);
    }
}

// One page description, painted on a screen-like device, a fine raster and a
// PDF: the ink lands at the same millimetres on each.
TEST(EnvelopeRenderer, PaintedAtTheSamePlaceOnEveryDevice)
{
    const PageDescription page = EnvelopeRenderer::render(envelopeOf(block("", "Arial", 10), kSender, 0)).page;
    const QRectF coarse = inkMm(paintedAt(page, 96));
    const QRectF fine = inkMm(paintedAt(page, 600));
    EXPECT_NEAR(coarse.left(), fine.left(), 0.5);
    EXPECT_NEAR(coarse.top(), fine.top(), 0.5);
    EXPECT_NEAR(coarse.width(), fine.width(), 0.6) << "text scaled with the device";
    EXPECT_NEAR(coarse.height(), fine.height(), 0.6);
    // The stamp's first line starts 10 mm from the corner, a little ink margin aside.
    EXPECT_NEAR(fine.left(), 10, 0.6);
    EXPECT_GT(fine.top(), 10);
    EXPECT_NEAR(fine.width(), PageDescription::lineWidth(page.lines()[0].font, "J. Dupont"), 0.8);

    TempFolder folder;
    QFile pdf(folder.file("envelope.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(page.toPdf("Envolo"));
    pdf.close();
    const printedpage::Page printed = printedpage::read(pdf.fileName());
    ASSERT_TRUE(printed.ok);
    const auto stamp = printed.line("Dupont");
    ASSERT_TRUE(stamp);
    EXPECT_NEAR(stamp->box.left(), 10, 0.2);
    EXPECT_NEAR(stamp->box.top(), 10, 0.2);
}

// A preview's sheet takes its whole millimetres from its twips (div 57): the
// recipient of a DL sheet starts from (145, 72), where the printed page's
// starts from (146, 73); with no format the sheet is upright A4.
TEST(EnvelopeRenderer, OnASheetTheRecipientIsPlacedOnTheSheetsWholeMillimetres)
{
    const TextBlock dot = block(QStringLiteral("x"), "Liberation Sans", 1);
    PageSurface measure;
    measure.setScale(IPageSurface::Scale::Millimetres);
    measure.setFontName("Liberation Sans");
    measure.setFontSize(1);
    double w = 0, h = 0;
    measure.textWidth(dot.Text, w);
    measure.textHeight(dot.Text, h);
    const double halfW = int(std::nearbyint(w)) / 2, halfH = int(std::nearbyint(h)) / 2;

    const PageDescription sheet = EnvelopeRenderer::renderSheet(envelopeOf(dot, kSender), QSize(12474, 6237)).page;
    ASSERT_EQ(sheet.lines().size(), 3);
    EXPECT_EQ(sheet.lines()[0].topLeft, QPointF(10, 10)) << "the stamp where it is printed";
    EXPECT_EQ(sheet.lines()[2].topLeft, QPointF(145 - halfW, 72 - halfH));
    EXPECT_NEAR(sheet.paper().width(), 220, 0.01);
    const PageDescription printed = EnvelopeRenderer::render(envelopeOf(dot, kSender, 0)).page;
    EXPECT_EQ(printed.lines()[2].topLeft, QPointF(146 - halfW, 73 - halfH));

    // 11907 x 16839 twips: 208 x 295 whole millimetres, a recipient held 10 mm
    // inside them.
    const TextBlock wide = block(QString(60, QLatin1Char('W')), "Liberation Sans", 20);
    const PageDescription a4 = EnvelopeRenderer::renderSheet(envelopeOf(wide, kSender), QSize(11907, 16839)).page;
    measure.setFontSize(20);
    measure.textWidth(wide.Text, w);
    const int halfWide = int(std::nearbyint(w)) / 2;
    ASSERT_EQ(a4.lines().size(), 3);
    EXPECT_EQ(a4.lines()[2].topLeft.x(), 208 - 10 - 2 * halfWide) << "moved left past the sheet's edge";
    EXPECT_LT(a4.lines()[2].topLeft.x(), 0);
}

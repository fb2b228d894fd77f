#include "core/EnvelopeRenderer.h"

#include "core/mEnvelopeLayout.h"
#include "platform/PageSurface.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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
    const PageDescription page = EnvelopeRenderer::render(kSender, kRecipient, 0);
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
        const PageDescription page = EnvelopeRenderer::render(c.sender, c.recipient, c.format);
        EXPECT_EQ(page.lines().size(), c.lines);
        EXPECT_EQ(page.paper().isEmpty(), c.format < 0 || c.format > 10);
    }
}

// One page description, painted on a screen-like device, a fine raster and a
// PDF: the ink lands at the same millimetres on each.
TEST(EnvelopeRenderer, PaintedAtTheSamePlaceOnEveryDevice)
{
    const PageDescription page = EnvelopeRenderer::render(kSender, block("", "Arial", 10), 0);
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

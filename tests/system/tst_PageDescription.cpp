#include "system/PageDescription.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "common/CupsTestServer.h"
#include "common/TempFolder.h"

namespace {

// The box of the dark pixels, in millimetres at the given pixels per millimetre.
QRectF inkMm(const QImage& image, double perMm)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    return QRectF(box.left() / perMm, box.top() / perMm, (box.right() + 1) / perMm - box.left() / perMm,
                  (box.bottom() + 1) / perMm - box.top() / perMm);
}

} // namespace

// A rule is drawn where it lies, as wide as its pen, on the printed PDF and
// on a painter alike, and moves with the page.
TEST(PageDescription, RulesAreDrawnWhereTheyLie)
{
    PageDescription page;
    page.setPaper(QSizeF(100, 50));
    page.addRule(QLineF(10, 20, 60, 20), 0.5);
    page.addRule(QLineF(70, 5, 70, 25), 1);
    page.translate(QPointF(5, 5));
    EXPECT_FALSE(page.isEmpty());
    EXPECT_EQ(page.rules()[0].line, QLineF(15, 25, 65, 25));

    TempFolder folder;
    const QString pdf = folder.file("rules.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.toPdf("Envolo"));
    file.close();
    bool ran = false;
    // 254 dots to the inch: ten to the millimetre.
    cupstest::run("pdftoppm", {"-r", "254", "-gray", "-singlefile", pdf, folder.file("rules")}, &ran);
    ASSERT_TRUE(ran);
    const QImage printed(folder.file("rules.pgm"));
    ASSERT_FALSE(printed.isNull());
    EXPECT_NEAR(printed.width(), 1000, 1);
    const QRectF drawn = inkMm(printed, 10);
    EXPECT_NEAR(drawn.left(), 15, 0.15);
    EXPECT_NEAR(drawn.right(), 75.5, 0.15);
    EXPECT_NEAR(drawn.top(), 10, 0.15);
    EXPECT_NEAR(drawn.bottom(), 30, 0.15);
    const QRectF horizontal = inkMm(printed.copy(0, 0, 690, 500), 10);
    EXPECT_NEAR(horizontal.height(), 0.5, 0.15) << "as wide as the pen";

    // Painted at 300 dots to the inch.
    QImage painted(QSize(1181, 591), QImage::Format_RGB32);
    painted.setDotsPerMeterX(11811);
    painted.setDotsPerMeterY(11811);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        page.paint(painter);
    }
    const QRectF onScreen = inkMm(painted, 11.811);
    EXPECT_NEAR(onScreen.left(), 15, 0.15);
    EXPECT_NEAR(onScreen.top(), 10, 0.15);
    EXPECT_NEAR(onScreen.bottom(), 30, 0.15);
}

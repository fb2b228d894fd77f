#include "core/EnvelopePage.h"

#include "core/EnvelopeRenderer.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"

#include "common/CupsTestServer.h"
#include "common/PrintedPage.h"

#include <QDateTime>

#include <gtest/gtest.h>

using EnvelopeOfItsOwnSize = cupstest::CupsTest;

// An envelope of the user's own size, 120 x 176 mm: a printer whose range
// of custom sizes holds it gets a job that asks for that size; one without
// gets the A4 fallback, the envelope where it lies when fed (297 - 176
// across on a printer that turns pages by 90, 210 - 120 down on one that
// turns them by 270). The simulated printers' page starts 5 mm in.
TEST_F(EnvelopeOfItsOwnSize, ItsOwnSizeWhenTheRangeHoldsItElseA4)
{
    bool custom = false;
    for (const cupstest::Queue& q : queues)
        custom = custom || q.name == QLatin1String("Custom-Sizes");
    if (!custom)
        GTEST_SKIP() << "no printer of custom sizes: restart scripts/print-services";
    const struct
    {
        const char* printer;
        QSize media;
        QPointF stamp;
    } cases[] = {
        {"Custom-Sizes", {12000, 17600}, {15, 15}},
        {"A4-Plus90", {21000, 29700}, {121 + 15, 15}},
        {"A4-Minus90", {21000, 29700}, {15, 90 + 15}},
    };
    PrinterService service;
    cPrinter printer(service);
    const TextBlock recipient{"Madame Alice MARTIN\r\n12 rue des Lilas\r\n75011 PARIS", "Arial", 12, false, false,
                              TextBlock::Left};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        ASSERT_TRUE(printer.setCurrent(QString::fromLatin1(c.printer)));
        const QString marker = QStringLiteral("Perso %1").arg(QDateTime::currentMSecsSinceEpoch());
        const TextBlock sender{marker, "Arial", 10, false, false, TextBlock::Left};
        const QSize envelope(176, 120);
        const QPointF offset = EnvelopePage::prepare(printer, envelope, printer.landscapeRotation(), QPointF());
        EnvelopeRenderer::layOut(printer, sender, recipient, envelope, offset);
        const QDateTime sent = QDateTime::currentDateTime();
        ASSERT_TRUE(printer.endDoc());

        const auto job = printedpage::waitForJob(QString::fromLatin1(c.printer), marker, sent);
        ASSERT_TRUE(job) << "the printer did not get the envelope";
        EXPECT_EQ(job->state, "completed");
        // The print server passes a custom size on in whole points (120 mm is 340 pt, 119.94 mm).
        EXPECT_NEAR(job->mediaSize().width(), c.media.width(), 40);
        EXPECT_NEAR(job->mediaSize().height(), c.media.height(), 40);
        const auto stamp = job->page.line(marker);
        ASSERT_TRUE(stamp) << job->page.text().toStdString();
        EXPECT_NEAR(stamp->box.left(), c.stamp.x(), 0.3);
        EXPECT_NEAR(stamp->box.top(), c.stamp.y(), 0.3);
    }
}

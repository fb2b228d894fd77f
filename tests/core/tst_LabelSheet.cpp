#include "core/LabelSheet.h"

#include "platform/PrinterService.h"
#include "platform/cPrinter.h"

#include "common/PrintedPage.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

LabelSheet::Setup setup(const LabelModel& model, int first = 1)
{
    LabelSheet::Setup s;
    s.model = model;
    s.recipientStyle = TextBlock{{}, "Arial", 12, false, false, TextBlock::Left};
    s.sender = TextBlock{"Jean Dupont\r\n69002 Lyon", "Arial", 10, false, false, TextBlock::Left};
    s.first = first;
    return s;
}

QList<SeriesRecipient> addresses(int count)
{
    QList<SeriesRecipient> out;
    for (int i = 1; i <= count; ++i)
        out << SeriesRecipient{QStringLiteral("Adresse%1\r\n12 rue des Lilas\r\n75011 PARIS").arg(i), {}, 0};
    return out;
}

const LabelModel& model(const char* reference)
{
    for (const LabelModel& m : LabelModels::standard())
        if (m.reference == QLatin1String(reference))
            return m;
    throw std::logic_error("no such model");
}

// A page of a PDF as grey pixels, ten to the millimetre.
constexpr int kPixelsPerMm = 10;
QImage raster(const QString& pdf, int page, const QString& folder)
{
    const QString base = folder + QStringLiteral("/page");
    const QString n = QString::number(page);
    cupstest::run(QStringLiteral("pdftoppm"), {"-gray", "-r", "254", "-f", n, "-l", n, "-singlefile", pdf, base});
    return QImage(base + QStringLiteral(".pgm"));
}

// The drawn line nearest to where one is expected, along a row (vertical
// lines) or a column (horizontal ones), looked for within 1 mm; NaN when none.
double lineNear(const QImage& image, double expectedMm, double acrossMm, bool vertical)
{
    const int fixed = int(acrossMm * kPixelsPerMm);
    double best = std::nan("");
    for (int p = int((expectedMm - 1) * kPixelsPerMm); p <= int((expectedMm + 1) * kPixelsPerMm); ++p) {
        const int x = vertical ? p : fixed, y = vertical ? fixed : p;
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height() || qGray(image.pixel(x, y)) > 160)
            continue;
        const double mm = (p + 0.5) / kPixelsPerMm;
        if (std::isnan(best) || std::abs(mm - expectedMm) < std::abs(best - expectedMm))
            best = mm;
    }
    return best;
}

class LabelSheetPdf : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(printer.setCurrent(PrinterService::PdfPrinterName)); }

    QString print(const LabelSheet& sheet, const QList<SeriesRecipient>& recipients)
    {
        const QString path = folder.file("etiquettes.pdf");
        printer.setOutputFile(path);
        EXPECT_EQ(sheet.print(printer, recipients), SeriesJob::Result::Sent);
        return path;
    }

    TempFolder folder;
    PrinterService service;
    cPrinter printer{service};
};

} // namespace

// Every model's outlines, printed on a trial sheet, lie where the maker's
// dimensions put the labels: each edge within 0.3 mm, on upright A4.
TEST_F(LabelSheetPdf, EveryLabelOfEveryModelWhereItsModelSays)
{
    for (const LabelModel& m : LabelModels::standard()) {
        SCOPED_TRACE(m.reference.toStdString());
        LabelSheet::Setup s = setup(m);
        s.outlines = true;
        const QString pdf = print(LabelSheet(s), addresses(1));
        const printedpage::Page page = printedpage::read(pdf);
        EXPECT_NEAR(page.paper.width(), 210, 0.2);
        EXPECT_NEAR(page.paper.height(), 297, 0.2);
        const QImage image = raster(pdf, 1, folder.path());
        ASSERT_FALSE(image.isNull());
        for (int i = 0; i < m.count(); ++i) {
            SCOPED_TRACE(i);
            const QRectF r = m.labelRect(i);
            // Looked for 1 mm inside a corner, clear of the address.
            EXPECT_NEAR(lineNear(image, r.left(), r.top() + 1, true), r.left(), 0.3);
            EXPECT_NEAR(lineNear(image, r.right(), r.top() + 1, true), r.right(), 0.3);
            EXPECT_NEAR(lineNear(image, r.top(), r.left() + 1, false), r.top(), 0.3);
            EXPECT_NEAR(lineNear(image, r.bottom(), r.left() + 1, false), r.bottom(), 0.3);
        }
    }
}

// A sheet already partly used: 20 addresses from the fifth label of
// 14-label sheets fill the rest of the first sheet, then go on to a second.
TEST_F(LabelSheetPdf, StartingAtTheFifthLabel)
{
    const LabelModel& m = model("L7163");
    const LabelSheet sheet(setup(m, 5));
    EXPECT_EQ(sheet.sheetCount(20), 2);
    const QString pdf = print(sheet, addresses(20));
    ASSERT_EQ(printedpage::pageCount(pdf), 2);

    struct Where
    {
        int address, page, label;
    };
    for (const Where w : {Where{1, 1, 4}, Where{10, 1, 13}, Where{11, 2, 0}, Where{20, 2, 9}}) {
        SCOPED_TRACE(w.address);
        const printedpage::Page page = printedpage::read(pdf, w.page);
        const auto line = page.line(QStringLiteral("Adresse%1").arg(w.address));
        ASSERT_TRUE(line) << page.text().toStdString();
        const QRectF inside = m.labelRect(w.label).adjusted(3.9, 3.9, -3.9, -3.9);
        EXPECT_TRUE(inside.contains(line->box)) << line->box.left() << ", " << line->box.top();
    }
    EXPECT_FALSE(printedpage::read(pdf, 1).line(QStringLiteral("Adresse11")));
}

// The stamp goes small at the top of each label, the address under it; the
// printer's calibration, measured on landscape envelopes, moves the sheet
// as the paper moves.
TEST_F(LabelSheetPdf, StampOnEachLabelAndTheCalibrationTurned)
{
    const LabelModel& m = model("L7165");
    LabelSheet::Setup s = setup(m);
    s.stamp = true;
    s.shift = QPointF(2, -1); // the PDF printer turns landscape pages by 90
    EXPECT_EQ(LabelSheet::uprightShift(s.shift, 90), QPointF(-1, -2));
    EXPECT_EQ(LabelSheet::uprightShift(s.shift, 270), QPointF(1, 2));
    const QString pdf = print(LabelSheet(s), addresses(2));
    const printedpage::Page page = printedpage::read(pdf);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QRectF label = m.labelRect(i).translated(-1, -2);
        QList<printedpage::Line> stamps;
        for (const printedpage::Line& l : page.lines)
            if (l.text().contains(QStringLiteral("Dupont")) && label.contains(l.box))
                stamps << l;
        ASSERT_EQ(stamps.size(), 1) << page.text().toStdString();
        EXPECT_NEAR(stamps[0].box.left(), label.left() + LabelSheet::MarginMm, 0.5);
        EXPECT_NEAR(stamps[0].box.top(), label.top() + LabelSheet::MarginMm, 0.8);
        EXPECT_LT(stamps[0].box.height(), 3.0) << "6 points";
        const auto address = page.line(QStringLiteral("Adresse%1").arg(i + 1));
        ASSERT_TRUE(address);
        EXPECT_GT(address->box.top(), stamps[0].box.bottom());
        EXPECT_TRUE(label.contains(address->box));
    }
}

// An address too large for its label is made smaller by whole points while
// it does not fit, down to 7 points; one that still does not is flagged,
// saying by how much.
TEST(LabelSheetFit, ShrunkThenFlagged)
{
    const LabelSheet sheet(setup(model("L7160"))); // 55.5 x 30.1 mm for the address
    const LabelSheet::Fit plain = sheet.fit("Madame Alice MARTIN\r\n12 rue des Lilas\r\n75011 PARIS");
    EXPECT_TRUE(plain.fits);
    EXPECT_EQ(plain.points, 12.0f);

    const QString longer = "Monsieur Bartholomé DE LA VILLARDIÈRE\r\n12 rue des Lilas\r\n75011 PARIS";
    const LabelSheet::Fit shrunk = sheet.fit(longer);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_LT(shrunk.points, 12.0f);
    EXPECT_GE(shrunk.points, LabelSheet::SmallestPoints);
    EXPECT_EQ(shrunk.points, std::floor(shrunk.points));
    LabelSheet::Setup oneUp = setup(model("L7160"));
    oneUp.recipientStyle.FontSize = shrunk.points + 1;
    EXPECT_LT(LabelSheet(oneUp).fit(longer).points, shrunk.points + 1) << "the largest size that fits";

    const LabelSheet::Fit wide = sheet.fit(QStringLiteral("Société ") + QString(60, QLatin1Char('W')));
    EXPECT_FALSE(wide.fits);
    EXPECT_EQ(wide.points, LabelSheet::SmallestPoints);
    EXPECT_TRUE(wide.reason.startsWith(QStringLiteral("trop large de "))) << wide.reason.toStdString();

    QStringList many;
    for (int i = 0; i < 14; ++i)
        many << QStringLiteral("Ligne %1").arg(i);
    const LabelSheet::Fit tall = sheet.fit(many.join("\r\n"));
    EXPECT_FALSE(tall.fits);
    EXPECT_TRUE(tall.reason.contains(QStringLiteral("lignes de trop"))) << tall.reason.toStdString();
}

// From 200 points (the font dialog takes it), the search lands on the size
// stepping down point by point would: the largest whole size that fits, or
// the smallest with the reason when none does.
TEST(LabelSheetFit, FromTwoHundredPointsTheLargestSizeThatFits)
{
    LabelSheet::Setup large = setup(model("L7160"));
    large.recipientStyle.FontSize = 200;
    const LabelSheet sheet(large);
    const QString texts[] = {"Madame Alice MARTIN\r\n12 rue des Lilas\r\n75011 PARIS",
                             "M.\r\nA\r\nB\r\nC\r\nD",
                             "Monsieur Bartholomé DE LA VILLARDIÈRE\r\n12 rue des Lilas\r\n75011 PARIS",
                             QStringLiteral("Société ") + QString(60, QLatin1Char('W'))};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // One sheet per size: each looks at its own size first.
        float expected = LabelSheet::SmallestPoints;
        for (int points = 199; points >= int(LabelSheet::SmallestPoints); --points) {
            LabelSheet::Setup at = large;
            at.recipientStyle.FontSize = float(points);
            if (LabelSheet(at).fit(text).points == float(points)) {
                expected = float(points);
                break;
            }
        }
        const LabelSheet::Fit fit = sheet.fit(text);
        EXPECT_EQ(fit.points, expected);
        EXPECT_EQ(sheet.fit(text).points, fit.points) << "the same again, from what was found";
    }
}

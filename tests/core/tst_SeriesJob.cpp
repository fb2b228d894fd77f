#include "core/SeriesJob.h"

#include "platform/PrinterService.h"
#include "platform/cPrinter.h"

#include "common/PrintedPage.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDL = 0, kC6 = 3;

SeriesJob::Setup setup(int format, const QString& sender = QStringLiteral("Jean Dupont\r\n4 place Bellecour\r\n69002 Lyon"))
{
    Envelope e;
    e.recipient = TextBlock{{}, "Arial", 12, false, false, TextBlock::Left};
    e.sender = TextBlock{sender, "Arial", 10, false, false, TextBlock::Left};
    e.format = format;
    return {e, {}};
}

QString lines(int count, const QString& text = QStringLiteral("Ligne"))
{
    QStringList l;
    for (int i = 1; i <= count; ++i)
        l << QStringLiteral("%1 %2").arg(text).arg(i);
    return l.join(QLatin1String("\r\n"));
}

QList<SeriesRecipient> recipients(const QStringList& texts)
{
    QList<SeriesRecipient> out;
    for (const QString& t : texts)
        out << SeriesRecipient{t, {}, 0};
    return out;
}

} // namespace

TEST(SeriesJobFit, AnAddressThatFitsAndOnesThatDoNot)
{
    const SeriesJob job(setup(kDL));
    EXPECT_TRUE(job.fit("Madame Alice MARTIN\r\n12 rue des Lilas\r\n75011 PARIS").fits);

    // Too high: as many lines too many as it says, and no fewer.
    const SeriesJob::Fit tall = job.fit(lines(30));
    ASSERT_FALSE(tall.fits);
    ASSERT_GT(tall.extraLines, 0);
    EXPECT_EQ(tall.reason, QStringLiteral("%1 lignes de trop").arg(tall.extraLines));
    EXPECT_TRUE(job.fit(lines(30 - tall.extraLines)).fits);
    EXPECT_FALSE(job.fit(lines(30 - tall.extraLines + 1)).fits);

    // Too wide: past the left margin by whole millimetres.
    const SeriesJob::Fit wide = job.fit(QStringLiteral("Société ") + QString(60, QLatin1Char('W')));
    ASSERT_FALSE(wide.fits);
    EXPECT_GT(wide.overflowMm, 0);
    EXPECT_EQ(wide.reason, QStringLiteral("dépasse de %1 mm à gauche").arg(wide.overflowMm));

    // On a small envelope a long stamp meets the address.
    const SeriesJob small(setup(kC6, lines(14, QStringLiteral("Tampon de l'expéditeur, une ligne assez longue"))));
    const SeriesJob::Fit crowded = small.fit(lines(6, QStringLiteral("Une adresse assez longue, ligne")));
    EXPECT_TRUE(crowded.overlapsSender);
    EXPECT_EQ(crowded.reason, "chevauche le tampon de l'expéditeur");
}

// Behind a window the window's edges are the limits: what fits the envelope
// may not fit the window, by lines below it or millimetres to its right.
TEST(SeriesJobFit, BehindAWindowTheWindowIsTheLimit)
{
    SeriesJob::Setup windowed = setup(kDL);
    windowed.envelope.placement.mode = RecipientPlacement::Window;
    const SeriesJob job(windowed);
    EXPECT_TRUE(job.fit("Madame Alice MARTIN\r\n12 rue des Lilas\r\n75011 PARIS").fits);

    EXPECT_TRUE(SeriesJob(setup(kDL)).fit(lines(12)).fits) << "on the envelope it fits";
    const SeriesJob::Fit tall = job.fit(lines(12));
    ASSERT_FALSE(tall.fits);
    EXPECT_EQ(tall.reason, QStringLiteral("%1 lignes de trop pour la fenêtre").arg(tall.extraLines));
    const SeriesJob::Fit wide = job.fit(QString(40, QLatin1Char('W')));
    ASSERT_FALSE(wide.fits);
    EXPECT_EQ(wide.reason, QStringLiteral("dépasse de la fenêtre de %1 mm à droite").arg(wide.overflowMm));
}

// At a place the user gave, the envelope's right and bottom margins are
// limits too; a place past the envelope (another format's, or a settings
// file edited by hand) lies on its edge and is flagged, never printed blank.
TEST(SeriesJobFit, AtAFreePlaceEveryEdgeIsALimit)
{
    const QString address = QStringLiteral("Madame Alice MARTIN\r\n12 rue des Lilas\r\n75011 PARIS");
    const struct
    {
        QPointF at;
        QStringList reasons; // the starts of the reasons given; none: it fits
    } cases[] = {
        {{120, 60}, {}},
        {{190, 60}, {"dépasse de"}},
        {{120, 95}, {"dépasse de"}},
        {{300, 100}, {"dépasse de", "dépasse de"}},
        {{5, 60}, {"dépasse de 5 mm à gauche"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.at.x()).arg(c.at.y()).toStdString());
        SeriesJob::Setup free = setup(kDL);
        free.envelope.placement = {RecipientPlacement::Free, c.at};
        const SeriesJob::Fit fit = SeriesJob(free).fit(address);
        EXPECT_EQ(fit.fits, c.reasons.isEmpty()) << fit.reason.toStdString();
        const QStringList reasons = fit.reason.isEmpty() ? QStringList() : fit.reason.split(QStringLiteral(", "));
        ASSERT_EQ(reasons.size(), c.reasons.size()) << fit.reason.toStdString();
        for (qsizetype i = 0; i < reasons.size(); ++i)
            EXPECT_TRUE(reasons[i].startsWith(c.reasons[i])) << reasons[i].toStdString();
    }
    SeriesJob::Setup far = setup(kDL);
    far.envelope.placement = {RecipientPlacement::Free, {300, 100}};
    EXPECT_EQ(far.envelope.placement.fixedCorner(kDL), QPointF(220, 100)) << "on the envelope's edge";
    EXPECT_TRUE(SeriesJob(far).fit(address).reason.contains(QStringLiteral("à droite")));
}

class SeriesJobPdf : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(printer.setCurrent(PrinterService::PdfPrinterName)); }

    TempFolder folder;
    PrinterService service;
    cPrinter printer{service};
};

// One page per recipient, each laid out as one envelope is: the stamp 10 mm
// from the corner, the address placed by its own size.
TEST_F(SeriesJobPdf, OnePagePerRecipientInOneDocument)
{
    const QStringList addresses = {"Madame Alice MARTIN\r\n12 rue des Lilas\r\n75011 PARIS",
                                   "Bruno LEFÈVRE\r\nAtelier Lefèvre & Fils, 3 place du Marché\r\n69002 LYON",
                                   "M. Gaspard ÉTIENNE\r\n18 bd de la République\r\nAppartement 4\r\n06400 CANNES"};
    const SeriesJob job(setup(kDL));
    const QString path = folder.file("serie.pdf");
    printer.setOutputFile(path);
    QList<int> progress;
    ASSERT_EQ(job.print(printer, recipients(addresses), [&progress](int done, int total) {
        progress << done * 10 + total;
        return true;
    }), SeriesJob::Result::Sent);
    EXPECT_EQ(progress, (QList<int>{16, 26, 36, 46, 56, 66})) << "each page laid out, then each rendered";

    ASSERT_EQ(printedpage::pageCount(path), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const printedpage::Page page = printedpage::read(path, i + 1);
        EXPECT_NEAR(page.paper.width(), 220, 0.2);
        const auto stamp = page.line(QStringLiteral("Dupont"));
        ASSERT_TRUE(stamp);
        EXPECT_NEAR(stamp->box.left(), 10, 0.3);
        EXPECT_NEAR(stamp->box.top(), 10, 0.3);

        const QStringList own = addresses[i].split(QLatin1String("\r\n"));
        const auto first = page.line(own.first()), last = page.line(own.last());
        ASSERT_TRUE(first && last) << page.text().toStdString();
        double widest = 0;
        for (const QString& l : own)
            widest = std::max(widest, page.line(l)->box.width());
        const double height = (last->box.top() - first->box.top()) * own.size() / (own.size() - 1);
        EXPECT_TRUE(printedpage::nearOneOf(first->box.left(), printedpage::placesFor(widest, 146, 210)));
        EXPECT_TRUE(printedpage::nearOneOf(first->box.top(), printedpage::placesFor(height, 73, 100)));
    }
}

TEST_F(SeriesJobPdf, ACancelledSeriesPrintsNothing)
{
    const SeriesJob job(setup(kDL));
    const QString path = folder.file("serie.pdf");
    for (const int stopAt : {2, 5}) { // while laying out, while rendering
        printer.setOutputFile(path);
        EXPECT_EQ(job.print(printer, recipients({"A\r\nB", "C\r\nD", "E\r\nF"}),
                            [stopAt](int done, int) { return done < stopAt; }),
                  SeriesJob::Result::Cancelled);
        EXPECT_FALSE(QFileInfo::exists(path)) << stopAt;
    }

    // Nothing of it is left for the next document.
    printer.setOutputFile(path);
    ASSERT_EQ(job.print(printer, recipients({"G\r\nH"})), SeriesJob::Result::Sent);
    EXPECT_EQ(printedpage::pageCount(path), 1);
    EXPECT_FALSE(printedpage::read(path).text().contains(QLatin1Char('A')));

    EXPECT_EQ(job.print(printer, {}), SeriesJob::Result::NotSent);
    EXPECT_EQ(SeriesJob(setup(-1)).print(printer, recipients({"A\r\nB"})), SeriesJob::Result::NotSent);
}

// Each page's fit is told from where its layout put the blocks, as the
// check of the address alone finds it, before the job goes.
TEST_F(SeriesJobPdf, EachPageTellsWhetherItsAddressFits)
{
    const SeriesJob job(setup(kDL));
    const QStringList texts{"Madame Alice MARTIN\r\n75011 PARIS", lines(30)};
    QList<SeriesJob::Fit> told;
    printer.setOutputFile(folder.file("serie.pdf"));
    ASSERT_EQ(job.print(printer, recipients(texts), {},
                        [&](int index, const SeriesJob::Fit& fit) {
                            EXPECT_EQ(index, told.size());
                            told << fit;
                        }),
              SeriesJob::Result::Sent);
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].fits);
    EXPECT_FALSE(told[1].fits);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(told[i].reason, job.fit(texts[i]).reason) << i;
        EXPECT_EQ(told[i].extraLines, job.fit(texts[i]).extraLines) << i;
    }
}

TEST(SeriesJobPreview, TheRecipientsEnvelopeAlone)
{
    const SeriesJob job(setup(kDL));
    const PageDescription page = job.preview("Madame Alice MARTIN\r\n75011 PARIS");
    EXPECT_EQ(page.paper(), QSizeF(220, 110));
    QStringList texts;
    for (const PageDescription::Line& l : page.lines())
        texts << l.text;
    EXPECT_EQ(texts, (QStringList{"Jean Dupont", "4 place Bellecour", "69002 Lyon", "Madame Alice MARTIN", "75011 PARIS"}));
}

// A series on envelopes of the user's own size: each page is that size, and
// the address is placed on it as on one envelope of it.
TEST_F(SeriesJobPdf, TheUsersOwnSizeOnEveryPage)
{
    SeriesJob::Setup custom = setup(11);
    custom.envelope.customMm = QSize(176, 120);
    const SeriesJob job(custom);
    EXPECT_EQ(job.preview("Madame Alice MARTIN\r\n75011 PARIS").paper(), QSizeF(176, 120));
    const QString path = folder.file("serie.pdf");
    printer.setOutputFile(path);
    ASSERT_EQ(job.print(printer, recipients({"Madame Alice MARTIN\r\n75011 PARIS", "Bruno PETIT\r\n69002 LYON"}),
                        [](int, int) { return true; }),
              SeriesJob::Result::Sent);
    ASSERT_EQ(printedpage::pageCount(path), 2);
    const printedpage::Page page = printedpage::read(path, 2);
    EXPECT_NEAR(page.paper.width(), 176, 0.2);
    EXPECT_NEAR(page.paper.height(), 120, 0.2);
    const auto last = page.line(QStringLiteral("69002 LYON"));
    ASSERT_TRUE(last) << page.text().toStdString();
    EXPECT_LE(last->box.bottom(), 120 - 10 + 0.5) << "kept 10 mm from the bottom edge";
    EXPECT_GT(last->box.left(), 176 / 3.0) << "towards the right";
}

// A free place past the envelope of the user's own size lies on its edge, as on a format's.
TEST(SeriesJobFit, AFreePlaceStaysOnTheUsersOwnSize)
{
    SeriesJob::Setup custom = setup(11);
    custom.envelope.customMm = QSize(176, 120);
    custom.envelope.placement = {RecipientPlacement::Free, {200, 50}};
    EXPECT_EQ(custom.envelope.recipientCorner(), QPointF(176, 50));
    EXPECT_TRUE(SeriesJob(custom).fit(QStringLiteral("Madame Alice MARTIN\r\n75011 PARIS")).reason.contains(
        QStringLiteral("à droite")));
}

/*
 * Tests cPrinter, which lists the CUPS queues and then the PDF printer from a PrinterService,
 * keeps one current with its bin, size and landscape rotation, and draws text pages. endDoc sends
 * those pages to CUPS as one job, or writes them on the PDF printer as one file. cPrinterCups
 * tests compare each queue with what its device reports through cupstest, and cPrinterNoServer
 * points the client where no server answers. cPrinterPdfPage first sets the PDF printer to
 * landscape 220 by 110 mm paper (size 27), millimetres and Arial 12, and reads the written pages
 * back with printedpage. Bin and size choices hold until setCurrent is called again.
 */
#include "platform/cPrinter.h"

#include "platform/PrinterService.h"
#include "system/printJob.h"
#include "system/printMedia.h"

#include <QDateTime>
#include <QSet>
#include <QDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "common/CupsTestServer.h"
#include "common/PaperSizes.h"
#include "common/PrintedPage.h"
#include "common/TempFolder.h"

namespace {
// Each entry pairs a paper code with its media keyword.
const auto& kPaperSizes = papersizes::kAll;
} // namespace

using cPrinterCups = cupstest::CupsTest;

TEST_F(cPrinterCups, StartsOnTheSystemsDefaultPrinter)
{
    PrinterService service;
    cPrinter printer(service);
    // One entry more than the server's queues: the PDF printer.
    ASSERT_EQ(printer.printers().size(), queues.size() + 1);
    EXPECT_EQ(printer.printers().last(), (printing::PrinterEntry{PrinterService::PdfPrinterName, PrinterService::PdfPrinterPort}))
        << "the PDF printer comes after the CUPS printers";
    ASSERT_TRUE(printer.hasCurrent());
    const QString def = cupstest::defaultQueue();
    EXPECT_EQ(printer.deviceName(), def);
    for (const auto& q : queues) {
        // The port of the default queue is its device URI.
        if (q.name == def) {
            EXPECT_EQ(printer.port(), q.deviceUri);
        }
    }
}

TEST_F(cPrinterCups, SetCurrentTakesOnlyTheExactDeviceName)
{
    PrinterService service;
    cPrinter printer(service);
    const cupstest::Queue last = queues.last();
    ASSERT_TRUE(printer.setCurrent(last.name));
    EXPECT_EQ(printer.deviceName(), last.name);
    EXPECT_EQ(printer.port(), last.deviceUri);

    // CUPS itself ignores case in queue names; choosing a printer does not.
    const QString first = queues.first().name;
    // Upper case, lower case, a trailing space, and a name no queue has. Each must be refused
    // without changing the current printer.
    for (const QString& wrong : {first.toUpper(), first.toLower(), first + " ", QStringLiteral("no-such-printer")}) {
        // Skipped where the change leaves the name as it is, for example a name already in upper
        // case.
        if (wrong == first)
            continue;
        EXPECT_FALSE(printer.setCurrent(wrong)) << wrong.toStdString();
        EXPECT_EQ(printer.deviceName(), last.name);
    }
}

TEST_F(cPrinterCups, EachPrintersBinAndRotationComeFromThePrinter)
{
    PrinterService service;
    cPrinter printer(service);
    QSet<int> rotations;
    for (const auto& q : queues) {
        SCOPED_TRACE(q.name.toStdString());
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        ASSERT_TRUE(printer.setCurrent(q.name));

        int bin = -1;
        ASSERT_TRUE(printer.paperBin(bin));
        // Starts on the bin of the device's default source, and that code is never 0.
        EXPECT_EQ(bin, printing::binCodeForSource(device.defaultSource, device.sources));
        EXPECT_NE(bin, 0);
        EXPECT_EQ(printer.paperSource(), device.defaultSource);

        const int rotation = printer.landscapeRotation();
        // A device whose landscape preference is 5 turns pages by 270; any other turns them by 90.
        EXPECT_EQ(rotation, device.landscapePreference == 5 ? 270 : 90);
        rotations << rotation;
    }
    EXPECT_EQ(rotations, QSet<int>({90, 270})) << "the test printers should turn landscape pages both ways";
}

TEST_F(cPrinterCups, ChosenBinIsKeptUntilAnotherPrinterIsChosen)
{
    PrinterService service;
    cPrinter printer(service);
    const QString name = printer.deviceName();
    int original = 0;
    ASSERT_TRUE(printer.paperBin(original));
    const QStringList sources = printer.currentCaps().mediaSources;

    // A bin the printer has other than its default, then a driver code it lacks.
    QString other;
    // Keeps the last source whose code differs from the default's.
    for (const QString& s : sources)
        if (printing::binCodeForSource(s, sources) != original)
            other = s;
    ASSERT_FALSE(other.isEmpty()) << "the default printer should have more than one source";
    const int chosen = printing::binCodeForSource(other, sources);
    // Both codes are taken and read back, including 260, which matches no source of this printer.
    for (const int code : {chosen, 260}) {
        ASSERT_TRUE(printer.setPaperBin(code));
        int bin = 0;
        ASSERT_TRUE(printer.paperBin(bin));
        EXPECT_EQ(bin, code);
    }
    // A code that no source matches leaves paperSource empty.
    EXPECT_EQ(printer.paperSource(), "") << "no source of the printer has code 260";
    ASSERT_TRUE(printer.setPaperBin(chosen));
    EXPECT_EQ(printer.paperSource(), other);

    // Choosing the printer again starts from its own default.
    ASSERT_TRUE(printer.setCurrent(name));
    int bin = 0;
    ASSERT_TRUE(printer.paperBin(bin));
    EXPECT_EQ(bin, original);
}

TEST(cPrinterNoServer, WithoutCupsPrintersThePdfPrinterIsCurrent)
{
    // CUPS_SERVER is pointed at port 9 on this machine, where the test expects no CUPS server.
    cupstest::withCupsEnvironment({{"CUPS_SERVER", "127.0.0.1:9"}}, [] {
        PrinterService service;
        cPrinter printer(service);
        EXPECT_EQ(printer.printers(), (QList<printing::PrinterEntry>{{PrinterService::PdfPrinterName, PrinterService::PdfPrinterPort}}));
        ASSERT_TRUE(printer.hasCurrent());
        EXPECT_EQ(printer.deviceName(), PrinterService::PdfPrinterName);
        EXPECT_EQ(printer.port(), PrinterService::PdfPrinterPort);
        EXPECT_FALSE(printer.setCurrent("Envelopes"));

        // One bin, auto, whatever is asked of it; pages turned by 90.
        int bin = 0;
        ASSERT_TRUE(printer.paperBin(bin));
        EXPECT_EQ(bin, 7);
        // setPaperBin reports success, but the PDF printer keeps its one bin, 7.
        EXPECT_TRUE(printer.setPaperBin(5));
        ASSERT_TRUE(printer.paperBin(bin));
        EXPECT_EQ(bin, 7);
        EXPECT_EQ(printer.landscapeRotation(), 90);
    });
}

// --- paper sizes ------------------------------------------------------------

TEST_F(cPrinterCups, EachPrinterTakesTheSizesItListsAndKeepsItsSizeOtherwise)
{
    PrinterService service;
    cPrinter printer(service);
    for (const auto& q : queues) {
        SCOPED_TRACE(q.name.toStdString());
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        ASSERT_TRUE(printer.setCurrent(q.name));
        int before = 0;
        ASSERT_TRUE(printer.paperSize(before));
        // The size to start on is the queue's media-default, turned into a paper code.
        const QString def = cupstest::ippAttributes(q.deviceUri).value(QStringLiteral("media-default"));
        EXPECT_EQ(before, printMedia::paperCodeForMedia(def)) << "starts on the printer's default size " << def.toStdString();

        // A printer that takes custom sizes takes every size its range holds.
        QSize least, most;
        for (const QString& m : device.media) {
            if (m.startsWith(QLatin1String("custom_min_")))
                least = printMedia::mediaSize(m);
            if (m.startsWith(QLatin1String("custom_max_")))
                most = printMedia::mediaSize(m);
        }
        for (const auto& p : kPaperSizes) {
            SCOPED_TRACE(p.media);
            const QSize size = printMedia::paperSize(p.code);
            // In range only when both width and height lie between the custom minimum and maximum.
            const bool inRange = least.isValid() && size.width() >= least.width() && size.height() >= least.height()
                                 && size.width() <= most.width() && size.height() <= most.height();
            const bool listed = device.media.contains(QString::fromLatin1(p.media)) || inRange;
            EXPECT_EQ(printer.setPaperSize(p.code), listed);
            int now = 0;
            ASSERT_TRUE(printer.paperSize(now));
            // A refused size leaves the previous one current, so the expected size moves only when
            // a size is taken.
            if (listed)
                before = p.code;
            EXPECT_EQ(now, before);
        }
    }
}

TEST(cPrinterPdf, ThePdfPrinterTakesEveryKnownSize)
{
    PrinterService service;
    cPrinter printer(service);
    ASSERT_TRUE(printer.setCurrent(PrinterService::PdfPrinterName));
    int code = 0;
    ASSERT_TRUE(printer.paperSize(code));
    // The PDF printer starts on size 9, the A4 code.
    EXPECT_EQ(code, 9);
    for (const auto& p : kPaperSizes) {
        EXPECT_TRUE(printer.setPaperSize(p.code)) << p.media;
        ASSERT_TRUE(printer.paperSize(code));
        EXPECT_EQ(code, p.code);
    }
    // Codes outside the table are refused, and the test expects the size then read to be 9.
    for (const int unknown : {0, -1, 9999}) {
        EXPECT_FALSE(printer.setPaperSize(unknown)) << unknown;
        ASSERT_TRUE(printer.paperSize(code));
        EXPECT_EQ(code, 9);
    }
}

// --- the page, on the PDF printer --------------------------------------------

class cPrinterPdfPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order every cPrinterPdfPage test starts from: the PDF printer chosen first, then
        // orientation, paper, scale and font.
        ASSERT_TRUE(printer.setCurrent(PrinterService::PdfPrinterName));
        ASSERT_TRUE(printer.setOrientation(IPrinter::Landscape));
        ASSERT_TRUE(printer.setPaperSize(27));
        ASSERT_TRUE(printer.setScale(IPrinter::Scale::Millimetres));
        ASSERT_TRUE(printer.setFontName("Arial"));
        ASSERT_TRUE(printer.setFontSize(12));
    }
    // Naming the file before endDoc is what makes endDoc write it; the page is then read back from
    // disk.
    printedpage::Page printAndRead()
    {
        const QString path = folder.file("page.pdf");
        printer.setOutputFile(path);
        EXPECT_TRUE(printer.endDoc());
        return printedpage::read(path);
    }

    // Members are built in this order, so the service exists before the printer that takes a
    // reference to it.
    TempFolder folder;
    PrinterService service;
    cPrinter printer{service};
};

TEST_F(cPrinterPdfPage, TextIsMeasuredAsItIsDrawn)
{
    const QString lines[] = {QStringLiteral("Monsieur Jean DUPONT-LAJOIE"), QStringLiteral("12 rue des Lilas"),
                             QStringLiteral("75011 PARIS")};
    // Lines are separated by CR LF, and each line is measured as it would be printed.
    const QString text = lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2];
    double width = 0, height = 0, one = 0, first = 0;
    ASSERT_TRUE(printer.textWidth(text, width));
    ASSERT_TRUE(printer.textWidth(lines[0], first));
    // The block is as wide as its widest line, which is the first.
    EXPECT_DOUBLE_EQ(width, first) << "the widest line";
    ASSERT_TRUE(printer.textHeight(text, height));
    ASSERT_TRUE(printer.textHeight(lines[1], one));
    // Three lines make three line heights.
    EXPECT_NEAR(height, 3 * one, 1e-9);
    double same = 0;
    ASSERT_TRUE(printer.textHeight(text + "\r\n", same));
    EXPECT_DOUBLE_EQ(same, height) << "a final line break adds no line";
    ASSERT_TRUE(printer.textHeight(lines[0] + "\r\n\r\n" + lines[1], same));
    // Line, empty line, line is three lines, as high as the three-line block.
    EXPECT_NEAR(same, height, 1e-9) << "an empty line between two is a line";

    // In millimetres, the scale set in SetUp.
    ASSERT_TRUE(printer.setCurrentX(30));
    ASSERT_TRUE(printer.setCurrentY(20));
    for (const QString& l : lines)
        ASSERT_TRUE(printer.printLine(l));

    const printedpage::Page page = printAndRead();
    ASSERT_TRUE(page.ok);
    // Qt gives a PDF page whole points: within half a point of the paper.
    EXPECT_NEAR(page.paper.width(), 220, 0.2);
    EXPECT_NEAR(page.paper.height(), 110, 0.2);
    ASSERT_EQ(page.lines.size(), 3) << page.text().toStdString();
    EXPECT_NEAR(page.lines[0].box.left(), 30, 0.2) << "the first line at the position set";
    EXPECT_NEAR(page.lines[0].box.top(), 20, 0.2);
    EXPECT_NEAR(page.lines[0].box.width(), first, 0.2);
    for (int i = 1; i < 3; ++i) {
        // Each printLine after the first starts at the left edge, one line height lower.
        EXPECT_NEAR(page.lines[i].box.left(), 0, 0.2) << "then at the left edge";
        EXPECT_NEAR(page.lines[i].box.top() - page.lines[i - 1].box.top(), one, 0.1) << "one line lower";
        double w = 0;
        ASSERT_TRUE(printer.textWidth(lines[i], w));
        EXPECT_NEAR(page.lines[i].box.width(), w, 0.2);
    }
}

TEST_F(cPrinterPdfPage, TwipsAndMillimetres)
{
    double mm = 0, twips = 0;
    ASSERT_TRUE(printer.textWidth("Envolo", mm));
    ASSERT_TRUE(printer.setScale(IPrinter::Scale::Twips));
    ASSERT_TRUE(printer.textWidth("Envolo", twips));
    // 1440 twips to the inch and 25.4 mm to the inch give 1440 / 25.4 twips per millimetre.
    EXPECT_NEAR(twips / mm, 1440 / 25.4, 1e-6);

    // 1440 twips is one inch, 25.4 mm; twice that is 50.8 mm.
    ASSERT_TRUE(printer.setCurrentX(1440));
    ASSERT_TRUE(printer.setCurrentY(2 * 1440));
    ASSERT_TRUE(printer.printLine("Envolo"));
    const printedpage::Page page = printAndRead();
    ASSERT_EQ(page.lines.size(), 1);
    EXPECT_NEAR(page.lines[0].box.left(), 25.4, 0.2);
    EXPECT_NEAR(page.lines[0].box.top(), 50.8, 0.2);
}

TEST_F(cPrinterPdfPage, EndOfDocumentWritesTheFileNamedForIt)
{
    // Nothing printed: nothing to write.
    EXPECT_TRUE(printer.endDoc());

    // No file named (the user cancelled): the page is dropped, nothing written.
    ASSERT_TRUE(printer.printLine("Envolo"));
    // A page drawn with no file named makes endDoc fail and write nothing.
    EXPECT_FALSE(printer.endDoc());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // A file name is used for one document only.
    ASSERT_TRUE(printer.printLine("Deuxième"));
    printer.setOutputFile(folder.file("envelope.pdf"));
    EXPECT_TRUE(printer.endDoc());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"envelope.pdf"});
    EXPECT_EQ(printedpage::read(folder.file("envelope.pdf")).text(), "Deuxième");
    ASSERT_TRUE(printer.printLine("Troisième"));
    // The name was used up by the document before, so this one has no file to go to.
    EXPECT_FALSE(printer.endDoc());
}

TEST_F(cPrinterPdfPage, PagesMakeOneDocument)
{
    for (int i = 1; i <= 3; ++i) {
        if (i > 1) {
            ASSERT_TRUE(printer.newPage());
        }
        ASSERT_TRUE(printer.setCurrentX(10 * i));
        ASSERT_TRUE(printer.setCurrentY(20));
        ASSERT_TRUE(printer.printLine(QStringLiteral("Page %1").arg(i)));
    }
    const QString path = folder.file("pages.pdf");
    printer.setOutputFile(path);
    ASSERT_TRUE(printer.endDoc());
    ASSERT_EQ(printedpage::pageCount(path), 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const printedpage::Page page = printedpage::read(path, i);
        ASSERT_EQ(page.lines.size(), 1);
        EXPECT_EQ(page.text(), QStringLiteral("Page %1").arg(i));
        // Each page keeps its own position: page i starts 10 × i mm from the left.
        EXPECT_NEAR(page.lines[0].box.left(), 10 * i, 0.2);
        EXPECT_NEAR(page.paper.width(), 220, 0.2) << "every page on the envelope's paper";
        EXPECT_NEAR(page.paper.height(), 110, 0.2);
    }

    // A document dropped half-way sends nothing, and the next one starts afresh.
    ASSERT_TRUE(printer.printLine("Perdue"));
    ASSERT_TRUE(printer.newPage());
    ASSERT_TRUE(printer.printLine("Perdue aussi"));
    // abortDoc drops both pages drawn, so the next document holds only its own page.
    printer.abortDoc();
    ASSERT_TRUE(printer.printLine("Seule"));
    const QString next = folder.file("next.pdf");
    printer.setOutputFile(next);
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(printedpage::pageCount(next), 1);
    EXPECT_EQ(printedpage::read(next).text(), "Seule");
}

// A long series goes to its file page by page as it is drawn, under a
// temporary name until the last page; stopped or failed, it leaves the
// destination as it was and nothing beside it.
TEST_F(cPrinterPdfPage, ALongDocumentGoesToItsFileAsItIsDrawn)
{
    constexpr int kPages = 400;
    auto drawPages = [this] {
        for (int i = 1; i <= kPages; ++i) {
            if (i > 1) {
                ASSERT_TRUE(printer.newPage());
            }
            ASSERT_TRUE(printer.printLine(QStringLiteral("Madame Lucie MARTIN %1").arg(i)));
        }
    };
    QList<JobOutcome> outcomes;
    // The observer gets one outcome per document that is written or fails. A document stopped by
    // the progress callback gives none.
    printer.setJobObserver([&outcomes](const JobOutcome& o) { outcomes << o; });
    const QString path = folder.file("serie.pdf");
    // Counts hidden files as well, so the document is measured while it is still under its
    // temporary name.
    auto onDisk = [this] {
        qint64 bytes = 0;
        for (const QFileInfo& f : QDir(folder.path()).entryInfoList(QDir::Files | QDir::Hidden))
            bytes += f.size();
        return bytes;
    };

    // Written as it goes: half-way, the pages drawn are on disk, not yet at the name.
    qint64 halfWay = 0;
    // Called per page rendered with the count done and the total. Returning false stops the
    // document.
    printer.setRenderProgress([&](int done, int total) {
        EXPECT_EQ(total, kPages);
        if (done == kPages / 2) {
            halfWay = onDisk();
            // Half-way through, nothing is at the destination name yet.
            EXPECT_FALSE(QFileInfo::exists(path));
        }
        return true;
    });
    drawPages();
    printer.setOutputFile(path);
    ASSERT_TRUE(printer.endDoc());
    const qint64 whole = QFileInfo(path).size();
    // Written a buffer (64 KB) at a time: half-way, all but the last buffer is there.
    EXPECT_GT(halfWay, whole / 8) << "half the pages drawn, a good part of the document written";
    EXPECT_EQ(printedpage::pageCount(path), kPages);
    EXPECT_EQ(printedpage::read(path, kPages).text(), QStringLiteral("Madame Lucie MARTIN %1").arg(kPages));
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_TRUE(outcomes.last().ok());

    // Stopped half-way: the earlier document stays whole, nothing is told.
    printer.setRenderProgress([](int done, int) { return done < kPages / 2; });
    drawPages();
    printer.setOutputFile(path);
    EXPECT_FALSE(printer.endDoc());
    EXPECT_EQ(QFileInfo(path).size(), whole);
    // No temporary file is left beside the earlier document.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"serie.pdf"});
    EXPECT_EQ(outcomes.size(), 1);

    // A disk that fills up stops the drawing at once and is told.
    int drawn = 0;
    printer.setRenderProgress([&drawn](int done, int) { drawn = done; return true; });
    drawPages();
    printer.setOutputFile(folder.file("plein.pdf"));
    // SIGXFSZ is ignored, so going past the size limit makes writes fail instead of ending the
    // test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // A 32 KB limit, well below one buffer, so writing fails early.
    small.rlim_cur = 32 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool printed = printer.endDoc();
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(printed);
    // The write failure must stop rendering before half the pages are drawn.
    EXPECT_LT(drawn, kPages / 2) << "no page drawn for nothing once the disk is full";
    ASSERT_EQ(outcomes.size(), 2);
    EXPECT_EQ(outcomes.last().failure, JobOutcome::Failure::FileNotWritten);
    EXPECT_EQ(outcomes.last().fileProblem.error, outputFile::Error::DiskFull);
    // Neither plein.pdf nor a temporary file is left; only the earlier document remains.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"serie.pdf"});
}

// --- jobs sent to CUPS --------------------------------------------------------

TEST_F(cPrinterCups, EndOfDocumentSendsOneJobWithItsMediaSourceAndOrientation)
{
    // The printers that turn pages both ways; each on a size and a bin other
    // than its default ones where it has them.
    PrinterService service;
    cPrinter printer(service);
    QSet<int> rotations;
    for (const auto& q : queues) {
        SCOPED_TRACE(q.name.toStdString());
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        ASSERT_TRUE(printer.setCurrent(q.name));
        QString source = device.defaultSource;
        // The last source that is not the default, or the default where the device has no other.
        for (const QString& s : device.sources)
            if (s != device.defaultSource)
                source = s;
        ASSERT_TRUE(printer.setPaperBin(printing::binCodeForSource(source, device.sources)));
        // Size 27 where the device lists iso_dl_110x220mm, else 9. Landscape makes them 220 by 110
        // and 297 by 210 mm.
        const int paper = device.media.contains("iso_dl_110x220mm") ? 27 : 9;
        const QSizeF paperMm = paper == 27 ? QSizeF(220, 110) : QSizeF(297, 210);
        ASSERT_TRUE(printer.setOrientation(IPrinter::Landscape));
        ASSERT_TRUE(printer.setPaperSize(paper));
        ASSERT_TRUE(printer.setScale(IPrinter::Scale::Millimetres));
        ASSERT_TRUE(printer.setFontName("Arial"));
        ASSERT_TRUE(printer.setFontSize(11));
        // The queue name and the current milliseconds make the text unique, so the job can be
        // found among those of other tests.
        const QString marker = QStringLiteral("cPrinter %1 %2").arg(q.name).arg(QDateTime::currentMSecsSinceEpoch());
        ASSERT_TRUE(printer.setCurrentX(10));
        ASSERT_TRUE(printer.setCurrentY(10));
        ASSERT_TRUE(printer.printLine(marker));
        // Taken before endDoc, so only jobs sent from then on are matched.
        const QDateTime sent = QDateTime::currentDateTime();
        ASSERT_TRUE(printer.endDoc());
        rotations << printer.landscapeRotation();

        const auto job = printedpage::waitForJob(q.name, marker, sent);
        ASSERT_TRUE(job) << "the printer did not get the page";
        EXPECT_EQ(job->state, "completed");
        // In hundredths of a millimetre: 11000 by 22000 is the 110 by 220 mm envelope, and 21000
        // by 29700 is 210 by 297 mm.
        EXPECT_EQ(job->mediaSize(), paper == 27 ? QSize(11000, 22000) : QSize(21000, 29700));
        EXPECT_EQ(job->mediaSource(), source);
        // Landscape, turned onto the paper the way the printer turns pages.
        EXPECT_EQ(job->page.turn, printer.landscapeRotation() == 270 ? 1 : -1);
        EXPECT_NEAR(job->page.paper.width(), paperMm.width(), 0.2);
        EXPECT_NEAR(job->page.paper.height(), paperMm.height(), 0.2);
        // From the corner of the printable area: the test printers keep 5 mm.
        const auto line = job->page.line(marker);
        ASSERT_TRUE(line);
        // The 10 mm position plus the 5 mm margin gives 15 mm on both axes.
        EXPECT_NEAR(line->box.left(), 15, 0.3);
        EXPECT_NEAR(line->box.top(), 15, 0.3);
    }
    EXPECT_EQ(rotations, QSet<int>({90, 270}));
}

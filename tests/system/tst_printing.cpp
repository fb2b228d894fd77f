/*
 * Checks how the program's numeric paper bin and paper size codes map to and from IPP media
 * sources and media names, and how a PPD's page sizes and imageable areas become media names and
 * margins. It also checks the IPP option strings built for a job. Against the test CUPS server, it
 * checks the queue listing, printer capabilities, the user's lpoptions defaults and job refusals.
 * When CUPS_SERVER points at a dead port or at a server that never answers, every call must come
 * back empty or failed. The pure mappings use plain TEST. The server tests use the CupsTest
 * fixture, whose `queues` lists the test queues.
 */
#include "system/printJob.h"
#include "system/printMedia.h"
#include "system/printerInfo.h"
#include "system/printing.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/CupsTestServer.h"
#include "common/PaperSizes.h"
#include "common/QtPrint.h"

// Its own namespace: the namespaces this file opens stay in it.
namespace printingTests {

using namespace printing;
using namespace printMedia;
using namespace printJob;

// --- paper bins <-> media sources -------------------------------------------

TEST(PaperBinCodes, SourcesMapToWindowsBinCodes)
{
    // Sources of no fixed meaning are numbered from 256 in the printer's order,
    // whatever known sources stand between them.
    const QStringList printer{"auto", "tray-1", "manual", "by-pass-tray", "top", "tray-2", "large-capacity"};
    // Known keywords have fixed codes whether or not the printer lists them: top shares 1 with
    // upper, and bottom would share 2 with lower. The driver sources tray-1, by-pass-tray and
    // tray-2 get 256, 257 and 258 in list order; the auto, manual and top between them take no
    // number. tray-9 is not in the list and the empty name is no source, so both give 0.
    const struct
    {
        const char* source;
        int code;
    } cases[] = {
        {"upper", 1},    {"top", 1},           {"lower", 2},  {"bottom", 2},         {"middle", 3},
        {"manual", 4},   {"envelope", 5},      {"auto", 7},   {"tractor", 8},        {"large-capacity", 11},
        {"tray-1", 256}, {"by-pass-tray", 257}, {"tray-2", 258}, {"tray-9", 0},       {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(binCodeForSource(QString::fromLatin1(c.source), printer), c.code) << c.source;
}

TEST(PaperBinCodes, CodesMapBackToThePrintersOwnSources)
{
    const QStringList printer{"tray-1", "auto", "upper", "lower", "tray-2", "manual"};
    // Every listed source comes back from its own code. For example, tray-2 is the second driver
    // source after tray-1, so it gets 257, and 257 gives tray-2 again.
    for (const QString& s : printer)
        EXPECT_EQ(sourceForBinCode(binCodeForSource(s, printer), printer), s);

    EXPECT_EQ(sourceForBinCode(1, printer), "upper"); // the printer's own word for the upper tray
    EXPECT_EQ(sourceForBinCode(5, printer), "");      // no envelope feeder
    EXPECT_EQ(sourceForBinCode(258, printer), "");    // only two driver sources
    EXPECT_EQ(sourceForBinCode(0, printer), "");
    // With a printer that says "top", code 1 finds that word rather than "upper".
    EXPECT_EQ(sourceForBinCode(1, {"top"}), "top");
}

TEST(PaperBinCodes, PpdInputSlotsBecomeIppKeywords)
{
    // TrayN becomes tray-N for any number, and CamelCase words are split by hyphens. Upper and
    // Lower become top and bottom, MultipurposeTray joins ByPassTray as by-pass-tray, and Cassette
    // becomes main.
    const struct
    {
        const char* slot;
        const char* source;
    } cases[] = {
        {"Auto", "auto"},           {"Tray1", "tray-1"},         {"Tray10", "tray-10"},
        {"LargeCapacity", "large-capacity"}, {"ByPassTray", "by-pass-tray"}, {"Upper", "top"},
        {"Lower", "bottom"},        {"Middle", "middle"},        {"Manual", "manual"},
        {"Envelope", "envelope"},   {"MultipurposeTray", "by-pass-tray"}, {"Cassette", "main"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sourceForInputSlot(QString::fromLatin1(c.slot)), QString::fromLatin1(c.source)) << c.slot;
}

// --- paper sizes -------------------------------------------------------------

TEST(PaperSizes, CodesAndMediaNamesMeetBySize)
{
    // The media names of every size in the table, standing for a printer that offers them all.
    QStringList all;
    for (const auto& p : papersizes::kAll)
        all << QString::fromLatin1(p.media);
    // Each table entry must round-trip. Its code gives a non-empty size, the media name chosen
    // from all names is its own, and that name gives the code back.
    for (const auto& p : papersizes::kAll) {
        SCOPED_TRACE(p.media);
        EXPECT_FALSE(paperSize(p.code).isEmpty());
        EXPECT_EQ(mediaForPaperSize(p.code, all), QString::fromLatin1(p.media));
        EXPECT_EQ(paperCodeForMedia(QString::fromLatin1(p.media)), p.code);
    }
    // Code 27 and iso_dl_110x220mm meet at 110 x 220 mm, which is 11000 x 22000.
    EXPECT_EQ(paperSize(27), QSize(11000, 22000));
    EXPECT_EQ(mediaSize("iso_dl_110x220mm"), QSize(11000, 22000));
    // Qt and CUPS differ on #10 by a few hundredths of a millimetre: the
    // same paper all the same.
    EXPECT_NE(paperSize(20), mediaSize("na_number-10_4.125x9.5in"));

    // A printer's own names for a size are its own; sizes it lacks are refused.
    EXPECT_EQ(mediaForPaperSize(27, {"na_letter_8.5x11in", "env_dl_110x220mm"}), "env_dl_110x220mm");
    // Neither list has a 110 x 220 size, so code 27 finds nothing; the empty list finds nothing
    // either. Codes absent from the table give an empty name, and media names without a table code
    // give 0.
    EXPECT_EQ(mediaForPaperSize(27, {"iso_a4_210x297mm", "na_letter_8.5x11in"}), "");
    EXPECT_EQ(mediaForPaperSize(27, {}), "");
    for (const int unknown : {0, -1, 9999})
        EXPECT_EQ(mediaForPaperSize(unknown, all), "") << unknown;
    EXPECT_EQ(paperCodeForMedia("custom_200x200mm"), 0);
    EXPECT_EQ(paperCodeForMedia("not a size"), 0);
}

TEST(PaperSizes, ACustomRangeTakesTheSizesInsideIt)
{
    // With no named DL size, custom_min and custom_max give a range of 3 x 5 in up to 8.5 x 14 in.
    // DL (about 4.33 x 8.66 in) and #10 (4.125 x 9.5 in) lie inside it, so their standard names
    // are returned.
    const QStringList printer{"iso_a4_210x297mm", "custom_min_3x5in", "custom_max_8.5x14in"};
    EXPECT_EQ(mediaForPaperSize(27, printer), "iso_dl_110x220mm");
    EXPECT_EQ(mediaForPaperSize(20, printer), "na_number-10_4.125x9.5in");
    EXPECT_EQ(mediaForPaperSize(30, printer), "") << "C4 is 229 mm wide, wider than 8.5 in";
    EXPECT_EQ(mediaForPaperSize(38, {"custom_min_4x6in", "custom_max_8.5x14in"}), "") << "3 5/8 in is too narrow";
}

TEST(PaperSizes, MarginsOfASizeFromThePrintersList)
{
    // marginsFor matches the asked size against the list, in either orientation. When nothing
    // matches, it returns the fallback's margins with the asked size in place of the fallback's
    // empty one.
    const QList<MediaMargins> list{{QSize(21000, 29700), 400, 300, 200, 100}, {QSize(11000, 22000), 500, 500, 500, 500}};
    const MediaMargins fallback{QSize(), 1, 2, 3, 4};
    EXPECT_EQ(marginsFor(QSize(21000, 29700), list, fallback), list[0]);
    EXPECT_EQ(marginsFor(QSize(22000, 11000), list, fallback), list[1]) << "either way up";
    EXPECT_EQ(marginsFor(QSize(16200, 22900), list, fallback), (MediaMargins{QSize(16200, 22900), 1, 2, 3, 4}));
}

TEST(PaperSizes, APpdsPageSizesAndImageableAreas)
{
    // Odd has a PageSize and a PaperDimension but no ImageableArea, so it gets a media name
    // without margins.
    const QByteArray ppd = R"(*PPD-Adobe: "4.3"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: EnvDL
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize EnvDL/Envelope DL: "<</PageSize[312 624]>>setpagedevice"
*PageSize Odd/Odd size: "<</PageSize[300 400]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: EnvDL
*ImageableArea A4/A4: "18 36 577 824"
*ImageableArea EnvDL/Envelope DL: "14.17 14.17 297.64 609.45"
*PaperDimension A4/A4: "595 842"
*PaperDimension EnvDL/Envelope DL: "311.81 623.62"
*PaperDimension Odd/Odd size: "300 400"
)";
    const PpdPaper paper = ppdPaper(ppd);
    ASSERT_EQ(paper.media.size(), 3);
    EXPECT_EQ(paper.media[0], "iso_a4_210x297mm");
    EXPECT_EQ(paper.media[1], "iso_dl_110x220mm");
    // No standard name fits 300 x 400 pt, so a generated one is used: 300 pt is 105.83 mm and 400
    // pt is 141.11 mm, which give 10583 x 14111.
    EXPECT_EQ(mediaSize(paper.media[2]), QSize(10583, 14111)) << paper.media[2].toStdString();
    // DefaultPageSize EnvDL becomes its media name too.
    EXPECT_EQ(paper.defaultMedia, "iso_dl_110x220mm");
    ASSERT_EQ(paper.margins.size(), 2) << "Odd has no imageable area";
    // Left, bottom from the lower corner; right and top from the far edges.
    const MediaMargins a4 = paper.margins[0];
    // The size comes from the PaperDimension, not the nominal A4. 595 pt is 209.90 mm and 842 pt
    // is 297.04 mm, hence 20990 x 29704.
    EXPECT_EQ(a4.size, QSize(20990, 29704));
    // The ImageableArea is 18 36 577 824. Left 18 pt gives 635 and bottom 36 pt gives 1270. Right
    // is 595 - 577 = 18 pt and top is 842 - 824 = 18 pt, so both give 635.
    EXPECT_EQ(a4.left, 635);
    EXPECT_EQ(a4.bottom, 1270);
    EXPECT_EQ(a4.right, 635);
    EXPECT_EQ(a4.top, 635);
    // EnvDL's 14.17 pt is 499.9 hundredths of a millimetre, rounded to 500.
    EXPECT_EQ(paper.margins[1].left, 500);
    EXPECT_EQ(paper.margins[1].top, 500);
}

TEST(Jobs, OptionsSetMediaSourceAndOrientationExplicitly)
{
    using Options = QList<QPair<QByteArray, QByteArray>>;
    // media-col carries the size in hundredths of a millimetre, plus media-source when one is set.
    // orientation-requested and print-scaling=none follow in that order. An empty source drops
    // only media-source from the collection.
    JobOptions o;
    o.mediaSize = QSize(11000, 22000);
    o.mediaSource = "manual";
    o.orientation = 5;
    EXPECT_EQ(jobOptionStrings(o), (Options{{"media-col", "{media-size={x-dimension=11000 y-dimension=22000} media-source=manual}"},
                                            {"orientation-requested", "5"},
                                            {"print-scaling", "none"}}));
    o.mediaSource.clear();
    o.orientation = 4;
    EXPECT_EQ(jobOptionStrings(o), (Options{{"media-col", "{media-size={x-dimension=11000 y-dimension=22000}}"},
                                            {"orientation-requested", "4"},
                                            {"print-scaling", "none"}}));
}

// --- against the test CUPS server ------------------------------------------

using PrintingCups = cupstest::CupsTest;

TEST_F(PrintingCups, ListsTheQueuesInTheServersOrderWithTheirDeviceUris)
{
    // The expected list is built from the fixture's queues in their order. installedPrinters,
    // printerList and defaultPrinterName must all agree with it.
    QList<PrinterEntry> expected;
    for (const auto& q : queues)
        expected << PrinterEntry{q.name, q.deviceUri};
    EXPECT_EQ(installedPrinters(), expected);

    const PrinterList list = printerList();
    EXPECT_EQ(list.printers, expected);
    EXPECT_EQ(list.defaultName, cupstest::defaultQueue());
    EXPECT_EQ(defaultPrinterName(), cupstest::defaultQueue());
}

TEST_F(PrintingCups, CapabilitiesAgreeWithWhatEachPrinterSaysOfItself)
{
    // Gathers each printer's landscape preference so that the end can check that both 4 and 5
    // occur.
    QSet<int> preferences;
    for (const auto& q : queues) {
        SCOPED_TRACE(q.name.toStdString());
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        const PrinterCaps caps = capabilities(q.name);
        ASSERT_TRUE(caps.ok);
        // Sources must match the device's in order. Supported media are compared as sets, where
        // order does not count.
        EXPECT_EQ(caps.mediaSources, device.sources);
        EXPECT_EQ(caps.defaultMediaSource, device.defaultSource);
        EXPECT_EQ(QSet<QString>(caps.mediaSupported.begin(), caps.mediaSupported.end()),
                  QSet<QString>(device.media.begin(), device.media.end()));
        EXPECT_EQ(caps.landscapePreference, device.landscapePreference);
        preferences << caps.landscapePreference;
        // The default media must be the device's own media-default attribute, read from it over
        // IPP.
        EXPECT_EQ(caps.defaultMedia, cupstest::ippAttributes(q.deviceUri).value("media-default"));
        // Every size with its printable area (the test printers keep 5 mm);
        // the ends of a custom-size range are no sizes of their own.
        for (const QString& media : device.media) {
            if (media.startsWith(QLatin1String("custom_")))
                continue;
            // If a size were missing from caps.mediaMargins, the fallback given here would come
            // back, not 500 on each side.
            const MediaMargins m = marginsFor(mediaSize(media), caps.mediaMargins, MediaMargins{});
            EXPECT_EQ(m, (MediaMargins{mediaSize(media), 500, 500, 500, 500})) << media.toStdString();
        }
    }
    // The test printers must cover both ways of turning a page.
    EXPECT_TRUE(preferences.contains(4) && preferences.contains(5))
        << "the test server should have printers preferring landscape (4) and reverse landscape (5)";
}

TEST_F(PrintingCups, UnknownPrinterCannotBeAsked)
{
    // An empty printer name is refused just like an unknown one.
    EXPECT_FALSE(capabilities("no-such-printer").ok);
    EXPECT_FALSE(capabilities("").ok);
}

TEST_F(PrintingCups, UsersDefaultSourceWinsOverThePrinters)
{
    // A printer with a source other than its default to choose.
    QString printer, other;
    // Looks for a queue with a non-default source whose name holds a hyphen, so that its PPD
    // InputSlot spelling differs from the IPP one. Within the first queue that has one, the last
    // such source is kept.
    QStringList sources;
    for (const auto& q : queues) {
        const cupstest::DeviceFacts f = cupstest::deviceFacts(q.deviceUri);
        for (const QString& s : f.sources)
            if (s != f.defaultSource && s.contains(QLatin1Char('-'))) {
                printer = q.name;
                other = s;
            }
        if (!printer.isEmpty())
            break;
    }
    if (printer.isEmpty())
        GTEST_SKIP() << "no test printer has a second source with a compound name";

    // The user's defaults as lpoptions writes them, both as an IPP option and
    // as the PPD's InputSlot choice ("tray-2" -> "Tray2").
    QString slot;
    // Each hyphen-separated part is capitalised and the parts are joined: "by-pass-tray" gives
    // "ByPassTray".
    for (const QString& part : other.split(QLatin1Char('-')))
        slot += part.left(1).toUpper() + part.mid(1);
    const QStringList options{"media-source=" + other, "InputSlot=" + slot};
    // Each form of the default is tried in its own temporary HOME, so each lpoptions file is read
    // on its own and the running user's file is not involved.
    for (const QString& option : options) {
        SCOPED_TRACE(option.toStdString());
        QTemporaryDir home;
        QDir(home.path()).mkpath(".cups");
        QFile f(home.filePath(".cups/lpoptions"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("Dest %1 %2\n").arg(printer, option).toUtf8());
        f.close();

        PrinterCaps caps;
        // HOME points libcups at the temporary .cups/lpoptions for this one call.
        cupstest::withCupsEnvironment({{"HOME", QFile::encodeName(home.path())}},
                                      [&] { caps = capabilities(printer); });
        ASSERT_TRUE(caps.ok);
        EXPECT_EQ(caps.defaultMediaSource, other);
    }
}

TEST_F(PrintingCups, AJobForAnUnknownQueueIsRefused)
{
    JobOptions o;
    o.mediaSize = QSize(21000, 29700);
    // The server answers and refuses the unknown queue, which must be PrinterGone, not
    // ServerUnreachable.
    const Submission s = submitPdf("no-such-printer", "Envolo", "%PDF-1.4\n", o);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.failure, Failure::PrinterGone);
    EXPECT_FALSE(s.detail.isEmpty()) << "the server's reason, for the log";
}

// A server that is gone, and one that takes the connection and never
// answers: the job fails as unreachable instead of waiting for ever.
TEST(PrintingNoServer, AJobGivesUpOnAServerThatDoesNotAnswer)
{
    const cupstest::SilentServer silent;
    // Nothing listens on port 9 of loopback, so that connection is refused. The silent server
    // accepts the connection and then says nothing. Both must end in the same failure.
    for (const QByteArray& server : {QByteArray("127.0.0.1:9"), silent.address()}) {
        SCOPED_TRACE(server.toStdString());
        Submission s;
        cupstest::withCupsEnvironment({{"CUPS_SERVER", server}}, [&] {
            s = submitPdf("Envelopes", "Envolo", "%PDF-1.4\n", JobOptions{});
        });
        EXPECT_EQ(s.failure, Failure::ServerUnreachable);
    }
}

// A server that is gone (port 9 has nobody listening on loopback), and one
// that takes the connection and never answers: nothing is listed or asked,
// and the calls come back instead of waiting for ever.
TEST(PrintingNoServer, NothingIsListedWhenCupsCannotBeReached)
{
    const cupstest::SilentServer silent;
    for (const QByteArray& server : {QByteArray("127.0.0.1:9"), silent.address()}) {
        SCOPED_TRACE(server.toStdString());
        // Each result starts filled or ok, so the checks show that every call cleared its result
        // rather than leaving it untouched.
        PrinterList list{{{"x", "y"}}, "x"};
        PrinterCaps caps;
        caps.ok = true;
        printerInfo::Description description;
        cupstest::withCupsEnvironment({{"CUPS_SERVER", server}}, [&] {
            list = printerList();
            caps = capabilities("Envelopes");
            description = printerInfo::describe("Envelopes", {"auto"});
        });
        EXPECT_TRUE(list.printers.isEmpty());
        EXPECT_TRUE(list.defaultName.isEmpty());
        EXPECT_FALSE(caps.ok);
        EXPECT_FALSE(description.ok);
    }
}

} // namespace printingTests

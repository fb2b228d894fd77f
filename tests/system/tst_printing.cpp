#include "system/printing.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/CupsTestServer.h"

using namespace printing;

// --- paper bins <-> media sources -------------------------------------------

TEST(PaperBinCodes, SourcesMapToWindowsBinCodes)
{
    // Sources of no fixed meaning are numbered from 256 in the printer's order,
    // whatever known sources stand between them.
    const QStringList printer{"auto", "tray-1", "manual", "by-pass-tray", "top", "tray-2", "large-capacity"};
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
    for (const QString& s : printer)
        EXPECT_EQ(sourceForBinCode(binCodeForSource(s, printer), printer), s);

    EXPECT_EQ(sourceForBinCode(1, printer), "upper"); // the printer's own word for the upper tray
    EXPECT_EQ(sourceForBinCode(5, printer), "");      // no envelope feeder
    EXPECT_EQ(sourceForBinCode(258, printer), "");    // only two driver sources
    EXPECT_EQ(sourceForBinCode(0, printer), "");
    EXPECT_EQ(sourceForBinCode(1, {"top"}), "top");
}

TEST(PaperBinCodes, PpdInputSlotsBecomeIppKeywords)
{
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

// --- against the test CUPS server ------------------------------------------

class PrintingCups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString reason = cupstest::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        queues = cupstest::queues();
    }
    QList<cupstest::Queue> queues;
};

TEST_F(PrintingCups, ListsTheQueuesInTheServersOrderWithTheirDeviceUris)
{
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
    QSet<int> preferences;
    for (const auto& q : queues) {
        SCOPED_TRACE(q.name.toStdString());
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        const PrinterCaps caps = capabilities(q.name);
        ASSERT_TRUE(caps.ok);
        EXPECT_EQ(caps.mediaSources, device.sources);
        EXPECT_EQ(caps.defaultMediaSource, device.defaultSource);
        EXPECT_EQ(QSet<QString>(caps.mediaSupported.begin(), caps.mediaSupported.end()),
                  QSet<QString>(device.media.begin(), device.media.end()));
        EXPECT_EQ(caps.landscapePreference, device.landscapePreference);
        preferences << caps.landscapePreference;
    }
    // The test printers must cover both ways of turning a page.
    EXPECT_TRUE(preferences.contains(4) && preferences.contains(5))
        << "the test server should have printers preferring landscape (4) and reverse landscape (5)";
}

TEST_F(PrintingCups, UnknownPrinterCannotBeAsked)
{
    EXPECT_FALSE(capabilities("no-such-printer").ok);
    EXPECT_FALSE(capabilities("").ok);
}

TEST_F(PrintingCups, UsersDefaultSourceWinsOverThePrinters)
{
    // A printer with a source other than its default to choose.
    QString printer, other;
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
    for (const QString& part : other.split(QLatin1Char('-')))
        slot += part.left(1).toUpper() + part.mid(1);
    const QStringList options{"media-source=" + other, "InputSlot=" + slot};
    for (const QString& option : options) {
        SCOPED_TRACE(option.toStdString());
        QTemporaryDir home;
        QDir(home.path()).mkpath(".cups");
        QFile f(home.filePath(".cups/lpoptions"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("Dest %1 %2\n").arg(printer, option).toUtf8());
        f.close();

        PrinterCaps caps;
        cupstest::withCupsEnvironment({{"HOME", QFile::encodeName(home.path())}},
                                      [&] { caps = capabilities(printer); });
        ASSERT_TRUE(caps.ok);
        EXPECT_EQ(caps.defaultMediaSource, other);
    }
}

TEST(PrintingNoServer, NothingIsListedWhenCupsCannotBeReached)
{
    PrinterList list{{{"x", "y"}}, "x"};
    PrinterCaps caps;
    caps.ok = true;
    // Port 9 (discard) has nobody listening on loopback.
    cupstest::withCupsEnvironment({{"CUPS_SERVER", "127.0.0.1:9"}}, [&] {
        list = printerList();
        caps = capabilities("Envelopes");
    });
    EXPECT_TRUE(list.printers.isEmpty());
    EXPECT_TRUE(list.defaultName.isEmpty());
    EXPECT_FALSE(caps.ok);
}

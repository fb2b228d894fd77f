#include "platform/cPrinter.h"

#include <QSet>

#include <gtest/gtest.h>

#include "common/CupsTestServer.h"

class cPrinterCups : public ::testing::Test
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

TEST_F(cPrinterCups, StartsOnTheSystemsDefaultPrinter)
{
    cPrinter printer;
    ASSERT_EQ(printer.printers().size(), queues.size());
    ASSERT_TRUE(printer.hasCurrent());
    const QString def = cupstest::defaultQueue();
    EXPECT_EQ(printer.deviceName(), def);
    for (const auto& q : queues) {
        if (q.name == def) {
            EXPECT_EQ(printer.port(), q.deviceUri);
        }
    }
}

TEST_F(cPrinterCups, SetCurrentTakesOnlyTheExactDeviceName)
{
    cPrinter printer;
    const cupstest::Queue last = queues.last();
    ASSERT_TRUE(printer.setCurrent(last.name));
    EXPECT_EQ(printer.deviceName(), last.name);
    EXPECT_EQ(printer.port(), last.deviceUri);

    // CUPS itself ignores case in queue names; choosing a printer does not.
    const QString first = queues.first().name;
    for (const QString& wrong : {first.toUpper(), first.toLower(), first + " ", QStringLiteral("no-such-printer")}) {
        if (wrong == first)
            continue;
        EXPECT_FALSE(printer.setCurrent(wrong)) << wrong.toStdString();
        EXPECT_EQ(printer.deviceName(), last.name);
    }
}

TEST_F(cPrinterCups, EachPrintersBinAndRotationComeFromThePrinter)
{
    cPrinter printer;
    QSet<int> rotations;
    for (const auto& q : queues) {
        SCOPED_TRACE(q.name.toStdString());
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        ASSERT_TRUE(printer.setCurrent(q.name));

        int bin = -1;
        ASSERT_TRUE(printer.paperBin(bin));
        EXPECT_EQ(bin, printing::binCodeForSource(device.defaultSource, device.sources));
        EXPECT_NE(bin, 0);
        EXPECT_EQ(printer.paperSource(), device.defaultSource);

        const int rotation = printer.landscapeRotation();
        EXPECT_EQ(rotation, device.landscapePreference == 5 ? 270 : 90);
        rotations << rotation;
    }
    EXPECT_EQ(rotations, QSet<int>({90, 270})) << "the test printers should turn landscape pages both ways";
}

TEST_F(cPrinterCups, ChosenBinIsKeptUntilAnotherPrinterIsChosen)
{
    cPrinter printer;
    const QString name = printer.deviceName();
    int original = 0;
    ASSERT_TRUE(printer.paperBin(original));
    const QStringList sources = printer.currentCaps().mediaSources;

    // A bin the printer has other than its default, then a driver code it lacks.
    QString other;
    for (const QString& s : sources)
        if (printing::binCodeForSource(s, sources) != original)
            other = s;
    ASSERT_FALSE(other.isEmpty()) << "the default printer should have more than one source";
    const int chosen = printing::binCodeForSource(other, sources);
    for (const int code : {chosen, 260}) {
        ASSERT_TRUE(printer.setPaperBin(code));
        int bin = 0;
        ASSERT_TRUE(printer.paperBin(bin));
        EXPECT_EQ(bin, code);
    }
    EXPECT_EQ(printer.paperSource(), "") << "no source of the printer has code 260";
    ASSERT_TRUE(printer.setPaperBin(chosen));
    EXPECT_EQ(printer.paperSource(), other);

    // Choosing the printer again starts from its own default.
    ASSERT_TRUE(printer.setCurrent(name));
    int bin = 0;
    ASSERT_TRUE(printer.paperBin(bin));
    EXPECT_EQ(bin, original);
}

TEST(cPrinterNoServer, WithoutPrintersEveryOperationFails)
{
    cupstest::withCupsEnvironment({{"CUPS_SERVER", "127.0.0.1:9"}}, [] {
        cPrinter printer;
        EXPECT_TRUE(printer.printers().isEmpty());
        EXPECT_FALSE(printer.hasCurrent());
        EXPECT_EQ(printer.deviceName(), "");
        EXPECT_EQ(printer.port(), "");
        int bin = 0;
        EXPECT_FALSE(printer.paperBin(bin));
        EXPECT_FALSE(printer.setPaperBin(5));
        EXPECT_EQ(printer.landscapeRotation(), -1);
        EXPECT_FALSE(printer.setCurrent("Envelopes"));
    });
}

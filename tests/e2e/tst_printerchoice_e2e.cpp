#include "ProgramRun.h"
#include "Screen.h"
#include "common/CupsTestServer.h"
#include "common/PrintedPage.h"
#include "common/TempFolder.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include "system/printing.h"

// The printer choice as a user makes it: a click on "Changer d'imprimante ou
// de bac d'alimentation", the explanation answered, a printer and its paper
// source picked in the print-setup dialog with the keyboard; then what the
// settings file holds and the source an envelope printed next comes out of.
namespace {

using namespace screen;

// The printer button shares its mnemonic with "Imprimer", so it is clicked:
// it lies at (960, 1080) twips in the printer frame, itself 120 twips down.
const QPoint kTvxImprimante((960 + 3735 / 2) / 15, (120 + 1080 + 495 / 2) / 15);

bool clickAt(ProgramRun& run, QPoint at)
{
    const int menuBar = run.windowSize().height() - kClientHeight;
    return run.click(at.x(), menuBar + at.y());
}

QStringList repeat(const QString& key, int times)
{
    QStringList keys;
    for (int i = 0; i < times; ++i)
        keys << key;
    return keys;
}

class PrinterChoiceE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (ProgramRun::display().isEmpty())
            GTEST_SKIP() << "Xvfb could not start";
        const QString reason = cupstest::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
    }
    QStringList lines() const
    {
        return folder.readText(QStringLiteral("Envolo.ini")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool waitForLine(const QString& prefix, int msecs = 10000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < msecs) {
            for (const QString& line : lines())
                if (line.startsWith(prefix))
                    return true;
            QThread::msleep(100);
        }
        return false;
    }
    void quit(ProgramRun& run)
    {
        ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
        ASSERT_TRUE(run.waitForExit()) << "the program did not quit: " << run.status().toStdString();
    }

    TempFolder folder;
};

} // namespace

TEST_F(PrinterChoiceE2E, ChoosingAPrinterAndBinIsRememberedAcrossRuns)
{
    // A printer that turns pages the other way if there is one, and its last source.
    const QList<cupstest::Queue> queues = cupstest::queues();
    int printerIndex = int(queues.size()) - 1;
    for (int i = 0; i < queues.size(); ++i)
        if (cupstest::deviceFacts(queues[i].deviceUri).landscapePreference == 5)
            printerIndex = i;
    const cupstest::Queue target = queues[printerIndex];
    const cupstest::DeviceFacts device = cupstest::deviceFacts(target.deviceUri);
    ASSERT_FALSE(device.sources.isEmpty());
    const int sourceIndex = int(device.sources.size()) - 1;
    const int code = printing::binCodeForSource(device.sources.last(), device.sources);

    {
        ProgramRun run(folder.path());
        ASSERT_TRUE(run.waitForWindow()) << run.status().toStdString();
        ASSERT_TRUE(clickAt(run, kTvxImprimante));
        const QString box = run.waitForWindowNamed(QStringLiteral("Envolo"));
        ASSERT_FALSE(box.isEmpty()) << "the explanation did not open";
        ASSERT_TRUE(run.sendKeys(QStringLiteral("Return"), box));

        const QString dialog = run.waitForWindowNamed(QStringLiteral("Configuration de l'impression"));
        ASSERT_FALSE(dialog.isEmpty()) << "the print-setup dialog did not open";
        // The printer list has the focus; "Alimentation" is reached by its mnemonic.
        QStringList keys{QStringLiteral("Home")};
        keys << repeat(QStringLiteral("Down"), printerIndex) << QStringLiteral("alt+a") << QStringLiteral("Home")
             << repeat(QStringLiteral("Down"), sourceIndex) << QStringLiteral("Return");
        ASSERT_TRUE(run.sendKeys(keys, dialog));
        ASSERT_TRUE(waitForLine(QStringLiteral("PaperBin="))) << "nothing written after the choice";
        EXPECT_EQ(lines(), (QStringList{QStringLiteral("[Défaut]"), QStringLiteral("Imprimante=") + target.name,
                                        QStringLiteral("PaperBin=") + QString::number(code)}));

        // An envelope printed now goes out of the chosen source.
        const QString marker = QString::number(QDateTime::currentMSecsSinceEpoch());
        const QDateTime sent = QDateTime::currentDateTime();
        ASSERT_TRUE(clickAt(run, kTxtDestinataire));
        ASSERT_TRUE(run.typeText(QStringLiteral("Madame Alice Martin\nRef ") + marker));
        ASSERT_TRUE(clickAt(run, kCmdImprimer));
        const auto job = printedpage::waitForJob(target.name, marker, sent);
        ASSERT_TRUE(job) << "the printer did not get the envelope";
        EXPECT_EQ(job->mediaSource(), device.sources.last());
        quit(run);
    }
    EXPECT_TRUE(lines().contains(QStringLiteral("Imprimante=") + target.name));
    EXPECT_TRUE(lines().contains(QStringLiteral("PaperBin=") + QString::number(code)));

    // The next run restores the choice and, quitting, leaves both keys as they are.
    {
        ProgramRun run(folder.path());
        ASSERT_TRUE(run.waitForWindow()) << run.status().toStdString();
        quit(run);
    }
    const QStringList after = lines();
    EXPECT_EQ(after.mid(0, 3), (QStringList{QStringLiteral("[Défaut]"), QStringLiteral("Imprimante=") + target.name,
                                            QStringLiteral("PaperBin=") + QString::number(code)}));
}

TEST_F(PrinterChoiceE2E, AnnulerInTheExplanationWritesNothing)
{
    ProgramRun run(folder.path());
    ASSERT_TRUE(run.waitForWindow()) << run.status().toStdString();
    ASSERT_TRUE(clickAt(run, kTvxImprimante));
    const QString box = run.waitForWindowNamed(QStringLiteral("Envolo"));
    ASSERT_FALSE(box.isEmpty()) << "the explanation did not open";
    ASSERT_TRUE(run.sendKeys(QStringLiteral("Escape"), box));
    EXPECT_TRUE(run.waitForWindowNamed(QStringLiteral("Configuration de l'impression"), 1500).isEmpty());
    quit(run);
    EXPECT_EQ(lines().filter(QStringLiteral("Imprimante")).size(), 0);
    EXPECT_EQ(lines().filter(QStringLiteral("PaperBin")).size(), 0);
}

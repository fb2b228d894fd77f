#include "ProgramRun.h"
#include "common/CupsTestServer.h"
#include "common/TempFolder.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include "system/printing.h"

// The printer choice as a user makes it: a click on "Changer d'imprimante ou
// de bac d'alimentation", the explanation answered, a printer and its paper
// source picked in the print-setup dialog with the keyboard; then what the
// settings file holds.
namespace {

// The visible windows with exactly this title, other than those given.
QString waitForWindowTitled(const QString& title, const QStringList& except = {}, int msecs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < msecs) {
        const QString ids = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"),
                                                                  QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                                  QLatin1Char('^') + title + QLatin1Char('$')});
        for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!except.contains(id))
                return id;
        QThread::msleep(100);
    }
    return QString();
}

bool keysTo(const QString& window, const QStringList& keys)
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}, 5000, &ok);
    if (!ok)
        return false;
    runTool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys,
            10000, &ok);
    return ok;
}

// The printer button has a mnemonic it shares with "Imprimer", so it is clicked.
// The central area is 652 x 552 pixels under the menu bar; the button lies at
// (64, 80), 249 x 33 pixels, in it.
bool clickPrinterButton(const QString& window)
{
    const QString geometry = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window});
    static const QRegularExpression re(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
    const QRegularExpressionMatch m = re.match(geometry);
    if (!m.hasMatch())
        return false;
    const int menuBar = m.captured(2).toInt() - 552;
    bool ok = false;
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(64 + 124),
             QString::number(menuBar + 80 + 16), QStringLiteral("click"), QStringLiteral("1")},
            5000, &ok);
    return ok;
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
        ASSERT_TRUE(clickPrinterButton(run.windowId()));
        const QString box = waitForWindowTitled(QStringLiteral("Envolo"), {run.windowId()});
        ASSERT_FALSE(box.isEmpty()) << "the explanation did not open";
        ASSERT_TRUE(keysTo(box, {QStringLiteral("Return")}));

        const QString dialog = waitForWindowTitled(QStringLiteral("Configuration de l'impression"));
        ASSERT_FALSE(dialog.isEmpty()) << "the print-setup dialog did not open";
        // The printer list has the focus; "Alimentation" is reached by its mnemonic.
        QStringList keys{QStringLiteral("Home")};
        keys << repeat(QStringLiteral("Down"), printerIndex) << QStringLiteral("alt+a") << QStringLiteral("Home")
             << repeat(QStringLiteral("Down"), sourceIndex) << QStringLiteral("Return");
        ASSERT_TRUE(keysTo(dialog, keys));
        ASSERT_TRUE(waitForLine(QStringLiteral("PaperBin="))) << "nothing written after the choice";
        EXPECT_EQ(lines(), (QStringList{QStringLiteral("[Défaut]"), QStringLiteral("Imprimante=") + target.name,
                                        QStringLiteral("PaperBin=") + QString::number(code)}));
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
    ASSERT_TRUE(clickPrinterButton(run.windowId()));
    const QString box = waitForWindowTitled(QStringLiteral("Envolo"), {run.windowId()});
    ASSERT_FALSE(box.isEmpty()) << "the explanation did not open";
    ASSERT_TRUE(keysTo(box, {QStringLiteral("Escape")}));
    EXPECT_TRUE(waitForWindowTitled(QStringLiteral("Configuration de l'impression"), {}, 1500).isEmpty());
    quit(run);
    EXPECT_EQ(lines().filter(QStringLiteral("Imprimante")).size(), 0);
    EXPECT_EQ(lines().filter(QStringLiteral("PaperBin")).size(), 0);
}

#include "ProgramRun.h"
#include "common/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QThread>
#include <gtest/gtest.h>

// The built program looks up a town as a user does it: "Codes postaux" from
// the menu, the town typed with its hyphen, "Chercher" clicked; the field
// shows the hyphen as a space and the list the town as addresses write it.
namespace {

const QString kTitle = QStringLiteral("Codes Postaux");
// Places in the postal-code window, in pixels (twips / 15).
const QPoint kTxtCherche((2400 + 3495 / 2) / 15, (840 + 375 / 2) / 15);
const QPoint kCmdCherche((6120 + 1695 / 2) / 15, (840 + 375 / 2) / 15);
const QPoint kCmdQuit((2993 + 2175 / 2) / 15, (5640 + 375 / 2) / 15);

QString screentext(const QStringList& args, bool* ok = nullptr)
{
    return runTool(QCoreApplication::applicationDirPath() + QStringLiteral("/screentext"), args, 15000, ok);
}

bool clickIn(const QString& window, const QPoint& at)
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                                        QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
            5000, &ok);
    return ok;
}

// Whether the window comes to show the text in its list.
bool showsText(const QString& window, const QString& text)
{
    QElapsedTimer waited;
    waited.start();
    do {
        bool found = false;
        screentext({QStringLiteral("find"), window, text}, &found);
        if (found)
            return true;
        QThread::msleep(200);
    } while (waited.elapsed() < 5000);
    return false;
}

} // namespace

TEST(PostalCodesE2E, ATownIsFoundFromTheMenu)
{
    if (ProgramRun::display().isEmpty())
        GTEST_SKIP() << "Xvfb could not start";
    TempFolder folder;
    ASSERT_TRUE(QFile::copy(ProgramRun::built(QStringLiteral("CP.dat")), folder.file(QStringLiteral("CP.dat"))));

    ProgramRun run(folder.path());
    ASSERT_TRUE(run.waitForWindow()) << "the main window did not open: " << run.status().toStdString();
    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+c")));
    const QString window = run.waitForWindowNamed(kTitle);
    ASSERT_FALSE(window.isEmpty()) << "the postal-code window did not open";

    ASSERT_TRUE(clickIn(window, kTxtCherche));
    ASSERT_TRUE(run.typeText(QStringLiteral("saint-malo"), window));
    ASSERT_TRUE(clickIn(window, kCmdCherche));
    EXPECT_TRUE(showsText(window, QStringLiteral("SAINT MALO"))) << "SAINT MALO is not in the list";

    // The field as the search left it, copied out of it.
    ASSERT_TRUE(clickIn(window, kTxtCherche));
    ASSERT_TRUE(run.sendKeys(QStringList{QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}, window));
    EXPECT_EQ(screentext({QStringLiteral("clipboard")}), QStringLiteral("saint malo"));

    ASSERT_TRUE(clickIn(window, kCmdQuit));
    EXPECT_TRUE(run.waitForWindowNamed(kTitle, 1500).isEmpty()) << "Quitter did not close the window";
    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
    EXPECT_TRUE(run.waitForExit()) << run.status().toStdString();
}

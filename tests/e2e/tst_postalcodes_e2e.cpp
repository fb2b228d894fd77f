#include "ProgramRun.h"
#include "Screen.h"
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
using namespace screen;

TEST(PostalCodesE2E, ATownIsFoundFromTheMenu)
{
    if (ProgramRun::display().isEmpty())
        GTEST_SKIP() << "Xvfb could not start";
    TempFolder folder;
    ASSERT_TRUE(QFile::copy(ProgramRun::built(QStringLiteral("CP.dat")), folder.file(QStringLiteral("CP.dat"))));

    ProgramRun run(folder.path());
    ASSERT_TRUE(run.waitForWindow()) << "the main window did not open: " << run.status().toStdString();
    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+c")));
    const QString window = run.waitForWindowNamed(kPostalTitle);
    ASSERT_FALSE(window.isEmpty()) << "the postal-code window did not open";

    ASSERT_TRUE(clickIn(window, kTxtCherche));
    ASSERT_TRUE(run.typeText(QStringLiteral("saint-malo"), window));
    ASSERT_TRUE(clickIn(window, kCmdCherche));
    EXPECT_TRUE(showsText(window, QStringLiteral("ST MALO"))) << "ST MALO is not in the list";

    // The field as the search left it, copied out of it.
    ASSERT_TRUE(clickIn(window, kTxtCherche));
    ASSERT_TRUE(run.sendKeys(QStringList{QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}, window));
    EXPECT_EQ(screentext({QStringLiteral("clipboard")}), QStringLiteral("saint malo"));

    ASSERT_TRUE(clickIn(window, kCmdQuit));
    EXPECT_TRUE(run.waitForWindowNamed(kPostalTitle, 1500).isEmpty()) << "Quitter did not close the window";
    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
    EXPECT_TRUE(run.waitForExit()) << run.status().toStdString();
}

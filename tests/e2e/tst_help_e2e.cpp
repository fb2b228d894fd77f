#include "ProgramRun.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX

// "Aide sur Envolo" on a machine with nothing to show the help with: no
// xdg-open, no browser on the program's PATH. The user is told, in a message
// box the keyboard closes, and the program goes on.
TEST(HelpE2E, WithNoBrowserTheUserIsTold)
{
    if (ProgramRun::display().isEmpty())
        GTEST_SKIP() << "Xvfb could not start";
    TempFolder folder;
    folder.writeText(QStringLiteral("Envolo.html"), QStringLiteral("<html><body>Aide</body></html>"));
    TempFolder emptyPath;
    ProgramRun run(folder.path(), {{QStringLiteral("PATH"), emptyPath.path()},
                                   {QStringLiteral("BROWSER"), QString()},
                                   {QStringLiteral("DEFAULT_BROWSER"), QString()}});
    ASSERT_TRUE(run.waitForWindow()) << "the main window did not open: " << run.status().toStdString();

    ASSERT_TRUE(run.sendKeys(QStringList{QStringLiteral("alt+question"), QStringLiteral("a")}));
    const QString box = run.waitForWindowNamed(QStringLiteral("Envolo"));
    ASSERT_FALSE(box.isEmpty()) << "nothing was said: " << run.status().toStdString();
    ASSERT_TRUE(run.sendKeys(QStringLiteral("Return"), box));
    EXPECT_TRUE(run.waitForWindowNamed(QStringLiteral("Envolo"), 1500).isEmpty()) << "the message stayed open";

    ASSERT_TRUE(run.running());
    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
    EXPECT_TRUE(run.waitForExit()) << "the program did not quit: " << run.status().toStdString();
}

#endif

#include "ProgramRun.h"
#include "Screen.h"
#include "common/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

// Pasting while nothing is on the clipboard, on a display where nobody ever
// copied (a fresh session, or the program that owned the clipboard quit):
// the paste keys, a middle click and the context menu leave the recipient
// block and the postal-code field as they were, and the program running.
namespace {

using namespace screen;

// Every route to paste into the control under the mouse at `at`.
void pasteEveryWay(ProgramRun& run, const QString& window, const QPoint& at)
{
    EXPECT_TRUE(run.sendKeys(QStringList{QStringLiteral("ctrl+v"), QStringLiteral("shift+Insert")}, window));
    EXPECT_TRUE(clickIn(window, at, 2));
    // The context menu, then its paste entry if it were enabled.
    EXPECT_TRUE(clickIn(window, at, 3));
    QThread::msleep(300);
    EXPECT_TRUE(run.sendKeys(QStringLiteral("Escape"), window));
    QThread::msleep(300);
}

} // namespace

TEST(PasteE2E, PastingAnEmptyClipboardChangesNothing)
{
    if (ProgramRun::display().isEmpty())
        GTEST_SKIP() << "Xvfb could not start";
    TempFolder folder;
    ASSERT_TRUE(QFile::copy(ProgramRun::built(QStringLiteral("CP.dat")), folder.file(QStringLiteral("CP.dat"))));
    ASSERT_EQ(screentext({QStringLiteral("clipboard")}), QString()) << "this display's clipboard is not empty";

    ProgramRun run(folder.path(), {{QStringLiteral("HOME"), folder.file(QStringLiteral("home"))}});
    ASSERT_TRUE(run.waitForWindow()) << "the main window did not open: " << run.status().toStdString();
    const int menuBar = run.windowSize().height() - kClientHeight;
    const QPoint box(kTxtDestinataire.x(), menuBar + kTxtDestinataire.y());

    ASSERT_TRUE(clickIn(run.windowId(), box, 1));
    ASSERT_TRUE(run.typeText(QStringLiteral("Jean DUPONT")));
    pasteEveryWay(run, run.windowId(), box);
    ASSERT_TRUE(run.running()) << "the program ended: " << run.status().toStdString();

    // The postal-code window's field, by the same routes.
    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+c")));
    const QString postal = run.waitForWindowNamed(kPostalTitle);
    ASSERT_FALSE(postal.isEmpty()) << "the postal-code window did not open";
    ASSERT_TRUE(clickIn(postal, kTxtCherche, 1));
    ASSERT_TRUE(run.typeText(QStringLiteral("malo"), postal));
    pasteEveryWay(run, postal, kTxtCherche);
    ASSERT_TRUE(run.running()) << "the program ended: " << run.status().toStdString();
    ASSERT_TRUE(run.sendKeys(QStringList{QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}, postal));
    EXPECT_EQ(screentext({QStringLiteral("clipboard")}), QStringLiteral("malo"));
    ASSERT_TRUE(clickIn(postal, kCmdQuit, 1));
    ASSERT_TRUE(run.waitForWindowNamed(kPostalTitle, 1500).isEmpty()) << "Quitter did not close the window";

    // The block holds what was typed, and nothing else.
    ASSERT_TRUE(clickIn(run.windowId(), box, 1));
    ASSERT_TRUE(run.sendKeys(QStringList{QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}));
    EXPECT_EQ(screentext({QStringLiteral("clipboard")}), QStringLiteral("Jean DUPONT"));

    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
    EXPECT_TRUE(run.waitForExit()) << run.status().toStdString();
}

// Five megabytes on one line, copied from another program: the block takes
// its first 1,000 characters at once and the window goes on answering.
TEST(PasteE2E, AHugeLineIsCutAndTheWindowAnswers)
{
    if (ProgramRun::display().isEmpty())
        GTEST_SKIP() << "Xvfb could not start";
    TempFolder folder;
    folder.write("copie.txt", QByteArray(5 * 1024 * 1024, 'a'));
    QProcess owner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), ProgramRun::display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    owner.setProcessEnvironment(env);
    owner.start(QCoreApplication::applicationDirPath() + QStringLiteral("/screentext"),
                {QStringLiteral("offer"), folder.file("copie.txt"), QStringLiteral("60000")});
    ASSERT_TRUE(owner.waitForReadyRead(10000)) << "the clipboard's owner did not start";

    ProgramRun run(folder.path(), {{QStringLiteral("HOME"), folder.file(QStringLiteral("home"))}});
    ASSERT_TRUE(run.waitForWindow()) << "the main window did not open: " << run.status().toStdString();
    const int menuBar = run.windowSize().height() - kClientHeight;
    ASSERT_TRUE(clickIn(run.windowId(), QPoint(kTxtDestinataire.x(), menuBar + kTxtDestinataire.y()), 1));
    QElapsedTimer answered;
    answered.start();
    ASSERT_TRUE(run.sendKeys(QStringLiteral("ctrl+v")));
    // What the block holds, copied back once the window has taken the paste.
    QString copied;
    do {
        QThread::msleep(500);
        ASSERT_TRUE(run.sendKeys(QStringList{QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}));
        copied = screentext({QStringLiteral("clipboard")});
    } while (copied.size() != 1000 && answered.elapsed() < 30000);
    EXPECT_TRUE(copied == QString(1000, u'a')) << "the block holds " << copied.size() << " characters";
    owner.kill();
    owner.waitForFinished();

    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
    EXPECT_TRUE(run.waitForExit()) << run.status().toStdString();
}

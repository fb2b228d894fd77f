/*
 * Runs the built program end to end in a temporary folder, quits it from the keyboard, and checks
 * the settings file it writes at the quit. Every test goes through the fixture. SetUp skips when
 * no display is available. runAndQuit starts the program in the fixture's folder, waits for its
 * window, sends Alt+Q and waits for the exit. keysOf then reads the file back one section at a
 * time. The edge-case and hostile-file tests first put something in the settings file's place, so
 * the program meets it at start and the checks see what the quit made of it.
 */
#include "ProgramRun.h"
#include "common/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

// The program run from a temporary program folder, quit with its Quitter
// button's key, and the settings file it leaves behind.
class SettingsE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty display name means there is no screen for the program's window, so each test is
        // skipped rather than failed.
        if (ProgramRun::display().isEmpty())
            GTEST_SKIP() << "Xvfb could not start";
    }

    // Starts the program, checks its window opens, quits it with Alt+Q.
    void runAndQuit()
    {
        // The run lives only for this call, so the caller reads the settings file after the
        // program has quit.
        ProgramRun run(folder.path());
        ASSERT_TRUE(run.waitForWindow()) << "the main window did not open: " << run.status().toStdString();
        ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
        ASSERT_TRUE(run.waitForExit()) << "the program did not quit: " << run.status().toStdString();
    }
    QStringList lines() const
    {
        // SkipEmptyParts drops blank lines, so the list holds only section headers and key lines.
        return folder.readText(QStringLiteral("Envolo.ini")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList keysOf(const QString& section) const
    {
        // Collects the lines that follow the exact header [section], case included, up to the next
        // header. If a section appears twice, both runs are joined: "[A] x=1 [B] y=2 [A] z=3"
        // gives x=1 and z=3 for A.
        QStringList keys;
        bool inside = false;
        for (const QString& line : lines()) {
            if (line.startsWith(QLatin1Char('[')))
                inside = line == QLatin1Char('[') + section + QLatin1Char(']');
            else if (inside)
                keys << line;
        }
        return keys;
    }

    // gtest builds a new fixture for each TEST_F, so each test gets an empty folder, which the
    // program is run from.
    TempFolder folder;
};

TEST_F(SettingsE2E, FirstStartWritesExactlyTheQuitKeys)
{
    // There is no settings file before this run, so everything checked below was written by the
    // quit alone.
    runAndQuit();
    EXPECT_EQ(keysOf(QStringLiteral("Défaut")), QStringList{QStringLiteral("Enveloppe=0")});
    const QStringList recipient = keysOf(QStringLiteral("Destinataire"));
    // The joined lines go into the failure message, so a wrong count shows what was actually
    // written.
    ASSERT_EQ(recipient.size(), 5) << recipient.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recipient[0], QStringLiteral("Alignement=0"));
    EXPECT_EQ(recipient[1], QStringLiteral("FontName=Arial"));
    // The program writes numbers in French whatever the environment says.
    EXPECT_EQ(recipient[2], QStringLiteral("FontSize=9,75"));
    EXPECT_EQ(recipient[3], QStringLiteral("FontBold=False"));
    EXPECT_EQ(recipient[4], QStringLiteral("FontItalique=False"));
    const QStringList sender = keysOf(QStringLiteral("Expéditeur"));
    // Only the first, second and sixth of the six sender lines are pinned, and the font name is
    // left open: only its key is checked.
    ASSERT_EQ(sender.size(), 6);
    EXPECT_EQ(sender[0], QStringLiteral("Alignement=2"));
    EXPECT_TRUE(sender[1].startsWith(QStringLiteral("FontName=")));
    EXPECT_EQ(sender[5], QStringLiteral("Texte=")) << "an empty stamp";
    // filter matches substrings anywhere in a line, so this finds a printer or paper-bin key under
    // any section.
    EXPECT_EQ(lines().filter(QStringLiteral("Imprimante")).size(), 0);
    EXPECT_EQ(lines().filter(QStringLiteral("PaperBin")).size(), 0);
}

TEST_F(SettingsE2E, EdgeCasesOfTheSettingsFile)
{
    // Each case plants a settings file, runs and quits, then checks the written format and that
    // each listed line is somewhere in its section. Other lines may be there too. For "format 11"
    // the file holds Enveloppe=11 and recipient alignment 1. After the quit it reads Enveloppe=-1
    // with the recipient back at Alignement=0, so nothing after the bad format was restored.
    const struct
    {
        const char* what;
        const char* ini;
        const char* format;                 // "Enveloppe" written at quit
        QStringList recipient, sender;      // lines the blocks' sections hold after the quit
    } cases[] = {
        {"a printer no longer installed keeps its keys", "[Défaut]\nImprimante=Partie\nPaperBin=5\nEnveloppe=4\n", "4",
         {"Alignement=0", "FontName=Arial"}, {"Alignement=2"}},
        {"format 11 restores nothing after it", "[Défaut]\nEnveloppe=11\n[Destinataire]\nAlignement=1\nFontName=Courier\n",
         "-1", {"Alignement=0", "FontName=Arial"}, {"Alignement=2"}},
        {"format -1, the rest restored", "[Défaut]\nEnveloppe=-1\n[Destinataire]\nAlignement=1\nFontName=Courier\n", "-1",
         {"Alignement=1", "FontName=Courier"}, {"Alignement=2"}},
        // An alignment out of range reads as left, and the rest is restored.
        {"recipient alignment 5", "[Destinataire]\nAlignement=5\nFontName=Courier\n[Expéditeur]\nAlignement=0\n", "0",
         {"Alignement=0", "FontName=Courier"}, {"Alignement=0"}},
        {"sender alignment 5", "[Destinataire]\nFontName=Courier\n[Expéditeur]\nAlignement=5\nFontName=Courier\n", "0",
         {"Alignement=0", "FontName=Courier"}, {"Alignement=0", "FontName=Courier"}},
        {"empty sender alignment", "[Expéditeur]\nAlignement=\nFontName=Courier\n", "0", {"Alignement=0"},
         {"Alignement=2", "FontName=Courier"}},
        {"unconvertible size", "[Destinataire]\nFontName=Courier\nFontSize=grand\nFontBold=True\n", "0",
         {"Alignement=0", "FontName=Courier", "FontSize=9,75", "FontBold=False"},
         {"Alignement=2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is rewritten at the start of each case, so no case inherits the previous case's
        // settings.
        folder.writeText(QStringLiteral("Envolo.ini"), QString::fromUtf8(c.ini));
        runAndQuit();
        // filter keeps only the Enveloppe line, so the printer keys of the first case don't
        // disturb the comparison.
        EXPECT_EQ(keysOf(QStringLiteral("Défaut")).filter(QStringLiteral("Enveloppe=")),
                  QStringList{QStringLiteral("Enveloppe=") + QString::fromUtf8(c.format)});
        // Keys already in the file keep their place; only their values change.
        const QStringList recipient = keysOf(QStringLiteral("Destinataire"));
        for (const QString& line : c.recipient)
            EXPECT_TRUE(recipient.contains(line)) << line.toStdString() << " in " << recipient.join(QLatin1Char('|')).toStdString();
        const QStringList sender = keysOf(QStringLiteral("Expéditeur"));
        for (const QString& line : c.sender)
            EXPECT_TRUE(sender.contains(line)) << line.toStdString() << " in " << sender.join(QLatin1Char('|')).toStdString();
        // Only the first case names a printer. Its two keys must survive somewhere in the file
        // although the program does not find that printer.
        if (QString::fromUtf8(c.ini).contains(QStringLiteral("Imprimante=Partie"))) {
            EXPECT_TRUE(lines().contains(QStringLiteral("Imprimante=Partie")));
            EXPECT_TRUE(lines().contains(QStringLiteral("PaperBin=5")));
        }
    }
}

#ifdef Q_OS_UNIX
// What was reported with the built program: a pipe in the settings file's
// place hung the start, a link had its target rewritten, a huge file took
// minutes. Now the program starts with its defaults, tells at the quit that
// the settings could not be saved, and leaves the thing in the file's place
// as it was.
TEST_F(SettingsE2E, HostileSettingsFileStartsQuicklyAndIsLeftAlone)
{
    const QString ini = folder.file(QStringLiteral("Envolo.ini"));
    // encodeName gives the path in the byte form that the POSIX calls in the cases expect.
    const QByteArray path = QFile::encodeName(ini);
    // The link's target holds valid settings. The byte comparison at the end checks that it is
    // unchanged after the run.
    const QByteArray target = "[Défaut]\r\nEnveloppe=4\r\n";
    // A valid header followed by 50 MiB of ';' characters. The size check after the run shows the
    // file was not rewritten.
    const QByteArray huge = "[Défaut]\r\nEnveloppe=4\r\n" + QByteArray(50 * 1024 * 1024, ';');
    const struct
    {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"named pipe", [&] { ::mkfifo(path.constData(), 0644); }},
        {"link to a file of ours", [&] { ::symlink("target.ini", path.constData()); }},
        {"50 MB file", [&] { folder.write(QStringLiteral("Envolo.ini"), huge); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left in the settings file's place before the next case
        // makes its own.
        QFile::remove(ini);
        folder.write(QStringLiteral("target.ini"), target);
        c.make();
        // Taken before the run so that the link flag and the size can be compared with a fresh
        // QFileInfo afterwards. QFileInfo caches what it reads, so a second object is needed.
        const QFileInfo before(ini);

        ProgramRun run(folder.path());
        ASSERT_TRUE(run.waitForWindow()) << "the main window did not open: " << run.status().toStdString();
        ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
        // The quit raises a message window with the given title. It must appear, and it is
        // confirmed with Return before the program can finish.
        const QString box = run.waitForWindowNamed(QStringLiteral("Envolo"));
        ASSERT_FALSE(box.isEmpty()) << "no message that the settings were not saved";
        ASSERT_TRUE(run.sendKeys(QStringLiteral("Return"), box));
        ASSERT_TRUE(run.waitForExit()) << "the program did not quit: " << run.status().toStdString();

        const QFileInfo after(ini);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(folder.read(QStringLiteral("target.ini")), target);
        // Lists every entry whose name starts with the settings file's name, hidden and system
        // ones included. This catches any temporary or backup file the save might leave beside it;
        // only the original entry may remain.
        EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("Envolo.ini*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("Envolo.ini")});
    }
    // Removes the last case's pipe, link or large file.
    QFile::remove(ini);
}
#endif

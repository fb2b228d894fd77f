/*
 * Installs the build into a temporary prefix once for the whole suite, then checks the installed
 * tree from several sides: files at their standard paths with valid desktop and AppStream data,
 * both programs printing their version without a display, the README's run target building every
 * installed file, the program run from a read-only prefix writing only under the user's XDG
 * folders, and the series command reading the user's settings. SetUpTestSuite runs the install,
 * and each test's SetUp stops the test when it failed. TearDownTestSuite gives write permission
 * back before the prefix is deleted, because one test makes it read-only.
 */
#include "ProgramRun.h"
#include "common/PrintedPage.h"
#include "common/TempFolder.h"
#include "core/ProgramVersion.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX

namespace {

// Every file and folder under root, with what a write would change.
QStringList snapshot(const QString& root)
{
    // Each entry is "path size mtime-in-ms", relative to root; for a 2048-byte file that gives
    // "bin/envolo 2048 <ms>". Any write, truncation or new file then changes the list.
    QStringList entries;
    // Hidden and system entries are included so that a dot file written under the prefix is also
    // caught.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(QDir(root).relativeFilePath(info.filePath()))
                       .arg(info.isDir() ? -1 : info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // Sorted because the iterator's order is not guaranteed, so two snapshots of an unchanged tree
    // compare equal.
    entries.sort();
    return entries;
}

// The files of that name anywhere under root.
QStringList find(const QString& root, const QString& name)
{
    QStringList found;
    // The name is a wildcard pattern, so "*" matches every file. Folders are not listed, which
    // keeps subfolders out of the counts below.
    QDirIterator it(root, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// Envolo installed into a temporary prefix, once for the test program.
class InstallE2E : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Held by a static pointer so that one prefix outlives the individual tests; it is deleted
        // only in TearDownTestSuite.
        prefix = new TempFolder;
        bool ok = false;
        // The install gets up to 120 s. The flag runTool fills in becomes installed, and the log
        // is kept so failing tests can show it.
        installLog = runTool(QStringLiteral("cmake"),
                             {QStringLiteral("--install"), qEnvironmentVariable("ENVOLO_BUILD_DIR"),
                              QStringLiteral("--prefix"), prefix->path()},
                             120000, &ok);
        installed = ok;
    }
    static void TearDownTestSuite()
    {
        // The read-only test removes write permission under the prefix, and entries cannot be
        // deleted from a folder without it, so this has to run before delete.
        runTool(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), prefix->path()});
        delete prefix;
    }
    // Without a successful install every test would fail on missing files; this reports the
    // install's own output instead.
    void SetUp() override { ASSERT_TRUE(installed) << installLog.toStdString(); }
    static QString at(const QString& relative) { return QDir(prefix->path()).filePath(relative); }

    // Static inline members are shared by every test of the suite and need no separate definition.
    static inline TempFolder* prefix = nullptr;
    static inline bool installed = false;
    static inline QString installLog;
};

// The desktop entry, the icons and the AppStream data are named by one id.
const QString installedAppId = QStringLiteral("example.envolo.Envolo");

TEST_F(InstallE2E, TheProgramItsFilesTheDesktopEntryAndTheIconsGoWhereTheyBelong)
{
    QStringList files{"bin/envolo", "bin/envolo-serie", "share/envolo/Envolo.html", "share/envolo/aide/alimentation-sup90.png",
                      "share/envolo/aide/alimentation-inf270.png", "share/man/man1/envolo-serie.1.gz"};
    // %1 is replaced by the app id, e.g. "share/applications/example.envolo.Envolo.desktop".
    for (const char* file : {"share/applications/%1.desktop", "share/metainfo/%1.metainfo.xml",
                             "share/icons/hicolor/scalable/apps/%1.svg", "share/icons/hicolor/16x16/apps/%1.png",
                             "share/icons/hicolor/48x48/apps/%1.png", "share/icons/hicolor/256x256/apps/%1.png"})
        files << QString::fromLatin1(file).arg(installedAppId);
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo(at(file)).isFile()) << file.toStdString();
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("bin/envolo"))).isExecutable());
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("bin/envolo-serie"))).isExecutable());
    // Counts files recursively under bin, so a stray file in a subfolder fails this check too.
    EXPECT_EQ(find(at(QStringLiteral("bin")), QStringLiteral("*")).size(), 2) << "nothing but the two programs in bin/";
    for (const auto& [tool, file] :
         {std::pair{"desktop-file-validate", QStringLiteral("share/applications/%1.desktop").arg(installedAppId)},
          std::pair{"appstreamcli", QStringLiteral("share/metainfo/%1.metainfo.xml").arg(installedAppId)}}) {
        bool valid = false;
        QStringList args{at(file)};
        // appstreamcli needs its subcommand and --no-net before the path, giving {"validate",
        // "--no-net", path}, while desktop-file-validate takes the path alone.
        if (qstrcmp(tool, "appstreamcli") == 0)
            args = QStringList{QStringLiteral("validate"), QStringLiteral("--no-net")} + args;
        const QString out = runTool(QString::fromLatin1(tool), args, 15000, &valid);
        EXPECT_TRUE(valid) << tool << ": " << out.toStdString();
    }
}

// Both programs say their version, with no display and before reading any
// settings.
TEST_F(InstallE2E, BothProgramsSayTheirVersion)
{
    for (const char* program : {"envolo", "envolo-serie"}) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With no display variable and no platform forced, --version must answer before any window
        // system is reached.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        run.setProcessEnvironment(env);
        run.start(at(QStringLiteral("bin/") + QString::fromLatin1(program)), {QStringLiteral("--version")});
        ASSERT_TRUE(run.waitForFinished(15000)) << program;
        EXPECT_EQ(run.exitCode(), 0) << program << ": " << run.readAllStandardError().toStdString();
        // For the second program this expects "envolo-serie (Envolo) " followed by the version
        // text and one newline, and nothing else.
        EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()),
                  QStringLiteral("%1 (Envolo) %2\n").arg(QString::fromLatin1(program), ProgramVersion::text()));
    }
}

// The program folder the README's run command builds holds every file the
// installed program has (its programs, postal codes, help and pictures), and
// building the target that command builds makes each of them.
TEST_F(InstallE2E, TheRunCommandBuildsTheWholeProgramFolder)
{
    const QString build = qEnvironmentVariable("ENVOLO_BUILD_DIR");
    const QString source = qEnvironmentVariable("ENVOLO_SOURCE_DIR");
    const QString programFolder = qEnvironmentVariable("ENVOLO_BIN_DIR");
    ASSERT_FALSE(build.isEmpty() || source.isEmpty() || programFolder.isEmpty());
    // The dependency list comes from ninja's graph tool, so other generators are skipped rather
    // than failed.
    if (!QFileInfo::exists(QDir(build).filePath(QStringLiteral("build.ninja"))))
        GTEST_SKIP() << "the build folder was not made by Ninja, whose graph this reads";

    // The target scripts/run builds (all of them when it names none).
    QFile run(QDir(source).filePath(QStringLiteral("scripts/run")));
    ASSERT_TRUE(run.open(QIODevice::ReadOnly));
    // Captures the target written either as "--target name" or as "--target=name".
    const auto target = QRegularExpression(QStringLiteral("--target[ =](\\S+)")).match(QString::fromUtf8(run.readAll()));
    QStringList built;
    if (target.hasMatch()) {
        // Every file in the target's dependency graph, as ninja draws it.
        bool ok = false;
        // The graph is DOT output whose node labels are paths relative to the build folder; each
        // is made absolute and cleaned so it compares with the cleaned program-folder path below.
        const QString graph = runTool(QStringLiteral("ninja"), {QStringLiteral("-C"), build, QStringLiteral("-t"),
                                                                QStringLiteral("graph"), target.captured(1)},
                                      60000, &ok);
        ASSERT_TRUE(ok) << graph.toStdString();
        QRegularExpression label(QStringLiteral("label=\"([^\"]+)\""));
        for (auto it = label.globalMatch(graph); it.hasNext();)
            built << QDir::cleanPath(QDir(build).absoluteFilePath(it.next().captured(1)));
    }

    // What the install puts in bin/ and share/envolo/ lies in the program folder.
    QStringList needed;
    for (const QString& folder : {QStringLiteral("bin"), QStringLiteral("share/envolo")}) {
        QDirIterator it(at(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            needed << QDir(at(folder)).relativeFilePath(it.next());
    }
    // An empty or nearly empty install would let the loop pass without checking anything.
    ASSERT_GE(needed.size(), 4) << needed.join(QLatin1Char(' ')).toStdString();
    for (const QString& file : needed) {
        const QString inFolder = QDir(programFolder).filePath(file);
        EXPECT_TRUE(QFileInfo(inFolder).isFile()) << file.toStdString() << " is missing from the program folder";
        // With no named target the run command builds everything, so only presence in the folder
        // is checked.
        if (target.hasMatch()) {
            EXPECT_TRUE(built.contains(QDir::cleanPath(inFolder)))
                << file.toStdString() << " is not built by --target " << target.captured(1).toStdString();
        }
    }
}

TEST_F(InstallE2E, RunFromAReadOnlyPlaceItKeepsItsFilesInTheUsersFolders)
{
    if (ProgramRun::display().isEmpty())
        GTEST_SKIP() << "Xvfb could not start";
    // Write permission is removed first, so any attempt to write under the prefix either fails or
    // shows up when the snapshot is compared at the end.
    runTool(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), prefix->path()});
    const QStringList before = snapshot(prefix->path());
    // The desktop's opener, standing in: it notes what it was asked to open.
    TempFolder tools;
    // The script writes each of its arguments on its own line to "opened" in the tools folder;
    // PATH puts that folder first, so the program finds this script before any real opener.
    tools.write(QStringLiteral("xdg-open"), QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/opened'\n")
                                                 .arg(tools.path())
                                                 .toUtf8());
    // Owner read and execute only, which is enough for the shell to run it.
    QFile::setPermissions(tools.file(QStringLiteral("xdg-open")), QFile::ReadOwner | QFile::ExeOwner);

    TempFolder home;
    // The first case leaves the XDG variables empty, so the defaults under HOME apply; the second
    // sets them and expects the envolo folders to be created beneath them.
    const struct
    {
        QString configHome, dataHome; // empty: not set
        QString settingsFolder, addressFolder;
    } cases[] = {
        {QString(), QString(), home.file(QStringLiteral(".config/envolo")),
         home.file(QStringLiteral(".local/share/envolo"))},
        {home.file(QStringLiteral("cfg")), home.file(QStringLiteral("dat")), home.file(QStringLiteral("cfg/envolo")),
         home.file(QStringLiteral("dat/envolo"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settingsFolder.toStdString());
        // Removes the previous case's note so that the wait below sees only this run's request.
        QFile::remove(tools.file(QStringLiteral("opened")));
        // The address file the case before made in its own folder.
        for (const QString& dat : find(home.path(), QStringLiteral("Envolo.dat")))
            QFile::remove(dat);
        ProgramRun run(ProgramRun::AsInstalled{}, at(QStringLiteral("bin/envolo")),
                       {{QStringLiteral("HOME"), home.path()},
                        {QStringLiteral("XDG_CONFIG_HOME"), c.configHome},
                        {QStringLiteral("XDG_DATA_HOME"), c.dataHome},
                        {QStringLiteral("PATH"), tools.path() + QLatin1Char(':') + qEnvironmentVariable("PATH")}});
        ASSERT_TRUE(run.waitForWindow()) << "the main window did not open: " << run.status().toStdString();

        // Task bars know it by its name and show its icon.
        const QString wmClass =
            runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), run.windowId(), QStringLiteral("WM_CLASS")});
        EXPECT_TRUE(wmClass.contains(QStringLiteral("\"envolo\", \"Envolo\""))) << wmClass.toStdString();
        const QString icon = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), run.windowId(), QStringLiteral("-len"),
                                                                QStringLiteral("16"), QStringLiteral("_NET_WM_ICON")});
        EXPECT_TRUE(icon.contains(QStringLiteral("_NET_WM_ICON(CARDINAL) ="))) << icon.toStdString();

        // "?", "Aide sur Envolo": the help document installed with it.
        ASSERT_TRUE(run.sendKeys(QStringList{QStringLiteral("alt+question"), QStringLiteral("a")}));
        // Polls for up to 50 × 100 ms, 5 s, because the opener is started without the test being
        // told.
        for (int i = 0; i < 50 && !QFileInfo::exists(tools.file(QStringLiteral("opened"))); ++i)
            QThread::msleep(100);
        // trimmed drops the newline printf adds after the single argument.
        EXPECT_EQ(tools.read(QStringLiteral("opened")).trimmed(), at(QStringLiteral("share/envolo/Envolo.html")).toUtf8());

        ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
        ASSERT_TRUE(run.waitForExit()) << "the program did not quit: " << run.status().toStdString();

        const QString settings = QDir(c.settingsFolder).filePath(QStringLiteral("Envolo.ini"));
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no settings in the user's folder";
        // The settings are written at quit, so their presence proves the program wrote them to the
        // user's folder.
        EXPECT_TRUE(file.readAll().contains("Enveloppe=0"));
        EXPECT_TRUE(QFileInfo(c.addressFolder).isDir()) << "the address file's folder is made";
        // Wherever the address file is, it is in the user's data folder.
        for (const QString& dat : find(home.path(), QStringLiteral("Envolo.dat")))
            EXPECT_EQ(dat, QDir(c.addressFolder).filePath(QStringLiteral("Envolo.dat")));
    }
    // An unchanged size and modification time for every entry shows nothing under the prefix was
    // written.
    EXPECT_EQ(snapshot(prefix->path()), before) << "something was written under the prefix";
    // Also catches a settings or address file created under the prefix under any subfolder.
    EXPECT_TRUE(find(prefix->path(), QStringLiteral("Envolo.*")).filter(QRegularExpression(QStringLiteral("\\.(ini|dat)$"))).isEmpty());
}

// The series command installed beside the program reads the settings the
// installed program keeps in the user's folder.
TEST_F(InstallE2E, TheSeriesCommandReadsTheUsersSettings)
{
    TempFolder home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".config/envolo")));
    // With XDG_CONFIG_HOME removed below, the program must fall back to HOME/.config/envolo to
    // find this file.
    home.writeText(QStringLiteral(".config/envolo/Envolo.ini"), QStringLiteral("[Défaut]\nEnveloppe=2\n"));
    // One semicolon-separated address with a CRLF line end, giving one envelope.
    home.write(QStringLiteral("adresses.csv"), "Alice MARTIN;12 rue des Lilas;75011 PARIS\r\n");
    QProcess serie;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    serie.setProcessEnvironment(env);
    serie.start(at(QStringLiteral("bin/envolo-serie")),
                {QStringLiteral("--pdf"), home.file(QStringLiteral("serie.pdf")), home.file(QStringLiteral("adresses.csv"))});
    // The whole series render gets up to 60 s.
    ASSERT_TRUE(serie.waitForFinished(60000));
    ASSERT_EQ(serie.exitCode(), 0) << serie.readAllStandardError().toStdString();
    const printedpage::Page page = printedpage::read(home.file(QStringLiteral("serie.pdf")));
    // The envelope size comes only from the settings file, so a page of the expected size shows
    // that file was read.
    EXPECT_NEAR(page.paper.width(), 229, 0.2) << "C5, as the settings say";
    EXPECT_NEAR(page.paper.height(), 162, 0.2);
}

} // namespace

#endif

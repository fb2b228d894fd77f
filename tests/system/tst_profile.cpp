/*
 * Checks the profile functions, which read and write INI files the way the Windows private profile
 * calls do. Section and key names match whatever their case. Listings are separated by NULs,
 * results are cut to the buffer size with a count returned, and missing entries give the default.
 * Edits keep every other line byte for byte. New files are Windows-1252 with CRLF, and files
 * starting with a byte order mark are UTF-8. ProfileTest gives each test its own TempFolder and a
 * read() helper that records the count. The Unix-only tests simulate a full disk through the
 * file-size limit, and check entries that are not small regular files and permissions seen by an
 * unprivileged child. They also kill writers at random points and run two writers at once in child
 * processes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>

#include "common/TempFolder.h"
#include "system/profile.h"

#ifdef Q_OS_UNIX
#include "common/ChildProcess.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Its own namespace: the namespaces this file opens stay in it.
namespace profileTests {
#endif

using namespace profile;
using Error = profile::Error;

namespace {

// Makes the expected NUL-separated listings readable: each | in the text stands for a NUL, so
// "A|B|" is A, NUL, B, NUL.
const QChar NUL(u'\0');

QString nuls(const QString& text)
{
    QString t = text;
    return t.replace(u'|', NUL);
}

class ProfileTest : public ::testing::Test
{
protected:
    QString ini() const { return folder.file(QStringLiteral("Envolo.ini")); }

    // The buffer size defaults to 255, and the count the call returns is kept in lastCount for the
    // test to check.
    QString read(const QString& section, const QString& key, const std::optional<QString>& def = std::nullopt,
                 int size = 255)
    {
        QString buffer;
        lastCount = GetPrivateProfileString(section, key, def, buffer, size, ini());
        return buffer;
    }

    TempFolder folder;
    // -1 until read() has been called.
    int lastCount = -1;
};

// The first section has a non-ASCII name and a value with spaces around it. The second holds a
// commented-out key and a key with an empty value.
const QString kSample = QStringLiteral(
    "; settings\n"
    "[Défaut]\n"
    "Imprimante = PDF printer \n"
    "Enveloppe=3\n"
    "\n"
    "[Destinataire]\n"
    "; Note=1\n"
    "FontName=Arial\n"
    "Empty=\n");

TEST_F(ProfileTest, ReadsValuesWithDefaultsAndCaseInsensitiveNames)
{
    folder.writeText(QStringLiteral("Envolo.ini"), kSample);
    struct Case { const char* section; const char* key; std::optional<QString> def; QString text; };
    const Case cases[] = {
        {"Défaut", "Enveloppe", std::nullopt, "3"},
        {"DÉFAUT", "enveloppe", std::nullopt, "3"},
        {"Défaut", "Imprimante", std::nullopt, "PDF printer"}, // spaces around the value are not part of it
        {"Défaut", "Missing", QStringLiteral("dflt"), "dflt"},
        {"Défaut", "Missing", std::nullopt, ""},
        {"Défaut", "FontName", QStringLiteral("x"), "x"},       // a key of another section
        {"Nowhere", "Enveloppe", QStringLiteral("d"), "d"},
        {"Destinataire", "Empty", QStringLiteral("d"), ""},     // present but empty: no default
        {"Destinataire", "; Note", QStringLiteral("d"), "d"},      // a comment is no key
    };
    // The count must equal the length of the text, so a default counts its characters too.
    for (const Case& c : cases) {
        const QString got = read(QString::fromUtf8(c.section), QString::fromUtf8(c.key), c.def);
        EXPECT_EQ(got, c.text) << c.section << "/" << c.key;
        EXPECT_EQ(lastCount, c.text.size()) << c.section << "/" << c.key;
    }
}

TEST_F(ProfileTest, LongValueIsCutToBufferSizeMinusOne)
{
    // A 300-character value read with the default size 255 keeps 254 characters, leaving room for
    // the terminator, and returns 254.
    folder.writeText(QStringLiteral("Envolo.ini"), "[S]\nk=" + QString(300, u'x') + "\n");
    EXPECT_EQ(read("S", "k"), QString(254, u'x'));
    EXPECT_EQ(lastCount, 254);
    // A default is cut the same way: size 4 keeps "abc", and the count is 3.
    EXPECT_EQ(read("S", "missing", QStringLiteral("abcdef"), 4), "abc");
    EXPECT_EQ(lastCount, 3);
}

TEST_F(ProfileTest, MissingFileHasNoSections)
{
    // The buffer starts non-empty to show that a missing file clears it. Reading must not create
    // the file.
    QString buffer = QStringLiteral("old");
    EXPECT_EQ(GetPrivateProfileSectionNames(buffer, 100, ini()), 0);
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(GetPrivateProfileSection(QStringLiteral("S"), buffer, 100, ini()), 0);
    EXPECT_EQ(read("S", "k", QStringLiteral("d")), "d");
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(ProfileTest, ListingsAreNulSeparatedAndSayWhenTheyDoNotFit)
{
    // Two sections, A and a, are one section by name. A holds a comment, a blank line and a line
    // with no =, and B is empty.
    folder.writeText(QStringLiteral("Envolo.ini"),
                     "[A]\n; comment\na = 1\n\nlonely\nb=2\n[B]\n[a]\nc=3\n");
    QString buffer;
    // "a=1|lonely|b=2|" is 15 characters with its three NULs; the final double NUL is not counted.
    // The spaces of "a = 1" are dropped.
    EXPECT_EQ(GetPrivateProfileSection(QStringLiteral("a"), buffer, 100, ini()), 15);
    EXPECT_EQ(buffer, nuls("a=1|lonely|b=2|")); // the first [A] wins, comments and blanks left out
    // Size 16 holds the 15 and the closing NUL, so the count is 15.
    EXPECT_EQ(GetPrivateProfileSection(QStringLiteral("A"), buffer, 16, ini()), 15);
    // Size 15 does not fit it. The last entry is cut to "b=" and the count is 15 - 2 = 13, which
    // is how a listing that did not fit shows.
    EXPECT_EQ(GetPrivateProfileSection(QStringLiteral("A"), buffer, 15, ini()), 13);
    EXPECT_EQ(buffer, nuls("a=1|lonely|b=|"));
    EXPECT_EQ(GetPrivateProfileSection(QStringLiteral("B"), buffer, 100, ini()), 0);

    // The second [a] is section A again, so only "A|B|" is listed, a count of 4.
    EXPECT_EQ(GetPrivateProfileSectionNames(buffer, 100, ini()), 4);
    EXPECT_EQ(buffer, nuls("A|B|"));
    // Size 4 leaves no room for the closing NUL, so the count is 4 - 2 = 2.
    EXPECT_EQ(GetPrivateProfileSectionNames(buffer, 4, ini()), 2);

    // Missing section or key: the names, as Windows gives them.
    EXPECT_EQ(GetPrivateProfileString(std::nullopt, QStringLiteral("k"), std::nullopt, buffer, 100, ini()), 4);
    EXPECT_EQ(buffer, nuls("A|B|"));
    // Only lines with = are keys: lonely is left out of the key names.
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("A"), std::nullopt, std::nullopt, buffer, 100, ini()), 4);
    EXPECT_EQ(buffer, nuls("a|b|"));
}

TEST_F(ProfileTest, NewFileIsWindows1252WithCrLf)
{
    // A new file is written without spaces around = and without blank lines between sections.
    // Reading it back in lower case decodes the same code page.
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Défaut"), QStringLiteral("Imprimante"),
                                          QStringLiteral("Épson"), ini()));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Défaut"), QStringLiteral("Enveloppe"), QStringLiteral("3"),
                                          ini()));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Aperçu"), QStringLiteral("Width"), QStringLiteral("9000"),
                                          ini()));
    EXPECT_EQ(folder.read(QStringLiteral("Envolo.ini")),
              QByteArray("[D\xE9" "faut]\r\nImprimante=\xC9pson\r\nEnveloppe=3\r\n[Aper\xE7u]\r\nWidth=9000\r\n"));
    EXPECT_EQ(read("défaut", "imprimante"), "Épson");
}

TEST_F(ProfileTest, ChangesLeaveOtherLinesByteForByte)
{
    // The file mixes \n and \r\n, has a ; after a value on a key line, and puts a blank line and a
    // comment before [Last]. Its last line has no line end.
    const QByteArray before = "; kept\n[Other]\nx = 1 ; not a comment\n\n[D\xE9" "faut]\n"
                              "Enveloppe = 3\nPaperBin=7\n\n; about the next one\n[Last]\r\nz=9";
    folder.write(QStringLiteral("Envolo.ini"), before);

    // Same key in other letter case: the line is changed in place, spelling kept.
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("DÉFAUT"), QStringLiteral("ENVELOPPE"), QStringLiteral("5"),
                                          ini()));
    // New key: after the section's last entry, before the blank line and the comment.
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Défaut"), QStringLiteral("Imprimante"), QStringLiteral("P"),
                                          ini()));
    // New key in the last section, whose last line had no line end.
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Last"), QStringLiteral("y"), QStringLiteral("8"), ini()));
    // Changed lines keep their own \n and spacing, while added lines get \r\n. z=9 receives the
    // missing \r\n before y=8 is appended.
    EXPECT_EQ(folder.read(QStringLiteral("Envolo.ini")),
              QByteArray("; kept\n[Other]\nx = 1 ; not a comment\n\n[D\xE9" "faut]\n"
                         "Enveloppe = 5\nPaperBin=7\nImprimante=P\r\n"
                         "\n; about the next one\n[Last]\r\nz=9\r\ny=8\r\n"));
}

TEST_F(ProfileTest, NullValueDeletesKeyNullKeyDeletesSection)
{
    // The blank line after b=2 stays with [A] when b is deleted.
    folder.writeText(QStringLiteral("Envolo.ini"), "[A]\na=1\nb=2\n\n[B]\nc=3\n[C]\nd=4\n");
    // "a" finds [A] and "A" finds key a, whatever their case.
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("a"), QStringLiteral("A"), std::nullopt, ini()));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("b"), std::nullopt, ini()));
    // A null key deletes [B] and its lines; the value is not used.
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("b"), std::nullopt, QStringLiteral("ignored"), ini()));
    // Deleting what is not there changes nothing.
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("zz"), std::nullopt, ini()));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Nowhere"), std::nullopt, std::nullopt, ini()));
    EXPECT_EQ(folder.readText(QStringLiteral("Envolo.ini")), "[A]\n\n[C]\nd=4\n");

    // All null: a flush, which has nothing left to do; half null is a misuse.
    EXPECT_TRUE(WritePrivateProfileString(std::nullopt, std::nullopt, std::nullopt, ini()));
    EXPECT_FALSE(WritePrivateProfileString(std::nullopt, QStringLiteral("k"), QStringLiteral("v"), ini()));
    EXPECT_EQ(folder.readText(QStringLiteral("Envolo.ini")), "[A]\n\n[C]\nd=4\n");
}

TEST_F(ProfileTest, WriteSectionReplacesOrCreates)
{
    folder.writeText(QStringLiteral("Envolo.ini"), "[A]\n; old\nx=1\ny=2\n\n[B]\nk=v\n");
    // The listing replaces all of A's lines, its comment included. An empty entry (two NULs) ends
    // the listing, so "ignored" is never written. New sections go at the end, and "||" makes a
    // section with no keys.
    ASSERT_TRUE(WritePrivateProfileSection(QStringLiteral("a"), nuls("a=1|b=2||ignored|"), ini()));
    ASSERT_TRUE(WritePrivateProfileSection(QStringLiteral("New"), nuls("n=1||"), ini()));
    ASSERT_TRUE(WritePrivateProfileSection(QStringLiteral("Empty"), nuls("||"), ini()));
    EXPECT_EQ(folder.readText(QStringLiteral("Envolo.ini")), "[A]\na=1\nb=2\n\n[B]\nk=v\n[New]\nn=1\n[Empty]\n");
}

TEST_F(ProfileTest, WritesAreAtomicAndFailuresAreQuiet)
{
    // After two writes the folder holds only the file, so whatever the writes used on the way is
    // gone.
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"), ini()));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"), ini()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Envolo.ini")});

    // A folder that does not exist, and a path that is a folder.
    const QString nowhere = folder.file(QStringLiteral("missing/Envolo.ini"));
    // A missing folder fails both kinds of write and creates nothing. A folder at the path fails
    // the write, stays a folder, and reads as having no sections.
    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"), nowhere));
    EXPECT_FALSE(WritePrivateProfileSection(QStringLiteral("S"), QStringLiteral("k=1"), nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("dir.ini")));
    const QString dir = folder.file(QStringLiteral("dir.ini"));
    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"), dir));
    EXPECT_TRUE(QFileInfo(dir).isDir());
    QString buffer;
    EXPECT_EQ(GetPrivateProfileSectionNames(buffer, 100, dir), 0);
}

#ifdef Q_OS_UNIX
// A disk that fills up half-way through a write: the old file must survive
// whole and no temporary file may be left behind. Tests run as root, which
// folder permissions do not stop, but the file size limit does.
TEST_F(ProfileTest, FullDiskKeepsTheOldFile)
{
    const QByteArray before = "[S]\r\nk=1\r\n";
    folder.write(QStringLiteral("Envolo.ini"), before);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so that going over the limit fails the write with an error instead of
    // ending the process. Limit and handler are restored right after the call, before the checks
    // read anything.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 64 bytes still holds the 10-byte file, but not the new one with its 200-character value.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("long"), QString(200, u'x'),
                                                   ini());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    // lastError() tells why the last write failed.
    EXPECT_EQ(lastError(), Error::DiskFull);
    EXPECT_EQ(folder.read(QStringLiteral("Envolo.ini")), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Envolo.ini")});
}
#endif

TEST_F(ProfileTest, ByteOrderMarkFileIsReadAndWrittenAsUtf8)
{
    // The byte order mark marks the file as UTF-8.
    const QByteArray bom = "\xEF\xBB\xBF";
    folder.write(QStringLiteral("Envolo.ini"), bom + QStringLiteral("[Défaut]\r\nImprimante=Épson\r\n").toUtf8());
    EXPECT_EQ(read("défaut", "imprimante"), "Épson");
    QString names;
    // Défaut is 6 characters, so the listing counts 7 with its NUL. The count is in characters,
    // not bytes.
    EXPECT_EQ(GetPrivateProfileSectionNames(names, 100, ini()), 7);
    EXPECT_EQ(names, nuls("Défaut|"));

    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Défaut"), QStringLiteral("Enveloppe"), QStringLiteral("3"),
                                          ini()));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Expéditeur"), QStringLiteral("FontName"),
                                          QStringLiteral("Œuvre"), ini()));
    // The byte order mark stays at the front, and every added line is UTF-8 like the rest.
    EXPECT_EQ(folder.read(QStringLiteral("Envolo.ini")),
              bom + QStringLiteral("[Défaut]\r\nImprimante=Épson\r\nEnveloppe=3\r\n[Expéditeur]\r\nFontName=Œuvre\r\n")
                        .toUtf8());
}

// Every read after a change on disk sees the change, however quickly it
// comes and whatever its size: the parse of a file is reused only while the
// file is the one that was parsed.
TEST_F(ProfileTest, ReadsFollowTheFileOnDisk)
{
    // Each step changes the file and the next read must see the change. The second step keeps the
    // size and the moment the same, and the third keeps the path, so a parse reused on any of
    // those alone would give a stale value.
    const QString name = QStringLiteral("Envolo.ini");
    const struct
    {
        const char* what;
        std::function<void()> change;
        const char* value;
    } steps[] = {
        {"first read", [&] { folder.writeText(name, "[S]\nk=1\n"); }, "1"},
        {"rewritten in place, same size, same instant", [&] { folder.writeText(name, "[S]\nk=2\n"); }, "2"},
        {"replaced by another file",
         [&] {
             folder.writeText(QStringLiteral("other"), "[S]\nk=3\n");
             QFile::remove(folder.file(name));
             QFile::rename(folder.file(QStringLiteral("other")), folder.file(name));
         },
         "3"},
        {"grown", [&] { folder.writeText(name, "[S]\nk=four\n"); }, "four"},
        {"removed", [&] { QFile::remove(folder.file(name)); }, "d"},
        {"written through the functions", [&] { WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("5"), ini()); }, "5"},
        {"then again behind their back", [&] { folder.writeText(name, "[S]\r\nk=6\r\n"); }, "6"},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(read("S", "k", QStringLiteral("d")), QString::fromUtf8(step.value)) << step.what;
    }
}

TEST_F(ProfileTest, SetOfChangesIsOneWrite)
{
    folder.writeText(QStringLiteral("Envolo.ini"), "[A]\na=1\nb=2\n[B]\nc=3\n");
    // The changes are applied in order in one write. Names match whatever their case, a null value
    // deletes b, a null key deletes [B], and of the two changes to New the later one, n=y, stays.
    const QList<Change> changes = {
        {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("10")},
        {QStringLiteral("A"), QStringLiteral("b"), std::nullopt},
        {QStringLiteral("B"), std::nullopt, std::nullopt},
        {QStringLiteral("New"), QStringLiteral("n"), QStringLiteral("x")},
        {QStringLiteral("New"), QStringLiteral("n"), QStringLiteral("y")}, // in order: the last one stays
    };
    EXPECT_EQ(WritePrivateProfileChanges(changes, ini()), Error::None);
    EXPECT_EQ(folder.readText(QStringLiteral("Envolo.ini")), "[A]\na=10\n[New]\nn=y\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Envolo.ini")});

    // A missing folder is reported as FolderNotWritable.
    EXPECT_EQ(WritePrivateProfileChanges({{QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1")}},
                                         folder.file(QStringLiteral("missing/Envolo.ini"))),
              Error::FolderNotWritable);

    // A change that would make the file too large to be read back is refused.
    EXPECT_EQ(WritePrivateProfileChanges({{QStringLiteral("A"), QStringLiteral("big"), QString(MaxBytes, u'x')}}, ini()),
              Error::TooLarge);
    EXPECT_EQ(folder.readText(QStringLiteral("Envolo.ini")), "[A]\na=10\n[New]\nn=y\n");
}

#ifdef Q_OS_UNIX

// What lies in the file's place when it is not a file the program may use:
// reads give defaults at once, writes fail with the reason and leave it as it
// was, and nothing else appears in the folder.
TEST_F(ProfileTest, WhatIsNotASmallRegularFileIsNeitherReadNorReplaced)
{
    const QByteArray settings = "[S]\r\nk=1\r\n";
    // A valid file padded with ; lines to over 2 MB, which is refused as too large.
    const QByteArray big = "[S]\r\nk=1\r\n" + QByteArray(2 * 1024 * 1024, ';');
    const QString outside = folder.file(QStringLiteral("outside/target.ini"));
    const QByteArray path = QFile::encodeName(ini());
    const struct
    {
        const char* what;
        std::function<void()> make;
        Error error;
    } cases[] = {
        {"link to a file of ours", [&] { ::symlink(QFile::encodeName(outside).constData(), path.constData()); },
         Error::NotRegularFile},
        {"link to /dev/zero", [&] { ::symlink("/dev/zero", path.constData()); }, Error::NotRegularFile},
        {"link to nothing", [&] { ::symlink("nowhere.ini", path.constData()); }, Error::NotRegularFile},
        {"folder", [&] { ::mkdir(path.constData(), 0755); }, Error::NotRegularFile},
        {"named pipe", [&] { ::mkfifo(path.constData(), 0644); }, Error::NotRegularFile},
        {"2 MB file", [&] { folder.write(QStringLiteral("Envolo.ini"), big); }, Error::TooLarge},
    };
    // outside/target.ini is what the first link points at, and it must keep its bytes in every
    // case.
    QDir(folder.path()).mkdir(QStringLiteral("outside"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left at the name: remove takes a file or a link, rmdir
        // takes a folder.
        QFile::remove(ini());
        QDir(folder.path()).rmdir(QStringLiteral("Envolo.ini"));
        folder.write(QStringLiteral("outside/target.ini"), settings);
        c.make();
        struct stat before{};
        // lstat looks at the entry itself, not at what a link points to. Its inode, type and size
        // must not change.
        ASSERT_EQ(::lstat(path.constData(), &before), 0);

        ::alarm(20); // a read that blocks on the pipe ends the test program here
        // Reads give the default and list no sections, and both kinds of write must report the
        // case's error.
        EXPECT_EQ(read("S", "k", QStringLiteral("d")), "d");
        QString buffer;
        EXPECT_EQ(GetPrivateProfileSectionNames(buffer, 100, ini()), 0);
        EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"), ini()));
        EXPECT_EQ(lastError(), c.error);
        EXPECT_EQ(WritePrivateProfileChanges({{QStringLiteral("T"), QStringLiteral("k"), QStringLiteral("2")}}, ini()),
                  c.error);
        ::alarm(0);

        struct stat after{};
        ASSERT_EQ(::lstat(path.constData(), &after), 0);
        // The same inode, type and size show that nothing was written at the name or put in its
        // place.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(folder.read(QStringLiteral("outside/target.ini")), settings);
        if (c.error == Error::TooLarge) {
            EXPECT_EQ(folder.read(QStringLiteral("Envolo.ini")), big);
        }
        // Only the name and the outside folder may be there: no temporary file is left and nothing
        // is created beside the entry.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("Envolo.ini"), QStringLiteral("outside")}));
    }
}

// Permissions, as a user who is not the administrator (whom they do not
// stop): a file or folder that user may not write is left as it is.
TEST_F(ProfileTest, WhatTheUserMayNotWriteStaysAsItIs)
{
    const QByteArray settings = "[S]\r\nk=1\r\n";
    const QByteArray path = QFile::encodeName(ini());
    const QByteArray dir = QFile::encodeName(folder.path());
    // The file is created by the test's user, and the child runs as another user. A 0644 file is
    // therefore as unwritable to the child as a 0444 one, and a 0555 folder stops the file from
    // being replaced or created.
    const struct
    {
        const char* what;
        mode_t folderMode;
        bool file;
        mode_t fileMode;
        Error error;
    } cases[] = {
        {"read-only file in a writable folder", 0777, true, 0444, Error::ReadOnlyFile},
        {"another user's file in a writable folder", 0777, true, 0644, Error::ReadOnlyFile},
        {"writable file in a read-only folder", 0555, true, 0666, Error::FolderNotWritable},
        {"no file in a read-only folder", 0555, false, 0, Error::FolderNotWritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(dir.constData(), 0755);
        QFile::remove(ini());
        if (c.file) {
            folder.write(QStringLiteral("Envolo.ini"), settings);
            ::chmod(path.constData(), c.fileMode);
        }
        ::chmod(dir.constData(), c.folderMode);
        int code = -1;
        // The checks run in a child that first drops root's rights. It answers with one line: the
        // write's result, lastError, the set's error and what reading k gives.
        const QByteArray got = child::report(
            [&]() -> QByteArray {
                if (::geteuid() == 0 && !child::becomeUnprivileged())
                    return "cannot drop rights";
                if (::geteuid() == 0)
                    return "still root";
                const bool one = WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"), ini());
                const Error error = lastError();
                const Error set = WritePrivateProfileChanges({{QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2")},
                                                              {QStringLiteral("T"), QStringLiteral("k"), QStringLiteral("2")}},
                                                             ini());
                return QByteArray::number(one) + ' ' + QByteArray::number(int(error)) + ' ' + QByteArray::number(int(set)) +
                       ' ' + read("S", "k", QStringLiteral("d")).toUtf8();
            },
            &code);
        ::chmod(dir.constData(), 0755);
        // A nonzero code means the child did not get through its checks; got says why.
        ASSERT_EQ(code, 0) << got.toStdString();
        // Expected: the write failed (0), both errors are the case's, and reading finds 1 when the
        // file exists or the default d when it does not.
        EXPECT_EQ(got, "0 " + QByteArray::number(int(c.error)) + ' ' + QByteArray::number(int(c.error)) +
                           (c.file ? " 1" : " d"));
        QStringList expected;
        if (c.file) {
            EXPECT_EQ(folder.read(QStringLiteral("Envolo.ini")), settings);
            // The owner is still the test's user, so the file was not replaced by one of the
            // child's.
            EXPECT_EQ(QFileInfo(ini()).ownerId(), ::geteuid());
            expected << QStringLiteral("Envolo.ini");
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), expected);
    }
}

namespace {

// The settings of the killed-writer and two-writer tests: `keys` keys in
// each of three sections, all holding `value`.
QList<Change> manyKeys(const QString& value, int keys = 100)
{
    QList<Change> changes;
    for (const char* section : {"Défaut", "Destinataire", "Expéditeur"})
        for (int k = 0; k < keys; ++k)
            changes.append({QString::fromUtf8(section), QStringLiteral("Key%1").arg(k), value});
    return changes;
}

// The values of the file's key lines, read without the profile functions.
QStringList valuesIn(const QByteArray& bytes)
{
    // Splitting on \n and trimming also handles \r\n lines. Section headers and lines without =
    // are skipped.
    QStringList values;
    for (const QByteArray& line : bytes.split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq >= 0)
            values.append(QString::fromLatin1(line.mid(eq + 1).trimmed()));
    return values;
}

QStringList temporaries(const TempFolder& folder)
{
    // Temporary files are named after the file plus ".tmp-" and a suffix; the test plants its own
    // with a process id as the suffix.
    return QDir(folder.path()).entryList({QStringLiteral("Envolo.ini.tmp-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// A writer killed at any point of a set of writes leaves the whole old set
// or the whole new one; what it leaves behind goes at the next write.
TEST_F(ProfileTest, AWriterKilledAnywhereLeavesAllOldOrAllNew)
{
    // Kills land from just before a write to a few writes in, however fast
    // this machine writes.
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(WritePrivateProfileChanges(manyKeys(QStringLiteral("0")), ini()), Error::None);
    // One timed set of 300 writes, taken as at least 200 microseconds, sets the wait before each
    // kill: anywhere from 0 to 3 times that.
    const int writeUs = int(std::max<qint64>(timer.nsecsElapsed() / 1000, 200));
    // A fixed seed gives the same waits on every run.
    QRandomGenerator random(20240611);
    int leftTemporaries = 0;
    int changed = 0;
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        // The child writes one byte once it is running, so the wait is measured from the start of
        // its writes and not from process creation.
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = child::start([&] {
            ::close(ready[0]);
            if (::write(ready[1], "r", 1) != 1)
                return 2;
            // Each set's value, round * 1000 + generation, differs from every earlier one, so the
            // file shows whether a kill fell after a write. A writer that fails on its own returns
            // 1.
            for (int generation = 1;; ++generation)
                if (WritePrivateProfileChanges(manyKeys(QString::number(round * 1000 + generation)), ini()) != Error::None)
                    return 1;
        });
        ::close(ready[1]);
        char started = 0;
        (void)::read(ready[0], &started, 1);
        ::close(ready[0]);
        ::usleep(random.bounded(3 * writeUs));
        ::kill(pid, SIGKILL);
        // Exit 128 + SIGKILL means the kill ended the writer, not a failure of its own.
        ASSERT_EQ(child::wait(pid), 128 + SIGKILL) << "the writer failed on its own in round " << round;

        const QStringList values = valuesIn(folder.read(QStringLiteral("Envolo.ini")));
        // All 300 values present and all equal: the file holds either the whole old set or the
        // whole new one.
        ASSERT_EQ(values.size(), 300) << "round " << round;
        ASSERT_EQ(values.count(values.first()), 300) << "round " << round << ": a mix of old and new values";
        // Counts the rounds in which some new set reached the file, which proves that kills also
        // fell between writes.
        changed += values.first() != QLatin1String("0");
        // Leftovers are only counted here. They must all be gone after the next write below.
        leftTemporaries += !temporaries(folder).isEmpty();
    }
    EXPECT_GT(changed, 0) << "no writer was ever killed after a write";

    // Besides those of the killed writers: one of a process that has ended,
    // one of a live process, which may be writing still.
    const pid_t ended = child::start([] { return 0; });
    child::wait(ended);
    // A temporary file named after an ended process must go at the next write. The one named after
    // a live process must stay, because that process may still be writing it.
    folder.write(QStringLiteral("Envolo.ini.tmp-%1").arg(ended), "half");
    const pid_t running = child::start([] { return ::pause(); });
    const QString live = QStringLiteral("Envolo.ini.tmp-%1").arg(running);
    folder.write(live, "half");
    ASSERT_EQ(WritePrivateProfileChanges(manyKeys(QStringLiteral("last")), ini()), Error::None);
    ::kill(running, SIGKILL);
    child::wait(running);
    // Only the live process's file remains, so the killed writers' leftovers and the ended
    // process's file are gone.
    EXPECT_EQ(temporaries(folder), QStringList{live}) << leftTemporaries << " rounds left temporary files";
    QFile::remove(folder.file(live));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Envolo.ini")});
    EXPECT_EQ(valuesIn(folder.read(QStringLiteral("Envolo.ini"))), QStringList(300, QStringLiteral("last")));
}

// Two copies of the program writing their own keys at once: each re-reads
// the file under the lock, so neither undoes the other's last write.
TEST_F(ProfileTest, TwoWritersAtOnceKeepEachOthersKeys)
{
    // [Keep] is written by neither child and must survive every rewrite.
    folder.writeText(QStringLiteral("Envolo.ini"), "[Keep]\nk=1\n");
    const int rounds = 150;
    const auto writer = [&](const QString& section) {
        // section is captured by value: each returned lambda, run in its child, keeps its own
        // name.
        return [&, section] {
            for (int i = 1; i <= rounds; ++i) {
                QList<Change> changes;
                for (int k = 0; k < 5; ++k)
                    changes.append({section, QStringLiteral("k%1").arg(k), QString::number(i)});
                // Both children also write into one shared section, each under its own key. A
                // rewrite from a copy of the file read before the other's write would lose the
                // other's key.
                changes.append({QStringLiteral("Shared"), section, QString::number(i)});
                if (WritePrivateProfileChanges(changes, ini()) != Error::None)
                    return 1;
            }
            return 0;
        };
    };
    const pid_t a = child::start(writer(QStringLiteral("A")));
    const pid_t b = child::start(writer(QStringLiteral("B")));
    // Exit 0: all 150 sets of each child succeeded.
    EXPECT_EQ(child::wait(a), 0);
    EXPECT_EQ(child::wait(b), 0);

    // After both children finish, every key holds the last round's value, 150.
    const QString last = QString::number(rounds);
    for (const char* section : {"A", "B"}) {
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(read(QString::fromUtf8(section), QStringLiteral("k%1").arg(k)), last) << section << k;
        EXPECT_EQ(read("Shared", QString::fromUtf8(section)), last) << section;
    }
    EXPECT_EQ(read("Keep", "k"), "1");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Envolo.ini")});
}

#endif

} // namespace

} // namespace profileTests

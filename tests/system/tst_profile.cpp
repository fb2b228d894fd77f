#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/TempFolder.h"
#include "system/profile.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace profile;

namespace {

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

    QString read(const QString& section, const QString& key, const std::optional<QString>& def = std::nullopt,
                 int size = 255)
    {
        QString buffer;
        lastCount = GetPrivateProfileString(section, key, def, buffer, size, ini());
        return buffer;
    }

    TempFolder folder;
    int lastCount = -1;
};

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
    for (const Case& c : cases) {
        const QString got = read(QString::fromUtf8(c.section), QString::fromUtf8(c.key), c.def);
        EXPECT_EQ(got, c.text) << c.section << "/" << c.key;
        EXPECT_EQ(lastCount, c.text.size()) << c.section << "/" << c.key;
    }
}

TEST_F(ProfileTest, LongValueIsCutToBufferSizeMinusOne)
{
    folder.writeText(QStringLiteral("Envolo.ini"), "[S]\nk=" + QString(300, u'x') + "\n");
    EXPECT_EQ(read("S", "k"), QString(254, u'x'));
    EXPECT_EQ(lastCount, 254);
    EXPECT_EQ(read("S", "missing", QStringLiteral("abcdef"), 4), "abc");
    EXPECT_EQ(lastCount, 3);
}

TEST_F(ProfileTest, MissingFileHasNoSections)
{
    QString buffer = QStringLiteral("old");
    EXPECT_EQ(GetPrivateProfileSectionNames(buffer, 100, ini()), 0);
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(GetPrivateProfileSection(QStringLiteral("S"), buffer, 100, ini()), 0);
    EXPECT_EQ(read("S", "k", QStringLiteral("d")), "d");
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(ProfileTest, ListingsAreNulSeparatedAndSayWhenTheyDoNotFit)
{
    folder.writeText(QStringLiteral("Envolo.ini"),
                     "[A]\n; comment\na = 1\n\nlonely\nb=2\n[B]\n[a]\nc=3\n");
    QString buffer;
    EXPECT_EQ(GetPrivateProfileSection(QStringLiteral("a"), buffer, 100, ini()), 15);
    EXPECT_EQ(buffer, nuls("a=1|lonely|b=2|")); // the first [A] wins, comments and blanks left out
    EXPECT_EQ(GetPrivateProfileSection(QStringLiteral("A"), buffer, 16, ini()), 15);
    EXPECT_EQ(GetPrivateProfileSection(QStringLiteral("A"), buffer, 15, ini()), 13);
    EXPECT_EQ(buffer, nuls("a=1|lonely|b=|"));
    EXPECT_EQ(GetPrivateProfileSection(QStringLiteral("B"), buffer, 100, ini()), 0);

    EXPECT_EQ(GetPrivateProfileSectionNames(buffer, 100, ini()), 4);
    EXPECT_EQ(buffer, nuls("A|B|"));
    EXPECT_EQ(GetPrivateProfileSectionNames(buffer, 4, ini()), 2);

    // Missing section or key: the names, as Windows gives them.
    EXPECT_EQ(GetPrivateProfileString(std::nullopt, QStringLiteral("k"), std::nullopt, buffer, 100, ini()), 4);
    EXPECT_EQ(buffer, nuls("A|B|"));
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("A"), std::nullopt, std::nullopt, buffer, 100, ini()), 4);
    EXPECT_EQ(buffer, nuls("a|b|"));
}

TEST_F(ProfileTest, NewFileIsWindows1252WithCrLf)
{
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
    EXPECT_EQ(folder.read(QStringLiteral("Envolo.ini")),
              QByteArray("; kept\n[Other]\nx = 1 ; not a comment\n\n[D\xE9" "faut]\n"
                         "Enveloppe = 5\nPaperBin=7\nImprimante=P\r\n"
                         "\n; about the next one\n[Last]\r\nz=9\r\ny=8\r\n"));
}

TEST_F(ProfileTest, NullValueDeletesKeyNullKeyDeletesSection)
{
    folder.writeText(QStringLiteral("Envolo.ini"), "[A]\na=1\nb=2\n\n[B]\nc=3\n[C]\nd=4\n");
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("a"), QStringLiteral("A"), std::nullopt, ini()));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("b"), std::nullopt, ini()));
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
    ASSERT_TRUE(WritePrivateProfileSection(QStringLiteral("a"), nuls("a=1|b=2||ignored|"), ini()));
    ASSERT_TRUE(WritePrivateProfileSection(QStringLiteral("New"), nuls("n=1||"), ini()));
    ASSERT_TRUE(WritePrivateProfileSection(QStringLiteral("Empty"), nuls("||"), ini()));
    EXPECT_EQ(folder.readText(QStringLiteral("Envolo.ini")), "[A]\na=1\nb=2\n\n[B]\nk=v\n[New]\nn=1\n[Empty]\n");
}

TEST_F(ProfileTest, WritesAreAtomicAndFailuresAreQuiet)
{
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"), ini()));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"), ini()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Envolo.ini")});

    // A folder that does not exist, and a path that is a folder.
    const QString nowhere = folder.file(QStringLiteral("missing/Envolo.ini"));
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
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("long"), QString(200, u'x'),
                                                   ini());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(folder.read(QStringLiteral("Envolo.ini")), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Envolo.ini")});
}
#endif

} // namespace

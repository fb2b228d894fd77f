/*
 * Unit tests of CINIFile, a reader and writer of sectioned key=value files, each run against a
 * fresh file in a temporary folder. The fixture's open writes the given text, points a CINIFile at
 * it and selects a section. content reads the file back, so a test can compare its exact text
 * after a change. Together the tests cover lookups with defaults, section and key names matched
 * regardless of case, the bytes on disk, number text that follows the default locale, deletion,
 * the listing calls, and the error kept when the folder cannot be written.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "common/TempFolder.h"
#include "platform/CINIFile.h"

namespace {

using Pairs = QList<QPair<QString, QString>>;

class CINIFileTest : public ::testing::Test
{
protected:
    // A CINIFile on Envolo.ini holding `text`, with `section` current.
    CINIFile open(const QString& text, const QString& section = QStringLiteral("S"))
    {
        // Every call overwrites the same file, so a test that calls open twice works on the second
        // text only.
        folder.writeText(QStringLiteral("Envolo.ini"), text);
        CINIFile ini;
        // setFile comes before setSection because setting a file clears the current section, as
        // FileAndSectionProperties shows.
        ini.setFile(folder.file(QStringLiteral("Envolo.ini")));
        ini.setSection(section);
        return ini;
    }
    QString content() const { return folder.readText(QStringLiteral("Envolo.ini")); }

    TempFolder folder;
};

TEST_F(CINIFileTest, GetValueFallsBackToDefaultAndReportsFailure)
{
    // The 300-character value reaches past 254 characters, to show the read is not cut there.
    const CINIFile ini = open("[S]\nk=v\nempty=\nlong=" + QString(300, u'x') + "\n");
    struct Case { const char* key; QString def; QString text; bool failed; };
    // A missing key reports failure only when the default is empty. An empty value reports failure
    // and returns the default, so "empty" with default "d" gives "d" and failed set.
    const Case cases[] = {
        {"k", "d", "v", false},
        {"K", "", "v", false},
        {"missing", "d", "d", false}, // the default is handed to the profile function too
        {"missing", "", "", true},
        {"empty", "d", "d", true},
        {"long", "", QString(300, u'x'), false}, // read whole, not cut at 254
    };
    for (const Case& c : cases) {
        // failed starts at the opposite of the expected result, so the check proves getValue wrote
        // it. For "k", failed starts true and must come back false.
        bool failed = !c.failed;
        EXPECT_EQ(ini.getValue(QString::fromUtf8(c.key), c.def, &failed).toString(), c.text) << c.key;
        EXPECT_EQ(failed, c.failed) << c.key;
    }
    // Value takes no default, so an empty value reads as empty text.
    EXPECT_EQ(ini.Value(QStringLiteral("k")), "v");
    EXPECT_EQ(ini.Value(QStringLiteral("empty")), "");
}

TEST_F(CINIFileTest, FileAndSectionProperties)
{
    CINIFile ini = open("[S]\nk=v\n");
    EXPECT_EQ(ini.Section(), "S");
    // Pointing at another file drops the current section, so setSection has to follow setFile.
    ini.setFile(folder.file(QStringLiteral("Other.ini")));
    EXPECT_EQ(ini.Section(), "");
    EXPECT_EQ(ini.File(), folder.file(QStringLiteral("Other.ini")));
}

TEST_F(CINIFileTest, ValuesRoundTripThroughWindows1252File)
{
    CINIFile ini;
    ini.setFile(folder.file(QStringLiteral("Envolo.ini")));
    ini.setSection(QStringLiteral("Défaut"));
    // Neither the file nor the section exists yet, so setValue creates both. The expected bytes
    // show a single-byte encoding with CRLF line ends, and the header written before the first
    // key.
    ini.setValue(QStringLiteral("Imprimante"), QStringLiteral("Imprimante à jet"));
    ini.setValue(QStringLiteral("Enveloppe"), 3);
    EXPECT_EQ(folder.read(QStringLiteral("Envolo.ini")),
              QByteArray("[D\xE9" "faut]\r\nImprimante=Imprimante \xE0 jet\r\nEnveloppe=3\r\n"));

    CINIFile again;
    again.setFile(ini.File());
    // The section is given in capitals and the key in lower case, and both still match, accented
    // letter included.
    again.setSection(QStringLiteral("DÉFAUT"));
    EXPECT_EQ(again.Value(QStringLiteral("imprimante")), "Imprimante à jet");
    EXPECT_EQ(again.Value(QStringLiteral("Enveloppe")), "3");
}

TEST_F(CINIFileTest, TextOfFollowsTheUsersLocale)
{
    // A default-constructed QLocale copies the current default. QLocale::setDefault changes
    // process-wide state, so the default is saved here and restored before the final check.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    struct Case { QVariant value; QString text; };
    // Floats get their shortest text, so 9.75f gives "9,75" and 0.1f gives "0,1", not a long
    // binary expansion. Whole values lose their decimals, booleans become True or False, and a
    // null variant gives empty text.
    const Case cases[] = {
        {QVariant(9.75f), "9,75"},
        {QVariant(0.1f), "0,1"},
        {QVariant(12345.5), "12345,5"},
        {QVariant(-2.5), "-2,5"},
        {QVariant(100.0f), "100"},
        {QVariant(42), "42"},
        {QVariant(qint64(-7)), "-7"},
        {QVariant(short(2)), "2"},
        {QVariant(true), "True"},
        {QVariant(false), "False"},
        {QVariant(QStringLiteral("Arial Narrow")), "Arial Narrow"},
        {QVariant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CINIFile::textOf(c.value), c.text) << c.value.typeName();
    // With an English default the separator becomes a point, so textOf reads the default locale at
    // each call.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(CINIFile::textOf(QVariant(9.75f)), "9.75");

    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    CINIFile ini = open("[S]\n");
    // setValue formats through the same text while the French default holds. The expected file
    // keeps the '\n' line ends it was opened with, unlike the CRLF of a newly made file.
    ini.setValue(QStringLiteral("FontSize"), 9.75f);
    ini.setValue(QStringLiteral("FontBold"), true);
    QLocale::setDefault(saved);
    EXPECT_EQ(content(), "[S]\nFontSize=9,75\nFontBold=True\n");
}

TEST_F(CINIFileTest, DeleteSectionClearsCurrentOnlyOnExactName)
{
    CINIFile ini = open("[Aperçu]\nWidth=1\n[Keep]\nk=v\n", QStringLiteral("Aperçu"));
    // The section is removed although its name is given in capitals. The current section stays
    // set, because it is cleared only when the name matches exactly, as the "Keep" deletion below
    // shows.
    ini.deleteSection(QStringLiteral("APERÇU"));
    EXPECT_EQ(content(), "[Keep]\nk=v\n");
    EXPECT_EQ(ini.Section(), "Aperçu");

    ini.setSection(QStringLiteral("Keep"));
    ini.deleteSection(QStringLiteral("Keep"));
    EXPECT_EQ(content(), "");
    EXPECT_EQ(ini.Section(), "");
}

TEST_F(CINIFileTest, DeleteKeyKeepsTheSectionLine)
{
    CINIFile ini = open("[S]\nk=v\n[T]\n");
    // The key is matched regardless of case. The [S] header stays even though the section is now
    // empty.
    ini.deleteKey(QStringLiteral("K"));
    EXPECT_EQ(content(), "[S]\n[T]\n");
}

TEST_F(CINIFileTest, AddSectionLeavesAnEmptySection)
{
    CINIFile ini = open("[S]\nk=v\n");
    // Without the second argument addSection keeps the current section; with true it switches to
    // the new one. Both headers are appended at the end with no keys.
    ini.addSection(QStringLiteral("New"));
    EXPECT_EQ(ini.Section(), "S");
    ini.addSection(QStringLiteral("Newer"), true);
    EXPECT_EQ(ini.Section(), "Newer");
    EXPECT_EQ(content(), "[S]\nk=v\n[New]\n[Newer]\n");
}

TEST_F(CINIFileTest, ListingsGiveEveryEntryInFileOrder)
{
    // "lonely" has no '=': it still gets a slot, empty where key or value is asked for.
    // A short last line ("b") is an entry like any other.
    const CINIFile ini = open("[Défaut]\n[S]\na=1\nlonely\nc = 3\nb\n[B]\n");
    QStringList keys, values, lines, sections;
    Pairs pairs;
    // Each call returns how many entries it put in the list. The list is replaced, not appended
    // to: the same lists are reused for the second file below and hold only its entries.
    EXPECT_EQ(ini.enumSectionKeys(keys), 4);
    EXPECT_EQ(keys, (QStringList{"a", "", "c", ""}));
    EXPECT_EQ(ini.enumSectionValues(values), 4);
    EXPECT_EQ(values, (QStringList{"1", "", "3", ""}));
    EXPECT_EQ(ini.enumSectionValuePairs(pairs), 4);
    // Spaces around '=' are trimmed, so "c = 3" lists as c and 3, and as "c=3" among the whole
    // lines.
    EXPECT_EQ(pairs, (Pairs{{"a", "1"}, {"", ""}, {"c", "3"}, {"", ""}}));
    EXPECT_EQ(ini.enumSectionKeysAndValues(lines), 4);
    EXPECT_EQ(lines, (QStringList{"a=1", "lonely", "c=3", "b"}));
    // The empty [Défaut] section is still counted, so enumSections counts headers, not sections
    // that hold keys.
    EXPECT_EQ(ini.enumSections(sections), 3);
    EXPECT_EQ(sections, (QStringList{"Défaut", "S", "B"}));

    // A last key with an empty value.
    const CINIFile two = open("[S]\na=1\nb=\n");
    EXPECT_EQ(two.enumSectionKeys(keys), 2);
    EXPECT_EQ(keys, (QStringList{"a", "b"}));
    EXPECT_EQ(two.enumSectionValuePairs(pairs), 2);
    EXPECT_EQ(pairs, (Pairs{{"a", "1"}, {"b", ""}}));

    const CINIFile one = open("[B]\n");
    EXPECT_EQ(one.enumSections(sections), 1);
    EXPECT_EQ(sections, QStringList{"B"});
}

TEST_F(CINIFileTest, NoEntriesLeaveTheCallersListAlone)
{
    const QStringList before{"kept"};
    const Pairs pairsBefore{{"kept", "too"}};
    // Three files with nothing in [S]: an empty [S], no [S] at all, and no text. In each, every
    // listing returns 0 and leaves the caller's list as it was, so callers must test the count,
    // not the list.
    for (const QString& text : {QStringLiteral("[S]\n[T]\nk=v\n"), QStringLiteral("[T]\nk=v\n"), QString()}) {
        const CINIFile ini = open(text);
        QStringList keys = before, values = before, lines = before;
        Pairs pairs = pairsBefore;
        EXPECT_EQ(ini.enumSectionKeys(keys), 0);
        EXPECT_EQ(ini.enumSectionValues(values), 0);
        EXPECT_EQ(ini.enumSectionKeysAndValues(lines), 0);
        EXPECT_EQ(ini.enumSectionValuePairs(pairs), 0);
        EXPECT_EQ(keys, before);
        EXPECT_EQ(values, before);
        EXPECT_EQ(lines, before);
        EXPECT_EQ(pairs, pairsBefore);
    }
    // A key line before any header belongs to no section, so there are no sections to list.
    const CINIFile none = open(QStringLiteral("k=v\n"));
    QStringList sections = before;
    EXPECT_EQ(none.enumSections(sections), 0);
    EXPECT_EQ(sections, before);
}

TEST_F(CINIFileTest, LongListingsAreListedWhole)
{
    // Over 16,383 characters once each line has its NUL.
    QString text = QStringLiteral("[S]\n");
    QStringList expected;
    // Each line, such as "key0000=" followed by twelve v's, has 20 characters, or 21 with its NUL.
    // 1000 lines make 21,000, above the 16,383 limit the comment names.
    for (int i = 0; i < 1000; ++i) {
        expected.append(QStringLiteral("key%1=%2").arg(i, 4, 10, QLatin1Char('0')).arg(QString(12, u'v')));
        text += expected.last() + u'\n';
    }
    const CINIFile ini = open(text);
    QStringList lines;
    EXPECT_EQ(ini.enumSectionKeysAndValues(lines), 1000);
    EXPECT_EQ(lines, expected);
}

TEST_F(CINIFileTest, WriteSectionTakesOnlyListsOfStrings)
{
    CINIFile ini = open("[S]\nold=1\n[T]\nt=1\n");
    // A single string and a number are not lists, and the file stays as it was. A QStringList
    // replaces the section's lines in place. A QVariantList of strings also works, and writes a
    // section that did not exist yet at the end of the file.
    ini.writeSection(QStringLiteral("a=1"));
    ini.writeSection(42);
    EXPECT_EQ(content(), "[S]\nold=1\n[T]\nt=1\n");

    ini.writeSection(QStringList{"a=1", "b=2"});
    EXPECT_EQ(content(), "[S]\na=1\nb=2\n[T]\nt=1\n");

    ini.setSection(QStringLiteral("New"));
    ini.writeSection(QVariantList{QStringLiteral("c=3")});
    EXPECT_EQ(content(), "[S]\na=1\nb=2\n[T]\nt=1\n[New]\nc=3\n");
}

TEST_F(CINIFileTest, FlushAndUnwritableFolderAreQuietButTellWhy)
{
    CINIFile ini = open("[S]\nk=v\n");
    // Flushing an unchanged file leaves its text as it was and records no error.
    ini.flush();
    EXPECT_EQ(content(), "[S]\nk=v\n");
    EXPECT_EQ(ini.lastError(), profile::Error::None);

    // The file sits in a subfolder that does not exist, so each write fails and lastError becomes
    // FolderNotWritable. A read of it reports failure and returns the empty default.
    ini.setFile(folder.file(QStringLiteral("missing/Envolo.ini")));
    ini.setSection(QStringLiteral("S"));
    ini.setValue(QStringLiteral("k"), 1);
    EXPECT_EQ(ini.lastError(), profile::Error::FolderNotWritable);
    ini.addSection(QStringLiteral("T"));
    EXPECT_EQ(ini.lastError(), profile::Error::FolderNotWritable);
    // setValues returns the same error as well as setting lastError.
    EXPECT_EQ(ini.setValues({{QStringLiteral("S"), QStringLiteral("k"), 1}}), profile::Error::FolderNotWritable);
    bool failed = false;
    EXPECT_EQ(ini.getValue(QStringLiteral("k"), QString(), &failed).toString(), "");
    EXPECT_TRUE(failed);
}

TEST_F(CINIFileTest, SetValuesWritesAcrossSectionsInOneGo)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    CINIFile ini = open("[A]\nx=old\n[B]\ny=1\n", QStringLiteral("B"));
    // Three writes to three sections in one call. "X" matches the existing x in A regardless of
    // case and keeps its place and spelling. n is appended to A, and C is created at the end. 2.5
    // becomes "2,5" under the French default.
    EXPECT_EQ(ini.setValues({{QStringLiteral("A"), QStringLiteral("X"), 2.5},
                             {QStringLiteral("C"), QStringLiteral("flag"), true},
                             {QStringLiteral("A"), QStringLiteral("n"), 7}}),
              profile::Error::None);
    EXPECT_EQ(ini.lastError(), profile::Error::None);
    EXPECT_EQ(content(), "[A]\nx=2,5\nn=7\n[B]\ny=1\n[C]\nflag=True\n");
    EXPECT_EQ(ini.Section(), QStringLiteral("B")); // the current section stays
    QLocale::setDefault(saved);
}

} // namespace

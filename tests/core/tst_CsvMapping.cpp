/*
 * Checks CsvMapping, which turns the rows of a table read by CsvReader into recipient addresses. A
 * mapping is a list of address lines, and each line is a list of column indexes whose fields are
 * joined. A row without a postal address is not turned into a recipient; it is named in a list,
 * which SeriesRecipient::skippedNote puts into a sentence. The tests also cover the mapping's text
 * form in the settings file, CsvMapping::guess from the titles, and remembering a choice per kind
 * of file through EnvoloSettings.
 */
#include "core/CsvMapping.h"

#include "core/CsvReader.h"
#include "core/FileLocations.h"
#include "system/cp1252.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Reads the bytes and returns the table either way, so a failed read is reported with its message
// but the test still goes on.
CsvTable table(const QByteArray& bytes)
{
    const CsvReader::Result r = CsvReader::read(bytes);
    EXPECT_TRUE(r.ok()) << r.error.text().toStdString();
    return r.table;
}

} // namespace

TEST(CsvMapping, ColumnsMakeLines)
{
    const CsvTable t = table("Prénom;Nom;Rue;CP;Ville;Pays\n"
                             "Jean;Dupont;\"4 place Bellecour\nEscalier B\";69002;Lyon;FRANCE\n"
                             ";Durand;;;;\n"
                             "Anne;;  1 Main St ;;  Springfield ;USA\n");
    // Four lines: first name and name, street, postcode and town, country.
    const CsvMapping mapping({{0, 1}, {2}, {3, 4}, {5}});
    QStringList skipped;
    const QList<SeriesRecipient> r = mapping.recipients(t, &skipped);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].text, "Jean Dupont\r\n4 place Bellecour\r\nEscalier B\r\n69002 Lyon")
        << "a field's own line breaks, and France left out";
    EXPECT_EQ(r[1].text, "Anne\r\n1 Main St\r\nSpringfield\r\nUSA") << "empty fields and lines left out, spaces trimmed";
    EXPECT_EQ(r[1].line, 5);
    EXPECT_EQ(skipped, QStringList{"ligne 4 (Durand)"}) << "a name alone is no address";
}

// Rows without a postal address are named, the first ten of them.
TEST(CsvMapping, RowsWithoutAnAddressAreNamed)
{
    QByteArray bytes = "Nom;Société;Rue;Code postal;Ville\n"
                       "Dupont;;;;Lyon\n"         // a town alone
                       ";Acme;1 rue Haute;;\n"     // no town
                       "Durand;;;69002;Lyon\n";    // a town and its code: kept
    for (int i = 0; i < 10; ++i)
        bytes += "Martin" + QByteArray::number(i) + ";;;;\n";
    const CsvTable t = table(bytes);
    QStringList skipped;
    // Only Durand is kept, as a town with its postcode is enough.
    EXPECT_EQ(CsvMapping::guess(t).recipients(t, &skipped).size(), 1);
    EXPECT_EQ(SeriesRecipient::skippedNote(skipped),
              "12 entrées sans adresse postale laissées de côté : ligne 2 (Dupont), ligne 3 (Acme), ligne 5 (Martin0), "
              "ligne 6 (Martin1), ligne 7 (Martin2), ligne 8 (Martin3), ligne 9 (Martin4), ligne 10 (Martin5), "
              "ligne 11 (Martin6), ligne 12 (Martin7) et 2 autres");
    // No rows left out gives no note at all.
    EXPECT_EQ(SeriesRecipient::skippedNote({}), QString());
}

TEST(CsvMapping, TextForTheSettingsFile)
{
    const CsvMapping mapping({{3, 1}, {2}, {10, 11}});
    // Lines are separated by semicolons and columns by spaces, kept in the order chosen (3 before
    // 1).
    EXPECT_EQ(mapping.toText(), "3 1;2;10 11");
    EXPECT_EQ(CsvMapping::fromText(mapping.toText()), mapping);
    // An empty text, an empty line, a non-number, a negative index or a trailing empty line all
    // give no mapping.
    for (const char* bad : {"", "1;;2", "1;x", "-1", "1 2;"})
        EXPECT_FALSE(CsvMapping::fromText(QString::fromLatin1(bad))) << bad;

    // The highest index is 11, so the table needs 12 columns; an empty mapping fits nothing.
    EXPECT_TRUE(mapping.fits(12));
    EXPECT_FALSE(mapping.fits(11));
    EXPECT_FALSE(CsvMapping().fits(3));
}

// The columns chosen for one export are offered again for the next export of
// the same kind, and only for it.
TEST(CsvMapping, RememberedForAFileWithTheSameColumns)
{
    TempFolder folder;
    // Settings are kept in a temporary folder, in the Envolo.ini file the test reads back.
    EnvoloSettings settings(FileLocations::besideProgram(folder.path()));
    const CsvTable first = table("Nom;Adresse;Code postal;Ville\nDupont;4 rue Haute;69002;Lyon\n");
    EXPECT_FALSE(CsvMapping::remembered(settings, first)) << "nothing kept yet";

    const CsvMapping chosen({{0}, {1}, {2, 3}});
    ASSERT_EQ(chosen.remember(settings, first), EnvoloSettings::Error::None);
    // The file is read as Windows-1252 to find the section that holds the choice.
    EXPECT_TRUE(cp1252::decode(folder.read("Envolo.ini")).contains("[Série]"));

    const CsvTable next = table("Nom;Adresse;Code postal;Ville\nDurand;1 quai Bas;14000;Caen\n");
    // A fresh EnvoloSettings over the same folder shows the choice was written to the file, not
    // only held in memory.
    EXPECT_EQ(CsvMapping::remembered(EnvoloSettings(FileLocations::besideProgram(folder.path())), next), chosen);
    EXPECT_FALSE(CsvMapping::remembered(settings, table("Name;Street;Zip;City\nDoe;1 Main St;12345;Dover\n")))
        << "other titles";

    // Without titles, a file with as many columns.
    const CsvTable untitled = table("Dupont,4 rue Haute,69002 Lyon\n");
    // Without titles, only the number of columns matches files: three columns are offered the
    // choice, four are not.
    const CsvMapping three({{0}, {1}, {2}});
    ASSERT_EQ(three.remember(settings, untitled), EnvoloSettings::Error::None);
    EXPECT_EQ(CsvMapping::remembered(settings, table("Durand,1 quai Bas,14000 Caen\n")), three);
    EXPECT_FALSE(CsvMapping::remembered(settings, table("Durand,1 quai Bas,14000,Caen\n")));

    // A hand-edited value that the window could not have chosen is not
    // used: a column the file lacks, more lines than columns (a column
    // named again and again), more than 30 lines.
    QStringList again(300000, QStringLiteral("0"));
    QStringList thirtyOne;
    QByteArray wide;
    // thirtyOne becomes "0" to "30" and wide becomes one row of 31 comma-separated columns.
    for (int c = 0; c < 31; ++c) {
        thirtyOne << QString::number(c);
        wide += (c ? "," : "") + QByteArray::number(c);
    }
    const struct
    {
        const char* what;
        QString columns;
        CsvTable table;
    } ignored[] = {
        {"a column the file lacks", QStringLiteral("0;7"), first},
        {"a column twice", QStringLiteral("0 0;1"), first},
        {"a column on two lines", QStringLiteral("0;1;2;0"), first},
        {"300,000 lines", again.join(u';'), first},
        {"31 lines of 31 columns", thirtyOne.join(u';'), table(wide + "\n")},
    };
    for (const auto& c : ignored) {
        SCOPED_TRACE(c.what);
        // The value is written as is, with the table's own column names, so only the columns text
        // decides whether it is used.
        ASSERT_EQ(settings.setSeriesColumns({c.columns, c.table.columnNames()}), EnvoloSettings::Error::None);
        EXPECT_FALSE(CsvMapping::remembered(settings, c.table));
    }
    thirtyOne.removeLast();
    // Dropping ",30" from the row and the last line leaves 30 lines over 30 columns, which is
    // within the limits.
    QByteArray thirty = wide.left(wide.lastIndexOf(','));
    ASSERT_EQ(settings.setSeriesColumns({thirtyOne.join(u';'), table(thirty + "\n").columnNames()}), EnvoloSettings::Error::None);
    EXPECT_EQ(CsvMapping::remembered(settings, table(thirty + "\n"))->lines().size(), 30) << "30 lines are fine";
}

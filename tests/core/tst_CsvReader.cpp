#include "core/CsvReader.h"

#include "core/CsvMapping.h"

#include "common/TestData.h"

#include <gtest/gtest.h>

namespace {

QList<QStringList> fieldsOf(const CsvTable& table)
{
    QList<QStringList> rows;
    for (const CsvTable::Row& r : table.rows)
        rows << r.fields();
    return rows;
}

QList<int> linesOf(const CsvTable& table)
{
    QList<int> lines;
    for (const CsvTable::Row& r : table.rows)
        lines << r.line;
    return lines;
}

QStringList addresses(const QList<SeriesRecipient>& recipients)
{
    QStringList out;
    for (const SeriesRecipient& r : recipients)
        out << r.text;
    return out;
}

} // namespace

TEST(CsvReader, FieldsSeparatorsAndLines)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        QList<QStringList> rows;
        QList<int> lines;
        char delimiter;
    } cases[] = {
        {"quotes: separators, doubled quotes, line breaks",
         "a,\"b,c\",\"d\"\"e\"\r\n1,\"x\r\ny\",z\r\nlast,,\r\n",
         {{"a", "b,c", "d\"e"}, {"1", "x\r\ny", "z"}, {"last", "", ""}},
         {1, 2, 4},
         ','},
        {"semicolons over commas inside the fields",
         "Nom;Adresse;Ville\n" "Dupont;12, rue Haute;Lyon\n" "Durand;3, bis, quai Bas;Caen\n",
         {{"Nom", "Adresse", "Ville"}, {"Dupont", "12, rue Haute", "Lyon"}, {"Durand", "3, bis, quai Bas", "Caen"}},
         {1, 2, 3},
         ';'},
        {"tabs, blank lines left out, a lone CR ends a line",
         "Nom\tVille\r\n\r\n  \r\nDupont\tLyon\rDurand\tCaen",
         {{"Nom", "Ville"}, {"Dupont", "Lyon"}, {"Durand", "Caen"}},
         {1, 4, 5},
         '\t'},
        {"spaces before an opening quote; a quote inside a field is text",
         "a, \"b, c\",d\"e\n",
         {{"a", "b, c", "d\"e"}},
         {1},
         ','},
        {"one column", "Dupont\nDurand\n", {{"Dupont"}, {"Durand"}}, {1, 2}, ','},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvReader::Result r = CsvReader::read(c.bytes);
        ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
        EXPECT_EQ(fieldsOf(r.table), c.rows);
        EXPECT_EQ(linesOf(r.table), c.lines);
        EXPECT_EQ(r.table.delimiter, QLatin1Char(c.delimiter));
    }
}

TEST(CsvReader, EncodingIsFoundOut)
{
    const struct
    {
        QByteArray bytes;
        QString first;
        SourceText::Encoding encoding;
    } cases[] = {
        {"\xEF\xBB\xBF" "Hélène;Œuvre\n", "Hélène", SourceText::Encoding::Utf8},
        {"Hélène;Œuvre\n", "Hélène", SourceText::Encoding::Utf8},
        {"H\xE9l\xE8ne;\x8Cuvre\n", "Hélène", SourceText::Encoding::Windows1252},
        {QByteArray("\xFF\xFEH\0\xE9\0;\0x\0", 10), "Hé", SourceText::Encoding::Utf16},
    };
    for (const auto& c : cases) {
        const CsvReader::Result r = CsvReader::read(c.bytes);
        ASSERT_TRUE(r.ok());
        ASSERT_FALSE(r.table.rows.isEmpty());
        EXPECT_EQ(r.table.rows.first().at(0), c.first);
        EXPECT_EQ(r.table.encoding, c.encoding);
    }
    EXPECT_EQ(CsvReader::read("H\xE9l\xE8ne;\x8Cuvre\n").table.rows.first().fields().last(), "Œuvre");
}

TEST(CsvReader, FaultsAreToldWithTheirLine)
{
    const struct
    {
        QByteArray bytes;
        int line;
        const char* message;
    } cases[] = {
        {"Nom;Ville\nDupont;Lyon\nDurand;\"Caen\nMartin;Paris\n", 3, "un guillemet ouvert n'est jamais fermé"},
        {QByteArrayLiteral("Nom,Ville\nDu\0pont,Lyon\n"), 2, "le fichier n'est pas un fichier texte"},
        {"\r\n  \r\n", 0, "le fichier ne contient aucune ligne"},
        // A file of separators would make a column list no one can use.
        {"Nom;Ville\nDupont;Lyon\n" + QByteArray(1001, ';') + "\n", 3,
         "plus de 1000 colonnes : ce n'est pas un fichier d'adresses"},
        {QByteArray(1001, ';') + "\n", 1, "plus de 1000 colonnes : ce n'est pas un fichier d'adresses"},
    };
    for (const auto& c : cases) {
        const CsvReader::Result r = CsvReader::read(c.bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.line, c.line);
        EXPECT_EQ(r.error.message, QString::fromUtf8(c.message));
        EXPECT_TRUE(r.table.rows.isEmpty()) << "nothing of a faulty file is used";
    }
    EXPECT_EQ((SourceError{3, "un guillemet ouvert n'est jamais fermé"}.text()),
              "ligne 3 : un guillemet ouvert n'est jamais fermé");
}

TEST(CsvReader, TitlesAreRecognised)
{
    const struct
    {
        QByteArray bytes;
        bool titles;
    } cases[] = {
        {"Nom;Prénom;Ville\nDupont;Jean;Lyon\n", true},              // known titles
        {"Who,Where\nJean Dupont,69002 Lyon\n", true},              // no digits over digits
        {"Jean Dupont,69002 Lyon\nAnne Durand,14000 Caen\n", false}, // an address first
        {"Jean Dupont,Lyon\nAnne Durand,Caen\n", false},            // nothing tells
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.constData());
        const CsvReader::Result r = CsvReader::read(c.bytes);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.table.hasTitles, c.titles);
    }
}

// A Google Contacts export: commas, UTF-8, quoted notes and streets over
// several lines, contacts with and without a postal address.
TEST(CsvReaderFiles, GoogleContacts)
{
    const CsvReader::Result r = CsvReader::read(testdata::read("google-contacts.csv"));
    ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
    EXPECT_EQ(r.table.delimiter, QLatin1Char(','));
    EXPECT_EQ(r.table.encoding, SourceText::Encoding::Utf8);
    EXPECT_TRUE(r.table.hasTitles);
    EXPECT_EQ(linesOf(r.table), (QList<int>{1, 2, 8, 11, 12}));
    EXPECT_EQ(CsvTable::field(r.table.rows.at(1), 14), "Rencontrée au salon, stand \"Papeterie\".\r\nRappeler en mai.");

    int skipped = -1;
    const QList<SeriesRecipient> recipients = CsvMapping::guess(r.table).recipients(r.table, &skipped);
    EXPECT_EQ(addresses(recipients),
              (QStringList{"Mme Alice Martin\r\n12 rue des Lilas\r\nBâtiment B\r\n75011 Paris",
                           "Bruno Lefèvre\r\nAtelier Lefèvre & Fils\r\n3, place du Marché\r\n69002 Lyon",
                           "Chloé Anne Dubois-Ngata\r\nRésidence Europa\r\nRue de la Loi 16\r\n1000 Bruxelles\r\nBelgique"}));
    EXPECT_EQ(skipped, 1) << "Zoé has no postal address";
    ASSERT_EQ(recipients.size(), 3);
    EXPECT_EQ(recipients[1].line, 8);
    EXPECT_EQ(recipients[1].origin, "ligne 8");
}

// An Outlook export from a French system: semicolons, Windows-1252, French
// titles, a business and a home address (the home one is the one filled in).
TEST(CsvReaderFiles, OutlookFrenchWindows1252)
{
    const CsvReader::Result r = CsvReader::read(testdata::read("outlook-fr-cp1252.csv"));
    ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
    EXPECT_EQ(r.table.delimiter, QLatin1Char(';'));
    EXPECT_EQ(r.table.encoding, SourceText::Encoding::Windows1252);
    EXPECT_TRUE(r.table.hasTitles);
    EXPECT_EQ(r.table.columnNames().at(12), "Dép/Région (bureau)");

    EXPECT_EQ(addresses(CsvMapping::guess(r.table).recipients(r.table)),
              (QStringList{"Mme Hélène Lefèvre\r\n12, allée des Érables\r\n44000 Nantes",
                           "M. François Bœuf\r\nBœuf & Cie\r\n5 chemin des Œillets\r\n74600 Seynod",
                           "Noël Château\r\n\"La Grange\", lieu-dit Les Prés\r\n06660 Saint-Étienne-de-Tinée"}));
}

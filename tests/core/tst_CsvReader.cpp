/*
 * Checks CsvReader::read, which turns a file's bytes into a table, or into an error with its line
 * and a French message. On success the table gives each row its line in the file, along with the
 * separator found, the encoding and whether the first row holds titles. The unit cases cover
 * quoting, choosing the separator, finding the encoding, faults, spotting titles and skipping what
 * comes before the titles. Sample exports from the test data then go through CsvMapping::guess,
 * and the addresses it gives are compared whole.
 */
#include "core/CsvReader.h"

#include "core/CsvMapping.h"

#include "common/TestData.h"

#include <gtest/gtest.h>

namespace {

// Gives each row's fields, so whole tables can be compared at once.
QList<QStringList> fieldsOf(const CsvTable& table)
{
    QList<QStringList> rows;
    for (const CsvTable::Row& r : table.rows)
        rows << r.fields();
    return rows;
}

// Gives each row's line in the file, which differs from its index once lines are skipped or a
// field runs over several lines.
QList<int> linesOf(const CsvTable& table)
{
    QList<int> lines;
    for (const CsvTable::Row& r : table.rows)
        lines << r.line;
    return lines;
}

// Keeps only each recipient's address text, lines separated by CR LF.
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
        // In the semicolon case each row has two semicolons outside the fields, and the commas
        // inside the fields do not change the choice.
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
    // This byte lies in the range where Windows-1252 differs from Latin-1, so the expected Œ shows
    // which of the two was used.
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
        {"sep=\xF0\x9F\x98\x80\nNom\xF0\x9F\x98\x80Ville\n", 1,
         "« sep=😀 » nomme un séparateur que les colonnes ne peuvent pas avoir : un seul caractère simple (; , "
         "tabulation…)"},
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
    // text() puts "ligne N : " in front of the message.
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
    // The comment on each case tells what decides: known titles, or letters above digits in the
    // same column.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.constData());
        const CsvReader::Result r = CsvReader::read(c.bytes);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.table.hasTitles, c.titles);
    }
}

// What comes before the table is no row: Excel's "sep=X" line (which names
// the separator), a note or a title of one field each, lines above the
// titles found a few rows down.
TEST(CsvReader, TheTableStartsAtItsTitles)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        QStringList first; // the first row kept
        int line;
        char delimiter;
        bool titles;
    } cases[] = {
        {"sep= names a separator the others would outvote", "SEP=,\nNom,Adresse;Ville\nDupont,1 rue;Lyon\n",
         {"Nom", "Adresse;Ville"}, 2, ',', true},
        {"sep= naming nothing, then CR LF: the separator found as without it", "sep=\r\nNom;Ville\r\nDupont;Lyon\r\n",
         {"Nom", "Ville"}, 2, ';', true},
        {"a note of twelve lines", QByteArray("Note\n").repeated(12) + "Nom;Code postal;Ville\nDupont;69002;Lyon\n",
         {"Nom", "Code postal", "Ville"}, 13, ';', true},
        {"a note of one field, then a blank line", "Export du 12/03/2026\n\nNom;Ville\nDupont;Lyon\nDurand;Caen\n",
         {"Nom", "Ville"}, 3, ';', true},
        {"lines of several fields above the titles", "Fichier;clients\nVersion;2\nNom;Prénom;Ville\nDupont;Jean;Lyon\n",
         {"Nom", "Prénom", "Ville"}, 3, ';', true},
        {"an untitled file keeps its first row", "Jean Dupont;69002 Lyon\nAnne Durand;14000 Caen\n",
         {"Jean Dupont", "69002 Lyon"}, 1, ';', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CsvReader::Result r = CsvReader::read(c.bytes);
        ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
        EXPECT_EQ(r.table.rows.first().fields(), c.first);
        EXPECT_EQ(r.table.rows.first().line, c.line);
        EXPECT_EQ(r.table.delimiter, QLatin1Char(c.delimiter));
        EXPECT_EQ(r.table.hasTitles, c.titles);
    }
}

// A Google Contacts export: commas, UTF-8, quoted notes and streets over
// several lines, contacts with and without a postal address.
TEST(CsvReaderFiles, GoogleContacts)
{
    // Reads a sample file from the test data and checks the whole path from bytes to envelope
    // addresses.
    const CsvReader::Result r = CsvReader::read(testdata::read("google-contacts.csv"));
    ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
    EXPECT_EQ(r.table.delimiter, QLatin1Char(','));
    EXPECT_EQ(r.table.encoding, SourceText::Encoding::Utf8);
    EXPECT_TRUE(r.table.hasTitles);
    // Rows keep their line in the file, so these numbers are not consecutive.
    EXPECT_EQ(linesOf(r.table), (QList<int>{1, 2, 8, 11, 12}));
    // Field 14 is the notes column: its doubled quotes come back as one quote and its line break
    // is kept as CR LF.
    EXPECT_EQ(CsvTable::field(r.table.rows.at(1), 14), "Rencontrée au salon, stand \"Papeterie\".\r\nRappeler en mai.");

    QStringList skipped;
    const QList<SeriesRecipient> recipients = CsvMapping::guess(r.table).recipients(r.table, &skipped);
    EXPECT_EQ(addresses(recipients),
              (QStringList{"Mme Alice Martin\r\n12 rue des Lilas\r\nBâtiment B\r\n75011 Paris",
                           "Bruno Lefèvre\r\nAtelier Lefèvre & Fils\r\n3, place du Marché\r\n69002 Lyon",
                           "Chloé Anne Dubois-Ngata\r\nRésidence Europa\r\nRue de la Loi 16\r\n1000 Bruxelles\r\nBELGIQUE"}));
    EXPECT_EQ(skipped, QStringList{"ligne 11 (Zoé Nguyen)"}) << "Zoé has no postal address";
    ASSERT_EQ(recipients.size(), 3);
    EXPECT_EQ(recipients[1].line, 8);
    // origin names the row as shown to the user, built from its line.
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
    // A title with an accented letter, read correctly from Windows-1252.
    EXPECT_EQ(r.table.columnNames().at(12), "Dép/Région (bureau)");

    EXPECT_EQ(addresses(CsvMapping::guess(r.table).recipients(r.table)),
              (QStringList{"Mme Hélène Lefèvre\r\n12, allée des Érables\r\n44000 Nantes",
                           "M. François Bœuf\r\nBœuf & Cie\r\n5 chemin des Œillets\r\n74600 Seynod",
                           "Noël Château\r\n\"La Grange\", lieu-dit Les Prés\r\n06660 Saint-Étienne-de-Tinée"}));
}

// Exports as each program writes them, and the envelopes they give: the
// columns guessed from the titles, each address once.
TEST(CsvReaderFiles, EachExportGivesItsAddresses)
{
    const struct
    {
        const char* file;
        QStringList addresses;
        QStringList skipped; // no postal address
    } cases[] = {
        {"google-outlook.csv", // a formatted address beside its parts: the parts alone
         {"Norway Doe\r\nIndustrigata 50B\r\n0357 Oslo\r\nNORWAY",
          "Claire Fontaine\r\nFontaine SARL\r\n8 rue des Tanneurs\r\nBâtiment C\r\n67000 Strasbourg"},
         {"ligne 10 (Paul Henry)"}},
        {"thunderbird.csv", // "Home ZipCode"; the home address is the one filled in most
         {"Hélène Lefèvre\r\n12, allée des Érables\r\nBât. A\r\n44000 Nantes",
          "Léa Roux\r\n3 impasse des Vignes\r\n21000 Dijon"},
         {"ligne 3 (Marc Petit)"}},
        {"outlook-en.csv", // "Business Address PO Box"; each country's order, the region where it has one
         {"Mrs. Jane Brown\r\nBrown Ltd\r\nUnit 4\r\nRiverside Park\r\nLeeds\r\nLS1 4AP\r\nUNITED KINGDOM",
          "Pierre Morel\r\nBP 120\r\n59000 Lille",
          "John Miller\r\n6544 Battleford Drive\r\nRaleigh NC 27613-3502\r\nU.S.A.",
          "Giulia Rossi\r\nRossi S.r.l.\r\nVia Roma 1\r\n00184 Roma RM\r\nITALIA"},
         {}},
        {"outlook-de.csv", // "Straße privat", "Postleitzahl privat", "Land/Region privat"
         {"Herr Jörg Müller\r\nHauptstraße 5\r\n10115 Berlin\r\nDEUTSCHLAND",
          "Frau Anna Weiß\r\nWeiß GmbH\r\nSeeweg 2\r\n8001 Zürich\r\nSCHWEIZ"},
         {}},
        {"google-older.csv", // "Name, Given Name...", "Organization 1 - Name", a country written FR
         {"Sophie Garnier\r\n5 cours Mirabeau\r\n13100 Aix-en-Provence",
          "Luc Bernard\r\nBernard Conseil\r\nImmeuble Le Phare\r\n2 quai Perrache\r\n69002 Lyon"},
         {}},
        {"laposte.csv", // the norm's lines: lieu-dit after the street, the distributing office, CEDEX
         {"M. Antoine Garcia\r\nAppartement 12\r\n4 rue Victor Hugo\r\n33000 Bordeaux",
          "Mairie de Saint-Jean\r\n1 place de la Mairie\r\nLe Bourg\r\nSaint-Jean\r\n24220 LE BUGUE",
          "Société Duval\r\nBP 45\r\n75381 PARIS CEDEX 08"},
         {"ligne 5 (Mme Julie Blanc)"}},
        {"linkedin.csv", // its note above the titles; names and companies only
         {},
         {"ligne 5 (Camille Laurent)", "ligne 6 (Hugo Mercier)"}},
        {"excel-sep.csv", // "sep=;" on the first line, commas in the fields
         {"M. Jean Dupont\r\n4, place Bellecour\r\n69002 Lyon", "Mme Anne Durand\r\n1 quai Bas\r\n14000 Caen"},
         {"ligne 5 (Martin)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CsvReader::Result r = CsvReader::read(testdata::read(QString::fromLatin1(c.file)));
        ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
        QStringList skipped;
        // Addresses are joined with a visible separator and compared as std::string, so a failure
        // prints both lists whole and readable.
        EXPECT_EQ(addresses(CsvMapping::guess(r.table).recipients(r.table, &skipped)).join("\n--\n").toStdString(),
                  c.addresses.join("\n--\n").toStdString());
        EXPECT_EQ(skipped, c.skipped);
    }
}

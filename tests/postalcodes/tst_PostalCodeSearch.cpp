/*
 * Tests the postal-code search against the CP.dat the build produced and against small files made
 * by PostalCodeFixture. The built file is checked for its counts, its written forms and towns that
 * are easy to get wrong. The small files are used to check how typed text is matched, how codes
 * are read and which files are refused. rowsOf walks each search result by absolute position into
 * rows of code, town and département, which are compared as a whole. Results come back in
 * postal-code order, and opening a file only reads it.
 */
#include "PostalCodeFixture.h"

#include "common/TempFolder.h"
#include "core/PostalCodeFile.h"
#include "core/PostalCodeIndex.h"
#include "platform/DBEngine.h"
#include "platform/IRecordset.h"
#include "postalcodes/PostalCodeSearch.h"
#include "system/dbConnection.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace pcf = PostalCodeFile;

namespace {

struct Row
{
    qint64 cp;
    QString ville;
    QString departement;
    bool operator==(const Row&) const = default;
};

// Lets googletest print a failing Row as code, town and département.
void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.cp << " " << r.ville.toStdString() << " (" << r.departement.toStdString() << ")";
}

QList<Row> rowsOf(const std::shared_ptr<IRecordset>& found)
{
    QList<Row> rows;
    // Moves to each position in turn, so it relies on RecordCount covering the whole result.
    for (int i = 0; i < found->RecordCount(); ++i) {
        found->setAbsolutePosition(i);
        rows << Row{found->Fields("CP").toLongLong(), found->Fields("Ville").toString(),
                    found->Fields("Département").toString()};
    }
    return rows;
}

QList<qint64> codesOf(const QList<Row>& rows)
{
    QList<qint64> codes;
    for (const Row& r : rows)
        codes << r.cp;
    return codes;
}

PostalCodeSearch openBuilt()
{
    dbResult<PostalCodeSearch> search = PostalCodeSearch::open(PostalCodeFixture::builtFile());
    // Throwing stops the test with the open error's message, since ASSERT cannot be used in a
    // function returning a value.
    if (!search)
        throw std::runtime_error(search.error().message.toStdString());
    return std::move(search.value());
}

} // namespace

TEST(PostalCodeData, TheBuiltFileHoldsEveryTownWithItsDepartement)
{
    dbResult<Database> db = DBEngine::OpenDatabase(PostalCodeFixture::builtFile(), pcf::password(), true);
    ASSERT_TRUE(db) << db.error().message.toStdString();
    dbConnection& c = *db->connection();
    // La Poste's 39,192 rows (4,804 with a line 5), and 17 former communes
    // as the line 5 of their commune's only code.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM Codes")).value().toInt(), 39209);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM Codes WHERE Ligne5 IS NOT NULL")).value().toInt(), 4821);
    // Joining on the département code keeps the full count, so every row names a département that
    // exists.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM \"Départements\"")).value().toInt(), 110);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM Codes JOIN \"Départements\" AS d "
                                      "ON Codes.\"CodeDépartement\" = d.\"CodeDépartement\""))
                  .value()
                  .toInt(),
              39209);
    // Written as addresses are: capitals, no accents, no hyphens or apostrophes.
    for (const QString& f : {pcf::Ville, pcf::Ligne5})
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM Codes WHERE %1 GLOB '*[a-z]*' OR %1 GLOB '*[-'']*' "
                                          "OR %1 GLOB '*  *' OR %1 <> trim(%1)")
                               .arg(f))
                      .value()
                      .toInt(),
                  0);
    // Monaco has its own row under code 99, so its towns get a département name.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT \"Département\" FROM \"Départements\" WHERE \"CodeDépartement\" = '99'")).value(),
              QVariant(QStringLiteral("Monaco")));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Commune FROM Codes WHERE CP = 20000 AND Ville = 'AJACCIO'")).value(),
              QVariant(QStringLiteral("Ajaccio")));
}

TEST(PostalCodeData, KnownCodesGiveTheirTownsAndDepartements)
{
    const PostalCodeSearch search = openBuilt();
    EXPECT_EQ(rowsOf(search.byCode(75001)), (QList<Row>{{75001, "PARIS", "Paris"}}));
    EXPECT_EQ(rowsOf(search.byCode(1000)),
              (QList<Row>{{1000, "BOURG EN BRESSE", "Ain"}, {1000, "BROU (BOURG EN BRESSE)", "Ain"},
                          {1000, "ST DENIS LES BOURG", "Ain"}}));
    EXPECT_TRUE(rowsOf(search.byCode(35400)).contains(Row{35400, "ST MALO", "Ille-et-Vilaine"}));
    EXPECT_EQ(rowsOf(search.byCode(98000)), (QList<Row>{{98000, "MONACO", "Monaco"}}));
    const QList<Row> reunion = rowsOf(search.byCode(97400));
    ASSERT_FALSE(reunion.isEmpty());
    for (const Row& r : reunion)
        EXPECT_EQ(r.departement, QStringLiteral("La Réunion"));
    // Corsica's codes name no département of their own: each town has its real one.
    EXPECT_TRUE(rowsOf(search.byCode(20000)).contains(Row{20000, "AJACCIO", "Corse-du-Sud"}));
    EXPECT_TRUE(rowsOf(search.byCode(20200)).contains(Row{20200, "BASTIA", "Haute-Corse"}));
    // The rest of a town's row comes with it.
    const auto ajaccio = search.byCode(20000);
    const int at = int(rowsOf(ajaccio).indexOf(Row{20000, "AJACCIO", "Corse-du-Sud"}));
    ASSERT_TRUE(ajaccio->setAbsolutePosition(at));
    EXPECT_EQ(ajaccio->Fields("Commune"), QVariant(QStringLiteral("Ajaccio")));
    // Field names are found whatever their letter case, and an unknown name gives an invalid value
    // rather than failing.
    EXPECT_EQ(ajaccio->Fields("codecommune"), QVariant(QStringLiteral("2A004")));
    EXPECT_EQ(ajaccio->Fields("CodeDépartement"), QVariant(QStringLiteral("2A")));
    EXPECT_FALSE(ajaccio->Fields("Nothing").isValid());
    // Code 0, which is what unreadable typed text becomes, finds nothing.
    EXPECT_TRUE(rowsOf(search.byCode(0)).isEmpty());
}

TEST(PostalCodeData, ATownSearchFindsTheTextAnywhereInPostalCodeOrder)
{
    const PostalCodeSearch search = openBuilt();
    const QList<Row> malo = rowsOf(search.byTown(QStringLiteral("saint malo")));
    ASSERT_FALSE(malo.isEmpty());
    EXPECT_TRUE(malo.contains(Row{35400, "ST MALO", "Ille-et-Vilaine"}));
    for (const Row& r : malo)
        EXPECT_TRUE(pcf::spelledOut(r.ville).contains(QStringLiteral("SAINT MALO"))
                    || r.ville.startsWith(QStringLiteral("ST MALO")) || r.ville.contains(u'('))
            << r.ville.toStdString();
    QList<qint64> sorted = codesOf(malo);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(codesOf(malo), sorted);

    // Accents and letter case do not count: "évreux" is EVREUX.
    const QList<Row> evreux = rowsOf(search.byTown(QStringLiteral("évreux")));
    EXPECT_TRUE(evreux.contains(Row{27000, "EVREUX", "Eure"}));
    // Every town answers an empty text; a search returns all it finds.
    EXPECT_EQ(search.byTown(QString())->RecordCount(), 39209);
}

TEST(PostalCodeData, EveryCommuneIsFoundByItsOwnNameAndByItsFormerOnes)
{
    const PostalCodeSearch search = openBuilt();
    struct Case
    {
        const char* typed;
        Row found;
    };
    const QList<Case> cases = {
        // Official names whose routing name differs.
        {"saint maur des fosses", {94100, "ST MAUR DES FOSSES", "Val-de-Marne"}},
        {"Saint-Maur-des-Fossés", {94210, "LA VARENNE ST HILAIRE (ST MAUR DES FOSSES)", "Val-de-Marne"}},
        {"colmars", {4370, "COLMARS LES ALPES", "Alpes-de-Haute-Provence"}},
        {"Saint-Paterne - Le Chevain", {72610, "LE CHEVAIN (ST PATERNE LE CHEVAIN)", "Sarthe"}},
        {"l'abergement de varey", {1640, "L ABERGEMENT DE VAREY", "Ain"}},
        // An arrondissement as users write it; "ST"/"SAINT" either way.
        {"paris 16e", {75116, "PARIS", "Paris"}},
        {"saint laurent de la cabrerisse", {11220, "ST LAURENT DE LA CABRERISSE", "Aude"}},
        {"la roque sainte marguerite", {12100, "LA ROQUE STE MARGUERITE", "Aveyron"}},
        {"st malo", {35400, "ST MALO", "Ille-et-Vilaine"}},
        // Invisible characters a paste brings along count for nothing.
        {"saint\u200b malo\u00ad", {35400, "ST MALO", "Ille-et-Vilaine"}},
        // Line 5: former communes and localities, on the code that serves them.
        {"tourlaville", {50110, "TOURLAVILLE (CHERBOURG EN COTENTIN)", "Manche"}},
        {"seynod", {74600, "SEYNOD (ANNECY)", "Haute-Savoie"}},
        {"annecy-le-vieux", {74940, "ANNECY LE VIEUX (ANNECY)", "Haute-Savoie"}},
        {"juan les pins", {6160, "JUAN LES PINS (ANTIBES)", "Alpes-Maritimes"}},
        // The overseas collectivités, each its own "département", and Monaco.
        {"saint barthelemy", {97133, "ST BARTHELEMY", "Saint-Barthélemy"}},
        {"saint martin", {97150, "ST MARTIN", "Saint-Martin"}},
        {"monaco", {98000, "MONACO", "Monaco"}},
        {"nouméa", {98800, "NOUMEA", "Nouvelle-Calédonie"}},
        {"papeete", {98714, "PAPEETE", "Polynésie française"}},
        {"uvea", {98600, "UVEA", "Wallis et Futuna"}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(rowsOf(search.byTown(QString::fromUtf8(c.typed))).contains(c.found)) << c.typed;
    // A former commune is on the one code that serves it, and only there.
    EXPECT_EQ(codesOf(rowsOf(search.byTown(QStringLiteral("tourlaville")))), QList<qint64>{50110});
    EXPECT_TRUE(rowsOf(search.byCode(74600)).contains(Row{74600, "SEYNOD (ANNECY)", "Haute-Savoie"}));
    EXPECT_EQ(rowsOf(search.byCode(98800)), (QList<Row>{{98800, "NOUMEA", "Nouvelle-Calédonie"}}));
    // "st" alone is still a fragment of names: "ESTREES" as well as "ST ...".
    const QList<Row> st = rowsOf(search.byTown(QStringLiteral("st")));
    // Matching stays a plain fragment search: the ST inside ESTREES counts too.
    EXPECT_TRUE(std::any_of(st.begin(), st.end(), [](const Row& r) { return r.ville.startsWith(QStringLiteral("ESTREES")); }));
}

TEST(PostalCodeSearch, WhatTheUserTypesIsMatchedCharacterForCharacter)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("CP.dat"));
    ASSERT_TRUE(PostalCodeFixture::make(path, {{1000, "BOURG EN BRESSE", "01053"},
                                               {27000, "EVREUX", "27229"},
                                               {20000, "AJACCIO", "2A004"},
                                               {35400, "SAINT MALO", "35288"},
                                               {75001, "PARIS", "75101"},
                                               {97400, "SAINT DENIS", "97411"},
                                               {75002, "A%B_C*D?E#F[G]\"H", "75102"},
                                               {1001, "L ISLE", "01001"}}));
    dbResult<PostalCodeSearch> search = PostalCodeSearch::open(path);
    ASSERT_TRUE(search) << search.error().message.toStdString();
    const auto found = [&](const QString& text) { return codesOf(rowsOf(search->byTown(text))); };
    // The engine's wildcards and the query's quote, each only itself.
    for (const char* text : {"%", "_", "*", "?", "#", "[", "\"", "[G]", "\"H"})
        EXPECT_EQ(found(QString::fromUtf8(text)), QList<qint64>{75002}) << text;
    // Quote and comment tricks match no town, so they reach the search as text, not as query.
    EXPECT_EQ(found(QStringLiteral("\" OR \"\"=\"")), QList<qint64>{});
    EXPECT_EQ(found(QStringLiteral("') OR 1=1 --")), QList<qint64>{});
    // A space before the text keeps it to the start of a word.
    EXPECT_EQ(found(QStringLiteral(" DENIS")), QList<qint64>{97400});
    // AINT occurs only inside SAINT, so with the leading space it finds nothing.
    EXPECT_EQ(found(QStringLiteral(" AINT")), QList<qint64>{});
    // An apostrophe is written as a space in the town names.
    EXPECT_EQ(found(QStringLiteral("l'isle")), QList<qint64>{1001});
    // In postal-code order whatever order the rows lie in.
    EXPECT_EQ(found(QStringLiteral("a")), (QList<qint64>{20000, 35400, 75001, 75002, 97400}));
    // Each town with its real département.
    EXPECT_EQ(rowsOf(search->byCode(20000)), (QList<Row>{{20000, "AJACCIO", "Corse-du-Sud"}}));
}

TEST(PostalCodeSearch, APostalCodeIsReadAsAWholeNumber)
{
    const QList<std::pair<const char*, qint64>> cases = {
        {"75001", 75001}, {"01000", 1000}, {"  350", 350}, {"75 01", 7501}, {"abc", 0}, {"", 0},
        {"12ab3", 12},    {"75.9", 75},    {"1e5", 1},      {"-5", -5},      {"+7", 7}, {"9999999999999999999999", 9'999'999'999'999LL}};
    for (const auto& [text, code] : cases)
        EXPECT_EQ(PostalCodeSearch::readCode(QString::fromUtf8(text)), code) << text;
}

TEST(PostalCodeSearch, TheFileIsNeverWritten)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("CP.dat"));
    ASSERT_TRUE(PostalCodeFixture::make(path, {{35400, "SAINT MALO", "35288"}}));
    // Where it may only be read, as once installed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QDateTime before = QFileInfo(path).lastModified();
    const QByteArray bytes = folder.read(QStringLiteral("CP.dat"));
    {
        dbResult<PostalCodeSearch> search = PostalCodeSearch::open(path);
        ASSERT_TRUE(search) << search.error().message.toStdString();
        EXPECT_EQ(rowsOf(search->byTown(QStringLiteral("malo"))).size(), 1);
    }
    // The search closed when its scope ended, so these checks see the file with no handle open:
    // same bytes, same time and no journal beside it.
    EXPECT_EQ(folder.read(QStringLiteral("CP.dat")), bytes);
    EXPECT_EQ(QFileInfo(path).lastModified(), before);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

TEST(PostalCodeSearch, AFileThatIsNotTheRightOneDoesNotOpen)
{
    TempFolder folder;
    const auto opens = [&](const QString& name) { return PostalCodeSearch::open(folder.file(name)).ok(); };
    EXPECT_FALSE(opens(QStringLiteral("missing.dat")));
    // A well-formed postal-code file, but under another password.
    ASSERT_TRUE(PostalCodeFixture::make(folder.file(QStringLiteral("other.dat")), {}, QStringLiteral("autre")));
    EXPECT_FALSE(opens(QStringLiteral("other.dat")));
    QByteArray garbage(8192, 'x');
    folder.write(QStringLiteral("garbage.dat"), garbage);
    EXPECT_FALSE(opens(QStringLiteral("garbage.dat")));
    // An address file opens under the same password but has no towns.
    dbResult<Database> other = DBEngine::CreateDatabase(folder.file(QStringLiteral("Envolo.dat")), pcf::password());
    ASSERT_TRUE(other);
    other->Close();
    // Right password but no postal-code tables: opening checks the contents, not only that the
    // file opens.
    EXPECT_FALSE(opens(QStringLiteral("Envolo.dat")));
}

// Reading costs in proportion to the rows: many localities of one commune
// are as many towns, no more; a file of more rows or longer names than any
// real one is refused as damaged.
TEST(PostalCodeSearch, AFileOfManyLocalitiesReadsInProportionAndPastItsBoundsIsRefused)
{
    TempFolder folder;
    ASSERT_TRUE(PostalCodeFixture::plant(folder.file(QStringLiteral("many.dat")), 20000));
    dbResult<PostalCodeSearch> many = PostalCodeSearch::open(folder.file(QStringLiteral("many.dat")));
    ASSERT_TRUE(many) << many.error().message.toStdString();
    // 20000 planted rows plus the base SAINT MALO.
    EXPECT_EQ(many->byTown(QString())->RecordCount(), 20001);
    // Only row 19999, whose name is L19999XXXXXX, contains this text among the 20001 rows.
    EXPECT_EQ(many->byTown(QStringLiteral("L19999X"))->RecordCount(), 1);

    // kMaxRows planted plus the base row is one past the limit, and the second file has one name
    // one character too long.
    ASSERT_TRUE(PostalCodeFixture::plant(folder.file(QStringLiteral("rows.dat")), PostalCodeIndex::kMaxRows));
    ASSERT_TRUE(PostalCodeFixture::plant(folder.file(QStringLiteral("name.dat")), 1, PostalCodeIndex::kMaxNameLength + 1));
    for (const char* name : {"rows.dat", "name.dat"}) {
        const dbResult<PostalCodeSearch> refused = PostalCodeSearch::open(folder.file(QString::fromUtf8(name)));
        ASSERT_FALSE(refused) << name;
        EXPECT_TRUE(refused.error().message.contains(QStringLiteral("damaged"))) << refused.error().message.toStdString();
    }
}

TEST(PostalCodeFile, NamesAreWrittenAsOnEnvelopes)
{
    const QList<std::pair<const char*, const char*>> routing = {
        {"Saint-Malo", "SAINT MALO"}, {"L'Haÿ-les-Roses", "L HAY LES ROSES"}, {"  Évreux  ", "EVREUX"},
        {"Œuilly", "OEUILLY"},        {"Saint--Denis", "SAINT DENIS"},      {"AIX-VILLEMAUR-PALIS", "AIX VILLEMAUR PALIS"}};
    for (const auto& [name, written] : routing)
        EXPECT_EQ(pcf::routingName(QString::fromUtf8(name)), QString::fromUtf8(written)) << name;
    // Searched text keeps its spaces and hyphens.
    EXPECT_EQ(pcf::searchForm(QStringLiteral(" é-l’a")), QStringLiteral(" E-L A"));
    // The département is the commune code's first two characters, or three for the overseas code
    // shown.
    EXPECT_EQ(pcf::departementOf(QStringLiteral("2A004")), QStringLiteral("2A"));
    EXPECT_EQ(pcf::departementOf(QStringLiteral("97411")), QStringLiteral("974"));
    EXPECT_EQ(pcf::departementOf(QStringLiteral("35288")), QStringLiteral("35"));
}

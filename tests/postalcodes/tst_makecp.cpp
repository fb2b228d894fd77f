#include "common/TempFolder.h"
#include "core/PostalCodeFile.h"
#include "platform/DBEngine.h"
#include "system/dbConnection.h"
#include "common/TestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

// The build-time tool that makes CP.dat, on small sources of the same shape.
namespace {

const QString kCodes = QStringLiteral("codes-postaux/codes-postaux.json");
const QString kDepartements = QStringLiteral("@etalab/decoupage-administratif/data/departements.json");
const QString kCommunes = QStringLiteral("@etalab/decoupage-administratif/data/communes.json");

struct Sources
{
    TempFolder folder;

    Sources(int promisedTowns = 3)
    {
        write(QStringLiteral("package.json"),
              QStringLiteral(R"({"envolo": {"%1": %2, "%3": 3, "%4": 5},
                                 "envolo-rows": {"Codes": 5, "AnciennesCommunes": 1}})")
                  .arg(kCodes)
                  .arg(promisedTowns)
                  .arg(kDepartements, kCommunes));
        write(QStringLiteral("node_modules/codes-postaux/package.json"), QStringLiteral(R"({"version": "4.1.2"})"));
        write(QStringLiteral("node_modules/@etalab/decoupage-administratif/package.json"),
              QStringLiteral(R"({"version": "6.0.0"})"));
        write(QStringLiteral("node_modules/") + kDepartements,
              QStringLiteral(R"([{"code": "2A", "nom": "Corse-du-Sud"}, {"code": "974", "nom": "La Réunion"},
                                 {"code": "988", "nom": "Nouvelle-Calédonie"}])"));
        // An overseas commune with two codes, one already in the base, a
        // former commune, one of a commune the base does not have yet, and
        // one that kept its commune's name.
        writeCommunes(R"([
            {"code": "98818", "nom": "Nouméa", "zone": "com", "type": "commune-actuelle", "codesPostaux": ["98800", "98801"]},
            {"code": "97411", "nom": "Saint-Denis", "zone": "drom", "type": "commune-actuelle", "codesPostaux": ["97400"]},
            {"code": "2A999", "nom": "Vieux-Bourg", "zone": "metro", "type": "commune-deleguee", "chefLieu": "2A004"},
            {"code": "2B998", "nom": "Autre", "zone": "metro", "type": "commune-associee", "chefLieu": "2B997"},
            {"code": "2A004", "nom": "Ajaccio", "zone": "metro", "type": "commune-deleguee", "chefLieu": "2A004"}])");
        writeTowns(R"([
            {"codePostal": "97400", "codeCommune": "97411", "nomCommune": "Saint-Denis", "libelleAcheminement": "ST-DENIS"},
            {"codePostal": "20000", "codeCommune": "2A004", "nomCommune": "Ajaccio", "libelleAcheminement": "AJACCIO"},
            {"codePostal": "20167", "codeCommune": "2A004", "nomCommune": "Ajaccio", "libelleAcheminement": "L'ISOLELLA"}])");
    }
    void write(const QString& name, const QString& text)
    {
        QDir().mkpath(QFileInfo(folder.file(name)).path());
        folder.write(name, text.toUtf8());
    }
    void writeTowns(const char* json) { write(QStringLiteral("node_modules/") + kCodes, QString::fromUtf8(json)); }
    void writeCommunes(const char* json) { write(QStringLiteral("node_modules/") + kCommunes, QString::fromUtf8(json)); }
    QString output() const { return folder.file(QStringLiteral("bin/CP.dat")); }

    // Runs the tool; its exit code, and what it said on its error output.
    std::pair<int, QString> run()
    {
        QDir().mkpath(folder.file(QStringLiteral("bin")));
        QProcess tool;
        tool.start(testdata::built(QStringLiteral("../tools/makecp")),
                   {folder.file(QStringLiteral("package.json")), folder.file(QStringLiteral("node_modules")), output()});
        tool.waitForFinished(60000);
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
    }
};

} // namespace

TEST(makecp, WritesTheTownsWithTheirDepartementsInPostalCodeOrder)
{
    Sources sources;
    const auto [code, errors] = sources.run();
    ASSERT_EQ(code, 0) << errors.toStdString();
    dbResult<Database> db = DBEngine::OpenDatabase(sources.output(), PostalCodeFile::password(), true);
    ASSERT_TRUE(db) << db.error().message.toStdString();
    dbResult<dbStatement> rows = db->connection()->prepare(QStringLiteral(
        "SELECT CP, Ville, Commune, CodeCommune, d.Code, d.\"Département\" FROM Codes "
        "JOIN \"Départements\" AS d USING (\"CodeDépartement\") ORDER BY Codes.rowid"));
    ASSERT_TRUE(rows);
    QStringList found;
    while (rows->step().value())
        found << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(rows->value(0).toInt())
                     .arg(rows->value(1).toString(), rows->value(2).toString(), rows->value(3).toString())
                     .arg(rows->value(4).toInt())
                     .arg(rows->value(5).toString());
    EXPECT_EQ(found, (QStringList{"20000|AJACCIO|Ajaccio|2A004|20|Corse-du-Sud", "20167|L ISOLELLA|Ajaccio|2A004|20|Corse-du-Sud",
                                  "97400|ST DENIS|Saint-Denis|97411|974|La Réunion",
                                  "98800|NOUMEA|Nouméa|98818|988|Nouvelle-Calédonie",
                                  "98801|NOUMEA|Nouméa|98818|988|Nouvelle-Calédonie"}));
    EXPECT_EQ(db->connection()->scalar(QStringLiteral("SELECT Nom || '|' || CodeCommune FROM AnciennesCommunes")).value(),
              QVariant(QStringLiteral("Vieux-Bourg|2A004")));
    EXPECT_EQ(db->Property(QStringLiteral("Source")).value().toString(),
              QStringLiteral("codes-postaux 4.1.2; @etalab/decoupage-administratif 6.0.0"));
}

TEST(makecp, StopsOnSourcesThatAreNotWhatWasPromisedAndLeavesTheOldFile)
{
    struct Case
    {
        const char* name;
        std::function<void(Sources&)> spoil;
        const char* said;
    };
    const QList<Case> cases = {
        {"a row missing", [](Sources& s) { s.writeTowns(R"([{"codePostal": "20000", "codeCommune": "2A004", "nomCommune": "Ajaccio", "libelleAcheminement": "AJACCIO"}, {"codePostal": "20000", "codeCommune": "2A004", "nomCommune": "Ajaccio", "libelleAcheminement": "AJACCIO"}])"); },
         "holds 2 rows where 3 were promised"},
        {"no source", [](Sources& s) { QFile::remove(s.folder.file(QStringLiteral("node_modules/") + kCodes)); },
         "install-deps"},
        {"a town of no known département", [](Sources& s) { s.writeTowns(R"([
            {"codePostal": "75001", "codeCommune": "75101", "nomCommune": "Paris", "libelleAcheminement": "PARIS"},
            {"codePostal": "20000", "codeCommune": "2A004", "nomCommune": "Ajaccio", "libelleAcheminement": "AJACCIO"},
            {"codePostal": "20000", "codeCommune": "2A004", "nomCommune": "Ajaccio", "libelleAcheminement": "AJACCIO"}])"); },
         "no known département"},
        {"a postal code of four digits", [](Sources& s) { s.writeTowns(R"([
            {"codePostal": "2000", "codeCommune": "2A004", "nomCommune": "Ajaccio", "libelleAcheminement": "AJACCIO"},
            {"codePostal": "20000", "codeCommune": "2A004", "nomCommune": "Ajaccio", "libelleAcheminement": "AJACCIO"},
            {"codePostal": "20000", "codeCommune": "2A004", "nomCommune": "Ajaccio", "libelleAcheminement": "AJACCIO"}])"); },
         "codePostal \"2000\""},
        {"an overseas code out of its range", [](Sources& s) { s.writeCommunes(R"([
            {"code": "98818", "nom": "Nouméa", "zone": "com", "type": "commune-actuelle", "codesPostaux": ["9880"]},
            {"code": "97411", "nom": "Saint-Denis", "zone": "drom", "type": "commune-actuelle"},
            {"code": "2A999", "nom": "Vieux-Bourg", "zone": "metro", "type": "commune-deleguee", "chefLieu": "2A004"},
            {"code": "2A998", "nom": "Autre", "zone": "metro", "type": "commune-associee", "chefLieu": "2B997"},
            {"code": "2A004", "nom": "Ajaccio", "zone": "metro", "type": "commune-deleguee", "chefLieu": "2A004"}])"); },
         "\"9880\""},
        {"a former commune less than promised", [](Sources& s) { s.writeCommunes(R"([
            {"code": "98818", "nom": "Nouméa", "zone": "com", "type": "commune-actuelle", "codesPostaux": ["98800", "98801"]},
            {"code": "97411", "nom": "Saint-Denis", "zone": "drom", "type": "commune-actuelle"},
            {"code": "2A999", "nom": "Ajaccio", "zone": "metro", "type": "commune-deleguee", "chefLieu": "2A004"},
            {"code": "2A998", "nom": "Autre", "zone": "metro", "type": "commune-associee", "chefLieu": "2B997"},
            {"code": "2A004", "nom": "Ajaccio", "zone": "metro", "type": "commune-deleguee", "chefLieu": "2A004"}])"); },
         "AnciennesCommunes would hold 0 rows where 1 were promised"},
    };
    for (const Case& c : cases) {
        Sources sources;
        ASSERT_EQ(sources.run().first, 0);
        const QByteArray before = sources.folder.read(QStringLiteral("bin/CP.dat"));
        c.spoil(sources);
        const auto [code, errors] = sources.run();
        EXPECT_EQ(code, 1) << c.name;
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.said))) << c.name << ": " << errors.toStdString();
        EXPECT_EQ(sources.folder.read(QStringLiteral("bin/CP.dat")), before) << c.name;
        EXPECT_EQ(QDir(sources.folder.file(QStringLiteral("bin"))).entryList(QDir::Files), QStringList{"CP.dat"}) << c.name;
    }
}

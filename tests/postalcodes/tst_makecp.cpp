/*
 * Runs the build tool makecp as a separate process on small source files written to a temporary
 * folder, then opens the CP.dat it wrote and checks what is in it. Sources lays out a node_modules
 * tree holding package, département and commune JSON, a semicolon-separated postal base CSV, and a
 * package.json that pins the CSV's SHA-256 and promises row counts. run() passes these paths and
 * the output path to the tool. One test checks the joined rows, their order and the Source
 * property. The other test spoils one source at a time after a good build, and checks that the
 * tool exits with 1, says why, and leaves the earlier CP.dat untouched with nothing else beside it
 * in bin.
 */
#include "common/TempFolder.h"
#include "core/PostalCodeFile.h"
#include "platform/DBEngine.h"
#include "system/dbConnection.h"
#include "common/TestData.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

// The build-time tool that makes CP.dat, on small sources of the same shape.
namespace {

const QString kDepartements = QStringLiteral("@etalab/decoupage-administratif/data/departements.json");
const QString kCommunes = QStringLiteral("@etalab/decoupage-administratif/data/communes.json");
// Header row that writeLaPoste puts in front of every set of rows.
const char* const kTitles = "Code_commune_INSEE;Nom_de_la_commune;Code_postal;Libellé_d_acheminement;Ligne_5\n";

struct Sources
{
    TempFolder folder;
    // Rows package.json promises for Codes. The default sources give 7: the 4 CSV rows, one from
    // Bois-de-Nèfles, and Nouméa's two codes.
    int promisedCodes = 7;

    Sources()
    {
        write(QStringLiteral("node_modules/@etalab/decoupage-administratif/package.json"),
              QStringLiteral(R"({"version": "6.0.0"})"));
        // Three départements; Monaco comes out under a département of its own that is not among
        // them.
        write(QStringLiteral("node_modules/") + kDepartements,
              QStringLiteral(R"([{"code": "2A", "nom": "Corse-du-Sud"}, {"code": "974", "nom": "La Réunion"},
                                 {"code": "988", "nom": "Nouvelle-Calédonie"}])"));
        // A locality on one of its commune's two codes, Monaco, and a
        // commune the official list knows by its accents.
        writeLaPoste("2A004;AJACCIO;20000;AJACCIO;\n"
                     "2A004;AJACCIO;20167;AJACCIO;MEZZAVIA\n"
                     "97411;ST DENIS;97400;ST DENIS;\n"
                     "99138;MONACO;98000;MONACO;\n");
        // An overseas commune La Poste's base leaves out, with two codes;
        // former communes: of a commune of two codes (never guessed), of a
        // commune of one code, and one that kept its commune's name.
        writeCommunes(R"([
            {"code": "2A004", "nom": "Ajaccio", "type": "commune-actuelle", "codesPostaux": ["20000", "20167"]},
            {"code": "97411", "nom": "Saint-Denis", "type": "commune-actuelle", "codesPostaux": ["97400"]},
            {"code": "98818", "nom": "Nouméa", "type": "commune-actuelle", "codesPostaux": ["98800", "98801"]},
            {"code": "2A999", "nom": "Vieux-Bourg", "type": "commune-deleguee", "chefLieu": "2A004"},
            {"code": "97499", "nom": "Bois-de-Nèfles", "type": "commune-associee", "chefLieu": "97411"},
            {"code": "2A004", "nom": "Ajaccio", "type": "commune-deleguee", "chefLieu": "2A004"}])");
    }
    void write(const QString& name, const QString& text)
    {
        // The folders are made first, since names run several levels deep under node_modules.
        QDir().mkpath(QFileInfo(folder.file(name)).path());
        folder.write(name, text.toUtf8());
    }
    // La Poste's file, and package.json pinning it (or not).
    void writeLaPoste(const char* rows, bool pinned = true)
    {
        // The bytes written are the same bytes that get hashed, header included.
        const QByteArray csv = QByteArray(kTitles) + rows;
        folder.write(QStringLiteral("laposte.csv"), csv);
        // Unpinned: the CSV is rewritten but package.json keeps the hash of the earlier CSV, so
        // the two no longer match.
        if (!pinned)
            return;
        const QString sha = QString::fromLatin1(QCryptographicHash::hash(csv, QCryptographicHash::Sha256).toHex());
        // The numbers under the first key are the entry counts of each source: 4 CSV rows, 3
        // départements and 6 communes. The "a row missing" case shows the tool checks the CSV's
        // count.
        write(QStringLiteral("package.json"),
              QStringLiteral(R"({"envolo": {"laposte.csv": 4, "%1": 3, "%2": 6},
                                 "envolo-sha256": {"laposte.csv": "%3"}, "envolo-rows": {"Codes": %4}})")
                  .arg(kDepartements, kCommunes, sha)
                  .arg(promisedCodes));
    }
    void writeCommunes(const char* json) { write(QStringLiteral("node_modules/") + kCommunes, QString::fromUtf8(json)); }
    // Output goes into bin, which run creates before starting the tool.
    QString output() const { return folder.file(QStringLiteral("bin/CP.dat")); }

    // Runs the tool; its exit code, and what it said on its error output.
    std::pair<int, QString> run()
    {
        QDir().mkpath(folder.file(QStringLiteral("bin")));
        QProcess tool;
        // Arguments in order: package.json, node_modules, the CSV, then the output path.
        tool.start(testdata::built(QStringLiteral("../tools/makecp")),
                   {folder.file(QStringLiteral("package.json")), folder.file(QStringLiteral("node_modules")),
                    folder.file(QStringLiteral("laposte.csv")), output()});
        // Waits up to 60 seconds; the error output comes first in the text returned, then the
        // standard output.
        tool.waitForFinished(60000);
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError() + tool.readAllStandardOutput())};
    }
};

} // namespace

TEST(makecp, WritesLaPostesRowsJoinedToTheOfficialNamesInPostalCodeOrder)
{
    Sources sources;
    const auto [code, said] = sources.run();
    ASSERT_EQ(code, 0) << said.toStdString();
    // The build's summary tells what each source gave.
    EXPECT_TRUE(said.contains(QStringLiteral("7 rows in all: 4 from La Poste's base (1 with a line 5), 3 of them joined")))
        << said.toStdString();
    dbResult<Database> db = DBEngine::OpenDatabase(sources.output(), PostalCodeFile::password(), true);
    ASSERT_TRUE(db) << db.error().message.toStdString();
    // ifnull shows '-' where a row has no Ligne5. Ordering by rowid checks the order in which the
    // tool inserted the rows.
    dbResult<dbStatement> rows = db->connection()->prepare(QStringLiteral(
        "SELECT CP, Ville, ifnull(Ligne5, '-'), Commune, CodeCommune, d.\"Département\" FROM Codes "
        "JOIN \"Départements\" AS d USING (\"CodeDépartement\") ORDER BY Codes.rowid"));
    ASSERT_TRUE(rows);
    QStringList found;
    while (rows->step().value())
        found << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(rows->value(0).toInt())
                     .arg(rows->value(1).toString(), rows->value(2).toString(), rows->value(3).toString(),
                          rows->value(4).toString(), rows->value(5).toString());
    EXPECT_EQ(found, (QStringList{"20000|AJACCIO|-|Ajaccio|2A004|Corse-du-Sud",
                                  "20167|AJACCIO|MEZZAVIA|Ajaccio|2A004|Corse-du-Sud",
                                  "97400|ST DENIS|-|Saint-Denis|97411|La Réunion",
                                  "97400|ST DENIS|BOIS DE NEFLES|Saint-Denis|97411|La Réunion",
                                  "98000|MONACO|-|MONACO|99138|Monaco",
                                  "98800|NOUMEA|-|Nouméa|98818|Nouvelle-Calédonie",
                                  "98801|NOUMEA|-|Nouméa|98818|Nouvelle-Calédonie"}));
    // The Source property names both sources, with the package version read from its package.json.
    EXPECT_EQ(db->Property(QStringLiteral("Source")).value().toString(),
              QStringLiteral("La Poste, Base officielle des codes postaux (laposte.csv); @etalab/decoupage-administratif 6.0.0"));
}

TEST(makecp, StopsOnSourcesThatAreNotWhatWasPromisedAndLeavesTheOldFile)
{
    struct Case
    {
        const char* name;
        // Applied to the sources after a good build, so that an old CP.dat exists to be kept.
        std::function<void(Sources&)> spoil;
        // Text the tool's output must contain.
        const char* said;
    };
    // "a row missing" pins one row while 4 are still promised. The out-of-range case keeps six
    // entries so the commune count still matches, and only the four-digit "9880" is wrong. "other
    // rows than promised" promises 8 where the same rows give 7.
    const QList<Case> cases = {
        {"La Poste's file not the one pinned", [](Sources& s) { s.writeLaPoste("2A004;AJACCIO;20000;AJACCIO;\n", false); },
         "is not the file package.json pins"},
        {"a row missing", [](Sources& s) { s.writeLaPoste("2A004;AJACCIO;20000;AJACCIO;\n"); },
         "La Poste's base holds 1 rows where 4 were promised"},
        {"no source", [](Sources& s) { QFile::remove(s.folder.file(QStringLiteral("node_modules/") + kCommunes)); },
         "install-deps"},
        {"a postal code of four digits", [](Sources& s) { s.writeLaPoste("2A004;AJACCIO;2000;AJACCIO;\n"
            "2A004;AJACCIO;20167;AJACCIO;MEZZAVIA\n97411;ST DENIS;97400;ST DENIS;\n99138;MONACO;98000;MONACO;\n"); },
         "is not what it should be"},
        {"a name not written as La Poste writes them", [](Sources& s) { s.writeLaPoste("2A004;AJACCIO;20000;Ajaccio;\n"
            "2A004;AJACCIO;20167;AJACCIO;MEZZAVIA\n97411;ST DENIS;97400;ST DENIS;\n99138;MONACO;98000;MONACO;\n"); },
         "\"Ajaccio\" is not written as La Poste writes names"},
        {"a commune of no known département", [](Sources& s) { s.writeLaPoste("75101;PARIS 01;75001;PARIS;\n"
            "2A004;AJACCIO;20167;AJACCIO;MEZZAVIA\n97411;ST DENIS;97400;ST DENIS;\n99138;MONACO;98000;MONACO;\n"); },
         "no known département"},
        {"an overseas code out of its range", [](Sources& s) { s.writeCommunes(R"([
            {"code": "98818", "nom": "Nouméa", "type": "commune-actuelle", "codesPostaux": ["9880"]},
            {"code": "1", "nom": "x", "type": "none"}, {"code": "2", "nom": "x", "type": "none"},
            {"code": "3", "nom": "x", "type": "none"}, {"code": "4", "nom": "x", "type": "none"},
            {"code": "5", "nom": "x", "type": "none"}])"); },
         "\"9880\""},
        {"other rows than promised", [](Sources& s) { s.promisedCodes = 8; s.writeLaPoste("2A004;AJACCIO;20000;AJACCIO;\n"
            "2A004;AJACCIO;20167;AJACCIO;MEZZAVIA\n97411;ST DENIS;97400;ST DENIS;\n99138;MONACO;98000;MONACO;\n"); },
         "Codes holds 7 rows where 8 were promised"},
    };
    for (const Case& c : cases) {
        Sources sources;
        // The first build has to succeed so there is a file to compare against.
        ASSERT_EQ(sources.run().first, 0);
        const QByteArray before = sources.folder.read(QStringLiteral("bin/CP.dat"));
        c.spoil(sources);
        const auto [code, errors] = sources.run();
        EXPECT_EQ(code, 1) << c.name;
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.said))) << c.name << ": " << errors.toStdString();
        EXPECT_EQ(sources.folder.read(QStringLiteral("bin/CP.dat")), before) << c.name;
        // CP.dat is the only file in bin, so the failed build left no partial or temporary file
        // beside it.
        EXPECT_EQ(QDir(sources.folder.file(QStringLiteral("bin"))).entryList(QDir::Files), QStringList{"CP.dat"}) << c.name;
    }
}

// Builds the postal-code file CP.dat from La Poste's base of postal codes
// (laposte/, a copy of the published file) and the official lists of
// communes and départements (an npm package pinned in package-lock.json):
//
//     makecp <package.json> <node_modules folder> <La Poste's CSV> <CP.dat>
//
// La Poste's base gives every row: the code, the routing name written after
// it, the line 5 written above it (a former commune or a locality that code
// serves) and the commune's INSEE code. The list of communes gives, joined on
// that INSEE code, the commune's official name with its accents (the search
// finds a town by it), and the communes La Poste's base leaves out that have
// a postal code of their own; a former commune La Poste gives no line 5 is
// kept as one only where its commune has a single code, so that no code is
// ever guessed. The list of départements names them.
//
// package.json's "envolo" field names each source with the number of rows it
// must hold, "envolo-sha256" pins La Poste's file, and "envolo-rows" gives
// the rows of Codes. Any missing file, other count or checksum, or row that
// does not fit stops the build with a message; a file left half-built never
// takes CP.dat's name.

#include "PostalSources.h"

#include "core/PostalCodeFile.h"
#include "platform/DBEngine.h"
#include "system/dbFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

namespace pcf = PostalCodeFile;
using namespace PostalSources;

void check(const dbError& e, const char* step)
{
    if (!e.ok())
        throw Failure{QStringLiteral("%1: %2").arg(QLatin1String(step), e.message)};
}

void insertAll(Database& db, const QString& table, const QStringList& fields, const QList<QVariantList>& rows)
{
    dbResult<Recordset> rs = db.OpenRecordset(QStringLiteral("SELECT * FROM \"%1\"").arg(table), Recordset::dbOpenDynaset);
    check(rs.error(), "opening a table");
    for (const QVariantList& row : rows) {
        check(rs->AddNew(), "adding a row");
        for (qsizetype f = 0; f < fields.size(); ++f)
            check(rs->setField(fields[f], row[f]), "setting a field");
        check(rs->Update(), "storing a row");
    }
}

void build(const QString& path, const Sources& s)
{
    dbResult<Database> created = DBEngine::CreateDatabase(path, pcf::password());
    check(created.error(), "creating the file");
    Database& db = created.value();
    check(db.CreateProperty(QStringLiteral("App"), QStringLiteral("Envolo")), "adding a property");
    check(db.CreateProperty(QStringLiteral("Source"), s.source), "adding a property");
    check(db.AppendTableDef(pcf::departementsTable()), "adding Départements");
    check(db.AppendTableDef(pcf::codesTable()), "adding Codes");

    dbResult<dbTransaction> transaction = db.BeginTrans();
    check(transaction.error(), "starting the transaction");
    QList<QVariantList> rows;
    for (const Departement& d : s.departements)
        rows << QVariantList{d.number, d.name, d.code};
    insertAll(db, pcf::Departements, {pcf::Code, pcf::Departement, pcf::CodeDepartement}, rows);
    rows.clear();
    for (const Town& t : s.towns)
        // No line 5 is stored as none (a text field holds one character at least).
        rows << QVariantList{t.cp, t.ville, t.ligne5.isEmpty() ? QVariant() : QVariant(t.ligne5), t.commune,
                             t.codeCommune, t.departement};
    insertAll(db, pcf::Codes, {pcf::CP, pcf::Ville, pcf::Ligne5, pcf::Commune, pcf::CodeCommune, pcf::CodeDepartement},
              rows);
    check(transaction->commit(), "storing the rows");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: makecp <package.json> <node_modules folder> <La Poste's CSV> <CP.dat>\n");
        return 2;
    }
    const QString output = args[4];
    const QString temporary = dbFiles::temporaryFor(output);
    try {
        const Sources sources = PostalSources::read(args[1], args[2], args[3]);
        dbFiles::remove(temporary);
        build(temporary, sources);
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(output).constData()) != 0)
            throw Failure{QStringLiteral("%1 cannot be given its name").arg(output)};
        std::printf("makecp: %s: %s\n", qPrintable(output), qPrintable(sources.summary()));
        return 0;
    } catch (const Failure& f) {
        dbFiles::remove(temporary);
        std::fprintf(stderr, "makecp: %s\n", qPrintable(f.message));
        return 1;
    }
}

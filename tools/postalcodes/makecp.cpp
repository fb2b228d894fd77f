// Builds the postal-code file CP.dat from the national postal-code base, the
// list of départements and the list of communes (npm packages pinned in
// package-lock.json). The postal-code base leaves out the overseas
// collectivités but Saint-Pierre-et-Miquelon; their communes come from the
// list of communes with their postal codes, as do the former communes
// (delegated and associated ones) with the commune they now belong to:
//
//     makecp <package.json> <node_modules folder> <CP.dat>
//
// package.json's "envolo" field names each source file with the number of
// rows it must hold, and "envolo-rows" each table of CP.dat with its own. Any missing file, other row count or row that does not
// fit stops the build with a message; a file left half-built never takes
// CP.dat's name.

#include "core/PostalCodeFile.h"
#include "platform/DBEngine.h"
#include "system/dbFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

namespace pcf = PostalCodeFile;

const QString kCodesFile = QStringLiteral("codes-postaux/codes-postaux.json");
const QString kDepartementsFile = QStringLiteral("@etalab/decoupage-administratif/data/departements.json");
const QString kCommunesFile = QStringLiteral("@etalab/decoupage-administratif/data/communes.json");

struct Failure
{
    QString message;
};

struct Town
{
    int cp = 0;
    QString ville;
    QString commune;
    QString codeCommune;
    QString departement;
};

struct Ancienne
{
    QString nom;
    QString codeCommune; // the commune it now belongs to
};

struct Departement
{
    int number = 0;
    QString name;
    QString code;
};

QJsonDocument readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure{QStringLiteral("%1 cannot be read (%2); run scripts/install-deps").arg(path, file.errorString())};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw Failure{QStringLiteral("%1 is not JSON: %2").arg(path, error.errorString())};
    return doc;
}

// The rows of a source file, which must number what package.json promises.
QJsonArray rowsOf(const QString& modules, const QJsonObject& promised, const QString& name)
{
    if (!promised.contains(name))
        throw Failure{QStringLiteral("package.json promises no row count for %1").arg(name)};
    const QJsonDocument doc = readJson(QDir(modules).filePath(name));
    if (!doc.isArray())
        throw Failure{QStringLiteral("%1 is not a list of rows").arg(name)};
    const QJsonArray rows = doc.array();
    const int expected = promised.value(name).toInt(-1);
    if (rows.size() != expected)
        throw Failure{QStringLiteral("%1 holds %2 rows where %3 were promised").arg(name).arg(rows.size()).arg(expected)};
    return rows;
}

QString field(const QJsonValue& row, const char* name, const QRegularExpression& form, qsizetype at)
{
    const QString value = row.toObject().value(QLatin1String(name)).toString();
    if (!form.match(value).hasMatch())
        throw Failure{QStringLiteral("row %1: %2 \"%3\" is not what it should be").arg(at).arg(QLatin1String(name), value)};
    return value;
}

QMap<QString, Departement> departements(const QJsonArray& rows)
{
    static const QRegularExpression code(QStringLiteral("^(\\d\\d|2[AB]|9[78]\\d)$"));
    static const QRegularExpression name(QStringLiteral("^\\S.*$"));
    QMap<QString, Departement> byCode;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Departement d;
        d.code = field(rows[i], "code", code, i);
        d.name = field(rows[i], "nom", name, i);
        // Corsica's two share the number its postal codes begin with.
        d.number = d.code.startsWith(u'2') && !d.code[1].isDigit() ? 20 : d.code.toInt();
        if (byCode.contains(d.code))
            throw Failure{QStringLiteral("département %1 is listed twice").arg(d.code)};
        byCode.insert(d.code, d);
    }
    return byCode;
}

QList<Town> towns(const QJsonArray& rows, const QMap<QString, Departement>& known)
{
    static const QRegularExpression cp(QStringLiteral("^\\d{5}$"));
    static const QRegularExpression insee(QStringLiteral("^(\\d\\d|2[AB])\\d{3}$"));
    static const QRegularExpression name(QStringLiteral("^\\S.*$"));
    QList<Town> list;
    list.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Town t;
        t.cp = field(rows[i], "codePostal", cp, i).toInt();
        t.codeCommune = field(rows[i], "codeCommune", insee, i);
        t.commune = field(rows[i], "nomCommune", name, i);
        t.ville = pcf::routingName(field(rows[i], "libelleAcheminement", name, i));
        t.departement = pcf::departementOf(t.codeCommune);
        if (!known.contains(t.departement))
            throw Failure{QStringLiteral("row %1: commune %2 lies in no known département").arg(i).arg(t.codeCommune)};
        list << t;
    }
    return list;
}

// The communes of the overseas collectivités the postal-code base leaves
// out, one row per postal code; the number of rows added.
qsizetype addOverseas(QList<Town>& list, const QJsonArray& communes, const QMap<QString, Departement>& known)
{
    static const QRegularExpression cp(QStringLiteral("^9[78]\\d{3}$"));
    static const QRegularExpression code(QStringLiteral("^9[78]\\d{3}$"));
    static const QRegularExpression name(QStringLiteral("^\\S.*$"));
    QSet<QString> present;
    for (const Town& t : list)
        present.insert(t.codeCommune);
    const qsizetype before = list.size();
    for (qsizetype i = 0; i < communes.size(); ++i) {
        const QJsonObject row = communes[i].toObject();
        if (row.value(QLatin1String("zone")).toString() != QLatin1String("com")
            || row.value(QLatin1String("type")).toString() != QLatin1String("commune-actuelle"))
            continue;
        const QString insee = field(communes[i], "code", code, i);
        if (present.contains(insee))
            continue;
        const QString nom = field(communes[i], "nom", name, i);
        const QString departement = pcf::departementOf(insee);
        if (!known.contains(departement))
            throw Failure{QStringLiteral("commune %1 lies in no known collectivité").arg(insee)};
        // A few (the southern lands) have no post office and no code.
        for (const QJsonValue& c : row.value(QLatin1String("codesPostaux")).toArray()) {
            if (!cp.match(c.toString()).hasMatch())
                throw Failure{QStringLiteral("commune %1: postal code \"%2\" is not what it should be").arg(insee, c.toString())};
            list << Town{c.toString().toInt(), pcf::routingName(nom), nom, insee, departement};
        }
    }
    return list.size() - before;
}

// The delegated and associated communes, each with the commune it belongs
// to when that commune has postal codes and the name is not its own
// (package.json's promise of AnciennesCommunes' rows tells a shrunk list).
QList<Ancienne> anciennes(const QJsonArray& communes, const QList<Town>& list)
{
    static const QRegularExpression code(QStringLiteral("^(\\d\\d|2[AB])\\d{3}$"));
    static const QRegularExpression name(QStringLiteral("^\\S.*$"));
    QMap<QString, QString> current; // INSEE code -> routing name of its commune
    for (const Town& t : list)
        current.insert(t.codeCommune, pcf::routingName(t.commune));
    QSet<QString> seen;
    QList<Ancienne> found;
    for (qsizetype i = 0; i < communes.size(); ++i) {
        const QString type = communes[i].toObject().value(QLatin1String("type")).toString();
        if (type != QLatin1String("commune-deleguee") && type != QLatin1String("commune-associee"))
            continue;
        const Ancienne a{field(communes[i], "nom", name, i), field(communes[i], "chefLieu", code, i)};
        // The two sources are not always of the same year: a commune made
        // after the postal-code base has no codes to give its former ones.
        if (!current.contains(a.codeCommune))
            continue;
        const QString key = pcf::routingName(a.nom) + u'|' + a.codeCommune;
        if (pcf::routingName(a.nom) == current.value(a.codeCommune) || seen.contains(key))
            continue;
        seen.insert(key);
        found << a;
    }
    return found;
}

// A table of CP.dat must hold the rows package.json promises it.
void promise(const QJsonObject& tables, const QString& table, qsizetype rows)
{
    const int expected = tables.value(table).toInt(-1);
    if (rows != expected)
        throw Failure{QStringLiteral("%1 would hold %2 rows where %3 were promised").arg(table).arg(rows).arg(expected)};
}

QString versionOf(const QString& modules, const QString& package)
{
    const QJsonDocument doc = readJson(QDir(modules).filePath(package + QStringLiteral("/package.json")));
    return package + u' ' + doc.object().value(QLatin1String("version")).toString();
}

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

void build(const QString& path, const QMap<QString, Departement>& deps, const QList<Town>& list,
           const QList<Ancienne>& former, const QString& source)
{
    dbResult<Database> created = DBEngine::CreateDatabase(path, pcf::password());
    check(created.error(), "creating the file");
    Database& db = created.value();
    check(db.CreateProperty(QStringLiteral("App"), QStringLiteral("Envolo")), "adding a property");
    check(db.CreateProperty(QStringLiteral("Source"), source), "adding a property");
    check(db.AppendTableDef(pcf::departementsTable()), "adding Départements");
    check(db.AppendTableDef(pcf::codesTable()), "adding Codes");
    check(db.AppendTableDef(pcf::anciennesCommunesTable()), "adding AnciennesCommunes");

    dbResult<dbTransaction> transaction = db.BeginTrans();
    check(transaction.error(), "starting the transaction");
    QList<QVariantList> rows;
    for (const Departement& d : deps)
        rows << QVariantList{d.number, d.name, d.code};
    insertAll(db, pcf::Departements, {pcf::Code, pcf::Departement, pcf::CodeDepartement}, rows);
    rows.clear();
    for (const Town& t : list)
        rows << QVariantList{t.cp, t.ville, t.commune, t.codeCommune, t.departement};
    insertAll(db, pcf::Codes, {pcf::CP, pcf::Ville, pcf::Commune, pcf::CodeCommune, pcf::CodeDepartement}, rows);
    rows.clear();
    for (const Ancienne& a : former)
        rows << QVariantList{a.nom, a.codeCommune};
    insertAll(db, pcf::AnciennesCommunes, {pcf::Nom, pcf::CodeCommune}, rows);
    check(transaction->commit(), "storing the rows");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: makecp <package.json> <node_modules folder> <CP.dat>\n");
        return 2;
    }
    const QString output = args[3];
    const QString temporary = dbFiles::temporaryFor(output);
    try {
        const QJsonObject promised = readJson(args[1]).object().value(QLatin1String("envolo")).toObject();
        const QString modules = args[2];
        const QJsonObject tables = readJson(args[1]).object().value(QLatin1String("envolo-rows")).toObject();
        const auto deps = departements(rowsOf(modules, promised, kDepartementsFile));
        QList<Town> list = towns(rowsOf(modules, promised, kCodesFile), deps);
        const QJsonArray communes = rowsOf(modules, promised, kCommunesFile);
        const qsizetype overseas = addOverseas(list, communes, deps);
        // Kept in postal-code order, a code's towns by name.
        std::stable_sort(list.begin(), list.end(), [](const Town& a, const Town& b) {
            return std::tie(a.cp, a.ville, a.commune) < std::tie(b.cp, b.ville, b.commune);
        });
        const QList<Ancienne> former = anciennes(communes, list);
        promise(tables, pcf::Codes, list.size());
        promise(tables, pcf::AnciennesCommunes, former.size());
        const QString source = versionOf(modules, QStringLiteral("codes-postaux")) + QStringLiteral("; ")
                               + versionOf(modules, QStringLiteral("@etalab/decoupage-administratif"));
        dbFiles::remove(temporary);
        build(temporary, deps, list, former, source);
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(output).constData()) != 0)
            throw Failure{QStringLiteral("%1 cannot be given its name").arg(output)};
        std::printf("makecp: %s: %lld towns (%lld overseas from the list of communes), %lld former communes, "
                    "%lld départements\n",
                    qPrintable(output), qlonglong(list.size()), qlonglong(overseas), qlonglong(former.size()),
                    qlonglong(deps.size()));
        return 0;
    } catch (const Failure& f) {
        dbFiles::remove(temporary);
        std::fprintf(stderr, "makecp: %s\n", qPrintable(f.message));
        return 1;
    }
}

/*
 * Reads La Poste's CSV base of postal codes and the etalab lists of départements and communes,
 * checks each against the SHA-256 and row counts that package.json pins, and merges them into one
 * sorted list of towns. read runs every step in order, sharing one Sources value: parse La Poste's
 * rows, read départements, join official commune names by INSEE code, add the communes and former
 * communes La Poste leaves out, add the foreign place as a département, then sort and check the
 * final count. Later steps read the rows that earlier ones filled or added, so the order matters.
 * Any failed check throws Failure with a message, and the counters kept in Sources feed summary.
 */
#include "PostalSources.h"

#include "core/PostalCodeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace PostalSources {

namespace {

namespace pcf = PostalCodeFile;

// These paths are relative to the modules folder, and the same strings are the keys of their
// promised row counts in package.json.
const QString kDepartementsFile = QStringLiteral("@etalab/decoupage-administratif/data/departements.json");
const QString kCommunesFile = QStringLiteral("@etalab/decoupage-administratif/data/communes.json");
const QString kPackage = QStringLiteral("@etalab/decoupage-administratif");
// The first line must equal this exactly, once a byte-order mark is removed.
const QString kLaPosteTitles =
    QStringLiteral("Code_commune_INSEE;Nom_de_la_commune;Code_postal;Libellé_d_acheminement;Ligne_5");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened throws instead of reading as empty.
    if (!file.open(QIODevice::ReadOnly))
        throw Failure{QStringLiteral("%1 cannot be read (%2); run scripts/install-deps").arg(path, file.errorString())};
    return file.readAll();
}

QJsonDocument readJson(const QString& path)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(readAll(path), &error);
    if (error.error != QJsonParseError::NoError)
        throw Failure{QStringLiteral("%1 is not JSON: %2").arg(path, error.errorString())};
    return doc;
}

int promised(const QJsonObject& promises, const QString& name)
{
    // toInt(-1) turns a missing or non-numeric promise into -1, so it throws; a promise of 0 is
    // accepted.
    const int expected = promises.value(name).toInt(-1);
    if (expected < 0)
        throw Failure{QStringLiteral("package.json promises no row count for %1").arg(name)};
    return expected;
}

void expectRows(const QString& name, qsizetype rows, int expected)
{
    // Both too many and too few rows throw.
    if (rows != expected)
        throw Failure{QStringLiteral("%1 holds %2 rows where %3 were promised").arg(name).arg(rows).arg(expected)};
}

// The rows of a JSON source, which must number what package.json promises.
QJsonArray jsonRows(const QString& modules, const QJsonObject& promises, const QString& name)
{
    const int expected = promised(promises, name);
    const QJsonDocument doc = readJson(QDir(modules).filePath(name));
    if (!doc.isArray())
        throw Failure{QStringLiteral("%1 is not a list of rows").arg(name)};
    expectRows(name, doc.array().size(), expected);
    return doc.array();
}

QString field(const QJsonValue& row, const char* name, const QRegularExpression& form, qsizetype at)
{
    // A missing or non-string field reads as an empty string and must still match the form; at is
    // the zero-based row index.
    const QString value = row.toObject().value(QLatin1String(name)).toString();
    if (!form.match(value).hasMatch())
        throw Failure{QStringLiteral("row %1: %2 \"%3\" is not what it should be").arg(at).arg(QLatin1String(name), value)};
    return value;
}

// La Poste's INSEE codes: a French commune's, or 99 and a country's number
// for the one foreign place its base serves (Monaco).
const QRegularExpression& inseeForm()
{
    // Accepts five characters, such as "01004", "2A004" or "97411".
    static const QRegularExpression form(QStringLiteral("^((\\d\\d|2[AB])\\d{3}|99\\d{3})$"));
    return form;
}

QList<Departement> departements(const QJsonArray& rows)
{
    // A code is two digits, 2A or 2B, or three digits beginning 97 or 98; a name must not start
    // with whitespace.
    static const QRegularExpression code(QStringLiteral("^(\\d\\d|2[AB]|9[78]\\d)$"));
    static const QRegularExpression name(QStringLiteral("^\\S.*$"));
    QList<Departement> list;
    QSet<QString> seen;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Departement d;
        d.code = field(rows[i], "code", code, i);
        d.name = field(rows[i], "nom", name, i);
        // Corsica's two share the number its postal codes begin with.
        d.number = d.code.startsWith(u'2') && !d.code[1].isDigit() ? 20 : d.code.toInt();
        // number: "2A" and "2B" give 20, "971" gives 971 and "01" gives 1. A repeated code throws,
        // so later lookups by code find one entry.
        if (seen.contains(d.code))
            throw Failure{QStringLiteral("département %1 is listed twice").arg(d.code)};
        seen.insert(d.code);
        list << d;
    }
    return list;
}

// A name of La Poste's must already be written as routing names are.
QString routingField(const QStringList& cells, int at, qsizetype line, bool mayBeEmpty)
{
    const QString value = cells[at];
    if ((value.isEmpty() && !mayBeEmpty) || pcf::routingName(value) != value)
        throw Failure{QStringLiteral("line %1: \"%2\" is not written as La Poste writes names").arg(line).arg(value)};
    return value;
}

QList<Town> laposteRows(const QByteArray& bytes, int expected)
{
    static const QRegularExpression cp(QStringLiteral("^\\d{5}$"));
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    // A trailing newline leaves an empty last piece, which is dropped, and CRLF endings lose their
    // \r.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // The mark is removed from a copy, so the check does not depend on whether the file has one.
    if (lines.isEmpty() || QString(lines.first()).remove(QChar(0xFEFF)) != kLaPosteTitles)
        throw Failure{QStringLiteral("La Poste's base does not start with its titles: %1").arg(kLaPosteTitles)};
    // Every line after the titles must be a row.
    expectRows(QStringLiteral("La Poste's base"), lines.size() - 1, expected);
    QList<Town> towns;
    QSet<QString> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u';');
        if (cells.size() != 5 || !inseeForm().match(cells[0]).hasMatch() || !cp.match(cells[2]).hasMatch())
            throw Failure{QStringLiteral("line %1 of La Poste's base is not what it should be: %2").arg(i + 1).arg(lines[i])};
        Town t{cells[2].toInt(), routingField(cells, 3, i + 1, false), routingField(cells, 4, i + 1, true),
               routingField(cells, 1, i + 1, false), cells[0], pcf::departementOf(cells[0])};
        // The commune name is not part of the key, so two rows that differ only there count as the
        // same row.
        const QString key = QStringList{cells[0], cells[2], t.ville, t.ligne5}.join(u'|');
        if (seen.contains(key))
            throw Failure{QStringLiteral("line %1 of La Poste's base is there twice").arg(i + 1)};
        seen.insert(key);
        towns << t;
    }
    return towns;
}

// One commune of the official list: its name and its postal codes as written there.
struct Commune
{
    QString nom;
    QStringList codes;
};

// The communes and municipal arrondissements of the list, by INSEE code.
QHash<QString, Commune> currentCommunes(const QJsonArray& rows)
{
    static const QRegularExpression name(QStringLiteral("^\\S.*$"));
    QHash<QString, Commune> found;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString type = rows[i].toObject().value(QLatin1String("type")).toString();
        // Delegated and associated communes are skipped here and read by addFormerCommunes.
        if (type != QLatin1String("commune-actuelle") && type != QLatin1String("arrondissement-municipal"))
            continue;
        Commune c{field(rows[i], "nom", name, i), {}};
        for (const QJsonValue& code : rows[i].toObject().value(QLatin1String("codesPostaux")).toArray())
            c.codes << code.toString();
        // A second row with the same INSEE code replaces the first.
        found.insert(field(rows[i], "code", inseeForm(), i), c);
    }
    return found;
}

// Joins the official names; adds the communes La Poste's base leaves out
// that have postal codes none of La Poste's rows has (most of the southern
// lands have none at all). Returns the number joined.
qsizetype joinCommunes(Sources& s, const QHash<QString, Commune>& communes)
{
    static const QRegularExpression cp(QStringLiteral("^\\d{5}$"));
    qsizetype joined = 0;
    QSet<QString> inseeCodes;
    QSet<int> codes;
    // joined counts rows, not communes: a commune with three rows adds 3.
    for (Town& t : s.towns) {
        inseeCodes.insert(t.codeCommune);
        codes.insert(t.cp);
        if (const auto c = communes.constFind(t.codeCommune); c != communes.cend()) {
            t.commune = c->nom;
            ++joined;
        }
    }
    for (auto c = communes.cbegin(); c != communes.cend(); ++c) {
        if (inseeCodes.contains(c.key()) || c->codes.isEmpty()
            || std::any_of(c->codes.begin(), c->codes.end(), [&](const QString& code) { return codes.contains(code.toInt()); }))
            continue;
        for (const QString& code : c->codes) {
            // Codes are checked only for communes that get added.
            if (!cp.match(code).hasMatch())
                throw Failure{QStringLiteral("commune %1: postal code \"%2\" is not what it should be").arg(c.key(), code)};
            s.towns << Town{code.toInt(), pcf::routingName(c->nom), {}, c->nom, c.key(), pcf::departementOf(c.key())};
            // communesAdded counts rows, one per postal code.
            ++s.communesAdded;
        }
    }
    return joined;
}

// Former communes La Poste's base does not name, as the line 5 of their
// commune's only code; one of several codes is never guessed.
void addFormerCommunes(Sources& s, const QJsonArray& rows)
{
    static const QRegularExpression name(QStringLiteral("^\\S.*$"));
    QHash<QString, QSet<int>> codesOf;
    QHash<QString, QSet<QString>> namesOf;
    QHash<QString, Town> anyRow;
    // These maps cover the rows joinCommunes added; anyRow keeps the last row seen for each INSEE
    // code.
    for (const Town& t : s.towns) {
        codesOf[t.codeCommune].insert(t.cp);
        namesOf[t.codeCommune] << pcf::comparedName(t.ville) << pcf::comparedName(t.ligne5)
                               << pcf::comparedName(pcf::routingName(t.commune));
        anyRow.insert(t.codeCommune, t);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString type = rows[i].toObject().value(QLatin1String("type")).toString();
        if (type != QLatin1String("commune-deleguee") && type != QLatin1String("commune-associee"))
            continue;
        const QString nom = pcf::routingName(field(rows[i], "nom", name, i));
        const QString of = field(rows[i], "chefLieu", inseeForm(), i);
        // A chef-lieu with no rows or with several postal codes is skipped, as is a name already
        // among its compared names.
        if (codesOf.value(of).size() != 1 || namesOf[of].contains(pcf::comparedName(nom)))
            continue;
        Town t = anyRow.value(of);
        t.ligne5 = nom;
        s.towns << t;
        // Recording the name stops a second former commune of the same compared name from adding a
        // copy.
        namesOf[of] << pcf::comparedName(nom);
        ++s.formerAdded;
    }
}

// The one foreign place of La Poste's base (99 and a country's number) is
// named as La Poste names it, in the letter case of a name: "Monaco".
void addForeign(Sources& s)
{
    QSet<QString> known;
    for (const Departement& d : s.departements)
        known.insert(d.code);
    for (const Town& t : s.towns) {
        // Each foreign code is added once, since it joins known on its first row.
        if (known.contains(t.departement))
            continue;
        if (t.departement != QLatin1String("99"))
            throw Failure{QStringLiteral("commune %1 lies in no known département").arg(t.codeCommune)};
        // "MONACO" becomes "Monaco": lower case, then an upper-case letter at the start and after
        // each space.
        QString name = t.commune.toLower();
        for (qsizetype i = 0; i < name.size(); ++i)
            if (i == 0 || name[i - 1] == u' ')
                name[i] = name[i].toUpper();
        s.departements << Departement{98, name, t.departement};
        known.insert(t.departement);
    }
}

} // namespace

Sources read(const QString& packageJson, const QString& modules, const QString& laposteCsv)
{
    const QJsonObject package = readJson(packageJson).object();
    // The "envolo" object holds the promised row counts, keyed by file name.
    const QJsonObject promises = package.value(QLatin1String("envolo")).toObject();
    const QString laposteName = QFileInfo(laposteCsv).fileName();
    const QByteArray laposte = readAll(laposteCsv);
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(laposte, QCryptographicHash::Sha256).toHex());
    // The exact bytes must hash to the value pinned under the file's name, or nothing is parsed.
    if (sha != package.value(QLatin1String("envolo-sha256")).toObject().value(laposteName).toString())
        throw Failure{QStringLiteral("%1 is not the file package.json pins (its SHA-256 is %2)").arg(laposteName, sha)};

    Sources s;
    s.towns = laposteRows(laposte, promised(promises, laposteName));
    // Both counts are taken before any row is joined or added.
    s.laposteRows = s.towns.size();
    s.laposteLigne5 = std::count_if(s.towns.begin(), s.towns.end(), [](const Town& t) { return !t.ligne5.isEmpty(); });
    s.departements = departements(jsonRows(modules, promises, kDepartementsFile));
    const QJsonArray communes = jsonRows(modules, promises, kCommunesFile);
    // The join must come first: addFormerCommunes compares against the names it fills in and the
    // rows it adds.
    s.joined = joinCommunes(s, currentCommunes(communes));
    addFormerCommunes(s, communes);
    // Runs after every addition, so every row's département is checked.
    addForeign(s);
    // Being stable, the sort keeps rows that tie on all four keys in the order they were added.
    std::stable_sort(s.towns.begin(), s.towns.end(), [](const Town& a, const Town& b) {
        return std::tie(a.cp, a.ville, a.ligne5, a.codeCommune) < std::tie(b.cp, b.ville, b.ligne5, b.codeCommune);
    });
    // A missing count reads as -1, which no list size matches.
    expectRows(pcf::Codes, s.towns.size(), package.value(QLatin1String("envolo-rows")).toObject().value(pcf::Codes).toInt(-1));
    // The version comes from the installed package's own package.json and is used only in the
    // source text.
    const QString version =
        readJson(QDir(modules).filePath(kPackage + QStringLiteral("/package.json"))).object().value(QLatin1String("version")).toString();
    s.source = QStringLiteral("La Poste, Base officielle des codes postaux (%1); %2 %3").arg(laposteName, kPackage, version);
    return s;
}

QString Sources::summary() const
{
    // communesAdded and formerAdded count rows, not distinct communes.
    return QStringLiteral("%1 rows in all: %2 from La Poste's base (%3 with a line 5), %4 of them joined to the "
                          "official list of communes on their INSEE code; %5 rows of communes La Poste's base leaves "
                          "out; %6 former communes as the line 5 of their commune's only code; %7 départements")
        .arg(towns.size())
        .arg(laposteRows)
        .arg(laposteLigne5)
        .arg(joined)
        .arg(communesAdded)
        .arg(formerAdded)
        .arg(departements.size());
}

} // namespace PostalSources

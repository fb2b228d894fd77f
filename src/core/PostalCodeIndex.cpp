#include "core/PostalCodeIndex.h"

#include "core/PostalCodeFile.h"
#include "platform/DBEngine.h"
#include "system/dbConnection.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string_view>
#include <tuple>

namespace pcf = PostalCodeFile;

namespace {

// Table and column names are quoted, as some of them hold accented letters.
QString q(const QString& name)
{
    return dbConnection::quoteName(name);
}

// Steps through a fixed query's rows; its error, if it fails.
template <class Row>
dbError eachRow(dbConnection& c, const QString& sql, Row row)
{
    dbResult<dbStatement> statement = c.prepare(sql);
    if (!statement)
        return statement.error();
    for (;;) {
        // step yields true while a row is there and false past the last one; a failed step ends
        // the walk with its error.
        const dbResult<bool> step = statement->step();
        if (!step)
            return step.error();
        // An empty error means every row was handed to row.
        if (!step.value())
            return {};
        row(statement.value());
    }
}

// Whether the table has every field named, letter case ignored.
dbError checkFields(const Database& db, const QString& table, const QStringList& wanted)
{
    const dbResult<QStringList> fields = db.FieldNames(table);
    if (!fields)
        return fields.error();
    // The error names the first missing field of the list.
    for (const QString& name : wanted)
        if (!fields.value().contains(name, Qt::CaseInsensitive))
            return dbError::make(dbError::Kind::NotFound, QStringLiteral("%1 has no field %2").arg(table, name));
    return {};
}

// One row of Codes while it is loaded; departement and commune are positions in lists built during
// the load, -1 for none.
struct Town
{
    // Kept so that field can find the row again in the file.
    qint64 rowid = 0;
    std::int32_t cp = 0;
    QString ville;
    QString ligne5;
    QStringList keys;
    // Stays -1 when the row's département code has no row in Départements.
    std::int32_t departement = -1;
    std::int32_t commune = -1;
};

// The names a town is found by: the name it is shown by as written, then
// each of its names as compared, once.
QStringList keysOf(const QString& ville, const QString& ligne5, const QString& commune)
{
    QStringList keys{ligne5.isEmpty() ? ville : ligne5};
    for (const QString& name : {ligne5, ville, pcf::routingName(commune)})
        if (const QString k = pcf::comparedName(name); !k.isEmpty() && !keys.contains(k))
            keys << k;
    return keys;
}

dbError damaged(const QString& why)
{
    return dbError::make(dbError::Kind::Failed, QStringLiteral("the postal-code file is damaged: %1").arg(why));
}

} // namespace

dbResult<std::shared_ptr<PostalCodeIndex>> PostalCodeIndex::open(const QString& path)
{
    // The file is only ever read, and installs often lay it out as a tree of
    // links: a link is read as the file it leads to, which must then pass
    // the checks of a regular file. A dangling link is refused as a link.
    const QFileInfo info(path);
    // canonicalFilePath is empty for a dangling link, so the link's own path goes on and is
    // refused as a link.
    const QString target = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : path;
    dbResult<Database> db = DBEngine::OpenDatabase(target, pcf::password(), true);
    if (!db)
        return db.error();
    if (const dbError e = checkFields(db.value(), pcf::Codes, {pcf::CP, pcf::Ville, pcf::CodeDepartement}); !e.ok())
        return e;
    if (const dbError e = checkFields(db.value(), pcf::Departements, {pcf::Departement, pcf::CodeDepartement}); !e.ok())
        return e;
    // The open Database moves into the index, so field can still read rows from it.
    return load(std::move(db.value()));
}

namespace {

dbError readDepartements(dbConnection& c, QHash<QString, int>& byCode, QList<QString>& names)
{
    bool tooLong = false;
    // One row over the limit is asked for, so a table that is too long reads just one row more
    // than allowed and is then refused, without reading it all.
    const dbError e = eachRow(c, QStringLiteral("SELECT %1, %2 FROM %3 LIMIT %4")
                                     .arg(q(pcf::CodeDepartement), q(pcf::Departement), q(pcf::Departements))
                                     .arg(PostalCodeIndex::kMaxRows + 1),
                              [&](const dbStatement& s) {
                                  const QString name = s.value(1).toString();
                                  tooLong = tooLong || name.size() > PostalCodeIndex::kMaxNameLength;
                                  // A repeated code points to its later row, while names keeps
                                  // every row.
                                  byCode.insert(s.value(0).toString(), int(names.size()));
                                  names << name;
                              });
    if (!e.ok())
        return e;
    if (tooLong || names.size() > PostalCodeIndex::kMaxRows)
        return damaged(QStringLiteral("a département's name or their number is out of bounds"));
    return {};
}

// Every row of Codes, in postal-code order, a code's by name then line 5.
dbError readTowns(const Database& db, const QHash<QString, int>& departements, std::vector<Town>& towns)
{
    dbConnection& c = *db.connection();
    // Counting first refuses an oversized table before any row is read, and sizes the reserve
    // below.
    const dbResult<QVariant> count = c.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q(pcf::Codes)));
    if (!count)
        return count.error();
    if (count->toLongLong() > PostalCodeIndex::kMaxRows)
        return damaged(QStringLiteral("%1 rows").arg(count->toLongLong()));
    // A file of an older make may lack the commune's name and code, or the
    // line 5: its towns are then found by their routing name alone.
    const dbResult<QStringList> fields = db.FieldNames(pcf::Codes);
    // If the field names cannot be read, every optional column is treated as absent.
    const auto has = [&](const QString& f) { return fields && fields->contains(f, Qt::CaseInsensitive); };
    const QString communeColumns = has(pcf::Commune) && has(pcf::CodeCommune)
                                       ? QStringLiteral("%1, %2").arg(q(pcf::Commune), q(pcf::CodeCommune))
                                       : QStringLiteral("'', ''");
    const QString ligne5Column = has(pcf::Ligne5) ? q(pcf::Ligne5) : QStringLiteral("''");
    towns.reserve(std::size_t(count->toLongLong()));
    QHash<QString, std::int32_t> communes;
    bool tooLong = false;
    const dbError e = eachRow(
        c, QStringLiteral("SELECT rowid, %1, %2, %3, %4, %5 FROM %6 LIMIT %7")
               .arg(q(pcf::CP), q(pcf::Ville), ligne5Column, q(pcf::CodeDepartement), communeColumns, q(pcf::Codes))
               .arg(PostalCodeIndex::kMaxRows + 1),
        [&](const dbStatement& s) {
            Town t{s.value(0).toLongLong(), std::int32_t(s.value(1).toLongLong()), s.value(2).toString(),
                   s.value(3).toString(), {}, departements.value(s.value(4).toString(), -1), -1};
            const QString commune = s.value(5).toString();
            constexpr int most = PostalCodeIndex::kMaxNameLength;
            tooLong = tooLong || t.ville.size() > most || t.ligne5.size() > most || commune.size() > most;
            // Once a name is too long, the remaining rows are skipped and the load fails after the
            // walk.
            if (tooLong)
                return;
            // Each new commune code gets the next number in order of first sight: "2A004",
            // "75056", "2A004" give 0, 1, 0.
            if (const QString code = s.value(6).toString(); !code.isEmpty()) {
                auto at = communes.constFind(code);
                if (at == communes.cend())
                    at = communes.insert(code, std::int32_t(communes.size()));
                t.commune = at.value();
            }
            t.keys = keysOf(t.ville, t.ligne5, commune);
            towns.push_back(std::move(t));
        });
    if (!e.ok())
        return e;
    if (tooLong || towns.size() > std::size_t(PostalCodeIndex::kMaxRows))
        return damaged(QStringLiteral("a town's name or the number of towns is out of bounds"));
    // The sort is stable, so rows alike in all three keys keep the order the file gave them.
    std::stable_sort(towns.begin(), towns.end(), [](const Town& a, const Town& b) {
        return std::tie(a.cp, a.ville, a.ligne5) < std::tie(b.cp, b.ville, b.ligne5);
    });
    return {};
}

} // namespace

dbResult<std::shared_ptr<PostalCodeIndex>> PostalCodeIndex::load(Database db)
{
    if (!db.isOpen())
        return dbError::make(dbError::Kind::Failed, QStringLiteral("the postal-code file is closed"));
    std::shared_ptr<PostalCodeIndex> index(new PostalCodeIndex);
    QHash<QString, int> departements;
    if (const dbError e = readDepartements(*db.connection(), departements, index->m_departementNames); !e.ok())
        return e;
    std::vector<Town> towns;
    if (const dbError e = readTowns(db, departements, towns); !e.ok())
        return e;

    // The arrays are parallel: at is the town's number in each of them.
    index->m_rowid.reserve(towns.size());
    index->m_cp.reserve(towns.size());
    index->m_departement.reserve(towns.size());
    for (const Town& t : towns) {
        const int at = int(index->m_cp.size());
        index->m_rowid.push_back(t.rowid);
        index->m_cp.push_back(t.cp);
        index->m_commune.push_back(t.commune);
        if (!t.ligne5.isEmpty())
            index->m_ligne5.insert(at, t.ligne5);
        index->m_villes << t.ville;
        index->m_firstKey.push_back(std::int32_t(index->m_keyAt.size()));
        for (const QString& k : t.keys) {
            index->m_keyAt.push_back(std::int32_t(index->m_keys.size()));
            index->m_keyTown.push_back(at);
            // Each key is stored as UTF-8 followed by a NUL; m_keyAt holds its byte offset and
            // m_keyTown its town.
            index->m_keys += k.toUtf8();
            index->m_keys += '\0';
        }
        index->m_departement.push_back(t.departement);
    }
    // A closing entry, so town t's keys always run from m_firstKey[t] up to m_firstKey[t + 1], the
    // last town included.
    index->m_firstKey.push_back(std::int32_t(index->m_keyAt.size()));
    index->m_db = std::move(db);
    return index;
}

QString PostalCodeIndex::ville(int town) const
{
    const QString line5 = m_ligne5.value(town);
    return line5.isEmpty() ? m_villes[town] : line5 + QStringLiteral(" (") + m_villes[town] + u')';
}

QString PostalCodeIndex::routingVille(int town) const
{
    return m_villes[town];
}

QString PostalCodeIndex::ligne5(int town) const
{
    return m_ligne5.value(town);
}

QString PostalCodeIndex::departement(int town) const
{
    const int d = m_departement[std::size_t(town)];
    // -1 marks a département code Départements did not hold, shown as an empty name.
    return d < 0 ? QString() : m_departementNames[d];
}

QVariant PostalCodeIndex::field(int town, const QString& name) const
{
    // A single prepared statement serves every call, so the lock keeps bind, step and reset of one
    // call together and keeps close from running between them.
    const std::lock_guard lock(m_rowLock);
    if (town < 0 || town >= size() || !m_db.isOpen())
        return {};
    // Prepared on first use and then kept; if preparing fails the call returns null and the next
    // call tries again.
    if (!m_row.isValid()) {
        dbResult<dbStatement> prepared =
            m_db.connection()->prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(q(pcf::Codes)));
        if (!prepared)
            return {};
        m_row = std::move(prepared.value());
    }
    QVariant value;
    // The column is picked by name, letter case ignored; a name no column has gives a null value.
    if (m_row.bind(1, m_rowid[std::size_t(town)]).ok()) {
        const dbResult<bool> found = m_row.step();
        if (found && found.value())
            for (int column = 0; column < m_row.columnCount(); ++column)
                if (m_row.columnName(column).compare(name, Qt::CaseInsensitive) == 0)
                    value = m_row.value(column);
    }
    // Reset after every call, found or not, so the statement can be bound again.
    m_row.reset();
    return value;
}

std::vector<int> PostalCodeIndex::matching(const QString& typed) const
{
    // As names are compared: hyphens are spaces, and spaces one at a time
    // as in every name ("Sarroux - Saint Julien"); a leading one stays, so
    // that it keeps the text to the start of a word.
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    // Not simplified, so a leading space stays: "Sarroux  -  Saint Julien" gives "SARROUX SAINT
    // JULIEN".
    const QString form = pcf::searchForm(typed).replace(u'-', u' ').replace(spaces, QStringLiteral(" "));
    // "ST" typed for "SAINT", and an arrondissement as users write it
    // ("paris 16e" for "PARIS 16").
    QStringList forms{form, pcf::spelledOut(form)};
    // Only a text holding a digit goes through comparedName, trimmed first so the arrondissement
    // pattern can match: "paris 16e" gives "PARIS 16".
    if (std::any_of(form.begin(), form.end(), [](QChar c) { return c.isDigit(); }))
        forms << pcf::comparedName(form.simplified());
    // removeDuplicates keeps first occurrences, so the plain form stays first.
    forms.removeDuplicates();
    std::vector<int> found = containing(forms.first().toUtf8());
    for (qsizetype i = 1; i < forms.size(); ++i) {
        const std::vector<int> more = containing(forms[i].toUtf8());
        std::vector<int> both;
        both.reserve(found.size() + more.size());
        // containing returns each town once, in rising order, so set_union merges the lists with
        // no town twice.
        std::set_union(found.begin(), found.end(), more.begin(), more.end(), std::back_inserter(both));
        found = std::move(both);
    }
    return found;
}

std::vector<int> PostalCodeIndex::containing(const QByteArray& text) const
{
    std::vector<int> found;
    if (text.isEmpty()) {
        // An empty text matches every town, 0 to size() - 1.
        found.resize(std::size_t(size()));
        std::iota(found.begin(), found.end(), 0);
        return found;
    }
    // No name holds a NUL, so no match runs from one name into the next.
    if (text.contains('\0'))
        return found;
    // One pass over all the names, which lie one after the other; the
    // characters are compared as they are: nothing in the text is a wildcard.
    const std::string_view keys(m_keys.constData(), std::size_t(m_keys.size()));
    const std::boyer_moore_horspool_searcher searcher(text.cbegin(), text.cend());
    const auto keyCount = std::int32_t(m_keyAt.size());
    auto from = keys.begin();
    std::int32_t key = 0;
    for (;;) {
        const auto hit = searcher(from, keys.end()).first;
        if (hit == keys.end())
            return found;
        const auto offset = std::int32_t(hit - keys.begin());
        // Moves on to the last key starting at or before the hit; as the text holds no NUL, the
        // whole match lies in that key.
        while (key + 1 < keyCount && m_keyAt[std::size_t(key) + 1] <= offset)
            ++key;
        const int town = m_keyTown[std::size_t(key)];
        found.push_back(town);
        // On to the next town's names.
        const std::int32_t next = m_firstKey[std::size_t(town) + 1];
        // The hit was in the last town, so there is nothing left to search.
        if (next >= keyCount)
            return found;
        key = next;
        from = keys.begin() + m_keyAt[std::size_t(next)];
    }
}

std::vector<int> PostalCodeIndex::withCode(qint64 code) const
{
    // m_cp is sorted by load, so equal_range gives the run of towns with that code; comparing as
    // qint64 means a code beyond 32 bits finds nothing rather than being cut down.
    const auto [from, to] = std::equal_range(m_cp.begin(), m_cp.end(), code,
                                             [](auto a, auto b) { return qint64(a) < qint64(b); });
    std::vector<int> found(std::size_t(to - from));
    // The towns of the run are numbered up from the first one found.
    std::iota(found.begin(), found.end(), int(from - m_cp.begin()));
    return found;
}

std::vector<int> PostalCodeIndex::named(const QString& comparedName) const
{
    // call_once builds the map once, even when several threads call named together.
    std::call_once(m_namedOnce, [this] {
        for (std::size_t k = 0; k < m_keyAt.size(); ++k) {
            // fromUtf8 on a bare pointer reads up to the NUL that ends the key.
            std::vector<int>& towns = m_named[QString::fromUtf8(m_keys.constData() + m_keyAt[k])];
            // A town's keys are consecutive, so checking the last entry is enough to list a town
            // only once under each name.
            if (towns.empty() || towns.back() != m_keyTown[k])
                towns.push_back(m_keyTown[k]);
        }
    });
    // A name no town has gives an empty list.
    return m_named.value(comparedName);
}

void PostalCodeIndex::close()
{
    const std::lock_guard lock(m_rowLock);
    // The statement is released before the database is closed; field then returns null, as the
    // database is no longer open.
    m_row = dbStatement();
    m_db.Close();
}

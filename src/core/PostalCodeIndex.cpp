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

namespace pcf = PostalCodeFile;

namespace {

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
        const dbResult<bool> step = statement->step();
        if (!step)
            return step.error();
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
    for (const QString& name : wanted)
        if (!fields.value().contains(name, Qt::CaseInsensitive))
            return dbError::make(dbError::Kind::NotFound, QStringLiteral("%1 has no field %2").arg(table, name));
    return {};
}

struct Town
{
    qint64 rowid = 0;
    std::int32_t cp = 0;
    QString ville;
    QStringList keys;
    std::int32_t departement = -1;
    QString codeCommune;
    QString routing; // a former commune's commune
};

// The names a town is found by: its routing name as written, then each of
// its names as compared, once.
QStringList keysOf(const QString& ville, const QString& commune)
{
    QStringList keys{ville};
    for (const QString& k : {pcf::comparedName(ville), pcf::comparedName(pcf::routingName(commune))})
        if (!k.isEmpty() && !keys.contains(k))
            keys << k;
    return keys;
}

} // namespace

dbResult<std::shared_ptr<PostalCodeIndex>> PostalCodeIndex::open(const QString& path)
{
    // The file is only ever read, and installs often lay it out as a tree of
    // links: a link is read as the file it leads to, which must then pass
    // the checks of a regular file. A dangling link is refused as a link.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : path;
    dbResult<Database> db = DBEngine::OpenDatabase(target, pcf::password(), true);
    if (!db)
        return db.error();
    if (const dbError e = checkFields(db.value(), pcf::Codes, {pcf::CP, pcf::Ville, pcf::CodeDepartement}); !e.ok())
        return e;
    if (const dbError e = checkFields(db.value(), pcf::Departements, {pcf::Departement, pcf::CodeDepartement}); !e.ok())
        return e;
    return load(std::move(db.value()));
}

dbResult<std::shared_ptr<PostalCodeIndex>> PostalCodeIndex::load(Database db)
{
    if (!db.isOpen())
        return dbError::make(dbError::Kind::Failed, QStringLiteral("the postal-code file is closed"));
    dbConnection& c = *db.connection();
    std::shared_ptr<PostalCodeIndex> index(new PostalCodeIndex);

    QHash<QString, int> departements;
    dbError e = eachRow(c, QStringLiteral("SELECT %1, %2 FROM %3").arg(q(pcf::CodeDepartement), q(pcf::Departement), q(pcf::Departements)),
                        [&](const dbStatement& s) {
                            departements.insert(s.value(0).toString(), int(index->m_departementNames.size()));
                            index->m_departementNames << s.value(1).toString();
                        });
    if (!e.ok())
        return e;

    // A file of an older make may lack the commune's name and code: its
    // towns are then found by their routing name alone.
    const dbResult<QStringList> fields = db.FieldNames(pcf::Codes);
    const bool communes = fields && fields->contains(pcf::Commune, Qt::CaseInsensitive)
                          && fields->contains(pcf::CodeCommune, Qt::CaseInsensitive);
    const QString communeColumns = communes ? QStringLiteral("%1, %2").arg(q(pcf::Commune), q(pcf::CodeCommune))
                                            : QStringLiteral("'', ''");
    std::vector<Town> towns;
    QHash<QString, std::vector<std::size_t>> byCommune;
    e = eachRow(c, QStringLiteral("SELECT rowid, %1, %2, %3, %4 FROM %5").arg(q(pcf::CP), q(pcf::Ville), q(pcf::CodeDepartement), communeColumns, q(pcf::Codes)),
                [&](const dbStatement& s) {
                    Town t{s.value(0).toLongLong(), std::int32_t(s.value(1).toLongLong()), s.value(2).toString(), {},
                           departements.value(s.value(3).toString(), -1), s.value(5).toString(), {}};
                    t.keys = keysOf(t.ville, s.value(4).toString());
                    if (!t.codeCommune.isEmpty())
                        byCommune[t.codeCommune].push_back(towns.size());
                    towns.push_back(std::move(t));
                });
    if (!e.ok())
        return e;
    // Former communes, when the file has them, on each code of their commune.
    if (db.FieldNames(pcf::AnciennesCommunes)) {
        const std::size_t current = towns.size();
        e = eachRow(c, QStringLiteral("SELECT %1, %2 FROM %3").arg(q(pcf::Nom), q(pcf::CodeCommune), q(pcf::AnciennesCommunes)),
                    [&](const dbStatement& s) {
                        const QString name = pcf::routingName(s.value(0).toString());
                        for (const std::size_t at : byCommune.value(s.value(1).toString())) {
                            if (at >= current || name.isEmpty())
                                continue;
                            const Town& of = towns[at];
                            towns.push_back(Town{of.rowid, of.cp, name + QStringLiteral(" (") + of.ville + u')',
                                                 {pcf::comparedName(name)}, of.departement, of.codeCommune, of.ville});
                        }
                    });
        if (!e.ok())
            return e;
    }
    std::stable_sort(towns.begin(), towns.end(), [](const Town& a, const Town& b) {
        return a.cp != b.cp ? a.cp < b.cp : a.ville < b.ville;
    });

    index->m_rowid.reserve(towns.size());
    index->m_cp.reserve(towns.size());
    index->m_departement.reserve(towns.size());
    for (const Town& t : towns) {
        const int at = int(index->m_cp.size());
        index->m_rowid.push_back(t.rowid);
        index->m_cp.push_back(t.cp);
        index->m_former.push_back(!t.routing.isEmpty());
        if (!t.routing.isEmpty())
            index->m_routing.insert(at, t.routing);
        index->m_villes << t.ville;
        index->m_firstKey.push_back(std::int32_t(index->m_keyAt.size()));
        for (const QString& k : t.keys) {
            index->m_keyAt.push_back(std::int32_t(index->m_keys.size()));
            index->m_keyTown.push_back(at);
            index->m_keys += k.toUtf8();
            index->m_keys += '\0';
        }
        index->m_departement.push_back(t.departement);
    }
    index->m_firstKey.push_back(std::int32_t(index->m_keyAt.size()));
    index->m_db = std::move(db);
    return index;
}

QString PostalCodeIndex::ville(int town) const
{
    return m_villes[town];
}

QString PostalCodeIndex::routingVille(int town) const
{
    return m_former[std::size_t(town)] ? m_routing.value(town) : m_villes[town];
}

QString PostalCodeIndex::departement(int town) const
{
    const int d = m_departement[std::size_t(town)];
    return d < 0 ? QString() : m_departementNames[d];
}

QVariant PostalCodeIndex::field(int town, const QString& name) const
{
    const std::lock_guard lock(m_rowLock);
    if (town < 0 || town >= size() || !m_db.isOpen())
        return {};
    if (!m_row.isValid()) {
        dbResult<dbStatement> prepared =
            m_db.connection()->prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(q(pcf::Codes)));
        if (!prepared)
            return {};
        m_row = std::move(prepared.value());
    }
    QVariant value;
    if (m_row.bind(1, m_rowid[std::size_t(town)]).ok()) {
        const dbResult<bool> found = m_row.step();
        if (found && found.value())
            for (int column = 0; column < m_row.columnCount(); ++column)
                if (m_row.columnName(column).compare(name, Qt::CaseInsensitive) == 0)
                    value = m_row.value(column);
    }
    m_row.reset();
    return value;
}

std::vector<int> PostalCodeIndex::matching(const QString& typed) const
{
    // As names are compared: hyphens are spaces, and spaces one at a time
    // as in every name ("Sarroux - Saint Julien"); a leading one stays, so
    // that it keeps the text to the start of a word.
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    const QString form = pcf::searchForm(typed).replace(u'-', u' ').replace(spaces, QStringLiteral(" "));
    const QString spelled = pcf::spelledOut(form);
    if (spelled == form)
        return containing(form.toUtf8());
    std::vector<int> found = containing(form.toUtf8());
    const std::vector<int> more = containing(spelled.toUtf8());
    std::vector<int> both;
    both.reserve(found.size() + more.size());
    std::set_union(found.begin(), found.end(), more.begin(), more.end(), std::back_inserter(both));
    return both;
}

std::vector<int> PostalCodeIndex::containing(const QByteArray& text) const
{
    std::vector<int> found;
    if (text.isEmpty()) {
        for (int town = 0; town < size(); ++town)
            if (!isFormer(town))
                found.push_back(town);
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
        while (key + 1 < keyCount && m_keyAt[std::size_t(key) + 1] <= offset)
            ++key;
        const int town = m_keyTown[std::size_t(key)];
        found.push_back(town);
        // On to the next town's names.
        const std::int32_t next = m_firstKey[std::size_t(town) + 1];
        if (next >= keyCount)
            return found;
        key = next;
        from = keys.begin() + m_keyAt[std::size_t(next)];
    }
}

std::vector<int> PostalCodeIndex::withCode(qint64 code) const
{
    const auto [from, to] = std::equal_range(m_cp.begin(), m_cp.end(), code,
                                             [](auto a, auto b) { return qint64(a) < qint64(b); });
    std::vector<int> found;
    for (auto at = from; at != to; ++at)
        if (!isFormer(int(at - m_cp.begin())))
            found.push_back(int(at - m_cp.begin()));
    return found;
}

std::vector<int> PostalCodeIndex::named(const QString& comparedName) const
{
    std::call_once(m_namedOnce, [this] {
        for (std::size_t k = 0; k < m_keyAt.size(); ++k) {
            std::vector<int>& towns = m_named[QString::fromUtf8(m_keys.constData() + m_keyAt[k])];
            if (towns.empty() || towns.back() != m_keyTown[k])
                towns.push_back(m_keyTown[k]);
        }
    });
    return m_named.value(comparedName);
}

bool PostalCodeIndex::hasName(int town, const QString& comparedName) const
{
    const QByteArray name = comparedName.toUtf8();
    for (std::int32_t k = m_firstKey[std::size_t(town)]; k < m_firstKey[std::size_t(town) + 1]; ++k)
        if (qstrcmp(m_keys.constData() + m_keyAt[std::size_t(k)], name.constData()) == 0)
            return true;
    return false;
}

void PostalCodeIndex::close()
{
    const std::lock_guard lock(m_rowLock);
    m_row = dbStatement();
    m_db.Close();
}

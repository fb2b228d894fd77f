/*
 * Builds PostalCodeIndex from two queries, Departements then Codes, into parallel arrays sorted by
 * postal code and then by the bytes of Ville, so searches need no database. containing and
 * withCode return positions in those arrays, and cp, ville and departement read values back from
 * them. field goes back to the file through one cached statement keyed by rowid. After close, the
 * arrays still answer searches, while field returns invalid values.
 */
#include "postalcodes/PostalCodeIndex.h"

#include "core/PostalCodeFile.h"
#include "system/dbConnection.h"

#include <QByteArrayView>

#include <algorithm>
#include <functional>
#include <string_view>
#include <numeric>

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

} // namespace

dbResult<std::shared_ptr<PostalCodeIndex>> PostalCodeIndex::load(Database db)
{
    if (!db.isOpen())
        return dbError::make(dbError::Kind::Failed, QStringLiteral("the postal-code file is closed"));
    dbConnection& c = *db.connection();
    // The constructor is private, so std::make_shared cannot reach it; new is called here, inside
    // a member.
    std::shared_ptr<PostalCodeIndex> index(new PostalCodeIndex);

    QHash<QString, int> departements;
    dbError e = eachRow(c, QStringLiteral("SELECT %1, %2 FROM %3").arg(q(pcf::CodeDepartement), q(pcf::Departement), q(pcf::Departements)),
                        [&](const dbStatement& s) {
                            // Each code maps to the position its name takes in m_departementNames;
                            // for a duplicate code the hash keeps the last position.
                            departements.insert(s.value(0).toString(), int(index->m_departementNames.size()));
                            index->m_departementNames << s.value(1).toString();
                        });
    if (!e.ok())
        return e;

    struct Town
    {
        qint64 rowid;
        std::int32_t cp;
        QByteArray ville;
        std::int32_t departement;
    };
    std::vector<Town> towns;
    e = eachRow(c, QStringLiteral("SELECT rowid, %1, %2, %3 FROM %4").arg(q(pcf::CP), q(pcf::Ville), q(pcf::CodeDepartement), q(pcf::Codes)),
                [&](const dbStatement& s) {
                    // A town whose département code is not in Departements gets -1, which
                    // departement() turns into an empty string.
                    towns.push_back(Town{s.value(0).toLongLong(), std::int32_t(s.value(1).toLongLong()),
                                         s.value(2).toString().toUtf8(), departements.value(s.value(3).toString(), -1)});
                });
    if (!e.ok())
        return e;
    // Towns tied on both code and name keep the order the query returned. withCode's equal_range
    // relies on m_cp coming out sorted here.
    std::stable_sort(towns.begin(), towns.end(), [](const Town& a, const Town& b) {
        return a.cp != b.cp ? a.cp < b.cp : a.ville < b.ville;
    });

    index->m_rowid.reserve(towns.size());
    index->m_cp.reserve(towns.size());
    index->m_villeAt.reserve(towns.size());
    index->m_departement.reserve(towns.size());
    for (const Town& t : towns) {
        index->m_rowid.push_back(t.rowid);
        index->m_cp.push_back(t.cp);
        // The offset is taken before the name is appended, so town i's name starts at m_villeAt[i]
        // and ends at the NUL added next.
        index->m_villeAt.push_back(std::int32_t(index->m_villes.size()));
        index->m_villes += t.ville;
        index->m_villes += '\0';
        index->m_departement.push_back(t.departement);
    }
    index->m_db = std::move(db);
    return index;
}

QString PostalCodeIndex::ville(int town) const
{
    return QString::fromUtf8(m_villes.constData() + m_villeAt[std::size_t(town)]);
}

QString PostalCodeIndex::departement(int town) const
{
    const int d = m_departement[std::size_t(town)];
    return d < 0 ? QString() : m_departementNames[d];
}

QVariant PostalCodeIndex::field(int town, const QString& name) const
{
    if (town < 0 || town >= size() || !m_db.isOpen())
        return {};
    // Prepared on first use and kept in m_row; later calls only rebind the rowid.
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
        // If several columns match the name, the last one wins, since the loop does not stop at
        // the first.
        if (found && found.value())
            for (int column = 0; column < m_row.columnCount(); ++column)
                if (m_row.columnName(column).compare(name, Qt::CaseInsensitive) == 0)
                    value = m_row.value(column);
    }
    // Reset after every call, found or not, so the next bind starts from a stepped-back statement.
    m_row.reset();
    return value;
}

std::vector<int> PostalCodeIndex::containing(const QByteArray& text) const
{
    std::vector<int> found;
    if (text.isEmpty()) {
        found.resize(std::size_t(size()));
        std::iota(found.begin(), found.end(), 0);
        return found;
    }
    // No town's name holds a NUL, so no match runs from one name into the next.
    if (text.contains('\0'))
        return found;
    // One pass over all the names, which lie one after the other; the
    // characters are compared as they are: nothing in the text is a wildcard.
    const std::string_view names(m_villes.constData(), std::size_t(m_villes.size()));
    const std::boyer_moore_horspool_searcher searcher(text.cbegin(), text.cend());
    auto from = names.begin();
    int town = 0;
    for (;;) {
        const auto hit = searcher(from, names.end()).first;
        if (hit == names.end())
            return found;
        const auto offset = std::int32_t(hit - names.begin());
        // Town only moves forward. For names "AIX\0PAU\0" (m_villeAt {0, 4}) and text "A", the hit
        // at 0 gives town 0 and the search resumes at 4. The hit at 5 passes m_villeAt[1] = 4 and
        // gives town 1, so the result is {0, 1}.
        while (town + 1 < size() && m_villeAt[std::size_t(town) + 1] <= offset)
            ++town;
        found.push_back(town);
        if (town + 1 >= size())
            return found;
        // Resuming at the next name's start reports each town at most once.
        from = names.begin() + m_villeAt[std::size_t(town) + 1];
    }
}

std::vector<int> PostalCodeIndex::withCode(qint64 code) const
{
    // Both sides are widened to qint64, so a code beyond the int32 range simply finds nothing.
    // With m_cp {13090, 13100, 13100} and code 13100, the range gives {1, 2}.
    const auto [from, to] = std::equal_range(m_cp.begin(), m_cp.end(), code,
                                             [](auto a, auto b) { return qint64(a) < qint64(b); });
    std::vector<int> found(std::size_t(to - from));
    std::iota(found.begin(), found.end(), int(from - m_cp.begin()));
    return found;
}

void PostalCodeIndex::close()
{
    // Dropped before the file closes, as it was prepared on that connection.
    m_row = dbStatement();
    m_db.Close();
}

#include "postalcodes/PostalCodeSearch.h"

#include "core/PostalCodeFile.h"
#include "platform/DBEngine.h"
#include "postalcodes/PostalCodeIndex.h"
#include "postalcodes/PostalCodeRows.h"

#include <QFileInfo>

namespace pcf = PostalCodeFile;

namespace {

dbError missingField(const QString& table, const QString& field)
{
    return dbError::make(dbError::Kind::NotFound, QStringLiteral("%1 has no field %2").arg(table, field));
}

// Whether the table has every field named, letter case ignored.
dbError checkFields(const Database& db, const QString& table, const QStringList& wanted)
{
    const dbResult<QStringList> fields = db.FieldNames(table);
    if (!fields)
        return fields.error();
    for (const QString& name : wanted)
        if (!fields.value().contains(name, Qt::CaseInsensitive))
            return missingField(table, name);
    return {};
}

} // namespace

dbResult<PostalCodeSearch> PostalCodeSearch::open(const QString& path)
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
    dbResult<std::shared_ptr<PostalCodeIndex>> index = PostalCodeIndex::load(std::move(db.value()));
    if (!index)
        return index.error();
    return PostalCodeSearch(std::move(index.value()));
}

std::shared_ptr<IRecordset> PostalCodeSearch::byTown(const QString& text) const
{
    return std::make_shared<PostalCodeRows>(m_index, m_index->containing(pcf::searchForm(text).toUtf8()));
}

std::shared_ptr<IRecordset> PostalCodeSearch::byCode(qint64 code) const
{
    return std::make_shared<PostalCodeRows>(m_index, m_index->withCode(code));
}

void PostalCodeSearch::close()
{
    if (m_index)
        m_index->close();
}

qint64 PostalCodeSearch::readCode(const QString& text)
{
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
    };
    skipSpaces();
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (skipSpaces(); i < text.size() && text[i] >= u'0' && text[i] <= u'9'; skipSpaces()) {
        // Far beyond any postal code: further digits change nothing found.
        if (value < 1'000'000'000'000LL)
            value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    return negative ? -value : value;
}

#include "postalcodes/PostalCodeSearch.h"

#include "core/PostalCodeFile.h"
#include "platform/DBEngine.h"
#include "system/dbConnection.h"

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

PostalCodeSearch::PostalCodeSearch(Database db, std::shared_ptr<const PostalCodeRows::DepartementNames> names)
    : m_db(std::move(db)), m_names(std::move(names))
{
}

dbResult<PostalCodeSearch> PostalCodeSearch::open(const QString& path)
{
    dbResult<Database> db = DBEngine::OpenDatabase(path, pcf::password(), true);
    if (!db)
        return db.error();
    if (const dbError e = checkFields(db.value(), pcf::Codes, {pcf::CP, pcf::Ville, pcf::CodeDepartement}); !e.ok())
        return e;
    if (const dbError e = checkFields(db.value(), pcf::Departements, {pcf::Departement, pcf::CodeDepartement}); !e.ok())
        return e;
    // A town search reads every row: the whole file, decrypted, stays in memory.
    if (const dbError e = db->connection()->execute(QStringLiteral("PRAGMA cache_size = -16384")); !e.ok())
        return e;

    dbResult<Recordset> departements = db->OpenRecordset(
        QStringLiteral("SELECT * FROM %1").arg(dbConnection::quoteName(pcf::Departements)), Recordset::dbOpenSnapshot);
    if (!departements)
        return departements.error();
    auto names = std::make_shared<PostalCodeRows::DepartementNames>();
    for (departements->MoveFirst(); !departements->Eof(); departements->MoveNext()) {
        const dbResult<QVariant> code = departements->Fields(pcf::CodeDepartement);
        const dbResult<QVariant> name = departements->Fields(pcf::Departement);
        if (!code)
            return code.error();
        if (!name)
            return name.error();
        names->insert(code.value().toString(), name.value().toString());
    }
    return PostalCodeSearch(std::move(db.value()), std::move(names));
}

dbResult<std::shared_ptr<IRecordset>> PostalCodeSearch::rows(const QString& where, const QVariant& value) const
{
    const QString query = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                              .arg(dbConnection::quoteName(pcf::Codes), where, dbConnection::quoteName(pcf::CP));
    dbResult<Recordset> found = m_db.OpenRecordset(query, Recordset::dbOpenSnapshot, {value});
    if (!found)
        return found.error();
    return std::shared_ptr<IRecordset>(std::make_shared<PostalCodeRows>(std::move(found.value()), m_names));
}

dbResult<std::shared_ptr<IRecordset>> PostalCodeSearch::byTown(const QString& text) const
{
    // instr() compares the characters as they are: no wildcard, no escape.
    return rows(QStringLiteral("instr(%1, ?) > 0").arg(dbConnection::quoteName(pcf::Ville)), pcf::searchForm(text));
}

dbResult<std::shared_ptr<IRecordset>> PostalCodeSearch::byCode(qint64 code) const
{
    return rows(QStringLiteral("%1 = ?").arg(dbConnection::quoteName(pcf::CP)), code);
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

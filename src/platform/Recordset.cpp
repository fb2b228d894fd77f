/*
 * Opens a query on a dbConnection and keeps its rows as a list of rowids plus a few kept column
 * values per row; other columns are read again by rowid when asked for. open() checks for a plain
 * "SELECT * FROM table" over one table. If it matches, the query is rewritten to select rowid and
 * the primary-key columns, and the set can be updated. Otherwise every column is kept and nothing
 * can be written. load() fills m_rowids and m_values, which store m_kept.size() values per row,
 * row after row. The Move methods keep m_position between -1 and the row count. AddNew or Edit,
 * then setField, then Update write the buffered fields inside a transaction. Delete removes the
 * current row and flags it so the next MoveNext stays in place.
 */
#include "platform/Recordset.h"

#include "system/dbConnection.h"
#include "system/dbTransaction.h"
#include "system/rounding.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

using Kind = dbError::Kind;

// "SELECT * FROM <table>" at the start of a query: the one form whose rows
// can be kept by their identity and read again from their table.
const QRegularExpression& oneTableForm()
{
    // Group 1 is "SELECT" with its spacing. Group 2 is the table name, written in double quotes
    // (with "" inside), in brackets, or bare. The lookahead accepts only a space, a semicolon or
    // the end after the name, so a name is never matched in part.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\s*SELECT\s+)\*\s+FROM\s+("(?:[^"]|"")+"|\[[^\]]+\]|[\w$]+)(?=\s|;|$))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption |
            QRegularExpression::DotMatchesEverythingOption);
    return form;
}

QString unquoted(const QString& name)
{
    // For example, "a""b" becomes a"b and [my table] becomes my table; a bare name is returned as
    // is.
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
        return name.mid(1, name.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    if (name.size() >= 2 && name.front() == u'[' && name.back() == u']')
        return name.mid(1, name.size() - 2);
    return name;
}

// Bool counts as a number, so in sameValue true equals 1.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Steps a statement that may have failed to prepare; false at its end or on an error.
bool nextRow(dbResult<dbStatement>& statement)
{
    if (!statement)
        return false;
    const dbResult<bool> row = statement->step();
    return row.ok() && row.value();
}

dbError notUpdatable()
{
    return dbError::make(Kind::NotUpdatable, QStringLiteral("the record set cannot be updated"));
}

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

dbResult<Recordset> Recordset::open(std::shared_ptr<dbConnection> connection, const QString& query, Type type,
                                    const QVariantList& parameters)
{
    dbResult<dbStatement> statement = connection->prepare(query);
    if (!statement)
        return statement.error();
    const int columns = statement->columnCount();
    // A statement with no result columns, such as an UPDATE, cannot be opened as a record set.
    if (columns == 0)
        return dbError::make(Kind::Failed, QStringLiteral("not a query that gives rows: %1").arg(query));

    Recordset rs;
    rs.m_connection = std::move(connection);
    rs.m_query = query;
    rs.m_parameters = parameters;
    rs.m_type = type;
    for (int c = 0; c < columns; ++c)
        rs.m_fields << statement->columnName(c);

    // One table: every field comes from it, all of its fields are there, and
    // its rows have an identity (a view or a subquery has none).
    const QRegularExpressionMatch form = oneTableForm().match(query);
    if (form.hasMatch()) {
        const QString table = unquoted(form.captured(2));
        bool oneTable = true;
        // Every result column must come from the named table; a join brings in columns from
        // another table and the check stops at the first such column.
        for (int c = 0; c < columns && oneTable; ++c)
            oneTable = statement->columnTable(c).compare(table, Qt::CaseInsensitive) == 0;
        QStringList keys;
        if (oneTable) {
            dbResult<dbStatement> info =
                rs.m_connection->prepare(QStringLiteral("PRAGMA table_info(%1)").arg(dbConnection::quoteName(table)));
            while (nextRow(info))
                rs.m_fieldTypes << info->value(2).toString();
            oneTable = rs.m_fieldTypes.size() == columns;
            dbResult<dbStatement> indexes =
                rs.m_connection->prepare(QStringLiteral("PRAGMA index_list(%1)").arg(dbConnection::quoteName(table)));
            QString primary;
            while (nextRow(indexes))
                if (indexes->value(3).toString() == QLatin1String("pk"))
                    primary = indexes->value(1).toString();
            if (!primary.isEmpty()) {
                dbResult<dbStatement> fields =
                    rs.m_connection->prepare(QStringLiteral("PRAGMA index_info(%1)").arg(dbConnection::quoteName(primary)));
                // Column 2 of index_info is the column name, listed in key order.
                while (nextRow(fields))
                    keys << fields->value(2).toString();
            }
        }
        if (oneTable) {
            QString select = QStringLiteral("rowid");
            for (const QString& key : keys)
                select += QStringLiteral(", ") + dbConnection::quoteName(key);
            // capturedEnd(1) points at the "*", and +1 skips it. For example, SELECT * FROM t
            // WHERE x>1 with key id becomes SELECT rowid, "id" FROM t WHERE x>1.
            const QString keyset = form.captured(1) + select + query.mid(form.capturedEnd(1) + 1);
            // The set counts as one table only when the keyset query prepares; a table without a
            // rowid column fails here.
            if (rs.m_connection->prepare(keyset)) {
                rs.m_table = table;
                rs.m_keysetQuery = keyset;
                for (const QString& key : keys)
                    rs.m_kept << int(rs.m_fields.indexOf(key));
            }
        }
    }
    // Without a table, every column is kept, so valueAt never needs fetch() and m_fieldTypes is
    // not used.
    if (rs.m_table.isEmpty()) {
        rs.m_fieldTypes.clear();
        for (int c = 0; c < columns; ++c)
            rs.m_kept << c;
    }
    // m_keptAt maps each column to its slot in m_kept, or -1. For example, with key id at column 0
    // of 3 columns, m_kept is {0} and m_keptAt is {0,-1,-1}.
    rs.m_keptAt = QList<int>(columns, -1);
    for (int k = 0; k < rs.m_kept.size(); ++k)
        if (rs.m_kept[k] >= 0)
            rs.m_keptAt[rs.m_kept[k]] = k;

    if (const dbError e = rs.load(); !e.ok())
        return e;
    return rs;
}

dbError Recordset::load()
{
    // Every load starts from the first row, with no cached fetch, no deletion flag and no failed
    // search.
    m_rowids.clear();
    m_values.clear();
    m_fetchedRow = -1;
    m_position = 0;
    m_deletedCurrent = false;
    m_noMatch = false;
    const bool keyset = !m_table.isEmpty();
    dbResult<dbStatement> statement = m_connection->prepare(keyset ? m_keysetQuery : m_query);
    if (!statement)
        return statement.error();
    if (const dbError e = statement->bindAll(m_parameters); !e.ok())
        return e;
    // In the keyset query, column 0 is rowid and the kept values start at 1. Without a table, each
    // rowid is stored as 0 and all columns are kept.
    const int first = keyset ? 1 : 0;
    for (;;) {
        const dbResult<bool> row = statement->step();
        if (!row)
            return row.error();
        if (!row.value())
            break;
        m_rowids.push_back(keyset ? statement->value(0).toLongLong() : 0);
        for (int k = 0; k < m_kept.size(); ++k)
            m_values.append(statement->value(first + k));
    }
    return {};
}

bool Recordset::Updatable() const
{
    // Both a dynaset type and the one-table form are required; a set opened as any other type
    // never writes.
    return m_type == dbOpenDynaset && !m_table.isEmpty();
}

bool Recordset::Eof() const
{
    // An empty set is at both Eof and Bof.
    return m_rowids.empty() || m_position >= int(m_rowids.size());
}

bool Recordset::Bof() const
{
    return m_rowids.empty() || m_position < 0;
}

void Recordset::MoveFirst()
{
    m_position = 0;
    m_deletedCurrent = false;
}

void Recordset::MoveNext()
{
    // After a deletion the next row has moved into the deleted one's place.
    if (!m_deletedCurrent)
        m_position = std::min(m_position + 1, int(m_rowids.size()));
    m_deletedCurrent = false;
}

void Recordset::MovePrevious()
{
    // -1 is the place before the first row, where Bof is true.
    m_position = std::max(m_position - 1, -1);
    m_deletedCurrent = false;
}

void Recordset::MoveLast()
{
    // An empty set gives -1, which reads as Bof.
    m_position = int(m_rowids.size()) - 1;
    m_deletedCurrent = false;
}

bool Recordset::current() const
{
    // Right after Delete there is no current row, even though m_position already indexes the next
    // row.
    return !m_deletedCurrent && m_position >= 0 && m_position < int(m_rowids.size());
}

int Recordset::AbsolutePosition() const
{
    return current() ? m_position : -1;
}

dbError Recordset::setAbsolutePosition(int row)
{
    // A position out of range leaves the current position unchanged.
    if (row < 0 || row >= int(m_rowids.size()))
        return dbError::make(Kind::NoCurrentRow, QStringLiteral("no row %1 in %2 rows").arg(row).arg(m_rowids.size()));
    m_position = row;
    m_deletedCurrent = false;
    return {};
}

int Recordset::fieldIndex(const QString& name) const
{
    // Names are compared without regard to case, and the first match wins when two columns share a
    // name.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

dbResult<QVariant> Recordset::Fields(const QString& name) const
{
    const int field = fieldIndex(name);
    if (field < 0)
        return dbError::make(Kind::NotFound, QStringLiteral("no field %1").arg(name));
    // Deletion is checked before the position, so the error says the row was deleted rather than
    // that there is no row.
    if (m_deletedCurrent)
        return dbError::make(Kind::RowDeleted, QStringLiteral("the current row was deleted"));
    if (!current())
        return dbError::make(Kind::NoCurrentRow, QStringLiteral("no current row"));
    return valueAt(m_position, field);
}

dbResult<QVariant> Recordset::valueAt(int row, int field) const
{
    // Kept fields are served from memory; other fields cost one read of the row by rowid.
    if (const int k = m_keptAt[field]; k >= 0)
        return kept(row, k);
    dbResult<QList<QVariant>> values = fetch(row);
    if (!values)
        return values.error();
    return values.value()[field];
}

dbResult<QList<QVariant>> Recordset::fetch(int row) const
{
    // Caches one row; Update and Delete clear it by setting m_fetchedRow to -1.
    if (m_fetchedRow == row)
        return m_fetched;
    // The lookup statement is prepared on first use and reused for the life of the set.
    if (!m_fetch.isValid()) {
        dbResult<dbStatement> statement = m_connection->prepare(
            QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(dbConnection::quoteName(m_table)));
        if (!statement)
            return statement.error();
        m_fetch = std::move(statement.value());
    }
    m_fetch.reset();
    if (const dbError e = m_fetch.bind(1, m_rowids[std::size_t(row)]); !e.ok())
        return e;
    const dbResult<bool> found = m_fetch.step();
    if (!found)
        return found.error();
    QList<QVariant> values;
    if (found.value()) {
        values.reserve(m_fields.size());
        for (int c = 0; c < m_fields.size(); ++c)
            values.append(m_fetch.value(c));
    }
    // Reset at once: a statement left on a row would keep the file's read
    // lock for as long as the record set lives.
    m_fetch.reset();
    // Gone, or its identity now belongs to another row.
    bool same = found.value();
    for (int k = 0; k < m_kept.size() && same; ++k)
        same = sameValue(values[m_kept[k]], kept(row, k));
    if (!same)
        return dbError::make(Kind::RowDeleted, QStringLiteral("the row was deleted since the record set was opened"));
    m_fetchedRow = row;
    m_fetched = values;
    return values;
}

bool Recordset::sameValue(const QVariant& a, const QVariant& b) const
{
    // Null equals nothing, not even another null, so FindFirst never matches a null value.
    if (a.isNull() || b.isNull())
        return false;
    // When either side is a string, both are compared as text by the connection's collation, so
    // the number 5 matches "5".
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return m_connection->collation().compare(a.toString(), b.toString()) == 0;
    // Numbers are compared as doubles: 1 equals 1.0, and true equals 1.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a == b;
}

dbError Recordset::FindFirst(const QString& field, const QVariant& value)
{
    // Set first, so every early return, errors included, leaves m_noMatch true.
    m_noMatch = true;
    const int index = fieldIndex(field);
    if (index < 0)
        return dbError::make(Kind::NotFound, QStringLiteral("no field %1").arg(field));
    // Only a key field of a one-table set with a non-null value uses the index; every other search
    // scans the rows.
    if (!m_table.isEmpty() && m_keptAt[index] >= 0 && !value.isNull()) {
        // A key field: the file's index finds the rows, compared by the one
        // collation; the first of them in this set's order is the one.
        dbResult<dbStatement> lookup = m_connection->prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? COLLATE %3")
                                                                 .arg(dbConnection::quoteName(m_table),
                                                                      dbConnection::quoteName(m_fields[index]),
                                                                      QString::fromLatin1(dbCollation::Name)));
        if (!lookup)
            return lookup.error();
        if (const dbError e = lookup->bind(1, value); !e.ok())
            return e;
        QSet<qint64> rowids;
        for (;;) {
            const dbResult<bool> found = lookup->step();
            if (!found)
                return found.error();
            if (!found.value())
                break;
            // Collects every matching rowid in the table. The set's order then decides which one
            // is first, and rows outside this set are ignored.
            rowids.insert(lookup->value(0).toLongLong());
        }
        // When nothing matches, the position is left unchanged.
        for (int row = 0; row < int(m_rowids.size()) && !rowids.isEmpty(); ++row) {
            if (rowids.contains(m_rowids[std::size_t(row)])) {
                m_position = row;
                m_deletedCurrent = false;
                m_noMatch = false;
                return {};
            }
        }
        return {};
    }
    // Rows deleted since the set was loaded are skipped; any other read error ends the search with
    // that error.
    for (int row = 0; row < int(m_rowids.size()); ++row) {
        const dbResult<QVariant> v = valueAt(row, index);
        if (!v) {
            if (v.error().kind == Kind::RowDeleted)
                continue;
            return v.error();
        }
        if (sameValue(v.value(), value)) {
            m_position = row;
            m_deletedCurrent = false;
            m_noMatch = false;
            return {};
        }
    }
    return {};
}

dbError Recordset::AddNew()
{
    if (!Updatable())
        return notUpdatable();
    m_edit = EditMode::Add;
    m_buffer.clear();
    return {};
}

dbError Recordset::Edit()
{
    if (!Updatable())
        return notUpdatable();
    // The error kind tells a deleted row apart from a position before the first or after the last
    // row.
    if (!current())
        return dbError::make(m_deletedCurrent ? Kind::RowDeleted : Kind::NoCurrentRow, QStringLiteral("no current row"));
    m_edit = EditMode::Edit;
    m_buffer.clear();
    return {};
}

dbError Recordset::setField(const QString& name, const QVariant& value)
{
    if (m_edit == EditMode::None)
        return dbError::make(Kind::Failed, QStringLiteral("a field is set after AddNew or Edit"));
    const int field = fieldIndex(name);
    if (field < 0)
        return dbError::make(Kind::NotFound, QStringLiteral("no field %1").arg(name));
    QVariant v = value;
    // A declared type containing INT, such as INTEGER or BIGINT, turns doubles into whole numbers
    // through roundHalfEven. A bool becomes 1 or 0 in any field.
    const bool whole = m_fieldTypes.value(field).contains(QLatin1String("INT"), Qt::CaseInsensitive);
    if (whole && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float))
        v = QVariant(qlonglong(roundHalfEven(v.toDouble())));
    else if (v.typeId() == QMetaType::Bool)
        v = QVariant(v.toBool() ? 1 : 0);
    // Setting the same field again replaces the earlier value; only fields set since AddNew or
    // Edit are written.
    m_buffer.insert(field, v);
    return {};
}

void Recordset::CancelUpdate()
{
    m_edit = EditMode::None;
    m_buffer.clear();
}

QString Recordset::keyCondition(QVariantList& parameters, int row) const
{
    // Matching on rowid and on every kept key means a row whose rowid now belongs to a different
    // row is not touched. The values are appended after any already in parameters, so SET values
    // must be added first.
    QString condition = QStringLiteral("rowid = ?");
    parameters << m_rowids[std::size_t(row)];
    for (int k = 0; k < m_kept.size(); ++k) {
        condition += QStringLiteral(" AND %1 = ?").arg(dbConnection::quoteName(m_fields[m_kept[k]]));
        parameters << kept(row, k);
    }
    return condition;
}

dbError Recordset::Update()
{
    if (m_edit == EditMode::None)
        return dbError::make(Kind::Failed, QStringLiteral("Update without AddNew or Edit"));
    // Sorted so that column names and parameters are always built in the fields' order.
    QList<int> fields = m_buffer.keys();
    std::sort(fields.begin(), fields.end());
    const QString table = dbConnection::quoteName(m_table);

    dbResult<dbTransaction> transaction = dbTransaction::begin(*m_connection);
    if (!transaction)
        return transaction.error();
    QVariantList parameters;
    qint64 rowid = 0;
    QList<QVariant> keys; // the kept fields as they now stand in the file
    if (m_edit == EditMode::Add) {
        QStringList names, marks;
        for (int f : fields) {
            names << dbConnection::quoteName(m_fields[f]);
            marks << QStringLiteral("?");
            parameters << m_buffer.value(f);
        }
        // With no fields set, the row gets every column's default.
        const QString sql = fields.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        if (const dbError e = m_connection->run(sql, parameters); !e.ok())
            return e;
        rowid = m_connection->lastInsertRowid();
        // The kept values of the new row are taken from what was set.
        for (int f : m_kept)
            keys.append(m_buffer.value(f));
    } else {
        // The new key values are the ones set in the buffer, otherwise the values already kept for
        // the row.
        for (int k = 0; k < m_kept.size(); ++k)
            keys.append(m_buffer.contains(m_kept[k]) ? m_buffer.value(m_kept[k]) : kept(m_position, k));
        if (!fields.isEmpty()) {
            QStringList sets;
            for (int f : fields) {
                sets << dbConnection::quoteName(m_fields[f]) + QStringLiteral(" = ?");
                parameters << m_buffer.value(f);
            }
            const QString condition = keyCondition(parameters, m_position);
            const QString sql =
                QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), condition);
            if (const dbError e = m_connection->run(sql, parameters); !e.ok())
                return e;
            // No row changed, so the row has gone or its keys differ from the kept ones; this is
            // reported as a deleted row.
            if (m_connection->changes() == 0)
                return dbError::make(Kind::RowDeleted, QStringLiteral("the row was deleted since the record set was opened"));
        }
    }
    if (const dbError e = transaction->commit(); !e.ok())
        return e;

    // The in-memory rows change only after the commit succeeds. A new row goes to the end of the
    // set, whatever order the query has.
    if (m_edit == EditMode::Add) {
        m_rowids.push_back(rowid);
        m_values.append(keys);
    } else {
        for (int k = 0; k < m_kept.size(); ++k)
            m_values[qsizetype(m_position) * m_kept.size() + k] = keys[k];
    }
    // The cached row is stale after a write.
    m_fetchedRow = -1;
    CancelUpdate();
    return {};
}

dbError Recordset::Delete()
{
    if (!Updatable())
        return notUpdatable();
    if (!current())
        return dbError::make(m_deletedCurrent ? Kind::RowDeleted : Kind::NoCurrentRow, QStringLiteral("no current row"));
    // Any pending AddNew or Edit is dropped before deleting.
    CancelUpdate();
    dbResult<dbTransaction> transaction = dbTransaction::begin(*m_connection);
    if (!transaction)
        return transaction.error();
    QVariantList parameters;
    const QString condition = keyCondition(parameters, m_position);
    if (const dbError e =
            m_connection->run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(dbConnection::quoteName(m_table), condition),
                              parameters);
        !e.ok())
        return e;
    // Read before commit, while it still counts this DELETE.
    const bool gone = m_connection->changes() == 0;
    if (const dbError e = transaction->commit(); !e.ok())
        return e;
    // The row is removed from the set even when it was already gone, and the error is returned
    // afterwards.
    m_rowids.erase(m_rowids.begin() + m_position);
    m_values.remove(qsizetype(m_position) * m_kept.size(), m_kept.size());
    m_deletedCurrent = true;
    m_fetchedRow = -1;
    if (gone)
        return dbError::make(Kind::RowDeleted, QStringLiteral("the row was deleted already"));
    return {};
}

dbError Recordset::Requery()
{
    if (!isOpen())
        return dbError::make(Kind::Failed, QStringLiteral("the record set is closed"));
    // Drops any pending edit and reads the rows again with the same parameters, going back to the
    // first row.
    CancelUpdate();
    return load();
}

// Move-assigns a default Recordset, which releases the connection, the rows and the prepared fetch
// statement.
void Recordset::Close()
{
    *this = Recordset();
}

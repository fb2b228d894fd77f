#pragma once

#include "system/dbResult.h"
#include "system/dbStatement.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class dbConnection;

// The rows of one query, in the query's order, positionable by row number.
//
// A query over one table ("SELECT * FROM t ..."), the common case, keeps
// only each row's identity and its primary key, read in one pass from the
// key's index; a row's other fields are read when asked for. So a record
// set of 100,000 names opens in a few milliseconds and row n is one lookup
// away, however the rows are then walked. Any other query (a join, an
// expression) keeps a copy of every row.
//
// Dynasets over one table are updatable: AddNew or Edit, setField, Update;
// Delete. Each change is written at once, in a write transaction of its own
// (or the one Database::BeginTrans opened). A row another copy of the
// program removed since the set was opened reports RowDeleted, and a name
// another copy took meanwhile reports Duplicate; Requery reads the rows again.
//
// Text compares through the database's collation (letter case ignored), in
// FindFirst as in the file's indexes.
class Recordset
{
public:
    enum Type { dbOpenDynaset = 2, dbOpenSnapshot = 4 };

    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    static dbResult<Recordset> open(std::shared_ptr<dbConnection> connection, const QString& query, Type type,
                                    const QVariantList& parameters = {});

    bool isOpen() const { return m_connection != nullptr; }
    bool Updatable() const;

    // Every row; 0 exactly when there is none.
    int RecordCount() const { return int(m_rowids.size()); }
    // Past the last row / before the first; both when there is no row.
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    // The current row's number from 0; -1 when there is no current row.
    int AbsolutePosition() const;
    dbError setAbsolutePosition(int row);

    QStringList FieldNames() const { return m_fields; }
    // A field of the current row, by name (letter case ignored).
    dbResult<QVariant> Fields(const QString& name) const;

    // Makes the first row whose field equals value current; NoMatch() when
    // there is none, the current row then unchanged.
    dbError FindFirst(const QString& field, const QVariant& value);
    bool NoMatch() const { return m_noMatch; }

    dbError AddNew();
    dbError Edit();
    // A value for the new or edited row. A fraction given to a whole-number
    // field is rounded to the nearest whole number, a half to the even one.
    dbError setField(const QString& name, const QVariant& value);
    dbError Update();
    void CancelUpdate();
    // Removes the current row from the file; RowDeleted when it was gone already.
    dbError Delete();

    dbError Requery();
    void Close();

private:
    enum class EditMode { None, Add, Edit };

    dbError load();
    int fieldIndex(const QString& name) const;
    bool current() const;
    dbResult<QVariant> valueAt(int row, int field) const;
    dbResult<QList<QVariant>> fetch(int row) const;
    bool sameValue(const QVariant& a, const QVariant& b) const;
    QString keyCondition(QVariantList& parameters, int row) const;
    const QVariant& kept(int row, int k) const { return m_values[qsizetype(row) * m_kept.size() + k]; }

    std::shared_ptr<dbConnection> m_connection;
    QString m_query;
    QVariantList m_parameters;
    Type m_type = dbOpenSnapshot;

    QStringList m_fields;      // the query's fields, in order
    QStringList m_fieldTypes;  // their declared types (one table only)
    QList<int> m_kept;         // the fields every row keeps, by index in m_fields
    QList<int> m_keptAt;       // for each field, its place in m_kept, -1 when read on demand
    QString m_table;           // the one table (rows read on demand); empty: every field kept
    QString m_keysetQuery;
    // Each row's identity (0 when every field is kept) and, one row after the
    // other, its kept fields: no allocation of its own per row.
    std::vector<qint64> m_rowids;
    QList<QVariant> m_values;

    int m_position = -1;
    bool m_deletedCurrent = false;
    bool m_noMatch = false;
    EditMode m_edit = EditMode::None;
    QHash<int, QVariant> m_buffer;

    mutable dbStatement m_fetch;
    mutable int m_fetchedRow = -1;
    mutable QList<QVariant> m_fetched;
};

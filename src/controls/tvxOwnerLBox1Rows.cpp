/*
 * Serves the list's rows to its view straight from the record set. setRows gives the count, and
 * data reads a row only when the row is asked for, through read, which moves the record set and
 * keeps the fields of the last row read. headerData takes its titles from the tvxHeader held by
 * reference, so that header must outlive the model.
 */
#include "controls/tvxOwnerLBox1Rows.h"

#include "controls/tvxHeader.h"
#include "controls/tvxOwnerLBox1Paint.h"
#include "platform/IRecordset.h"

namespace {

// Column i shows field kFields[i], and read fills its array in the same order.
const QString kFields[] = {QStringLiteral("CP"), QStringLiteral("Ville"), QStringLiteral("Département")};

} // namespace

tvxOwnerLBox1Rows::tvxOwnerLBox1Rows(const tvxHeader& header, QObject* parent)
    : QAbstractTableModel(parent), m_header(header)
{
}

void tvxOwnerLBox1Rows::setRows(std::shared_ptr<IRecordset> rows, int count)
{
    beginResetModel();
    m_rows = std::move(rows);
    // With no record set the count is zero, whatever count says. Clearing m_readRow drops the
    // cached row, which belonged to the old set.
    m_count = m_rows ? count : 0;
    m_readRow = -1;
    endResetModel();
}

int tvxOwnerLBox1Rows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

int tvxOwnerLBox1Rows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(std::size(kFields));
}

const std::array<QVariant, 3>& tvxOwnerLBox1Rows::read(int row) const
{
    // The three cells of one row ask in turn; after the first, they get the cache and the record
    // set does not move.
    if (row == m_readRow)
        return m_read;
    // The row is cleared and marked as read before the move. A row whose move fails or throws is
    // then cached as empty and is not read again until another row is read.
    m_read = {};
    m_readRow = row;
    // A row that cannot be read shows empty.
    try {
        if (m_rows && m_rows->setAbsolutePosition(row))
            for (std::size_t field = 0; field < m_read.size(); ++field)
                m_read[field] = m_rows->Fields(kFields[field]);
    } catch (...) {
    }
    return m_read;
}

QVariant tvxOwnerLBox1Rows::data(const QModelIndex& index, int role) const
{
    // Rows at or past m_count, and any other role, give an empty value.
    if (!index.isValid() || index.row() >= m_count || (role != Qt::DisplayRole && role != FieldRole))
        return {};
    const QVariant& value = read(index.row()).at(std::size_t(index.column()));
    if (role == FieldRole)
        return value;
    // For DisplayRole the code loses codeText's trailing space: 1000 gives "01000".
    return index.column() == 0 ? tvxOwnerLBox1Paint::codeText(value).trimmed() : value.toString();
}

QVariant tvxOwnerLBox1Rows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_header.ColumnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_header.ColumnHeader(section);
}

#pragma once

#include <QAbstractTableModel>

#include <array>
#include <memory>

class IRecordset;
class tvxHeader;

// The rows of tvxOwnerLBox1 as a view reads them: as many rows as the
// record set has, three columns ("CP", "Ville", "Département"), and nothing
// copied. A row is read when it is asked for, by moving the record set to
// it; the last row read is kept, so that drawing its three cells moves the
// record set once. Column titles are the header's.
class tvxOwnerLBox1Rows : public QAbstractTableModel
{
public:
    // The record's fields, a value as read.
    static constexpr int FieldRole = Qt::UserRole + 1;

    explicit tvxOwnerLBox1Rows(const tvxHeader& header, QObject* parent = nullptr);

    // The rows to show, of which there are count.
    void setRows(std::shared_ptr<IRecordset> rows, int count);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole: the field as a screen reader says it (the postal code
    // with its five digits); FieldRole: the field as read.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const std::array<QVariant, 3>& read(int row) const;

    const tvxHeader& m_header;
    std::shared_ptr<IRecordset> m_rows;
    int m_count = 0;
    mutable int m_readRow = -1;
    mutable std::array<QVariant, 3> m_read;
};

#pragma once

#include <QColor>
#include <QString>
#include <QStyledItemDelegate>
#include <QVariant>

class QAbstractItemView;

// How tvxOwnerLBox1 measures and draws its rows.
namespace tvxOwnerLBox1Paint {

// The row height: the height of a line in the application's font, plus the
// pixel of the separator under each row.
int rowHeight();

// The postal code as the first column shows it: five digits with leading
// zeros and a trailing space that keeps it off the column's edge ("01000 ").
QString codeText(const QVariant& value);

// A colour as the controls keep it (0x00BBGGRR, or a system colour when the
// top byte is 0x80).
QColor color(std::uint32_t value);

// Draws a cell of a row read from its record: the row's background (the
// highlight when selected), the focus frame of the current row, the
// separator under the row, the cell's text 2 pixels in from its left (the
// postal code against its right) and the separator on its right. A step
// that fails is passed over.
class Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(QAbstractItemView& view);

    std::uint32_t backColor = 0x80000005;
    std::uint32_t foreColor = 0x80000008;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView& m_view;
};

} // namespace tvxOwnerLBox1Paint

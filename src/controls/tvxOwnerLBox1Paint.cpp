/*
 * Measures and draws the rows of tvxOwnerLBox1: the row height from the application font, the
 * postal-code text, colours turned from the program's stored values, and a delegate that paints
 * one cell at a time. The delegate reads a cell's raw value through FieldRole, and uses the view
 * it keeps to find the current row and the row's full width. That way the focus frame spans every
 * column even though each cell paints alone. Fills and text run inside step, so an exception there
 * still leaves the separators drawn.
 */
#include "controls/tvxOwnerLBox1Paint.h"

#include "controls/tvxCommonCommandPaint.h"
#include "controls/tvxOwnerLBox1Rows.h"
#include "platform/mSubClass.h"
#include "system/systemColors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

namespace {

constexpr std::uint32_t kHighlight = 0x8000000D;
constexpr std::uint32_t kHighlightText = 0x8000000E;
constexpr std::uint32_t kButtonShadow = 0x80000010;
constexpr std::uint32_t kLight3D = 0x80000016;

// A drawing step whose failure is passed over.
template <class Step>
void step(Step&& s)
{
    // Any exception is swallowed, so the lines drawn after a failed step still appear.
    try {
        s();
    } catch (...) {
    }
}

} // namespace

namespace tvxOwnerLBox1Paint {

int rowHeight()
{
    return QFontMetrics(QApplication::font()).height() + 1;
}

QString codeText(const QVariant& value)
{
    bool number = false;
    // A value that is not a whole number (text, an empty value) is shown as its string plus the
    // space. For example, 1000 gives "01000 ", -42 gives "-00042 ", and 123456 keeps all six
    // digits, since 5 is only a minimum width.
    const qlonglong code = value.toLongLong(&number);
    if (!number)
        return value.toString() + u' ';
    const QString digits = QStringLiteral("%1").arg(std::llabs(code), 5, 10, QLatin1Char('0'));
    return (code < 0 ? QStringLiteral("-") : QString()) + digits + u' ';
}

QColor color(std::uint32_t value)
{
    return QColor::fromRgb(systemColors::toArgb(mSubClass::TranslateColor(value)));
}

Delegate::Delegate(QAbstractItemView& view) : QStyledItemDelegate(&view), m_view(view) {}

void Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QPainter& p = *painter;
    p.save();
    // The cell gives up its bottom pixel row, which holds the separator drawn at cell.bottom() +
    // 1.
    const QRect cell = option.rect.adjusted(0, 0, 0, -1);
    const bool selected = option.state & QStyle::State_Selected;
    step([&] {
        p.fillRect(cell, color(selected ? kHighlight : backColor));
        p.setPen(color(selected ? kHighlightText : foreColor));
    });
    // The focus frame and the text both use this pen colour.
    const QColor text = p.pen().color();
    // The current row's frame spans the row: each cell draws its part of it.
    if (m_view.hasFocus() && m_view.currentIndex().row() == index.row()) {
        const int columns = index.model()->columnCount();
        const int left = m_view.visualRect(index.siblingAtColumn(0)).left();
        const int right = m_view.visualRect(index.siblingAtColumn(columns - 1)).right();
        p.save();
        // The frame is drawn over the whole row's span but clipped to this cell.
        p.setClipRect(cell);
        tvxCommonCommandPaint::drawFocusRect(p, QRect(QPoint(left, cell.top()), QPoint(right, cell.bottom())), text);
        p.restore();
    }
    p.setPen(color(kButtonShadow));
    p.drawLine(cell.left(), cell.bottom() + 1, cell.right(), cell.bottom() + 1);

    step([&] {
        const QVariant value = index.data(tvxOwnerLBox1Rows::FieldRole);
        const bool code = index.column() == 0;
        p.setPen(text);
        p.setFont(option.font);
        // The code column is right-aligned, and codeText's trailing space keeps the digits off the
        // edge; the other columns start 2 pixels in.
        p.drawText(cell.adjusted(2, 0, 0, 0), (code ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                   code ? codeText(value) : value.toString());
    });
    p.setPen(color(kLight3D));
    p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    // Restores the state saved at the start, so the pen, font and clip set here do not carry over
    // to the next cell.
    p.restore();
}

} // namespace tvxOwnerLBox1Paint

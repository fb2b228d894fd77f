/*
 * Draws one address-book entry in its own font and alignment, read from a record set row or given
 * directly as a block. Each change stores the entry and asks for a repaint. While no entry is
 * shown, painting leaves only the filled background.
 */
#include "addressbook/cEntryPreview.h"

#include "addressbook/AddressStore.h"
#include "platform/Recordset.h"

#include <QPainter>

cEntryPreview::cEntryPreview(QWidget* parent) : QWidget(parent)
{
    // The system's window colour: the background text is written on.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void cEntryPreview::showRow(Recordset& tbl, int row)
{
    // Clearing first means a row that cannot be positioned or read leaves no earlier entry on
    // view; note that a successful call moves tbl's cursor.
    clear();
    if (!tbl.setAbsolutePosition(row).ok())
        return;
    const dbResult<TextBlock> entry = AddressStore::entryOf(tbl);
    if (entry)
        showEntry(entry.value());
}

void cEntryPreview::showEntry(const TextBlock& entry)
{
    m_entry = entry;
    m_shown = true;
    update();
}

void cEntryPreview::clear()
{
    m_entry = TextBlock();
    m_shown = false;
    update();
}

QFont cEntryPreview::entryFont() const
{
    QFont f = font();
    f.setFamily(m_entry.FontName);
    // A size of zero or less keeps the widget's own point size instead of setting one that is not
    // valid.
    if (m_entry.FontSize > 0)
        f.setPointSizeF(m_entry.FontSize);
    f.setBold(m_entry.FontBold);
    f.setItalic(m_entry.FontItalic);
    return f;
}

int cEntryPreview::drawFlags() const
{
    switch (m_entry.Alignment) {
    case TextBlock::Left: return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    case TextBlock::Right: return Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
    case TextBlock::Centred: return Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

void cEntryPreview::paintEvent(QPaintEvent*)
{
    if (!m_shown)
        return;
    QPainter painter(this);
    painter.setFont(entryFont());
    painter.setPen(palette().color(QPalette::Text));
    QString text = m_entry.Text;
    // Stored text breaks lines with CRLF; turning each pair into LF makes drawText break once per
    // line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The whole area, no margin; what passes the bottom is cut by the area.
    painter.drawText(rect(), drawFlags(), text);
}

#pragma once

#include "core/TextBlock.h"

#include <QWidget>

class Recordset;

// The preview of a stored entry (picAperçu of the address dialogs): its
// text in its own font, wrapped at words to the area's width, left, right
// or centred as its alignment says (any other alignment: left, unwrapped),
// and cut off at the area's bottom.
class cEntryPreview : public QWidget
{
    Q_OBJECT
public:
    explicit cEntryPreview(QWidget* parent = nullptr);

    // Clears the area, then draws row n of tbl; a row that cannot be read
    // leaves the area clear.
    void showRow(Recordset& tbl, int row);
    void showEntry(const TextBlock& entry);
    void clear();

    bool hasEntry() const { return m_shown; }
    TextBlock entry() const { return m_entry; }
    // The font and the flags the entry is drawn with.
    QFont entryFont() const;
    int drawFlags() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextBlock m_entry;
    bool m_shown = false;
};

#pragma once

#include "core/TextBlock.h"

#include <QPlainTextEdit>

// A block's multi-line text box. The box shows the block as it prints: its
// font and its alignment (centred for "Justifié") apply to every line.
class cTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit cTextBox(QWidget* parent = nullptr);

    // The text with CR LF between lines, as every block is stored and measured.
    QString text() const;
    void setText(const QString& text);

    std::int16_t alignment() const { return m_alignment; }
    void setAlignment(std::int16_t alignment);

    TextBlock block() const;
    void setBlock(const TextBlock& block);

signals:
    // Text pasted or dropped was cut to the block's limits; text says so, in French.
    void insertionCut(const QString& text);

protected:
    // Pasting an empty clipboard (nothing owns it, or its owner quit) must do
    // nothing: Qt's own insertion dereferences what an empty clipboard lacks
    // and ends the program. Every route (keys, context menu, middle click,
    // a drop) comes through here. What goes in is plain text cut to the
    // block's limits: laying out one line of megabytes takes minutes.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    std::int16_t m_alignment = TextBlock::Left;
};

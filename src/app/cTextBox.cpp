/*
 * Wraps QPlainTextEdit so that a block's text goes in and out with CR LF between lines, and the
 * block's font and alignment apply to the whole document. Every paste or drop becomes plain text
 * that BlockLimits fits around the current selection, and insertionCut is emitted when it had to
 * be cut.
 */
#include "cTextBox.h"

#include "core/BlockLimits.h"

#include <QMimeData>
#include <QShortcut>
#include <QTextDocument>
#include <QTextOption>

cTextBox::cTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab moves the focus on instead of typing a tab into the block.
    setTabChangesFocus(true);
    setAlignment(TextBlock::Left);
    // Ctrl+Y redoes, as in the word processors users know, beside Ctrl+Maj+Z.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this, this, &QPlainTextEdit::redo, Qt::WidgetShortcut);
}

namespace {

bool holdsSomething(const QMimeData* source)
{
    return source && !source->formats().isEmpty();
}

} // namespace

bool cTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    // An empty clipboard is refused before Qt's own check looks into it.
    return holdsSomething(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void cTextBox::insertFromMimeData(const QMimeData* source)
{
    // Data without text, and any insertion into a read-only box, is dropped.
    if (!holdsSomething(source) || !source->hasText() || isReadOnly())
        return;
    const QString pasted = source->text();
    const QTextCursor cursor = textCursor();
    const QString all = toPlainText();
    const QStringView view(all);
    // BlockLimits gets the text before the selection, the pasted text and the text after the
    // selection, so the fit counts what the paste replaces.
    const BlockLimits::Inserted fitted = BlockLimits::fitted(
        view.first(cursor.selectionStart()), pasted, view.sliced(cursor.selectionEnd()));
    insertPlainText(fitted.text);
    // Emitted after the insertion, with BlockLimits's message.
    if (fitted.cut)
        emit insertionCut(BlockLimits::cutText());
}

QString cTextBox::text() const
{
    QString t = toPlainText();
    // Example: "a\nb" becomes "a\r\nb".
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

void cTextBox::setText(const QString& text)
{
    QString t = text;
    // CR LF goes first and a lone CR second, so a CR LF pair makes one line break, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(t);
}

void cTextBox::setAlignment(std::int16_t alignment)
{
    m_alignment = alignment;
    QTextOption option = document()->defaultTextOption();
    switch (alignment) {
    case TextBlock::Right: option.setAlignment(Qt::AlignRight); break;
    case TextBlock::Centred: option.setAlignment(Qt::AlignHCenter); break;
    // Any value other than Right or Centred shows left-aligned but is kept as given in
    // m_alignment.
    default: option.setAlignment(Qt::AlignLeft); break;
    }
    document()->setDefaultTextOption(option);
}

TextBlock cTextBox::block() const
{
    TextBlock b;
    b.Text = text();
    b.FontName = font().family();
    b.FontSize = static_cast<float>(font().pointSizeF());
    b.FontBold = font().bold();
    b.FontItalic = font().italic();
    b.Alignment = m_alignment;
    return b;
}

void cTextBox::setBlock(const TextBlock& block)
{
    setText(block.Text);
    QFont f = font();
    f.setFamily(block.FontName);
    // A size of zero or less keeps the box's current size.
    if (block.FontSize > 0)
        f.setPointSizeF(block.FontSize);
    f.setBold(block.FontBold);
    f.setItalic(block.FontItalic);
    setFont(f);
    setAlignment(block.Alignment);
}

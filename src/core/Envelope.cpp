#include "core/Envelope.h"

#include "core/DialogFont.h"

void Envelope::setStyle(BlockRole role, const TextBlock& style)
{
    TextBlock& b = block(role);
    b.FontName = style.FontName;
    if (style.FontSize > 0)
        b.FontSize = style.FontSize;
    b.FontBold = style.FontBold;
    b.FontItalic = style.FontItalic;
    b.Alignment = style.Alignment;
}

Envelope Envelope::designed()
{
    Envelope e;
    e.recipient = TextBlock{{}, QStringLiteral("Arial"), 9.75f, false, false, TextBlock::Left};
    const QFont dialog = DialogFont::plain();
    e.sender = TextBlock{{}, dialog.family(), float(dialog.pointSizeF()), false, false, TextBlock::Centred};
    return e;
}

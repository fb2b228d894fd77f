/*
 * Edits one text block of an envelope in place. It either removes the commas from the block's text
 * or sets its font through the font dialog, which opens on the block's current family, size,
 * weight and slant.
 */
#include "app/TextBlocks.h"

#include "core/Envelope.h"
#include "platform/widgets/mChooseFontDlg.h"

#include <QFont>

namespace TextBlocks {

QString withoutCommas(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t;
}

void removeCommas(Envelope& envelope, BlockRole role)
{
    QString& text = envelope.block(role).Text;
    // A text with no comma is left untouched and is not reassigned.
    if (text.isEmpty() || !text.contains(QLatin1Char(',')))
        return;
    text = withoutCommas(text);
}

void chooseFont(Envelope& envelope, BlockRole role)
{
    TextBlock style = envelope.block(role);
    QFont current(style.FontName);
    // A size of zero or less leaves QFont's default size for the dialog to start from.
    if (style.FontSize > 0)
        current.setPointSizeF(style.FontSize);
    current.setBold(style.FontBold);
    current.setItalic(style.FontItalic);
    mChooseFontDlg::FontObject font = mChooseFontDlg::fromQFont(current);
    quint32 colour = 0;
    // On a cancel only the copy was touched, so the envelope keeps its style.
    if (!mChooseFontDlg::ShowFontDialog(font, 0, false, false, true, false, false, colour, 0, 0))
        return;
    style.FontName = font.Name;
    style.FontSize = static_cast<float>(font.Size);
    style.FontBold = font.Bold;
    style.FontItalic = font.Italic;
    envelope.setStyle(role, style);
}

} // namespace TextBlocks

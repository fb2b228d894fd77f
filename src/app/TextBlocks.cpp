#include "app/TextBlocks.h"

#include "core/IEnvelopeState.h"
#include "platform/widgets/mChooseFontDlg.h"

#include <QFont>

namespace TextBlocks {

QString withoutCommas(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t;
}

void removeCommas(IEnvelopeState& state, BlockRole role)
{
    const QString text = state.block(role).Text;
    if (text.isEmpty() || !text.contains(QLatin1Char(',')))
        return;
    state.setBlockText(role, withoutCommas(text));
}

void chooseFont(IEnvelopeState& state, BlockRole role)
{
    TextBlock style = state.block(role);
    QFont current(style.FontName);
    if (style.FontSize > 0)
        current.setPointSizeF(style.FontSize);
    current.setBold(style.FontBold);
    current.setItalic(style.FontItalic);
    mChooseFontDlg::FontObject font = mChooseFontDlg::fromQFont(current);
    quint32 colour = 0;
    if (!mChooseFontDlg::ShowFontDialog(font, 0, false, false, true, false, false, colour, 0, 0))
        return;
    style.FontName = font.Name;
    style.FontSize = static_cast<float>(font.Size);
    style.FontBold = font.Bold;
    style.FontItalic = font.Italic;
    state.setBlockStyle(role, style);
}

} // namespace TextBlocks

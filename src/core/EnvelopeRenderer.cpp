/*
 * Draws an envelope's sender and recipient blocks on a page surface in millimetres and reports
 * each block's measured rectangle. layOut sets the scale, then sets the font for each block that
 * is not blank, measures it and prints it. render and renderSheet run layOut on a new PageSurface,
 * take its page, and size the paper to the envelope or to the given sheet.
 */
#include "core/EnvelopeRenderer.h"

#include "core/EnvelopeFormats.h"
#include "core/Units.h"
#include "core/mEnvelopeLayout.h"
#include "platform/PageSurface.h"

namespace {

void setFont(IPageSurface& surface, const TextBlock& block)
{
    // Each one on its own: a font the surface lacks still gets its size.
    surface.setFontName(block.FontName);
    surface.setFontSize(block.FontSize);
    surface.setFontBold(block.FontBold);
    surface.setFontItalic(block.FontItalic);
}

// The block's rectangle from its corner, in the surface's current font; none
// when the surface cannot measure it.
std::optional<QRectF> measured(const IPageSurface& surface, const QString& text, const QPointF& corner)
{
    double width = 0, height = 0;
    // If either measurement fails, there is no rectangle, yet the caller still prints the block.
    if (!surface.textWidth(text, width) || !surface.textHeight(text, height))
        return std::nullopt;
    return QRectF(corner, QSizeF(width, height));
}

} // namespace

namespace EnvelopeRenderer {

bool isBlank(const QString& text)
{
    // Only spaces count as blank; a text made only of tabs or line breaks is still printed.
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QSizeF blockSize(const TextBlock& block)
{
    PageSurface surface;
    surface.setScale(IPageSurface::Scale::Millimetres);
    setFont(surface, block);
    double width = 0, height = 0;
    // A failed measurement leaves 0 for that side.
    surface.textWidth(block.Text, width);
    surface.textHeight(block.Text, height);
    return QSizeF(width, height);
}

Blocks layOut(IPageSurface& surface, const Envelope& envelope, const QPointF& offset)
{
    const auto size = envelope.sizeMm();
    // With no format selected and no size of the user's own, nothing is drawn.
    if (!size)
        return Blocks();
    return layOut(surface, envelope.sender, envelope.recipient, *size, offset,
                  envelope.recipientCorner());
}

Blocks layOut(IPageSurface& surface, const TextBlock& sender, const TextBlock& recipient, const QSize& envelopeMm,
              const QPointF& offset, const std::optional<QPointF>& recipientCorner)
{
    surface.setScale(IPageSurface::Scale::Millimetres);
    Blocks blocks;

    if (!isBlank(sender.Text)) {
        setFont(surface, sender);
        const QPointF corner(mEnvelopeLayout::StampCorner, mEnvelopeLayout::StampCorner);
        // The rectangle is kept in envelope coordinates, without the offset that printing adds.
        blocks.sender = measured(surface, sender.Text, corner);
        mEnvelopeLayout::PrintTextBlock(surface, offset.x() + corner.x(), offset.y() + corner.y(), sender.Text,
                                        sender.Alignment);
    }

    if (!isBlank(recipient.Text)) {
        setFont(surface, recipient);
        double x = 0, y = 0;
        // A corner fixed or clamped by the placement is used as given; otherwise the layout places
        // the block from its text and the envelope's size.
        if (recipientCorner)
            x = recipientCorner->x(), y = recipientCorner->y();
        else
            mEnvelopeLayout::PlaceRecipientBlock(surface, recipient.Text, envelopeMm.width(), envelopeMm.height(), x, y);
        blocks.recipient = measured(surface, recipient.Text, QPointF(x, y));
        mEnvelopeLayout::PrintTextBlock(surface, x + offset.x(), y + offset.y(), recipient.Text,
                                        recipient.Alignment);
    }
    return blocks;
}

Layout render(const Envelope& envelope)
{
    const auto size = envelope.sizeMm();
    if (!size)
        return Layout();
    PageSurface surface;
    Layout layout;
    layout.blocks = layOut(surface, envelope);
    layout.page = surface.takePage();
    layout.page.setPaper(QSizeF(*size));
    return layout;
}

Layout renderSheet(const Envelope& envelope, const QSize& sheetTwips)
{
    // 57: the twips in a millimetre, to the whole number.
    constexpr int kTwipsPerWholeMm = 57;
    PageSurface surface;
    Layout layout;
    // Dividing by 57 truncates, so a 16838 x 11906 twip sheet is laid out as 295 x 208 mm, while
    // the paper uses the exact conversion.
    layout.blocks = layOut(surface, envelope.sender, envelope.recipient,
                           QSize(sheetTwips.width() / kTwipsPerWholeMm, sheetTwips.height() / kTwipsPerWholeMm),
                           QPointF(), envelope.recipientCorner());
    layout.page = surface.takePage();
    layout.page.setPaper(QSizeF(Units::twipsToMm(sheetTwips.width()), Units::twipsToMm(sheetTwips.height())));
    return layout;
}

} // namespace EnvelopeRenderer

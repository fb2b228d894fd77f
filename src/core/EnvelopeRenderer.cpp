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

} // namespace

namespace EnvelopeRenderer {

bool isBlank(const QString& text)
{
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
    surface.textWidth(block.Text, width);
    surface.textHeight(block.Text, height);
    return QSizeF(width, height);
}

void layOut(IPageSurface& surface, const TextBlock& sender, const TextBlock& recipient, int format,
            const QPointF& offset, const RecipientPlacement& placement)
{
    if (!EnvelopeFormats::isValid(format))
        return;
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
    layOut(surface, sender, recipient, QSize(f.widthMm, f.heightMm), offset, placement.fixedCorner(format));
}

void layOut(IPageSurface& surface, const TextBlock& sender, const TextBlock& recipient, const QSize& envelopeMm,
            const QPointF& offset, const std::optional<QPointF>& recipientCorner)
{
    surface.setScale(IPageSurface::Scale::Millimetres);

    if (!isBlank(sender.Text)) {
        setFont(surface, sender);
        mEnvelopeLayout::PrintTextBlock(surface, offset.x() + 10, offset.y() + 10, sender.Text, sender.Alignment);
    }

    if (!isBlank(recipient.Text)) {
        setFont(surface, recipient);
        double x = 0, y = 0;
        if (recipientCorner)
            x = recipientCorner->x(), y = recipientCorner->y();
        else
            mEnvelopeLayout::PlaceRecipientBlock(surface, recipient.Text, envelopeMm.width(), envelopeMm.height(), x, y);
        mEnvelopeLayout::PrintTextBlock(surface, x + offset.x(), y + offset.y(), recipient.Text,
                                        recipient.Alignment);
    }
}

PageDescription render(const TextBlock& sender, const TextBlock& recipient, int format,
                       const RecipientPlacement& placement)
{
    if (!EnvelopeFormats::isValid(format))
        return PageDescription();
    PageSurface surface;
    layOut(surface, sender, recipient, format, QPointF(), placement);
    PageDescription page = surface.takePage();
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
    page.setPaper(QSizeF(f.widthMm, f.heightMm));
    return page;
}

PageDescription renderSheet(const TextBlock& sender, const TextBlock& recipient, const QSize& sheetTwips,
                            const std::optional<QPointF>& recipientCorner)
{
    // 57: the twips in a millimetre, to the whole number.
    constexpr int kTwipsPerWholeMm = 57;
    PageSurface surface;
    layOut(surface, sender, recipient, QSize(sheetTwips.width() / kTwipsPerWholeMm, sheetTwips.height() / kTwipsPerWholeMm),
           QPointF(), recipientCorner);
    PageDescription page = surface.takePage();
    page.setPaper(QSizeF(Units::twipsToMm(sheetTwips.width()), Units::twipsToMm(sheetTwips.height())));
    return page;
}

} // namespace EnvelopeRenderer

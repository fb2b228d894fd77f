/*
 * Answers the Envelope's size, recipient-corner and list-text queries. Each chooses between the
 * fixed format table and the user's own size according to the format index.
 */
#include "core/Envelope.h"

#include "core/CustomEnvelope.h"
#include "core/DialogFont.h"
#include "core/EnvelopeFormats.h"

#include <algorithm>

void Envelope::setStyle(BlockRole role, const TextBlock& style)
{
    TextBlock& b = block(role);
    b.FontName = style.FontName;
    // A style size of 0 or less keeps the block's size; the name, weight, slant and alignment are
    // always copied.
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

std::optional<QSize> Envelope::sizeMm() const
{
    if (EnvelopeFormats::isValid(format)) {
        const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
        return QSize(f.widthMm, f.heightMm);
    }
    // The user's own size counts only at CustomEnvelope::Index and only once a size has been
    // given; any other index gives nullopt.
    if (format == CustomEnvelope::Index && !customMm.isEmpty())
        return customMm;
    return std::nullopt;
}

std::optional<QPointF> Envelope::recipientCorner() const
{
    const auto size = sizeMm();
    // Only a free placement on the user's own envelope is clamped here, each coordinate into 0 up
    // to that side. For example, a free x of 200 on a 176 x 120 envelope becomes 176.
    if (placement.mode != RecipientPlacement::Free || EnvelopeFormats::isValid(format) || !size)
        return placement.fixedCorner(format);
    return QPointF(std::clamp(placement.freeMm.x(), 0.0, double(size->width())),
                   std::clamp(placement.freeMm.y(), 0.0, double(size->height())));
}

QString Envelope::formatText() const
{
    if (EnvelopeFormats::isValid(format))
        return EnvelopeFormats::listText(format);
    if (format == CustomEnvelope::Index)
        return customMm.isEmpty() ? CustomEnvelope::entryText() : CustomEnvelope::listText(customMm);
    return QString();
}

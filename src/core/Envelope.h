#pragma once

#include "core/RecipientPlacement.h"
#include "core/TextBlock.h"

#include <QPointF>
#include <QSize>
#include <QString>

#include <optional>

// The envelope being composed, as a value: the two blocks, the format, the
// printer it goes to with its paper bin and the way that printer turns pages
// to landscape, and where the recipient goes. The main window owns one and
// its controls show it; printing, the preview, the series and envolo-serie
// take a copy.
struct Envelope
{
    TextBlock recipient;
    TextBlock sender;
    int format = -1; // index into the format table; -1 when none is selected
    QString printer; // the printer's device name; empty when none is known
    std::optional<int> paperBin; // the bin's code; none until the printer's is known
    int landscapeRotation = 0;   // 90 or 270; 0 or -1 when the printer cannot say
    RecipientPlacement placement;
    // The envelope of the user's own size (CustomEnvelope), lying in
    // landscape; empty until one is given. It is the envelope when format is
    // CustomEnvelope::Index.
    QSize customMm;

    bool operator==(const Envelope&) const = default;

    TextBlock& block(BlockRole role) { return role == BlockRole::Recipient ? recipient : sender; }
    const TextBlock& block(BlockRole role) const { return role == BlockRole::Recipient ? recipient : sender; }

    // The envelope's size in millimetres, lying in landscape: the format
    // table's, or the user's own; nullopt when no format is selected.
    std::optional<QSize> sizeMm() const;
    // The recipient block's top-left corner when the placement fixes it
    // (RecipientPlacement::fixedCorner), a free place kept on the envelope of
    // the user's own size as on a format's.
    std::optional<QPointF> recipientCorner() const;
    // The format list's entry for the format.
    QString formatText() const;

    // Gives a block the font and the alignment of style; its text stays. A
    // font size of 0 keeps the size.
    void setStyle(BlockRole role, const TextBlock& style);

    // The envelope as the main window is designed: no text, the recipient in
    // Arial 9.75 points left-aligned, the sender stamp in the dialog font
    // centred, no format selected.
    static Envelope designed();
};

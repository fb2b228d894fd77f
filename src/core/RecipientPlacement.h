#pragma once

#include <QPointF>

#include <optional>

// Where the recipient block goes on the envelope: by the layout rule (towards
// the lower right, by the block's own size), with its top-left corner inside
// the envelope's standard address window by the window's margins, or at a
// place the user gives. Positions are millimetres from the corner of the
// envelope lying in landscape.
struct RecipientPlacement
{
    enum Mode { Automatic = 0, Window = 1, Free = 2 };

    Mode mode = Automatic;
    QPointF freeMm; // the block's top-left corner, for Free

    bool operator==(const RecipientPlacement&) const = default;

    // The block's top-left corner on an envelope of the format when this
    // placement fixes it; nullopt when the layout rule places the block
    // (Automatic, or a window on a format that has none).
    std::optional<QPointF> fixedCorner(int format) const;
};

#pragma once

#include "system/gdi.h"
#include "system/listBoxControl.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

class IRecordset;

// How tvxOwnerLBox1 measures and draws its rows.
namespace tvxOwnerLBox1Paint {

// The row height: the height of "Essai" in the screen's default font, plus
// the pixel of the separator under each row.
int rowHeight();

// The postal code as the first column shows it: five digits with leading
// zeros and a trailing space that keeps it off the column's edge ("01000 ").
QString codeText(const QVariant& value);

// What a row is drawn with besides its record.
struct Look
{
    std::array<int, 3> columnWidths{};
    gdi::Brush background = 0;       // the list's background brush
    std::uint32_t foreColor = 0;     // a colour value, as the control keeps it
};

// Draws the row the request names from the record set moved to it: its
// background (the highlight when selected), the focus frame, the separator
// under it, and its three columns ("CP", "Ville", "Département") each with a
// separator on its right, from the row's left edge (which the horizontal
// scrolling moves). A step that fails is passed over.
void drawRow(const listBoxControl::DrawItemStruct& request, IRecordset* rows, const Look& look);

} // namespace tvxOwnerLBox1Paint

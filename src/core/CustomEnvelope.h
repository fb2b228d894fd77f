#pragma once

#include <QSize>
#include <QString>

#include <optional>

class EnvoloSettings;

// The envelope of the user's own size: the entry after the eleven formats of
// the format list ("Personnalisé…"), its size given in whole millimetres,
// each side from 70 to 330, the longer side taken as the length (the
// envelope lies in landscape, as the formats' do).
namespace CustomEnvelope {

inline constexpr int Index = 11; // in the format list, after the eleven formats
inline constexpr int MinMm = 70;
inline constexpr int MaxMm = 330;

// The entry before a size is given.
QString entryText(); // "Personnalisé…"
// The entry once it has one: "Personnalisé (120 x 176 mm)", short side first as the formats' entries.
QString listText(const QSize& sizeMm);

// Two sides as typed (either order) as the envelope lying in landscape:
// width the longer; nullopt when a side is outside MinMm..MaxMm.
std::optional<QSize> size(int a, int b);

// [Défaut] LargeurPerso and HauteurPerso; nullopt when absent or not a size.
std::optional<QSize> stored(const EnvoloSettings& settings);

// The sketch's envelope to scale, about one pixel for 3 mm as the formats'
// sketches: its right and bottom edges from (1, 1).
QSize sketch(const QSize& sizeMm);

} // namespace CustomEnvelope

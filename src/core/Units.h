#pragma once

#include <cmath>

// The program's units: window geometry in twips (1/1440 inch, 15 to a
// device-independent pixel), the page in millimetres. Each conversion has one
// rounding rule, stated here.
namespace Units {

inline constexpr int TwipsPerPixel = 15;
// The factor the program has always turned millimetres into twips with
// (1440 / 25.4 is 56.69...).
inline constexpr double TwipsPerMm = 56.7;

// Twips to device-independent pixels, to the nearest pixel (a half away from
// zero). Designed places are whole pixels already; computed ones, such as a
// centred row, land on the nearest pixel.
inline int pixels(int twips)
{
    return static_cast<int>(std::lround(twips / double(TwipsPerPixel)));
}

// Millimetres to twips and back, unrounded.
constexpr double mmToTwips(double mm)
{
    return mm * TwipsPerMm;
}
constexpr double twipsToMm(double twips)
{
    return twips / TwipsPerMm;
}

} // namespace Units

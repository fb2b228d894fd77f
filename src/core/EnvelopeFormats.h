#pragma once

#include "system/deviceCodes.h"

#include <QString>
#include <array>

// The eleven envelope formats, in the order of the format list. Printing and
// the preview read their sizes from here; the sketch its pixel sizes.
namespace EnvelopeFormats {

struct Format
{
    const char* listText;   // as shown in the format list (UTF-8)
    int paperSize;          // Windows paper-size code asked of the printer
    int widthMm;            // envelope lying in landscape: width is the long side
    int heightMm;
    int a4OffsetX;          // where the envelope lies on an A4 landscape sheet
    int a4OffsetY;          //   (X for any rotation but 270, Y for 270)
    int sketchRight;        // sketch rectangle in pixels, from (1, 1)
    int sketchBottom;
    int stampLeft;          // stamp from (stampLeft, 5) to (stampRight, 14)
    int stampRight;
};

inline constexpr int Count = 11;
inline constexpr int PaperA4 = deviceCodes::PaperA4; // asked when the printer refuses the envelope's size

inline constexpr std::array<Format, Count> Table = {{
    {"DL (110 x 220 mm)", 27, 220, 110, 77, 100, 74, 36, 62, 69},
    {"C4 (229 x 324 mm)", 30, 297, 210, 0, 0, 108, 76, 96, 103},
    {"C5 (162 x 229 mm)", 28, 229, 162, 68, 48, 76, 54, 64, 71},
    {"C6 (114 x 162 mm)", 31, 162, 114, 135, 96, 54, 38, 42, 49},
    {"C65 (114 x 229 mm)", 32, 229, 114, 68, 96, 76, 38, 64, 71},
    {"Italienne (110 x 230 mm)", 36, 230, 110, 67, 100, 76, 36, 64, 71},
    {"US 10 (105 x 241 mm)", 20, 241, 105, 56, 105, 80, 35, 68, 75},
    {"US 6 3/4 (92 x 165 mm)", 38, 165, 93, 132, 117, 55, 31, 43, 50},
    {"US Monach (98 x 191 mm)", 37, 191, 98, 106, 112, 64, 37, 52, 59},
    {"US 9 (98 x 226 mm)", 19, 226, 98, 71, 112, 75, 33, 63, 70},
    {"US 11 (114 x 264 mm)", 21, 264, 114, 33, 96, 88, 38, 76, 83},
}};

inline bool isValid(int index) { return index >= 0 && index < Count; }
inline QString listText(int index) { return QString::fromUtf8(Table.at(index).listText); }

} // namespace EnvelopeFormats

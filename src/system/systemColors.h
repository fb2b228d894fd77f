#pragma once

#include <cstdint>
#include <optional>

// The system's colours by the indexes the Windows API numbers them with
// (COLOR_*), taken from the application's palette, as RGB values in the
// byte order the program stores colours in: 0x00BBGGRR.
namespace systemColors {

inline constexpr int Window = 5;        // background of text and lists
inline constexpr int WindowText = 8;
inline constexpr int AppWorkspace = 12; // the area around a document
inline constexpr int Highlight = 13;
inline constexpr int HighlightText = 14;
inline constexpr int ButtonFace = 15;

// The colour of an index from 0 to 30; nullopt for any other.
std::optional<std::uint32_t> color(int index);

// An RGB value (0x00BBGGRR) as 0xAARRGGBB, opaque, and back.
std::uint32_t toArgb(std::uint32_t rgb);
std::uint32_t fromArgb(std::uint32_t argb);

} // namespace systemColors

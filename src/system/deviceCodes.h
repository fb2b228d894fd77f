#pragma once

// The numbers by which the program names paper bins, paper sizes and page
// orientations, as a Windows printer driver's device mode holds them. Printers
// here speak IPP keywords; these codes are what the program stores in its
// settings and hands between its parts, so each is defined here once.
namespace deviceCodes {

// Paper bins (DMBIN_*).
inline constexpr int BinUpper = 1;
inline constexpr int BinLower = 2;
inline constexpr int BinMiddle = 3;
inline constexpr int BinManual = 4;
inline constexpr int BinEnvelope = 5;
inline constexpr int BinEnvelopeManual = 6;
inline constexpr int BinAuto = 7; // the printer chooses: its default source
inline constexpr int BinTractor = 8;
inline constexpr int BinSmallFormat = 9;
inline constexpr int BinLargeFormat = 10;
inline constexpr int BinLargeCapacity = 11;
inline constexpr int BinCassette = 14;
inline constexpr int BinUser = 256; // first code of a driver's own bins

// Paper sizes (DMPAPER_*); the envelope sizes are in the envelope format table.
inline constexpr int PaperA4 = 9;
inline constexpr int PaperUser = 256; // a size without a code of its own

// Page orientations (DMORIENT_*).
inline constexpr int Portrait = 1;
inline constexpr int Landscape = 2;

} // namespace deviceCodes

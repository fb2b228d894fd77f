#pragma once

#include "system/deviceCodes.h"

#include <QString>
#include <cstdint>

namespace PaperBins {

inline constexpr int Auto = deviceCodes::BinAuto; // shown as the printer's default bin

// The French name of a Windows paper-bin code; unknown codes are the default bin.
QString PaperBinName(std::int16_t code);

} // namespace PaperBins

#pragma once

#include "core/EnvoloSettings.h"

class IEnvelopeState;
class IPrinter;

// What the main window restores from Envolo.ini when it opens and writes
// back when it closes. Each restore is a guarded stretch: it stops at its
// first failure and says so; what was set up to there stays set.
namespace MainSettings {

// The printer, its bin and the feeding pictures.
bool restorePrinter(IEnvelopeState& state, IPrinter& printer, const EnvoloSettings& settings);
// The envelope format, then both blocks' alignment and font.
bool restoreFormatAndBlocks(IEnvelopeState& state, const EnvoloSettings& settings);
// The format and both blocks' settings, in one write of the file; never the
// printer or its bin. Returns why the write failed, None when it worked.
EnvoloSettings::Error save(const IEnvelopeState& state, EnvoloSettings& settings);

} // namespace MainSettings

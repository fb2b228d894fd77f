#pragma once

#include "core/EnvoloSettings.h"

struct Envelope;
class IPrinter;

// What the main window restores from Envolo.ini when it opens and writes
// back when it closes. Each restore is a guarded stretch: it stops at its
// first failure and says so; what was set up to there stays set.
namespace MainSettings {

// The printer, its bin and its landscape rotation. The remembered bin is set
// on the printer when the printer has it; otherwise the printer keeps its
// default bin, which the envelope then names. What was found before a
// failure stays in the envelope.
bool restorePrinter(Envelope& envelope, IPrinter& printer, const EnvoloSettings& settings);
// The sender stamp's text. It depends on no other setting, so it is
// restored on its own and kept whatever the others hold.
void restoreSenderText(Envelope& envelope, const EnvoloSettings& settings);
// The envelope format (the user's own size, from LargeurPerso and
// HauteurPerso, counts only with that size), then both blocks' alignment
// and font. An alignment
// outside 0 to 2 is read as 0 (left), not as a failure.
bool restoreFormatAndBlocks(Envelope& envelope, const EnvoloSettings& settings);
// The format, both blocks' settings and the sender stamp's text, in one
// write of the file; never the printer or its bin. Returns why the write failed, None when it worked.
EnvoloSettings::Error save(const Envelope& envelope, EnvoloSettings& settings);

} // namespace MainSettings

#pragma once

#include "core/TextBlock.h"

#include <QString>

class IEnvelopeState;

// The commands of the recipient and sender frames.
namespace TextBlocks {

// Every comma goes; the spaces after them stay.
QString withoutCommas(const QString& text);
void removeCommas(IEnvelopeState& state, BlockRole role);

// The font dialog for a block; a cancel changes nothing.
void chooseFont(IEnvelopeState& state, BlockRole role);

} // namespace TextBlocks

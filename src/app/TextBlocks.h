#pragma once

#include "core/TextBlock.h"

#include <QString>

struct Envelope;

// The commands of the recipient and sender frames.
namespace TextBlocks {

// Every comma goes; the spaces after them stay.
QString withoutCommas(const QString& text);
void removeCommas(Envelope& envelope, BlockRole role);

// The font dialog for a block; a cancel changes nothing.
void chooseFont(Envelope& envelope, BlockRole role);

} // namespace TextBlocks

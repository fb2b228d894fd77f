#pragma once

#include "core/Envelope.h"

// The envelope of these blocks, format and placement, for tests that lay
// one out.
inline Envelope envelopeOf(const TextBlock& recipient, const TextBlock& sender, int format = -1,
                           const RecipientPlacement& placement = RecipientPlacement())
{
    Envelope e;
    e.recipient = recipient;
    e.sender = sender;
    e.format = format;
    e.placement = placement;
    return e;
}

/*
 * Turns a paper-bin code from deviceCodes into the French name the window shows for it. A code
 * with no case of its own falls to the default-bin name.
 */
#include "core/PaperBins.h"

namespace PaperBins {

QString PaperBinName(std::int16_t code)
{
    using namespace deviceCodes;
    switch (code) {
    case BinUpper: return QStringLiteral("Bac supérieur");
    case BinLower: return QStringLiteral("Bac inférieur");
    case BinMiddle: return QStringLiteral("Bac du milieu");
    case BinManual: return QStringLiteral("Alimentation manuelle");
    // Both envelope codes, fed automatically or by hand, share one name, so the user sees a single
    // envelope bin either way.
    case BinEnvelope:
    case BinEnvelopeManual: return QStringLiteral("Bac pour enveloppes");
    case BinTractor: return QStringLiteral("Alimentation par traction");
    case BinSmallFormat: return QStringLiteral("Bac papier petit format");
    case BinLargeFormat: return QStringLiteral("Bac papier grand format");
    case BinLargeCapacity: return QStringLiteral("Bac grande capacité");
    case BinCassette: return QStringLiteral("Bac-cassette");
    default: return QStringLiteral("Bac par défaut");
    }
}

} // namespace PaperBins

/*
 * Turns a paper bin code into the French name shown in the window. Codes 5 and 6 share the
 * envelope bin's name, and any code not listed, including 7, 12 and 13, reads as the default bin.
 */
#include "PaperBins.h"

namespace PaperBins {

QString PaperBinName(std::int16_t code)
{
    switch (code) {
    case 1: return QStringLiteral("Bac supérieur");
    case 2: return QStringLiteral("Bac inférieur");
    case 3: return QStringLiteral("Bac du milieu");
    case 4: return QStringLiteral("Alimentation manuelle");
    case 5:
    case 6: return QStringLiteral("Bac pour enveloppes");
    case 8: return QStringLiteral("Alimentation par traction");
    case 9: return QStringLiteral("Bac papier petit format");
    case 10: return QStringLiteral("Bac papier grand format");
    case 11: return QStringLiteral("Bac grande capacité");
    case 14: return QStringLiteral("Bac-cassette");
    default: return QStringLiteral("Bac par défaut");
    }
}

} // namespace PaperBins

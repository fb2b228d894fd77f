#include "core/EnvelopePage.h"

#include "core/EnvelopeFormats.h"
#include "platform/IPrinter.h"

namespace EnvelopePage {

QPointF prepare(IPrinter& printer, int format, int landscapeRotation)
{
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
    printer.setOrientation(IPrinter::Landscape);
    QPointF offset;
    int kept = 0;
    const bool taken = printer.setPaperSize(f.paperSize) && printer.paperSize(kept) && kept == f.paperSize;
    if (!taken) {
        printer.setPaperSize(EnvelopeFormats::PaperA4);
        if (landscapeRotation == 270)
            offset.setY(f.a4OffsetY);
        else
            offset.setX(f.a4OffsetX);
    }
    return offset;
}

} // namespace EnvelopePage

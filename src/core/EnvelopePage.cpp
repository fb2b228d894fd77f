/*
 * Sets up a printer page for one envelope in landscape. It first asks for the envelope's own paper
 * size, and otherwise falls back to A4 with an offset for where the envelope lies when fed. The
 * returned corner, plus a calibration shift, is where drawing starts. The Envelope and settings
 * overloads only pick the matching setup or fetch the stored shift.
 */
#include "core/EnvelopePage.h"

#include "core/Envelope.h"
#include "core/EnvelopeFormats.h"
#include "core/EnvoloSettings.h"
#include "platform/IPrinter.h"

#include <algorithm>

namespace EnvelopePage {

QPointF prepare(IPrinter& printer, int format, int landscapeRotation, const QPointF& shift)
{
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
    printer.setOrientation(IPrinter::Landscape);
    QPointF offset;
    int kept = 0;
    // The size counts as taken only if the printer accepts it and reports the same code back; a
    // printer that keeps another size falls back to A4.
    const bool taken = printer.setPaperSize(f.paperSize) && printer.paperSize(kept) && kept == f.paperSize;
    if (!taken) {
        printer.setPaperSize(EnvelopeFormats::PaperA4);
        if (landscapeRotation == 270)
            offset.setY(f.a4OffsetY);
        else
            offset.setX(f.a4OffsetX);
    }
    return offset + shift;
}

QPointF prepare(IPrinter& printer, const QSize& envelopeMm, int landscapeRotation, const QPointF& shift)
{
    printer.setOrientation(IPrinter::Landscape);
    if (printer.setCustomPaperSize(QSizeF(envelopeMm)))
        return shift;
    printer.setPaperSize(EnvelopeFormats::PaperA4);
    // The A4 landscape sheet is 297 x 210 mm.
    if (landscapeRotation == 270)
        return QPointF(0, std::max(0, 210 - envelopeMm.height())) + shift;
    return QPointF(std::max(0, 297 - envelopeMm.width()), 0) + shift;
}

QPointF prepare(IPrinter& printer, const Envelope& envelope, int landscapeRotation, const QPointF& shift)
{
    if (EnvelopeFormats::isValid(envelope.format))
        return prepare(printer, envelope.format, landscapeRotation, shift);
    return prepare(printer, envelope.sizeMm().value_or(QSize()), landscapeRotation, shift);
}

QPointF prepare(IPrinter& printer, int format, int landscapeRotation, const EnvoloSettings& settings)
{
    return prepare(printer, format, landscapeRotation, storedShift(printer, settings));
}

QPointF storedShift(const IPrinter& printer, const EnvoloSettings& settings)
{
    int bin = 0;
    // A file has no feed to be off: a shift stored for the PDF printer (by
    // an earlier version, or by hand) is not applied.
    if (!printer.hasCurrent() || printer.printsToFile() || !printer.paperBin(bin))
        return QPointF();
    return settings.printerShift(printer.deviceName(), bin);
}

} // namespace EnvelopePage

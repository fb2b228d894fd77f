/*
 * Runs the printer calibration. It checks that the printer does not write a file, that a listed
 * format is chosen and that a printer and its bin can be read. It then prints a calibration page
 * with the shift stored for that printer and bin, and opens frmCalage, whose callback reprints the
 * page for each shift tried. An accepted shift that differs from the stored one is saved under the
 * printer's name and bin.
 */
#include "app/PrinterCalibration.h"

#include "app/EnvelopePrinting.h"
#include "app/frmCalage.h"
#include "core/CalibrationPage.h"
#include "core/Envelope.h"
#include "core/CustomEnvelope.h"
#include "core/EnvelopeFormats.h"
#include "core/EnvelopePage.h"
#include "core/EnvoloSettings.h"
#include "core/PaperBins.h"
#include "platform/IPrinter.h"
#include "system/widgets/SystemMessageBox.h"

namespace PrinterCalibration {

QString heading(const IPrinter& printer, int format)
{
    int bin = 0;
    // When the bin cannot be read, the heading shows an empty bin name.
    const QString binName = printer.paperBin(bin) ? PaperBins::PaperBinName(static_cast<std::int16_t>(bin)) : QString();
    return QStringLiteral("Calage de l'imprimante « %1 », bac « %2 », enveloppe %3")
        .arg(printer.deviceName(), binName, EnvelopeFormats::listText(format));
}

void printPage(const Envelope& envelope, IPrinter& printer, EnvoloSettings& settings, const QPointF& shift,
               QWidget* owner)
{
    const int format = envelope.format;
    // The rulers stay where the page puts them unshifted; only the crosses move.
    const QPointF offset = EnvelopePage::prepare(printer, format, envelope.landscapeRotation, QPointF());
    CalibrationPage::layOut(printer, format, offset, shift, envelope.placement, heading(printer, format));
    printer.setDocumentTitle(QStringLiteral("Page de calage"));
    // finishPage gets no told callback, so a page that arrives produces no line.
    EnvelopePrinting::finishPage(printer, settings, owner);
}

QString unavailableReason(bool printsToFile)
{
    // An empty text means calibration may go ahead.
    if (!printsToFile)
        return QString();
    return QStringLiteral("Un fichier PDF n'a pas de décalage à corriger : le calage ne concerne que les "
                          "imprimantes.");
}

void calibrate(const Envelope& envelope, IPrinter& printer, EnvoloSettings& settings, QWidget* owner)
{
    // The window greys the command for the PDF printer; it may still come
    // here when the printer restored at start-up, after the menu was shown,
    // turns out to be that one.
    if (const QString why = unavailableReason(printer.printsToFile()); !why.isEmpty()) {
        SystemMessageBox::show(owner, why);
        return;
    }
    const int format = envelope.format;
    // The calibration page is laid out on the formats' own envelopes.
    if (format == CustomEnvelope::Index) {
        SystemMessageBox::show(owner, QStringLiteral("Le calage se fait sur l'un des onze formats de la liste : "
                                                     "choisissez le format des enveloppes que vous glissez comme "
                                                     "celle-ci, puis recommencez."));
        return;
    }
    if (!EnvelopeFormats::isValid(format)) {
        SystemMessageBox::show(owner, QStringLiteral("Choisissez un format d'enveloppe."));
        return;
    }
    int bin = 0;
    // The bin read here is part of the key under which the shift is stored and looked up.
    if (!printer.hasCurrent() || !printer.paperBin(bin)) {
        SystemMessageBox::show(owner, QStringLiteral("Aucune imprimante n'est disponible pour le calage."));
        return;
    }
    const QString name = printer.deviceName();
    const QPointF stored = settings.printerShift(name, bin);
    // The first page is printed before the dialog opens, using the shift already stored.
    printPage(envelope, printer, settings, stored, owner);

    frmCalage dialog(heading(printer, format), format, envelope.placement, stored,
                     [&](const QPointF& shift) { printPage(envelope, printer, settings, shift, owner); }, owner);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPointF chosen = dialog.shift();
    // A shift the user left unchanged is not written again.
    if (chosen == stored)
        return;
    // Only a failed write is reported; a successful one ends the command silently.
    if (const auto error = settings.setPrinterShift(name, bin, chosen); error != EnvoloSettings::Error::None)
        SystemMessageBox::show(owner, settings.shiftNotSavedMessage(error));
}

} // namespace PrinterCalibration

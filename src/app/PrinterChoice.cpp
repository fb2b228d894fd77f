#include "PrinterChoice.h"

#include "MainSettings.h"
#include "PaperBins.h"
#include "SettingsText.h"
#include "dialogs/frmMsgBox.h"
#include "frmMainUi.h"
#include "platform/CINIFile.h"
#include "platform/IPrinter.h"
#include "platform/cPrintDlg.h"

#include <QLabel>

namespace PrinterChoice {

void ShowFeedPictures(frmMainUi& ui, const IPrinter& printer)
{
    const int rotation = printer.landscapeRotation();
    const bool turned = rotation == 270;
    ui.imaSup90->setVisible(!turned);
    ui.imaInf90->setVisible(!turned);
    ui.imaSup270->setVisible(turned);
    ui.imaInf270->setVisible(turned);
    ui.lblImprimante->setProperty("tag", QString::number(rotation));
}

void choosePrinterAndBin(frmMainUi& ui, IPrinter& printer, const QString& programFolder, QWidget* owner)
{
    QString answer;
    {
        frmMsgBox box(owner);
        box.setPictureType(3);
        box.setFormType(2);
        box.setMessage(QStringLiteral(
            "Dans la fenêtre qui va suivre, choisissez l'imprimante et le bac d'alimentation à utiliser."));
        box.exec();
        answer = box.Tag();
    }
    // Only "Annuler" stops here; closing the box by its title bar goes on.
    if (answer == QLatin1String("2"))
        return;

    // A new dialog object opens on the system's default printer.
    cPrintDlg dialog;
    if (!dialog.ShowSetup())
        return;

    // A printer that is not in the program's list (installed since it
    // started) leaves the current printer as it is; the bin still applies.
    const QString chosen = dialog.PrinterName();
    for (const auto& entry : printer.printers()) {
        if (entry.deviceName == chosen) {
            printer.setCurrent(entry.deviceName);
            break;
        }
    }
    printer.setPaperBin(dialog.DefaultSource());

    ui.lblImprimante->setText(printer.deviceName());
    int bin = 0;
    const QString tag = printer.paperBin(bin) ? QString::number(bin) : QString();
    ui.lblPaperBin->setProperty("tag", tag);
    ui.lblPaperBin->setText(PaperBins::PaperBinName(static_cast<std::int16_t>(SettingsText::leadingNumber(tag))));
    ShowFeedPictures(ui, printer);

    CINIFile ini;
    ini.setFile(MainSettings::settingsPath(programFolder));
    ini.setSection(QStringLiteral("Défaut"));
    ini.setValue(QStringLiteral("Imprimante"), ui.lblImprimante->text());
    ini.setValue(QStringLiteral("PaperBin"), tag);
}

} // namespace PrinterChoice

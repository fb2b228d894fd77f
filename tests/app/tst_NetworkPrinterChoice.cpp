/*
 * Checks that a printer found only on the network can be picked through the main window's printer
 * command and becomes the program's current printer. The test opens frmMain on a temporary program
 * folder and first checks that the network printer is not yet current. It then queues OK for the
 * question box and an answer that waits for the dialog to list the printer, selects it and
 * accepts. After the click it checks the label, the printer list and the saved Envolo.ini line.
 */
#include "app/frmMain.h"
#include "core/FileLocations.h"
#include "controls/tvxCommonCommand.h"
#include "dialogs/frmMsgBox.h"
#include "platform/PrinterDiscovery.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "platform/widgets/PrintSetupDialog.h"
#include "system/ModalAnswers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "common/EventLoop.h"
#include "common/NetworkPrinter.h"
#include "common/TempFolder.h"

namespace {

using NetworkPrinterChoice = cupstest::NetworkPrinterTest;

// Picks the printer once the dialog has found it on the network, and clicks
// OK, which has the server make its queue.
PrintSetupDialog::Answer pickFromNetwork(const QString& name)
{
    return [name](PrintSetupDialog& d) {
        // The name shows up only once discovery has found it, so selecting it any earlier would
        // fail.
        eventloop::runUntil([&] { return d.cboNom->findText(name) >= 0; });
        if (!d.selectPrinter(name))
            return false;
        d.cmdOK->click();
        // Accepting prepares the printer's queue before the dialog closes, so the wait allows
        // PrinterDiscovery::PrepareMs plus five seconds.
        eventloop::runUntil([&] { return d.result() == QDialog::Accepted; }, PrinterDiscovery::PrepareMs + 5000);
        return d.result() == QDialog::Accepted;
    };
}

} // namespace

TEST_F(NetworkPrinterChoice, APrinterFoundOnTheNetworkBecomesTheCurrentOne)
{
    TempFolder folder;
    PrinterService service;
    cPrinter printer(service);
    frmMain window(FileLocations::besideProgram(folder.path()), service, printer);
    window.finishPrinterRestore();
    // Without this precondition, the checks after the click could pass without any change being
    // made.
    ASSERT_NE(printer.deviceName(), networkPrinter);

    // The first button, OK, lets the print-setup dialog follow.
    ModalAnswers::queue<frmMsgBox>(1);
    ModalAnswers::queue<PrintSetupDialog>(pickFromNetwork(networkPrinter));
    QTest::mouseClick(window.ui().tvxImprimante, Qt::LeftButton);

    EXPECT_EQ(printer.deviceName(), networkPrinter);
    EXPECT_EQ(window.ui().lblImprimante->text(), networkPrinter);
    EXPECT_EQ(printer.printers().last().deviceName, PrinterService::PdfPrinterName) << "the PDF printer stays last";
    EXPECT_TRUE(folder.readText(QStringLiteral("Envolo.ini")).contains(QStringLiteral("Imprimante=") + networkPrinter));
}

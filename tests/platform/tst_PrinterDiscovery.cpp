#include "platform/PrinterDiscovery.h"

#include "platform/PrinterService.h"
#include "platform/widgets/PrintSetupDialog.h"
#include "platform/widgets/cPrintDlg.h"
#include "system/ModalAnswers.h"
#include "system/printing.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "common/EventLoop.h"
#include "common/NetworkPrinter.h"

namespace {

using NetworkPrinter = cupstest::NetworkPrinterTest;

TEST_F(NetworkPrinter, JoinsTheOpenDialogAndGetsItsQueueWhenChosen)
{
    PrinterService service;
    ASSERT_FALSE(hasQueue());
    cPrintDlg dlg(service);
    QString shownFirst;
    ModalAnswers::queue<PrintSetupDialog>([&](PrintSetupDialog& d) {
        shownFirst = d.cboNom->currentText();
        eventloop::runUntil([&] { return d.cboNom->findText(networkPrinter) >= 0; });
        EXPECT_GE(d.cboNom->findText(networkPrinter), 0) << "the printer on the network joins the list while the dialog is open";
        EXPECT_EQ(d.cboNom->itemText(d.cboNom->count() - 1), PrinterService::PdfPrinterName) << "the PDF printer stays last";
        EXPECT_EQ(d.cboNom->currentText(), shownFirst) << "the printer shown stays shown";

        // Browsing onto it changes nothing on the print server.
        EXPECT_TRUE(d.selectPrinter(networkPrinter));
        EXPECT_EQ(d.lblEtat->text(), QStringLiteral("Sur le réseau : sa file d'impression sera créée si vous la choisissez"));
        eventloop::runUntil([] { return false; }, 500);
        EXPECT_FALSE(hasQueue()) << "a printer only looked at gets no queue";
        // Choosing it makes its queue, then closes the dialog.
        d.cmdOK->click();
        EXPECT_EQ(d.lblEtat->text(), QStringLiteral("Préparation de l'imprimante..."));
        EXPECT_FALSE(d.cmdOK->isEnabled()) << "no choosing twice while its queue is made";
        eventloop::runUntil([&] { return d.result() == QDialog::Accepted; },
                            PrinterDiscovery::PrepareMs + 5000);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.lblEtat->text(), QStringLiteral("Prêt"));
        EXPECT_EQ(d.cboAlimentation->count(), 4) << "what the printer offers is shown once its queue is made";
        return true;
    });
    ASSERT_TRUE(dlg.ShowSetup());
    EXPECT_EQ(dlg.PrinterName(), networkPrinter);
    EXPECT_TRUE(hasQueue()) << "the chosen printer now has a queue the program prints to";

    // The server clears away a network printer's queue once it has been idle
    // a while; a job going to it makes it again.
    removeQueue();
    service.ensureQueue(networkPrinter);
    EXPECT_TRUE(hasQueue());
}

TEST_F(NetworkPrinter, AFoundPrinterNotChosenGetsNoQueue)
{
    PrinterService service;
    cPrintDlg dlg(service);
    ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::cancel());
    EXPECT_FALSE(dlg.ShowSetup());
    EXPECT_FALSE(hasQueue()) << "a printer found and not chosen gets no queue";
}

} // namespace

namespace {

// The print server's queues, and one more that stands for the printer on
// the network: as though that printer were a queue of this machine's,
// shared, and announced by the print server.
class SharingService : public PrinterService
{
public:
    cupsQueues::Queue shared;
    QList<cupsQueues::Queue> ownQueues() const override { return PrinterService::ownQueues() << shared; }
};

// Whether PrinterDiscovery reports the printer within one search.
bool finds(const PrinterService& service, const QString& name)
{
    bool found = false;
    PrinterDiscovery discovery(service);
    QObject::connect(&discovery, &PrinterDiscovery::found,
                     [&](const cupsDiscovery::Found& f) { found = found || f.name == name; });
    discovery.browse();
    eventloop::runUntil([] { return false; }, PrinterDiscovery::BrowseMs + 1000);
    return found;
}

TEST_F(NetworkPrinter, AQueueOfThisMachineAnnouncedOnTheNetworkIsNotListedAgain)
{
    SharingService service;
    service.shared.name = QStringLiteral("Foreign-Office");
    service.shared.uuid = QStringLiteral("urn:uuid:0f6f0a3c-5a7d-3b1e-4c2f-81d9e6a2b7c4");
    EXPECT_TRUE(finds(service, networkPrinter)) << "the same name is not enough";

    // The UUID the printer answers with, which a shared queue's announcement answers with.
    const cupsDiscovery::Found printer = service.discovered(networkPrinter);
    int cancel = 0;
    const QString resolved = cupsDiscovery::resolve(printer, 5000, &cancel);
    ASSERT_FALSE(resolved.isEmpty());
    service.shared.uuid = cupstest::ippAttributes(resolved).value(QStringLiteral("printer-uuid"));
    ASSERT_FALSE(service.shared.uuid.isEmpty());
    EXPECT_FALSE(finds(service, networkPrinter)) << "listed as the queue, and not again";
}

} // namespace

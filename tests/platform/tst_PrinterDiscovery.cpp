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

        EXPECT_TRUE(d.selectPrinter(networkPrinter));
        EXPECT_EQ(d.lblEtat->text(), QStringLiteral("Préparation de l'imprimante..."));
        EXPECT_FALSE(d.cmdOK->isEnabled()) << "no choosing a printer the server cannot print to yet";
        eventloop::runUntil([&] { return d.cmdOK->isEnabled(); }, PrinterDiscovery::PrepareMs + 5000);
        EXPECT_TRUE(d.cmdOK->isEnabled());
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

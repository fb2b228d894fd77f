#include "common/NoPrinter.h"
#include "common/TempFolder.h"
#include "app/cTextBox.h"
#include "app/frmMain.h"
#include "core/FileLocations.h"
#include "platform/IPrinter.h"
#include "platform/PrinterService.h"
#include "preview/frmApercu.h"
#include "system/ModalAnswers.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

} // namespace

// "Aperçu avant impression" opens the preview of the envelope as the window
// holds it, modal over the main window, and leaves the envelope as it was.
TEST(frmMainPreview, TheButtonOpensThePreviewOfTheEnvelope)
{
    TempFolder folder;
    PrinterService service;
    NoPrinter printer;
    frmMain window(FileLocations::besideProgram(folder.path()), service, printer);
    window.finishPrinterRestore();
    window.ui().cboFormat->setCurrentIndex(4);
    window.ui().txtDestinataire->setText(QStringLiteral("Madame Alice MARTIN\r\n75011 PARIS"));
    const TextBlock before = window.state().block(BlockRole::Recipient);

    bool opened = false;
    ModalAnswers::queue<frmApercu>([&](frmApercu& preview) {
        opened = true;
        EXPECT_EQ(preview.parentWidget(), &window);
        EXPECT_EQ(QApplication::activeModalWidget(), &preview);
        EXPECT_FALSE(preview.sheetImage().isNull());
    });
    window.ui().cmdApercu->click();

    EXPECT_TRUE(opened);
    ASSERT_EQ(ModalAnswers::shown<frmApercu>().size(), 1);
    EXPECT_EQ(ModalAnswers::shown<frmApercu>()[0].sheetTwips, QSize(12984, 6463));
    EXPECT_EQ(window.state().block(BlockRole::Recipient), before);
    EXPECT_EQ(window.state().format(), 4);
    window.close();
}

/*
 * Checks the main window's preview button with each modal dialog answered in advance through
 * ModalAnswers. A callback queued for a dialog type runs while that dialog is open, and shown<T>()
 * afterwards returns what each opening recorded. The first test uses NoPrinter and checks the
 * sheet size handed to the preview, and that the envelope is left as it was. The second needs a
 * CUPS test server. It reads the preview image's pixels to see which outlines are drawn as the
 * chosen position and the current printer change.
 */
#include "common/NoPrinter.h"
#include "common/CupsTestServer.h"
#include "common/TempFolder.h"
#include "app/cTextBox.h"
#include "app/frmMain.h"
#include "app/frmPosition.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "platform/IPrinter.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "preview/PreviewSheet.h"
#include "preview/frmApercu.h"
#include "system/ModalAnswers.h"

#include <QApplication>
#include <QComboBox>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// True as soon as one pixel equals color exactly, and false for an empty image. Converting to
// RGB32 first makes pixel() return comparable opaque RGB values whatever format the preview image
// uses.
bool holds(const QImage& image, QRgb color)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) == color)
                return true;
    return false;
}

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
    // Format 4 is picked so the sheet size checked below belongs to it, and the later format check
    // shows the preview kept it.
    window.ui().cboFormat->setCurrentIndex(4);
    window.ui().txtDestinataire->setText(QStringLiteral("Madame Alice MARTIN\r\n75011 PARIS"));
    const TextBlock before = window.envelope().block(BlockRole::Recipient);

    bool opened = false;
    // Queued before the click: the callback runs while the modal preview is open, which is why its
    // parent and the active modal widget can be checked from inside.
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
    EXPECT_EQ(window.envelope().block(BlockRole::Recipient), before);
    EXPECT_EQ(window.envelope().format, 4);

    // The envelope of the user's own size on a sheet of that size.
    window.envelope().customMm = QSize(176, 120);
    // Format 11 takes customMm, and the sheet is given in twips at 567 per 10 mm with integer
    // division: 176 × 567 = 99792, /10 = 9979, and 120 mm gives 6804.
    window.envelope().format = 11;
    ModalAnswers::queue<frmApercu>([](frmApercu&) {});
    window.ui().cmdApercu->click();
    ASSERT_EQ(ModalAnswers::shown<frmApercu>().size(), 2);
    EXPECT_EQ(ModalAnswers::shown<frmApercu>()[1].sheetTwips, QSize(176 * 567 / 10, 120 * 567 / 10));
    window.close();
}

// The preview outlines the shift stored for the current printer and bin, and
// the window once "Position du destinataire..." has chosen it. A shift stored
// for the PDF printer (an earlier version let one be) is not outlined: it is
// not applied.
TEST(frmMainPreview, ThePrintersShiftAndTheWindowChosenAreOutlined)
{
    // Without a usable CUPS test server the test is skipped, with the reason in its output.
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    const QString queue = QStringLiteral("Envelopes");
    TempFolder folder;
    folder.writeText(QStringLiteral("Envolo.ini"), QStringLiteral("[Défaut]\nImprimante=%1\nEnveloppe=0\n").arg(queue));
    PrinterService service;
    cPrinter printer(service);
    frmMain window(FileLocations::besideProgram(folder.path()), service, printer);
    window.finishPrinterRestore();
    ASSERT_EQ(printer.deviceName(), queue);
    EnvoloSettings settings(FileLocations::besideProgram(folder.path()));
    // The same shift is stored for both printers, each under the bin it reports, so any difference
    // between the outlines comes only from which printer is current.
    for (const QString& name : {queue, PrinterService::PdfPrinterName}) {
        ASSERT_TRUE(printer.setCurrent(name));
        int bin = 0;
        ASSERT_TRUE(printer.paperBin(bin));
        settings.setPrinterShift(name, bin, QPointF(2, -1.5));
    }
    ASSERT_TRUE(printer.setCurrent(queue));

    QList<bool> windowOutlined, inkOutlined;
    const auto look = [&](frmApercu& preview) {
        windowOutlined << holds(preview.sheetImage(), PreviewSheet::WindowColor);
        inkOutlined << holds(preview.sheetImage(), PreviewSheet::InkColor);
    };
    ModalAnswers::queue<frmApercu>(look);
    window.ui().cmdApercu->click();
    // Picks the second placement and accepts it, giving the next preview a chosen window to
    // outline.
    ModalAnswers::queue<frmPosition>([](frmPosition& d) {
        d.optPosition[1]->click();
        d.accept();
    });
    window.ui().mnuPosition->trigger();
    ModalAnswers::queue<frmApercu>(look);
    window.ui().cmdApercu->click();
    ASSERT_TRUE(printer.setCurrent(PrinterService::PdfPrinterName));
    ModalAnswers::queue<frmApercu>(look);
    window.ui().cmdApercu->click();

    // One entry per preview, in click order: there is no window before frmPosition, then one in
    // both later previews, while the ink outline goes only on the PDF printer.
    EXPECT_EQ(windowOutlined, QList<bool>({false, true, true}));
    EXPECT_EQ(inkOutlined, QList<bool>({true, true, false}));
    window.close();
}

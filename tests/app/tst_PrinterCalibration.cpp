#include "app/PrinterCalibration.h"

#include "app/cMillimetreBox.h"
#include "app/frmCalage.h"
#include "core/EnvelopeState.h"
#include "core/PaperBins.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "system/ModalAnswers.h"
#include "system/widgets/SaveFileDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "common/PrintedPage.h"
#include "common/TempFolder.h"

namespace {

// Types into a millimetre box as a user does: the old text selected, the new
// one typed over it.
void type(cMillimetreBox* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Where a ruler number lies on a printed page: the centre of its word.
std::optional<QPointF> numberAt(const printedpage::Page& page, const QString& number, double nearX, double nearY)
{
    for (const auto& line : page.lines)
        for (const auto& word : line.words)
            if (word.text == number && std::abs(word.box.center().x() - nearX) < 3
                && std::abs(word.box.center().y() - nearY) < 3)
                return word.box.center();
    return std::nullopt;
}

} // namespace

// The command on the PDF printer: a calibration page at once, the dialog, a
// page again for each "Réimprimer", and the shift kept for that printer and
// bin with OK only.
class PrinterCalibrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(printer.setCurrent(PrinterService::PdfPrinterName));
        ASSERT_TRUE(printer.paperBin(bin));
        state.setFormat(0);
        state.setLandscapeRotation(90);
    }
    void calibrate() { PrinterCalibration::calibrate(state, printer, settings, nullptr); }

    TempFolder folder;
    TempFolder programFolder;
    EnvoloSettings settings{FileLocations::besideProgram(programFolder.path())};
    PrinterService printers;
    cPrinter printer{printers};
    EnvelopeState state;
    int bin = 0;
};

TEST_F(PrinterCalibrationTest, TheShiftTypedIsCheckedOnPaperThenKept)
{
    ModalAnswers::queue<SaveFileDialog>(folder.file("first.pdf"));
    ModalAnswers::queue<SaveFileDialog>(folder.file("again.pdf"));
    ModalAnswers::queue<frmCalage>([](frmCalage& d) {
        // A decimal point is taken as the comma, and a value between two
        // half millimetres goes to the nearest.
        type(d.txtDecalageX, QStringLiteral("1.3"));
        type(d.txtDecalageY, QStringLiteral("-2,5"));
        EXPECT_EQ(d.shift(), QPointF(1.5, -2.5));
        d.cmdReimprimer->click();
        d.cmdOK->click();
    });
    calibrate();

    ASSERT_EQ(ModalAnswers::shown<frmCalage>().size(), 1);
    const frmCalage::Shown shown = ModalAnswers::shown<frmCalage>()[0];
    EXPECT_EQ(shown.title, "Calage de l'imprimante");
    EXPECT_EQ(shown.heading, "Calage de l'imprimante « Fichier PDF », bac « " + PaperBins::PaperBinName(bin)
                                 + " », enveloppe DL (110 x 220 mm)");
    EXPECT_EQ(shown.shift, QPointF());
    EXPECT_EQ(settings.printerShift(PrinterService::PdfPrinterName, bin), QPointF(1.5, -2.5));
    EXPECT_EQ(ModalAnswers::queued<SaveFileDialog>(), 0) << "a page at once and one reprinted";

    // Both pages hold the rulers at the same place: the page without shift
    // and the one with it, whose crosses alone moved.
    for (const char* name : {"first.pdf", "again.pdf"}) {
        SCOPED_TRACE(name);
        const printedpage::Page page = printedpage::read(folder.file(name));
        ASSERT_TRUE(page.ok);
        EXPECT_NEAR(page.paper.width(), 220, 0.2);
        EXPECT_TRUE(page.line("Calage de l'imprimante")) << page.text().toStdString();
        const auto across = numberAt(page, "+10", 20, 8);
        ASSERT_TRUE(across) << page.text().toStdString();
        EXPECT_NEAR(across->x(), 20, 0.2);
        const auto down = numberAt(page, "+10", 8, 20);
        ASSERT_TRUE(down);
        EXPECT_NEAR(down->y(), 20, 0.3);
    }
}

TEST_F(PrinterCalibrationTest, CancelKeepsTheStoredShift)
{
    ASSERT_EQ(settings.setPrinterShift(PrinterService::PdfPrinterName, bin, QPointF(1, -0.5)),
              EnvoloSettings::Error::None);
    ModalAnswers::queue<SaveFileDialog>(folder.file("first.pdf"));
    ModalAnswers::queue<frmCalage>([](frmCalage& d) {
        EXPECT_EQ(d.txtDecalageX->text(), QStringLiteral("1,0 mm"));
        EXPECT_EQ(d.txtDecalageY->text(), QStringLiteral("-0,5 mm"));
        type(d.txtDecalageX, QStringLiteral("7"));
        d.cmdAnnuler->click();
    });
    calibrate();
    ASSERT_EQ(ModalAnswers::shown<frmCalage>().size(), 1);
    EXPECT_EQ(ModalAnswers::shown<frmCalage>()[0].shift, QPointF(1, -0.5));
    EXPECT_EQ(settings.printerShift(PrinterService::PdfPrinterName, bin), QPointF(1, -0.5));
}

TEST_F(PrinterCalibrationTest, WithoutAFormatNothingIsPrinted)
{
    state.setFormat(-1);
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    calibrate();
    ASSERT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 1);
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>()[0].text, "Choisissez un format d'enveloppe.");
    EXPECT_TRUE(ModalAnswers::shown<SaveFileDialog>().isEmpty());
    EXPECT_TRUE(ModalAnswers::shown<frmCalage>().isEmpty());
}

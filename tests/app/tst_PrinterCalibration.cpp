#include "app/PrinterCalibration.h"

#include "app/cMillimetreBox.h"
#include "app/frmCalage.h"
#include "core/Envelope.h"
#include "core/PaperBins.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "system/ModalAnswers.h"
#include "system/widgets/SaveFileDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include "common/CupsTestServer.h"
#include "common/PrintedPage.h"
#include "common/TempFolder.h"
#include "TypeInto.h"

namespace {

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

// The calibration pages the queue's printer kept since the given time, once
// count of them have arrived; fewer when they do not come in time.
QList<printedpage::Page> calibrationPages(const QString& queue, const QDateTime& since, int count)
{
    const QDir spool(qEnvironmentVariable("ENVOLO_PRINT_SPOOL") + QLatin1Char('/') + queue);
    QList<printedpage::Page> pages;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        pages.clear();
        for (const QFileInfo& f : spool.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
            if (f.lastModified() >= since.addSecs(-1))
                if (const printedpage::Page page = printedpage::read(f.filePath());
                    page.ok && page.text().contains(QStringLiteral("Calage de l'imprimante")))
                    pages << page;
        if (pages.size() >= count)
            return pages;
        QThread::msleep(250);
    }
    return pages;
}

} // namespace

// The command on a simulated envelope printer: a calibration page at once,
// the dialog, a page again for each "Réimprimer", and the shift kept for that
// printer and bin with OK only.
class PrinterCalibrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString reason = cupstest::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        ASSERT_TRUE(printer.setCurrent(kQueue));
        ASSERT_TRUE(printer.paperBin(bin));
        state.format = 0;
        state.landscapeRotation = printer.landscapeRotation();
    }
    void calibrate() { PrinterCalibration::calibrate(state, printer, settings, nullptr); }

    // Takes DL; its printable area starts 5 mm in, where the page's corner lies.
    const QString kQueue = QStringLiteral("Envelopes");
    TempFolder programFolder;
    EnvoloSettings settings{FileLocations::besideProgram(programFolder.path())};
    PrinterService printers;
    cPrinter printer{printers};
    Envelope state;
    int bin = 0;
};

TEST_F(PrinterCalibrationTest, TheShiftTypedIsCheckedOnPaperThenKept)
{
    const QDateTime sent = QDateTime::currentDateTime();
    ModalAnswers::queue<frmCalage>([](frmCalage& d) {
        // A decimal point is taken as the comma, and a value between two
        // half millimetres goes to the nearest.
        typeInto(d.txtDecalageX, QStringLiteral("1.3"));
        typeInto(d.txtDecalageY, QStringLiteral("-2,5"));
        EXPECT_EQ(d.shift(), QPointF(1.5, -2.5));
        d.cmdReimprimer->click();
        d.cmdOK->click();
    });
    calibrate();

    ASSERT_EQ(ModalAnswers::shown<frmCalage>().size(), 1);
    const frmCalage::Shown shown = ModalAnswers::shown<frmCalage>()[0];
    EXPECT_EQ(shown.title, "Calage de l'imprimante");
    EXPECT_EQ(shown.heading, "Calage de l'imprimante « Envelopes », bac « " + PaperBins::PaperBinName(bin)
                                 + " », enveloppe DL (110 x 220 mm)");
    EXPECT_EQ(shown.shift, QPointF());
    EXPECT_EQ(settings.printerShift(kQueue, bin), QPointF(1.5, -2.5));

    // A page at once and one reprinted, both with the rulers at the same
    // place: the page without shift and the one with it, whose crosses alone
    // moved.
    // (Another test may print a calibration page on the same queue at the
    // same time: at least these two have come.)
    const QList<printedpage::Page> pages = calibrationPages(kQueue, sent, 2);
    ASSERT_GE(pages.size(), 2);
    for (const printedpage::Page& page : pages) {
        const auto across = numberAt(page, "+10", 5 + 20, 5 + 8);
        ASSERT_TRUE(across) << page.text().toStdString();
        EXPECT_NEAR(across->x(), 5 + 20, 0.2);
        const auto down = numberAt(page, "+10", 5 + 8, 5 + 20);
        ASSERT_TRUE(down);
        EXPECT_NEAR(down->y(), 5 + 20, 0.3);
    }
}

TEST_F(PrinterCalibrationTest, CancelKeepsTheStoredShift)
{
    ASSERT_EQ(settings.setPrinterShift(kQueue, bin, QPointF(1, -0.5)), EnvoloSettings::Error::None);
    ModalAnswers::queue<frmCalage>([](frmCalage& d) {
        EXPECT_EQ(d.txtDecalageX->text(), QStringLiteral("1,0 mm"));
        EXPECT_EQ(d.txtDecalageY->text(), QStringLiteral("-0,5 mm"));
        typeInto(d.txtDecalageX, QStringLiteral("7"));
        d.cmdAnnuler->click();
    });
    calibrate();
    ASSERT_EQ(ModalAnswers::shown<frmCalage>().size(), 1);
    EXPECT_EQ(ModalAnswers::shown<frmCalage>()[0].shift, QPointF(1, -0.5));
    EXPECT_EQ(settings.printerShift(kQueue, bin), QPointF(1, -0.5));
}

// A file has no feed to be off: on the PDF printer the command says so, and
// neither asks where to save nor opens its dialog.
TEST(PrinterCalibration, ThePdfPrinterIsToldWhyNot)
{
    TempFolder programFolder;
    EnvoloSettings settings{FileLocations::besideProgram(programFolder.path())};
    PrinterService printers;
    cPrinter printer{printers};
    ASSERT_TRUE(printer.setCurrent(PrinterService::PdfPrinterName));
    Envelope state;
    state.format = 0;
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    PrinterCalibration::calibrate(state, printer, settings, nullptr);
    ASSERT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 1);
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>()[0].text,
              "Un fichier PDF n'a pas de décalage à corriger : le calage ne concerne que les imprimantes.");
    EXPECT_TRUE(ModalAnswers::shown<SaveFileDialog>().isEmpty());
    EXPECT_TRUE(ModalAnswers::shown<frmCalage>().isEmpty());
    EXPECT_EQ(PrinterCalibration::unavailableReason(false), QString());
}

TEST_F(PrinterCalibrationTest, WithoutAFormatNothingIsPrinted)
{
    state.format = -1;
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    calibrate();
    ASSERT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 1);
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>()[0].text, "Choisissez un format d'enveloppe.");
    EXPECT_TRUE(ModalAnswers::shown<SaveFileDialog>().isEmpty());
    EXPECT_TRUE(ModalAnswers::shown<frmCalage>().isEmpty());

    // The user's own size: the page is laid out on a format of the list.
    state.format = 11;
    state.customMm = QSize(176, 120);
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    calibrate();
    ASSERT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 2);
    EXPECT_TRUE(ModalAnswers::shown<SystemMessageBox>()[1].text.startsWith("Le calage se fait sur l'un des onze formats"));
    EXPECT_TRUE(ModalAnswers::shown<frmCalage>().isEmpty());
}

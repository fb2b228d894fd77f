/*
 * Runs the series window through its modal loop and checks what it leaves behind. Each test queues
 * a callback that ModalAnswers hands to frmSerie when the window opens; the callback then works
 * the window's widgets and checks the list's problems, the alert label and the sheets the fixture
 * captured. The PDF printer is current, so a print job writes a file whose pages are read back.
 * Settings live beside a temporary program folder, so each test starts without Envolo.ini. Every
 * dialog the window opens is answered in advance, in the order it will appear.
 */
#include "series/frmSerie.h"

#include "core/Envelope.h"

#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "dialogs/frmMsgBox.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "series/SeriesListModel.h"
#include "series/cLabelChoice.h"
#include "system/ModalAnswers.h"
#include "system/PageDescription.h"
#include "system/widgets/SaveFileDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "common/PrintedPage.h"
#include "common/TempFolder.h"

// The series window on label sheets: the choice, the addresses checked
// against the label, the sheet's preview, the job, and the choice kept.
namespace {

// An address whose middle line is too wide both for a DL envelope and, even at the smallest size,
// for an L7163 label; it is added as the twentieth recipient, index 19.
const QString kLong = QStringLiteral("M. Bruno PETIT\r\nRésidence des Grands Chênes Centenaires, bâtiment B, escalier 4, "
                                     "porte 12, au fond de la cour à droite\r\n69003 LYON");

class SeriesLabelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QApplication::setApplicationDisplayName(QStringLiteral("Envolo"));
        // Without the PDF printer as the current one, a print job would not end in a file that the
        // test can read.
        ASSERT_TRUE(pdf.setCurrent(PrinterService::PdfPrinterName));
    }

    // The callback is queued before run because run opens the window modally and returns only once
    // it closes, so the callback runs from inside it. The single envelope has an empty recipient
    // block and a fixed sender.
    void open(std::function<void(frmSerie&)> act)
    {
        TextBlock recipient{{}, QStringLiteral("DejaVu Sans"), 12, false, false, TextBlock::Left};
        TextBlock sender{QStringLiteral("Jean Dupont\r\n35000 RENNES"), QStringLiteral("DejaVu Sans"), 9, false, false,
                         TextBlock::Left};
        frmSerie::Context context{{Envelope{recipient, sender, 0, {}, {}, 0, {}, {}}, {}},
                                  pdf,
                                  settings,
                                  QStringLiteral("Fichier PDF"),
                                  {},
                                  {},
                                  {},
                                  {}};
        // Previews are collected rather than shown, so a test can count the sheets and look inside
        // them.
        context.previewSheet = [this](const PageDescription& sheet, QWidget*) { previewed << sheet; };
        ModalAnswers::queue<frmSerie>(std::move(act));
        frmSerie::run(std::move(context), nullptr);
    }

    // Recipients are numbered from 1, from Client1 to ClientN, and each has three short lines that
    // fit a label, so problem(0) stays empty.
    static QList<SeriesRecipient> addresses(int count)
    {
        QList<SeriesRecipient> list;
        for (int i = 1; i <= count; ++i)
            list << SeriesRecipient{QStringLiteral("Client%1\r\n3 place du Marché\r\n44000 NANTES").arg(i), {}, 0};
        return list;
    }

    TempFolder folder;
    TempFolder programFolder;
    // The ini file sits beside programFolder, so it exists only once something is saved, which
    // EnvelopesOnlyWriteNothing relies on.
    EnvoloSettings settings{FileLocations::besideProgram(programFolder.path())};
    PrinterService printers;
    cPrinter pdf{printers};
    QList<PageDescription> previewed;
};

} // namespace

TEST_F(SeriesLabelsTest, OnLabelsFromTheFifthOfA14LabelSheet)
{
    const QString out = folder.file(QStringLiteral("etiquettes.pdf"));
    open([&](frmSerie& window) {
        cLabelChoice& choice = *window.fraImprimerSur;
        EXPECT_TRUE(choice.optEnveloppes->isChecked()) << "envelopes until labels are chosen";
        EXPECT_FALSE(choice.cboModele->isEnabled());
        window.addRecipients(addresses(19) << SeriesRecipient{kLong, {}, 0});
        EXPECT_TRUE(window.list().problem(19).startsWith(QStringLiteral("dépasse"))) << "too wide for a DL envelope";

        choice.optEtiquettes->setChecked(true);
        // From the fifth label, the first sheet holds 10 addresses (labels 5 to 14) and the second
        // holds the other 10, which gives the two pages checked below.
        choice.cboModele->setCurrentIndex(choice.cboModele->findText("L7163", Qt::MatchContains));
        EXPECT_EQ(choice.txtPremiere->maximum(), 14);
        choice.txtPremiere->setValue(5);
        EXPECT_TRUE(window.lblImprimante->text().contains(QStringLiteral("Planche : Avery L7163 : 14 étiquettes")));
        // Checked again against the label: flagged at the smallest size, saying by how much.
        EXPECT_TRUE(window.list().problem(19).startsWith(QStringLiteral("même en 7 points : trop large de")))
            << window.list().problem(19).toStdString();
        EXPECT_TRUE(window.list().problem(0).isEmpty());
        EXPECT_TRUE(window.lblAlerte->text().contains(QStringLiteral("sur l'étiquette")));

        // The preview: the sheet of the address under the cursor, A4 with every outline.
        window.setCurrentRow(12);
        window.cmdApercu->click();
        ASSERT_EQ(previewed.size(), 1);
        EXPECT_EQ(previewed[0].paper(), QSizeF(210, 297));
        // Four rules per label: one outline for each of the 14 labels.
        EXPECT_EQ(previewed[0].rules().size(), 14 * 4);
        bool onSecond = false;
        for (const PageDescription::Line& l : previewed[0].lines())
            onSecond = onSecond || l.text == QStringLiteral("Client13");
        EXPECT_TRUE(onSecond) << "the 13th address opens the second sheet";

        // The answers go in the order the dialogs open: the warning about the flagged address (1
        // prints anyway), then the save dialog with the path, then the closing message.
        ModalAnswers::queue<frmMsgBox>(1); // print all the same
        ModalAnswers::queue<SaveFileDialog>(out);
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        window.cmdImprimer->click();
    });
    ASSERT_EQ(printedpage::pageCount(out), 2);
    // The first address on the fifth label: first column, third row.
    const printedpage::Page page = printedpage::read(out, 1);
    const auto first = std::find_if(page.lines.begin(), page.lines.end(),
                                    [](const printedpage::Line& l) { return l.text() == QStringLiteral("Client1"); });
    ASSERT_NE(first, page.lines.end()) << page.text().toStdString();
    // The fifth label of a two-column sheet is in column 1, row 3. Its top is 15.15 + 2 × 38.1 =
    // 91.35 mm, from a 4.65 mm left edge, and it is 99.1 × 38.1 mm.
    EXPECT_TRUE(QRectF(4.65, 15.15 + 2 * 38.1, 99.1, 38.1).contains(first->box));
    const auto told = ModalAnswers::shown<SystemMessageBox>();
    ASSERT_EQ(told.size(), 1);
    // All 20 are saved, the flagged one included, because the warning was answered with "print all
    // the same".
    EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("20 étiquettes enregistrées"))) << told[0].text.toStdString();
    // Kept for the next series, and for envolo-serie.
    const EnvoloSettings::LabelKeys kept = settings.labelSheet();
    EXPECT_EQ(kept.model, QStringLiteral("L7163"));
    // The stamp is kept as the text "False" because chkTampon was never checked.
    EXPECT_EQ(kept.stamp, QStringLiteral("False"));
}

// The user's own sheet: its dimensions in fields shown only for it, a sheet
// that does not fit on A4 said at once and not printed, and the dimensions
// kept in Envolo.ini.
TEST_F(SeriesLabelsTest, TheUsersOwnSheet)
{
    open([&](frmSerie& window) {
        cLabelChoice& choice = *window.fraImprimerSur;
        choice.optEtiquettes->setChecked(true);
        EXPECT_TRUE(choice.fraPersonnalisee->isHidden());
        choice.cboModele->setCurrentIndex(choice.cboModele->count() - 1);
        EXPECT_EQ(choice.cboModele->currentText(), QStringLiteral("Personnalisée"));
        EXPECT_FALSE(choice.fraPersonnalisee->isHidden());
        choice.txtColonnes->setValue(2);
        choice.txtLignes->setValue(5);
        const double dims[] = {100, 55, 10, 5, 100, 55};
        for (int i = 0; i < 6; ++i)
            choice.txtDimensions[i]->setValue(dims[i]);
        // 2 columns × 5 rows gives 10 labels, the limit for the first label.
        EXPECT_EQ(choice.txtPremiere->maximum(), 10);
        EXPECT_TRUE(choice.lblPersonnalisee->text().isEmpty());
        // Two columns of 100 mm starting 20 mm in need more than A4's 210 mm; starting 5 mm in,
        // they need 205 mm.
        choice.txtDimensions[3]->setValue(20); // the second column now runs off the paper
        EXPECT_FALSE(choice.lblPersonnalisee->text().isEmpty());
        window.addRecipients(addresses(2));
        // Only this box is answered: the sheet does not fit, so printing stops before any save
        // dialog.
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        window.cmdImprimer->click();
        // This is set back to a fitting value before the window closes, so the stored sheet has
        // leftMm 5, as checked below.
        choice.txtDimensions[3]->setValue(5);

        // Every field a person reaches has a name a screen reader says.
        for (QWidget* w : std::initializer_list<QWidget*>{choice.optEnveloppes, choice.optEtiquettes, choice.cboModele,
                                                          choice.txtPremiere, choice.chkTampon, choice.txtColonnes,
                                                          choice.txtLignes, choice.txtDimensions[0],
                                                          choice.txtDimensions[5]}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_TRUE(a);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
        }
    });
    const auto told = ModalAnswers::shown<SystemMessageBox>();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("ne font pas une planche A4")));
    const auto own = LabelModels::custom(settings);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->count(), 10);
    EXPECT_DOUBLE_EQ(own->leftMm, 5);
    EXPECT_EQ(settings.labelSheet().model, LabelModel::CustomName);
}

// A label width counts once typed in full: "2" on the way to "20" (or "6"
// on the way to "60") checks no address against it.
TEST_F(SeriesLabelsTest, AWidthIsCheckedOnceTyped)
{
    open([&](frmSerie& window) {
        cLabelChoice& choice = *window.fraImprimerSur;
        choice.optEtiquettes->setChecked(true);
        choice.cboModele->setCurrentIndex(choice.cboModele->count() - 1);
        window.addRecipients(addresses(3));
        ASSERT_TRUE(window.lblAlerte->text().isEmpty()) << window.lblAlerte->text().toStdString();
        QDoubleSpinBox* width = choice.txtDimensions[0];
        width->setFocus();
        width->selectAll();
        // Only "2" has been typed; the width counts once editing ends with Return.
        QTest::keyClicks(width, QStringLiteral("2"));
        EXPECT_TRUE(window.lblAlerte->text().isEmpty()) << "checked against a width half typed";
        QTest::keyClick(width, Qt::Key_Return);
        EXPECT_TRUE(window.lblAlerte->text().contains(QStringLiteral("3 adresses cochées ne tiennent pas")))
            << window.lblAlerte->text().toStdString();
    });
}

// A window that never went near labels leaves Envolo.ini as it was.
TEST_F(SeriesLabelsTest, EnvelopesOnlyWriteNothing)
{
    // No label control is touched, so nothing should be saved.
    open([](frmSerie& window) { window.addRecipients(addresses(1)); });
    EXPECT_FALSE(QFile::exists(programFolder.file("Envolo.ini")));
}

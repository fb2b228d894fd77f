/*
 * Tests the series window, which gathers recipients from CSV and vCard files into a checked list,
 * flags addresses that do not fit or break the postal norm, corrects them, and prints one envelope
 * per checked address into a single PDF. Each test opens the window through frmSerie::run with a
 * queued action that plays the user's part; ModalAnswers supplies in advance the answers to every
 * file dialog, column dialog and message box the window raises, and records what each one showed.
 * The fixture selects the PDF printer and writes a three-person CSV, and addCsv drives the column
 * dialog so that each test starts from the same three-line addresses. Later tests cover faulty
 * sources, cancelling long reads and checks, and checking against the CP.dat postal code index.
 */
#include "series/frmSerie.h"
#include "core/PostalCodeIndex.h"

#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "dialogs/frmMsgBox.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "series/SeriesListModel.h"
#include "series/cCsvColumns.h"
#include "system/ModalAnswers.h"
#include "system/widgets/OpenFileDialog.h"
#include "system/widgets/SaveFileDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QTableWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/PrintedPage.h"
#include "common/TempFolder.h"
#include "common/TestData.h"

namespace {

// Three people of a spreadsheet saved as CSV, the town before the postal
// code; the second one's street is far too long for a DL envelope.
const QByteArray kCsv = "Nom;Rue;Ville;Code postal\r\n"
                        "Mme Alice MARTIN;12 rue des Lilas;PARIS;75011\r\n"
                        "M. Bruno PETIT;"
                        "Résidence des Grands Chênes Centenaires, bâtiment B, escalier 4, porte 12, "
                        "au fond de la cour à droite;LYON;69003\r\n"
                        "Claire DURAND;3 place du Marché;NANTES;44000\r\n";

class SeriesWindowTest : public ::testing::Test
{
protected:
    // The display name is set so that the message texts that use the application name, such as «
    // qu'Envolo ne remplace pas », come out the same on every run.
    void SetUp() override
    {
        QApplication::setApplicationDisplayName(QStringLiteral("Envolo"));
        // Every test prints to the PDF printer, so its output can be read back page by page.
        ASSERT_TRUE(pdf.setCurrent(PrinterService::PdfPrinterName));
        folder.write(QStringLiteral("adresses.csv"), kCsv);
    }

    frmSerie::Context context()
    {
        TextBlock recipient{{}, QStringLiteral("DejaVu Sans"), 12, false, false, TextBlock::Left};
        TextBlock sender{QStringLiteral("Jean Dupont\r\n1 rue Haute\r\n35000 RENNES"), QStringLiteral("DejaVu Sans"),
                         9, false, false, TextBlock::Left};
        // The settings object passed here is the one the column test reads back, so what the
        // window remembers can be checked after it closes.
        return {{Envelope{recipient, sender, 0, {}, {}, 0, {}, {}}, {}}, pdf, settings, QStringLiteral("Fichier PDF"), {}, {},
                {}, {}};
    }
    // Opens the window; act does what a person would in it.
    void open(std::function<void(frmSerie&)> act)
    {
        // The action is queued before run(), because run() shows the window modally and runs the
        // action while it is open.
        ModalAnswers::queue<frmSerie>(std::move(act));
        frmSerie::run(context(), nullptr);
    }
    // The CSV file added, its postal code put before the town on line 3.
    void addCsv(frmSerie& window)
    {
        // Both answers are queued before the click: the file to open, then the handler for the
        // column dialog that follows.
        ModalAnswers::queue<OpenFileDialog>(folder.file(QStringLiteral("adresses.csv")));
        ModalAnswers::queue<cCsvColumns>([](cCsvColumns& columns) {
            columns.setLineOf(0, 1);
            columns.setLineOf(1, 2);
            columns.setLineOf(3, 3);
            columns.setLineOf(2, 3);
            columns.moveColumn(3, -1); // the postal code before the town
            // What a screen reader reads: the table's name, each row's line
            // in its cell, each list named after its column.
            auto* grid = columns.findChild<QTableWidget*>(QStringLiteral("grdColonnes"));
            ASSERT_TRUE(grid);
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
            ASSERT_TRUE(table && table->tableInterface());
            EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Colonnes du fichier"));
            const auto rows = grid->findItems(QStringLiteral("Code postal"), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            // Column 2 of the grid holds each file column's line choice.
            QAccessibleInterface* cell = table->tableInterface()->cellAt(rows[0]->row(), 2);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Ligne 3"));
            EXPECT_EQ(grid->cellWidget(rows[0]->row(), 2)->accessibleName(), QStringLiteral("Ligne de la colonne Code postal"));
            columns.accept();
        });
        window.cmdCsv->click();
    }

    TempFolder folder;
    TempFolder programFolder;
    EnvoloSettings settings{FileLocations::besideProgram(programFolder.path())};
    PrinterService printers;
    cPrinter pdf{printers};
};

TEST_F(SeriesWindowTest, ACsvFileIsListedCheckedWithItsUnfitAddressFlagged)
{
    open([this](frmSerie& window) {
        EXPECT_FALSE(window.cmdImprimer->isEnabled()) << "nothing to print yet";
        addCsv(window);
        SeriesListModel& list = window.list();
        ASSERT_EQ(list.rowCount(), 3);
        EXPECT_EQ(list.recipient(0).text, QStringLiteral("Mme Alice MARTIN\r\n12 rue des Lilas\r\n75011 PARIS"));
        // Every address that is read starts checked.
        EXPECT_EQ(list.checkedCount(), 3);
        EXPECT_EQ(window.lblNombre->text(), QStringLiteral("3 destinataires, 3 à imprimer."));
        EXPECT_TRUE(list.problem(0).isEmpty());
        // Only the second address, with the long street, is flagged, and that one flag is enough
        // to show the alert.
        EXPECT_FALSE(list.problem(1).isEmpty()) << "the long street does not fit a DL envelope";
        EXPECT_FALSE(window.lblAlerte->isHidden());

        list.setChecked(1, false);
        EXPECT_EQ(window.lblNombre->text(), QStringLiteral("3 destinataires, 2 à imprimer."));
        EXPECT_TRUE(window.lblAlerte->isHidden()) << "the flagged address is no longer checked";
    });
    // The columns chosen are offered again for a file with the same titles.
    const auto shown = ModalAnswers::shown<cCsvColumns>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].columns, QStringList({"Nom", "Rue", "Ville", "Code postal"}));
    EXPECT_EQ(settings.seriesColumns().columns, QStringLiteral("0;1;3 2"));
}

TEST_F(SeriesWindowTest, PrintsOnePagePerCheckedAddressInOneDocument)
{
    const QString out = folder.file(QStringLiteral("serie.pdf"));
    open([&](frmSerie& window) {
        addCsv(window);
        window.list().setChecked(1, false);
        // Unchecking the second person leaves two addresses, so two pages are expected.
        ModalAnswers::queue<SaveFileDialog>(out);
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        window.cmdImprimer->click();
        // The progress bar is hidden again once printing is over.
        EXPECT_TRUE(window.prgSerie->isHidden());
    });
    ASSERT_EQ(printedpage::pageCount(out), 2);
    EXPECT_TRUE(printedpage::read(out, 1).line(QStringLiteral("MARTIN")));
    EXPECT_TRUE(printedpage::read(out, 2).line(QStringLiteral("DURAND")));
    // The sender's name is looked for on the last page, not only on the first.
    EXPECT_TRUE(printedpage::read(out, 2).line(QStringLiteral("Dupont"))) << "the sender stamp on every page";
    const auto told = ModalAnswers::shown<SystemMessageBox>();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("2 enveloppes enregistrées"))) << told[0].text.toStdString();
}

// The document may not take the place of the file its addresses came from:
// the save dialog says so and opens again.
TEST_F(SeriesWindowTest, TheDocumentNeverReplacesItsSource)
{
    const QString source = folder.file(QStringLiteral("adresses.csv"));
    open([&](frmSerie& window) {
        addCsv(window);
        window.list().setChecked(1, false);
        // The source CSV is chosen as the output; the message box is answered, and the empty
        // answer to the reopened save dialog ends the print.
        ModalAnswers::queue<SaveFileDialog>(source);
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        ModalAnswers::queue<SaveFileDialog>(QString());
        window.cmdImprimer->click();
    });
    const auto told = ModalAnswers::shown<SystemMessageBox>();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].text, QStringLiteral("Le fichier « %1 » est la source des adresses, qu'Envolo ne remplace pas "
                                           "par un document.\nChoisissez un autre fichier.")
                                .arg(source));
    // The source bytes compared unchanged prove that nothing was written over them.
    EXPECT_EQ(folder.read(QStringLiteral("adresses.csv")), kCsv);
}

TEST_F(SeriesWindowTest, AnUnfitAddressIsConfirmedAndCancellingPrintsNothing)
{
    const QString out = folder.file(QStringLiteral("serie.pdf"));
    open([&](frmSerie& window) {
        addCsv(window);
        // "Non" to printing an address that does not fit: nothing is asked or printed.
        ModalAnswers::queue<frmMsgBox>(2);
        window.cmdImprimer->click();
        // After "Non" the save dialog must not have been shown at all.
        EXPECT_EQ(ModalAnswers::shown<SaveFileDialog>().size(), 0);

        // "Oui", then Annuler while the pages are made.
        ModalAnswers::queue<frmMsgBox>(1);
        ModalAnswers::queue<SaveFileDialog>(out);
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        // The zero-delay timer fires only once printing lets the event loop run, so Annuler is
        // clicked while the pages are being made.
        QTimer::singleShot(0, window.cmdAnnuler, &QPushButton::click);
        window.cmdImprimer->click();
    });
    // A cancelled print must leave no output file behind.
    EXPECT_FALSE(QFile::exists(out));
    const auto told = ModalAnswers::shown<SystemMessageBox>();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].text, QStringLiteral("Impression annulée : aucune enveloppe n'a été envoyée."));
}

TEST_F(SeriesWindowTest, ASourceWithAFaultIsToldWithItsLineAndAddsNothing)
{
    folder.write(QStringLiteral("cassé.csv"), "Nom;Ville\r\nAlice;PARIS\r\n\"Bruno;LYON\r\n");
    // This card has a name but no ADR line, so it has no postal address to add.
    folder.write(QStringLiteral("vide.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Sans Adresse\r\nEND:VCARD\r\n");
    folder.write(QStringLiteral("carte.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Alice Martin\r\n"
                                             "ADR:;;12 rue des Lilas;Paris;;75011;France\r\nEND:VCARD\r\n");
    open([&](frmSerie& window) {
        ModalAnswers::queue<OpenFileDialog>(folder.file(QStringLiteral("cassé.csv")));
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        window.cmdCsv->click();
        ModalAnswers::queue<OpenFileDialog>(folder.file(QStringLiteral("vide.vcf")));
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        window.cmdVCard->click();
        // Neither faulty source adds a row.
        EXPECT_EQ(window.list().rowCount(), 0);

        // A vCard file picked through the CSV button is read as one.
        ModalAnswers::queue<OpenFileDialog>(folder.file(QStringLiteral("carte.vcf")));
        // No column dialog is queued: the vCard content picked through the CSV button is read
        // without one, which the count of cCsvColumns shown checks below.
        window.cmdCsv->click();
        ASSERT_EQ(window.list().rowCount(), 1);
        EXPECT_EQ(window.list().recipient(0).text, QStringLiteral("Alice Martin\r\n12 rue des Lilas\r\n75011 Paris"));
    });
    EXPECT_EQ(ModalAnswers::shown<cCsvColumns>().size(), 0);
    const auto told = ModalAnswers::shown<SystemMessageBox>();
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("ligne 3"))) << told[0].text.toStdString();
    // The card without an address is reported by its position and its name.
    EXPECT_EQ(told[1].text, QStringLiteral("1 entrée sans adresse postale laissée de côté : fiche 1 (Sans Adresse)."));
}

// A large file is read away from the window, and its addresses checked
// with the progress bar moving; "Annuler" stops either, and adds nothing.
TEST_F(SeriesWindowTest, ReadingAndAddingManyAddressesCanBeCancelled)
{
    QByteArray cards;
    // 20000 cards make both the reading and the checking last long enough for the watcher to catch
    // each stage.
    for (int i = 0; i < 20000; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Alice Martin " + QByteArray::number(i)
                 + "\r\nADR:;;12 rue des Lilas;Paris;;75011;\r\nEND:VCARD\r\n";
    folder.write(QStringLiteral("cartes.vcf"), cards);
    const struct
    {
        const char* when;
        bool whileAdding; // else while the file is read
        QString told;
    } cases[] = {
        {"while the file is read", false, QStringLiteral("Lecture annulée : aucune adresse n'a été ajoutée.")},
        {"while the addresses are checked", true, QStringLiteral("Ajout annulé : aucune adresse n'a été ajoutée.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        open([&](frmSerie& window) {
            bool sawBusy = false;
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                // A bar with a positive maximum and a positive value means addresses are being
                // added; otherwise the file is still being read.
                const bool adding = window.prgSerie->maximum() > 0 && window.prgSerie->value() > 0;
                if (window.prgSerie->isVisible() && adding == c.whileAdding) {
                    // The greyed CSV button and the visible Annuler are recorded at the moment of
                    // cancelling, because both revert once the work stops.
                    sawBusy = !window.cmdCsv->isEnabled() && window.cmdAnnuler->isVisible();
                    window.cmdAnnuler->click();
                    watcher.stop();
                }
            });
            // With a zero interval the timer fires each time the event loop is idle, which happens
            // throughout the read and the check.
            watcher.start(0);
            ModalAnswers::queue<OpenFileDialog>(folder.file(QStringLiteral("cartes.vcf")));
            ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
            window.cmdVCard->click();
            EXPECT_TRUE(sawBusy) << "the sources were not greyed with Annuler shown";
            EXPECT_EQ(window.list().rowCount(), 0);
            EXPECT_TRUE(window.cmdCsv->isEnabled());
        });
        const auto told = ModalAnswers::shown<SystemMessageBox>();
        ASSERT_FALSE(told.isEmpty());
        // The last message is compared, the one raised by this case's cancel.
        EXPECT_EQ(told.last().text, c.told);
    }

    // Left alone, all of them are added.
    open([&](frmSerie& window) {
        ModalAnswers::queue<OpenFileDialog>(folder.file(QStringLiteral("cartes.vcf")));
        // No message box is queued, and all 20000 cards must be added without one.
        window.cmdVCard->click();
        EXPECT_EQ(window.list().rowCount(), 20000);
    });
}

} // namespace

// Every address is checked against the postal norm and CP.dat: the list
// flags those with findings, reason first; "Corriger les adresses" corrects
// the checked ones it can, and only those.
TEST_F(SeriesWindowTest, AddressesOffTheNormAreFlaggedAndCorrectedWhenChecked)
{
    // The postal code index is opened from the built test data and passed to the window through
    // the context.
    dbResult<std::shared_ptr<PostalCodeIndex>> towns = PostalCodeIndex::open(testdata::built(QStringLiteral("CP.dat")));
    ASSERT_TRUE(towns) << towns.error().message.toStdString();
    frmSerie::Context c = context();
    c.towns = towns.value();
    ModalAnswers::queue<frmSerie>([](frmSerie& window) {
        // Each recipient is given with its origin, which must survive corrections unchanged.
        window.addRecipients({{QStringLiteral("Alice Martin\r\n12, rue des Lilas\r\n35000 Saint-Malo"), QStringLiteral("ligne 2")},
                              {QStringLiteral("Bruno Petit\r\n3 place du Marche\r\n75011 PARIS"), QStringLiteral("ligne 3")},
                              {QStringLiteral("Claire Roux\r\n35400 RENNES"), QStringLiteral("ligne 4")},
                              {QStringLiteral("Denis Morel\r\n8 rue Neuve\r\n50110 TOURLAVILLE\r\nFrance"), QStringLiteral("ligne 5")}});
        SeriesListModel& list = window.list();
        ASSERT_EQ(list.rowCount(), 4);
        // Named for screen readers, the list and the progress alike.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(window.lisDestinataires)->text(QAccessible::Name),
                  QStringLiteral("Destinataires de la série"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(window.prgSerie)->text(QAccessible::Name),
                  QStringLiteral("Avancement de la série"));
        // A flagged row reads name, then the reason, then the remaining lines joined with commas,
        // with dashes between the three parts.
        EXPECT_EQ(list.data(list.index(0), Qt::DisplayRole).toString(),
                  QStringLiteral("Alice Martin — Norme postale : SAINT MALO n'a pas le code 35000 : son code est 35400. — "
                                 "12, rue des Lilas, 35000 Saint-Malo"));
        EXPECT_TRUE(list.findings(1).isEmpty());
        EXPECT_EQ(list.findings(2), QStringList{"RENNES n'a pas le code 35400 : ses codes sont 35000, 35200, 35700."});
        EXPECT_EQ(window.lblAlerte->text(),
                  QStringLiteral("3 adresses cochées s'écartent de la norme postale (signalées dans la liste)."));
        EXPECT_TRUE(window.cmdCorriger->isEnabled());

        // Only checked addresses are corrected; a town of several codes is left as it is.
        list.setChecked(3, false);
        window.cmdCorriger->click();
        // The writing is corrected; a code that exists is never replaced.
        EXPECT_EQ(list.recipient(0).text, QStringLiteral("Alice Martin\r\n12 RUE DES LILAS\r\n35000 SAINT MALO"));
        EXPECT_EQ(list.recipient(0).origin, QStringLiteral("ligne 2"));
        EXPECT_EQ(list.findings(0), QStringList{"SAINT MALO n'a pas le code 35000 : son code est 35400."});
        // RENNES has several codes, so its code is not changed.
        EXPECT_EQ(list.recipient(2).text, QStringLiteral("Claire Roux\r\n35400 RENNES"));
        EXPECT_EQ(list.recipient(3).text, QStringLiteral("Denis Morel\r\n8 rue Neuve\r\n50110 TOURLAVILLE\r\nFrance"));
        EXPECT_FALSE(window.cmdCorriger->isEnabled()) << "nothing left that can be corrected among the checked";
        list.setChecked(3, true);
        window.cmdCorriger->click();
        // The town moves to its own line under the code's town, and the France line is dropped.
        EXPECT_EQ(list.recipient(3).text, QStringLiteral("Denis Morel\r\n8 rue Neuve\r\nTOURLAVILLE\r\n50110 CHERBOURG EN COTENTIN"));
        // The last correction can be taken back, once.
        ASSERT_TRUE(window.cmdAnnulerCorrection->isEnabled());
        // Undo takes back only the last correction: Denis is restored, while Alice's earlier
        // correction stays.
        window.cmdAnnulerCorrection->click();
        EXPECT_EQ(list.recipient(3).text, QStringLiteral("Denis Morel\r\n8 rue Neuve\r\n50110 TOURLAVILLE\r\nFrance"));
        EXPECT_EQ(list.recipient(0).text, QStringLiteral("Alice Martin\r\n12 RUE DES LILAS\r\n35000 SAINT MALO"));
        EXPECT_FALSE(window.cmdAnnulerCorrection->isEnabled());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window.cmdCorriger);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button);
        EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Corriger les adresses"));
    });
    // The action was queued above for this run, which uses the context holding the town index.
    frmSerie::run(c, nullptr);
}

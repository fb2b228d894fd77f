/*
 * Tests cPrintDlg, which keeps a print-dialog record with device-mode and device-names blocks and
 * shows PrintSetupDialog for setup or printing. The plain tests need no server: they check the
 * record's starting values, which flag or field bit each property writes, and that each
 * device-mode write swaps in a new block. PrintDlgCups tests compare the dialog with the test CUPS
 * server's queues, and skip when the server cannot be used. Each dialog is answered through
 * ModalAnswers, so a test queues its answer before calling ShowSetup or ShowPrint, and reads
 * shown<PrintSetupDialog>() afterwards for what each opening displayed.
 */
#include "platform/widgets/cPrintDlg.h"
#include "platform/PrinterService.h"

#include "platform/widgets/PrintSetupDialog.h"
#include "system/ModalAnswers.h"
#include "system/printerInfo.h"
#include "system/printing.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "common/CupsTestServer.h"
#include "common/QtPrint.h"

// Its own namespace: the namespaces this file opens stay in it.
namespace cPrintDlgTests {

using namespace mPrintDlg;

namespace {

// A dialog object with a printer service of its own, as each window hands it one.
struct TestPrintDlg : PrinterService, cPrintDlg
{
    // PrinterService is the first base, so it is built before cPrintDlg's constructor gets a
    // reference to it. With the bases in the other order, cPrintDlg would be handed a service that
    // does not exist yet.
    TestPrintDlg() : cPrintDlg(static_cast<const PrinterService&>(*this)) {}
};

using PrintDlgTest = ::testing::Test;

// Fixture for tests that need the test CUPS server. It copies the server's queues and default
// queue before each test.
class PrintDlgCups : public PrintDlgTest
{
protected:
    // GTEST_SKIP here skips the test body, so no test reads the queues when the server cannot be
    // used.
    void SetUp() override
    {
        const QString reason = cupstest::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        // Read again for each test, so expectations follow the server's queues and default as they
        // are when that test runs.
        queues = cupstest::queues();
        defaultQueue = cupstest::defaultQueue();
    }
    // Names in cupstest's order, which the dialog's printer list is expected to follow before the
    // PDF printer.
    QStringList queueNames() const
    {
        QStringList names;
        for (const auto& q : queues)
            names << q.name;
        return names;
    }
    QList<cupstest::Queue> queues;
    QString defaultQueue;
};

// The bin codes of a queue's paper sources, in its order, as its device tells them.
QList<int> binCodes(const cupstest::Queue& q)
{
    // The whole source list goes with each source because binCodeForSource takes it too. The codes
    // keep the device's order, so codes.last() is the bin of the last source the dialog lists.
    const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
    QList<int> codes;
    for (const QString& s : device.sources)
        codes << printing::binCodeForSource(s, device.sources);
    return codes;
}

// ErrCodeDlg returns the code and fills the message. Passing null for the code gives only the
// message.
QString errorMessage(const cPrintDlg& dlg, qint32* code = nullptr)
{
    QString message;
    const qint32 c = dlg.ErrCodeDlg(message);
    if (code)
        *code = c;
    return message;
}

} // namespace

TEST_F(PrintDlgTest, AfterCreationTheObjectHoldsNoChoiceYet)
{
    TestPrintDlg dlg;
    // The record's size and starting flags are fixed values that the object is held to.
    EXPECT_EQ(dlg.record().structSize, 66u);
    EXPECT_EQ(dlg.record().flags, 0x40180u);
    EXPECT_EQ(dlg.PrinterName(), QString());
    EXPECT_EQ(dlg.DefaultSource(), 0);
    // Nothing is chosen yet, so the device mode equals a default-built record and no device
    // context has been made.
    EXPECT_EQ(dlg.devMode(), DevModeRecord());
    EXPECT_FALSE(dlg.CopiesAndCollateByApp());
    EXPECT_EQ(dlg.hdc(), 0);
}

TEST_F(PrintDlgTest, DeviceModePropertiesSetTheirBitAndRenewTheBlock)
{
    using Field = std::function<void(cPrintDlg&)>;
    using Read = std::function<qint32(const cPrintDlg&)>;
    // One row per device-mode property: a setter call, a getter, the DM_ bit the setter should
    // set, and the value read back.
    const struct
    {
        const char* name;
        Field write;
        Read read;
        quint32 bit;
        qint32 expected;
    } cases[] = {
        {"PrintQuality", [](cPrintDlg& d) { d.setPrintQuality(600); }, [](const cPrintDlg& d) { return d.PrintQuality(); }, DM_PRINTQUALITY, 600},
        {"PaperSize", [](cPrintDlg& d) { d.setPaperSize(27); }, [](const cPrintDlg& d) { return qint32(d.PaperSize()); }, DM_PAPERSIZE, 27},
        {"PaperWidth", [](cPrintDlg& d) { d.setPaperWidth(1100); }, [](const cPrintDlg& d) { return qint32(d.PaperWidth()); }, DM_PAPERWIDTH, 1100},
        {"PaperLength", [](cPrintDlg& d) { d.setPaperLength(2200); }, [](const cPrintDlg& d) { return qint32(d.PaperLength()); }, DM_PAPERLENGTH, 2200},
        {"ColorMode", [](cPrintDlg& d) { d.setColorMode(2); }, [](const cPrintDlg& d) { return qint32(d.ColorMode()); }, DM_COLOR, 2},
        {"Orientation", [](cPrintDlg& d) { d.setOrientation(2); }, [](const cPrintDlg& d) { return qint32(d.Orientation()); }, DM_ORIENTATION, 2},
        {"PrintScale", [](cPrintDlg& d) { d.setPrintScale(75); }, [](const cPrintDlg& d) { return qint32(d.PrintScale()); }, DM_SCALE, 75},
        {"DefaultSource", [](cPrintDlg& d) { d.setDefaultSource(260); }, [](const cPrintDlg& d) { return qint32(d.DefaultSource()); }, DM_DEFAULTSOURCE, 260},
        {"Copies", [](cPrintDlg& d) { d.setCopies(4); }, [](const cPrintDlg& d) { return qint32(d.Copies()); }, DM_COPIES, 4},
        {"Collate", [](cPrintDlg& d) { d.setCollate(true); }, [](const cPrintDlg& d) { return qint32(d.devMode().collate); }, DM_COLLATE, 1},
    };
    // Each case uses a new object, so the fields mask starts empty and afterwards holds only the
    // bit of the property written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPrintDlg dlg;
        // The block pointer is kept so the next checks can show that a write replaces the block
        // rather than editing it in place.
        const auto before = dlg.record().hDevMode;
        c.write(dlg);
        EXPECT_EQ(c.read(dlg), c.expected);
        EXPECT_EQ(dlg.devMode().fields, c.bit) << "only the written field's bit";
        ASSERT_TRUE(dlg.record().hDevMode);
        EXPECT_NE(dlg.record().hDevMode, before) << "a fresh block";
        // The new block holds the same contents that devMode() reports.
        EXPECT_EQ(*dlg.record().hDevMode, dlg.devMode());
    }
}

TEST_F(PrintDlgTest, FlagPropertiesAndPrintRange)
{
    const struct
    {
        const char* name;
        void (cPrintDlg::*write)(bool);
        bool (cPrintDlg::*read)() const;
        quint32 flag;
    } flags[] = {
        {"NoWarning", &cPrintDlg::setNoWarning, &cPrintDlg::NoWarning, PD_NOWARNING},
        {"PrintToFile", &cPrintDlg::setPrintToFile, &cPrintDlg::PrintToFile, PD_PRINTTOFILE},
        {"DisablePages", &cPrintDlg::setDisablePages, &cPrintDlg::DisablePages, PD_NOPAGENUMS},
        {"DisableSelection", &cPrintDlg::setDisableSelection, &cPrintDlg::DisableSelection, PD_NOSELECTION},
        {"DisablePrintToFile", &cPrintDlg::setDisablePrintToFile, &cPrintDlg::DisablePrintToFile, PD_DISABLEPRINTTOFILE},
    };
    TestPrintDlg dlg;
    for (const auto& f : flags) {
        SCOPED_TRACE(f.name);
        // Taken before each write, so the checks show that setting and clearing touch only this
        // flag and leave every other bit as it was.
        const quint32 others = dlg.record().flags & ~f.flag;
        (dlg.*f.write)(true);
        EXPECT_TRUE((dlg.*f.read)());
        EXPECT_EQ(dlg.record().flags, others | f.flag);
        (dlg.*f.write)(false);
        EXPECT_FALSE((dlg.*f.read)());
        EXPECT_EQ(dlg.record().flags, others);
    }

    // Range 0 clears both bits and 1 sets only PD_PAGENUMS. Range 2 sets PD_SELECTION and keeps
    // PD_PAGENUMS, so going back from 2 to 1 clears only PD_SELECTION.
    const quint32 both = PD_PAGENUMS | PD_SELECTION;
    dlg.setPrintRange(1);
    EXPECT_EQ(dlg.PrintRange(), 1);
    EXPECT_EQ(dlg.record().flags & both, PD_PAGENUMS);
    dlg.setPrintRange(2);
    EXPECT_EQ(dlg.PrintRange(), 2);
    EXPECT_EQ(dlg.record().flags & both, both) << "the selection leaves the page numbers set";
    dlg.setPrintRange(1);
    EXPECT_EQ(dlg.record().flags & both, PD_PAGENUMS);
    dlg.setPrintRange(0);
    EXPECT_EQ(dlg.PrintRange(), 0);
    EXPECT_EQ(dlg.record().flags & both, 0u);
}

TEST_F(PrintDlgTest, CopiesAndCollateGoWhereTheProgramSays)
{
    TestPrintDlg dlg;
    // By default the device mode carries copies and collate, so the flag is set at creation.
    EXPECT_TRUE(dlg.record().flags & PD_USEDEVMODECOPIESANDCOLLATE);
    dlg.setCopiesAndCollateByApp(true);
    EXPECT_TRUE(dlg.CopiesAndCollateByApp());
    EXPECT_FALSE(dlg.record().flags & PD_USEDEVMODECOPIESANDCOLLATE);

    // Made by the program: the record's copies and its collate flag; the device mode is left alone.
    const auto block = dlg.record().hDevMode;
    dlg.setCopies(3);
    EXPECT_EQ(dlg.record().nCopies, 3);
    // Copies() reads the record's count only while PD_COLLATE is set. Until then it reads the
    // device mode, which holds 0 here.
    EXPECT_EQ(dlg.Copies(), 0) << "without the collate flag, copies read from the device mode";
    dlg.setCollate(true);
    EXPECT_TRUE(dlg.record().flags & PD_COLLATE);
    EXPECT_TRUE(dlg.Collate());
    EXPECT_EQ(dlg.Copies(), 3);
    EXPECT_EQ(dlg.devMode().fields, 0u);
    EXPECT_EQ(dlg.record().hDevMode, block);
    dlg.setCollate(false);
    EXPECT_FALSE(dlg.Collate());

    dlg.setCopiesAndCollateByApp(false);
    EXPECT_TRUE(dlg.record().flags & PD_USEDEVMODECOPIESANDCOLLATE);
}

TEST_F(PrintDlgTest, PrinterNameIsKeptWholeAndNamesTheDialogsPrinter)
{
    TestPrintDlg dlg;
    const QString longName = QStringLiteral("Bureau_Etage-2_HP_LaserJet_Pro_MFP_M428fdw_Recto_Verso");
    ASSERT_GT(longName.size(), 32);
    dlg.setPrinterName(longName);
    EXPECT_EQ(dlg.PrinterName(), longName);
    ASSERT_TRUE(dlg.record().hDevNames);
    // The name is stored whole in the device-names block. The driver and output fields are fixed
    // strings of blanks, and the default flag is 0.
    EXPECT_EQ(*dlg.record().hDevNames,
              (DevNamesRecord{QStringLiteral("        "), longName, QStringLiteral("     "), 0}));

    // The name is cut at the first NUL, so "Envelopes" followed by NUL and "rest" is kept as
    // "Envelopes".
    dlg.setPrinterName(QStringLiteral("Envelopes") + QChar(0) + QStringLiteral("rest"));
    EXPECT_EQ(dlg.PrinterName(), QStringLiteral("Envelopes"));
}

TEST_F(PrintDlgTest, ErrorCodesAndTheirMessages)
{
    // No CUPS server to ask: the PDF printer is still installed, and the default.
    qint32 atCreation = -1;
    QString device;
    // CUPS_SERVER is pointed at port 1 on this machine, where the test expects no server. The
    // object must still come up with the PDF printer as its device.
    cupstest::withCupsEnvironment({{"CUPS_SERVER", "127.0.0.1:1"}}, [&] {
        TestPrintDlg dlg;
        errorMessage(dlg, &atCreation);
        device = dlg.record().hDevNames ? dlg.record().hDevNames->device : QString();
    });
    EXPECT_EQ(atCreation, 0);
    EXPECT_EQ(device, PrinterService::PdfPrinterName);

    // Any other code: asking for the defaults into a record that already has them.
    TestPrintDlg dlg;
    // A PD_RETURNDEFAULT request whose record already holds a device-names block is expected to
    // fail.
    PrintDlgRecord record;
    record.flags = PD_RETURNDEFAULT;
    record.hDevNames = std::make_shared<const DevNamesRecord>();
    EXPECT_FALSE(PrintDlg(record, PrinterService()));
    qint32 other = 0;
    // The failing call used another record, yet dlg reports its code and message. So ErrCodeDlg
    // gives the last error of any PrintDlg call, not one kept per object.
    EXPECT_EQ(errorMessage(dlg, &other), QStringLiteral("Impossible d'ouvrir la fenêtre de configuration d'impression."));
    EXPECT_EQ(other, 0x1003);
}

TEST_F(PrintDlgCups, CreationStartsFromTheDefaultPrinter)
{
    TestPrintDlg dlg;
    qint32 code = -1;
    // Code 0 comes with the cancelled message, even though no dialog has been shown yet.
    EXPECT_EQ(errorMessage(dlg, &code), QStringLiteral("L'utilisateur a annulé l'opération."));
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(dlg.record().hDevNames);
    ASSERT_TRUE(dlg.record().hDevMode);
    EXPECT_EQ(dlg.record().hDevNames->device, defaultQueue);
    EXPECT_EQ(dlg.record().hDevNames->defaultFlag, 1);
    EXPECT_EQ(dlg.record().hDevMode->deviceName, defaultQueue);
    // Only the default queue's entry is checked: the output field is its device URI, and the
    // default source is the bin code of its device's default source.
    for (const auto& q : queues) {
        if (q.name != defaultQueue)
            continue;
        EXPECT_EQ(dlg.record().hDevNames->output, q.deviceUri);
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        EXPECT_EQ(dlg.record().hDevMode->defaultSource, printing::binCodeForSource(device.defaultSource, device.sources));
    }
}

TEST_F(PrintDlgCups, ShowSetupReportsTheChosenPrinterAndBin)
{
    for (const auto& q : queues) {
        SCOPED_TRACE(q.name.toStdString());
        const QList<int> codes = binCodes(q);
        ASSERT_FALSE(codes.isEmpty());
        TestPrintDlg dlg;
        // Chooses this queue and its last bin. The codes come from the device, so they match what
        // the dialog offers for that queue.
        ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::choose(q.name, codes.last()));
        ASSERT_TRUE(dlg.ShowSetup());
        EXPECT_EQ(dlg.PrinterName(), q.name);
        EXPECT_EQ(dlg.DefaultSource(), codes.last());
        EXPECT_TRUE(dlg.record().flags & PD_PRINTSETUP);
        // ShowSetup asks for a device context through PD_RETURNDC, so a successful setup leaves
        // hdc nonzero.
        EXPECT_NE(dlg.hdc(), 0) << "asked for with PD_RETURNDC";
        EXPECT_TRUE(dlg.devMode().fields & DM_DEFAULTSOURCE);

        // The shown list grows over the loop, so last() is the opening that this ShowSetup call
        // just made.
        const PrintSetupDialog::Shown first = ModalAnswers::shown<PrintSetupDialog>().last();
        EXPECT_EQ(first.title, QStringLiteral("Configuration de l'impression"));
        EXPECT_EQ(first.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Annuler")}));
        EXPECT_EQ(first.printers, queueNames() << PrinterService::PdfPrinterName)
            << "the installed printers, in the system's order, then the PDF printer";
        EXPECT_EQ(first.printer, defaultQueue) << "a new object opens on the default printer";

        // The same object opens on its last choice; cancelling keeps it.
        ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::cancel());
        const DevModeRecord chosen = dlg.devMode();
        EXPECT_FALSE(dlg.ShowSetup());
        const PrintSetupDialog::Shown second = ModalAnswers::shown<PrintSetupDialog>().last();
        EXPECT_EQ(second.printer, q.name);
        // The last bin code matches the last source listed, at index codes.size() - 1.
        EXPECT_EQ(second.source, second.sources.value(codes.size() - 1));
        EXPECT_EQ(dlg.devMode(), chosen);
        qint32 code = -1;
        // A cancelled setup reports code 0 with the cancelled message and returns false.
        EXPECT_EQ(errorMessage(dlg, &code), QStringLiteral("L'utilisateur a annulé l'opération."));
        EXPECT_EQ(code, 0);
    }
}

TEST_F(PrintDlgCups, ThePdfPrinterCanBeChosen)
{
    TestPrintDlg dlg;
    // 7 is the bin the PDF printer offers; choosing it must come back as the default source.
    ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::choose(PrinterService::PdfPrinterName, 7));
    ASSERT_TRUE(dlg.ShowSetup());
    EXPECT_EQ(dlg.PrinterName(), PrinterService::PdfPrinterName);
    EXPECT_EQ(dlg.DefaultSource(), 7);
    // Shown when the dialog's printer changed to it: one automatic source, every size.
    ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::cancel());
    dlg.ShowSetup();
    const PrintSetupDialog::Shown shown = ModalAnswers::shown<PrintSetupDialog>().last();
    EXPECT_EQ(shown.printer, PrinterService::PdfPrinterName);
    EXPECT_EQ(shown.sources, QStringList{QStringLiteral("Sélection automatique")});
    EXPECT_TRUE(shown.papers.contains(QStringLiteral("Enveloppe DL")));
    EXPECT_TRUE(shown.papers.contains(QStringLiteral("A4")));
}

TEST_F(PrintDlgCups, SourcesAreListedUnderTheNamesCupsGives)
{
    // Where CUPS has no name in the user's language, the dialog's own.
    const QHash<QString, QString> own = {
        {"auto", "Sélection automatique"}, {"manual", "Alimentation manuelle"}, {"envelope", "Bac pour enveloppes"},
        {"tray-1", "Bac 1"}, {"tray-2", "Bac 2"}, {"top", "Bac supérieur"}, {"bottom", "Bac inférieur"},
        {"large-capacity", "Bac grande capacité"},
    };
    for (const auto& q : queues) {
        SCOPED_TRACE(q.name.toStdString());
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        const printerInfo::Description cups = printerInfo::describe(q.name, device.sources);
        QStringList expected;
        for (const QString& s : device.sources)
            expected << cups.sourceNames.value(s, own.value(s, s));
        // Cleared so that this printer's opening is the only entry, read with first().
        ModalAnswers::reset(); // each printer's opening is read as the first
        TestPrintDlg dlg;
        dlg.setPrinterName(q.name);
        ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::cancel());
        dlg.ShowSetup();
        ASSERT_EQ(ModalAnswers::shown<PrintSetupDialog>().size(), 1);
        const PrintSetupDialog::Shown shown = ModalAnswers::shown<PrintSetupDialog>().first();
        EXPECT_EQ(shown.printer, q.name) << "opens on the printer the object names";
        EXPECT_EQ(shown.sources, expected);
        // The default source's index in the device list picks its name. If the default is not in
        // the list, indexOf gives -1 and value() gives an empty string.
        EXPECT_EQ(shown.source, expected.value(int(device.sources.indexOf(device.defaultSource))))
            << "the printer's default source is selected";
    }
}

TEST_F(PrintDlgCups, WhatTheObjectHoldsIsWhereTheDialogStarts)
{
    const cupstest::Queue q = queues.last();
    const QList<int> codes = binCodes(q);
    TestPrintDlg dlg;
    dlg.setPrinterName(q.name);
    dlg.setDefaultSource(static_cast<qint16>(codes.first()));
    dlg.setOrientation(DMORIENT_LANDSCAPE);
    ModalAnswers::queue<PrintSetupDialog>([&](PrintSetupDialog& d) {
        EXPECT_EQ(d.cboNom->currentText(), q.name);
        // The source list carries the bin code as item data, so the code set on the object must
        // select that item.
        EXPECT_EQ(d.cboAlimentation->currentData().toInt(), codes.first());
        EXPECT_TRUE(d.optPaysage->isChecked());
        // A4 is offered by every test printer.
        const int a4 = d.cboTaille->findText(QStringLiteral("A4"));
        EXPECT_GE(a4, 0);
        d.cboTaille->setCurrentIndex(a4);
        d.optPortrait->setChecked(true);
        return true;
    });
    ASSERT_TRUE(dlg.ShowSetup());
    EXPECT_EQ(dlg.DefaultSource(), codes.first());
    // The A4 chosen in the dialog comes back as paper size 9.
    EXPECT_EQ(dlg.PaperSize(), 9);
    EXPECT_EQ(dlg.Orientation(), DMORIENT_PORTRAIT);
    // Each of the three fields the dialog changed has its bit set in the device mode.
    EXPECT_EQ(dlg.devMode().fields & (DM_DEFAULTSOURCE | DM_PAPERSIZE | DM_ORIENTATION),
              DM_DEFAULTSOURCE | DM_PAPERSIZE | DM_ORIENTATION);
}

TEST_F(PrintDlgCups, APrinterThatIsNotInstalledIsNotFound)
{
    TestPrintDlg dlg;
    dlg.setPrinterName(QStringLiteral("Bureau_Etage-2_HP_LaserJet_Pro_MFP_M428fdw_Recto_Verso"));
    // Queued only so that a dialog opened by mistake cannot wait for a person.
    ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::choose(QString(), 0));
    EXPECT_FALSE(dlg.ShowSetup());
    qint32 code = 0;
    EXPECT_EQ(errorMessage(dlg, &code), QStringLiteral("Imprimante non trouvée"));
    EXPECT_EQ(code, 4107);
    EXPECT_TRUE(ModalAnswers::shown<PrintSetupDialog>().isEmpty());
    // The unused answer is cleared so that it cannot answer a dialog in a later test.
    ModalAnswers::reset();
}

TEST_F(PrintDlgCups, ShowPrintHandsCopiesToThePrinterOrToTheProgram)
{
    // The same answers are run once with copies kept by the printer's device mode and once with
    // copies handed to the program.
    for (const bool byApp : {false, true}) {
        SCOPED_TRACE(byApp ? "copies by the program" : "copies by the printer");
        TestPrintDlg dlg;
        dlg.setCopiesAndCollateByApp(byApp);
        dlg.setMinPage(1);
        dlg.setMaxPage(9);
        ModalAnswers::queue<PrintSetupDialog>([](PrintSetupDialog& d) {
            d.txtCopies->setValue(3);
            d.chkAssemblees->setChecked(true);
            d.optPages->setChecked(true);
            d.txtDe->setValue(2);
            d.txtA->setValue(4);
            d.chkFichier->setChecked(true);
            return true;
        });
        ASSERT_TRUE(dlg.ShowPrint());
        EXPECT_EQ(ModalAnswers::shown<PrintSetupDialog>().last().title, QStringLiteral("Imprimer"));
        EXPECT_FALSE(dlg.record().flags & PD_PRINTSETUP);
        // Choosing the page option reports range 1, with the From and To spin boxes as FromPage
        // and ToPage.
        EXPECT_EQ(dlg.PrintRange(), 1);
        EXPECT_EQ(dlg.FromPage(), 2);
        EXPECT_EQ(dlg.ToPage(), 4);
        EXPECT_TRUE(dlg.PrintToFile());
        EXPECT_EQ(dlg.Copies(), 3);
        EXPECT_TRUE(dlg.Collate());
        // Copies() and Collate() read the same either way. Only where they are stored differs: the
        // record's count and PD_COLLATE for the program, or the device mode's copies and collate
        // for the printer, with 1 left in the other place.
        if (byApp) {
            EXPECT_EQ(dlg.record().nCopies, 3);
            EXPECT_TRUE(dlg.record().flags & PD_COLLATE);
            EXPECT_EQ(dlg.devMode().copies, 1);
        } else {
            EXPECT_EQ(dlg.record().nCopies, 1);
            EXPECT_FALSE(dlg.record().flags & PD_COLLATE);
            EXPECT_EQ(dlg.devMode().copies, 3);
            EXPECT_EQ(dlg.devMode().collate, 1);
        }
    }
}

TEST_F(PrintDlgCups, TheRealWindowCanBeDrivenFromATimer)
{
    const QString target = queues.first().name;
    bool sawWindow = false;
    // Nothing is queued in ModalAnswers, so ShowSetup opens the real window and blocks in its
    // event loop. The zero-delay timer fires inside that loop and finds the window as the active
    // modal widget.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<PrintSetupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), QStringLiteral("PrintSetupDialog"));
        sawWindow = d->isVisible();
        d->selectPrinter(target);
        d->cmdOK->click();
    });
    TestPrintDlg dlg;
    ASSERT_TRUE(dlg.ShowSetup());
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(dlg.PrinterName(), target);
}

// What the print server says of a printer's type in English is shown in
// French; a maker's own names stay as they are.
TEST(PrinterTypes, TheServersWordsAreShownInFrench)
{
    // Server phrases with the French text expected for each. Names the table does not match, and
    // the empty string, stay as they are.
    const struct
    {
        const char* server;
        const char* shown;
    } cases[] = {
        {"Printer - IPP Everywhere", "Imprimante (IPP Everywhere, sans pilote)"},
        {"HP LaserJet M404dn - IPP Everywhere", "HP LaserJet M404dn (IPP Everywhere, sans pilote)"},
        {"Brother HL-L2350DW series, driverless, cups-filters 1.28.17", "Brother HL-L2350DW series (sans pilote)"},
        {"Local Raw Printer", "Imprimante sans pilote (données brutes)"},
        {"Unknown", "Inconnu"},
        {"Canon iR-ADV C3520 PS", "Canon iR-ADV C3520 PS"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrinterFacts::typeText(QString::fromUtf8(c.server)), QString::fromUtf8(c.shown)) << c.server;
}

// The test printers are IPP Everywhere queues: the dialog says so in French,
// and their state too (idle, or printing another test's job meanwhile).
TEST_F(PrintDlgCups, TheTypeAndStateAreShownInFrench)
{
    TestPrintDlg dlg;
    dlg.setPrinterName(defaultQueue);
    QString type, state;
    // Returning false leaves the dialog without accepting it; the labels are only read.
    ModalAnswers::queue<PrintSetupDialog>([&](PrintSetupDialog& d) {
        type = d.lblType->text();
        state = d.lblEtat->text();
        return false;
    });
    dlg.ShowSetup();
    EXPECT_EQ(type, QStringLiteral("Imprimante (IPP Everywhere, sans pilote)"));
    // Another test may be printing to this queue at the same time, so either state is accepted.
    EXPECT_TRUE(state == QStringLiteral("Prêt") || state == QStringLiteral("Impression en cours")) << state.toStdString();
}

} // namespace cPrintDlgTests

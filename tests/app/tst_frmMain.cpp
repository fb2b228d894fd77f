/*
 * Tests the main window against its settings file, its printers and its address file. The fixture
 * builds a frmMain in a temporary folder, either on a NoPrinter or on a cPrinter over the test
 * print server. quit() closes and destroys the window, which writes the settings, and ini() then
 * reads the file back for comparison. Dialogs are scripted through ModalAnswers, and each answer
 * must be queued before the click that opens its dialog. Tests that need printers skip when the
 * server lists none. The Unix-only tests use child processes, file modes and the test print
 * server.
 */
#include "addressbook/frmAdresses.h"
#include "addressbook/frmSupprAdresses.h"
#include "addressbook/mAddressFile.h"
#include "common/NoPrinter.h"
#include "common/TempFolder.h"
#include "controls/tvxCommonCommand.h"
#include "controls/tvxCommonCommandLayout.h"
#include "dialogs/frmMsgBox.h"
#include "platform/DBEngine.h"
#include "system/dbConnection.h"
#include "core/PaperBins.h"
#include "app/EnvelopeSketch.h"
#include "app/cOutcomeLine.h"
#include "app/cTextBox.h"
#include "app/frmFormatPerso.h"
#include "app/frmMain.h"
#include "core/CustomEnvelope.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "platform/widgets/mChooseFontDlg.h"
#include "system/ModalAnswers.h"
#include "system/widgets/SaveFileDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include "common/ChildProcess.h"
#include "common/CupsTestServer.h"
#include "common/EventLoop.h"
#include "common/PrintedPage.h"
#include <QDateTime>
#include <sys/stat.h>
#endif

namespace {

// Each test gets its own temporary folder for Envolo.ini and Envolo.dat, one PrinterService, and a
// window that lives until quit() or the end of the test.
class MainWindowTest : public ::testing::Test
{
protected:
    // Settings write sizes such as 9,75 with a decimal comma and the messages are compared in
    // French, so the French locale is set before each test.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Whether the test CUPS server has printers (the PDF printer is always there).
    bool havePrinters()
    {
        // Also makes a new cPrinter, the one open() falls back to, so calling this again before
        // open() gives a printer that asks the server afresh.
        m_printer = std::make_unique<cPrinter>(service);
        return !printing::installedPrinters().isEmpty();
    }
    frmMain& open(IPrinter* printer = nullptr)
    {
        // Without an argument the window uses m_printer, so havePrinters() or an explicit
        // make_unique must come first. finishPrinterRestore completes the printer restore that the
        // constructor only starts, so the printer labels can be checked at once.
        m_window = std::make_unique<frmMain>(FileLocations::besideProgram(folder.path()), service, printer ? *printer : *m_printer);
        m_window->finishPrinterRestore();
        return *m_window;
    }
    frmMainUi& ui() { return m_window->ui(); }
    void quit()
    {
        // Closing runs the window's quit path, which writes Envolo.ini; reset then destroys the
        // window so the next open() builds a new one.
        m_window->close();
        m_window.reset();
    }
    // The file's lines, blank lines left out.
    QString ini() const
    {
        // The trailing newline lets expected strings end every line with \n, the last one
        // included.
        return folder.readText(QStringLiteral("Envolo.ini")).split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

    TempFolder folder;
    PrinterService service;
    std::unique_ptr<cPrinter> m_printer;
    std::unique_ptr<frmMain> m_window;
};

// Skips rather than fails when the print server lists no printer, and sets up m_printer for open()
// as a side effect.
#define REQUIRE_PRINTERS()                                                                                 \
    if (!havePrinters())                                                                                   \
    GTEST_SKIP() << "no CUPS printer: run through scripts/test, which starts the test printers"

// Formats a box's font and alignment, e.g. a 9.75 pt font that is neither bold nor italic, aligned
// 0, gives "<family> 9.75 align 0".
QString fontSummary(const cTextBox* box)
{
    const QFont f = box->font();
    return QStringLiteral("%1 %2%3%4 align %5")
        .arg(f.family())
        .arg(f.pointSizeF())
        .arg(f.bold() ? QStringLiteral(" bold") : QString())
        .arg(f.italic() ? QStringLiteral(" italic") : QString())
        .arg(box->alignment());
}

} // namespace

TEST_F(MainWindowTest, ControlsSitWhereDesigned)
{
    // NoPrinter keeps the layout free of any print server.
    NoPrinter none;
    open(&none);
    // Design positions and sizes are divided by 15 with integer division to get the pixel
    // geometry; e.g. lblImprimante's 240, 360, 3735, 255 must give QRect(16, 24, 249, 17).
    const struct
    {
        const char* name;
        int l, t, w, h;
    } places[] = {{"fraMain(0)", 0, 120, 9735, 1905},      {"lblImprimante", 240, 360, 3735, 255},
                  {"tvxImprimante", 960, 1080, 3735, 495}, {"imaSup270", 6360, 1080, 480, 480},
                  {"cboFormat", 600, 600, 3975, 315},      {"picEnv", 5640, 240, 2895, 1215},
                  {"cmdExpéditeur", 5040, 3840, 4455, 375}, {"txtExpéditeur", 240, 840, 4575, 2055},
                  {"optAlignementExpéditeur(2)", 7080, 2040, 1695, 255}, {"cmdVirgule(1)", 5520, 2520, 2775, 255},
                  {"cmdQuit", 6840, 7560, 2535, 495}};
    for (const auto& p : places) {
        // Names such as cmdExpéditeur hold accents, so the table's UTF-8 bytes are decoded before
        // the search.
        auto* w = m_window->findChild<QWidget*>(QString::fromUtf8(p.name));
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->geometry(), QRect(p.l / 15, p.t / 15, p.w / 15, p.h / 15)) << p.name;
    }
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Envolo"));
    EXPECT_EQ(m_window->centralWidget()->size(), QSize(652, 552));
    // Twelve entries: the standard formats, then the user's own size last, at index 11.
    EXPECT_EQ(ui().cboFormat->count(), 12);
    EXPECT_EQ(ui().cboFormat->itemText(10), QStringLiteral("US 11 (114 x 264 mm)"));
    EXPECT_EQ(ui().cboFormat->itemText(11), QStringLiteral("Personnalisé…"));
    EXPECT_TRUE(ui().cmdDestinataire->font().bold());
    EXPECT_TRUE(ui().fraExpediteur->isHidden());
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(m_window->minimumSize(), m_window->maximumSize()) << "the size command is greyed";
}

TEST_F(MainWindowTest, FirstStartShowsTheDefaultPrinterAndDesignValues)
{
    REQUIRE_PRINTERS();
    open();
    int bin = 0;
    // The bin the printer reports is the one the label's text and tag must show.
    ASSERT_TRUE(m_printer->paperBin(bin));
    EXPECT_EQ(ui().lblImprimante->text(), printing::defaultPrinterName());
    // The tag property holds the bin number and the text holds its name.
    EXPECT_EQ(ui().lblPaperBin->property("tag").toString(), QString::number(bin));
    EXPECT_EQ(ui().lblPaperBin->text(), PaperBins::PaperBinName(static_cast<std::int16_t>(bin)));
    EXPECT_FALSE(ui().lblInfo[0]->isHidden());
    EXPECT_FALSE(ui().lblImprimante->property("tag").toString().isEmpty());
    EXPECT_EQ(ui().cboFormat->currentIndex(), 0);
    EXPECT_EQ(fontSummary(ui().txtDestinataire), QStringLiteral("Arial 9.75 align 0"));
    EXPECT_TRUE(ui().optAlignement[0]->isChecked());
    EXPECT_TRUE(ui().optAlignementExpediteur[2]->isChecked());
    EXPECT_EQ(ui().txtExpediteur->alignment(), 2);
    // Start-up only reads, so the file stays empty or missing until quit writes it.
    EXPECT_FALSE(folder.read(QStringLiteral("Envolo.ini")).size()) << "nothing written before quit";

    const QString senderFont = QStringLiteral("MS Sans Serif");
    quit();
    // The whole file after a first quit: sizes with a comma, booleans as False, and an empty
    // sender text.
    EXPECT_EQ(ini(), QStringLiteral("[Défaut]\nEnveloppe=0\n"
                                    "[Destinataire]\nAlignement=0\nFontName=Arial\nFontSize=9,75\nFontBold=False\n"
                                    "FontItalique=False\n"
                                    "[Expéditeur]\nAlignement=2\nFontName=%1\nFontSize=%2\nFontBold=False\n"
                                    "FontItalique=False\nTexte=\n")
                         .arg(senderFont, QStringLiteral("8,25")));
}

TEST_F(MainWindowTest, RemembersPrinterByExactName)
{
    REQUIRE_PRINTERS();
    // The last installed printer is the name that exists on the server; the other remembered names
    // below exist nowhere.
    const QString last = printing::installedPrinters().last().deviceName;
    const struct
    {
        QString imprimante, paperBin, shownPrinter, shownBin, tag;
    } cases[] = {
        {last, QString(), last, QStringLiteral("Bac par défaut"), QStringLiteral("7")},
        {last, QStringLiteral("5"), last, QStringLiteral("Bac pour enveloppes"), QStringLiteral("5")},
        // A bin the printer does not have: its default bin, shown and used.
        {last, QStringLiteral("260"), last, QString(), QString()},
        {QStringLiteral("Imprimante disparue"), QStringLiteral("5"), printing::defaultPrinterName(), QString(), QString()},
        {last.toUpper() + QStringLiteral("x"), QStringLiteral("5"), printing::defaultPrinterName(), QString(), QString()},
    };
    // The last two cases name no installed printer: one has gone, the other differs only in case
    // and one extra letter. Both fall back to the default printer because names must match
    // exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.imprimante.toStdString() + " / " + c.paperBin.toStdString());
        QString text = QStringLiteral("[Défaut]\nImprimante=%1\n").arg(c.imprimante);
        // A null paperBin writes no PaperBin key at all, which differs from writing an empty one.
        if (!c.paperBin.isNull())
            text += QStringLiteral("PaperBin=%1\n").arg(c.paperBin);
        folder.writeText(QStringLiteral("Envolo.ini"), text);
        // A new cPrinter for each case, so no printer or bin chosen by the previous window carries
        // over.
        havePrinters();
        open();
        EXPECT_EQ(ui().lblImprimante->text(), c.shownPrinter);
        EXPECT_EQ(m_printer->deviceName(), c.shownPrinter);
        // A bin remembered or fallen back to is the one the printer prints
        // from; with none remembered, the printer keeps its default bin.
        int bin = 0;
        m_printer->paperBin(bin);
        // Only when a bin was written is the shown bin compared with the one the printer is set
        // to.
        if (!c.paperBin.isNull()) {
            EXPECT_EQ(ui().lblPaperBin->property("tag").toString(), QString::number(bin));
            EXPECT_EQ(ui().lblPaperBin->text(), PaperBins::PaperBinName(static_cast<std::int16_t>(bin)));
        }
        // A null shownBin means the name depends on the printer's own default bin, so the case
        // does not fix it.
        if (!c.shownBin.isNull()) {
            EXPECT_EQ(ui().lblPaperBin->text(), c.shownBin);
            EXPECT_EQ(ui().lblPaperBin->property("tag").toString(), c.tag);
        }
        quit();
        // The printer keys as written must still head the file after quit.
        EXPECT_TRUE(ini().startsWith(text)) << "quit never touches the printer keys";
    }
}

TEST_F(MainWindowTest, WithoutPrinterTheLabelsStayAndNoPicturesShow)
{
    NoPrinter none;
    // Enveloppe=3 is a format index, and it is restored even without a printer.
    folder.writeText(QStringLiteral("Envolo.ini"), QStringLiteral("[Défaut]\nImprimante=Ancienne\nEnveloppe=3\n"));
    open(&none);
    EXPECT_EQ(ui().lblImprimante->text(), QStringLiteral("Ancienne"));
    EXPECT_EQ(ui().lblPaperBin->text(), QStringLiteral("Pas de bac d'alimentation disponible"));
    // All three info labels hide when there is no printer.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ui().lblInfo[i]->isHidden());
    EXPECT_TRUE(ui().imaSup90->isHidden());
    EXPECT_TRUE(ui().imaSup270->isHidden());
    EXPECT_EQ(ui().cboFormat->currentIndex(), 3) << "the second stretch still runs";
}

// A print server that takes the question and never answers leaves the PDF
// printer alone; the printer frame says why, in the paper bin's place, until
// another printer is chosen.
TEST_F(MainWindowTest, ASilentPrintServerIsToldInThePrinterFrame)
{
    // SilentServer accepts connections and never replies.
    const cupstest::SilentServer silent;
    const QByteArray server = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", silent.address()); // read by the start-up thread
    // The printer is made while CUPS_SERVER points at the silent server.
    m_printer = std::make_unique<cPrinter>(service);
    folder.writeText(QStringLiteral("Envolo.ini"), QStringLiteral("[Défaut]\nImprimante=Envelopes\nEnveloppe=0\n"));
    open();
    // open() has already finished the printer restore by this point, so the variable can be put
    // back.
    qputenv("CUPS_SERVER", server);
    EXPECT_EQ(ui().lblImprimante->text(), PrinterService::PdfPrinterName);
    EXPECT_FALSE(ui().lblServeur->isHidden());
    EXPECT_TRUE(ui().lblPaperBin->isHidden());
    EXPECT_EQ(ui().lblServeur->text(),
              QStringLiteral("Le serveur d'impression ne répond pas : Envolo enregistre les enveloppes en PDF."));
    // Design units divided by 15: 240, 615, 4800 and 450 become 16, 41, 320 and 30 pixels.
    EXPECT_EQ(ui().lblServeur->geometry(), QRect(240 / 15, 615 / 15, 4800 / 15, 450 / 15));
    // Pointing the envelope at a printer the server knows and redrawing the printer frame hides
    // the server line and brings back the bin.
    m_window->envelope().printer = QStringLiteral("Envelopes");
    m_window->view().showPrinter();
    EXPECT_TRUE(ui().lblServeur->isHidden());
    EXPECT_FALSE(ui().lblPaperBin->isHidden());
}

TEST_F(MainWindowTest, SettingsEdgeCases)
{
    NoPrinter none;
    // One font block serves both sections; FontItalique=Vrai is a French true, and the Courier
    // summaries expect it to read as italic.
    const QString fonts = QStringLiteral("FontName=Courier\nFontSize=12,5\nFontBold=True\nFontItalique=Vrai\n");
    const QString arial = QStringLiteral("Arial 9.75 align 0");
    // %1 is filled with each case's expected alignment.
    const QString courier = QStringLiteral("Courier 12.5 bold italic align %1");
    // Each case holds the settings text, the expected format index (-1 means none is chosen) and
    // the expected font summaries of both boxes.
    const struct
    {
        const char* what;
        QString ini;
        int format;
        QString recipient;
        QString sender; // empty: the design font, centred
    } cases[] = {
        {"the user's own size without a size restores nothing else", QStringLiteral("[Défaut]\nEnveloppe=11\n[Destinataire]\nAlignement=1\n") + fonts,
         -1, arial, QString()},
        {"format above 11 restores nothing else",
         QStringLiteral("[Défaut]\nEnveloppe=12\nLargeurPerso=120\nHauteurPerso=176\n[Destinataire]\nAlignement=1\n") + fonts,
         -1, arial, QString()},
        {"format -1 selects nothing, the rest is restored",
         QStringLiteral("[Défaut]\nEnveloppe=-1\n[Destinataire]\nAlignement=1\n") + fonts, -1, courier.arg(1), QString()},
        // An alignment another program wrote out of range is left; the fonts stay.
        {"recipient alignment 5 is left",
         QStringLiteral("[Défaut]\nEnveloppe=2\n[Destinataire]\nAlignement=5\n") + fonts +
             QStringLiteral("[Expéditeur]\nAlignement=1\n") + fonts,
         2, courier.arg(0), courier.arg(1)},
        {"sender alignment -1 is left",
         QStringLiteral("[Destinataire]\nAlignement=2\n") + fonts + QStringLiteral("[Expéditeur]\nAlignement=-1\n") + fonts, 0,
         courier.arg(2), courier.arg(0)},
        {"empty sender alignment keeps centred, empty recipient alignment is left",
         QStringLiteral("[Destinataire]\nAlignement=\n[Expéditeur]\nAlignement=\n") + fonts, 0, arial, courier.arg(2)},
        {"sender alignment and fonts", QStringLiteral("[Expéditeur]\nAlignement=1 (droite)\n") + fonts, 0, arial, courier.arg(1)},
        {"unconvertible size stops there", QStringLiteral("[Destinataire]\nFontName=Courier\nFontSize=grand\nFontBold=True\n"), 0,
         QStringLiteral("Courier 9.75 align 0"), QString()},
    };
    // Points to note: a format of 11 or above stops the rest of the restore; "1 (droite)" reads as
    // 1; a size that will not convert keeps the font name but leaves the design size and skips the
    // keys after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeText(QStringLiteral("Envolo.ini"), c.ini);
        open(&none);
        EXPECT_EQ(ui().cboFormat->currentIndex(), c.format);
        EXPECT_EQ(ui().picEnv->format(), c.format);
        EXPECT_EQ(fontSummary(ui().txtDestinataire), c.recipient);
        // Whatever alignment the box ends with, its matching option is the one checked.
        EXPECT_TRUE(ui().optAlignement[ui().txtDestinataire->alignment()]->isChecked());
        // With no expected sender, the box must show the design sender font and alignment.
        if (c.sender.isEmpty()) {
            EXPECT_EQ(fontSummary(ui().txtExpediteur), QStringLiteral("MS Sans Serif 8.25 align 2"));
            EXPECT_EQ(ui().txtExpediteur->alignment(), 2);
        } else {
            EXPECT_EQ(fontSummary(ui().txtExpediteur), c.sender);
        }
        EXPECT_TRUE(ui().optAlignementExpediteur[ui().txtExpediteur->alignment()]->isChecked());
        quit();
        // What is written back at quit reads back the same next time.
        const QStringList inRange{"Alignement=0", "Alignement=1", "Alignement=2"};
        // Every alignment written back is 0, 1 or 2, even when the value read was out of range or
        // empty.
        for (const QString& line : ini().split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("Alignement="))) {
                EXPECT_TRUE(inRange.contains(line)) << line.toStdString();
            }
        }
        // Emptied so that the next case inherits none of this case's keys.
        folder.write(QStringLiteral("Envolo.ini"), QByteArray());
    }
}

TEST_F(MainWindowTest, QuitWritesWhatStartUpReadsBack)
{
    NoPrinter none;
    open(&none);
    // Index 10 is the last standard format, just before the user's own size.
    ui().cboFormat->setCurrentIndex(10);
    ui().optAlignement[1]->click();
    // Setting the style on the envelope and then calling showBlock brings a sender font into the
    // box without the font dialog.
    m_window->envelope().setStyle(BlockRole::Sender, TextBlock{{}, QStringLiteral("Courier"), 11.5f, false, true, 2});
    m_window->view().showBlock(BlockRole::Sender);
    quit();
    open(&none);
    EXPECT_EQ(ui().cboFormat->currentIndex(), 10);
    // The recipient alignment of 1 that was clicked survives the restart.
    EXPECT_EQ(fontSummary(ui().txtDestinataire), QStringLiteral("Arial 9.75 align 1"));
    EXPECT_EQ(fontSummary(ui().txtExpediteur), QStringLiteral("Courier 11.5 italic align 2"));
}

// "Personnalisé…" asks for the size, shows it in its entry and its sketch
// and keeps it; Escape keeps the format chosen before. Start-up takes the
// format back with the size kept.
TEST_F(MainWindowTest, TheUsersOwnSizeIsAskedShownAndKept)
{
    NoPrinter none;
    open(&none);
    ui().cboFormat->setCurrentIndex(2);
    // Escape cancels the size dialog; Key_End on the combo selects the last entry, which is what
    // opens that dialog.
    ModalAnswers::queue<frmFormatPerso>([](frmFormatPerso& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QTest::keyClick(ui().cboFormat, Qt::Key_End);
    ASSERT_EQ(ModalAnswers::shown<frmFormatPerso>().size(), 1);
    EXPECT_EQ(ModalAnswers::shown<frmFormatPerso>()[0].title, QStringLiteral("Format personnalisé"));
    EXPECT_EQ(ui().cboFormat->currentIndex(), 2);
    EXPECT_EQ(m_window->envelope().format, 2);
    EXPECT_EQ(ui().picEnv->format(), 2);
    EXPECT_EQ(ui().cboFormat->itemText(11), QStringLiteral("Personnalisé…"));
    // A cancelled dialog writes no size.
    EXPECT_FALSE(ini().contains(QStringLiteral("LargeurPerso")));

    // The sides in either order: the longer is the length.
    ModalAnswers::queue<frmFormatPerso>([](frmFormatPerso& d) {
        // Each side's text is selected and replaced, the width with 176 and the height with 120.
        for (auto [box, text] : {std::pair{d.txtLargeur, "176"}, std::pair{d.txtHauteur, "120"}}) {
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        d.cmdOK->click();
    });
    QTest::keyClick(ui().cboFormat, Qt::Key_End);
    EXPECT_EQ(ui().cboFormat->currentIndex(), CustomEnvelope::Index);
    // The entry shows the shorter side first: 120 x 176.
    EXPECT_EQ(ui().cboFormat->currentText(), QStringLiteral("Personnalisé (120 x 176 mm)"));
    EXPECT_EQ(m_window->envelope().format, CustomEnvelope::Index);
    // customMm holds the longer side first, so it is 176 by 120 whatever order the sides were
    // typed in.
    EXPECT_EQ(m_window->envelope().customMm, QSize(176, 120));
    EXPECT_EQ(ui().picEnv->envelopeEdges(), QSize(60, 41)) << "one pixel for 3 mm";
    EXPECT_TRUE(ini().contains(QStringLiteral("LargeurPerso=176\nHauteurPerso=120"))) << "kept at once";

    quit();
    // Quit writes format index 11 beside the size already kept.
    EXPECT_TRUE(ini().contains(QStringLiteral("Enveloppe=11")));
    open(&none);
    EXPECT_EQ(ui().cboFormat->currentIndex(), CustomEnvelope::Index);
    EXPECT_EQ(ui().cboFormat->currentText(), QStringLiteral("Personnalisé (120 x 176 mm)"));
    EXPECT_EQ(ui().picEnv->envelopeEdges(), QSize(60, 41));

    // From another format, opened again on the size kept; cancelled, that
    // format stays and the size is kept for later.
    ui().cboFormat->setCurrentIndex(0);
    // Chosen from another format, the dialog opens on the kept size; here it is cancelled.
    ModalAnswers::queue<frmFormatPerso>([](frmFormatPerso& d) { d.cmdAnnuler->click(); });
    QTest::keyClick(ui().cboFormat, Qt::Key_End);
    // sizeMm records the size the dialog opened on.
    EXPECT_EQ(ModalAnswers::shown<frmFormatPerso>().last().sizeMm, QSize(176, 120));
    EXPECT_EQ(ui().cboFormat->currentIndex(), 0);
    quit();
    open(&none);
    EXPECT_EQ(ui().cboFormat->currentIndex(), 0);
    // The last entry still shows the kept size while another format is selected.
    EXPECT_EQ(ui().cboFormat->itemText(11), QStringLiteral("Personnalisé (120 x 176 mm)"));
}

// A size far taller than the formats' still fits the drawing, in its proportions.
TEST(EnvelopeSketch, TheUsersOwnSizeIsDrawnToScale)
{
    EnvelopeSketch sketch;
    sketch.resize(193, 81);
    sketch.showFormat(CustomEnvelope::Index);
    // Before any size is given, the user's own format has no edges to draw.
    EXPECT_TRUE(sketch.envelopeEdges().isEmpty()) << "no size given yet";
    // In a 193 by 81 sketch, a square 330 mm size comes out 80 by 80, limited by the height. A 330
    // by 70 size comes out 111 by 24, close to its 330:70 proportion.
    sketch.setCustomSize(QSize(330, 330));
    EXPECT_EQ(sketch.envelopeEdges(), QSize(80, 80));
    sketch.setCustomSize(QSize(330, 70));
    EXPECT_EQ(sketch.envelopeEdges(), QSize(111, 24));
}

#ifdef Q_OS_UNIX
// A quit whose settings cannot be written says so once, with the file and
// the reason, and the window closes all the same. Each case runs in a child
// process, which can drop the administrator's rights that folder permissions
// do not stop.
TEST_F(MainWindowTest, AFailedSaveAtQuitIsToldOnceWithItsReason)
{
    // The folder path in the file system's encoding, for chmod.
    const QByteArray dir = QFile::encodeName(folder.path());
    // The message names the file with native separators.
    const QString file = QDir::toNativeSeparators(folder.file(QStringLiteral("Envolo.ini")));
    const struct
    {
        const char* what;
        std::function<void()> make;
        bool unprivileged;
        QString message; // empty: none
    } cases[] = {
        {"read-only program folder", [&] { ::chmod(dir.constData(), 0555); }, true,
         QStringLiteral("Les réglages n'ont pas pu être enregistrés dans %1 : le dossier n'est pas accessible en écriture.")
             .arg(file)},
        {"a folder in the file's place", [&] { QDir(folder.path()).mkdir(QStringLiteral("Envolo.ini")); }, false,
         QStringLiteral("Les réglages n'ont pas pu être enregistrés dans %1 : ce n'est pas un fichier ordinaire.").arg(file)},
        {"read-only file", [&] { folder.write(QStringLiteral("Envolo.ini"), "[Défaut]\r\n"); ::chmod(QFile::encodeName(file).constData(), 0444); },
         false, QStringLiteral("Les réglages n'ont pas pu être enregistrés dans %1 : le fichier est en lecture seule.").arg(file)},
        {"a writable folder", [] {}, true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(dir.constData(), 0777);
        QFile::remove(folder.file(QStringLiteral("Envolo.ini")));
        QDir(folder.path()).rmdir(QStringLiteral("Envolo.ini"));
        c.make();
        int code = -1;
        // The lambda runs in a child process; its returned text comes back as shown and its exit
        // status in code.
        const QByteArray shown = child::report(
            [&]() -> QByteArray {
                // A 0555 folder only stops writes from a user without administrator rights, so the
                // cases marked unprivileged drop those rights first.
                if (c.unprivileged && !child::becomeUnprivileged())
                    return "cannot drop rights";
                NoPrinter none;
                // An Ok is queued only when a message is expected, so an unexpected box finds no
                // answer and a spare answer is reported.
                if (!c.message.isEmpty())
                    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
                open(&none);
                // Changing the format gives quit something to write.
                ui().cboFormat->setCurrentIndex(3);
                quit();
                QByteArray texts;
                for (const SystemMessageBox::Shown& box : ModalAnswers::shown<SystemMessageBox>())
                    texts += box.text.toUtf8() + '\n';
                // A leftover answer means the expected box never appeared.
                if (ModalAnswers::queued<SystemMessageBox>() != 0)
                    texts += "answer left unused\n";
                return texts;
            },
            &code);
        ::chmod(dir.constData(), 0700);
        ASSERT_EQ(code, 0) << shown.toStdString();
        EXPECT_EQ(QString::fromUtf8(shown), c.message.isEmpty() ? QString() : c.message + u'\n');
        if (c.message.isEmpty()) {
            // Only the writable case must find the new format in the file.
            EXPECT_TRUE(ini().contains(QStringLiteral("Enveloppe=3")));
        }
    }
}
#endif

TEST_F(MainWindowTest, FrameSwitching)
{
    NoPrinter none;
    open(&none);
    // Shown so that focus and frame visibility behave as they do on screen.
    m_window->show();
    ui().txtDestinataire->setFocus();
    ui().cmdDestinataire->click(); // already shown: nothing changes
    EXPECT_DOUBLE_EQ(ui().cmdDestinataire->font().pointSizeF(), 9.75);
    EXPECT_TRUE(ui().fraExpediteur->isHidden());

    ui().cmdExpediteur->click();
    EXPECT_TRUE(ui().fraDestinataire->isHidden());
    EXPECT_FALSE(ui().fraExpediteur->isHidden());
    EXPECT_TRUE(ui().cmdExpediteur->font().bold());
    // The button of the frame shown is bold at 10 pt and the other is plain at 8 pt; before any
    // switch the recipient button keeps its 9.75 pt.
    EXPECT_DOUBLE_EQ(ui().cmdExpediteur->font().pointSizeF(), 10);
    EXPECT_FALSE(ui().cmdDestinataire->font().bold());
    EXPECT_DOUBLE_EQ(ui().cmdDestinataire->font().pointSizeF(), 8);

    ui().cmdDestinataire->click();
    EXPECT_FALSE(ui().fraDestinataire->isHidden());
    EXPECT_TRUE(ui().cmdDestinataire->font().bold());
    EXPECT_DOUBLE_EQ(ui().cmdExpediteur->font().pointSizeF(), 8);
}

TEST_F(MainWindowTest, CommasGoFromTheFramesOwnBlock)
{
    NoPrinter none;
    open(&none);
    ui().txtDestinataire->setText(QStringLiteral("12, rue de la Paix,\r\n75002 Paris"));
    ui().txtExpediteur->setText(QStringLiteral("Moi, ici"));
    // Each comma button strips commas from its own frame's box only, e.g. "12, rue de la Paix,"
    // becomes "12 rue de la Paix" and the line break stays.
    ui().cmdVirgule[0]->click();
    EXPECT_EQ(ui().txtDestinataire->text(), QStringLiteral("12 rue de la Paix\r\n75002 Paris"));
    EXPECT_EQ(ui().txtExpediteur->text(), QStringLiteral("Moi, ici"));
    ui().cmdVirgule[1]->click();
    EXPECT_EQ(ui().txtExpediteur->text(), QStringLiteral("Moi ici"));
}

TEST_F(MainWindowTest, AlignmentOptionsAlignTheBox)
{
    NoPrinter none;
    open(&none);
    // Option 2 gives centred text in the box's document and option 1 gives right-aligned text.
    ui().optAlignement[2]->click();
    EXPECT_EQ(ui().txtDestinataire->alignment(), 2);
    EXPECT_EQ(ui().txtDestinataire->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    ui().optAlignementExpediteur[1]->click();
    EXPECT_EQ(ui().txtExpediteur->document()->defaultTextOption().alignment(), Qt::AlignRight);
    // Each set of options changes only its own box.
    EXPECT_EQ(ui().txtDestinataire->alignment(), 2);
}

TEST_F(MainWindowTest, FontButtonTakesTheChosenFontAndCancelKeepsIt)
{
    using mChooseFontDlg::FontDialog;
    NoPrinter none;
    open(&none);
    // nullopt plays a cancelled dialog, so the font stays as it was.
    ModalAnswers::queue<FontDialog>(std::nullopt); // Annuler
    ui().cmdFont->click();
    EXPECT_EQ(fontSummary(ui().txtDestinataire), QStringLiteral("Arial 9.75 align 0"));

    // A font answer replaces only the sender box's font.
    ModalAnswers::queue<FontDialog>(QFont(QStringLiteral("DejaVu Serif"), 12, QFont::Bold, true));
    ui().cmdFontExpediteur->click();
    EXPECT_EQ(fontSummary(ui().txtExpediteur), QStringLiteral("DejaVu Serif 12 bold italic align 2"));
    EXPECT_EQ(fontSummary(ui().txtDestinataire), QStringLiteral("Arial 9.75 align 0"));

    // Each button opens the dialog on its own block's font, without effects or script list.
    const QList<FontDialog::Shown> shown = ModalAnswers::shown<FontDialog>();
    ASSERT_EQ(shown.size(), 2);
    // The families are compared through QFontInfo because a requested family may be replaced by
    // the one this system resolves.
    EXPECT_EQ(shown[0].font.family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_EQ(shown[1].font.family(), QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family());
    for (const FontDialog::Shown& s : shown) {
        EXPECT_FALSE(s.effects);
        EXPECT_FALSE(s.scriptSelection);
    }
}

// No two menus or buttons of the window share an Alt letter (a shared one
// only moves the focus between them), nor two commands of one menu.
TEST_F(MainWindowTest, EachAccessKeyReachesOneThing)
{
    NoPrinter none;
    open(&none);
    // Gathers the texts of a widget's actions; for the menu bar these are its menus' titles.
    const auto captionsOf = [](const QWidget* holder) {
        QStringList captions;
        for (const QAction* action : holder->actions())
            captions << action->text();
        return captions;
    };
    // The program's own buttons are among the window's buttons.
    QStringList window = captionsOf(m_window->menuBar());
    for (const QAbstractButton* button : m_window->findChildren<QAbstractButton*>())
        window << button->text();
    const struct
    {
        const char* scope;
        QStringList captions;
    } scopes[] = {
        {"the window", window},
        {"Supprimer des adresses", captionsOf(ui().mnuInutilise[0])},
        {"Options", captionsOf(ui().mnuOptions)},
        {"?", captionsOf(ui().mnuInutilise[1])},
    };
    for (const auto& scope : scopes) {
        SCOPED_TRACE(scope.scope);
        QMap<QChar, QStringList> byKey;
        // accessKey gives the letter after & in a caption, or a null character when there is none;
        // the letters are grouped in upper case, so s and S count as one key.
        for (const QString& caption : scope.captions)
            if (const QChar key = tvxCommonCommandLayout::accessKey(caption).toUpper(); !key.isNull())
                byKey[key] << caption;
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            EXPECT_EQ(it->size(), 1) << "Alt+" << QString(it.key()).toStdString() << ": "
                                     << it->join(QStringLiteral(" | ")).toStdString();
    }
    // The series menu is reached with Alt+S.
    EXPECT_EQ(ui().mnuSerie->text(), QStringLiteral("&Série"));
    EXPECT_GE(window.filter(QStringLiteral("&")).size(), 14) << "every menu and button of the window was looked at";
}

// Calibrating is for printers: with the PDF printer the command is greyed
// and its tip says why, as soon as the printer is known and each time the
// menu opens.
TEST_F(MainWindowTest, TheCalibrationCommandIsGreyedForThePdfPrinter)
{
    const QString why = QStringLiteral("Un fichier PDF n'a pas de décalage à corriger : le calage ne concerne que les "
                                       "imprimantes.");
    // havePrinters also sets m_printer, which open() below needs.
    const bool printers = havePrinters();
    const struct
    {
        QString remembered;
        bool enabled;
    } cases[] = {
        {PrinterService::PdfPrinterName, false},
        {printers ? printing::installedPrinters().first().deviceName : QString(), true},
    };
    // The PDF printer case always runs; the second case runs only when the server lists a printer,
    // and it remembers the first one.
    for (const auto& c : cases) {
        if (c.remembered.isEmpty())
            continue; // no CUPS printer here
        SCOPED_TRACE(c.remembered.toStdString());
        folder.writeText(QStringLiteral("Envolo.ini"), QStringLiteral("[Défaut]\nImprimante=%1\n").arg(c.remembered));
        open();
        ASSERT_EQ(ui().lblImprimante->text(), c.remembered);
        EXPECT_EQ(ui().mnuCalage->isEnabled(), c.enabled);
        // Without a tip of its own, an action's tip is its text.
        EXPECT_EQ(ui().mnuCalage->toolTip(), c.enabled ? QStringLiteral("Calage de l'imprimante") : why);
        // The status tip is set only while the command is greyed and is empty otherwise.
        EXPECT_EQ(ui().mnuCalage->statusTip(), c.enabled ? QString() : why);
        EXPECT_TRUE(ui().mnuOptions->toolTipsVisible()) << "a greyed command shows its tip";
        quit();
    }

    // The printer changed under the menu: it follows when it opens.
    open();
    // The printer is switched without the window being told; only opening the menu brings the
    // command up to date.
    ASSERT_TRUE(m_printer->setCurrent(PrinterService::PdfPrinterName));
    ui().mnuOptions->popup(QPoint());
    EXPECT_FALSE(ui().mnuCalage->isEnabled());
    EXPECT_EQ(ui().mnuCalage->toolTip(), why);
    // Hidden so the popup does not outlive the window.
    ui().mnuOptions->hide();
}

// A print server that takes the connection and never answers: the window is
// made at once and goes on answering; the printer comes when the question
// gives up, and then only the PDF printer is there to print to.
TEST_F(MainWindowTest, TheWindowDoesNotWaitForThePrintServer)
{
    const cupstest::SilentServer silent;
    const QByteArray server = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", silent.address()); // read by the thread that asks the server
    m_printer = std::make_unique<cPrinter>(service);
    // Built directly instead of through open(), which would wait for the printer restore.
    m_window = std::make_unique<frmMain>(FileLocations::besideProgram(folder.path()), service, *m_printer);
    EXPECT_FALSE(m_window->printerRestored()) << "the server has not answered yet";

    // runUntil returns how many ticks it took; more than 10 shows that the event loop kept running
    // while the server said nothing.
    const int ticks = eventloop::runUntil([this] { return m_window->printerRestored(); });
    // CUPS_SERVER is removed again when it was unset before, rather than left set to an empty
    // value.
    server.isNull() ? qunsetenv("CUPS_SERVER") : qputenv("CUPS_SERVER", server);
    ASSERT_TRUE(m_window->printerRestored());
    EXPECT_GT(ticks, 10) << "the window answered while the server was silent";
    EXPECT_EQ(ui().lblImprimante->text(), PrinterService::PdfPrinterName);
}

// The stamp is kept from one run to the next, with its font and alignment;
// the recipient is not.
TEST_F(MainWindowTest, TheSenderStampIsBackAfterARestart)
{
    NoPrinter none;
    open(&none);
    // Leading and trailing spaces, a backslash, an empty line, = and ; and non-Latin characters
    // must all come back from the settings file as typed.
    const QString stamp = QStringLiteral("  Jean Dupont \\ n°12\r\n\r\nrue de l'Été = 東京;  ");
    ui().cmdExpediteur->click();
    ui().txtExpediteur->setText(stamp);
    ui().optAlignementExpediteur[0]->click();
    ui().txtDestinataire->setText(QStringLiteral("Madame Alice MARTIN"));
    quit();
    open(&none);
    EXPECT_EQ(ui().txtExpediteur->text(), stamp);
    EXPECT_EQ(ui().txtExpediteur->alignment(), 0);
    // The recipient text is not saved between runs.
    EXPECT_TRUE(ui().txtDestinataire->text().isEmpty());

    // A settings file without the key: an empty stamp, as on a first start.
    quit();
    // The sender section has an alignment but no Texte key.
    folder.writeText(QStringLiteral("Envolo.ini"), QStringLiteral("[Expéditeur]\nAlignement=1\n"));
    open(&none);
    EXPECT_TRUE(ui().txtExpediteur->text().isEmpty());
    EXPECT_EQ(ui().txtExpediteur->alignment(), 1);
}

TEST_F(MainWindowTest, TheTextBoxesMenuIsInFrench)
{
    NoPrinter none;
    open(&none);
    for (cTextBox* box : {ui().txtDestinataire, ui().txtExpediteur}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setText(QStringLiteral("texte"));
        // The box's context menu is owned here and deleted at the end of each pass.
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        QStringList captions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                captions << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        EXPECT_EQ(captions, (QStringList{"Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer",
                                         "Tout sélectionner"}));
    }
}

// Each frame drawn as the classic dialogs draw it: the caption sits on the
// frame's top line, a few pixels in from its left corner, and the controls
// placed near the top lie inside the frame, below that line.
TEST_F(MainWindowTest, FrameCaptionsSitOnTheFramesTopLine)
{
    NoPrinter none;
    open(&none);
    for (QGroupBox* frame : {ui().fraMain[0], ui().fraMain[1], ui().fraDestinataire, ui().fraExpediteur}) {
        SCOPED_TRACE(frame->objectName().toStdString());
        // The two block frames share one place: the one looked at is shown alone.
        if (frame == ui().fraDestinataire || frame == ui().fraExpediteur) {
            ui().fraDestinataire->setVisible(frame == ui().fraDestinataire);
            ui().fraExpediteur->setVisible(frame == ui().fraExpediteur);
        }
        // The grabbed image can be larger than the widget on high-density screens; scale turns
        // widget pixels into image pixels.
        const QImage image = m_window->centralWidget()->grab().toImage();
        const double scale = double(image.width()) / m_window->centralWidget()->width();
        const QRect box(qRound(frame->x() * scale), qRound(frame->y() * scale), qRound(frame->width() * scale),
                        qRound(frame->height() * scale));
        // The background is sampled one row inside the frame's top, at its middle column.
        const QRgb background = image.pixel(box.left() + box.width() / 2, box.top() + 1);
        // A pixel whose gray level is below 96 of 255 counts as caption ink.
        const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 96; };

        // The top line: the first row where the frame's right half is drawn across.
        int line = -1;
        // Only the top half is searched. A row counts as the line when more than nine tenths of
        // the right half, less 4 pixels, differ from the background; e.g. a 300-pixel frame needs
        // more than 131 of those pixels drawn.
        for (int y = box.top(); y < box.top() + box.height() / 2 && line < 0; ++y) {
            int drawn = 0;
            for (int x = box.left() + box.width() / 2; x < box.right() - 4; ++x)
                drawn += image.pixel(x, y) != background;
            if (drawn > (box.width() / 2 - 4) * 9 / 10)
                line = y;
        }
        ASSERT_GE(line, box.top()) << "no top line";

        // The caption's dark pixels, in the left part of the rows a caption takes.
        int top = INT_MAX, bottom = -1, left = INT_MAX;
        // The rows a caption can take: one line of the frame's font below its top, scaled.
        const int captionRows = qRound(QFontMetrics(frame->font()).height() * scale);
        for (int y = box.top(); y < box.top() + captionRows; ++y)
            for (int x = box.left(); x < box.left() + box.width() / 3; ++x)
                if (dark(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                }
        ASSERT_GE(bottom, 0) << "no caption";
        // With its top above the line and its bottom below it, the line runs through the caption.
        EXPECT_LT(top, line) << "the caption crosses the top line";
        EXPECT_GT(bottom, line) << "the caption crosses the top line";
        // The caption's left edge must lie between 3 and 16 widget pixels in from the frame's
        // corner.
        EXPECT_GE(left, box.left() + 3 * scale) << "the caption starts a few pixels in from the corner";
        EXPECT_LE(left, box.left() + 16 * scale);

        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden()) {
                // Every visible direct child must start below the top line.
                EXPECT_GT(child->y() * scale + box.top(), line) << child->objectName().toStdString();
            }
    }
}

// The address file at start-up: a file that cannot be used is told once
// and disables the address commands; the rest of the window works on. The
// file's password is the setting MotDePasse when there is one.
TEST_F(MainWindowTest, AnAddressFileThatCannotBeUsedIsToldAndItsCommandsDisabled)
{
    const QString dat = folder.file(QStringLiteral("Envolo.dat"));
    // The first line as it always was, even when the file is there; the
    // second says why.
    const auto message = [](const QString& reason) {
        return QStringLiteral("Le fichier d'adresses Envolo.dat n'a pas été trouvé.\r\nRaison : ") + reason +
               QStringLiteral("\r\nVous ne pouvez pas utliser les fonctions de sauvegarde d'adresses.");
    };
    const QByteArray file = QFile::encodeName(dat);
    const struct
    {
        const char* what;
        QString ini;
        std::function<void()> make;
        QString reason; // empty: usable
    } cases[] = {
        {"no file yet", QString(), [] {}, QString()},
        {"its own password", QStringLiteral("[Défaut]\nMotDePasse=un secret\n"),
         [&] { mAddressFile::CreateAddressFile(dat, QStringLiteral("un secret")); }, QString()},
        {"an empty password setting", QStringLiteral("[Défaut]\nMotDePasse=\n"), [] {}, QString()},
        {"another password", QString(), [&] { mAddressFile::CreateAddressFile(dat, QStringLiteral("un secret")); },
         QStringLiteral("le mot de passe ne correspond pas.")},
        {"zero length", QString(), [&] { folder.write(QStringLiteral("Envolo.dat"), QByteArray()); },
         QStringLiteral("le fichier est vide ou endommagé.")},
        {"zeros", QString(), [&] { folder.write(QStringLiteral("Envolo.dat"), QByteArray(8192, '\0')); },
         QStringLiteral("le fichier est vide ou endommagé.")},
        {"cut short", QString(), [&] {
             // A real address file with a password, then cut to its first 4096 bytes.
             mAddressFile::CreateAddressFile(dat, QStringLiteral("730415 Rimbo"));
             folder.write(QStringLiteral("Envolo.dat"), folder.read(QStringLiteral("Envolo.dat")).left(4096));
         }, QStringLiteral("le fichier est vide ou endommagé.")},
        {"a database without password", QString(), [&] {
             // A database made with an empty key and one table opens without a password, and must
             // be told apart from an address file.
             dbConnection::open(dat, QByteArray(), dbConnection::Mode::Create).value()->execute(QStringLiteral("CREATE TABLE Destinataire(Nom)"));
         }, QStringLiteral("c'est une base de données sans mot de passe, pas un fichier d'adresses.")},
        {"a table missing", QString(), [&] {
             mAddressFile::CreateAddressFile(dat, QStringLiteral("730415 Rimbo"));
             // The file opens with its password, but one table the addresses need has been
             // dropped.
             DBEngine::OpenDatabase(dat, QStringLiteral("730415 Rimbo")).value().connection()->execute(QStringLiteral("DROP TABLE Destinataire"));
         }, QStringLiteral("il ne contient pas les tables des adresses et des tampons.")},
        {"a link", QString(), [&] {
             mAddressFile::CreateAddressFile(folder.file(QStringLiteral("ailleurs.dat")), QStringLiteral("730415 Rimbo"));
             // A symbolic link to a working address file elsewhere in the same folder.
             QFile::link(QStringLiteral("ailleurs.dat"), dat);
         }, QStringLiteral("c'est un lien vers un autre fichier, qu'Envolo ne suit pas.")},
        {"a pipe", QString(), [&] { ::mkfifo(file.constData(), 0600); },
         QStringLiteral("ce n'est pas un fichier ordinaire (c'est un tube ou un périphérique).")},
        {"a folder", QString(), [&] { QDir().mkdir(dat); }, QStringLiteral("c'est un dossier.")},
    };
    NoPrinter none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool usable = c.reason.isEmpty();
        // Whatever the previous case left as Envolo.dat is removed first, whether a file, a link,
        // a pipe or a folder.
        QFile::remove(dat);
        QDir().rmdir(dat);
        folder.writeText(QStringLiteral("Envolo.ini"), c.ini);
        c.make();
        // An Ok is queued only when a box is expected, so any other box would fail the count
        // below.
        if (!usable)
            ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        open(&none);
        // The address file is opened after the window; this finishes that step so the message and
        // the greyed commands can be checked.
        m_window->finishAddressFileOpen();
        const QList<SystemMessageBox::Shown> shown = ModalAnswers::shown<SystemMessageBox>();
        ASSERT_EQ(shown.size(), usable ? 0 : 1);
        if (!usable) {
            EXPECT_EQ(shown[0].text, message(c.reason));
        }
        // The four address buttons and the delete menu follow whether the file can be used;
        // printing and the help menu stay enabled either way.
        for (QWidget* w : {ui().tvxEdit, ui().tvxEditExpediteur, ui().tvxSave, ui().tvxSaveExpediteur})
            EXPECT_EQ(w->isEnabled(), usable) << w->objectName().toStdString();
        EXPECT_EQ(ui().mnuInutilise[0]->menuAction()->isEnabled(), usable);
        EXPECT_TRUE(ui().cmdImprimer->isEnabled());
        EXPECT_TRUE(ui().mnuInutilise[1]->menuAction()->isEnabled());
        quit();
        EXPECT_EQ(ini().count(QStringLiteral("MotDePasse")), c.ini.count(QStringLiteral("MotDePasse")))
            << "the password is read, never written";
        // Clears both queued answers and the record of boxes shown, so each case counts only its
        // own boxes.
        ModalAnswers::reset();
    }
}

// The buttons and the menu reach the address commands, which work on the
// window's blocks: the alignment option follows a fetched entry.
TEST_F(MainWindowTest, AddressButtonsAndMenuRunTheirCommands)
{
    NoPrinter none;
    open(&none);
    m_window->finishAddressFileOpen();
    // Saves this recipient with alignment 1, under a name typed into the address dialog.
    ui().txtDestinataire->setText(QStringLiteral("Madame Alice Martin\r\n75011 PARIS"));
    ui().optAlignement[1]->click();
    ModalAnswers::queue<frmAdresses>(frmAdresses::Answer::type(QStringLiteral("Alice")));
    QTest::mouseClick(ui().tvxSave, Qt::LeftButton);

    ui().txtDestinataire->setText(QString());
    ui().optAlignement[0]->click();
    // pick(0) takes the first saved entry, and fetching it brings its alignment back with the
    // text.
    ModalAnswers::queue<frmAdresses>(frmAdresses::Answer::pick(0));
    QTest::mouseClick(ui().tvxEdit, Qt::LeftButton);
    EXPECT_EQ(ui().txtDestinataire->text(), QStringLiteral("Madame Alice Martin\r\n75011 PARIS"));
    EXPECT_TRUE(ui().optAlignement[1]->isChecked());
    EXPECT_EQ(ui().txtDestinataire->alignment(), 1);

    ui().cmdExpediteur->click();
    // No stamp is saved yet, so fetching one in the sender frame only tells so in a box.
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    QTest::mouseClick(ui().tvxEditExpediteur, Qt::LeftButton);
    ModalAnswers::queue<frmSupprAdresses>(frmSupprAdresses::Answer::confirm());
    ModalAnswers::queue<frmMsgBox>(1);
    // The delete menu runs twice: first answered in the delete dialog and in a message box, then
    // again, when the second box tells that no address is saved.
    ui().mnuAdresses[0]->trigger();
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    ui().mnuAdresses[0]->trigger();
    QStringList texts;
    for (const SystemMessageBox::Shown& s : ModalAnswers::shown<SystemMessageBox>())
        texts << s.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Il n'y a pas encore de tampon-expéditeur enregistré dans le fichier d'adresses."),
                                  QStringLiteral("Il n'y a pas encore d'adresse enregistrée dans le fichier des adresses.")}));
}

// A screen reader finds the program's own buttons as buttons, named by their
// captions without the access-key mark.
TEST_F(MainWindowTest, TheProgramsOwnButtonsReadAsNamedButtons)
{
    NoPrinter none;
    open(&none);
    const QList<std::pair<tvxCommonCommand*, QString>> buttons = {
        {ui().tvxImprimante, QStringLiteral("Changer d'imprimante ou de bac d'alimentation")},
        {ui().tvxEdit, QStringLiteral("Récupérer une adresse enregistrée")},
        {ui().tvxSave, QStringLiteral("Enregistrer cette adressse")},
        {ui().tvxEditExpediteur, QStringLiteral("Récupérer un tampon enregistré")},
        {ui().tvxSaveExpediteur, QStringLiteral("Enregistrer ce tampon")},
    };
    for (const auto& [button, name] : buttons) {
        // Each tvxCommonCommand must expose an accessible interface with the button role, its
        // caption as its name and a press action.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(accessible) << button->objectName().toStdString();
        EXPECT_EQ(accessible->role(), QAccessible::Button) << button->objectName().toStdString();
        EXPECT_EQ(accessible->text(QAccessible::Name), name);
        ASSERT_TRUE(accessible->actionInterface());
        EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
}

// An envelope that went through is told on a line of the printer frame, not
// in a box: a path too long for the line is shortened in its middle, and a
// screen reader gets it whole. The next print starts from a blank line.
TEST_F(MainWindowTest, APrintedEnvelopeIsToldOnALineOfTheWindow)
{
    // The remembered PDF printer makes printing save to a file.
    folder.writeText(QStringLiteral("Envolo.ini"), QStringLiteral("[Défaut]\nImprimante=Fichier PDF\nEnveloppe=0\n"));
    m_printer = std::make_unique<cPrinter>(service);
    open();
    ui().txtDestinataire->setText(QStringLiteral("Jean DUPONT\r\n69002 LYON"));
    // A deep path makes the message too long for the line.
    const QString deep = folder.file(QStringLiteral("un dossier au nom assez long/et un autre encore plus long/pour finir"));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = QDir(deep).filePath(QStringLiteral("Dupont.pdf"));
    cOutcomeLine* line = ui().lblResultat;
    ASSERT_EQ(line->objectName(), QStringLiteral("lblRésultat"));

    // The save dialog answers with this path.
    ModalAnswers::queue<SaveFileDialog>(path);
    ui().cmdImprimer->click();
    const QString told = QStringLiteral("Enveloppe enregistrée dans « %1 ».").arg(QDir::toNativeSeparators(path));
    EXPECT_EQ(line->told(), told);
    EXPECT_TRUE(ModalAnswers::shown<SystemMessageBox>().isEmpty()) << "no box in the way of the next envelope";
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("Enveloppe enregistrée dans « "))) << line->text().toStdString();
    EXPECT_TRUE(line->text().endsWith(QStringLiteral("/Dupont.pdf »."))) << line->text().toStdString();
    // The shortened text fits inside the line's contents width.
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line);
    ASSERT_TRUE(accessible);
    // The accessible name holds the whole text even though the shown text is shortened.
    EXPECT_EQ(accessible->text(QAccessible::Name), told);
    EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty());

    // Cancelled: nothing saved, nothing told.
    ModalAnswers::queue<SaveFileDialog>(QString());
    ui().cmdImprimer->click();
    EXPECT_TRUE(line->told().isEmpty());
}

#ifdef Q_OS_UNIX
// Saved as a PDF, the envelope of the user's own size is a page of that size.
TEST_F(MainWindowTest, TheUsersOwnSizeIsSavedOnAPageOfItsSize)
{
    // The user's own size of 120 by 176 mm, on the PDF printer.
    folder.writeText(QStringLiteral("Envolo.ini"),
                     QStringLiteral("[Défaut]\nImprimante=Fichier PDF\nEnveloppe=11\nLargeurPerso=120\nHauteurPerso=176\n"));
    m_printer = std::make_unique<cPrinter>(service);
    open();
    ui().txtExpediteur->setText(QStringLiteral("Jean DUPONT"));
    const QString path = folder.file(QStringLiteral("Perso.pdf"));
    ModalAnswers::queue<SaveFileDialog>(path);
    ui().cmdImprimer->click();
    const printedpage::Page page = printedpage::read(path);
    // The page lies landscape: 176 mm wide and 120 mm tall.
    EXPECT_NEAR(page.paper.width(), 176, 0.5);
    EXPECT_NEAR(page.paper.height(), 120, 0.5);
    const auto stamp = page.line(QStringLiteral("DUPONT"));
    ASSERT_TRUE(stamp) << page.text().toStdString();
    // The sender stamp's line starts 10 mm from the top of the page.
    EXPECT_NEAR(stamp->box.top(), 10, 0.5);
}

// The envelope of the user's own size, 120 x 176 mm, printed by the print
// button: on its own size by a printer that takes custom sizes (the job asks
// for it, the page is that size), on A4 where it lies when fed by one that
// does not. The simulated printers' page starts 5 mm in.
TEST_F(MainWindowTest, TheUsersOwnSizeIsPrintedOnItsSizeOrOnA4)
{
    REQUIRE_PRINTERS();
    const auto names = printing::installedPrinters();
    if (std::none_of(names.begin(), names.end(), [](const auto& p) { return p.deviceName == "Custom-Sizes"; }))
        GTEST_SKIP() << "no printer of custom sizes: restart scripts/print-services";
    const struct
    {
        const char* printer;
        QSize media;  // hundredths of a millimetre, upright
        QSizeF paper; // millimetres, as drawn
        QPointF stamp;
    } cases[] = {
        {"Custom-Sizes", {12000, 17600}, {176, 120}, {15, 15}},
        {"A4-Plus90", {21000, 29700}, {297, 210}, {121 + 15, 15}},
    };
    // The stamp expected at 15 mm is the 10 mm of the saved page plus the 5 mm at which the
    // simulated page starts. On A4 the envelope is shifted 297 − 176 = 121 mm across.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        folder.writeText(QStringLiteral("Envolo.ini"),
                         QStringLiteral("[Défaut]\nImprimante=%1\nEnveloppe=11\nLargeurPerso=120\nHauteurPerso=176\n")
                             .arg(QLatin1String(c.printer)));
        open();
        ASSERT_EQ(m_window->envelope().sizeMm(), QSize(176, 120));
        // A timestamped marker picks out this job among any others on the printer.
        const QString marker = QStringLiteral("Perso %1").arg(QDateTime::currentMSecsSinceEpoch());
        ui().txtExpediteur->setText(marker);
        ui().txtDestinataire->setText(QStringLiteral("Madame Alice MARTIN\r\n75011 PARIS"));
        const QDateTime sent = QDateTime::currentDateTime();
        ui().cmdImprimer->click();
        const auto job = printedpage::waitForJob(QString::fromLatin1(c.printer), marker, sent);
        ASSERT_TRUE(job) << "the printer did not get the envelope";
        // The print server passes a custom size on in whole points (120 mm is 340 pt, 119.94 mm).
        EXPECT_NEAR(job->mediaSize().width(), c.media.width(), 40);
        EXPECT_NEAR(job->mediaSize().height(), c.media.height(), 40);
        EXPECT_NEAR(job->page.paper.width(), c.paper.width(), 0.5);
        EXPECT_NEAR(job->page.paper.height(), c.paper.height(), 0.5);
        const auto stamp = job->page.line(marker);
        ASSERT_TRUE(stamp) << job->page.text().toStdString();
        EXPECT_NEAR(stamp->box.left(), c.stamp.x(), 0.3);
        EXPECT_NEAR(stamp->box.top(), c.stamp.y(), 0.3);
        quit();
    }
}
#endif

// A side typed out of range is told, by name, and the window stays open on
// it: no size is kept that the user did not give.
TEST(frmFormatPerso, ASideOutOfRangeIsToldNotKeptSilently)
{
    // The Ok answers the out-of-range box. The dialog is still visible after OK is clicked, and
    // then Cancel closes it.
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    bool stayed = false;
    ModalAnswers::queue<frmFormatPerso>([&stayed](frmFormatPerso& d) {
        d.txtLargeur->selectAll();
        // 69 is one below the 70 mm smallest width.
        QTest::keyClicks(d.txtLargeur, QStringLiteral("69"));
        d.cmdOK->click();
        stayed = d.isVisible();
        d.cmdAnnuler->click();
    });
    // ask opens on 229 by 162 and returns nullopt once the dialog is cancelled.
    EXPECT_EQ(frmFormatPerso::ask(QSize(229, 162), nullptr), std::nullopt);
    EXPECT_TRUE(stayed);
    const auto told = ModalAnswers::shown<SystemMessageBox>();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].text,
              QStringLiteral("La largeur « 69 » ne convient pas : elle va de 70 à 330 mm, en millimètres entiers."));
}

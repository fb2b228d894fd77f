/*
 * Drives the main window's printer command against a CUPS test server and checks what a choice
 * leaves behind. Each test opens frmMain on a temporary program folder and queues answers for the
 * question box and the print-setup dialog through ModalAnswers. It then clicks tvxImprimante and
 * compares the printer and bin labels, the cPrinter state and the lines of Envolo.ini. The fixture
 * skips its tests when the server is unavailable, and a cPrinter subclass hides one queue from the
 * program while CUPS still lists it. The last two tests check the four feed pictures at device
 * pixel ratios 1 and 2.
 */
#include "common/TempFolder.h"
#include "app/FeedPictures.h"
#include "core/PaperBins.h"
#include "app/frmMain.h"
#include "controls/tvxCommonCommand.h"
#include "dialogs/frmMsgBox.h"
#include "platform/widgets/PrintSetupDialog.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "system/ModalAnswers.h"
#include "system/widgets/SystemMessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/CupsTestServer.h"

namespace {

// The text the question box must show before any print-setup dialog.
const QString kQuestion =
    QStringLiteral("Dans la fenêtre qui va suivre, choisissez l'imprimante et le bac d'alimentation à utiliser.");

// The printer service of a program started before one of the printers was
// installed: CUPS (and the dialog) list it, the program does not.
class PrinterMissingOne : public cPrinter
{
public:
    PrinterMissingOne(const PrinterService& service, const QString& missing) : cPrinter(service), m_missing(missing) {}
    QList<printing::PrinterEntry> printers() const override
    {
        // Starts from the full list and drops every entry with the hidden name, so only the
        // program's view loses it.
        QList<printing::PrinterEntry> list = cPrinter::printers();
        list.removeIf([this](const printing::PrinterEntry& e) { return e.deviceName == m_missing; });
        return list;
    }
    // Refuses the hidden name before asking the base class, so choosing it can never change the
    // current printer.
    bool setCurrent(const QString& name) override { return name != m_missing && cPrinter::setCurrent(name); }

private:
    QString m_missing;
};

class PrinterChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The question box takes its title from the display name, which the first test expects to
        // be "Envolo".
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Envolo"));
        const QString reason = cupstest::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        // The server's queues and its default queue are read here, and the tests choose printers
        // and bins from them.
        queues = cupstest::queues();
        defaultQueue = cupstest::defaultQueue();
    }
    void TearDown() override { m_window.reset(); }

    // Destroys any previous window before building a new one on the same folder, so a second call
    // acts as a restart that reads what the first window wrote. With no printer given, it creates
    // one and keeps it in m_printer; a printer passed in must outlive the window, and m_printer is
    // then not its printer.
    frmMain& open(IPrinter* printer = nullptr)
    {
        m_window.reset();
        if (!printer) {
            m_printer = std::make_unique<cPrinter>(service);
            printer = m_printer.get();
        }
        m_window = std::make_unique<frmMain>(FileLocations::besideProgram(folder.path()), service, *printer);
        // Called before the window is handed back, so the restored printer and bin are already on
        // the labels when a test reads them.
        m_window->finishPrinterRestore();
        return *m_window;
    }
    frmMainUi& ui() { return m_window->ui(); }
    void clickImprimante() { QTest::mouseClick(ui().tvxImprimante, Qt::LeftButton); }
    // The settings file's lines as they are on disk right now.
    QStringList iniLines() const
    {
        // Blank lines are skipped; an empty list means nothing was written, which the cancel tests
        // expect.
        return folder.readText(QStringLiteral("Envolo.ini")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The text and "tag" property of the printer and bin labels. The printer tag holds the
    // rotation "90" or "270", and the bin tag holds the bin code.
    struct Labels
    {
        QString printer, printerTag, bin, binTag;
        bool operator==(const Labels&) const = default;
    };
    Labels labels()
    {
        return {ui().lblImprimante->text(), ui().lblImprimante->property("tag").toString(), ui().lblPaperBin->text(),
                ui().lblPaperBin->property("tag").toString()};
    }

    TempFolder folder;
    PrinterService service;
    QList<cupstest::Queue> queues;
    QString defaultQueue;
    std::unique_ptr<cPrinter> m_printer;
    std::unique_ptr<frmMain> m_window;
};

} // namespace

TEST_F(PrinterChoiceTest, TheMessageBoxComesFirstAndAnnulerStops)
{
    open();
    const Labels before = labels();
    // The second button is Annuler, which the box also reports as its cancel button, so no dialog
    // may follow.
    ModalAnswers::queue<frmMsgBox>(2);
    clickImprimante();

    ASSERT_EQ(ModalAnswers::shown<frmMsgBox>().size(), 1);
    const frmMsgBox::Shown box = ModalAnswers::shown<frmMsgBox>().first();
    EXPECT_EQ(box.title, QStringLiteral("Envolo"));
    EXPECT_EQ(box.message, kQuestion);
    EXPECT_EQ(box.pictureType, 3);
    EXPECT_EQ(box.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Annuler")}));
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_EQ(box.cancelButton, 2);
    EXPECT_TRUE(ModalAnswers::shown<PrintSetupDialog>().isEmpty()) << "no print-setup dialog after Annuler";
    EXPECT_EQ(labels(), before);
    EXPECT_TRUE(iniLines().isEmpty());
}

TEST_F(PrinterChoiceTest, TheDialogOpensOnTheDefaultPrinterAndCancelChangesNothing)
{
    open();
    // The program's current printer is another than the system's default.
    const QString other = queues.first().name == defaultQueue ? queues.last().name : queues.first().name;
    ASSERT_TRUE(m_printer->setCurrent(other));
    const Labels before = labels();
    ModalAnswers::queue<frmMsgBox>(1);
    ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::cancel());
    clickImprimante();

    ASSERT_EQ(ModalAnswers::shown<PrintSetupDialog>().size(), 1);
    const PrintSetupDialog::Shown dialog = ModalAnswers::shown<PrintSetupDialog>().first();
    EXPECT_EQ(dialog.title, QStringLiteral("Configuration de l'impression"));
    EXPECT_EQ(dialog.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Annuler")}));
    // The dialog starts on the system's default printer, not on the program's current one.
    EXPECT_EQ(dialog.printer, defaultQueue);
    EXPECT_EQ(labels(), before);
    EXPECT_EQ(m_printer->deviceName(), other);
    EXPECT_TRUE(iniLines().isEmpty());
}

TEST_F(PrinterChoiceTest, EachChoiceIsShownAndWrittenAtOnce)
{
    open();
    for (const auto& q : queues) {
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        for (const QString& source : device.sources) {
            SCOPED_TRACE((q.name + QLatin1Char(' ') + source).toStdString());
            // Turns a media source into the bin code the dialog takes, and the code depends on the
            // device's whole source list.
            const int code = printing::binCodeForSource(source, device.sources);
            ModalAnswers::queue<frmMsgBox>(1);
            ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::choose(q.name, code));
            clickImprimante();
            // No answer left queued means the dialog was shown and consumed it.
            ASSERT_EQ(ModalAnswers::queued<PrintSetupDialog>(), 0);

            // A device whose landscapePreference is 5 must show the rotation 270, and any other
            // device 90.
            const QString rotation = device.landscapePreference == 5 ? QStringLiteral("270") : QStringLiteral("90");
            EXPECT_EQ(labels(), (Labels{q.name, rotation, PaperBins::PaperBinName(static_cast<std::int16_t>(code)),
                                        QString::number(code)}));
            EXPECT_EQ(m_printer->deviceName(), q.name);
            // Exactly one pair of feed pictures is visible, the pair matching the rotation.
            const bool turned = rotation == QLatin1String("270");
            EXPECT_EQ(ui().imaSup270->isHidden(), !turned);
            EXPECT_EQ(ui().imaInf270->isHidden(), !turned);
            EXPECT_EQ(ui().imaSup90->isHidden(), turned);
            EXPECT_EQ(ui().imaInf90->isHidden(), turned);
            // Written the moment the choice is made, not at the quit.
            EXPECT_EQ(iniLines(), (QStringList{QStringLiteral("[Défaut]"), QStringLiteral("Imprimante=") + q.name,
                                               QStringLiteral("PaperBin=") + QString::number(code)}));
        }
    }
}

TEST_F(PrinterChoiceTest, AfterARestartTheSamePrinterAndBinAreShown)
{
    // The envelope feeder of the test printers (code 5), else any printer's last source.
    cupstest::Queue chosen = queues.last();
    QString source;
    for (const auto& q : queues) {
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        if (device.sources.contains(QStringLiteral("envelope"))) {
            chosen = q;
            source = QStringLiteral("envelope");
        }
    }
    const cupstest::DeviceFacts device = cupstest::deviceFacts(chosen.deviceUri);
    if (source.isEmpty())
        source = device.sources.last();
    const int code = printing::binCodeForSource(source, device.sources);

    open();
    ModalAnswers::queue<frmMsgBox>(1);
    ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::choose(chosen.name, code));
    clickImprimante();
    const Labels chosenLabels = labels();
    // Only the envelope source has a label text this test knows.
    if (source == QLatin1String("envelope")) {
        EXPECT_EQ(chosenLabels.bin, QStringLiteral("Bac pour enveloppes"));
    }
    // Closing ends the first run, and the next open reads the same folder.
    m_window->close();

    open();
    EXPECT_EQ(labels(), chosenLabels);
    // Applied, not only shown: the envelope goes out from that source.
    int bin = 0;
    // Reads the bin back from the printer itself, proving the restart applied it and did not only
    // display it.
    ASSERT_TRUE(m_printer->paperBin(bin));
    EXPECT_EQ(bin, code);
    EXPECT_EQ(m_printer->paperSource(), source);
}

// A remembered bin the printer no longer has: the printer's default bin is
// shown and used.
TEST_F(PrinterChoiceTest, ARememberedBinThePrinterLacksGivesWayToItsDefault)
{
    // A one-entry source list is enough to get the envelope bin's code.
    const int envelopeBin = printing::binCodeForSource(QStringLiteral("envelope"), {QStringLiteral("envelope")});
    const auto lacking = std::find_if(queues.cbegin(), queues.cend(), [](const cupstest::Queue& q) {
        return !cupstest::deviceFacts(q.deviceUri).sources.contains(QStringLiteral("envelope"));
    });
    if (lacking == queues.cend())
        GTEST_SKIP() << "every test printer has an envelope feeder";
    // Remembers a printer together with a bin it lacks, as an earlier run could have left it.
    folder.writeText(QStringLiteral("Envolo.ini"),
                     QStringLiteral("[Défaut]\nImprimante=%1\nPaperBin=%2\n").arg(lacking->name).arg(envelopeBin));
    open();
    const printing::PrinterCaps& caps = m_printer->currentCaps();
    // The expected bin is the code of the printer's default media source in its own source list.
    const int fallback = printing::binCodeForSource(caps.defaultMediaSource, caps.mediaSources);
    ASSERT_NE(fallback, 0);
    int bin = 0;
    ASSERT_TRUE(m_printer->paperBin(bin));
    EXPECT_EQ(bin, fallback);
    EXPECT_EQ(m_printer->paperSource(), caps.defaultMediaSource);
    // The printer tag is compared with itself because only the bin matters here.
    EXPECT_EQ(labels(), (Labels{lacking->name, labels().printerTag, PaperBins::PaperBinName(std::int16_t(fallback)),
                                QString::number(fallback)}));
    // The remembered choice stays in the file until the user makes another.
    EXPECT_TRUE(iniLines().contains(QStringLiteral("PaperBin=%1").arg(envelopeBin)));
}

TEST_F(PrinterChoiceTest, AChoiceThatCannotBeWrittenIsShownAndToldOnce)
{
    // A folder named like the settings file makes every write to it fail.
    QDir(folder.path()).mkdir(QStringLiteral("Envolo.ini"));
    // The message shows the path with native separators.
    const QString file = QDir::toNativeSeparators(folder.file(QStringLiteral("Envolo.ini")));
    open();
    const cupstest::Queue& q = queues.first();
    const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
    ModalAnswers::queue<frmMsgBox>(1);
    ModalAnswers::queue<PrintSetupDialog>(
        PrintSetupDialog::choose(q.name, printing::binCodeForSource(device.sources.first(), device.sources)));
    // Answers the one error message the choice produces.
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    clickImprimante();

    EXPECT_EQ(ui().lblImprimante->text(), q.name);
    ASSERT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 1);
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>().first().text,
              QStringLiteral("Le choix de l'imprimante n'a pas pu être enregistré dans %1 : ce n'est pas un fichier ordinaire.")
                  .arg(file));
    // The quit's own save fails the same way and says so in its own words.
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    // The save on quit fails too, and a second message is expected.
    m_window->close();
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 2);
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("Envolo.ini"))).isDir());
}

TEST_F(PrinterChoiceTest, APrinterTheProgramDoesNotListLeavesTheCurrentOneButTakesTheBin)
{
    // The printer with sources beyond the fixed bin codes: a driver's own code
    // (256 up) is shown as the default bin and still stored.
    cupstest::Queue missing = queues.first();
    // Looks for a driver code of 256 or more on a queue other than the default, which the open
    // window would otherwise start on; the last one found wins.
    int code = 0;
    for (const auto& q : queues) {
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        for (const QString& s : device.sources) {
            const int c = printing::binCodeForSource(s, device.sources);
            if (c >= 256 && q.name != defaultQueue) {
                missing = q;
                code = c;
            }
        }
    }
    if (code == 0)
        GTEST_SKIP() << "no test printer besides the default has a source of its own";

    // The program does not list that queue, but the dialog still offers it.
    PrinterMissingOne printer(service, missing.name);
    open(&printer);
    const QString current = printer.deviceName();
    ASSERT_NE(current, missing.name);
    ModalAnswers::queue<frmMsgBox>(1);
    ModalAnswers::queue<PrintSetupDialog>(PrintSetupDialog::choose(missing.name, code));
    clickImprimante();

    EXPECT_EQ(ModalAnswers::shown<PrintSetupDialog>().last().printers.count(missing.name), 1)
        << "the dialog lists what CUPS has";
    // The printer stays as it was, yet the bin code is kept and written under the current
    // printer's name.
    EXPECT_EQ(printer.deviceName(), current);
    EXPECT_EQ(ui().lblImprimante->text(), current);
    EXPECT_EQ(ui().lblPaperBin->property("tag").toString(), QString::number(code));
    EXPECT_EQ(ui().lblPaperBin->text(), QStringLiteral("Bac par défaut"));
    EXPECT_EQ(iniLines(), (QStringList{QStringLiteral("[Défaut]"), QStringLiteral("Imprimante=") + current,
                                       QStringLiteral("PaperBin=") + QString::number(code)}));
}

TEST(FeedPictures, FourSharpPicturesAtEveryRatio)
{
    using FeedPictures::Picture;
    // Logical points: where the stamp is red and where the arrow's shaft is black.
    const struct
    {
        Picture picture;
        QPoint red;   // (-1, -1): no stamp on this side
        QPoint arrow;
        QPoint flapTip;  // a point of the flap's V near its tip; (-1, -1) on the printed side
        int outlineX;    // the envelope's left outline column
    } cases[] = {
        {Picture::Sup90, {7, 6}, {26, 20}, {-1, -1}, 4},
        {Picture::Sup270, {15, 25}, {26, 20}, {-1, -1}, 4},
        {Picture::Inf90, {-1, -1}, {7, 20}, {18, 16}, 13},
        {Picture::Inf270, {-1, -1}, {7, 20}, {22, 16}, 13},
    };
    for (const qreal ratio : {1.0, 2.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "picture " << int(c.picture) << " at " << ratio);
            const QPixmap pixmap = FeedPictures::draw(c.picture, ratio);
            // The logical size is 32 by 32 at each ratio, while the image below has 32 times the
            // ratio pixels per side.
            EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(32, 32));
            const QImage image = pixmap.toImage();
            ASSERT_EQ(image.size(), QSize(32, 32) * ratio);
            // Maps a logical point to its device pixel, for example (26, 20) at ratio 2 becomes
            // (52, 40).
            auto at = [&](QPoint p) { return image.pixelColor(p * ratio); };
            EXPECT_EQ(at({0, 0}), QColor(192, 192, 192)) << "grey ground";
            EXPECT_EQ(at(c.arrow), QColor(Qt::black));
            // A point of (-1, -1) marks a picture without that feature, and the check is skipped.
            if (c.red.x() >= 0) {
                EXPECT_GT(at(c.red).red(), 200);
                EXPECT_LT(at(c.red).green(), 50);
            }
            if (c.flapTip.x() >= 0) {
                EXPECT_LT(at(c.flapTip).lightness(), 128) << "the flap's point";
            }
            // Sharp: the outline covers whole device pixels, pure black beside pure white.
            for (int dx = 0; dx < int(ratio); ++dx)
                EXPECT_EQ(image.pixelColor(int(c.outlineX * ratio) + dx, int(20 * ratio)), QColor(Qt::black));
            EXPECT_EQ(image.pixelColor(int((c.outlineX + 1) * ratio), int(20 * ratio)), QColor(Qt::white));
        }
    }
    // The two sides are not mirror images of each other's pair.
    EXPECT_NE(FeedPictures::draw(Picture::Inf90, 1).toImage(), FeedPictures::draw(Picture::Inf270, 1).toImage());
}

TEST(FeedPictures, TheMainWindowsPictureControlsCarryThem)
{
    frmMainUi ui;
    QMainWindow window;
    ui.setupUi(&window);
    // After setupUi, each of the four picture labels must carry a 32 by 32 pixmap and be 32 by 32
    // itself.
    for (QLabel* ima : {ui.imaSup90, ui.imaSup270, ui.imaInf90, ui.imaInf270}) {
        SCOPED_TRACE(ima->objectName().toStdString());
        const QPixmap shown = ima->pixmap();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(32, 32));
        EXPECT_EQ(ima->size(), QSize(32, 32));
    }
}

#include "ProgramRun.h"
#include "Screen.h"
#include "common/CupsTestServer.h"
#include "common/PrintedPage.h"
#include "common/TempFolder.h"
#include "system/printing.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

// The built program composes and prints an envelope as a user does it: the
// printer chosen in its settings file, both blocks typed, the print button
// clicked. What the simulated printer kept is then read back: the page's text
// positions and the job's media as the printer got them.
namespace {

using namespace screen;

const QString kRecipient = QStringLiteral("Madame Alice Martin\n12 rue des Lilas\n75011 PARIS");

// The recipient block as printed: its first line's top-left corner and its
// measured size.
std::optional<printedpage::Block> recipientBlock(const printedpage::Page& page)
{
    return printedpage::blockOf(page, {QStringLiteral("Martin"), QStringLiteral("Lilas"), QStringLiteral("PARIS")});
}

} // namespace

class PrintE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (ProgramRun::display().isEmpty())
            GTEST_SKIP() << "Xvfb could not start";
        QDir(folder.path()).mkpath(QStringLiteral("home/Documents"));
    }

    // paperBin: the bin the printer choice wrote, none when empty; more:
    // lines added at the end (the recipient's section is the last but one).
    void writeSettings(const QString& printer, const QString& paperBin = QString(), const QString& more = QString())
    {
        const QString bin = paperBin.isEmpty() ? QString() : QStringLiteral("PaperBin=%1\n").arg(paperBin);
        folder.writeText(QStringLiteral("Envolo.ini"),
                         QStringLiteral("[Défaut]\nImprimante=%1\n%2Enveloppe=0\n"
                                        "[Expéditeur]\nAlignement=0\nFontName=Arial\nFontSize=10\nFontBold=False\nFontItalique=False\n"
                                        "[Destinataire]\nAlignement=0\nFontName=Arial\nFontSize=12\nFontBold=False\nFontItalique=False\n")
                                 .arg(printer, bin)
                             + more);
    }

    // The code of the printer's default bin, as the program keys it.
    static int defaultBin(const QString& uri)
    {
        const cupstest::DeviceFacts device = cupstest::deviceFacts(uri);
        const int code = printing::binCodeForSource(device.defaultSource, device.sources);
        return code ? code : 7;
    }

    QString home() const { return folder.file(QStringLiteral("home")); }

    std::unique_ptr<ProgramRun> start()
    {
        auto run = std::make_unique<ProgramRun>(
            folder.path(), QMap<QString, QString>{{QStringLiteral("HOME"), home()},
                                                  {QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config")}});
        if (!run->waitForWindow())
            return nullptr;
        return run;
    }

    // Types both blocks and clicks Imprimer.
    bool composeAndPrint(ProgramRun& run, const QString& sender)
    {
        const int menuBar = run.windowSize().height() - kClientHeight;
        return run.typeText(kRecipient) && run.click(kCmdExpediteur.x(), menuBar + kCmdExpediteur.y())
               && run.typeText(sender) && run.click(kCmdImprimer.x(), menuBar + kCmdImprimer.y());
    }

    // Starts the program on the settings written, prints one envelope whose
    // stamp carries a marker, quits, and returns the job the printer got.
    std::optional<printedpage::Job> printOneEnvelope(const QString& printer)
    {
        auto run = start();
        if (!run) {
            ADD_FAILURE() << "the main window did not open";
            return std::nullopt;
        }
        const QString marker = QString::number(QDateTime::currentMSecsSinceEpoch());
        const QDateTime sent = QDateTime::currentDateTime();
        if (!composeAndPrint(*run, QStringLiteral("Jean Dupont\nRef ") + marker)) {
            ADD_FAILURE() << "the envelope could not be composed and printed";
            return std::nullopt;
        }
        const auto job = printedpage::waitForJob(printer, marker, sent);
        quit(*run);
        return job;
    }

    void quit(ProgramRun& run)
    {
        EXPECT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
        EXPECT_TRUE(run.waitForExit()) << run.status().toStdString();
    }

    TempFolder folder;
};

TEST_F(PrintE2E, EnvelopeOnEachPrinter)
{
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();

    // The printable area's corner is 5 mm in on the test printers. The A4
    // printers refuse DL: the envelope lies 77 mm to the right on the sheet,
    // or 100 mm down on the printer that turns landscape pages by 270.
    const struct
    {
        const char* printer;
        QPointF offset; // the envelope's corner on the page
        QSize media;
        int turn; // how the page was turned onto the paper
    } cases[] = {
        {"Envelopes", {5, 5}, {11000, 22000}, -1},
        {"A4-Plus90", {82, 5}, {21000, 29700}, -1},
        {"A4-Minus90", {5, 105}, {21000, 29700}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        const QString printer = QString::fromLatin1(c.printer);
        const QString uri = printedpage::deviceUri(printer);
        if (uri.isEmpty()) {
            ADD_FAILURE() << "no test printer " << c.printer;
            continue;
        }
        writeSettings(printer);
        const auto job = printOneEnvelope(printer);
        ASSERT_TRUE(job) << "the printer did not get the envelope";
        EXPECT_EQ(job->state, "completed");

        // The media and the bin the printer holds (its default source: no
        // bin is remembered in these settings).
        EXPECT_EQ(job->mediaSize(), c.media);
        EXPECT_EQ(job->mediaSource(), cupstest::deviceFacts(uri).defaultSource);
        EXPECT_EQ(job->page.turn, c.turn);

        const auto stamp = job->page.line(QStringLiteral("Dupont"));
        ASSERT_TRUE(stamp) << job->page.text().toStdString();
        EXPECT_NEAR(stamp->box.left(), c.offset.x() + 10, 0.3);
        EXPECT_NEAR(stamp->box.top(), c.offset.y() + 10, 0.3);
        const auto ref = job->page.line(QStringLiteral("Ref "));
        ASSERT_TRUE(ref);
        EXPECT_NEAR(ref->box.left(), c.offset.x() + 10, 0.3) << "left-aligned";

        // Where the layout puts a block of the size it was printed at, on a
        // DL envelope (220 x 110 mm).
        const auto block = recipientBlock(job->page);
        ASSERT_TRUE(block) << job->page.text().toStdString();
        EXPECT_TRUE(printedpage::nearOneOf(block->corner.x() - c.offset.x(), printedpage::placesFor(block->size.width(), 146, 210)))
            << "x " << block->corner.x() - c.offset.x() << " for a block " << block->size.width() << " mm wide";
        EXPECT_TRUE(printedpage::nearOneOf(block->corner.y() - c.offset.y(), printedpage::placesFor(block->size.height(), 73, 100)))
            << "y " << block->corner.y() - c.offset.y() << " for a block " << block->size.height() << " mm high";
    }
}

// A bin chosen in an earlier run is the one the envelope is printed from
// after a restart, not only the one the window names.
TEST_F(PrintE2E, TheRememberedBinIsTheOnePrintedFrom)
{
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    const QString printer = QStringLiteral("A4-Plus90");
    const QString uri = printedpage::deviceUri(printer);
    ASSERT_FALSE(uri.isEmpty()) << "no test printer " << printer.toStdString();
    const cupstest::DeviceFacts device = cupstest::deviceFacts(uri);
    ASSERT_TRUE(device.sources.contains(QStringLiteral("manual")));
    ASSERT_NE(device.defaultSource, QStringLiteral("manual"));

    writeSettings(printer, QString::number(printing::binCodeForSource(QStringLiteral("manual"), device.sources)));
    const auto job = printOneEnvelope(printer);
    ASSERT_TRUE(job) << "the printer did not get the envelope";
    EXPECT_EQ(job->mediaSource(), QStringLiteral("manual"));
}

TEST_F(PrintE2E, ThePdfPrinterAsksWhereToSave)
{
    writeSettings(QStringLiteral("Fichier PDF"));
    auto run = start();
    ASSERT_TRUE(run) << "the main window did not open";

    // The save dialog proposes Enveloppe.pdf in the documents folder: Return takes it.
    ASSERT_TRUE(composeAndPrint(*run, QStringLiteral("Jean Dupont\nLyon")));
    QString dialog = run->waitForWindowNamed(QStringLiteral("Enregistrer l'enveloppe"));
    ASSERT_FALSE(dialog.isEmpty()) << "no save dialog";
    ASSERT_TRUE(run->sendKeys(QStringLiteral("Return"), dialog));
    const QString saved = home() + QStringLiteral("/Documents/Enveloppe.pdf");
    for (int i = 0; i < 100 && !QFileInfo::exists(saved); ++i)
        QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_TRUE(showsText(run->windowId(), QStringLiteral("Enveloppe enregistrée dans « /")))
        << "the window tells where the envelope went";
    QThread::msleep(300);

    const printedpage::Page page = printedpage::read(saved);
    ASSERT_TRUE(page.ok);
    EXPECT_NEAR(page.paper.width(), 220, 0.2);
    EXPECT_NEAR(page.paper.height(), 110, 0.2);
    const auto stamp = page.line(QStringLiteral("Dupont"));
    ASSERT_TRUE(stamp) << page.text().toStdString();
    EXPECT_NEAR(stamp->box.left(), 10, 0.3) << "no margins on the PDF printer";
    EXPECT_NEAR(stamp->box.top(), 10, 0.3);
    const auto block = recipientBlock(page);
    ASSERT_TRUE(block) << page.text().toStdString();
    EXPECT_TRUE(printedpage::nearOneOf(block->corner.x(), printedpage::placesFor(block->size.width(), 146, 210)));
    EXPECT_TRUE(printedpage::nearOneOf(block->corner.y(), printedpage::placesFor(block->size.height(), 73, 100)));

    // Cancelling saves nothing.
    const QDateTime before = QFileInfo(saved).lastModified();
    const int menuBar = run->windowSize().height() - kClientHeight;
    ASSERT_TRUE(run->click(kCmdImprimer.x(), menuBar + kCmdImprimer.y()));
    dialog = run->waitForWindowNamed(QStringLiteral("Enregistrer l'enveloppe"));
    ASSERT_FALSE(dialog.isEmpty()) << "no save dialog the second time";
    ASSERT_TRUE(run->sendKeys(QStringLiteral("Escape"), dialog));
    quit(*run);
    EXPECT_EQ(QDir(home() + QStringLiteral("/Documents")).entryList(QDir::Files), QStringList{QStringLiteral("Enveloppe.pdf")});
    EXPECT_EQ(QFileInfo(saved).lastModified(), before);
}

// A calibration stored for the printer and bin reaches the page the printer
// keeps, on an envelope printer and on the A4 sheet of a printer that turns
// landscape pages by 270 degrees: both blocks lie where they always do, moved
// by it. One job per printer; the exact arithmetic of the shift is held by the
// print command's own tests.
TEST_F(PrintE2E, AStoredShiftMovesBothBlocksByIt)
{
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    const struct
    {
        const char* printer;
        QPointF offset; // the envelope's corner on the page, printable margins included
    } cases[] = {
        {"Envelopes", {5, 5}},
        {"A4-Minus90", {5, 105}},
    };
    const QPointF shift(2, -1.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        const QString printer = QString::fromLatin1(c.printer);
        const QString uri = printedpage::deviceUri(printer);
        ASSERT_FALSE(uri.isEmpty()) << "no test printer " << c.printer;
        const QString bin = QString::number(defaultBin(uri));
        writeSettings(printer, bin, QStringLiteral("[Calage]\n%1@%2=2 -1.5\n").arg(printer, bin));
        const auto job = printOneEnvelope(printer);
        ASSERT_TRUE(job) << "the printer did not get the envelope";
        const auto stamp = job->page.line(QStringLiteral("Dupont"));
        const auto block = recipientBlock(job->page);
        ASSERT_TRUE(stamp && block) << job->page.text().toStdString();
        const QPointF at = stamp->box.topLeft() - c.offset - shift;
        EXPECT_NEAR(at.x(), 10, 0.3) << "the stamp, less the shift";
        EXPECT_NEAR(at.y(), 10, 0.3);
        const QPointF corner = block->corner - c.offset - shift;
        EXPECT_TRUE(printedpage::nearOneOf(corner.x(), printedpage::placesFor(block->size.width(), 146, 210)))
            << "x " << corner.x() << " for a block " << block->size.width() << " mm wide";
        EXPECT_TRUE(printedpage::nearOneOf(corner.y(), printedpage::placesFor(block->size.height(), 73, 100)))
            << "y " << corner.y() << " for a block " << block->size.height() << " mm high";
    }
}

// On a window envelope the address lies 5 mm inside the window, on an
// envelope printer and on the A4 sheet of a printer that refuses DL and turns
// pages by 270 degrees.
TEST_F(PrintE2E, TheAddressLiesFiveMillimetresInsideTheWindow)
{
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    const struct
    {
        const char* printer;
        QPointF offset; // the envelope's corner on the page, printable margins included
    } cases[] = {
        {"Envelopes", {5, 5}},
        {"A4-Minus90", {5, 105}},
    };
    // DL's window: 100 x 45 mm, 20 mm from the right edge and 15 from the bottom.
    const QRectF window(100, 50, 100, 45);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        const QString printer = QString::fromLatin1(c.printer);
        ASSERT_FALSE(printedpage::deviceUri(printer).isEmpty()) << "no test printer";
        writeSettings(printer, QString(), QStringLiteral("Position=1\n"));
        const auto job = printOneEnvelope(printer);
        ASSERT_TRUE(job) << "the printer did not get the envelope";
        const auto block = recipientBlock(job->page);
        ASSERT_TRUE(block) << job->page.text().toStdString();
        const QRectF printed(block->corner - c.offset, block->size);
        EXPECT_NEAR(printed.left(), window.left() + 5, 0.5);
        EXPECT_NEAR(printed.top(), window.top() + 5, 0.5);
        EXPECT_LE(printed.right(), window.right() - 5);
        EXPECT_LE(printed.bottom(), window.bottom() - 5);
    }
}

// The window tells where one envelope went without a box in the way of the
// next one, and the printer's queue lists the job by the envelope's name.
TEST_F(PrintE2E, TheOutcomeIsToldInTheWindowAndTheJobNamedAfterTheEnvelope)
{
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    const QString printer = QStringLiteral("Envelopes");
    writeSettings(printer);
    auto run = start();
    ASSERT_TRUE(run) << "the main window did not open";
    const QString marker = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QDateTime sent = QDateTime::currentDateTime();
    ASSERT_TRUE(composeAndPrint(*run, QStringLiteral("Jean Dupont\nRef ") + marker));
    const auto job = printedpage::waitForJob(printer, marker, sent);
    ASSERT_TRUE(job) << "the printer did not get the envelope";
    EXPECT_EQ(job->attributes.value(QStringLiteral("job-name")), QStringLiteral("Enveloppe – Madame Alice Martin"));
    EXPECT_TRUE(showsText(run->windowId(), QStringLiteral("Enveloppe envoyée à « Envelopes » (travail ")));
    quit(*run);
}

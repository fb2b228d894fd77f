/*
 * Runs the series command end to end against the test print server. Three recipient addresses are
 * saved to a fresh address book. The series window is then opened with scripted answers that load
 * all three, preview the third and print. The job that arrives is checked page by page. Each
 * dialog's answer is queued with ModalAnswers before the call that shows it. Each printed first
 * line is compared with where the renderer places it on a lone envelope, shifted by the queue's
 * printable margin.
 */
#include "app/SeriesCommand.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressCommands.h"
#include "addressbook/frmAdresses.h"
#include "addressbook/frmSupprAdresses.h"
#include "core/Envelope.h"
#include "core/EnvelopeRenderer.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "preview/frmApercu.h"
#include "series/SeriesListModel.h"
#include "series/frmSerie.h"
#include "system/ModalAnswers.h"
#include "system/widgets/SystemMessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

#include "common/CupsTestServer.h"
#include "common/EnvelopeOf.h"
#include "common/EventLoop.h"
#include "common/PrintedPage.h"
#include "common/TempFolder.h"

namespace {

// From the address file to the simulated envelope printer: one job, a page
// per address picked, each address where one envelope of it would lie.
TEST(SeriesCommand, PrintsAddressesOfTheAddressFileInOneJob)
{
    // An empty reason means the test print server can be reached; otherwise the test is skipped
    // rather than failed.
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    const QString queue = QStringLiteral("Envelopes"); // takes DL; its printable area starts 5 mm in
    QApplication::setApplicationDisplayName(QStringLiteral("Envolo"));
    TempFolder folder;
    // Settings and the address file all live in the temporary folder, so each run starts from an
    // empty address book.
    const FileLocations locations = FileLocations::besideProgram(folder.path());
    EnvoloSettings settings(locations);
    AddressBook book;
    // Opening takes two steps, and usable() is only checked once finishOpening() has run.
    book.open(locations.addressFile(), settings.databasePassword(), nullptr, {});
    book.finishOpening();
    ASSERT_TRUE(book.usable());

    // A millisecond timestamp makes the first address unique to this run, so waitForJob can tell
    // this job from earlier ones on the same queue.
    const QString marker = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QStringList addresses = {
        // The job is found by its first page.
        QStringLiteral("Mme Alice MARTIN\r\nRéf. ") + marker + QStringLiteral("\r\n75011 PARIS"),
        QStringLiteral("M. Bruno PETIT\r\n12 rue des Lilas\r\n69003 LYON"),
        QStringLiteral("Claire DURAND\r\n3 place du Marché\r\n44000 NANTES"),
    };
    Envelope state;
    // Every saved recipient takes this style, and the final position check reads the same style
    // back from state.
    state.setStyle(BlockRole::Recipient, TextBlock{{}, QStringLiteral("DejaVu Sans"), 12, false, false, 0});
    for (int i = 0; i < addresses.size(); ++i) {
        state.block(BlockRole::Recipient).Text = addresses[i];
        // The name dialog's answer is queued before save opens it; each address gets its own name,
        // so three entries are stored.
        ModalAnswers::queue<frmAdresses>(frmAdresses::Answer::type(QStringLiteral("Adresse %1").arg(i)));
        AddressCommands::save(state, book, BlockRole::Recipient, nullptr);
    }
    // The recipient is emptied so that the series, not the main envelope, supplies the addresses;
    // the sender stays for every page.
    state.block(BlockRole::Recipient).Text = QString();
    state.block(BlockRole::Sender).Text = QStringLiteral("Jean Dupont\r\n35000 RENNES");
    // Format 0 is also the format passed to envelopeOf when the expected positions are computed
    // below.
    state.format = 0;

    PrinterService printers;
    cPrinter printer(printers);
    ASSERT_TRUE(printer.setCurrent(queue));
    // Taken before anything is sent, so waitForJob only looks at jobs from this moment on.
    const QDateTime sent = QDateTime::currentDateTime();
    // The answer runs while the series window is modal. It queues the address dialog's answer,
    // rows 0 to 2, before the address button opens that dialog. An ASSERT inside the lambda
    // returns only from the lambda, so the clicks after it are skipped on failure.
    ModalAnswers::queue<frmSerie>([&](frmSerie& window) {
        ModalAnswers::queue<frmSupprAdresses>(frmSupprAdresses::Answer::rows({0, 1, 2}));
        window.cmdAdresses->click();
        ASSERT_EQ(window.list().rowCount(), 3);
        EXPECT_EQ(window.list().recipient(1).text, addresses[1]);

        // "Aperçu" shows the envelope of the address under the cursor.
        window.setCurrentRow(2);
        // An empty answer closes the preview at once; shown<frmApercu> counts that it opened
        // exactly once.
        ModalAnswers::queue<frmApercu>([](frmApercu&) {});
        window.cmdApercu->click();
        window.cmdImprimer->click();
    });
    // Answers the box that tells how many envelopes went out, which may appear only after open
    // returns.
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    SeriesCommand::open(state, queue, printer, settings, book, locations, nullptr);

    ASSERT_EQ(ModalAnswers::shown<frmApercu>().size(), 1);
    // Spins the event loop until that outcome box has been shown.
    eventloop::runUntil([] { return !ModalAnswers::shown<SystemMessageBox>().isEmpty(); });
    const auto told = ModalAnswers::shown<SystemMessageBox>();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("3 enveloppes envoyées"))) << told[0].text.toStdString();

    const auto job = printedpage::waitForJob(queue, marker, sent);
    ASSERT_TRUE(job) << "no job holding the marker on " << queue.toStdString();
    // One page per address, in the list's order.
    ASSERT_EQ(printedpage::pageCount(job->file), 3);
    const TextBlock sender = state.block(BlockRole::Sender);
    for (int i = 0; i < addresses.size(); ++i) {
        SCOPED_TRACE(i);
        TextBlock recipient = state.block(BlockRole::Recipient);
        recipient.Text = addresses[i];
        // Renders each address alone on a format-0 envelope to find where its first line should
        // land.
        const PageDescription alone = EnvelopeRenderer::render(envelopeOf(recipient, sender, 0)).page;
        const QString first = addresses[i].section(QStringLiteral("\r\n"), 0, 0);
        const auto expected = std::find_if(alone.lines().begin(), alone.lines().end(),
                                           [&](const PageDescription::Line& l) { return l.text == first; });
        ASSERT_NE(expected, alone.lines().end());
        // Pages are numbered from 1, so page i + 1 holds address i; the line is looked up by the
        // last word of the address's first line.
        const auto printed = printedpage::read(job->file, i + 1).line(first.section(QLatin1Char(' '), -1));
        ASSERT_TRUE(printed);
        // The renderer's coordinates are counted from the printable area, so the queue's 5 mm
        // margin is added; the tolerance is 0.5 mm.
        EXPECT_NEAR(printed->box.left(), expected->topLeft.x() + 5, 0.5);
        EXPECT_NEAR(printed->box.top(), expected->topLeft.y() + 5, 0.5);
    }
    // The address file is closed explicitly before the temporary folder holding it goes away at
    // scope end.
    book.close();
}

} // namespace

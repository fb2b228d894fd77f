// The address book with address files of 10,000 and 100,000 entries. Prints
// the median over the runs, in milliseconds. On the display DISPLAY names
// (an Xvfb, say) when there is one, else offscreen.
//
//   build/bench/bench_addressbook [runs]      (default 7)
//
// "start-up": what opening the address file costs the main window before
// its first paint (the opening itself runs on a thread of its own), and how
// long that opening takes there (the password's key derivation, the checks).
// "fetch dialog": from the click to the dialog painted with the names
// listed and the first entry's preview drawn. "save, store": one entry
// stored over an existing one (lookup, write, commit to the disk) once the
// name is given, the first after the file was opened (which starts the
// file's write-ahead log) and the next one; "save, command": the whole save command, its dialog
// (listing every name) answered at once. "disk flush": 4 KB written and
// flushed to the disk beside the file, the yardstick for what a durable
// commit cannot go below on this machine.
// Targets: start-up < 20 ms, fetch dialog < 150 ms at 10,000 and < 300 ms
// at 100,000 entries, a save < 10 ms.
#include "addressbook/AddressBook.h"
#include "addressbook/AddressCommands.h"
#include "addressbook/AddressStore.h"
#include "addressbook/frmAdresses.h"
#include "addressbook/mAddressFile.h"
#include "core/Envelope.h"
#include "platform/DBEngine.h"
#include "system/ModalAnswers.h"
#include "system/dbConnection.h"
#include "system/dbStatement.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

const QString kPassword = QStringLiteral("730415 Rimbo");

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double msSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// An address file of count entries, stored in no particular order of names.
bool makeFile(const QString& path, int count)
{
    if (!mAddressFile::CreateAddressFile(path, kPassword))
        return false;
    dbResult<Database> db = DBEngine::OpenDatabase(path, kPassword);
    if (!db)
        return false;
    dbConnection& c = *db->connection();
    c.execute(QStringLiteral("BEGIN IMMEDIATE"));
    dbResult<dbStatement> insert = c.prepare(QStringLiteral(
        "INSERT INTO Destinataire (Nom, Adresse, FontName, FontSize, FontBold, FontItalic, Alignment) VALUES (?, ?, ?, ?, 0, 0, ?)"));
    if (!insert)
        return false;
    for (int i = 0; i < count; ++i) {
        const int n = int((qint64(i) * 7919) % count);
        insert->reset();
        insert->bindAll({QStringLiteral("Client %1 Dupont").arg(n, 6, 10, QLatin1Char('0')),
                         QStringLiteral("Monsieur Jean Dupont %1\r\n12 rue de la République\r\n69002 LYON").arg(n),
                         QStringLiteral("Arial"), 10, n % 3});
        if (!insert->step().ok())
            return false;
    }
    return c.execute(QStringLiteral("COMMIT")).ok();
}

// Waits for the first paint of the fetch dialog's preview, then closes the dialog.
class PreviewPainted : public QObject
{
public:
    QElapsedTimer clock;
    double painted = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && painted < 0 && watched->objectName() == QStringLiteral("picAperçu")) {
            auto* dialog = static_cast<QWidget*>(watched)->window();
            if (dialog->isVisible()) {
                painted = msSince(clock);
                QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
            }
        }
        return false;
    }
};

struct Figures
{
    std::vector<double> uiOpen, threadOpen, fetch, firstStore, store, saveCommand, flush;
};

double diskFlush(const QString& folder)
{
    QFile file(folder + QStringLiteral("/flush.tmp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    QElapsedTimer t;
    t.start();
    file.write(QByteArray(4096, 'x'));
    file.flush();
    ::fsync(file.handle());
    const double ms = msSince(t);
    file.remove();
    return ms;
}

bool measure(const QString& path, int runs, Figures& f)
{
    QWidget owner;
    owner.resize(652, 552);
    owner.show();
    Envelope state;
    for (int run = 0; run < runs; ++run) {
        AddressBook book;
        QElapsedTimer t;
        t.start();
        book.open(path, kPassword, &owner, {});
        f.uiOpen.push_back(msSince(t));
        book.finishOpening();
        f.threadOpen.push_back(msSince(t));
        if (!book.usable())
            return false;

        PreviewPainted probe;
        qApp->installEventFilter(&probe);
        probe.clock.start();
        AddressCommands::fetch(state, book, BlockRole::Recipient, &owner);
        qApp->removeEventFilter(&probe);
        if (probe.painted < 0)
            return false;
        f.fetch.push_back(probe.painted);

        dbResult<Recordset> tbl = book.bdAdr().OpenRecordset(AddressStore::query(BlockRole::Recipient), Recordset::dbOpenDynaset);
        if (!tbl)
            return false;
        TextBlock block;
        block.Text = QStringLiteral("Madame Alice Martin %1\r\n75011 PARIS").arg(run);
        block.FontName = QStringLiteral("Arial");
        block.FontSize = 9.75f;
        for (std::vector<double>* times : {&f.firstStore, &f.store}) {
            block.FontBold = !block.FontBold;
            t.restart();
            if (!AddressStore::store(tbl.value(), QStringLiteral("client 004242 dupont"), block).ok())
                return false;
            times->push_back(msSince(t));
        }

        state.block(BlockRole::Recipient).Text = block.Text;
        state.setStyle(BlockRole::Recipient, block);
        ModalAnswers::queue<frmAdresses>(frmAdresses::Answer::type(QStringLiteral("Client 000007 Dupont")));
        t.restart();
        AddressCommands::save(state, book, BlockRole::Recipient, &owner);
        f.saveCommand.push_back(msSince(t));
        f.flush.push_back(diskFlush(QFileInfo(path).absolutePath()));
        if (ModalAnswers::queued<frmAdresses>() != 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir folder;
    bool ok = true;
    for (const int count : {10000, 100000}) {
        const QString path = folder.filePath(QStringLiteral("Envolo-%1.dat").arg(count));
        if (!makeFile(path, count)) {
            std::fprintf(stderr, "the address file of %d entries could not be made\n", count);
            return 1;
        }
        Figures f;
        if (!measure(path, runs, f)) {
            std::fprintf(stderr, "a measure failed with %d entries\n", count);
            return 1;
        }
        std::printf("%d entries, %d runs (median)\n", count, runs);
        std::printf("  start-up, on the UI thread:     %8.2f ms   (target < 20 ms)\n", median(f.uiOpen));
        std::printf("  start-up, opening on its thread:%8.2f ms\n", median(f.threadOpen));
        std::printf("  fetch dialog, painted:          %8.2f ms   (target < %d ms)\n", median(f.fetch),
                    count == 10000 ? 150 : 300);
        std::printf("  save, store, first after opening:%7.2f ms\n", median(f.firstStore));
        std::printf("  save, store:                    %8.2f ms   (target < 10 ms)\n", median(f.store));
        std::printf("  save, command with its dialog:  %8.2f ms\n", median(f.saveCommand));
        std::printf("  disk flush of 4 KB (yardstick):  %8.2f ms\n", median(f.flush));
        ok = ok && median(f.uiOpen) < 20 && median(f.fetch) < (count == 10000 ? 150 : 300) && median(f.store) < 10;
    }
    return ok ? 0 : 2;
}

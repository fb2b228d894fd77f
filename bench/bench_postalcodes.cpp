// The postal-code window over the whole CP.dat: its opening, and from the click on
// "Chercher" to the count shown (what changed painted as the event loop paints it), for
// town searches of one letter, a common fragment and a full name, and for a
// postal code. Prints the median and the 99th percentile of each; then, for
// the largest result, how many rows were drawn to show it. Town searches
// also by an official name, "ST" typed for "SAINT", a former commune and an
// overseas one. Last, every commune searched by its official name as a user
// types it: how many are found (and how many the routing names alone find). On the display
// DISPLAY names (an Xvfb, say) when there is one, else offscreen.
//
//   build/bench/bench_postalcodes [runs]      (default 300; CP.dat from build/bin)
//
// Targets: under 5 ms at the 99th percentile for every search, so that a
// search could run as the user types; a result of thousands of rows draws
// only the rows on screen. The address check: at most 1 ms an address at the
// 99th percentile, every line of La Poste's base (39,192, with its line 5)
// checked in at most 5 s with no finding and no correction; CP.dat built by
// makecp in at most 30 s. The time the process itself ran is printed
// beside the clock's: on a busy machine the difference is the time others
// had the processor.
#include "common/LaPosteLines.h"
#include "controls/tvxOwnerLBox1.h"
#include "core/AddressCheck.h"
#include "core/FileLocations.h"
#include "core/PostalCodeFile.h"
#include "core/PostalCodeIndex.h"
#include "platform/DBEngine.h"
#include "system/dbConnection.h"
#include "platform/IRecordset.h"
#include "postalcodes/frmCP.h"
#include "system/ModalAnswers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// The rows a list reads, counting the rows it moves to.
class CountingRows : public IRecordset
{
public:
    explicit CountingRows(std::shared_ptr<IRecordset> rows) : m_rows(std::move(rows)) {}
    int RecordCount() const override { return m_rows->RecordCount(); }
    void MoveFirst() override { m_rows->MoveFirst(); }
    void MoveLast() override { m_rows->MoveLast(); }
    bool setAbsolutePosition(int row) override
    {
        ++moves;
        return m_rows->setAbsolutePosition(row);
    }
    QVariant Fields(const QString& name) const override { return m_rows->Fields(name); }
    int moves = 0;

private:
    std::shared_ptr<IRecordset> m_rows;
};

// The time this thread has run, in milliseconds: what a search costs
// whatever else the machine is doing.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

// Every commune of the file searched by its official name ("Saint-Maur-des-
// Fossés" as typed): found when a town of that commune is among the results.
void officialNames(const QString& path)
{
    namespace pcf = PostalCodeFile;
    dbResult<std::shared_ptr<PostalCodeIndex>> opened = PostalCodeIndex::open(path);
    dbResult<Database> db = DBEngine::OpenDatabase(path, pcf::password(), true);
    if (!opened || !db)
        return;
    const PostalCodeIndex& index = *opened.value();
    dbResult<dbStatement> rows = db->connection()->prepare(QStringLiteral(
        "SELECT Commune, CodeCommune, group_concat(CP), group_concat(Ville, '|') FROM Codes GROUP BY CodeCommune, Commune"));
    if (!rows)
        return;
    int communes = 0, found = 0, byVille = 0;
    QStringList missed;
    while (rows->step().value()) {
        ++communes;
        const QString name = rows->value(0).toString();
        const QString code = rows->value(1).toString();
        const QStringList codes = rows->value(2).toString().split(u',');
        // What a search of the routing names alone found.
        const QString form = pcf::searchForm(name).replace(u'-', u' ');
        const QStringList villes = rows->value(3).toString().split(u'|');
        byVille += std::any_of(villes.begin(), villes.end(), [&](const QString& v) { return v.contains(form); });
        const int before = found;
        for (const int town : index.matching(name))
            if (codes.contains(QString::number(index.cp(town)))
                && index.field(town, pcf::CodeCommune).toString() == code) {
                ++found;
                break;
            }
        if (found == before)
            missed << name;
    }
    std::printf("official names: %d of %d communes found (%d by the routing names alone); not found: %s\n", found,
                communes, byVille, qPrintable(missed.mid(0, 10).join(QStringLiteral(", "))));
}

// The address check: one address (its first use builds the names'
// table, timed apart), then 500 of them as a series has them.
bool addressCheck(const QString& path)
{
    dbResult<std::shared_ptr<PostalCodeIndex>> opened = PostalCodeIndex::open(path);
    if (!opened)
        return false;
    const PostalCodeIndex* index = opened.value().get();
    const QStringList addresses = {
        QStringLiteral("M. Jean Dupont\r\n12, rue de l'Église\r\n35000 Saint-Malo"),
        QStringLiteral("Mme Durand\r\n3 allée des Tilleuls\r\n94100 ST MAUR DES FOSSES"),
        QStringLiteral("Herr Müller\r\nHauptstraße 5\r\n10115 Berlin\r\nALLEMAGNE"),
        QStringLiteral("SARL Martin\r\nZI Nord\r\n50110 TOURLAVILLE\r\nFrance")};
    QElapsedTimer t;
    t.start();
    AddressCheck::check(addresses[0], 0, index);
    const double first = double(t.nsecsElapsed()) / 1e6;
    std::vector<double> one;
    for (int i = 0; i < 1000; ++i) {
        t.restart();
        AddressCheck::check(addresses[i % addresses.size()], 0, index);
        one.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::vector<double> series;
    for (int run = 0; run < 20; ++run) {
        t.restart();
        for (int i = 0; i < 500; ++i)
            AddressCheck::check(addresses[i % addresses.size()], 0, index);
        series.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // The index's own part of a town search, without the list.
    std::vector<double> search;
    for (int i = 0; i < 300; ++i) {
        t.restart();
        index->matching(QStringLiteral("e"));
        search.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("index alone, town of one letter: median %.2f ms, p99 %.2f ms\n", percentile(search, 0.5),
                percentile(search, 0.99));
    std::printf("address check: first %.1f ms (names table), one address p99 %.3f ms, 500 addresses median %.1f ms\n",
                first, percentile(one, 0.99), percentile(series, 0.5));
    return percentile(one, 0.99) < 1.0 && percentile(series, 0.5) < 50.0;
}

// Every line of La Poste's base, written as La Poste writes it: checked
// once each, timed, with what was found and corrected (both must be none).
bool wholeBase(const QString& path)
{
    dbResult<std::shared_ptr<PostalCodeIndex>> opened = PostalCodeIndex::open(path);
    const QStringList addresses = laposte::addresses(QStringLiteral(ENVOLO_SOURCE_DIR));
    if (!opened || addresses.isEmpty())
        return false;
    const PostalCodeIndex* index = opened.value().get();
    index->named(QString());
    std::vector<double> each;
    each.reserve(std::size_t(addresses.size()));
    int findings = 0, corrections = 0;
    QElapsedTimer all, one;
    all.start();
    for (const QString& a : addresses) {
        one.start();
        const AddressCheck::Result r = AddressCheck::check(a, 0, index);
        each.push_back(double(one.nsecsElapsed()) / 1e6);
        findings += int(r.findings.size());
        corrections += r.corrected != a;
    }
    const double seconds = double(all.nsecsElapsed()) / 1e9;
    std::printf("La Poste's base: %lld lines checked in %.2f s (p99 %.3f ms an address): %d findings, %d corrections\n",
                qlonglong(addresses.size()), seconds, percentile(each, 0.99), findings, corrections);
    return addresses.size() == 39192 && findings == 0 && corrections == 0 && seconds <= 5.0
           && percentile(each, 0.99) <= 1.0;
}

// The built CP.dat with 10,000 more localities of one commune planted in a
// copy: opened in time and memory in proportion (at most 2 s and 200 MB).
bool plantedFile(const QString& path)
{
    const QString copy = QDir::temp().filePath(QStringLiteral("bench-planted-%1.dat").arg(QCoreApplication::applicationPid()));
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return false;
    {
        dbResult<Database> db = DBEngine::OpenDatabase(copy, PostalCodeFile::password(), false);
        if (!db || !db->connection()->execute(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                       "INSERT INTO Codes (CP, Ville, Ligne5, Commune, CodeCommune, \"CodeDépartement\") "
                       "SELECT 50100, 'CHERBOURG EN COTENTIN', 'LIEU DIT ' || i, 'Cherbourg-en-Cotentin', '50129', '50' "
                       "FROM n")).ok())
            return false;
    }
    const auto rss = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
        return 0LL;
    };
    QElapsedTimer t;
    t.start();
    const auto opened = PostalCodeIndex::open(copy);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    const qlonglong peak = rss();
    QFile::remove(copy);
    std::printf("CP.dat with 10,000 more localities: opened in %.2f s, %d towns, peak memory %lld MB\n", seconds,
                opened ? opened.value()->size() : 0, peak);
    return opened && seconds <= 2.0 && peak <= 200;
}

// makecp run again into a folder of its own: CP.dat's build time.
bool buildTime(const QString& bin)
{
    const QString out = QDir::temp().filePath(QStringLiteral("bench-CP-%1.dat").arg(QCoreApplication::applicationPid()));
    const QString postal = QStringLiteral(ENVOLO_SOURCE_DIR "/tools/postalcodes");
    QProcess tool;
    QElapsedTimer t;
    t.start();
    tool.start(QDir(bin).filePath(QStringLiteral("../tools/makecp")),
               {postal + QStringLiteral("/package.json"), postal + QStringLiteral("/node_modules"),
                postal + QStringLiteral("/laposte/laposte_hexasmal-2025.csv"), out});
    const bool ran = tool.waitForFinished(120000) && tool.exitCode() == 0;
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    QFile::remove(out);
    std::printf("CP.dat built by makecp in %.1f s%s\n", seconds, ran ? "" : " (FAILED)");
    return ran && seconds <= 30.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    const QString bin = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bin"));

    // Opening reads the towns once: timed over a few openings.
    std::vector<double> openings;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        frmCP opened(FileLocations::besideProgram(bin));
        openings.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("opening the window (CP.dat read): median %.1f ms\n", percentile(openings, 0.5));
    // As the program opens it: over the towns its address check read once.
    const auto shared = PostalCodeIndex::open(QDir(bin).filePath(QStringLiteral("CP.dat")));
    std::vector<double> again;
    for (int i = 0; shared && i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        frmCP opened(FileLocations::besideProgram(bin), nullptr, shared.value());
        again.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("opening the window over the towns already read: median %.1f ms (target 50)\n", percentile(again, 0.5));
    bool met = !again.empty() && percentile(again, 0.5) <= 50.0;

    frmCP window(FileLocations::besideProgram(bin));
    window.show();
    QCoreApplication::processEvents();
    if (!window.cmdCherche->isEnabled()) {
        std::fprintf(stderr, "bench_postalcodes: %s/CP.dat cannot be opened\n", qPrintable(bin));
        return 1;
    }

    struct Case
    {
        const char* name;
        int mode;
        QString text;
    };
    const Case cases[] = {{"town, one letter", 0, QStringLiteral("e")},
                          {"town, fragment", 0, QStringLiteral("sur")},
                          {"town, full name", 0, QStringLiteral("saint malo")},
                          {"town, official name", 0, QStringLiteral("saint-maur-des-fossés")},
                          {"town, ST for SAINT", 0, QStringLiteral("st laurent")},
                          {"town, former commune", 0, QStringLiteral("tourlaville")},
                          {"town, overseas", 0, QStringLiteral("nouméa")},
                          {"postal code", 1, QStringLiteral("75001")}};
    int largest = 0;
    QString largestText;
    std::printf("%-20s %8s %10s %10s %14s\n", "search", "rows", "median ms", "p99 ms", "p99 CPU ms");
    for (const Case& c : cases) {
        window.optChoix[std::size_t(c.mode)]->click();
        std::vector<double> times, cpu;
        for (int i = 0; i < runs; ++i) {
            window.txtCherche->setText(c.text);
            QElapsedTimer t;
            const double cpuStart = cpuMs();
            t.start();
            window.cmdCherche->click();
            // What the search changed is painted as the event loop paints it.
            QCoreApplication::processEvents();
            times.push_back(double(t.nsecsElapsed()) / 1e6);
            cpu.push_back(cpuMs() - cpuStart);
        }
        const int rows = window.tvxCherche->ItemCount();
        if (rows > largest) {
            largest = rows;
            largestText = c.text;
        }
        const double p99 = percentile(times, 0.99);
        met = met && p99 < 5.0;
        std::printf("%-20s %8d %10.2f %10.2f %14.2f   %s\n", c.name, rows, percentile(times, 0.5), p99,
                    percentile(cpu, 0.99), qPrintable(window.lblFound->text()));
    }

    // The largest result drawn again, its rows counted.
    window.optChoix[0]->click();
    window.txtCherche->setText(largestText);
    window.cmdCherche->click();
    auto counting = std::make_shared<CountingRows>(window.tvxCherche->Items());
    window.tvxCherche->setItems(counting);
    window.repaint();
    const int visible = (window.tvxCherche->height() - window.tvxCherche->tvxHC->height()) / window.tvxCherche->ItemHeight() + 1;
    std::printf("\"%s\": %d rows, %d drawn (at most %d fit on screen)\n", qPrintable(largestText), largest, counting->moves,
                visible);
    met = met && counting->moves <= visible;
    officialNames(QDir(bin).filePath(QStringLiteral("CP.dat")));
    met = addressCheck(QDir(bin).filePath(QStringLiteral("CP.dat"))) && met;
    met = wholeBase(QDir(bin).filePath(QStringLiteral("CP.dat"))) && met;
    met = buildTime(bin) && met;
    met = plantedFile(QDir(bin).filePath(QStringLiteral("CP.dat"))) && met;
    std::printf("%s\n", met ? "targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}

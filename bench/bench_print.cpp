// The print command, from the click on Imprimer to the job accepted by CUPS,
// how long the window is busy with each click, and the size of the page sent, for a two-block envelope on a CUPS printer.
// Prints the first run (fonts loaded, printer asked) and the median of the
// others. The jobs are cancelled afterwards so the printer is not kept busy.
//
//   build/bench/bench_print [runs] [printer]   (default 15, the CUPS default)
//
// Needs a CUPS printer: scripts/print-services start, then source the env
// file it writes (CUPS_SERVER).
#include "app/cTextBox.h"
#include "app/frmMain.h"
#include "app/frmMainUi.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <cups/cups.h>

namespace {

std::vector<int> jobs;
std::vector<long long> pageBytes;

void recordPrinting(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "envolo.print") != 0)
        return;
    static const QRegularExpression page(QStringLiteral("page rendered: (\\d+) bytes"));
    static const QRegularExpression job(QStringLiteral("job (\\d+) accepted"));
    if (const auto m = page.match(message); m.hasMatch())
        pageBytes.push_back(m.captured(1).toLongLong());
    if (const auto m = job.match(message); m.hasMatch())
        jobs.push_back(m.captured(1).toInt());
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Envolo"));
    const int runs = argc > 1 ? std::max(2, atoi(argv[1])) : 15;
    QLoggingCategory::setFilterRules(QStringLiteral("envolo.print.debug=true"));
    qInstallMessageHandler(recordPrinting);

    QTemporaryDir folder;
    PrinterService printers;
    cPrinter printer(printers);
    if (argc > 2 && !printer.setCurrent(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "no printer %s\n", argv[2]);
        return 1;
    }
    if (printer.isPdfPrinter()) {
        std::fprintf(stderr, "no CUPS printer: start scripts/print-services and source its env file\n");
        return 1;
    }
    frmMain window(FileLocations::besideProgram(folder.path()), printers, printer);
    window.finishPrinterRestore();
    frmMainUi& ui = window.ui();
    ui.txtDestinataire->setText(QStringLiteral("Madame Alice MARTIN\r\nRésidence Les Tilleuls, bât. B\r\n"
                                               "12 rue des Lilas\r\n75011 PARIS"));
    ui.txtExpediteur->setText(QStringLiteral("Jean Dupont\r\n4 place Bellecour\r\n69002 LYON"));
    ui.cboFormat->setCurrentIndex(0);

    std::vector<double> times, blocked;
    for (int i = 0; i < runs; ++i) {
        const size_t accepted = jobs.size();
        QElapsedTimer t;
        t.start();
        ui.cmdImprimer->click();
        // The job goes on a thread of its own; the window is free again here.
        blocked.push_back(t.nsecsElapsed() / 1e6);
        while (jobs.size() == accepted && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        times.push_back(t.nsecsElapsed() / 1e6);
        if (jobs.size() != accepted + 1) {
            std::fprintf(stderr, "run %d: no job accepted\n", i);
            return 1;
        }
    }
    const QByteArray name = printer.deviceName().toUtf8();
    for (const int job : jobs)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);

    const double first = times.front();
    times.erase(times.begin());
    blocked.erase(blocked.begin());
    std::printf("printer: %s\nruns: %d\nclick to job accepted: first %.1f ms, then median %.1f ms (min %.1f, max %.1f)\n"
                "window busy per click: median %.1f ms\npage sent: %lld bytes\n",
                name.constData(), runs, first, median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), median(blocked),
                pageBytes.empty() ? 0LL : pageBytes.back());
    return 0;
}

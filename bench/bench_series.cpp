// envolo-serie on 500 addresses from a CSV file, into one job on a CUPS
// printer: the time from the command to the job accepted (the command waits
// for it, then ends), the bytes sent, and the command's peak memory (its
// maximum resident set). Prints the first run (fonts loaded, printer asked)
// and the median of the others. The jobs are cancelled afterwards so the
// printer is not kept busy.
//
//   build/bench/bench_series [runs] [printer] [recipients] [options...]
//     (default 5, the CUPS default, 500; the options go to envolo-serie)
//   build/bench/bench_series 5 A4-Plus90 500 --etiquettes L7160   (labels: 21 to an A4 sheet)
//
// Needs a CUPS printer: scripts/print-services start, then source the env
// file it writes (CUPS_SERVER).
#include "BenchAddresses.h"
#include "CommandRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <cups/cups.h>

namespace {

QByteArray addresses(int count)
{
    return benchAddresses(count);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(2, atoi(argv[1])) : 5;
    const QString printer = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString::fromUtf8(cupsGetDefault());
    const int count = argc > 3 ? std::max(1, atoi(argv[3])) : 500;
    QStringList options;
    for (int i = 4; i < argc; ++i)
        options << QString::fromLocal8Bit(argv[i]);
    if (printer.isEmpty()) {
        std::fprintf(stderr, "no CUPS printer: start scripts/print-services and source its env file\n");
        return 1;
    }

    // A program folder of its own: the command, and Envolo.ini beside it.
    QTemporaryDir folder;
    const QString command = folder.filePath(QStringLiteral("envolo-serie"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/envolo-serie"), command);
    QFile ini(folder.filePath(QStringLiteral("Envolo.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[D\xE9" "faut]\r\nEnveloppe=0\r\n[Destinataire]\r\nFontName=Arial\r\nFontSize=12\r\n"
              "[Exp\xE9" "diteur]\r\nFontName=Arial\r\nFontSize=10\r\nTexte=Jean Dupont\\n4 place Bellecour\\n69002 LYON\r\n");
    ini.close();
    QFile csv(folder.filePath(QStringLiteral("adresses.csv")));
    csv.open(QIODevice::WriteOnly);
    csv.write(addresses(count));
    csv.close();
    qputenv("QT_LOGGING_RULES", "envolo.print.debug=true");

    static const QRegularExpression rendered(QStringLiteral("(\\d+) pages rendered: (\\d+) bytes in (\\d+) ms"));
    static const QRegularExpression accepted(QStringLiteral("job (\\d+) accepted in (\\d+) ms"));
    std::vector<double> times, rss;
    std::vector<int> jobs;
    long long bytes = 0, renderMs = 0, acceptMs = 0;
    for (int i = 0; i < runs; ++i) {
        const CommandRun::Result r =
            CommandRun::run(QStringList{command, QStringLiteral("--imprimante"), printer} + options
                                << csv.fileName(),
                            folder.filePath(QStringLiteral("err.txt")));
        const auto job = accepted.match(r.err);
        const auto page = rendered.match(r.err);
        if (r.exitCode != 0 || !job.hasMatch() || !page.hasMatch()) {
            std::fprintf(stderr, "run %d: exit %d\n%s", i, r.exitCode, qPrintable(r.err));
            return 1;
        }
        jobs.push_back(job.captured(1).toInt());
        times.push_back(r.ms);
        rss.push_back(r.maxRssKb / 1024.0);
        bytes = page.captured(2).toLongLong();
        renderMs = page.captured(3).toLongLong();
        acceptMs = job.captured(2).toLongLong();
    }
    const QByteArray name = printer.toUtf8();
    for (const int job : jobs)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);

    const double first = times.front();
    times.erase(times.begin());
    std::printf("printer: %s\noptions: %s\nrecipients: %d\nruns: %d\n"
                "command to job accepted: first %.0f ms, then median %.0f ms (min %.0f, max %.0f)\n"
                "  of which rendering the PDF %lld ms, sending it until accepted %lld ms (last run)\n"
                "sent: %lld bytes (%.2f MB)\npeak memory: %.1f MB (largest of the runs)\n",
                name.constData(), qPrintable(options.join(QLatin1Char(' '))), count, runs, first, median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), renderMs, acceptMs, bytes, bytes / 1048576.0,
                *std::max_element(rss.begin(), rss.end()));
    return 0;
}

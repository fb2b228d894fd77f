// envolo-serie on 50,000 addresses printed on L7160 label sheets with the
// recipient's font at 200 points (the font dialog takes it), into a PDF
// document: every address is made smaller until it fits its label. Must end
// within 60 s. Prints the wall time, the peak memory and the pages written.
//
//   build/bench/bench_labels [addresses]   (default 50,000)
//
// Exit status 1 when over the bound or when the command fails. Needs no
// printer (the output is a PDF file).
#include "BenchAddresses.h"
#include "CommandRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QByteArray addresses(int count)
{
    return benchAddresses(count);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 50000;
    constexpr double kBoundSeconds = 60;

    QTemporaryDir folder;
    const QString command = folder.filePath(QStringLiteral("envolo-serie"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/envolo-serie"), command);
    QFile ini(folder.filePath(QStringLiteral("Envolo.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[D\xE9" "faut]\r\nEnveloppe=0\r\n[Destinataire]\r\nFontName=Arial\r\nFontSize=200\r\n");
    ini.close();
    QFile csv(folder.filePath(QStringLiteral("adresses.csv")));
    csv.open(QIODevice::WriteOnly);
    csv.write(addresses(count));
    csv.close();

    const QString pdf = folder.filePath(QStringLiteral("etiquettes.pdf"));
    const CommandRun::Result r = CommandRun::run({command, QStringLiteral("--pdf"), pdf, QStringLiteral("--etiquettes"),
                                                  QStringLiteral("L7160"), csv.fileName()},
                                                 folder.filePath(QStringLiteral("err.txt")));
    const double seconds = r.ms / 1000;
    std::printf("%d addresses at 200 pt on L7160 sheets: %.1f s (bound %.0f s), peak memory %.1f MB, "
                "document %.1f MB, exit %d\n",
                count, seconds, kBoundSeconds, r.maxRssKb / 1024.0, QFileInfo(pdf).size() / 1048576.0, r.exitCode);
    if (r.exitCode != 0) {
        std::fprintf(stderr, "%s", qPrintable(r.err));
        return 1;
    }
    return seconds <= kBoundSeconds ? 0 : 1;
}

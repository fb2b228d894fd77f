// What hostile address files cost envolo-serie: each is refused, and must be
// under 2 s and 300 MB; 10,000 valid addresses saved as one PDF must be under
// 10 s and 300 MB, and 50,000 (the most a series takes) under 50 s and the
// same 300 MB. Each case is one run of the command, its wall time, CPU
// time and peak memory (maximum resident set) printed against its bound.
//
//   build/bench/bench_sources
//
// Exit status 1 when a case is over its bound or ends otherwise than
// expected. Needs no printer (the output is a PDF file).
#include "CommandRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

using Writer = std::function<void(QFile&)>;

void times(QFile& f, const QByteArray& piece, qint64 count)
{
    QByteArray block;
    for (int i = 0; i < 4096; ++i)
        block += piece;
    for (; count >= 4096; count -= 4096)
        f.write(block);
    for (; count > 0; --count)
        f.write(piece);
}

struct Case
{
    const char* name;
    const char* file;
    Writer write;
    int exitCode; // 0 printed, 2 refused
    double maxSeconds;
};

const Case kCases[] = {
    {"vCard, 400,000 folded lines ending in \"=\"", "folded.vcf",
     [](QFile& f) {
         f.write("BEGIN:VCARD\r\nVERSION:2.1\r\nX-THING;ENCODING=QUOTED-PRINTABLE=\r\n");
         times(f, " a=\r\n", 400000);
         f.write("END:VCARD\r\n");
     },
     2, 2},
    {"vCard, 20 MB of empty lines", "blank.vcf",
     [](QFile& f) {
         f.write("BEGIN:VCARD\r\n");
         times(f, "\n", 20 * 1024 * 1024 - 40);
         f.write("END:VCARD\r\n");
     },
     2, 2},
    {"CSV, 4.7 million short rows, a quote open at the end", "quote.csv",
     [](QFile& f) {
         f.write("Nom;Ville\n");
         times(f, "a;b\n", 4700000);
         f.write("\"x;y\n");
     },
     2, 2},
    {"CSV, one field of 19 MB", "field.csv",
     [](QFile& f) {
         f.write("Nom;Adresse;Ville\nDupont;");
         times(f, "x", 19000000);
         f.write(";PARIS\n");
     },
     2, 2},
    {"CSV, 1,000,000 rows", "million.csv",
     [](QFile& f) {
         f.write("Nom;Adresse;Code postal;Ville\n");
         times(f, "Dupont;r;75001;P\n", 1000000);
     },
     2, 2},
    {"CSV, 9,971 rows of 999 one-letter columns", "columns.csv",
     [](QFile& f) {
         QByteArray row = "a";
         for (int i = 1; i < 999; ++i)
             row += ";a";
         times(f, row + "\n", 9971);
     },
     2, 2},
    {"CSV, 10,000 valid addresses to PDF", "valid.csv",
     [](QFile& f) {
         f.write("Nom;Adresse;Code postal;Ville\n");
         for (int i = 0; i < 10000; ++i)
             f.write(QStringLiteral("Jean Dupont %1;%2 rue des Lilas;75011;PARIS\n").arg(i).arg(1 + i % 120).toUtf8());
     },
     0, 10},
    // The largest series taken: its PDF goes to the file as it is drawn, so
    // memory stays what the recipients cost, not what the document weighs.
    {"CSV, 50,000 valid addresses to PDF", "valid50k.csv",
     [](QFile& f) {
         f.write("Nom;Adresse;Code postal;Ville\n");
         for (int i = 0; i < 50000; ++i)
             f.write(QStringLiteral("Jean Dupont %1;%2 rue des Lilas;75011;PARIS\n").arg(i).arg(1 + i % 120).toUtf8());
     },
     0, 50},
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString command = folder.filePath(QStringLiteral("envolo-serie"));
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/envolo-serie"), command)) {
        std::fprintf(stderr, "no envolo-serie beside the benchmarks\n");
        return 1;
    }
    constexpr double kMaxMb = 300;
    bool allWithin = true;
    std::printf("%-56s %9s %9s %9s  %s\n", "source", "wall s", "bound s", "peak MB", "outcome");
    for (const Case& c : kCases) {
        QFile source(folder.filePath(QString::fromLatin1(c.file)));
        if (!source.open(QIODevice::WriteOnly))
            return 1;
        c.write(source);
        source.close();
        const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
        QFile::remove(pdf);
        const CommandRun::Result r = CommandRun::run({command, QStringLiteral("--pdf"), pdf, source.fileName()},
                                                     folder.filePath(QStringLiteral("err.txt")));
        const double seconds = r.ms / 1000, mb = r.maxRssKb / 1024.0;
        const bool within = r.exitCode == c.exitCode && seconds <= c.maxSeconds && mb <= kMaxMb;
        allWithin = allWithin && within;
        std::printf("%-56s %9.2f %9.0f %9.1f  %s exit %d: %s\n", c.name, seconds, c.maxSeconds, mb,
                    within ? "ok" : "OVER", r.exitCode, qPrintable(r.err.trimmed().section(QLatin1Char('\n'), -1)));
        QFile::remove(source.fileName());
    }
    return allWithin ? 0 : 1;
}

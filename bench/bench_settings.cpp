// Reading the settings from a large settings file: 15 keys, as start-up reads
// them, from an Envolo.ini of about 1 MB (the largest the program reads).
// Prints the median over the runs, in milliseconds. Target: under 20 ms.
//
//   build/bench/bench_settings [runs]      (default 15)
//
// "first": the 15 reads right after the file was replaced, so the first one
// reads and parses it. "again, file just written": 15 more reads while the
// file is under two seconds old, when each read compares the file with its
// parse. "again, file settled": 15 more reads of a file older than that,
// served from the parse after one look at the file's times. "save at quit":
// the format and both blocks written into that file in one replacement.
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "core/TextBlock.h"
#include "platform/CINIFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// About 1 MB of other sections first, the program's own at the end, so that
// every lookup walks the whole file.
QByteArray largeSettings(int run)
{
    QByteArray text;
    for (int s = 0; text.size() < 1000 * 1000; ++s) {
        text += "[Autre" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 40; ++k)
            text += "Cle" + QByteArray::number(k) + "=valeur numero " + QByteArray::number(k * run) + "\r\n";
    }
    text += "[D\xE9" "faut]\r\nImprimante=Fichier PDF\r\nPaperBin=15\r\nEnveloppe=" + QByteArray::number(run % 11) +
            "\r\n[Destinataire]\r\nAlignement=0\r\nFontName=Arial\r\nFontSize=9,75\r\nFontBold=False\r\n"
            "FontItalique=False\r\n[Exp\xE9" "diteur]\r\nAlignement=2\r\nFontName=Arial\r\nFontSize=8,25\r\n"
            "FontBold=False\r\nFontItalique=False\r\n";
    return text;
}

// The 13 keys start-up reads, and two more of the other sections.
int readFifteen(const EnvoloSettings& settings)
{
    int found = 0;
    found += !settings.printer().isEmpty();
    found += !settings.paperBin().isEmpty();
    found += !settings.envelope().isEmpty();
    for (const BlockRole role : {BlockRole::Recipient, BlockRole::Sender}) {
        const EnvoloSettings::BlockKeys keys = settings.block(role);
        for (const QString* v : {&keys.alignment, &keys.fontName, &keys.fontSize, &keys.fontBold, &keys.fontItalic})
            found += !v->isEmpty();
    }
    CINIFile ini;
    ini.setFile(settings.path());
    ini.setSection(QStringLiteral("Autre7"));
    found += !ini.Value(QStringLiteral("Cle3")).isEmpty();
    ini.setSection(QStringLiteral("Autre300"));
    found += !ini.Value(QStringLiteral("Cle39")).isEmpty();
    return found;
}

double msSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QTemporaryDir folder;
    EnvoloSettings settings(FileLocations::besideProgram(folder.path()));

    std::vector<double> first, recent, settled, save;
    qint64 size = 0;
    for (int run = 0; run < runs; ++run) {
        // Replaced as another program would: a new file renamed over the old.
        const QByteArray text = largeSettings(run + 1);
        size = text.size();
        QFile tmp(folder.filePath(QStringLiteral("next.ini")));
        if (!tmp.open(QIODevice::WriteOnly) || tmp.write(text) != text.size())
            return 1;
        tmp.close();
        QFile::remove(settings.path());
        QFile::rename(tmp.fileName(), settings.path());

        QElapsedTimer t;
        t.start();
        if (readFifteen(settings) != 15) {
            std::fprintf(stderr, "run %d: keys missing\n", run);
            return 1;
        }
        first.push_back(msSince(t));
        t.restart();
        readFifteen(settings);
        recent.push_back(msSince(t));
    }
    // Once is enough: the file settles two seconds after its last change.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        readFifteen(settings);
        settled.push_back(msSince(t));
    }
    for (int run = 0; run < runs; ++run) {
        TextBlock recipient, sender;
        recipient.FontSize = 9.75f + float(run);
        QElapsedTimer t;
        t.start();
        if (settings.saveFormatAndBlocks(run % 11, recipient, sender) != EnvoloSettings::Error::None) {
            std::fprintf(stderr, "run %d: save failed\n", run);
            return 1;
        }
        save.push_back(msSince(t));
    }

    std::printf("settings file: %lld bytes, %d runs (median)\n", static_cast<long long>(size), runs);
    std::printf("15 keys, first (read + parse):   %8.2f ms   (target < 20 ms)\n", median(first));
    std::printf("15 keys, again, file just written: %6.2f ms\n", median(recent));
    std::printf("15 keys, again, file settled:    %8.2f ms\n", median(settled));
    std::printf("save at quit (one replacement):  %8.2f ms\n", median(save));
    return median(first) < 20.0 ? 0 : 2;
}

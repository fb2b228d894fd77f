// Start-up and quit times of the built program, run from a temporary program
// folder without a display (offscreen). Prints the median over the runs.
//
//   build/bench/bench_startup [runs]      (default 15)
//
// "first paint": from starting the process to the main window's first paint.
// "quit": from asking the program to end (SIGTERM, as a session logout does)
// to the process having written its settings and exited.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <csignal>
#include <vector>

namespace {
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool waitForLine(QProcess& p, const QByteArray& text, int msecs)
{
    QElapsedTimer t;
    t.start();
    QByteArray seen;
    while (t.elapsed() < msecs) {
        if (p.waitForReadyRead(20))
            seen += p.readAll();
        if (seen.contains(text))
            return true;
        if (p.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString binary = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/envolo"));
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("envolo"));
    if (!QFile::copy(binary, program)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(binary));
        return 1;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("envolo.startup.debug=true"));

    std::vector<double> paint, quit;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer t;
        t.start();
        p.start(program, {});
        if (!waitForLine(p, "first paint", 10000)) {
            std::fprintf(stderr, "run %d: no first paint\n", i);
            p.kill();
            p.waitForFinished();
            return 1;
        }
        paint.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        if (!p.waitForFinished(10000) || !QFile::exists(folder.filePath(QStringLiteral("Envolo.ini")))) {
            std::fprintf(stderr, "run %d: no clean quit\n", i);
            return 1;
        }
        quit.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("runs: %d\nfirst paint: median %.1f ms (min %.1f, max %.1f)\nquit: median %.1f ms\n", runs,
                median(paint), *std::min_element(paint.begin(), paint.end()),
                *std::max_element(paint.begin(), paint.end()), median(quit));
    return 0;
}

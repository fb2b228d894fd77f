// Start-up and quit times of the built program, run from a temporary program
// folder, against a bare Qt main window of the same size started the same
// way. Prints the median over the runs. On the display DISPLAY names (an
// Xvfb, say) when there is one, else offscreen. For the figure that matters,
// start the print services and source their env first, with an avahi daemon
// running: the program must not wait on them.
//
//   build/bench/bench_startup [runs]      (default 15)
//
// "first paint": from starting the process to the main window's first paint.
// "quit": from asking the program to end (SIGTERM, as a session logout does)
// to the process having written its settings and exited.
// Target: the program's first paint within 1.2 times the bare window's
// (exits 1 above it).
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPaintEvent>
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
// The yardstick: an empty main window as large as Envolo's, which says when
// it has painted.
class BareWindow : public QMainWindow
{
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMainWindow::paintEvent(event);
        if (!m_painted) {
            m_painted = true;
            std::printf("first paint\n");
            std::fflush(stdout);
        }
    }

private:
    bool m_painted = false;
};

int bareWindow(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(652, 574);
    window.show();
    std::signal(SIGTERM, [](int) { std::_Exit(0); });
    return app.exec();
}

// The times to first paint of so many starts of a program.
std::vector<double> firstPaints(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                                int runs)
{
    std::vector<double> paint;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer t;
        t.start();
        p.start(program, args);
        if (!waitForLine(p, "first paint", 10000))
            return {};
        paint.push_back(t.nsecsElapsed() / 1e6);
        p.kill();
        p.waitForFinished();
    }
    return paint;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return bareWindow(argc, argv);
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
    if (!env.contains(QStringLiteral("DISPLAY")))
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
    const std::vector<double> bare = firstPaints(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")},
                                                 env, runs);
    if (bare.empty()) {
        std::fprintf(stderr, "the bare window did not paint\n");
        return 1;
    }
    std::printf("runs: %d on %s\nfirst paint: median %.1f ms (min %.1f, max %.1f)\n"
                "bare Qt window: median %.1f ms; Envolo takes %.2f times as long (target 1.2 at most)\n"
                "quit: median %.1f ms\n",
                runs, env.contains(QStringLiteral("DISPLAY")) ? "the display" : "offscreen", median(paint),
                *std::min_element(paint.begin(), paint.end()), *std::max_element(paint.begin(), paint.end()),
                median(bare), median(paint) / median(bare), median(quit));
    return median(paint) / median(bare) <= 1.2 ? 0 : 1;
}

/*
 * Starts the built program on a private Xvfb display and drives it with xdotool commands, each run
 * as a separate child process. display() starts one server on its first call, and every child gets
 * an environment pointing at that server, so the program and the tools share one display.
 * waitForWindow must succeed before sendKeys, typeText, click or windowSize are used without a
 * window, since they target the stored main-window id. After that, waitForWindowNamed looks only
 * for windows other than the main one. runTool is the shared step: it runs a command to completion
 * and reports success only for a normal exit with code 0.
 */
#include "ProgramRun.h"
#include "common/TestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace {
// The program and every xdotool call get this environment, so all of them talk to the same Xvfb
// display, with Qt forced onto its X11 platform plugin.
QProcessEnvironment displayEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), ProgramRun::display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

// Owns the server process; the single static instance in display() keeps it alive until the test
// program exits.
struct Xvfb
{
    QProcess process;
    QString display;
    Xvfb()
    {
        // -displayfd lets the server pick a free display number and tell us;
        // -noreset keeps it from restarting (and refusing connections) each
        // time the program under test quits and no client is left.
        process.setProgram(QStringLiteral("Xvfb"));
        process.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        process.start();
        if (!process.waitForStarted(5000))
            return;
        // Polls up to 100 times, waiting at most 100 ms each time, about 10 s in all; display
        // stays empty if the server never prints, including after a failed start.
        for (int i = 0; i < 100 && display.isEmpty(); ++i) {
            process.waitForReadyRead(100);
            const QByteArray out = process.readAllStandardOutput().trimmed();
            if (!out.isEmpty())
                display = QStringLiteral(":") + QString::fromLatin1(out);
        }
    }
    ~Xvfb()
    {
        // Runs when the static instance is destroyed at program exit.
        process.terminate();
        process.waitForFinished(3000);
    }
};
} // namespace

QString runTool(const QString& program, const QStringList& args, int msecs, bool* ok)
{
    QProcess p;
    p.setProcessEnvironment(displayEnvironment());
    p.start(program, args);
    // Success needs all three: finished within msecs, no crash, and exit code 0.
    const bool done = p.waitForFinished(msecs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!done)
        p.kill();
    if (ok)
        *ok = done;
    // The output gathered so far is returned even when ok is false.
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString ProgramRun::display()
{
    // The server starts on the first call only and is shared by every ProgramRun; a failed start
    // is not retried, so the display stays empty.
    static Xvfb server;
    return server.display;
}

QString ProgramRun::built(const QString& name)
{
    return testdata::built(name);
}

ProgramRun::ProgramRun(const QString& folder, const QMap<QString, QString>& environment)
{
    const QString source = built(QStringLiteral("envolo"));
    const QString target = QDir(folder).filePath(QStringLiteral("envolo"));
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(target);
    QFile::copy(source, target);
    start(target, environment);
}

ProgramRun::ProgramRun(AsInstalled, const QString& program, const QMap<QString, QString>& environment)
{
    start(program, environment);
}

void ProgramRun::start(const QString& program, const QMap<QString, QString>& environment)
{
    QProcessEnvironment env = displayEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it) {
        // An empty value removes the variable instead of setting it to an empty string.
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    m_process.setProcessEnvironment(env);
    // The program's error output goes to the test's own, while its standard output stays with the
    // QProcess.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, {});
    m_process.waitForStarted(5000);
}

ProgramRun::~ProgramRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool ProgramRun::waitForWindow(int msecs)
{
    // The title must be exactly "Envolo"; the stored id becomes the default target and is skipped
    // by later searches.
    m_windowId = waitForWindowMatching(QStringLiteral("^Envolo$"), msecs);
    return !m_windowId.isEmpty();
}

QString ProgramRun::waitForWindowNamed(const QString& title, int msecs) const
{
    // The window system may show the program's name after a dialog's title.
    QString pattern = QStringLiteral("^");
    // Regular-expression metacharacters are escaped so the title matches literally; "Codes
    // Postaux" gives ^Codes Postaux, which has no end anchor, so a suffix after the title still
    // matches.
    for (const QChar c : title) {
        if (QStringLiteral(".[]()*+?{}|^$\\").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return waitForWindowMatching(pattern, msecs);
}

QString ProgramRun::waitForWindowMatching(const QString& pattern, int msecs) const
{
    const QString pid = QString::number(m_process.processId());
    // Only the sleeps count toward waited, so the real wait runs longer than msecs by the time the
    // xdotool calls take.
    for (int waited = 0; waited < msecs; waited += 100) {
        const QString ids = runTool(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                     pid, QStringLiteral("--name"), pattern});
        // Once the main window is known, only other windows (dialogs) are looked for.
        for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (id != m_windowId)
                return id;
        QThread::msleep(100);
    }
    return QString();
}

bool ProgramRun::sendKeys(const QString& keys, const QString& window)
{
    return sendKeys(QStringList{keys}, window);
}

bool ProgramRun::sendKeys(const QStringList& keys, const QString& window)
{
    bool ok = false;
    // --sync makes windowfocus wait until the focus has moved; an empty window argument means the
    // main window.
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.isEmpty() ? m_windowId : window}, 5000, &ok);
    if (!ok)
        return false;
    // All the keys go in one xdotool call, 60 ms apart.
    runTool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys,
            10000, &ok);
    return ok;
}

bool ProgramRun::typeText(const QString& text, const QString& window)
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.isEmpty() ? m_windowId : window}, 5000, &ok);
    if (!ok)
        return false;
    // xdotool types a line feed as a key no text box takes: Return instead.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // "a\n\nb" types "a", presses Return twice and types "b"; empty lines only add a Return, and
    // the first failure ends the loop.
    for (qsizetype i = 0; i < lines.size() && ok; ++i) {
        if (i > 0)
            runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}, 5000, &ok);
        if (ok && !lines[i].isEmpty())
            runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), lines[i]}, 30000, &ok);
    }
    return ok;
}

bool ProgramRun::click(int x, int y, int button)
{
    bool ok = false;
    // x and y are taken relative to the main window.
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), m_windowId, QString::number(x), QString::number(y),
             QStringLiteral("click"), QString::number(button)},
            5000, &ok);
    return ok;
}

QSize ProgramRun::windowSize() const
{
    const QString out = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), m_windowId});
    QSize size;
    // The --shell output holds WIDTH= and HEIGHT= lines; a missing line leaves that side at -1,
    // the invalid value of a default QSize.
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("WIDTH=")))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

bool ProgramRun::waitForExit(int msecs)
{
    // A program that has already ended counts only if it exited normally; a crash gives false.
    if (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(msecs))
        return m_process.exitStatus() == QProcess::NormalExit;
    // On time-out the program is killed, so it does not outlive the test.
    m_process.kill();
    m_process.waitForFinished(3000);
    return false;
}

QString ProgramRun::status() const
{
    // The state is given as its enum number.
    return QStringLiteral("state %1, exit code %2, %3")
        .arg(int(m_process.state()))
        .arg(m_process.exitCode())
        .arg(m_process.errorString());
}

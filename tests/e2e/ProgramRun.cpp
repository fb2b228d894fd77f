#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace {
QProcessEnvironment displayEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), ProgramRun::display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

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
        for (int i = 0; i < 100 && display.isEmpty(); ++i) {
            process.waitForReadyRead(100);
            const QByteArray out = process.readAllStandardOutput().trimmed();
            if (!out.isEmpty())
                display = QStringLiteral(":") + QString::fromLatin1(out);
        }
    }
    ~Xvfb()
    {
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
    const bool done = p.waitForFinished(msecs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!done)
        p.kill();
    if (ok)
        *ok = done;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString ProgramRun::display()
{
    static Xvfb server;
    return server.display;
}

ProgramRun::ProgramRun(const QString& folder)
{
    // The build's program folder; tests run from build/tests when ctest does not say.
    QString binDir = qEnvironmentVariable("ENVOLO_BIN_DIR");
    if (binDir.isEmpty())
        binDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    const QString source = QDir(binDir).filePath(QStringLiteral("envolo"));
    const QString target = QDir(folder).filePath(QStringLiteral("envolo"));
    QFile::remove(target);
    QFile::copy(source, target);
    m_process.setProcessEnvironment(displayEnvironment());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(target, {});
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
    const QString pid = QString::number(m_process.processId());
    for (int waited = 0; waited < msecs && m_windowId.isEmpty(); waited += 100) {
        const QString ids = runTool(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                     pid, QStringLiteral("--name"), QStringLiteral("^Envolo$")});
        m_windowId = ids.section(QLatin1Char('\n'), 0, 0);
        if (m_windowId.isEmpty())
            QThread::msleep(100);
    }
    return !m_windowId.isEmpty();
}

bool ProgramRun::sendKeys(const QString& keys)
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_windowId}, 5000, &ok);
    if (!ok)
        return false;
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), keys}, 5000, &ok);
    return ok;
}

bool ProgramRun::waitForExit(int msecs)
{
    if (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(msecs))
        return m_process.exitStatus() == QProcess::NormalExit;
    m_process.kill();
    m_process.waitForFinished(3000);
    return false;
}

QString ProgramRun::status() const
{
    return QStringLiteral("state %1, exit code %2, %3")
        .arg(int(m_process.state()))
        .arg(m_process.exitCode())
        .arg(m_process.errorString());
}

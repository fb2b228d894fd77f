#include "system/DesktopOpener.h"

#include "system/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// "https:", "mailto:", "file:"... A single letter before the colon is a
// drive, not a scheme.
bool hasScheme(const QString& target)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

// The shell's answer for a local document that cannot be opened; 0 when it can.
std::int32_t localProblem(const QFileInfo& file)
{
    if (!file.exists())
        return QFileInfo(file.absolutePath()).isDir() ? shell::FileNotFound : shell::PathNotFound;
    if (!file.isReadable())
        return shell::AccessDenied;
    return 0;
}

// xdg-open's exit codes: 2 a file that does not exist, 3 no program (or
// tool) to open it with, 1 and 4 anything else.
std::int32_t fromExitCode(int code)
{
    switch (code) {
    case 0:
        return shell::Opened;
    case 2:
        return shell::FileNotFound;
    case 3:
        return shell::NoAssociation;
    default:
        return shell::GeneralFailure;
    }
}

} // namespace

DesktopOpener::DesktopOpener(int reportMsecs) : m_reportMsecs(reportMsecs)
{
}

std::int32_t DesktopOpener::open(const QString& target)
{
    if (target.isEmpty())
        return shell::FileNotFound;
    QString argument = target;
    const bool local = !hasScheme(target) || target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
    if (local) {
        const QFileInfo file(hasScheme(target) ? QUrl(target).toLocalFile() : target);
        if (const std::int32_t problem = localProblem(file))
            return problem;
        argument = file.absoluteFilePath();
    }

    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        const QUrl url = local ? QUrl::fromLocalFile(argument) : QUrl(argument, QUrl::TolerantMode);
        return QDesktopServices::openUrl(url) ? shell::Opened : shell::NoAssociation;
    }

    // Not parented: an opener still running when the program quits is left
    // alone, and so is the program it started.
    auto* process = new QProcess;
    process->setProgram(xdgOpen);
    process->setArguments({argument});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(m_reportMsecs)) {
        delete process;
        return shell::GeneralFailure;
    }
    if (!process->waitForFinished(m_reportMsecs)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return shell::Opened;
    }
    const std::int32_t result =
        process->exitStatus() == QProcess::NormalExit ? fromExitCode(process->exitCode()) : shell::GeneralFailure;
    delete process;
    return result;
}

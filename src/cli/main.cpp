#include "cli/SerieCommand.h"
#include "cli/SerieOptions.h"
#include "core/FileLocations.h"
#include "core/ProgramVersion.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "system/InterruptRequest.h"

#include <QGuiApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <unistd.h>

namespace {

QtMessageHandler qtHandler = nullptr;

// A command for scripts prints its own messages only: Qt's remarks about the
// session it runs in (no XDG_RUNTIME_DIR under cron or as root, fonts) are
// no business of its callers. The program's own log categories, turned on
// with QT_LOGGING_RULES for the benchmarks, and fatal errors still pass.
void ownMessagesOnly(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const bool own = context.category && qstrncmp(context.category, "envolo.", 7) == 0;
    if ((own || type == QtFatalMsg) && qtHandler)
        qtHandler(type, context, text);
}

} // namespace

int main(int argc, char* argv[])
{
    qtHandler = qInstallMessageHandler(ownMessagesOnly);
#ifdef __GLIBC__
    // Each page's compression buffers are freed and asked for again at the
    // next page; by default glibc hands the top of the heap back to the
    // system every time (a brk() call each way), which made a long series
    // spend half its time there. Kept for reuse instead, up to 64 MB.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Fonts are measured and pages drawn without any window: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Envolo"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Envolo"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    const SerieOptions options = SerieOptions::parse(QCoreApplication::arguments().mid(1), error);
    if (options.help) {
        out << SerieOptions::helpText();
        return SerieCommand::Ok;
    }
    if (options.version) {
        out << ProgramVersion::versionLine(QStringLiteral("envolo-serie"));
        return SerieCommand::Ok;
    }
    if (!error.isEmpty()) {
        err << "envolo-serie : " << error << "\nEssayez « envolo-serie --help ».\n";
        return SerieCommand::BadUsage;
    }

    // Envolo.ini is where the program that lies beside this one keeps it.
    const FileLocations locations = FileLocations::forProgram(QCoreApplication::applicationDirPath());
    PrinterService printers;
    cPrinter printer(printers);
    // Ctrl+C while the document is made stops it cleanly: nothing half written is left.
    InterruptRequest::install();
    return SerieCommand::run(options, locations, printer, out, err, stdin, ::isatty(STDERR_FILENO) == 1);
}

#include "app/frmMain.h"
#include "core/FileLocations.h"
#include "core/ProgramVersion.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "system/QtLanguage.h"
#include "system/TerminationRequest.h"

#include <QApplication>
#include <QIcon>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// The program's icon, drawn at each size the desktop asks for (built into
// the program from data/envolo.svg).
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/envolo-%1.png").arg(size), QSize(size, size));
    return icon;
}

// "envolo --version" answers before any window system is needed (over ssh,
// in a package's checks).
bool askedForVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (askedForVersion(argc, argv)) {
        std::fputs(ProgramVersion::versionLine(QStringLiteral("envolo")).toUtf8().constData(), stdout);
        return 0;
    }
#ifdef SIGXFSZ
    // Past a file-size limit a write is to fail and be reported, not to end the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Envolo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Envolo"));
    // Task bars and docks match the windows with the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(ProgramVersion::applicationId());
    QApplication::setWindowIcon(programIcon());
    // Qt's stock dialogs and menus speak the program's language.
    QtLanguage::useFrench();

    // The program folder is where the executable lies (symlinks resolved);
    // the files lie beside it, or in the user's folders once installed.
    const FileLocations locations = FileLocations::forProgram(QCoreApplication::applicationDirPath());
    // A folder that cannot be made is told when the settings cannot be saved.
    locations.makeFolders();

    PrinterService printers;
    cPrinter printer(printers);
    frmMain window(locations, printers, printer);
    TerminationRequest::install([&window] { window.close(); });
    window.show();
    return app.exec();
}

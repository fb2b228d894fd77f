#include "app/frmMain.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "system/QtLanguage.h"
#include "system/TerminationRequest.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // Past a file-size limit a write is to fail and be reported, not to end the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Envolo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Envolo"));
    // Qt's stock dialogs and menus speak the program's language.
    QtLanguage::useFrench();

    // The program folder is where the executable lies (symlinks resolved);
    // the settings and data files lie beside it.
    const QString programFolder = QCoreApplication::applicationDirPath();

    PrinterService printers;
    cPrinter printer(printers);
    frmMain window(programFolder, printers, printer);
    TerminationRequest::install([&window] { window.close(); });
    window.show();
    return app.exec();
}

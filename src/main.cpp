#include "app/frmMain.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "system/TerminationRequest.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Envolo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Envolo"));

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

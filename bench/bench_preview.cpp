// The print preview on a C4 envelope with both blocks: from the click on
// "Aperçu avant impression" to the sheet shown, and one scroll step (a click
// on the scroll bar's arrow, and Page Down) from the request to the window
// repainted. Prints the first opening (fonts loaded) and the median of the
// others, and how often the sheet's text was drawn while scrolling. On the
// display DISPLAY names (an Xvfb, say) when there is one, else offscreen.
//
//   build/bench/bench_preview [runs]      (default 15)
//
// Targets: open under 50 ms; a scroll step draws no text (it only moves the
// sheet drawn at opening) and takes under 2 ms.
#include "app/cTextBox.h"
#include "app/frmMain.h"
#include "app/frmMainUi.h"
#include "core/FileLocations.h"
#include "platform/IPrinter.h"
#include "platform/PrinterService.h"
#include "preview/frmApercu.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include "common/NoPrinter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer openClock;
std::vector<double> opened;
int sheetsDrawn = 0;
bool shown = false;

void recordPreview(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "envolo.preview") != 0)
        return;
    if (message.startsWith(QLatin1String("sheet drawn")))
        ++sheetsDrawn;
    if (message == QLatin1String("sheet shown") && !shown) {
        shown = true;
        opened.push_back(openClock.nsecsElapsed() / 1e6);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One step, from the request to the window repainted.
template <class Step>
double timeStep(Step step)
{
    QElapsedTimer t;
    t.start();
    step();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Envolo"));
    const int runs = argc > 1 ? std::max(2, atoi(argv[1])) : 15;
    QLoggingCategory::setFilterRules(QStringLiteral("envolo.preview.debug=true"));
    qInstallMessageHandler(recordPreview);

    QTemporaryDir folder;
    PrinterService printers;
    NoPrinter printer;
    frmMain window(FileLocations::besideProgram(folder.path()), printers, printer);
    window.finishPrinterRestore();
    frmMainUi& ui = window.ui();
    ui.txtDestinataire->setText(QStringLiteral("Madame Alice MARTIN\r\nRésidence Les Tilleuls, bât. B\r\n"
                                               "12 rue des Lilas\r\n75011 PARIS"));
    ui.txtExpediteur->setText(QStringLiteral("Jean Dupont\r\n4 place Bellecour\r\n69002 LYON"));
    ui.cboFormat->setCurrentIndex(1);
    window.show();
    QCoreApplication::processEvents();

    std::vector<double> lineSteps, pageSteps;
    int drawnWhileScrolling = 0;
    for (int i = 0; i < runs; ++i) {
        shown = false;
        // Once the sheet is shown: scroll it, then close the window.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<frmApercu*>(QApplication::activeModalWidget());
            if (!preview || !shown)
                return;
            poll.stop();
            const int before = sheetsDrawn;
            lineSteps.push_back(
                timeStep([&] { preview->bars->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }));
            pageSteps.push_back(timeStep([&] {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
                QCoreApplication::sendEvent(preview, &key);
            }));
            drawnWhileScrolling += sheetsDrawn - before;
            preview->close();
        });
        poll.start(1);
        openClock.start();
        ui.cmdApercu->click();
        if (!shown) {
            std::fprintf(stderr, "run %d: the sheet was never shown\n", i);
            return 1;
        }
    }

    const double first = opened.front();
    opened.erase(opened.begin());
    lineSteps.erase(lineSteps.begin());
    pageSteps.erase(pageSteps.begin());
    std::printf("platform: %s\nruns: %d\nclick to sheet shown: first %.1f ms, then median %.1f ms (max %.1f)\n"
                "scroll step, bar arrow: median %.2f ms (max %.2f)\nscroll step, Page Down: median %.2f ms (max %.2f)\n"
                "sheets drawn: %d at opening, %d while scrolling\n",
                qPrintable(QGuiApplication::platformName()), runs, first, median(opened),
                *std::max_element(opened.begin(), opened.end()), median(lineSteps),
                *std::max_element(lineSteps.begin(), lineSteps.end()), median(pageSteps),
                *std::max_element(pageSteps.begin(), pageSteps.end()), sheetsDrawn - drawnWhileScrolling,
                drawnWhileScrolling);
    window.close();
    return 0;
}

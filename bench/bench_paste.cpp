// Pasting megabytes into an address block (a file copied whole by mistake):
// 5 MB on one line, 5 MB of short lines, and 1 MB of emoji, each from the
// clipboard into the recipient's box, must be handled (cut to the block's 30
// lines of 1,000 characters, and told) in 0.5 s, the box laid out again
// included. Prints each case's time against its bound.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_paste
//
// Exit status 1 when a case is over its bound or was not cut.
#include "app/cTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>

#include <cstdio>

namespace {

struct Case
{
    const char* name;
    QString text;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    constexpr double kBoundMs = 500;
    QString lines;
    for (int i = 0; lines.size() < 5 * 1024 * 1024; ++i)
        lines += QStringLiteral("ligne %1 de l'adresse\n").arg(i);
    const Case cases[] = {
        {"5 MB on one line", QString(5 * 1024 * 1024, u'a')},
        {"5 MB of short lines", lines},
        {"1 MB of emoji on one line", QStringLiteral("\U0001F600").repeated(256 * 1024)},
    };
    int status = 0;
    for (const Case& c : cases) {
        cTextBox box;
        box.resize(300, 150);
        box.show();
        bool told = false;
        QObject::connect(&box, &cTextBox::insertionCut, [&told] { told = true; });
        QGuiApplication::clipboard()->setText(c.text);
        QElapsedTimer timer;
        timer.start();
        box.paste();
        box.repaint(); // laid out and drawn, as the user sees it
        QCoreApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const bool ok = told && ms <= kBoundMs;
        std::printf("%-28s %7.1f ms (bound %.0f ms), %lld characters kept%s\n", c.name, ms, kBoundMs,
                    static_cast<long long>(box.toPlainText().size()), ok ? "" : "  OVER OR NOT CUT");
        status |= ok ? 0 : 1;
    }
    return status;
}

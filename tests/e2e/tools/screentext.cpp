// What a program on the test display shows as text, for end-to-end tests
// on a display without a reader of its own:
//
//   screentext clipboard               the clipboard's text
//   screentext offer <file> <ms>       puts the file's text (UTF-8) on the
//                                      clipboard and serves it for ms, as a
//                                      program a user copied from would
//   screentext find <window id> <text> where the text, as the program's
//                                      lists and labels draw it (black, the classic
//                                      font), shows in the window: "x y";
//                                      exit code 1 when it does not
#include "core/DialogFont.h"

#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

bool dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The first place where every dark pixel of the text is dark in the image
// and every light one light.
std::optional<QPoint> find(const QImage& image, const QImage& text)
{
    for (int y = 0; y + text.height() <= image.height(); ++y)
        for (int x = 0; x + text.width() <= image.width(); ++x) {
            bool same = true;
            for (int ty = 0; ty < text.height() && same; ++ty)
                for (int tx = 0; tx < text.width() && same; ++tx)
                    same = dark(text.pixel(tx, ty)) == dark(image.pixel(x + tx, y + ty));
            if (same)
                return QPoint(x, y);
        }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args[1] == QLatin1String("clipboard")) {
        std::printf("%s\n", qPrintable(QGuiApplication::clipboard()->text()));
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("offer")) {
        QFile file(args[2]);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        QGuiApplication::clipboard()->setText(QString::fromUtf8(file.readAll()));
        std::printf("ready\n");
        std::fflush(stdout);
        QTimer::singleShot(args[3].toInt(), &app, &QCoreApplication::quit);
        return app.exec();
    }
    if (args.size() != 4 || args[1] != QLatin1String("find")) {
        std::fprintf(stderr, "usage: screentext clipboard | offer <file> <ms> | find <window id> <text>\n");
        return 2;
    }
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(WId(args[2].toULongLong())).toImage().convertToFormat(QImage::Format_RGB32);
    const QFont font = DialogFont::plain();
    const QFontMetrics fm(font);
    // Smoothed edges fall either side of the threshold depending on what the
    // text is drawn on: on the white of a list, or on the grey of a window.
    std::optional<QPoint> at;
    for (const QColor background : {QColor(Qt::white), QGuiApplication::palette().color(QPalette::Window)}) {
        QImage text(fm.horizontalAdvance(args[3]), fm.height(), QImage::Format_RGB32);
        text.fill(background);
        {
            QPainter p(&text);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(0, fm.ascent(), args[3]);
        }
        if ((at = find(shot, text)))
            break;
    }
    if (!at)
        return 1;
    std::printf("%d %d\n", at->x(), at->y());
    return 0;
}

// Draws the help document's pictures, at build time, from the same code that
// draws them in the main window: helppictures <folder>.
#include "app/FeedPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: helppictures <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    using FeedPictures::Picture;
    const struct
    {
        Picture picture;
        const char* file;
    } pictures[] = {{Picture::Sup90, "alimentation-sup90.png"},
                    {Picture::Sup270, "alimentation-sup270.png"},
                    {Picture::Inf90, "alimentation-inf90.png"},
                    {Picture::Inf270, "alimentation-inf270.png"}};
    // Twice the screen size, so they stay sharp when the page is zoomed.
    for (const auto& p : pictures)
        if (!FeedPictures::draw(p.picture, 2.0).save(folder.filePath(QString::fromLatin1(p.file))))
            return 1;
    return 0;
}

#include "ProgramRun.h"
#include "Screen.h"
#include "common/TempFolder.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

// The built program previews an envelope as a user does it: the recipient
// typed, the stamp kept from the last run, the preview opened with its
// button, looked at, scrolled with the keyboard, resized and closed; the
// size it had is the size it opens with next time.
namespace {

using namespace screen;

const QString kPreviewTitle = QStringLiteral("Aperçu avant impression");
// The preview button in the main window.
const QPoint kCmdApercu((480 + 2535 / 2) / 15, (7560 + 495 / 2) / 15);

// A window's screenshot; null when it could not be taken.
QImage screenshot(const QString& window, const QString& file)
{
    bool ok = false;
    runTool(QStringLiteral("import"), {QStringLiteral("-window"), window, file}, 15000, &ok);
    return ok ? QImage(file).convertToFormat(QImage::Format_RGB32) : QImage();
}

// The box of the dark pixels within a rectangle of an image.
std::optional<QRect> ink(const QImage& image, const QRect& within)
{
    QRect box;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box = box.united(QRect(x, y, 1, 1));
    return box.isNull() ? std::nullopt : std::optional<QRect>(box);
}

QSize windowSize(const QString& window)
{
    const QString out = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QSize size;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("WIDTH=")))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

// Waits until the window's screenshot satisfies done; the last one taken.
QImage screenshotWhen(const QString& window, const QString& file, const std::function<bool(const QImage&)>& done)
{
    QElapsedTimer waited;
    waited.start();
    QImage image;
    do {
        image = screenshot(window, file);
        if (!image.isNull() && done(image))
            break;
        QThread::msleep(100);
    } while (waited.elapsed() < 5000);
    return image;
}

} // namespace

class PreviewE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (ProgramRun::display().isEmpty())
            GTEST_SKIP() << "Xvfb could not start";
        folder.writeText(QStringLiteral("Envolo.ini"),
                         QStringLiteral("[Défaut]\nEnveloppe=0\n"
                                        "[Destinataire]\nAlignement=0\nFontName=Liberation Sans\nFontSize=14\n"
                                        "[Expéditeur]\nAlignement=0\nFontName=Liberation Sans\nFontSize=12\n"
                                        "Texte=Jean DUPONT\\n4 place Bellecour\\n69002 LYON\n"));
    }
    QStringList apercuKeys() const
    {
        const QString text = folder.readText(QStringLiteral("Envolo.ini"));
        const qsizetype at = text.indexOf(QStringLiteral("[Aperçu]"));
        return at < 0 ? QStringList() : text.mid(at).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1, 2);
    }
    QString openPreview(ProgramRun& run)
    {
        const int menuBar = run.windowSize().height() - kClientHeight;
        if (!run.click(kCmdApercu.x(), menuBar + kCmdApercu.y()))
            return QString();
        return run.waitForWindowNamed(kPreviewTitle);
    }

    TempFolder folder;
};

TEST_F(PreviewE2E, PreviewScrollCloseAndTheSizeIsKept)
{
    ProgramRun run(folder.path());
    ASSERT_TRUE(run.waitForWindow()) << "the main window did not open: " << run.status().toStdString();
    ASSERT_TRUE(run.typeText(QStringLiteral("Madame Alice MARTIN\n12 rue des Lilas\n75011 PARIS")));

    QString preview = openPreview(run);
    ASSERT_FALSE(preview.isEmpty()) << "the preview did not open";
    const QString shot = folder.file(QStringLiteral("preview.png"));
    // A DL sheet in the design window: the stamp at the top left, the
    // recipient lower and to the right, both on the white sheet.
    const QRect stampArea(0, 30, 300, 200), recipientArea(350, 230, 400, 250); // below the menu bar
    const QImage first = screenshotWhen(preview, shot, [&](const QImage& image) {
        return ink(image, stampArea) && ink(image, recipientArea);
    });
    ASSERT_FALSE(first.isNull()) << "no screenshot";
    const auto stamp = ink(first, stampArea);
    const auto recipient = ink(first, recipientArea);
    ASSERT_TRUE(stamp) << "no sender stamp on the sheet";
    ASSERT_TRUE(recipient) << "no recipient on the sheet";
    EXPECT_EQ(first.pixel(stamp->left() - 5, stamp->top()), qRgb(255, 255, 255)) << "the stamp lies on the sheet";
    EXPECT_NE(first.pixel(3, first.height() / 2), qRgb(255, 255, 255)) << "the workspace around the sheet";
    EXPECT_LT(stamp->bottom(), recipient->top());
    EXPECT_LT(stamp->left(), recipient->left());

    // The right arrow moves the sheet left by a page (1000 twips, some 66
    // to 70 pixels on a screen of 95 to 100 dots per inch).
    ASSERT_TRUE(run.sendKeys(QStringLiteral("Right"), preview));
    const QRect wide(0, recipientArea.top(), first.width(), recipientArea.height());
    const QImage moved = screenshotWhen(preview, shot, [&](const QImage& image) {
        const auto now = ink(image, wide);
        return now && now->left() < recipient->left() - 20;
    });
    const auto recipientMoved = ink(moved, wide);
    ASSERT_TRUE(recipientMoved);
    EXPECT_NEAR(recipient->left() - recipientMoved->left(), 68, 4);
    EXPECT_EQ(recipientMoved->top(), recipient->top());

    // Resized, then closed with Escape: its size is written.
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QStringLiteral("--sync"), preview,
                                        QStringLiteral("800"), QStringLiteral("600")});
    ASSERT_TRUE(run.sendKeys(QStringLiteral("Escape"), preview));
    EXPECT_TRUE(run.waitForWindowNamed(kPreviewTitle, 1500).isEmpty()) << "Escape did not close the preview";

    // Opened again at that size, and closed with its menu.
    preview = openPreview(run);
    ASSERT_FALSE(preview.isEmpty()) << "the preview did not open again";
    EXPECT_EQ(windowSize(preview), QSize(800, 600));
    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+f"), preview));
    EXPECT_TRUE(run.waitForWindowNamed(kPreviewTitle, 1500).isEmpty()) << "Fermer did not close the preview";

    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
    ASSERT_TRUE(run.waitForExit()) << run.status().toStdString();
    EXPECT_EQ(apercuKeys(), (QStringList{QStringLiteral("Width=12000"), QStringLiteral("Height=9000")}));
}

/*
 * Tests the print preview window: its designed layout, the sheet size for each envelope format,
 * the scroll ranges that follow the window size, keyboard and scroll-bar movement, and the size
 * kept in Envolo.ini. Each test builds an Envelope in the fixture, opens a frmApercu on it with a
 * TempFolder standing beside the program, and then inspects its widgets, its scroll state (msb) or
 * its rendered sheet image. The pixel helpers find the bounding box of dark or exactly coloured
 * pixels, so drawn text and outlines can be compared with millimetre positions. The settings
 * helpers write and read the [Aperçu] section of the ini file that the window reads when it opens
 * and writes when it closes.
 */
#include "common/TempFolder.h"
#include "core/Envelope.h"
#include "core/FileLocations.h"
#include "core/mEnvelopeLayout.h"
#include "platform/PageSurface.h"
#include "preview/PreviewSheet.h"
#include "preview/frmApercu.h"
#include "system/ModalAnswers.h"
#include "system/systemColors.h"
#include "system/widgets/SystemMessageBox.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>


namespace {

// Builds an unbolded, non-italic Liberation Sans block, so the measurements in the drawing test
// use the same font as the sheet.
TextBlock block(const QString& text, float size, std::int16_t alignment = TextBlock::Left)
{
    return TextBlock{text, QStringLiteral("Liberation Sans"), size, false, false, alignment};
}

// The lines are joined with CRLF, the separator that the envelope blocks carry.
const QString kSender = QStringLiteral("EXPEDITEUR DUPONT\r\nLYON");
const QString kRecipient = QStringLiteral("MADAME ALICE MARTIN\r\n12 RUE DES LILAS\r\n75011 PARIS");

// The box of the dark pixels of an image within a rectangle.
std::optional<QRect> ink(const QImage& image, const QRect& within)
{
    // A default QRect is null, and uniting a null rect with a 1x1 rect gives that rect, so the
    // first dark pixel starts the box and each later one widens it.
    QRect box;
    // Clipping to the image lets callers pass rectangles that run past its edges, such as
    // QRect(w/3, h/3, w, h).
    const QRect area = within.intersected(image.rect());
    // A pixel counts as ink when its grey level is below 128, so antialiased edges lighter than
    // mid-grey are left out.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    // No dark pixel leaves the box null, which is returned as nullopt so tests can assert on
    // presence first.
    return box.isNull() ? std::nullopt : std::optional<QRect>(box);
}

// The box of the pixels of one colour.
std::optional<QRect> colored(const QImage& image, QRgb color)
{
    // Unlike ink, this helper needs an exact RGB match and scans the whole image, so it finds only
    // the outline colours and never the text.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                box = box.united(QRect(x, y, 1, 1));
    return box.isNull() ? std::nullopt : std::optional<QRect>(box);
}

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Format 1 is the landscape 16839 x 11907 twip sheet listed in the format cases, and the
        // scroll-range expectations depend on it.
        envelope.format = 1;
        // The style is set with empty text and the text is filled in afterwards, so both blocks
        // keep the font size given here (10 and 14).
        envelope.setStyle(BlockRole::Sender, block(QString(), 10));
        envelope.block(BlockRole::Sender).Text = kSender;
        envelope.setStyle(BlockRole::Recipient, block(QString(), 14));
        envelope.block(BlockRole::Recipient).Text = kRecipient;
    }

    frmApercu& open()
    {
        // The window reads its settings from the temp folder, as if that folder were the program's
        // own. The new window is built before the unique_ptr assignment destroys the previous one,
        // so a loop may call open() repeatedly.
        window = std::make_unique<frmApercu>(envelope, FileLocations::besideProgram(folder.path()));
        return *window;
    }
    void settings(const QString& width, const QString& height)
    {
        // Width and Height are written in twips, so 9000 x 6000 opens a 600 x 400 pixel window at
        // 15 twips a pixel.
        folder.writeText(QStringLiteral("Envolo.ini"),
                         QStringLiteral("[Aperçu]\nWidth=%1\nHeight=%2\n").arg(width, height));
    }
    QStringList apercuKeys() const
    {
        const QString text = folder.readText(QStringLiteral("Envolo.ini"));
        // When the section is missing the result is empty, which lets a test tell "never written"
        // apart from "written".
        const qsizetype at = text.indexOf(QStringLiteral("[Aperçu]"));
        if (at < 0)
            return {};
        // This takes the two lines that follow the section header, so it expects Width and Height
        // to come first and in that order.
        return text.mid(at).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1, 2);
    }
    // Converts a twip distance to the window's pixels, rounding to the nearest pixel: at 15 twips
    // a pixel, 200 twips give 13.
    int px(double twips) const { return int(std::lround(twips * window->pixelsPerTwip())); }

    TempFolder folder;
    Envelope envelope;
    // Held by pointer so that open() can replace the window, and so the window is destroyed before
    // the folder it writes into.
    std::unique_ptr<frmApercu> window;
};

} // namespace

TEST_F(PreviewTest, OpensAsDesigned)
{
    frmApercu& w = open();
    // The object and label names contain ç, so the lookup by name below must match that exact
    // spelling.
    EXPECT_EQ(w.objectName(), QStringLiteral("frmAperçu"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Aperçu avant impression"));
    ASSERT_EQ(w.menuBar->actions().size(), 1);
    EXPECT_EQ(w.menuBar->actions()[0]->text(), QStringLiteral("&Fermer"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("picAperçu")), w.picApercu);

    // The design client area, 11265 x 9360 twips, both bars shown inside it.
    EXPECT_EQ(w.bars->size(), QSize(751, 624));
    EXPECT_FALSE(w.bars->horizontalScrollBar()->isHidden());
    EXPECT_FALSE(w.bars->verticalScrollBar()->isHidden());
    // Small and large steps are in twips: an arrow moves 100 twips and a page moves 1000
    // horizontally.
    EXPECT_EQ(w.msb().BarType(), 3);
    EXPECT_EQ(w.msb().SmallChange(0), 100);
    EXPECT_EQ(w.msb().LargeChange(0), 1000);
    EXPECT_EQ(w.msb().SmallChange(1), 100);

    // The sheet 200 twips into the workspace-coloured client area.
    EXPECT_EQ(w.picApercu->pos(), QPoint(px(200), px(200)));
    EXPECT_EQ(w.bars->viewport()->palette().color(QPalette::Window).rgb(),
              systemColors::toArgb(*systemColors::color(systemColors::AppWorkspace)));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centring is checked to within 2 pixels of Manhattan distance, which allows for the rounding
    // of odd sizes.
    EXPECT_LE((w.geometry().center() - screen.center()).manhattanLength(), 2);
}

TEST_F(PreviewTest, TheSheetHasTheSizeOfTheFormat)
{
    const struct
    {
        int format;
        QSize twips;
    } cases[] = {
        {0, {12474, 6237}},  {1, {16839, 11907}}, {2, {12984, 9185}},  {7, {9355, 5273}},
        {10, {14968, 6463}}, {-1, {11907, 16839}}, {11, {11907, 16839}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        envelope.format = c.format;
        frmApercu& w = open();
        EXPECT_EQ(w.sheetTwips(), c.twips);
        EXPECT_EQ(w.picApercu->size(), QSize(px(c.twips.width()), px(c.twips.height())));
        // The image's device-independent size must equal the label's, so the pixmap is shown at
        // one image pixel per label pixel whatever the device pixel ratio.
        EXPECT_EQ(w.sheetImage().deviceIndependentSize().toSize(), w.picApercu->size());
    }
}

TEST_F(PreviewTest, TheScrollRangesFollowTheWindowsSize)
{
    frmApercu& w = open();
    w.show();
    const auto expectRanges = [&] {
        const QSizeF client = w.clientTwips();
        // The vertical range is the sheet height plus 200 twips of margin on each side, minus the
        // client height, never below 0: a client 9360 twips tall gives 11907 + 400 - 9360 = 2947.
        EXPECT_EQ(w.msb().Max(1), std::max(0., std::nearbyint(11907 - client.height() + 400)));
        EXPECT_EQ(w.msb().Max(0), std::max(0., std::nearbyint(16839 - client.width() + 400)));
        // The vertical page step is a third of the client height left below the sheet's top edge:
        // with Value 0 and a 9360 twip client, floor((9360 - 200) / 3) = 3053.
        EXPECT_EQ(w.msb().LargeChange(1), int(std::floor((client.height() - (200 - w.msb().Value(1))) / 3)));
        EXPECT_EQ(w.msb().LargeChange(0), 1000);
        // The sheet sits 200 twips in, shifted up and left by the scroll values.
        EXPECT_EQ(w.picApercu->pos(), QPoint(px(200 - w.msb().Value(0)), px(200 - w.msb().Value(1))));
    };
    expectRanges();
    ASSERT_GT(w.msb().Max(1), 0);

    // Scrolled to the end, then made taller: the value comes back to the new
    // maximum and the sheet with it; the page step grows as the sheet went up.
    w.msb().setValue(1, w.msb().Max(1));
    w.msb().setValue(0, w.msb().Max(0));
    // Growing the window lowers the maximums below the old values, so the values must be clamped
    // back to the new maximums.
    w.resize(w.width() + 100, w.height() + 60);
    expectRanges();
    EXPECT_EQ(w.msb().Value(1), w.msb().Max(1));
    EXPECT_EQ(w.msb().Value(0), w.msb().Max(0));

    // Larger than the sheet and its margins: nothing to scroll, the sheet back at 200.
    w.resize(1260, 1000);
    expectRanges();
    EXPECT_EQ(w.msb().Max(1), 0);
    EXPECT_EQ(w.msb().Value(1), 0);
    EXPECT_EQ(w.picApercu->pos(), QPoint(px(200), px(200)));

    // Minimised, the window keeps its scroll settings whatever it is told.
    w.resize(700, 500);
    const int max = w.msb().Max(1), page = w.msb().LargeChange(1);
    w.setWindowState(Qt::WindowMinimized);
    // The resize arrives while the window is minimised, and the scroll settings taken just before
    // must survive it.
    w.resize(1200, 900);
    ASSERT_TRUE(w.isMinimized());
    EXPECT_EQ(w.msb().Max(1), max);
    EXPECT_EQ(w.msb().LargeChange(1), page);
}

TEST_F(PreviewTest, KeysMoveTheSheetAPageAtATime)
{
    frmApercu& w = open();
    w.show();
    cScrollBar& msb = w.msb();
    const int max = msb.Max(1), page = msb.LargeChange(1);
    // The Page Down case that starts half a page from the end needs a range longer than one page.
    ASSERT_GT(max, page);
    const struct
    {
        const char* what;
        int bar, start;
        Qt::Key key;
        int expected;
    } cases[] = {
        {"Page Down within a page of the end goes to the end", 1, max - page / 2, Qt::Key_PageDown, max},
        {"Page Down", 1, 0, Qt::Key_PageDown, page},
        {"Page Up stops at 0", 1, page / 2, Qt::Key_PageUp, 0},
        {"Page Up", 1, page + 5, Qt::Key_PageUp, 5},
        {"right arrow", 0, 0, Qt::Key_Right, 1000},
        {"right arrow near the end", 0, msb.Max(0) - 10, Qt::Key_Right, msb.Max(0)},
        {"left arrow stops at 0", 0, 300, Qt::Key_Left, 0},
        {"Down does nothing", 1, 50, Qt::Key_Down, 50},
        {"Home does nothing", 1, 50, Qt::Key_Home, 50},
        {"End does nothing", 0, 50, Qt::Key_End, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        msb.setValue(c.bar, c.start);
        // Only Page Down is clicked with Shift held.
        QTest::keyClick(&w, c.key, c.key == Qt::Key_PageDown ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(msb.Value(c.bar), c.expected);
        const int at = c.bar == 1 ? w.picApercu->y() : w.picApercu->x();
        // The sheet's position is checked along with the value, so each key press must also move
        // the label.
        EXPECT_EQ(at, px(200 - c.expected));
    }
}

TEST_F(PreviewTest, TheBarsMoveTheSheet)
{
    frmApercu& w = open();
    w.show();
    w.bars->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w.msb().Value(1), 100);
    // After one step of 100 twips the sheet's top is at 200 - 100 = 100 twips.
    EXPECT_EQ(w.picApercu->y(), px(100));
    w.bars->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w.msb().Value(0), 1000);
    // A horizontal page of 1000 twips moves the sheet's left edge to 200 - 1000 = -800 twips.
    EXPECT_EQ(w.picApercu->x(), px(-800));
    w.bars->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(w.msb().Value(1), w.msb().Max(1));
}

TEST_F(PreviewTest, TheSizeIsReadAtOpeningAndWrittenAtClosing)
{
    settings(QStringLiteral("9000"), QStringLiteral("6000"));
    frmApercu& w = open();
    // The stored 9000 x 6000 twips are read before the window is shown.
    EXPECT_EQ(w.size(), QSize(600, 400));
    w.show();
    w.resize(700, 520);
    w.mnuClose->trigger();
    EXPECT_FALSE(w.isVisible());
    // 700 x 520 pixels are written back as 10500 x 7800 twips.
    EXPECT_EQ(apercuKeys(), (QStringList{QStringLiteral("Width=10500"), QStringLiteral("Height=7800")}));


    // Escape closes it too, and a maximised window writes its size as it is then.
    folder.writeText(QStringLiteral("Envolo.ini"), QStringLiteral("[Défaut]\nEnveloppe=3\n"));
    frmApercu& big = open();
    big.showMaximized();
    const QSize maximised = big.size();
    QTest::keyClick(&big, Qt::Key_Escape);
    EXPECT_FALSE(big.isVisible());
    // The maximised size depends on the screen, so the expectation is built from it at 15 twips a
    // pixel.
    EXPECT_EQ(apercuKeys(), (QStringList{QStringLiteral("Width=%1").arg(maximised.width() * 15),
                                         QStringLiteral("Height=%1").arg(maximised.height() * 15)}));
    EXPECT_TRUE(folder.readText(QStringLiteral("Envolo.ini")).contains(QStringLiteral("Enveloppe=3")));
}

// A stored size that cannot be a window's (the file edited by hand) is
// ignored: the window opens at its designed size, which is then written in
// its place, never the smallest window there is.
TEST_F(PreviewTest, AStoredSizeThatIsNoWindowSizeIsIgnored)
{
    // The marker stands for a case whose height is computed below, because the menu bar's height
    // varies by platform.
    constexpr int designed = -1; // the design's client height, with the menu above it
    const struct
    {
        QString width, height;
        int openedWidth, openedHeight;
    } cases[] = {
        {QStringLiteral("nan"), QStringLiteral("nan"), 751, designed},
        {QStringLiteral("0"), QStringLiteral("0"), 751, designed},
        {QStringLiteral("-5000"), QStringLiteral("-5000"), 751, designed},
        {QStringLiteral("abc"), QStringLiteral("large"), 751, designed},
        {QStringLiteral("1.5e9"), QStringLiteral("1.5e9"), 751, designed},
        {QStringLiteral("inf"), QStringLiteral("99999999999"), 751, designed},
        {QStringLiteral("15"), QString(), 751, designed},
        {QStringLiteral("9000"), QStringLiteral("abc"), 600, designed},
        {QStringLiteral("9000.4"), QStringLiteral("6000"), 600, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.width + u'/' + c.height).toStdString());
        settings(c.width, c.height);
        frmApercu& w = open();
        // The designed height is the 624 pixel client area plus the menu bar's size hint.
        const QSize expected(c.openedWidth, c.openedHeight == designed ? 624 + w.menuBar->sizeHint().height() : c.openedHeight);
        EXPECT_EQ(w.size(), expected);
        w.mnuClose->trigger();
        // Whatever was stored, closing writes the size the window really had, so a bad value is
        // replaced by the designed size.
        EXPECT_EQ(apercuKeys(), (QStringList{QStringLiteral("Width=%1").arg(expected.width() * 15),
                                             QStringLiteral("Height=%1").arg(expected.height() * 15)}));
    }
}

TEST_F(PreviewTest, ASizeThatCannotBeSavedIsToldToTheUser)
{
    // A directory named like the ini file makes writing it fail.
    QDir(folder.path()).mkdir(QStringLiteral("Envolo.ini"));
    // The queued Ok answers the message box that the failed write raises, so the test does not
    // block on it.
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    open().done(QDialog::Rejected);
    ASSERT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 1);
    EXPECT_TRUE(ModalAnswers::shown<SystemMessageBox>()[0].text.startsWith(
        QStringLiteral("La taille de l'aperçu n'a pas pu être enregistrée")));
    // The failed write must leave the directory in place and not replace it.
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("Envolo.ini"))).isDir());
}

TEST_F(PreviewTest, TheSheetIsDrawnOnceAsThePrinterLaysItOut)
{
    frmApercu& w = open();
    const QImage sheet = w.sheetImage().convertToFormat(QImage::Format_RGB32);
    // Image pixels per millimetre, taking 56.7 twips to the millimetre: the sheet is 16839 / 56.7
    // ≈ 297 mm wide.
    const double perMm = sheet.width() / (16839 / 56.7);
    const int mm10 = int(std::lround(10 * perMm));

    // The stamp's first dark pixels just inside 10 mm from the corner.
    const auto stamp = ink(sheet, QRect(0, 0, sheet.width() / 2, sheet.height() / 3));
    ASSERT_TRUE(stamp);
    EXPECT_GE(stamp->left(), mm10 - 1);
    // The stamp may start up to a millimetre past 10 mm horizontally and two millimetres
    // vertically, which leaves room for the side bearing and the ascent of the first glyph.
    EXPECT_LE(stamp->left(), mm10 + perMm);
    EXPECT_GE(stamp->top(), mm10);
    EXPECT_LE(stamp->top(), mm10 + 2 * perMm);

    // The recipient where the layout puts it on a sheet of 295 x 208 whole millimetres.
    PageSurface measure;
    measure.setScale(IPageSurface::Scale::Millimetres);
    measure.setFontName(QStringLiteral("Liberation Sans"));
    measure.setFontSize(14);
    double x = 0, y = 0;
    // Integer division gives 16839 / 57 = 295 and 11907 / 57 = 208, the whole-millimetre sheet
    // that the layout is given.
    ASSERT_TRUE(mEnvelopeLayout::PlaceRecipientBlock(measure, kRecipient, 16839 / 57, 11907 / 57, x, y));
    // The search starts a third of the way across and down, so the stamp in the upper left corner
    // is left out.
    const auto recipient = ink(sheet, QRect(sheet.width() / 3, sheet.height() / 3, sheet.width(), sheet.height()));
    ASSERT_TRUE(recipient);
    EXPECT_NEAR(recipient->left(), x * perMm, perMm);
    EXPECT_GE(recipient->top(), int(y * perMm) - 1);
    EXPECT_LE(recipient->top(), (y + 2) * perMm);

    // Nothing else is drawn, and moving the sheet does not draw it again.
    const QImage shown = w.picApercu->pixmap().toImage();
    // Scrolling must only move the label; the pixmap compared afterwards must be the image drawn
    // at opening.
    w.msb().setValue(1, 500);
    EXPECT_EQ(w.picApercu->pixmap().toImage(), shown);
}

TEST_F(PreviewTest, OpenedThroughModalAnswers)
{
    envelope.format = 0;
    // The queued handler runs while the modal window is shown and takes the place of a person;
    // Page Down here does not close it.
    ModalAnswers::queue<frmApercu>([](frmApercu& w) {
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(&w, Qt::Key_PageDown);
    });
    frmApercu::preview(envelope, FileLocations::besideProgram(folder.path()), nullptr);
    ASSERT_EQ(ModalAnswers::shown<frmApercu>().size(), 1);
    // The Shown record keeps what the window displayed after it has gone: its title and its sheet
    // size in twips.
    const frmApercu::Shown shown = ModalAnswers::shown<frmApercu>()[0];
    EXPECT_EQ(shown.title, QStringLiteral("Aperçu avant impression"));
    // Format 0 gives the 12474 x 6237 twip sheet from the format cases.
    EXPECT_EQ(shown.sheetTwips, QSize(12474, 6237));
    EXPECT_EQ(apercuKeys().size(), 2) << "closed, and its size written";
}

// A window envelope shows its window, the recipient 5 mm inside it; a printer
// with a calibration shows where the paper takes its ink. Neither otherwise.
TEST_F(PreviewTest, TheWindowAndThePrintersShiftAreOutlined)
{
    envelope.format = 0;
    {
        // The plain window lives in its own scope, so it is destroyed before the second window
        // opens in the same folder.
        frmApercu plain(envelope, FileLocations::besideProgram(folder.path()));
        const QImage sheet = plain.sheetImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_FALSE(colored(sheet, PreviewSheet::WindowColor));
        EXPECT_FALSE(colored(sheet, PreviewSheet::InkColor));
    }
    envelope.placement.mode = RecipientPlacement::Window;
    // The fourth argument is the printer's shift in millimetres: 2 right and 1.5 up.
    frmApercu w(envelope, FileLocations::besideProgram(folder.path()), nullptr, QPointF(2, -1.5));
    const QImage sheet = w.sheetImage().convertToFormat(QImage::Format_RGB32);
    // 12474 / 56.7 = 220 mm of sheet width, so px below converts millimetres to image pixels.
    const double perMm = sheet.width() / (12474 / 56.7);
    const auto px = [perMm](double mm) { return int(std::lround(mm * perMm)); };

    const auto window = colored(sheet, PreviewSheet::WindowColor);
    ASSERT_TRUE(window);
    EXPECT_NEAR(window->left(), px(100), 1);
    EXPECT_NEAR(window->top(), px(50), 1);
    EXPECT_NEAR(window->right(), px(200), 1);
    EXPECT_NEAR(window->bottom(), px(95), 1);
    // A white copy that keeps every pixel except the two outline colours, so that ink() finds only
    // the text and not the window frame.
    QImage text = sheet;
    text.fill(Qt::white);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (sheet.pixel(x, y) != PreviewSheet::WindowColor && sheet.pixel(x, y) != PreviewSheet::InkColor)
                text.setPixel(x, y, sheet.pixel(x, y));
    const auto recipient = ink(text, QRect(px(95), px(45), sheet.width(), sheet.height()));
    ASSERT_TRUE(recipient);
    EXPECT_NEAR(recipient->left(), px(105), perMm);
    EXPECT_GE(recipient->top(), px(55));
    // The recipient's top may lie up to 2 mm below the 5 mm inset, which leaves room for the
    // line's ascent.
    EXPECT_LE(recipient->top(), px(57));

    // The sheet moved 2 mm right and 1.5 mm up: its left and bottom edges show.
    const auto paper = colored(sheet, PreviewSheet::InkColor);
    ASSERT_TRUE(paper);
    EXPECT_NEAR(paper->left(), px(2), 1);
    EXPECT_EQ(paper->top(), 0);
    // The sheet is 6237 / 56.7 = 110 mm tall, so raised by 1.5 mm its bottom edge shows at 108.5
    // mm.
    EXPECT_NEAR(paper->bottom(), px(108.5), 1);
}

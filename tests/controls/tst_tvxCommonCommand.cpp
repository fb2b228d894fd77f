/*
 * Tests the tvxCommonCommand button at four levels. The pure functions of tvxCommonCommandLayout
 * place picture, caption and focus frame, give the text format and find the access key. A shown
 * Window then drives mouse, keys and access keys while recording each signal in order. Properties
 * go through PropertyBag and propertyChanged. Drawing is checked by rendering into a
 * magenta-filled image and probing pixels at positions the layout cases predict.
 */
#include "controls/PropertyBag.h"
#include "controls/tvxCommonCommand.h"
#include "controls/tvxCommonCommandLayout.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace L = tvxCommonCommandLayout;

namespace {

// Edges are left, top, right and bottom, and the width is r - l, so the right edge is exclusive:
// edges(3, 3, 97, 37) is 94 x 34 at (3, 3), and its QRect::right() is 96.
QRect edges(int l, int t, int r, int b)
{
    return QRect(l, t, r - l, b - t);
}

QPixmap solid(int w, int h, const QColor& color)
{
    QPixmap pm(w, h);
    pm.fill(color);
    return pm;
}

// A shown, active window holding one button, so access keys reach it.
struct Window
{
    QWidget top;
    // A child of top, so it is destroyed with the window.
    tvxCommonCommand* button = new tvxCommonCommand(&top);
    // The button's signals in the order they came, with the key or character code for key signals.
    QStringList events;

    Window()
    {
        top.resize(200, 80);
        button->setGeometry(10, 10, 120, 40);
        QObject::connect(button, &tvxCommonCommand::Click, [this] { events << "Click"; });
        QObject::connect(button, &tvxCommonCommand::DblClick, [this] { events << "DblClick"; });
        QObject::connect(button, &tvxCommonCommand::MouseDown,
                         [this](Qt::MouseButtons, Qt::KeyboardModifiers, qreal, qreal) { events << "MouseDown"; });
        QObject::connect(button, &tvxCommonCommand::MouseUp,
                         [this](Qt::MouseButtons, Qt::KeyboardModifiers, qreal, qreal) { events << "MouseUp"; });
        QObject::connect(button, &tvxCommonCommand::KeyDown,
                         [this](int key, Qt::KeyboardModifiers) { events << QStringLiteral("KeyDown %1").arg(key); });
        QObject::connect(button, &tvxCommonCommand::KeyPress,
                         [this](int ascii) { events << QStringLiteral("KeyPress %1").arg(ascii); });
        QObject::connect(button, &tvxCommonCommand::KeyUp,
                         [this](int key, Qt::KeyboardModifiers) { events << QStringLiteral("KeyUp %1").arg(key); });
        // The window must be shown and active for Alt access keys to reach the button. A window
        // that never activates is reported, but the test goes on.
        top.show();
        top.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
    }
    // Counts only Click entries and ignores mouse and key signals.
    int clicks() const { return events.count("Click"); }
};

} // namespace

// --- layout ------------------------------------------------------------------

struct LayoutCase
{
    // Becomes the parameter's name in gtest output.
    const char* name;
    QSize button;
    // nullopt means the button has no picture, and picturePos is then not compared.
    std::optional<QSizeF> picture;
    // In these cases 0 puts the picture above the caption, 1 puts the caption above the picture, 2
    // puts the picture left, 3 puts it right, and 7 is not recognised.
    int disposition;
    bool border;
    QPoint picturePos;
    QRect text;
    QRect focus;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(LayoutTest, placesPictureCaptionAndFocus)
{
    // Across the cases, the focus frame is the picture's rectangle grown by 2 pixels. When the
    // button has a border or no picture, the frame is instead the button inset by 2 pixels.
    const LayoutCase& c = GetParam();
    // A caption that measures 40 x 13 wherever it is put.
    const auto measure = [](const QRect& available) { return QRect(available.topLeft(), QSize(40, 13)); };
    // The button rectangle starts at the origin, so every expected position is relative to the
    // button.
    const L::Layout got = L::layout(QRect(QPoint(0, 0), c.button), c.picture, c.disposition, c.border, measure);
    if (c.picture) {
        EXPECT_EQ(got.picture, c.picturePos);
    }
    EXPECT_EQ(got.text, c.text);
    EXPECT_EQ(got.focus, c.focus);
}

INSTANTIATE_TEST_SUITE_P(
    Dispositions, LayoutTest,
    ::testing::Values(
        LayoutCase{"noPicture", {100, 40}, std::nullopt, 2, false, {}, edges(3, 3, 97, 37), edges(2, 2, 98, 38)},
        LayoutCase{"above", {100, 60}, QSizeF(32, 32), 0, false, {34, 3}, edges(3, 38, 97, 57), edges(32, 1, 68, 37)},
        LayoutCase{"aboveOddWidth", {101, 60}, QSizeF(31, 31), 0, true, {35, 3}, edges(3, 37, 98, 57),
                   edges(2, 2, 99, 58)},
        // The picture sits 3 pixels under the measured caption, not quite centred.
        LayoutCase{"captionAbove", {100, 60}, QSizeF(32, 32), 1, false, {31, 19}, edges(3, 3, 43, 16),
                   edges(29, 17, 65, 53)},
        LayoutCase{"left", {100, 40}, QSizeF(32, 32), 2, false, {3, 4}, edges(38, 3, 97, 37), edges(1, 2, 37, 38)},
        LayoutCase{"leftBordered", {100, 40}, QSizeF(32, 32), 2, true, {3, 4}, edges(38, 3, 97, 37),
                   edges(2, 2, 98, 38)},
        LayoutCase{"leftFractional", {100, 41}, QSizeF(16.5, 16.5), 2, false, {3, 12}, edges(23, 3, 97, 38),
                   edges(1, 10, 22, 31)},
        // The caption fills the button up to 3 pixels before the picture.
        LayoutCase{"right", {100, 40}, QSizeF(32, 32), 3, false, {65, 4}, edges(3, 3, 62, 37), edges(63, 2, 99, 38)},
        LayoutCase{"unknown", {100, 40}, QSizeF(32, 32), 7, false, {0, 0}, QRect(), edges(-2, -2, 34, 34)}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(tvxCommonCommandLayout, textFormatFollowsMultiLineAndAlignment)
{
    // Only these mappings are fixed. Single-line alignment 5 gives the same value as alignment 0.
    EXPECT_EQ(L::textFormat(true, 0), 0x10u);
    EXPECT_EQ(L::textFormat(true, 1), 0x12u);
    EXPECT_EQ(L::textFormat(true, 2), 0x11u);
    EXPECT_EQ(L::textFormat(false, 0), 0x40024u);
    EXPECT_EQ(L::textFormat(false, 2), 0x40025u);
    EXPECT_EQ(L::textFormat(false, 5), 0x40024u);
}

TEST(tvxCommonCommandLayout, accessKeyIsTheLetterAfterTheFirstLoneAmpersand)
{
    // The letter's case is kept: "Ré&cupérer" gives a lowercase c.
    EXPECT_EQ(L::accessKey(QStringLiteral("&Imprimer")), QChar(u'I'));
    EXPECT_EQ(L::accessKey(QStringLiteral("Ré&cupérer un tampon")), QChar(u'c'));
    // "&&" is a literal ampersand and is skipped, so the key comes from the later lone ampersand.
    EXPECT_EQ(L::accessKey(QStringLiteral("Dupont && &Fils")), QChar(u'F'));
    EXPECT_TRUE(L::accessKey(QStringLiteral("Imprimer")).isNull());
    // An ampersand with nothing after it, and a caption with only doubled ampersands, give a null
    // key.
    EXPECT_TRUE(L::accessKey(QStringLiteral("Fin&")).isNull());
    EXPECT_TRUE(L::accessKey(QStringLiteral("A && B")).isNull());
}

// --- input -------------------------------------------------------------------

TEST(tvxCommonCommand, accessKeyRaisesClickAndFollowsTheCaption)
{
    Window w;
    w.button->setCaption(QStringLiteral("Changer d'&imprimante"));
    // The caption's key is a lowercase i, yet Alt with Qt::Key_I reaches it.
    EXPECT_EQ(w.button->accessKey(), QChar(u'i'));
    QTest::keyClick(&w.top, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(w.clicks(), 1);

    w.button->setCaption(QStringLiteral("&Quitter"));
    QTest::keyClick(&w.top, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(w.clicks(), 1);
    QTest::keyClick(&w.top, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(w.clicks(), 2);

    // With no ampersand there is no key, and Alt+Q does nothing.
    w.button->setCaption(QStringLiteral("Quitter"));
    EXPECT_TRUE(w.button->accessKey().isNull());
    QTest::keyClick(&w.top, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(w.clicks(), 2);
}

TEST(tvxCommonCommand, sharedAccessKeyMovesFocusInsteadOfClicking)
{
    Window w;
    // Also a child of top, so both buttons share the window's access keys.
    auto* other = new tvxCommonCommand(&w.top);
    other->setGeometry(10, 55, 120, 20);
    other->show();
    w.button->setCaption(QStringLiteral("&Imprimer"));
    other->setCaption(QStringLiteral("Changer d'&imprimante"));
    QSignalSpy otherClicks(other, &tvxCommonCommand::Click);
    QTest::keyClick(&w.top, Qt::Key_I, Qt::AltModifier);
    QWidget* first = QApplication::focusWidget();
    QTest::keyClick(&w.top, Qt::Key_I, Qt::AltModifier);
    QWidget* second = QApplication::focusWidget();
    EXPECT_EQ(w.clicks(), 0);
    EXPECT_EQ(otherClicks.count(), 0);
    EXPECT_TRUE(first == w.button || first == other);
    EXPECT_TRUE(second == w.button || second == other);
    EXPECT_NE(first, second);
}

TEST(tvxCommonCommand, clicksOnlyWhenTheLeftButtonIsReleasedInside)
{
    Window w;
    // A full left click inside the button gives the three signals in order, and it also takes the
    // focus.
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(w.events, (QStringList{"MouseDown", "MouseUp", "Click"}));
    EXPECT_TRUE(w.button->hasFocus());

    w.events.clear();
    QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(20, 20));
    // The release at x 150 falls outside the 120-pixel-wide button, so there are MouseDown and
    // MouseUp but no Click.
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(150, 20));
    EXPECT_EQ(w.events, (QStringList{"MouseDown", "MouseUp"}));

    w.events.clear();
    // The right button gives mouse signals but never Click.
    QTest::mouseClick(w.button, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(w.events, (QStringList{"MouseDown", "MouseUp"}));
}

TEST(tvxCommonCommand, doubleClickRaisesOneClickThenDblClick)
{
    Window w;
    // Through the window, as the platform delivers them, so the double click is detected by Qt.
    QWindow* win = w.top.windowHandle();
    const QPoint at = w.button->mapTo(&w.top, QPoint(20, 20));
    QTest::mouseDClick(win, Qt::LeftButton, {}, at);
    // Traced order: the first press and release give MouseDown, MouseUp and Click. The second
    // press gives DblClick in place of MouseDown, and its release gives the last MouseUp.
    EXPECT_EQ(w.events, (QStringList{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}))
        << w.events.join(", ").toStdString();
}

TEST(tvxCommonCommand, spaceAndEnterAreKeysOnlyNotClicks)
{
    Window w;
    // Space and Return reach the button only when it has the focus.
    w.button->setFocus();
    QTest::keyClick(w.button, Qt::Key_Space);
    QTest::keyClick(w.button, Qt::Key_Return);
    EXPECT_EQ(w.clicks(), 0);
    // KeyDown and KeyUp carry Qt key codes, while KeyPress carries the character code: 32 for
    // space and 13 for Return.
    EXPECT_EQ(w.events, (QStringList{QStringLiteral("KeyDown %1").arg(int(Qt::Key_Space)), "KeyPress 32",
                                     QStringLiteral("KeyUp %1").arg(int(Qt::Key_Space)),
                                     QStringLiteral("KeyDown %1").arg(int(Qt::Key_Return)), "KeyPress 13",
                                     QStringLiteral("KeyUp %1").arg(int(Qt::Key_Return))}));
}

TEST(tvxCommonCommand, disabledButtonRaisesNothing)
{
    Window w;
    w.button->setCaption(QStringLiteral("&Enregistrer"));
    // Once disabled, a click, a double click and the caption's access key all leave events empty.
    w.button->setEnabled(false);
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseDClick(w.button, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(&w.top, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(w.events.isEmpty()) << w.events.join(", ").toStdString();
}

// A screen reader sees a button named by its caption, or by its tool tip
// when it shows only a picture, and pressing it raises Click.
TEST(tvxCommonCommand, screenReadersSeeANamedButtonTheyCanPress)
{
    Window w;
    w.button->setCaption(QStringLiteral("&Enregistrer cette adresse"));
    // Asks Qt's accessibility layer for the button, as a screen reader would see it. The name
    // checked below has the ampersand removed.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.button);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Enregistrer cette adresse"));
    ASSERT_TRUE(accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The wait lets the event loop run until the click is counted, so the check holds whether
    // Click comes at once or later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.clicks() == 1; }));

    // A picture alone: its tip names it, until it has a caption again.
    w.button->setPicture(StdPicture::fromPixmap(solid(16, 16, Qt::red)));
    // With a picture and an empty caption, the name comes from the tool tip. Once there is a
    // caption again, the caption wins.
    w.button->setCaption(QString());
    w.button->setToolTip(QStringLiteral("Imprimer"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Imprimer"));
    w.button->setCaption(QStringLiteral("&Quitter"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Quitter"));
    w.button->setEnabled(false);
    // The disabled state reaches the accessible interface as well.
    EXPECT_TRUE(accessible->state().disabled);
}

// --- properties --------------------------------------------------------------

TEST(tvxCommonCommand, freshButtonSavesOnlyWhatHasNoDefault)
{
    tvxCommonCommand b;
    PropertyBag bag;
    // Only the five properties with no default value are saved. Caption, Enabled and the other
    // properties with defaults are left out.
    b.writeProperties(bag);
    QStringList names = bag.contents().keys();
    names.sort();
    EXPECT_EQ(names, (QStringList{"BackColor", "Font", "ForeColor", "MouseIcon", "Picture"}));
    // A fresh button's format equals textFormat(true, 0): multi-line with alignment 0.
    EXPECT_EQ(b.textFormat(), 0x10u);
    EXPECT_TRUE(b.Picture().isNull());
}

TEST(tvxCommonCommand, propertiesRoundTripByName)
{
    const QPixmap pm = solid(16, 16, Qt::blue);
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    font.setBold(true);

    // Every property is set away from its default, so each one has to make the round trip.
    tvxCommonCommand source;
    source.setCaption(QStringLiteral("&Enregistrer cette adressse"));
    source.setEnabled(false);
    source.setAlignment(2);
    source.setMultiLine(false);
    source.setDisposition(3);
    source.setHasBorder(true);
    source.setBackColor(QColor(10, 20, 30));
    source.setForeColor(QColor(200, 0, 0));
    source.setFont(font);
    source.setPicture(StdPicture::fromPixmap(pm));
    source.setMousePointer(11);
    PropertyBag bag;
    source.writeProperties(bag);

    tvxCommonCommand loaded;
    QSignalSpy changes(&loaded, &tvxCommonCommand::propertyChanged);
    // Loading does not emit propertyChanged, unlike the setters.
    loaded.readProperties(bag);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(loaded.Caption(), source.Caption());
    // The access key is worked out again from the loaded caption.
    EXPECT_EQ(loaded.accessKey(), QChar(u'E'));
    EXPECT_FALSE(loaded.isEnabled());
    EXPECT_EQ(loaded.Alignment(), 2);
    EXPECT_FALSE(loaded.MultiLine());
    // 0x40025 is textFormat(false, 2), so the format follows the loaded MultiLine and Alignment.
    EXPECT_EQ(loaded.textFormat(), 0x40025u);
    EXPECT_EQ(loaded.Disposition(), 3);
    EXPECT_TRUE(loaded.HasBorder());
    EXPECT_EQ(loaded.BackColor(), QColor(10, 20, 30));
    EXPECT_EQ(loaded.ForeColor(), QColor(200, 0, 0));
    EXPECT_EQ(loaded.font(), font);
    EXPECT_EQ(loaded.Picture(), source.Picture());
    EXPECT_EQ(loaded.MousePointer(), 11);
    // MousePointer 11 gives the wait cursor.
    EXPECT_EQ(loaded.cursor().shape(), Qt::WaitCursor);

    // Loading an empty bag brings every default back.
    loaded.readProperties(PropertyBag());
    EXPECT_TRUE(loaded.Caption().isEmpty());
    EXPECT_TRUE(loaded.accessKey().isNull());
    EXPECT_TRUE(loaded.isEnabled());
    EXPECT_EQ(loaded.Alignment(), 0);
    EXPECT_TRUE(loaded.MultiLine());
    EXPECT_EQ(loaded.Disposition(), 0);
    EXPECT_FALSE(loaded.HasBorder());
    EXPECT_TRUE(loaded.Picture().isNull());
    EXPECT_EQ(loaded.MousePointer(), 0);
    // Colours and font without a saved value keep the window's own.
    EXPECT_EQ(loaded.BackColor(), QColor(10, 20, 30));
}

TEST(tvxCommonCommand, changesAreReportedByName)
{
    tvxCommonCommand b;
    QStringList names;
    // Collects the reported names in order, with duplicates kept.
    QObject::connect(&b, &tvxCommonCommand::propertyChanged, [&](const QString& n) { names << n; });
    b.setCaption(QStringLiteral("x"));
    b.setPicture(StdPicture::fromPixmap(solid(4, 4, Qt::red)));
    b.setHasBorder(true);
    b.setEnabled(false);
    // The second setEnabled(false) changes nothing, so Enabled appears only once below.
    b.setEnabled(false);
    b.setAlignment(0); // unchanged: not reported
    b.setAlignment(1);
    b.setMultiLine(true); // unchanged
    b.setMultiLine(false);
    b.setBackColor(Qt::white);
    b.setDisposition(0); // unchanged
    b.setDisposition(2);
    b.setForeColor(Qt::black);
    b.setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    b.setMousePointer(2);
    b.setMouseIcon(StdPicture::fromPixmap(solid(16, 16, Qt::black)));
    // The expected order is the order of the changing calls. Picture and MouseIcon are reported
    // like the other properties.
    EXPECT_EQ(names, (QStringList{"Caption", "Picture", "HasBorder", "Enabled", "Alignment", "MultiLine",
                                  "BackColor", "Disposition", "ForeColor", "Font", "MousePointer", "MouseIcon"}));
}

// --- drawing -----------------------------------------------------------------

namespace {

// The image has size times dpr device pixels and carries that ratio, so the button paints in
// logical coordinates. Magenta marks pixels left unpainted.
QImage render(tvxCommonCommand& b, qreal dpr = 1.0)
{
    QImage img((b.size() * dpr), QImage::Format_ARGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::magenta);
    b.render(&img);
    return img;
}

// The area is inclusive. A pixel matches when the sum of its three channel differences is at most
// tolerance: with 40, (230, 0, 0) matches red, since 25 + 0 + 0 = 25.
bool hasPixelNear(const QImage& img, const QRect& area, const QColor& color, int tolerance = 40)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green()) + qAbs(c.blue() - color.blue())
                <= tolerance)
                return true;
        }
    return false;
}

} // namespace

TEST(tvxCommonCommand, drawsARaisedFrameAroundTheButtonFace)
{
    tvxCommonCommand b;
    b.resize(100, 40);
    b.setBackColor(Qt::yellow);
    b.setHasBorder(true);
    const QPalette pal = b.palette();
    QImage img = render(b);
    // From the outside in: a Light top-left line, then the Button colour inside it. The
    // bottom-right edge is Shadow at (99, 39), then Dark one pixel in.
    EXPECT_EQ(img.pixel(0, 0), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(img.pixel(1, 1), pal.color(QPalette::Button).rgb());
    EXPECT_EQ(img.pixel(99, 39), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(img.pixel(98, 38), pal.color(QPalette::Dark).rgb());
    // While bordered, the face at the centre has the palette's Button colour even though BackColor
    // is yellow.
    EXPECT_EQ(img.pixel(50, 20), pal.color(QPalette::Button).rgb());

    b.setHasBorder(false);
    img = render(b);
    // Without a border, the corner shows BackColor.
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::yellow));
}

TEST(tvxCommonCommand, focusRectangleSitsInsideTheBorderOrAroundThePicture)
{
    // A shown window is needed for the button to take the focus.
    Window w;
    tvxCommonCommand& b = *w.button;
    b.resize(100, 40);
    b.setBackColor(Qt::white);
    b.setForeColor(Qt::black);
    b.setDisposition(2);
    b.setPicture(StdPicture::fromPixmap(solid(32, 32, Qt::white)));
    b.clearFocus();
    // Unfocused, with a white face, white picture and no caption, the render has no black pixel
    // anywhere.
    EXPECT_FALSE(hasPixelNear(render(b), QRect(0, 0, 100, 40), Qt::black));

    b.setFocus();
    QImage img = render(b);
    // Picture at (3, 4): the dotted frame runs from (1, 2) to (36, 37).
    EXPECT_EQ(img.pixelColor(1, 3), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(36, 36), QColor(Qt::black));
    // No black right of x 40: the frame surrounds only the picture, not the caption area.
    EXPECT_FALSE(hasPixelNear(img, QRect(40, 0, 60, 40), Qt::black));

    b.setHasBorder(true);
    img = render(b);
    // A border moves the frame to the button inset by 2 pixels, from (2, 2) to (97, 37). This
    // matches the leftBordered case's edges(2, 2, 98, 38), whose right() is 97.
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(97, 37), QColor(Qt::black));
    EXPECT_NE(img.pixelColor(1, 3), QColor(Qt::black));
}

TEST(tvxCommonCommand, disabledButtonGreysCaptionAndEmbossesPicture)
{
    tvxCommonCommand b;
    b.resize(120, 40);
    b.setBackColor(Qt::white);
    b.setForeColor(QColor(255, 0, 0));
    b.setCaption(QStringLiteral("&Enregistrer"));
    b.setDisposition(2);
    b.setPicture(StdPicture::fromPixmap(solid(32, 32, Qt::blue)));
    // The caption area of the "left" layout in a 120-pixel button: x from 3 + 32 + 3 = 38 up to
    // 116, and y from 3 to 36.
    const QRect caption(38, 3, 79, 34);

    QImage img = render(b);
    EXPECT_TRUE(hasPixelNear(img, caption, QColor(255, 0, 0)));
    EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::blue));

    b.setEnabled(false);
    QPalette pal = b.palette();
    // The Dark and Light colours checked below are taken from the Active group.
    pal.setCurrentColorGroup(QPalette::Active);
    img = render(b);
    // Tolerance 120 makes sure not even a near-red pixel is left in the caption.
    EXPECT_FALSE(hasPixelNear(img, caption, QColor(255, 0, 0), 120));
    EXPECT_TRUE(hasPixelNear(img, caption, b.disabledTextColor(), 10));
    // The shadow silhouette over the picture, the highlight one a pixel lower right.
    EXPECT_EQ(img.pixel(10, 10), pal.color(QPalette::Dark).rgb());
    // The picture covers 3..34 x 4..35. Its last pixel (34, 35), moved one pixel right and down,
    // is (35, 36), which only the highlight silhouette reaches.
    EXPECT_EQ(img.pixel(35, 36), pal.color(QPalette::Light).rgb());

    // Colour changes while disabled wait for the button to be enabled again.
    b.setForeColor(QColor(0, 160, 0));
    EXPECT_FALSE(hasPixelNear(render(b), caption, QColor(0, 160, 0), 60));
    b.setEnabled(true);
    EXPECT_TRUE(hasPixelNear(render(b), caption, QColor(0, 160, 0), 60));
}

TEST(tvxCommonCommand, iconIsDrawnFromItsSharpestVariantOnDenseScreens)
{
    // A red 32-pixel pixmap at ratio 1 and a green 64-pixel one at ratio 2. The picture's size is
    // reported in logical pixels: 32 x 32.
    QIcon icon;
    icon.addPixmap(solid(32, 32, Qt::red));
    QPixmap dense2x = solid(64, 64, Qt::green);
    dense2x.setDevicePixelRatio(2.0);
    icon.addPixmap(dense2x);
    tvxCommonCommand b;
    b.resize(100, 40);
    b.setDisposition(2);
    b.setPicture(StdPicture::fromIcon(icon));
    EXPECT_EQ(b.Picture().size(), QSizeF(32, 32));

    // At ratio 1 the red pixmap is drawn.
    EXPECT_EQ(render(b, 1.0).pixelColor(10, 10), QColor(Qt::red));
    const QImage dense = render(b, 2.0);
    // Picture at (3, 4) logical, (6, 8) in device pixels, 64 device pixels wide.
    EXPECT_EQ(dense.pixelColor(20, 20), QColor(Qt::green));
    // At ratio 2 the green pixmap covers device pixels 6..69 x 8..71. (69, 71) is its last pixel:
    // 6 + 64 - 1 and 8 + 64 - 1.
    EXPECT_EQ(dense.pixelColor(69, 71), QColor(Qt::green));
}

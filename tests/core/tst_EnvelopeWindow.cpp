/*
 * Checks the address window of each envelope format and how the renderer and the fit check use it.
 * EnvelopeWindow::rect gives the window for a format index, and addressArea shrinks it by 5 mm on
 * each side. When the RecipientPlacement asks for the window, EnvelopeRenderer::render puts the
 * recipient's top-left corner on that area. EnvelopeWindow::overflow measures a recipient block
 * against the same area, and overflowText turns the result into a French message. Formats without
 * a window, and indexes outside the table, get no window and fall back to the automatic layout
 * rule.
 */
#include "core/EnvelopeWindow.h"

#include "core/EnvelopeRenderer.h"
#include "core/RecipientPlacement.h"

#include <gtest/gtest.h>

#include "common/EnvelopeOf.h"
#include "common/QtPrint.h"

namespace {

// Every block here is left-aligned Liberation Sans, so the rendered corners and measured sizes all
// come from one font.
TextBlock block(const QString& text, float size = 10)
{
    return TextBlock{text, QStringLiteral("Liberation Sans"), size, false, false, TextBlock::Left};
}

// Joins count copies of line with CR LF, the break the blocks use; a count of 0 gives an empty
// string.
QString linesOf(const QString& line, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line;
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// Every window is 100 x 45 mm, 20 mm from the right edge and 15 mm from the
// bottom (60 on C5); the other formats have none.
TEST(EnvelopeWindow, TheStandardWindowOfEachFormat)
{
    // Each window is placed from its format's size: on DL, 220 - 20 - 100 = 100 across and 110 -
    // 15 - 45 = 50 down; on C5 the 60 mm bottom gives 162 - 60 - 45 = 57; -1 and 11 lie outside
    // the formats and give none.
    const struct
    {
        int format;
        std::optional<QRectF> window;
    } cases[] = {
        {0, QRectF(100, 50, 100, 45)}, // DL 220 x 110
        {2, QRectF(109, 57, 100, 45)}, // C5 229 x 162
        {3, QRectF(42, 54, 100, 45)},  // C6 162 x 114
        {4, QRectF(109, 54, 100, 45)}, // C65 229 x 114
        {1, std::nullopt},             // C4
        {5, std::nullopt},             // Italienne
        {6, std::nullopt},             // US 10
        {-1, std::nullopt},
        {11, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(EnvelopeWindow::rect(c.format), c.window);
    }
}

// The address keeps 5 mm inside its window on every side.
TEST(EnvelopeWindow, TheAddressAreaIsTheWindowLessItsMargins)
{
    // The area is the window moved 5 mm in and made 10 mm smaller each way: DL's (100, 50, 100,
    // 45) becomes (105, 55, 90, 35).
    const struct
    {
        int format;
        std::optional<QRectF> area;
    } cases[] = {
        {0, QRectF(105, 55, 90, 35)},
        {2, QRectF(114, 62, 90, 35)},
        {3, QRectF(47, 59, 90, 35)},
        {1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(EnvelopeWindow::addressArea(c.format), c.area);
    }
}

// The block's top-left corner goes where the placement fixes it (behind a
// window, 5 mm in from its left and top edges); a window on a format without
// one leaves the layout rule to place it.
TEST(EnvelopeWindow, ThePlacementPutsTheRecipientsCorner)
{
    const TextBlock sender = block(QStringLiteral("J. Dupont"));
    const TextBlock recipient = block(QStringLiteral("Alice MARTIN\r\n75011 PARIS"));
    // The automatic corner is taken from the renderer itself on C4, a format with no window, so
    // the fallback cases compare against what the layout rule gives; index 1 is the recipient's
    // first line, after the one-line stamp.
    const QPointF automatic = EnvelopeRenderer::render(envelopeOf(recipient, sender, 1)).page.lines()[1].topLeft;
    // A Free placement puts the corner on its own point; an Automatic one ignores the point it
    // holds, so a stored free position does not move the block.
    const struct
    {
        const char* what;
        RecipientPlacement placement;
        int format;
        QPointF corner;
    } cases[] = {
        {"window on DL", {RecipientPlacement::Window, {}}, 0, {105, 55}},
        {"window on C5", {RecipientPlacement::Window, {}}, 2, {114, 62}},
        {"free", {RecipientPlacement::Free, {30.5, 40}}, 0, {30.5, 40}},
        {"window on C4: the rule", {RecipientPlacement::Window, {}}, 1, automatic},
        {"free position kept aside", {RecipientPlacement::Automatic, {30.5, 40}}, 1, automatic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PageDescription page = EnvelopeRenderer::render(envelopeOf(recipient, sender, c.format, c.placement)).page;
        ASSERT_EQ(page.lines().size(), 3);
        EXPECT_EQ(page.lines()[0].topLeft, QPointF(10, 10)) << "the stamp stays";
        EXPECT_EQ(page.lines()[1].topLeft, c.corner);
        // The second recipient line starts at the same x as the first, as the block is
        // left-aligned.
        EXPECT_EQ(page.lines()[2].topLeft.x(), c.corner.x());
    }
}

// The fit is measured against the window less its margins: 90 x 35 mm.
TEST(EnvelopeWindow, ABlockTooLargeForTheWindowIsToldByHowMuch)
{
    const QFont font(QStringLiteral("Liberation Sans"), 12);
    const double lineHeight = PageDescription::lineHeight(font);
    // fitting is how many 12 pt lines fit in the area's 35 mm; the assert makes sure one line more
    // still fits in the bare 45 mm window, so an overflow can only come from the bottom margin.
    const int fitting = int(35 / lineHeight);
    ASSERT_LT((fitting + 1) * lineHeight, 45) << "a line more would still be inside the bare window";
    const QString wideLine(70, QLatin1Char('W'));
    const double wide = PageDescription::lineWidth(font, wideLine);
    ASSERT_GT(wide, 100);
    // A line that the bare window would take, but that runs into its right margin.
    QString marginLine;
    // Grows a line of M until it reaches 92 mm: past the area's 90 mm but, as the assert after it
    // checks, under the window's 100 mm.
    while (PageDescription::lineWidth(font, marginLine) < 92)
        marginLine += QLatin1Char('M');
    const double inMargin = PageDescription::lineWidth(font, marginLine);
    ASSERT_LT(inMargin, 100);

    // widthMm is how far the widest line runs past 90 mm, and lines is how many lines run past 35
    // mm; "both" holds one wide line plus fitting + 2 short ones, fitting + 3 in all, so 3 too
    // many.
    const struct
    {
        const char* what;
        TextBlock recipient;
        int format;
        double widthMm;
        int lines;
    } cases[] = {
        {"fits", block(linesOf(QStringLiteral("Alice MARTIN"), fitting), 12), 0, 0, 0},
        {"a line too many", block(linesOf(QStringLiteral("Alice MARTIN"), fitting + 1), 12), 0, 0, 1},
        {"into the right margin", block(marginLine, 12), 0, inMargin - 90, 0},
        {"too wide", block(wideLine, 12), 3, wide - 90, 0},
        {"both", block(wideLine + QStringLiteral("\r\n") + linesOf(QStringLiteral("x"), fitting + 2), 12), 0,
         wide - 90, 3},
        {"no window on C4", block(linesOf(wideLine, 30), 12), 1, 0, 0},
        {"blank", block(QStringLiteral("   "), 12), 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EnvelopeWindow::Overflow o = EnvelopeWindow::overflow(c.recipient, c.format);
        // A block narrower than the area may give a negative width, so only the positive part is
        // compared.
        EXPECT_NEAR(std::max(0.0, o.widthMm), c.widthMm, 1e-9);
        EXPECT_EQ(o.lines, c.lines);
        // fits() must hold exactly when neither the width nor the line count overflows.
        EXPECT_EQ(o.fits(), c.widthMm == 0 && c.lines == 0);
    }
}

TEST(EnvelopeWindow, TheOverflowInFrench)
{
    // The width is rounded up to a tenth of a millimetre and written with a comma, so 12.31 gives
    // 12,4 and 0.02 gives 0,1. A negative width with no extra line gives an empty text, and a
    // single line takes the singular.
    const struct
    {
        EnvelopeWindow::Overflow overflow;
        const char* text;
    } cases[] = {
        {{-3, 0}, ""},
        {{12.31, 0}, "L'adresse ne tient pas dans la fenêtre de l'enveloppe, à 5 mm de ses bords : elle en dépasse de 12,4 mm à droite."},
        {{7, 0}, "L'adresse ne tient pas dans la fenêtre de l'enveloppe, à 5 mm de ses bords : elle en dépasse de 7 mm à droite."},
        {{0, 1}, "L'adresse ne tient pas dans la fenêtre de l'enveloppe, à 5 mm de ses bords : elle en dépasse d'une ligne en bas."},
        {{0.02, 2},
         "L'adresse ne tient pas dans la fenêtre de l'enveloppe, à 5 mm de ses bords : elle en dépasse de 0,1 mm à droite et de 2 lignes en bas."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnvelopeWindow::overflowText(c.overflow), QString::fromUtf8(c.text));
}

/*
 * Tests the font-choosing layer from the record it builds to the font it hands back. buildRecord
 * turns a FontObject and the caller's options into a ChooseFontRecord, and initialFont gives the
 * QFont built from that record. recordFromChoice compares the shown and chosen QFonts to fill the
 * result record, and fontFromResult turns that record back into a FontObject. Pure tests check
 * these steps and centeredPosition directly; the ModalAnswers test drives ShowFontDialog with
 * queued answers and no window; the fixture tests open the real QFontDialog and answer it from a
 * timer inside its modal loop.
 */
#include "platform/widgets/mChooseFontDlg.h"

#include "system/ModalAnswers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "common/RenamedFont.h"

// Its own namespace: the namespaces this file opens stay in it.
namespace mChooseFontDlgTests {

using namespace mChooseFontDlg;

namespace {

// 9.75 points is used because its tenths, 97.5, sit exactly on a half, so every test that starts
// from this font also exercises the half-to-even rounding.
FontObject arial975Bold()
{
    FontObject font;
    font.Name = QStringLiteral("Arial");
    font.Size = 9.75;
    font.Bold = true;
    return font;
}

// The two font buttons' call.
ChooseFontRecord programRecord(const FontObject& font)
{
    // The arguments are, in order: the font, device context 0, printer-only and screen-only off,
    // noEffects on, script list and fixed pitch off, colour 0, no minimum or maximum size, and 15
    // twips per pixel, which makes 9.75 points a 13-pixel height.
    return buildRecord(&font, 0, false, false, true, false, false, 0, 0, 0, 15);
}

} // namespace

TEST(mChooseFontDlgRecord, ArialBoldForTheProgramsCall)
{
    const ChooseFontRecord r = programRecord(arial975Bold());
    EXPECT_EQ(r.structSize, 60);
    EXPECT_EQ(r.flags, 0x80004Bu);
    EXPECT_EQ(r.pointSize, 98); // 97.5 goes to the even neighbour
    // 9.75 points times 20 twips per point is 195 twips, and 195 divided by 15 twips per pixel
    // gives 13 pixels, which is stored negated.
    EXPECT_EQ(r.logFont.height, -13);
    EXPECT_EQ(r.logFont.weight, 700);
    EXPECT_FALSE(r.logFont.italic);
    EXPECT_EQ(r.logFont.faceName, QStringLiteral("Arial"));
    EXPECT_EQ(r.logFont.charset, 0);
    EXPECT_TRUE(r.hasPrinterDC);
    EXPECT_EQ(r.deviceContext, 0); // the current printer's
    EXPECT_EQ(r.colour, 0u);
    EXPECT_EQ(r.minSize, 0);
    EXPECT_EQ(r.maxSize, 0);
}

TEST(mChooseFontDlgRecord, Flags)
{
    // Each row gives buildRecord's inputs together with the flag word, printer flag and device
    // context that the record must carry.
    struct Case
    {
        const char* what;
        bool withFont;
        int dc;
        bool printerOnly, screenOnly, noEffects, script, fixedPitch;
        int minSize, maxSize;
        quint32 flags;
        bool hasPrinterDC;
        int recordDC;
    };
    // Each row changes one input from the program's call. A negative dc is stored as 0. A dc of
    // 1234 is kept when printer fonts are asked for. With screen fonts alone, the record has no
    // printer DC and a dc of 0. When printer-only and screen-only are both set, the flags match
    // printer-only.
    const Case cases[] = {
        {"program's call", true, 0, false, false, true, false, false, 0, 0, 0x80004B, true, 0},
        {"no font object", false, 0, false, false, true, false, false, 0, 0, 0x80000B, true, 0},
        {"effects", true, 0, false, false, false, false, false, 0, 0, 0x80014B, true, 0},
        {"script list", true, 0, false, false, true, true, false, 0, 0, 0x4B, true, 0},
        {"fixed pitch", true, 0, false, false, true, false, true, 0, 0, 0x80404B, true, 0},
        {"minimum size", true, 0, false, false, true, false, false, 8, 0, 0x80204B, true, 0},
        {"maximum size", true, 0, false, false, true, false, false, 0, 72, 0x80204B, true, 0},
        {"printer fonts, own dc", true, 1234, true, false, true, false, false, 0, 0, 0x80004A, true, 1234},
        {"printer wins over screen", true, 0, true, true, true, false, false, 0, 0, 0x80004A, true, 0},
        {"both, negative dc", true, -5, false, false, true, false, false, 0, 0, 0x80004B, true, 0},
        {"screen fonts", true, 1234, false, true, true, false, false, 0, 0, 0x800049, false, 0},
    };
    const FontObject font = arial975Bold();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Colour 0x00FF00 is passed to every row and must come back unchanged, as must the size
        // limits.
        const ChooseFontRecord r =
            buildRecord(c.withFont ? &font : nullptr, c.dc, c.printerOnly, c.screenOnly, c.noEffects,
                        c.script, c.fixedPitch, 0x00FF00, c.minSize, c.maxSize);
        EXPECT_EQ(r.flags, c.flags);
        EXPECT_EQ(r.hasPrinterDC, c.hasPrinterDC);
        EXPECT_EQ(r.deviceContext, c.recordDC);
        EXPECT_EQ(r.colour, 0x00FF00u);
        EXPECT_EQ(r.minSize, c.minSize);
        EXPECT_EQ(r.maxSize, c.maxSize);
        // Without a font object, the log font stays default-constructed and the point size stays
        // 0.
        if (!c.withFont) {
            EXPECT_EQ(r.logFont, LogFontRecord());
            EXPECT_EQ(r.pointSize, 0);
        }
    }
}

TEST(mChooseFontDlgRecord, SizesRoundHalvesToEven)
{
    // twipsPerPixel is buildRecord's last argument. pointSize is in tenths of a point, and height
    // is in pixels, negated.
    struct Case
    {
        double size;
        int twipsPerPixel;
        int pointSize;
        int height;
    };
    // Heights follow size × 20 / twipsPerPixel, rounded half to even: 8.25 gives 165/15 = 11, 8.75
    // gives 11.67 → 12, 10.0 gives 13.33 → 13, and 12 at 12 twips gives 240/12 = 20. Tenths round
    // the same way, so 82.5 → 82 and 87.5 → 88.
    const Case cases[] = {
        {9.75, 15, 98, -13},  {8.25, 15, 82, -11}, {8.75, 15, 88, -12},
        {5.625, 15, 56, -8},  // 56.25 tenths; 7.5 pixels goes to 8
        {1.875, 15, 19, -2},  // 2.5 pixels goes to 2
        {10.0, 15, 100, -13}, {12.0, 12, 120, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        FontObject font = arial975Bold();
        font.Size = c.size;
        const ChooseFontRecord r =
            buildRecord(&font, 0, false, false, true, false, false, 0, 0, 0, c.twipsPerPixel);
        EXPECT_EQ(r.pointSize, c.pointSize);
        EXPECT_EQ(r.logFont.height, c.height);
    }
}

// A face name goes into the dialog and comes back whole, whether it is the
// one given or one chosen: a name cut short would print in another font.
TEST(mChooseFontDlgRecord, TheFaceNameIsKeptWhole)
{
    const QString names[] = {
        QStringLiteral("Très Long Nom € de Police Qui Dépasse Trente-Deux"),
        QStringLiteral("Exactement trente-deux caractère"), // one past what a 32-byte field kept
        QStringLiteral("Ωmega Sans"),                        // outside the Windows code page
    };
    // shown stands for the face the dialog displays. Passing it as both shown and chosen means the
    // user confirmed without a change, so the record's own name must come back.
    const QFont shown(QStringLiteral("Liberation Sans"), 10, QFont::Bold);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        FontObject font = arial975Bold();
        font.Name = name;
        const ChooseFontRecord given = programRecord(font);
        EXPECT_EQ(initialFont(given).family(), name);
        EXPECT_EQ(fontFromResult(recordFromChoice(given, shown, shown)).Name, name) << "confirmed as given";

        // Here the family differs from shown, so recordFromChoice must take the chosen name rather
        // than the given record's Arial.
        QFont chosen = shown;
        chosen.setFamily(name);
        EXPECT_EQ(fontFromResult(recordFromChoice(programRecord(arial975Bold()), shown, chosen)).Name, name)
            << "chosen in the dialog";
    }
}

TEST(mChooseFontDlgRecord, WeightFollowsBoldUnlessTheyAgree)
{
    struct Case
    {
        bool bold;
        int weight;
        int expected;
    };
    // Bold with weight 400 rises to 700, and not bold with 700 drops to 400. Weights that already
    // agree pass through: 900 or 600 when bold, 300 when not. A weight of 0 when not bold becomes
    // 400.
    const Case cases[] = {{true, 400, 700}, {true, 900, 900}, {true, 600, 600},
                          {false, 700, 400}, {false, 300, 300}, {false, 0, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bold << " " << c.weight);
        FontObject font = arial975Bold();
        font.Bold = c.bold;
        font.Weight = c.weight;
        EXPECT_EQ(programRecord(font).logFont.weight, c.expected);
    }
}

TEST(mChooseFontDlgResult, FontFromResult)
{
    // The record is filled by hand, as a result record would be, without going through
    // buildRecord.
    ChooseFontRecord r;
    r.logFont.faceName = QStringLiteral("Times New Roman");
    r.logFont.weight = 400;
    r.fontType = BOLD_FONTTYPE | SCREEN_FONTTYPE; // Bold comes from the font type, not the weight
    r.logFont.italic = true;
    r.logFont.strikeOut = true;
    r.logFont.underline = false;
    r.logFont.charset = 2;
    // 115 tenths of a point must come back as 11.5 points.
    r.pointSize = 115;
    r.colour = 0xFF;

    const FontObject f = fontFromResult(r);
    EXPECT_EQ(f.Name, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(f.Bold);
    // Weight is copied as it is even though Bold is true, so the two can disagree in the result.
    EXPECT_EQ(f.Weight, 400);
    EXPECT_TRUE(f.Italic);
    EXPECT_TRUE(f.Strikethrough);
    EXPECT_FALSE(f.Underline);
    EXPECT_DOUBLE_EQ(f.Size, 11.5);
    EXPECT_EQ(f.Charset, 2);

    // Dropping the bold bit from the font type is enough to clear Bold, with the weight left
    // unchanged.
    r.fontType = REGULAR_FONTTYPE;
    EXPECT_FALSE(fontFromResult(r).Bold);
}

TEST(mChooseFontDlgResult, OnlyWhatTheUserChangedIsTaken)
{
    const ChooseFontRecord given = programRecord(arial975Bold());
    // The dialog shows Arial as the face it is drawn with, at a whole size.
    QFont shown(QStringLiteral("Liberation Sans"), 10, QFont::Bold);

    // Confirmed as shown: the requested face and the record's tenths come back.
    const ChooseFontRecord same = recordFromChoice(given, shown, shown);
    EXPECT_EQ(same.logFont.faceName, given.logFont.faceName);
    // 98 is the record's rounded 97.5 tenths, not the 10 points of shown, because the user changed
    // nothing.
    EXPECT_EQ(same.pointSize, 98);
    EXPECT_EQ(same.logFont.height, -13);
    // The font type gets both the screen and printer bits alongside the bold style bit.
    EXPECT_EQ(same.fontType, BOLD_FONTTYPE | SCREEN_FONTTYPE | PRINTER_FONTTYPE);
    const FontObject f = fontFromResult(same);
    EXPECT_EQ(f.Name, QStringLiteral("Arial"));
    // The result size is the record's tenths divided by ten, so 9.75 points comes back as 9.8.
    EXPECT_DOUBLE_EQ(f.Size, 9.8);
    EXPECT_TRUE(f.Bold);
    EXPECT_EQ(f.Weight, 700);
    EXPECT_FALSE(f.Italic);

    // Another face, size and style.
    QFont chosen(QStringLiteral("DejaVu Serif"));
    // 12.25 points is 122.5 tenths, which rounds to 122. 12.25 × 20 / 15 is 16.33 pixels, which
    // gives a height of -16.
    chosen.setPointSizeF(12.25);
    chosen.setWeight(QFont::Normal);
    chosen.setItalic(true);
    const ChooseFontRecord changed = recordFromChoice(given, shown, chosen);
    EXPECT_EQ(changed.logFont.faceName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(changed.pointSize, 122); // 122.5 to even
    EXPECT_EQ(changed.logFont.height, -16);
    EXPECT_EQ(changed.logFont.weight, 400);
    EXPECT_TRUE(changed.logFont.italic);
    // Normal weight gives REGULAR rather than BOLD, and italic adds ITALIC.
    EXPECT_EQ(changed.fontType, REGULAR_FONTTYPE | ITALIC_FONTTYPE | SCREEN_FONTTYPE | PRINTER_FONTTYPE);
}

TEST(mChooseFontDlgResult, SizeLimitsHoldTheChoice)
{
    FontObject font = arial975Bold();
    font.Size = 12;
    // The size limits of 8 and 14 points are stored in the record that recordFromChoice later
    // reads.
    const ChooseFontRecord given = buildRecord(&font, 0, false, false, true, false, false, 0, 8, 14);
    const QFont shown(QStringLiteral("Liberation Sans"), 12, QFont::Bold);
    struct Case
    {
        double chosen;
        int pointSize;
    };
    // A choice of 36 points is held to the 14-point maximum (140 tenths), and 6 is raised to the
    // 8-point minimum (80). A choice of 10 is inside the range and stays 100.
    for (const Case& c : {Case{36, 140}, Case{6, 80}, Case{10, 100}}) {
        SCOPED_TRACE(c.chosen);
        QFont chosen = shown;
        chosen.setPointSizeF(c.chosen);
        EXPECT_EQ(recordFromChoice(given, shown, chosen).pointSize, c.pointSize);
    }
}

TEST(mChooseFontDlgCentre, CentredPosition)
{
    struct Case
    {
        const char* what;
        QRect dialog;
        QRect active;
        bool moved;
        QPoint expected;
    };
    // The dialog's own origin, 7,9, is what comes back whenever it is not moved.
    const QRect dialog(7, 9, 300, 200);
    // Centred: x = 100 + (800 − 300)/2 = 350 and y = 50 + (600 − 200)/2 = 250. Off the left, x =
    // −500 + 150 = −350 is raised to 0, while y = 150 is kept. Off the top, y = −300 + 100 = −200
    // becomes 0. An active window whose right or bottom edge is at 0, or an empty one, leaves the
    // dialog where it was.
    const Case cases[] = {
        {"centred", dialog, QRect(100, 50, 800, 600), true, QPoint(350, 250)},
        {"partly off the left", dialog, QRect(-500, 50, 600, 400), true, QPoint(0, 150)},
        {"partly off the top", dialog, QRect(100, -300, 600, 400), true, QPoint(250, 0)},
        // (200 - 301) / 2 is -50, not -51: the remainder is dropped towards zero.
        {"narrower than the dialog", QRect(0, 0, 301, 101), QRect(100, 100, 200, 100), true,
         QPoint(50, 100)},
        {"right edge at 0", dialog, QRect(-600, 50, 600, 400), false, dialog.topLeft()},
        {"bottom edge at 0", dialog, QRect(100, -400, 600, 400), false, dialog.topLeft()},
        {"no active window", dialog, QRect(), false, dialog.topLeft()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // moved starts opposite to the expected value, so the check fails unless centeredPosition
        // writes it.
        bool moved = !c.moved;
        EXPECT_EQ(centeredPosition(c.dialog, c.active, &moved), c.expected);
        EXPECT_EQ(moved, c.moved);
    }
}

TEST(mChooseFontDlgFont, QFontRoundTrip)
{
    FontObject font = arial975Bold();
    font.Name = QStringLiteral("DejaVu Serif");
    font.Italic = true;
    font.Underline = true;
    // Weight 700 agrees with Bold, so the QFont's Bold weight maps back to the same FontObject.
    font.Weight = 700;
    const QFont q = toQFont(font);
    EXPECT_EQ(q.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(q.pointSizeF(), 9.75);
    EXPECT_EQ(q.weight(), QFont::Bold);
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.strikeOut());

    // The round trip must restore every field, including Size 9.75 exactly, because QFont keeps
    // fractional point sizes.
    EXPECT_EQ(fromQFont(q), font);
}

// Answered in advance: the opening is recorded and a queued font is taken as
// the user's choice, under the same rules.
TEST(mChooseFontDlgAnswers, AQueuedChoiceOrCancelAnswersWithoutAWindow)
{
    FontObject font = arial975Bold();
    quint32 colour = 0x123456;
    // A queued nullopt answers the next font dialog as cancelled.
    ModalAnswers::queue<FontDialog>(std::nullopt);
    // noEffects is false and script is true here, which must show up as effects and
    // scriptSelection in the recorded opening.
    EXPECT_FALSE(ShowFontDialog(font, 0, false, false, false, true, false, colour, 8, 24));
    // A cancelled dialog leaves the font exactly as given.
    EXPECT_EQ(font, arial975Bold());
    ASSERT_EQ(ModalAnswers::shown<FontDialog>().size(), 1);
    const FontDialog::Shown shown = ModalAnswers::shown<FontDialog>().first();
    EXPECT_FALSE(shown.title.isEmpty());
    // The family handed to the dialog is what Qt resolves Arial to, possibly a substitute, so it
    // is compared through QFontInfo rather than with the literal name.
    EXPECT_EQ(shown.font.family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_TRUE(shown.font.bold());
    EXPECT_FALSE(shown.font.italic());
    EXPECT_EQ((std::tuple{shown.effects, shown.scriptSelection, shown.fixedPitchOnly, shown.minSize, shown.maxSize}),
              (std::tuple{true, true, false, 8, 24}));

    // Confirmed as shown: the substituted face keeps its requested name.
    ModalAnswers::queue<FontDialog>(shown.font);
    ASSERT_TRUE(ShowFontDialog(font, 0, false, false, false, true, false, colour, 8, 24));
    EXPECT_EQ(font.Name, QStringLiteral("Arial"));
    // The size is 9.8 because it comes back through the record's 98 tenths.
    EXPECT_DOUBLE_EQ(font.Size, 9.8);
    EXPECT_TRUE(font.Bold);

    // Another face beyond the size limit: taken, and held to the limit.
    ModalAnswers::queue<FontDialog>(QFont(QStringLiteral("DejaVu Serif"), 36, QFont::Normal, true));
    // 36 points is over the maximum of 24 passed here, so the size is held to 24.
    ASSERT_TRUE(ShowFontDialog(font, 0, false, false, false, true, false, colour, 8, 24));
    EXPECT_EQ(font.Name, QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(font.Size, 24.0);
    EXPECT_FALSE(font.Bold);
    EXPECT_TRUE(font.Italic);
    // The colour passes through unchanged even with effects enabled.
    EXPECT_EQ(colour, 0x123456u);
}

// The real dialog, answered by a timer as a user would.
class mChooseFontDlgDialog : public testing::Test
{
protected:
    // The owner window is placed, shown and made active before each test. The dialog is expected
    // to centre on it and take its font.
    void SetUp() override
    {
        main.setGeometry(100, 80, 700, 500);
        main.show();
        QApplication::setActiveWindow(&main);
    }

    // Runs answer on the dialog once it is up; answer must accept or reject it.
    // A dialog left open is cancelled so that a failing test cannot hang.
    void whenShown(std::function<void(QFontDialog*)> answer)
    {
        // The zero-delay timer fires once an event loop runs. Here that is the modal loop
        // ShowFontDialog enters, so poll runs while the dialog is open.
        m_answer = std::move(answer);
        m_clock.start();
        QTimer::singleShot(0, &main, [this] { poll(); });
    }

    bool show(FontObject& font, quint32& colour, bool noEffects = true)
    {
        return ShowFontDialog(font, 0, false, false, noEffects, false, false, colour, 0, 0);
    }

    QWidget main;
    bool answered = false;

private:
    // Checks the active modal widget every 10 ms for up to 5 seconds. Once a visible QFontDialog
    // is up, poll marks it answered, checks its object name, runs the answer and rejects the
    // dialog if it is still open.
    void poll()
    {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (m_clock.elapsed() < 5000)
                QTimer::singleShot(10, &main, [this] { poll(); });
            else
                ADD_FAILURE() << "no font dialog shown";
            return;
        }
        answered = true;
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(DialogObjectName));
        m_answer(dialog);
        if (dialog->isVisible())
            dialog->reject();
    }

    // m_answer is set by whenShown and called by poll when the dialog appears.
    std::function<void(QFontDialog*)> m_answer;
    // m_clock is started by whenShown; poll reports a failure once 5000 ms have passed without a
    // dialog.
    QElapsedTimer m_clock;
};

TEST_F(mChooseFontDlgDialog, ConfirmingABoldItalicFace)
{
    FontObject font = arial975Bold();
    quint32 colour = 0x123456;
    whenShown([](QFontDialog* dialog) {
        // The chosen face differs from the Arial record in family, size and style, so every field
        // must be taken from the choice.
        dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 12, QFont::Bold, true));
        dialog->accept();
    });
    ASSERT_TRUE(show(font, colour));
    EXPECT_TRUE(answered);
    EXPECT_EQ(font.Name, QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(font.Size, 12.0);
    EXPECT_TRUE(font.Bold);
    EXPECT_TRUE(font.Italic);
    // Weight 700 follows from the Bold weight of the chosen QFont.
    EXPECT_EQ(font.Weight, 700);
    EXPECT_FALSE(font.Underline);
    EXPECT_FALSE(font.Strikethrough);
    EXPECT_EQ(colour, 0x123456u);
}

TEST_F(mChooseFontDlgDialog, StartsFromTheGivenFontAndKeepsItWhenConfirmedAsIs)
{
    FontObject font = arial975Bold();
    font.Italic = true;
    quint32 colour = 0;
    QFont shown;
    // Reading currentFont before accepting captures the face the dialog opened on.
    whenShown([&](QFontDialog* dialog) {
        shown = dialog->currentFont();
        dialog->accept();
    });
    ASSERT_TRUE(show(font, colour));
    // Arial is drawn with its substitute here; the dialog shows that face in the given style.
    EXPECT_EQ(shown.family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_TRUE(shown.bold());
    EXPECT_TRUE(shown.italic());
    EXPECT_EQ(font.Name, QStringLiteral("Arial"));
    // The confirmed size comes from the record's 98 tenths, not from the shown font.
    EXPECT_DOUBLE_EQ(font.Size, 9.8);
    EXPECT_TRUE(font.Bold);
    EXPECT_TRUE(font.Italic);
}

// A family whose name is longer than 31 characters, installed for the test:
// the dialog lists it, starts from it and hands it back whole, whether the
// user keeps it or picks it.
TEST_F(mChooseFontDlgDialog, AFamilyWithALongNameComesBackWhole)
{
    // install returns the registered family name, or an empty string when it cannot be installed,
    // in which case the test is skipped.
    const QString family = renamedfont::install(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"),
                                                QStringLiteral("Envolo Essai Police Au Nom Très Très Long"),
                                                QStringLiteral("EnvoloEssaiPoliceAuNomTresLong"));
    if (family.isEmpty())
        GTEST_SKIP() << "DejaVu Serif is not installed";
    // The name is longer than 31 characters, so it cannot fit a 32-character buffer together with
    // a terminator.
    ASSERT_GT(family.size(), 31);
    // With keep, the dialog starts on the long family. Otherwise it starts on Arial, and the
    // family is selected inside the dialog.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "picked");
        FontObject font = arial975Bold();
        if (keep)
            font.Name = family;
        quint32 colour = 0;
        QString shown;
        whenShown([&](QFontDialog* dialog) {
            if (!keep)
                dialog->setCurrentFont(QFont(family, 12));
            shown = dialog->currentFont().family();
            dialog->accept();
        });
        ASSERT_TRUE(show(font, colour));
        EXPECT_EQ(shown, family);
        EXPECT_EQ(font.Name, family);
    }
}

TEST_F(mChooseFontDlgDialog, CancellingChangesNothing)
{
    FontObject font = arial975Bold();
    font.Underline = true;
    font.Charset = 1;
    // before includes the Underline and Charset changes, so any reset of those on cancel would
    // make the comparison fail.
    const FontObject before = font;
    quint32 colour = 0xABCDEF;
    whenShown([](QFontDialog* dialog) {
        dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 12, QFont::Bold, true));
        dialog->reject();
    });
    // A rejected dialog returns false, and neither the font nor the colour may change.
    EXPECT_FALSE(show(font, colour));
    EXPECT_TRUE(answered);
    EXPECT_EQ(font, before);
    EXPECT_EQ(colour, 0xABCDEFu);
}

TEST_F(mChooseFontDlgDialog, EffectsAndScriptControlsFollowTheFlags)
{
    for (bool noEffects : {true, false}) {
        SCOPED_TRACE(noEffects);
        FontObject font = arial975Bold();
        quint32 colour = 0;
        int visibleChecks = -1;
        int visibleCombos = -1;
        whenShown([&](QFontDialog* dialog) {
            visibleChecks = 0;
            // Only visible controls are counted, so controls that exist but are hidden do not
            // count.
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                visibleChecks += box->isVisible();
            visibleCombos = 0;
            for (QComboBox* combo : dialog->findChildren<QComboBox*>())
                visibleCombos += combo->isVisible();
            dialog->reject();
        });
        show(font, colour, noEffects);
        EXPECT_EQ(visibleChecks, noEffects ? 0 : 2); // underline and strike-out
        EXPECT_EQ(visibleCombos, 0);                 // no script list
    }
}

TEST_F(mChooseFontDlgDialog, FixedPitchOnlyListsFixedPitchFaces)
{
    FontObject font = arial975Bold();
    quint32 colour = 0;
    QString family;
    whenShown([&](QFontDialog* dialog) {
        // Every face the dialog can end on is fixed pitch; the first list is the faces.
        const auto lists = dialog->findChildren<QAbstractItemView*>();
        ASSERT_FALSE(lists.isEmpty());
        const QAbstractItemModel* model = lists.first()->model();
        ASSERT_GT(model->rowCount(), 0);
        for (int row = 0; row < model->rowCount(); ++row) {
            // Column 0 of each row is taken as the face name and checked with
            // QFontDatabase::isFixedPitch.
            const QString face = model->index(row, 0).data().toString();
            EXPECT_TRUE(QFontDatabase::isFixedPitch(face)) << face.toStdString();
        }
        dialog->reject();
    });
    // noEffects and fixedPitch are both on. The answer inspects the face list, so the return value
    // is not used.
    ShowFontDialog(font, 0, false, false, true, false, true, colour, 0, 0);
}

TEST_F(mChooseFontDlgDialog, OpensCentredOverTheActiveWindow)
{
    struct Case
    {
        const char* what;
        QRect window;
    };
    // Partly off the right, the dialog follows the window: only the top and
    // left are held to the screen.
    for (const Case& c : {Case{"on screen", QRect(100, 80, 900, 700)},
                          Case{"partly off the left", QRect(-400, 80, 600, 700)},
                          Case{"partly off the right", QRect(700, 500, 900, 700)}}) {
        SCOPED_TRACE(c.what);
        main.setGeometry(c.window);
        QApplication::setActiveWindow(&main);
        FontObject font = arial975Bold();
        quint32 colour = 0;
        QRect dialogRect;
        whenShown([&](QFontDialog* dialog) {
            // frameGeometry includes the window frame, the same measure used for the owner below.
            dialogRect = dialog->frameGeometry();
            dialog->reject();
        });
        show(font, colour);
        const QRect owner = main.frameGeometry();
        ASSERT_TRUE(dialogRect.isValid());
        // The position is checked by applying centeredPosition to the observed dialog size and the
        // owner's frame, so the rule is tested rather than fixed numbers.
        EXPECT_EQ(dialogRect.topLeft(), centeredPosition(dialogRect, owner));
        // When the owner is off the left, the dialog's x must be held at 0.
        if (owner.x() < 0) {
            EXPECT_EQ(dialogRect.x(), 0);
        }
    }
}

// Qt's dialog in the program's language and look: French captions, the
// owner window's font, and a sample of the font shown in the sample box.
TEST_F(mChooseFontDlgDialog, SpeaksFrenchInTheWindowsFontWithASample)
{
    QFont windowFont(QStringLiteral("DejaVu Serif"));
    windowFont.setPointSizeF(8.25);
    main.setFont(windowFont);
    FontObject font = arial975Bold();
    quint32 colour = 0;
    QString title;
    QStringList labels, buttons;
    QFont dialogFont;
    QLineEdit* sample = nullptr;
    QString sampleText;
    QSize sampleSize;
    whenShown([&](QFontDialog* dialog) {
        title = dialog->windowTitle();
        dialogFont = dialog->font();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible())
                labels << label->text().remove(QLatin1Char('&'));
        for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
            if (box->isVisible()) {
                labels << box->title();
                // The line edit in the first visible group box that has one is taken as the
                // sample.
                if (!sample)
                    sample = box->findChild<QLineEdit*>();
            }
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible())
                buttons << button->text();
        if (sample) {
            sampleText = sample->text();
            sampleSize = sample->size();
        }
        dialog->reject();
    });
    show(font, colour);
    EXPECT_EQ(title, QStringLiteral("Choisir une police"));
    EXPECT_EQ(labels, (QStringList{"Police", "Style de police", "Taille", "Exemple"}));
    EXPECT_EQ(buttons, (QStringList{"OK", "Annuler"}));
    // The dialog's font must equal the owner's 8.25-point DejaVu Serif set above.
    EXPECT_EQ(dialogFont, main.font());
    ASSERT_TRUE(sample);
    EXPECT_FALSE(sampleText.trimmed().isEmpty());
    // Room for the sample in the 9.75-point font the dialog opens on.
    EXPECT_GE(sampleSize.height(), QFontMetrics(QFont(QStringLiteral("Arial"), 10)).height());
    EXPECT_GT(sampleSize.width(), 100);
}

} // namespace mChooseFontDlgTests

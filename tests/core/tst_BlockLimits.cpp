/*
 * Checks BlockLimits::fitted, which takes the text before the cursor, the pasted text and the text
 * after, and returns the part of the paste that fits with a flag telling whether anything was cut.
 * Each case goes through the same loop.
 */
#include "core/BlockLimits.h"

#include <gtest/gtest.h>

namespace {

// Returns count copies of line joined by single line breaks, so lines(30) has 30 lines and 29
// breaks.
QString lines(int count, const QString& line = QStringLiteral("x"))
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << line;
    return out.join(u'\n');
}

} // namespace

// What of a paste goes into a block, by where it lands: 30 lines of 1,000
// characters at most, counted with what is there already.
TEST(BlockLimits, InsertionIsCutToTheBlock)
{
    const QString emoji = QStringLiteral("\U0001F600");
    const QString accented = QStringLiteral("e\u0301"); // an e and its combining accent: one character
    // For "the line it joins counts", the first pasted line joins 600 b's and keeps 400 a's. The
    // last pasted line joins 700 c's and keeps 300 a's. With lines(10) before and after the
    // cursor, 10 pasted lines bring the block to 30.
    const struct
    {
        const char* what;
        QString before, inserted, after;
        QString kept;
        bool cut;
    } cases[] = {
        {"within the limits, line breaks of every kind made one", "Jean\n", "12 rue\r\n75011\rPARIS\u2029", "",
         "12 rue\n75011\nPARIS\n", false},
        {"lines past the thirtieth dropped", "", lines(40), "", lines(30), true},
        {"lines counted with those around the cursor", lines(10) + "\n", lines(25), "\n" + lines(10),
         lines(10), true},
        {"a long line cut at 1,000", "", QString(5000, u'a'), "", QString(1000, u'a'), true},
        {"characters as a reader counts them", "", emoji.repeated(1200), "", emoji.repeated(1000), true},
        {"combining marks stay with their letter", "", accented.repeated(1001), "", accented.repeated(1000), true},
        {"the line it joins counts", QString(600, u'b'), QString(500, u'a') + "\n" + QString(500, u'a'),
         QString(700, u'c'), QString(400, u'a') + "\n" + QString(300, u'a'), true},
        {"one line between two parts of a line", QString(600, u'b'), QString(500, u'a'), QString(300, u'c'),
         QString(100, u'a'), true},
        {"a block already full takes no line more", lines(35), "a\nb", "", "a", true},
        {"exactly at the limits", "", lines(30, QString(1000, u'a')), "", lines(30, QString(1000, u'a')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SCOPED_TRACE puts the case's description into any failure reported here.
        const BlockLimits::Inserted r = BlockLimits::fitted(c.before, c.inserted, c.after);
        EXPECT_EQ(r.text, c.kept);
        EXPECT_EQ(r.cut, c.cut);
    }
}

/*
 * Tests the SettingsText helpers that turn stored setting text into values. leadingNumber reads a
 * number at the start of the text, rounds any fraction and gives 0 when there is none. toSingle
 * and toInteger accept only a whole text, read in the default QLocale, and give nullopt otherwise.
 * toBoolean accepts the spellings listed below and gives nullopt for any other text.
 */
#include "core/SettingsText.h"

#include <QLocale>
#include <gtest/gtest.h>

// Its own namespace: the namespaces this file opens stay in it.
namespace settingsTextTests {

using namespace SettingsText;

TEST(SettingsText, LeadingNumber)
{
    const struct
    {
        const char* text;
        int expected;
    } cases[] = {{"", 0}, {"abc", 0}, {"3", 3}, {"  7 formats", 7}, {"-1", -1},
                 {"10abc", 10}, {"2.5", 2}, {"3.5", 4}, {"1.6x", 2}, {"+4", 4}};
    // "2.5" gives 2 but "3.5" gives 4: halves round to even. "1.6x" rounds up to 2, and leading
    // spaces or a plus sign are skipped.
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(SettingsText, WholeTextConversionsFollowTheLocale)
{
    // The default locale is shared by the whole process; French makes "9,75" valid, and the reset
    // to C at the end keeps later tests from inheriting the comma.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(toSingle(QStringLiteral("9,75")), 9.75f);
    EXPECT_EQ(toSingle(QStringLiteral("12")), 12.0f);
    EXPECT_EQ(toSingle(QStringLiteral("douze")), std::nullopt);
    EXPECT_EQ(toSingle(QString()), std::nullopt);
    EXPECT_EQ(toInteger(QStringLiteral("260")), 260);
    EXPECT_EQ(toInteger(QStringLiteral("7 bacs")), std::nullopt);
    // "70000" is digits only but is still refused, since it lies outside the range toInteger
    // accepts; 260 lies within it.
    EXPECT_EQ(toInteger(QStringLiteral("70000")), std::nullopt);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(toSingle(QStringLiteral("9.75")), 9.75f);
}

TEST(SettingsText, BooleansReadBackWhatQuitWrites)
{
    const struct
    {
        const char* text;
        std::optional<bool> expected;
    } cases[] = {{"True", true}, {"False", false}, {"Vrai", true}, {"Faux", false}, {"true", true},
                 {"-1", true},   {"0", false},     {"1", true},    {"oui", std::nullopt}, {"", std::nullopt}};
    // "Vrai", "Faux", -1, 0 and 1 are accepted besides True and False; "oui" and the empty text
    // give nullopt, not false.
    for (const auto& c : cases)
        EXPECT_EQ(toBoolean(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace settingsTextTests

#include "core/PostalLayout.h"

#include <gtest/gtest.h>

// One country under the names and codes people write it with; the country
// line is what was written, in capitals, or the French name for a code.
TEST(PostalLayout, CountriesUnderTheirNamesAndCodes)
{
    const struct
    {
        const char* country;
        const char* lines;
    } cases[] = {
        {"USA", "Raleigh NC 27613|USA"},
        {"United States", "Raleigh NC 27613|UNITED STATES"},
        {"États-Unis", "Raleigh NC 27613|ÉTATS-UNIS"},
        {"us", "Raleigh NC 27613|ÉTATS-UNIS"},
        {"FR", "27613 Raleigh"},
        {"République française", "27613 Raleigh"},
        {"", "27613 Raleigh"},
        {"DE", "27613 Raleigh|ALLEMAGNE"},
        {"Syldavie", "27613 Raleigh|NC|SYLDAVIE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PostalLayout::lastLines("27613", "Raleigh", "NC", QString::fromUtf8(c.country)).join(u'|'),
                  QString::fromUtf8(c.lines))
            << c.country;
}

TEST(PostalLayout, TheRegionOnlyWhereTheCountryWritesIt)
{
    EXPECT_EQ(PostalLayout::lastLines("28014", "Madrid", "Madrid", "España"), (QStringList{"28014 Madrid", "ESPAÑA"}));
    EXPECT_EQ(PostalLayout::lastLines("10115", "Berlin", "Berlin", "Deutschland"),
              (QStringList{"10115 Berlin", "DEUTSCHLAND"}));
}

#include "core/CustomEnvelope.h"

#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

// Sides from 70 to 330 mm, in either order: the longer is the length, and
// the entry names the short side first, as the formats' entries do.
TEST(CustomEnvelope, SizesAndTheirEntry)
{
    const struct
    {
        int a, b;
        std::optional<QSize> size;
    } cases[] = {{120, 176, QSize(176, 120)}, {176, 120, QSize(176, 120)}, {70, 330, QSize(330, 70)},
                 {330, 330, QSize(330, 330)}, {69, 200, std::nullopt},     {200, 331, std::nullopt},
                 {0, 0, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(CustomEnvelope::size(c.a, c.b), c.size) << c.a << " x " << c.b;
    EXPECT_EQ(CustomEnvelope::listText(QSize(176, 120)), QStringLiteral("Personnalisé (120 x 176 mm)"));
    EXPECT_EQ(CustomEnvelope::Index, 11) << "after the eleven formats, whose indexes stay";
}

// Kept in [Défaut] LargeurPerso and HauteurPerso; a file that holds no size
// there (absent, words, out of range) gives none.
TEST(CustomEnvelope, KeptInTheSettings)
{
    TempFolder folder;
    EnvoloSettings settings(FileLocations::besideProgram(folder.path()));
    EXPECT_FALSE(CustomEnvelope::stored(settings));
    ASSERT_EQ(settings.setCustomEnvelope(176, 120), EnvoloSettings::Error::None);
    EXPECT_EQ(CustomEnvelope::stored(settings), QSize(176, 120));
    EXPECT_TRUE(folder.readText("Envolo.ini").contains(QStringLiteral("LargeurPerso=176")));
    for (const char* width : {"cent", "400", ""}) {
        folder.writeText("Envolo.ini", QStringLiteral("[Défaut]\nLargeurPerso=%1\nHauteurPerso=120\n").arg(width));
        EXPECT_FALSE(CustomEnvelope::stored(settings)) << width;
    }
}

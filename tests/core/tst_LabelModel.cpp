#include "core/LabelModel.h"

#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

// The sheets offered: each a whole sheet on A4, with the count and size its
// reference is sold by.
TEST(LabelModels, TheMakersSheets)
{
    struct Case
    {
        const char* reference;
        int count;
        int columns;
        double width, height;
    };
    const Case cases[] = {{"L7160", 21, 3, 63.5, 38.1}, {"L7159", 24, 3, 63.5, 33.9}, {"L7163", 14, 2, 99.1, 38.1},
                          {"L7162", 16, 2, 99.1, 33.9}, {"L7165", 8, 2, 99.1, 67.7},  {"L7173", 10, 2, 99.1, 57},
                          {"3474", 24, 3, 70, 37},      {"3652", 21, 3, 70, 42.3},    {"3424", 12, 2, 105, 48},
                          {"3421", 33, 3, 70, 25.4}};
    const QList<LabelModel>& models = LabelModels::standard();
    // Cases are matched by index, so the catalogue's order and size must equal this table's.
    ASSERT_EQ(models.size(), int(std::size(cases)));
    for (qsizetype i = 0; i < models.size(); ++i) {
        const LabelModel& m = models[i];
        SCOPED_TRACE(m.reference.toStdString());
        EXPECT_EQ(m.reference, QString::fromUtf8(cases[i].reference));
        EXPECT_EQ(m.count(), cases[i].count);
        EXPECT_EQ(m.columns, cases[i].columns);
        EXPECT_DOUBLE_EQ(m.widthMm, cases[i].width);
        EXPECT_DOUBLE_EQ(m.heightMm, cases[i].height);
        EXPECT_TRUE(m.isSheet());
        // Centred on the paper, as the makers cut them: equal margins within a millimetre.
        const QRectF last = m.labelRect(m.count() - 1);
        // The right margin is the paper width less the last label's right edge; it must be within
        // 1 mm of the left margin.
        EXPECT_NEAR(m.leftMm, LabelModel::PaperWidthMm - last.right(), 1.0);
        EXPECT_NEAR(m.topMm, LabelModel::PaperHeightMm - last.bottom(), 1.0);
    }
    EXPECT_EQ(models[0].listText(), QStringLiteral("Avery L7160 : 21 étiquettes 63,5 x 38,1 mm (3 x 7)"));
    // Index 4 on a 3-column sheet is row 1, column 1, so it lies one pitch across (66.04) and one
    // down (38.1) from the first label.
    EXPECT_EQ(models[0].labelRect(4), QRectF(7.25 + 66.04, 15.15 + 38.1, 63.5, 38.1)) << "across, then down";
}

// The user's own sheet comes from Envolo.ini; a file that describes no
// sheet (labels off the paper or on top of one another, words for numbers)
// leaves the first model's dimensions in its place.
TEST(LabelModels, TheUsersOwnSheetFromTheSettings)
{
    TempFolder folder;
    EnvoloSettings settings(FileLocations::besideProgram(folder.path()));
    EnvoloSettings::LabelKeys keys;
    keys.columns = "2";
    keys.rows = "5";
    keys.width = "100";
    keys.height = "55,5"; // a decimal comma, as a French hand writes it
    keys.top = "10";
    keys.left = "5";
    keys.pitchX = "100";
    // Written with a dot while `height` uses a comma; both must parse. `pitchY` equals the height,
    // so rows touch without overlapping.
    keys.pitchY = "55.5";
    ASSERT_EQ(settings.setLabelSheet(keys), EnvoloSettings::Error::None);

    const auto own = LabelModels::find(QStringLiteral("personnalisee"), settings);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->reference, LabelModel::CustomName);
    // 2 columns by 5 rows gives 10 labels; they span 5 + 200 = 205 mm across and 10 + 5 × 55.5 =
    // 287.5 mm down, inside A4.
    EXPECT_EQ(own->count(), 10);
    EXPECT_DOUBLE_EQ(own->heightMm, 55.5);
    // The user's own sheet is the last entry of `all()`.
    EXPECT_EQ(LabelModels::all(settings).last(), *own);

    // An empty string means the keys describe a valid sheet.
    EXPECT_EQ(LabelModels::customFault(settings), QString());

    // Each fault named by its key and value, and why.
    struct Bad
    {
        const char* why;
        QString EnvoloSettings::LabelKeys::*key;
        const char* value;
        const char* fault;
    };
    // With left = 15 the labels reach 15 + 200 = 215 mm, past 210; with pitchY = 40 below the 55.5
    // height, rows overlap.
    const Bad bad[] = {
        {"past the paper's right edge", &EnvoloSettings::LabelKeys::left, "15",
         "ces dimensions dépassent de la feuille A4 (210 x 297 mm)"},
        {"overlapping", &EnvoloSettings::LabelKeys::pitchY, "40",
         "PasVertical=40 : moins que la hauteur : les étiquettes se chevauchent"},
        {"no rows", &EnvoloSettings::LabelKeys::rows, "0", "Lignes=0 : un nombre entier de 1 à 40"},
        {"a word", &EnvoloSettings::LabelKeys::width, "cent", "Largeur=cent : une largeur d'au moins 10 mm"},
        {"not a number", &EnvoloSettings::LabelKeys::height, "nan", "Hauteur=nan : une hauteur d'au moins 10 mm"},
        {"negative", &EnvoloSettings::LabelKeys::top, "-3", "MargeHaut=-3 : une marge de 0 mm ou plus"},
        {"huge", &EnvoloSettings::LabelKeys::top, "10000", "ces dimensions dépassent de la feuille A4 (210 x 297 mm)"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.why);
        EnvoloSettings::LabelKeys broken = keys;
        // Pointer-to-member assignment breaks one key of a copy, so every case starts from the
        // valid keys.
        broken.*(b.key) = QString::fromUtf8(b.value);
        // Broken values are still saved; the fault only appears when the sheet is read back.
        ASSERT_EQ(settings.setLabelSheet(broken), EnvoloSettings::Error::None);
        EXPECT_FALSE(LabelModels::custom(settings));
        EXPECT_EQ(LabelModels::customFault(settings), QString::fromUtf8(b.fault));
        const LabelModel fallback = LabelModels::all(settings).last();
        EXPECT_EQ(fallback.reference, LabelModel::CustomName);
        EXPECT_EQ(fallback.count(), 21);
    }
    // Repeated writes reuse one section rather than adding another.
    EXPECT_EQ(folder.readText("Envolo.ini").count(QStringLiteral("[Étiquettes]")), 1);
}

TEST(LabelModels, FoundByReferenceWithOrWithoutMaker)
{
    TempFolder folder;
    const EnvoloSettings settings(FileLocations::besideProgram(folder.path()));
    EXPECT_EQ(LabelModels::find(QStringLiteral("l7163"), settings)->count(), 14);
    EXPECT_EQ(LabelModels::find(QStringLiteral("Avery Zweckform 3421"), settings)->count(), 33);
    EXPECT_EQ(LabelModels::find(QStringLiteral("Personnalisée"), settings)->reference, LabelModel::CustomName);
    // A reference prefix finds nothing; only a whole reference matches.
    EXPECT_FALSE(LabelModels::find(QStringLiteral("L71"), settings));
    EXPECT_FALSE(LabelModels::find(QString(), settings));
}

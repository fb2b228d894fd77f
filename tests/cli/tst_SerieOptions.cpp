/*
 * Tests SerieOptions, the command-line handling of envolo-serie. formatIndex resolves a format
 * given by number or by name. parse turns the arguments into option strings plus an error message,
 * and firstLabel checks the starting label on a label sheet. Each case table pairs an input with
 * the expected value and error text, compared word for word.
 */
#include "cli/SerieOptions.h"

#include <gtest/gtest.h>

TEST(SerieOptions, FormatsByIndexOrByName)
{
    const struct
    {
        const char* text;
        int index;
        const char* error;
    } cases[] = {
        {"0", 0, ""},
        {"10", 10, ""},
        {"DL", 0, ""},
        {"c5", 2, ""},
        {"US 10", 6, ""},
        {"  us   9 ", 9, ""},
        {"C6", 3, ""}, // not C65, which starts with it too
        {"C65", 4, ""},
        {"Ital", 5, ""},
        {"11", 11, ""},
        {"personnalisé", 11, ""},
        {"Perso", 11, ""},
        {"12", -1, "le format 12 n'existe pas : les formats vont de 0 à 11"},
        {"US 1", -1, "« US 1 » désigne plusieurs formats : US 10, US 11"},
        {"B4", -1, "aucun format ne s'appelle « B4 » (envolo-serie --help donne la liste)"},
    };
    // Names match whatever their case and spacing. An exact name wins over a longer one it begins
    // ("C6" before C65). A prefix shared by several formats is an error that lists them, and
    // numbers outside 0 to 11 are refused.
    for (const auto& c : cases) {
        // A fresh error per case, so each expected message is the only text set.
        QString error;
        EXPECT_EQ(SerieOptions::formatIndex(QString::fromUtf8(c.text), error), c.index) << c.text;
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.text;
    }
}

TEST(SerieOptions, CommandLines)
{
    // Reused across the successful parses; the check at the end shows none of them set an error.
    QString error;
    const SerieOptions o = SerieOptions::parse({"--imprimante", "Envelopes", "--format=C5", "--bac", "4",
                                                "--expediteur", "tampon.txt", "adresses.csv"},
                                               error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.printer, "Envelopes");
    EXPECT_EQ(o.format, "C5");
    EXPECT_EQ(o.bin, "4");
    EXPECT_EQ(o.sender, "tampon.txt");
    EXPECT_EQ(o.source, "adresses.csv");
    EXPECT_FALSE(o.normalise);
    EXPECT_TRUE(SerieOptions::parse({"--normaliser", "a.csv"}, error).normalise);
    // After -- each argument is taken as the source, even one that looks like an option, and a
    // lone - is accepted as a source.
    EXPECT_EQ(SerieOptions::parse({"--", "--normaliser"}, error).source, "--normaliser");
    EXPECT_EQ(SerieOptions::parse({"--pdf", "out.pdf", "-"}, error).source, "-");
    EXPECT_EQ(SerieOptions::parse({"--", "--bizarre.csv"}, error).source, "--bizarre.csv");
    // --help and --version are reported whatever other arguments stand before or after them.
    EXPECT_TRUE(SerieOptions::parse({"a.csv", "--help"}, error).help);
    EXPECT_TRUE(SerieOptions::parse({"--format", "C5", "--version"}, error).version);
    EXPECT_EQ(error, "");

    const struct
    {
        QStringList arguments;
        const char* error;
    } wrong[] = {
        {{}, "indiquez la source : un fichier .csv ou .vcf, ou - pour l'entrée standard"},
        {{"a.csv", "b.csv"}, "une seule source à la fois (a.csv, puis b.csv)"},
        {{"--couleur", "a.csv"}, "option inconnue : --couleur"},
        {{"-x", "a.csv"}, "option inconnue : -x"},
        {{"a.csv", "--format"}, "l'option --format attend une valeur"},
        {{"--pdf=", "a.csv"}, "l'option --pdf attend une valeur"},
        {{"--pdf", "o.pdf", "--imprimante", "Envelopes", "a.csv"}, "--imprimante et --pdf ne vont pas ensemble"},
    };
    // error is not cleared between cases, so each bad command line must set its own message.
    for (const auto& w : wrong) {
        SerieOptions::parse(w.arguments, error);
        EXPECT_EQ(error, QString::fromUtf8(w.error)) << w.arguments.join(' ').toStdString();
    }
}

TEST(SerieOptions, LabelSheets)
{
    QString error;
    const SerieOptions o = SerieOptions::parse({"--etiquettes", "L7163", "--premiere=5", "a.csv"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.labels, "L7163");
    EXPECT_EQ(o.first, "5");
    SerieOptions::parse({"--etiquettes", "L7163", "--format", "DL", "a.csv"}, error);
    EXPECT_EQ(error, "--etiquettes et --format ne vont pas ensemble");
    SerieOptions::parse({"--premiere", "3", "a.csv"}, error);
    EXPECT_EQ(error, "--premiere ne va qu'avec --etiquettes");

    const struct
    {
        const char* text;
        int first;
    } firsts[] = {{"", 1}, {"1", 1}, {"14", 14}, {"07", 7}, {" 7 ", 0}, {"+3", 0}, {"15", 0}, {"0", 0}, {"-2", 0}, {"cinq", 0}};
    // With 14 labels, only plain digits from 1 to 14 pass, leading zeros included. Spaces, a sign,
    // 0, 15 or words give 0 with an error, and an empty value means label 1.
    for (const auto& f : firsts) {
        // Cleared so that a valid value is seen to leave error empty.
        error.clear();
        EXPECT_EQ(SerieOptions::firstLabel(QString::fromUtf8(f.text), 14, error), f.first) << f.text;
        EXPECT_EQ(error.isEmpty(), f.first > 0) << f.text;
    }
    // The out-of-range message states the sheet's label count and the valid range.
    SerieOptions::firstLabel("15", 14, error);
    EXPECT_EQ(error, "--premiere 15 : la planche a 14 étiquettes, numérotées de 1 à 14");
    const QString help = SerieOptions::helpText();
    EXPECT_TRUE(help.contains("--etiquettes MODELE"));
    EXPECT_TRUE(help.contains("L7160   Avery L7160 : 21 étiquettes 63,5 x 38,1 mm (3 x 7)")) << help.toStdString();
    EXPECT_TRUE(help.contains("Personnalisée"));
    EXPECT_TRUE(help.contains("11  Personnalisé : la taille réglée dans Envolo")) << help.toStdString();
}

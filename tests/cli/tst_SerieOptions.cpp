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
        {"11", -1, "le format 11 n'existe pas : les formats vont de 0 à 10"},
        {"US 1", -1, "« US 1 » désigne plusieurs formats : US 10, US 11"},
        {"B4", -1, "aucun format ne s'appelle « B4 » (envolo-serie --help donne la liste)"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(SerieOptions::formatIndex(QString::fromUtf8(c.text), error), c.index) << c.text;
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.text;
    }
}

TEST(SerieOptions, CommandLines)
{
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
    EXPECT_EQ(SerieOptions::parse({"--pdf", "out.pdf", "-"}, error).source, "-");
    EXPECT_EQ(SerieOptions::parse({"--", "--bizarre.csv"}, error).source, "--bizarre.csv");
    EXPECT_TRUE(SerieOptions::parse({"a.csv", "--help"}, error).help);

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
    for (const auto& w : wrong) {
        SerieOptions::parse(w.arguments, error);
        EXPECT_EQ(error, QString::fromUtf8(w.error)) << w.arguments.join(' ').toStdString();
    }
}

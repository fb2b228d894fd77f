#include "core/AddressCheck.h"
#include "core/PostalCodeIndex.h"
#include "common/LaPosteLines.h"
#include "common/TestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

// Addresses checked against the postal-code file the build made from the
// national base, as the program checks them.
namespace {

using AddressCheck::Rule;

std::shared_ptr<PostalCodeIndex> builtIndex()
{
    static const std::shared_ptr<PostalCodeIndex> index = [] {
        auto opened = PostalCodeIndex::open(testdata::built(QStringLiteral("CP.dat")));
        return opened ? opened.value() : nullptr;
    }();
    return index;
}

QString block(const char* lines)
{
    return QString::fromUtf8(lines).replace(u'|', QStringLiteral("\r\n"));
}

} // namespace

TEST(AddressCheck, EachRuleWithWhatACorrectionMakesOfIt)
{
    const auto index = builtIndex();
    ASSERT_TRUE(index);
    struct Case
    {
        const char* address;
        int alignment;
        QList<Rule> rules;     // every finding, in the order given
        const char* first;     // the first finding's sentence ("" when it follows the norm)
        const char* corrected; // "" when nothing can be corrected
    };
    const QList<Case> cases = {
        {"M. Jean Dupont|12 rue de la Paix|35400 SAINT MALO", 0, {}, "", ""},
        // "ST" and "SAINT" alike; a routing name written with "ST".
        {"M. Jean Dupont|35400 ST MALO", 0, {}, "", ""},
        {"Mme Durand|94100 SAINT MAUR DES FOSSES", 0, {}, "", ""},
        // Hyphens and apostrophes on the last line are not La Poste's writing.
        {"Mme Durand|35400 SAINT-MALO", 0, {Rule::LastLineSigns}, "La dernière ligne s'écrit sans trait d'union ni apostrophe.",
         "Mme Durand|35400 ST MALO"},
        {"Mme Durand|15310 SAINT-ILLIDE", 0, {Rule::LastLineSigns}, "La dernière ligne s'écrit sans trait d'union ni apostrophe.",
         "Mme Durand|15310 ST ILLIDE"},
        {"Mme Durand|01400 L'ABERGEMENT-CLEMENCIAT", 0, {Rule::LastLineSigns},
         "La dernière ligne s'écrit sans trait d'union ni apostrophe.", "Mme Durand|01400 L ABERGEMENT CLEMENCIAT"},
        // A code that exists is never replaced, even for a town of one code.
        {"M. Jean Dupont|12 rue de la Paix|35000 SAINT MALO", 0, {Rule::TownNotServed},
         "SAINT MALO n'a pas le code 35000 : son code est 35400.", ""},
        // A town of several codes: told, not guessed.
        {"M. Jean Dupont|35400 RENNES", 0, {Rule::TownNotServed},
         "RENNES n'a pas le code 35400 : ses codes sont 35000, 35200, 35700.", ""},
        // A town the file does not know: the code's towns are named.
        {"M. Jean Dupont|35400 TROUVILLE SUR LUNE", 0, {Rule::TownNotServed},
         "Le code 35400 ne dessert pas TROUVILLE SUR LUNE mais ST MALO.", ""},
        {"M. Jean Dupont|35999 SAINT MALO", 0, {Rule::UnknownCode}, "Le code postal 35999 n'existe pas.",
         "M. Jean Dupont|35400 ST MALO"},
        // An unknown code is not replaced by one of another département.
        {"M. Jean Dupont|22999 SAINT MALO", 0, {Rule::UnknownCode}, "Le code postal 22999 n'existe pas.", ""},
        {"M. Jean Dupont|SAINT MALO", 0, {Rule::NoPostalCode}, "La dernière ligne ne commence pas par un code postal.",
         "M. Jean Dupont|35400 ST MALO"},
        // Homonyms: the code written decides; with none, the candidates are told.
        {"M. Jean Dupont|63240 Le Mont-Dore", 0, {Rule::LastLineCase}, "La dernière ligne s'écrit en capitales, sans accents.",
         "M. Jean Dupont|63240 LE MONT DORE"},
        {"M. Jean Dupont|LE MONT DORE", 0, {Rule::NoPostalCode},
         "La dernière ligne ne commence pas par un code postal. Codes possibles : 63240, 98809, 98810, 98874, 98875, 98876.", ""},
        {"M. Jean Dupont|15170 STE ANASTASIE", 0, {}, "", ""},
        {"M. Jean Dupont|30190 STE ANASTASIE", 0, {}, "", ""},
        {"M. Jean Dupont|80560 THIEVRES", 0, {}, "", ""},
        // The town before its code.
        {"M. Jean Dupont|LA ROCHE SUR YON 85000", 0, {Rule::NoPostalCode},
         "Le code postal s'écrit avant la localité : 85000 LA ROCHE SUR YON.", "M. Jean Dupont|85000 LA ROCHE SUR YON"},
        {"M. Jean Dupont|BP 35000", 0, {Rule::NoPostalCode}, "La dernière ligne ne commence pas par un code postal.", ""},
        // Arrondissements, as users write them.
        {"M. Jean Dupont|75116 PARIS", 0, {}, "", ""},
        {"M. Jean Dupont|Paris 16e", 0, {Rule::NoPostalCode, Rule::LastLineCase},
         "La dernière ligne ne commence pas par un code postal.", "M. Jean Dupont|75016 PARIS"},
        {"M. Jean Dupont|PARIS 16", 0, {Rule::NoPostalCode}, "La dernière ligne ne commence pas par un code postal.",
         "M. Jean Dupont|75016 PARIS"},
        {"M. Jean Dupont|75016 Paris 16e", 0, {Rule::RoutingName, Rule::LastLineCase},
         "Pour le code 75016, la localité s'écrit PARIS.", "M. Jean Dupont|75016 PARIS"},
        {"M. Jean Dupont|LYON 1ER", 0, {Rule::NoPostalCode}, "La dernière ligne ne commence pas par un code postal.",
         "M. Jean Dupont|69001 LYON"},
        // Line 5: a former commune or a locality, above its code line.
        {"M. Jean Dupont|TOURLAVILLE|50110 CHERBOURG EN COTENTIN", 0, {}, "", ""},
        {"M. Jean Dupont|JUAN LES PINS|06160 ANTIBES", 0, {}, "", ""},
        {"M. Jean Dupont|TOURLAVILLE|50100 CHERBOURG EN COTENTIN", 0, {Rule::Line5Code},
         "TOURLAVILLE va avec le code 50110, pas 50100.", ""},
        {"M. Jean Dupont|50110 TOURLAVILLE", 0, {Rule::RoutingName},
         "TOURLAVILLE s'écrit au-dessus de « 50110 CHERBOURG EN COTENTIN ».",
         "M. Jean Dupont|TOURLAVILLE|50110 CHERBOURG EN COTENTIN"},
        {"M. Jean Dupont|TOURLAVILLE", 0, {Rule::NoPostalCode}, "La dernière ligne ne commence pas par un code postal.",
         "M. Jean Dupont|TOURLAVILLE|50110 CHERBOURG EN COTENTIN"},
        // Invisible characters a paste brings along do not hide a town.
        {"M. Jean Dupont|75002 PA\u200bRIS", 0, {}, "", ""},
        // The last lines in capitals without accents or punctuation.
        {"M. Jean Dupont|12, rue de l'Église|35400 Saint-Malo", 0, {Rule::LastLineCase, Rule::Punctuation},
         "La dernière ligne s'écrit en capitales, sans accents.", "M. Jean Dupont|12 RUE DE L EGLISE|35400 ST MALO"},
        {"Société Générale|Service courrier|1, place Léon|Bâtiment B.|75009 PARIS", 0, {Rule::Punctuation},
         "La ligne 3 de l'adresse a une ponctuation : aucune sur les trois dernières.",
         "Société Générale|Service courrier|1 PLACE LEON|BATIMENT B|75009 PARIS"},
        // The official name of a commune whose routing name differs.
        {"M. Jean Dupont|94210 Saint-Maur-des-Fossés", 0, {Rule::LastLineCase},
         "La dernière ligne s'écrit en capitales, sans accents.", "M. Jean Dupont|94210 ST MAUR DES FOSSES"},
        {"M. Jean Dupont|04370 COLMARS", 0, {Rule::RoutingName}, "Pour le code 04370, la localité s'écrit COLMARS LES ALPES.",
         "M. Jean Dupont|04370 COLMARS LES ALPES"},
        {"M. Jean Dupont|06160 JUAN LES PINS", 0, {Rule::RoutingName},
         "JUAN LES PINS s'écrit au-dessus de « 06160 ANTIBES ».",
         "M. Jean Dupont|JUAN LES PINS|06160 ANTIBES"},
        // The article bracketed after the name, as older lists wrote it.
        {"M. Jean Dupont|71570 CHAPELLE DE GUINCHAY (LA)", 0, {Rule::RoutingName},
         "Pour le code 71570, la localité s'écrit LA CHAPELLE DE GUINCHAY.", "M. Jean Dupont|71570 LA CHAPELLE DE GUINCHAY"},
        // Lines, their length, the alignment: told, left to the user.
        {"1|2|3|4|5|6|7|35400 SAINT MALO", 0, {Rule::TooManyLines}, "L'adresse a 8 lignes : 6 au plus.", ""},
        {"Monsieur Jean-Baptiste de la Tour du Pin Chambly|35400 SAINT MALO", 0, {Rule::LineTooLong},
         "La ligne 1 de l'adresse a 48 caractères : 38 au plus.", ""},
        // Characters as a reader counts them: an emoji, an accent typed apart.
        {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀|35400 SAINT MALO", 0, {}, "", ""},
        {"Rene\u0301 Rene\u0301 Rene\u0301 Rene\u0301 Rene\u0301 Rene\u0301 Rene\u0301|35400 SAINT MALO", 0, {}, "", ""},
        {"Rene\u0301 Rene\u0301 Rene\u0301 Rene\u0301 Rene\u0301 Rene\u0301 Rene\u0301 Rene\u0301|35400 SAINT MALO", 0,
         {Rule::LineTooLong}, "La ligne 1 de l'adresse a 39 caractères : 38 au plus.", ""},
        {"M. Jean Dupont|35400 SAINT MALO", 2, {Rule::NotLeftAligned}, "L'adresse doit être alignée à gauche.", ""},
        // France is not named; a foreign country is, last.
        {"M. Jean Dupont|35400 SAINT MALO|France", 0, {Rule::FranceNamed},
         "Une adresse en France ne nomme pas le pays.", "M. Jean Dupont|35400 SAINT MALO"},
        {"M. Jean Dupont|35400 SAINT MALO|FR", 0, {Rule::FranceNamed}, "Une adresse en France ne nomme pas le pays.",
         "M. Jean Dupont|35400 SAINT MALO"},
        {"Herr Müller|Hauptstraße 5, Hof|10115 Berlin|ALLEMAGNE", 0, {}, "", ""},
        {"Herr Müller|ALLEMAGNE|10115 Berlin", 0, {Rule::CountryNotLast}, "Le pays (ALLEMAGNE) s'écrit sur la dernière ligne.", ""},
        {"1|2|3|4|5|6|7|UNITED STATES", 0, {Rule::TooManyLines}, "L'adresse a 8 lignes : 7 au plus.", ""},
        // A CEDEX code is not looked up.
        {"Impots|TSA 12345|75008 PARIS CEDEX 08", 0, {}, "", ""},
        {"Impots|35099 RENNES CEDEX 9", 0, {}, "", ""},
        // Corsica and the overseas collectivités.
        {"M. Santoni|20000 AJACCIO", 0, {}, "", ""},
        {"M. Santoni|20200 AJACCIO", 0, {Rule::TownNotServed}, "AJACCIO n'a pas le code 20200 : ses codes sont 20000, 20090, 20167.", ""},
        {"M. Wamytan|98800 NOUMEA", 0, {}, "", ""},
        {"M. Brin|97133 SAINT BARTHELEMY", 0, {}, "", ""},
        {"Prince|98000 MONACO", 0, {}, "", ""},
        {"", 0, {}, "", ""},
    };
    for (const Case& c : cases) {
        const QString address = block(c.address);
        const AddressCheck::Result r = AddressCheck::check(address, c.alignment, index.get());
        QList<Rule> rules;
        for (const auto& f : r.findings)
            rules << f.rule;
        EXPECT_EQ(rules, c.rules) << c.address;
        EXPECT_EQ((r.findings.isEmpty() ? QString() : r.findings.first().text).toStdString(), c.first) << c.address;
        EXPECT_EQ(r.corrected.toStdString(), (*c.corrected ? block(c.corrected) : address).toStdString()) << c.address;
        // A corrected address has nothing left to correct.
        EXPECT_FALSE(AddressCheck::check(r.corrected, 0, index.get()).canCorrect(r.corrected)) << c.address;
    }
}

TEST(AddressCheck, WithoutThePostalCodeFileOnlyTheWritingIsChecked)
{
    const auto r = AddressCheck::check(block("M. Jean Dupont|35000 saint-malo"), 0, nullptr);
    ASSERT_EQ(r.findings.size(), 1);
    EXPECT_EQ(r.findings.first().rule, Rule::LastLineCase);
    EXPECT_EQ(r.corrected.toStdString(), block("M. Jean Dupont|35000 SAINT MALO").toStdString());
    // A block typed with bare line feeds is read the same.
    EXPECT_EQ(AddressCheck::check(QStringLiteral("A\n35000 RENNES\nFrance"), 0, nullptr).corrected, block("A|35000 RENNES"));
}

TEST(AddressCheck, APostalLineTakesThePlaceOfTheLastOneOrComesAfterIt)
{
    const struct
    {
        const char* block;
        const char* after;
    } cases[] = {
        {"M. Jean Dupont|12 rue de la Paix|35000 Saint-Malo", "M. Jean Dupont|12 rue de la Paix|35400 SAINT MALO"},
        {"M. Jean Dupont|12 rue de la Paix", "M. Jean Dupont|12 rue de la Paix|35400 SAINT MALO"},
        {"M. Jean Dupont|35000|", "M. Jean Dupont|35400 SAINT MALO"},
        {"M. Jean Dupont|BP 35000", "M. Jean Dupont|BP 35000|35400 SAINT MALO"},
        {"", "35400 SAINT MALO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressCheck::withPostalLine(block(c.block), QStringLiteral("35400 SAINT MALO")).toStdString(),
                  block(c.after).toStdString())
            << c.block;
    // A line 5 comes with its code line, and leaves with it.
    const auto index = builtIndex();
    ASSERT_TRUE(index);
    const QString juan = QStringLiteral("JUAN LES PINS\r\n06160 ANTIBES");
    for (const auto& [before, after] : {std::pair{"M. X|12 rue Haute|TOURLAVILLE|50110 CHERBOURG EN COTENTIN",
                                                  "M. X|12 rue Haute|JUAN LES PINS|06160 ANTIBES"},
                                        std::pair{"M. X|12 rue Haute|50110 CHERBOURG EN COTENTIN",
                                                  "M. X|12 rue Haute|JUAN LES PINS|06160 ANTIBES"},
                                        std::pair{"M. X|12 rue Haute", "M. X|12 rue Haute|JUAN LES PINS|06160 ANTIBES"}})
        EXPECT_EQ(AddressCheck::withPostalLine(block(before), juan, index.get()).toStdString(), block(after).toStdString());
}

// La Poste's own lines, each with its line 5, are right as they stand: the
// check finds nothing in any of them and a correction changes none.
TEST(AddressCheck, EveryLineOfLaPostesBaseFollowsTheNormAsItStands)
{
    const auto index = builtIndex();
    ASSERT_TRUE(index);
    const QStringList addresses = laposte::addresses(qEnvironmentVariable("ENVOLO_SOURCE_DIR"));
    ASSERT_EQ(addresses.size(), 39192);
    QStringList flagged;
    int corrected = 0;
    for (const QString& address : addresses) {
        const AddressCheck::Result r = AddressCheck::check(address, 0, index.get());
        corrected += r.corrected != address;
        if (!r.findings.isEmpty())
            flagged << address.section(QStringLiteral("\r\n"), 2) + QStringLiteral(": ") + r.findings.first().text;
    }
    EXPECT_EQ(flagged.size(), 0) << flagged.mid(0, 10).join(u'\n').toStdString();
    EXPECT_EQ(corrected, 0);
}

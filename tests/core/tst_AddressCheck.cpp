#include "core/AddressCheck.h"
#include "core/PostalCodeIndex.h"
#include "common/TestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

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
        // Hyphens and apostrophes in capitals are no fault on their own.
        {"Mme Durand|35400 SAINT-MALO", 0, {}, "", ""},
        // The code of another town, the town known by exactly one code.
        {"M. Jean Dupont|12 rue de la Paix|35000 SAINT MALO", 0, {Rule::TownNotServed},
         "SAINT MALO n'a pas le code 35000 : son code est 35400.", "M. Jean Dupont|12 rue de la Paix|35400 SAINT MALO"},
        // A town of several codes: told, not guessed.
        {"M. Jean Dupont|35400 RENNES", 0, {Rule::TownNotServed},
         "RENNES n'a pas le code 35400 : ses codes sont 35000, 35200, 35700.", ""},
        // A town the file does not know: the code's towns are named.
        {"M. Jean Dupont|35400 TROUVILLE SUR LUNE", 0, {Rule::TownNotServed},
         "Le code 35400 ne dessert pas TROUVILLE SUR LUNE mais SAINT MALO.", ""},
        {"M. Jean Dupont|35999 SAINT MALO", 0, {Rule::UnknownCode}, "Le code postal 35999 n'existe pas.",
         "M. Jean Dupont|35400 SAINT MALO"},
        {"M. Jean Dupont|SAINT MALO", 0, {Rule::NoPostalCode}, "La dernière ligne ne commence pas par un code postal.",
         "M. Jean Dupont|35400 SAINT MALO"},
        // The last lines in capitals without accents or punctuation.
        {"M. Jean Dupont|12, rue de l'Église|35400 Saint-Malo", 0, {Rule::LastLineCase, Rule::Punctuation},
         "La dernière ligne s'écrit en capitales, sans accents.", "M. Jean Dupont|12 RUE DE L EGLISE|35400 SAINT MALO"},
        {"Société Générale|Service courrier|1, place Léon|Bâtiment B.|75009 PARIS", 0, {Rule::Punctuation},
         "La ligne 3 de l'adresse a une ponctuation : aucune sur les trois dernières.",
         "Société Générale|Service courrier|1 PLACE LEON|BATIMENT B|75009 PARIS"},
        // The official name of a commune whose routing name differs.
        {"M. Jean Dupont|94210 SAINT MAUR DES FOSSES", 0, {Rule::RoutingName},
         "Pour le code 94210, la localité s'écrit LA VARENNE ST HILAIRE.", "M. Jean Dupont|94210 LA VARENNE ST HILAIRE"},
        // The article before the name or bracketed after it, alike.
        {"M. Jean Dupont|71570 LA CHAPELLE DE GUINCHAY", 0, {}, "", ""},
        // Lines, their length, the alignment: told, left to the user.
        {"1|2|3|4|5|6|7|35400 SAINT MALO", 0, {Rule::TooManyLines}, "L'adresse a 8 lignes : 6 au plus.", ""},
        {"Monsieur Jean-Baptiste de la Tour du Pin Chambly|35400 SAINT MALO", 0, {Rule::LineTooLong},
         "La ligne 1 de l'adresse a 48 caractères : 38 au plus.", ""},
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
        {"M. Santoni|20200 AJACCIO", 0, {Rule::TownNotServed}, "AJACCIO n'a pas le code 20200 : ses codes sont 20000, 20090, 20129, 20166, 20167.", ""},
        {"M. Wamytan|98800 NOUMEA", 0, {}, "", ""},
        {"M. Brin|97133 SAINT BARTHELEMY", 0, {}, "", ""},
        // A former commune's name for its commune's routing name.
        {"M. Jean Dupont|50110 TOURLAVILLE", 0, {Rule::RoutingName},
         "Pour le code 50110, la localité s'écrit CHERBOURG EN COTENTIN.", "M. Jean Dupont|50110 CHERBOURG EN COTENTIN"},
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
}

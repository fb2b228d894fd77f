/*
 * Maps a country as written, normalized through CsvTitles::normalized, to the order its last
 * address lines follow and to the French name used when it is given by a code. Two tables, each
 * built once on first use, serve the lookups: countries() for the countries with their own order,
 * and otherCountries() for names that are only recognized as foreign. lastLines takes the order
 * from countryOf, joins the non-empty parts of each line and ends with the country line in
 * capitals. For France it returns the single "code town" line with no country line.
 */
#include "core/PostalLayout.h"

#include "core/CsvTitles.h"

#include <QHash>
#include <QSet>

namespace PostalLayout {

namespace {

enum class Order {
    CodeTown,       // "75011 Paris": France and most of Europe, no region
    CodeTownRegion, // "00184 Roma RM"
    CodeTownProvince, // "28014 Madrid (Madrid)"
    TownRegionCode, // "Raleigh NC 27613-3502"
    TownThenCode,   // "London" / "SW1A 1AA"
    Other,          // "code town", the region on a line of its own
};

struct Country
{
    Order order = Order::Other;
    QString frenchName; // written for a country given by its code
};

// Names and codes, normalized (CsvTitles::normalized), as address books
// and people write them.
const QHash<QString, Country>& countries()
{
    // The table is a function-local static, so it is built on the first call and only read
    // afterwards.
    static const QHash<QString, Country> table = [] {
        QHash<QString, Country> t;
        auto add = [&t](Order order, const QString& french, const QStringList& names) {
            for (const QString& n : names)
                t.insert(n, {order, french});
        };
        add(Order::CodeTown, "France", {"france", "fr", "fra", "republique francaise"});
        add(Order::TownRegionCode, "États-Unis",
            {"us", "usa", "u s a", "u s", "united states", "united states of america", "etats unis",
             "etats unis d amerique"});
        add(Order::TownRegionCode, "Canada", {"ca", "can", "canada"});
        add(Order::TownRegionCode, "Australie", {"au", "aus", "australia", "australie"});
        add(Order::TownThenCode, "Royaume-Uni",
            {"gb", "gbr", "uk", "united kingdom", "royaume uni", "great britain", "grande bretagne", "england",
             "angleterre", "scotland", "ecosse", "wales", "pays de galles", "northern ireland",
             "irlande du nord"});
        add(Order::CodeTown, "Allemagne", {"de", "deu", "germany", "allemagne", "deutschland"});
        add(Order::CodeTown, "Belgique", {"be", "bel", "belgium", "belgique", "belgie", "belgien"});
        add(Order::CodeTown, "Suisse", {"ch", "che", "switzerland", "suisse", "schweiz", "svizzera"});
        add(Order::CodeTown, "Pays-Bas", {"nl", "nld", "netherlands", "the netherlands", "pays bas", "nederland",
                                          "holland", "hollande"});
        add(Order::CodeTown, "Autriche", {"at", "aut", "austria", "autriche", "osterreich"});
        add(Order::CodeTown, "Luxembourg", {"lu", "lux", "luxembourg", "luxemburg"});
        add(Order::CodeTownRegion, "Italie", {"it", "ita", "italy", "italie", "italia"});
        add(Order::CodeTownProvince, "Espagne", {"es", "esp", "spain", "espagne", "espana"});
        return t;
    }();
    return table;
}

Country countryOf(const QString& name)
{
    // A name missing from the table gets a default Country, Order::Other with an empty frenchName,
    // which the callers read as "not a listed country".
    return countries().value(CsvTitles::normalized(name));
}

QString joined(const QStringList& words)
{
    // Empty parts are dropped before joining, so a missing code or region leaves no double or
    // trailing space: joined({"", "Paris"}) gives "Paris".
    QStringList kept = words;
    kept.removeAll(QString());
    return kept.join(QLatin1Char(' '));
}

// Countries users write to besides those with their own order, by their
// French and English names (normalized).
const QSet<QString>& otherCountries()
{
    static const QSet<QString> names = {
        "portugal", "irlande", "ireland", "pologne", "poland", "grece", "greece", "suede", "sweden", "danemark",
        "denmark", "norvege", "norway", "finlande", "finland", "islande", "iceland", "maroc", "morocco",
        "algerie", "algeria", "tunisie", "tunisia", "senegal", "cote d ivoire", "ivory coast", "cameroun",
        "cameroon", "madagascar", "monaco", "andorre", "andorra", "japon", "japan", "chine", "china", "bresil",
        "brazil", "mexique", "mexico", "argentine", "argentina", "inde", "india", "russie", "russia", "turquie",
        "turkey", "israel", "liban", "lebanon", "republique tcheque", "czech republic", "tchequie", "czechia",
        "hongrie", "hungary", "roumanie", "romania", "bulgarie", "bulgaria", "croatie", "croatia", "slovenie",
        "slovenia", "slovaquie", "slovakia", "nouvelle zelande", "new zealand", "afrique du sud", "south africa",
        "liechtenstein", "malte", "malta", "chypre", "cyprus", "estonie", "estonia", "lettonie", "latvia",
        "lituanie", "lithuania", "ukraine", "serbie", "serbia", "egypte", "egypt", "coree du sud", "south korea",
        "vietnam", "viet nam", "thailande", "thailand", "singapour", "singapore", "chili", "chile", "perou",
        "peru", "colombie", "colombia", "haiti", "benin", "mali", "burkina faso", "niger", "gabon", "congo",
        "togo", "guinee", "guinea", "maurice", "mauritius"};
    return names;
}

} // namespace

bool isForeignCountryLine(const QString& line)
{
    const QString name = CsvTitles::normalized(line);
    // Names from the second table count as foreign at once, whatever their length.
    if (otherCountries().contains(name))
        return true;
    const Country c = countryOf(line);
    // A listed name counts only when it is not France and is longer than three letters, or is
    // "usa" or "uk". So "Germany" and "USA" are foreign lines, while "DE" and "GBR" are not.
    return !c.frenchName.isEmpty() && c.frenchName != QLatin1String("France")
           && (name.size() > 3 || name == QLatin1String("usa") || name == QLatin1String("uk"));
}

bool isFranceLine(const QString& line)
{
    // Unlike isFrance, an empty line is not France here, because a blank line names no country.
    return !CsvTitles::normalized(line).isEmpty() && countryOf(line).frenchName == QLatin1String("France");
}

bool isFrance(const QString& country)
{
    // An empty country counts as France, so an address with no country is laid out the French way.
    return CsvTitles::normalized(country).isEmpty() || countryOf(country).frenchName == QLatin1String("France");
}

QStringList lastLines(const QString& postalCode, const QString& town, const QString& region, const QString& country)
{
    const QString code = postalCode.simplified(), place = town.simplified(), area = region.simplified();
    // A letter posted in France to France needs no country line, so one line is returned and the
    // country is never appended.
    if (isFrance(country))
        return {joined({code, place})};
    const Country c = countryOf(country);
    QStringList lines;
    switch (c.order) {
    case Order::CodeTown:
        lines << joined({code, place});
        break;
    case Order::CodeTownRegion:
        lines << joined({code, place, area});
        break;
    case Order::CodeTownProvince:
        // The province is bracketed only when it is given and differs from the town once
        // normalized. Town "Madrid" with region "Madrid" gives "28014 Madrid"; an empty region
        // adds nothing.
        lines << joined({code, place,
                         area.isEmpty() || CsvTitles::normalized(area) == CsvTitles::normalized(place)
                             ? QString()
                             : QStringLiteral("(%1)").arg(area)});
        break;
    case Order::TownRegionCode:
        lines << joined({place, area, code});
        break;
    case Order::TownThenCode:
        // Town and code go on two separate lines; either one left empty is removed below.
        lines << place << code;
        break;
    case Order::Other:
        // The region gets its own line after "code town".
        lines << joined({code, place}) << area;
        break;
    }
    // A listed country written in at most two characters, such as "de", is replaced by its French
    // name; anything else is written as typed. Both are put in capitals: "de" gives "ALLEMAGNE",
    // "Germany" gives "GERMANY".
    const bool byCode = CsvTitles::normalized(country).size() <= 2 && !c.frenchName.isEmpty();
    lines << (byCode ? c.frenchName : country.simplified()).toUpper();
    // Removes lines left empty, such as a missing region line or a town-only line with no code.
    lines.removeAll(QString());
    return lines;
}

} // namespace PostalLayout

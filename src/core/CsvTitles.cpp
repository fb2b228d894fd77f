/*
 * Maps a column title to a role, an address group and a line order. The title is normalized, then
 * looked up in fixed sets of names. Whole-title matches for person, company and address-part names
 * come first. Only after that is a group removed, either an "address N" prefix or business, home
 * or other words anywhere in the title. A single trailing digit is then taken as the line order,
 * and what remains is matched again. Anything left unmatched gives Role::None.
 */
#include "core/CsvTitles.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace CsvTitles {

namespace {

struct Names
{
    Role role;
    QSet<QString> names; // normalized
};

// Names of a person or a company: these columns belong to no address.
const QList<Names>& personNames()
{
    static const QList<Names> names = {
        {Role::Honorific, {"title", "titre", "civilite", "name prefix", "prefix", "prefixe", "anrede"}},
        {Role::FullName, {"name", "full name", "display name", "nom complet", "nom et prenom", "nom prenom",
                          "prenom nom", "destinataire", "nom a afficher"}},
        {Role::FirstName, {"first name", "firstname", "given name", "prenom", "vorname"}},
        {Role::MiddleName, {"middle name", "additional name", "deuxieme prenom", "autres prenoms",
                            "weitere vornamen"}},
        {Role::LastName, {"last name", "lastname", "family name", "surname", "nom", "nom de famille", "nachname"}},
        {Role::Suffix, {"suffix", "name suffix", "suffixe"}},
        {Role::Company, {"company", "company name", "organization", "organisation", "organization name",
                         "organization 1 name", "societe", "entreprise", "raison sociale", "firma"}},
    };
    return names;
}

// What is left of an address column's title once its group and its number
// are taken away.
const QList<Names>& addressParts()
{
    static const QList<Names> names = {
        {Role::Extended, {"extended address", "complement", "complement d adresse", "complement adresse",
                          "batiment", "residence"}},
        {Role::Formatted, {"formatted", "formatted address", "address formatted", "adresse formatee"}},
        {Role::Street, {"street", "street address", "address", "address line", "adresse", "adresse ligne", "rue",
                        "voie", "numero et rue", "straße", "strasse"}},
        {Role::Hamlet, {"lieu dit"}},
        {Role::PoBox, {"po box", "p o box", "pobox", "address po box", "boite postale", "bp", "b p", "postfach"}},
        {Role::PostalCode, {"postal code", "code postal", "zip", "zip code", "zipcode", "postcode", "post code", "cp",
                            "postleitzahl", "plz"}},
        {Role::City, {"city", "town", "ville", "commune", "localite", "locality", "ort"}},
        {Role::PostTown, {"bureau distributeur", "libelle d acheminement", "acheminement"}},
        {Role::Cedex, {"cedex"}},
        {Role::Region, {"region", "state", "province", "departement", "dep region", "state province",
                        "bundesland kanton", "bundesland", "kanton"}},
    };
    return names;
}

const QList<QPair<QString, QStringList>>& groupWords()
{
    // The order of the groups matters. Every listed word is removed, but the group kept is the
    // first one whose word was found, so a title with both business and home words is business.
    static const QList<QPair<QString, QStringList>> words = {
        {"business", {"business", "work", "bureau", "professionnel", "professionnelle", "geschaftlich"}},
        {"home", {"home", "domicile", "personnel", "personnelle", "privat", "prive", "privee"}},
        // "Weiteres/r Land/Region"
        {"other", {"other", "autre", "weitere", "weiterer", "weiteres", "r"}},
    };
    return words;
}

} // namespace

QString normalized(const QString& title)
{
    // Decomposition splits an accented letter into its base letter and a non-spacing mark, and the
    // loop drops the mark, so "é" becomes "e".
    const QString decomposed = title.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Punctuation and spaces alike become a space; simplified() then collapses each run of
        // spaces and trims both ends.
        out += c.isLetterOrNumber() ? c.toLower() : QChar(QLatin1Char(' '));
    }
    return out.simplified();
}

Meaning meaning(const QString& title)
{
    QString rest = normalized(title);
    if (rest.isEmpty())
        return {};
    for (const Names& n : personNames())
        if (n.names.contains(rest))
            return {n.role, QString(), 1};

    // Whole titles first: "Bureau distributeur" is no business address.
    for (const Names& n : addressParts())
        if (n.names.contains(rest))
            return {n.role, QString(), 1, rest == QLatin1String("address") || rest == QLatin1String("adresse")};

    Meaning m;
    // "Address 1 - City": the contact's first address.
    static const QRegularExpression numbered(QStringLiteral("^(?:address|adresse) (\\d+) (.+)$"));
    // "Address 1 - City" normalizes to "address 1 city", which gives group "1" and rest "city".
    if (const auto match = numbered.match(rest); match.hasMatch()) {
        m.group = match.captured(1);
        rest = match.captured(2);
    } else {
        QStringList words = rest.split(QLatin1Char(' '));
        for (const auto& [group, names] : groupWords()) {
            const auto before = words.size();
            // For "Weiteres/r Land/Region", the normalized words are "weiteres r land region".
            // Both "weiteres" and "r" are removed, which leaves "land region" for the country
            // check.
            words.removeIf([&names](const QString& w) { return names.contains(w); });
            if (words.size() != before && m.group.isEmpty())
                m.group = group;
        }
        rest = words.join(QLatin1Char(' '));
    }
    // "Street 2", "Adresse ligne 2"
    static const QRegularExpression numberAtEnd(QStringLiteral("^(.+) (\\d)$"));
    // Only one digit is taken. "street 2" gives order 2 and rest "street", while "street 12" keeps
    // its digits and matches no part.
    if (const auto match = numberAtEnd.match(rest); match.hasMatch()) {
        m.order = match.captured(2).toInt();
        rest = match.captured(1);
    }
    const QStringList words = rest.split(QLatin1Char(' '));
    // A country is found by any single word of the rest. For example, "Pays/Région (bureau)" loses
    // "bureau" as a business group and leaves "pays region", which counts as a country.
    if (words.contains(QLatin1String("country")) || words.contains(QLatin1String("pays"))
        || words.contains(QLatin1String("land"))) {
        m.role = Role::Country;
        return m;
    }
    for (const Names& n : addressParts())
        if (n.names.contains(rest)) {
            m.role = n.role;
            // addressWord is set only when the rest is exactly "address" or "adresse" once the
            // group is gone, as with "home address".
            m.addressWord = rest == QLatin1String("address") || rest == QLatin1String("adresse");
            return m;
        }
    return {};
}

bool isKnown(const QString& title)
{
    return meaning(title).role != Role::None;
}

} // namespace CsvTitles

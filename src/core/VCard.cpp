/*
 * Turns a parsed contact card into envelope text. postalAddress picks the address and displayName
 * the name line. addressText checks that the address is postal, builds its lines through
 * PostalLayout and SeriesRecipient, and puts the name and organisation above them. A structured
 * address is judged by its parts; one given only as a label is judged by
 * SeriesRecipient::looksPostal.
 */
#include "core/VCard.h"

#include "core/PostalLayout.h"
#include "core/SeriesRecipient.h"

#include <algorithm>

namespace {

// This is the order of an ADR value's components, so each enumerator is its index into parts.
enum Part { PoBox, Extended, Street, Locality, Region, PostalCode, Country };

QString part(const VCard::Address& address, Part p)
{
    // A card with fewer components gives an empty part instead of reading out of range.
    return p < address.parts.size() ? address.parts.at(p).trimmed() : QString();
}

} // namespace

const VCard::Address* VCard::postalAddress() const
{
    // The lowest rank; the first of equals.
    const auto best = std::min_element(addresses.begin(), addresses.end(),
                                       [](const Address& a, const Address& b) { return a.rank < b.rank; });
    // For an empty list, min_element returns end, hence nullptr.
    return best == addresses.end() ? nullptr : &*best;
}

QString VCard::displayName() const
{
    if (!formattedName.trimmed().isEmpty())
        return formattedName.simplified();
    // N is family; given; additional; prefixes; suffixes.
    QStringList words;
    // These indices reorder N; for example, N:Dupont;Jean;;M.; gives "M. Jean Dupont".
    for (const int i : {3, 1, 2, 0, 4})
        if (i < name.size())
            words << name.at(i).simplified();
    // Empty components go, so missing parts leave no doubled spaces.
    words.removeAll(QString());
    return words.join(QLatin1Char(' '));
}

QString VCard::addressText() const
{
    const Address* address = postalAddress();
    if (!address)
        return QString();
    // structured is true when any component has text; otherwise only the label is left to judge.
    const bool structured = std::any_of(address->parts.begin(), address->parts.end(),
                                        [](const QString& p) { return !p.trimmed().isEmpty(); });
    // A country alone, or a town alone, is no postal address: it needs a
    // locality with a postal code or a street.
    const bool postalParts = !part(*address, Locality).isEmpty()
                             && !(part(*address, PostalCode) + part(*address, Street) + part(*address, PoBox)
                                  + part(*address, Extended))
                                     .isEmpty();
    // For example, locality Paris with postal code 75001 passes, but Paris alone returns empty.
    if (structured ? !postalParts : !SeriesRecipient::looksPostal(address->label))
        return QString();
    const QString postal =
        structured ? SeriesRecipient::addressText(
                         QStringList{part(*address, Extended), part(*address, Street), part(*address, PoBox)}
                         << PostalLayout::lastLines(part(*address, PostalCode), part(*address, Locality),
                                                    part(*address, Region), part(*address, Country)))
                   : SeriesRecipient::addressText({address->label});
    QStringList lines;
    const QString person = displayName();
    // A company's card names the company twice.
    if (organisation.isEmpty() || person != organisation.first().simplified())
        lines << person;
    // The organisation, then each of its units, comes between the name and the address.
    lines << organisation << postal;
    return SeriesRecipient::addressText(lines);
}

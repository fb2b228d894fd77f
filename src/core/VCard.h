#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a contact card of a vCard file gives an envelope: the name, the
// organisation and the postal addresses.
struct VCard
{
    struct Address
    {
        // Post-office box, extended address, street, locality, region,
        // postal code, country; each may hold line breaks.
        QStringList parts;
        QString label;   // the address as one formatted text, when the card gives one
        int rank = 100;  // 1 for the preferred address; lower comes first
    };

    int line = 0;   // the source line of its BEGIN:VCARD
    int number = 0; // its place in the file, from 1
    QString formattedName; // FN
    QStringList name;      // N: family, given, additional, prefixes, suffixes
    QStringList organisation; // ORG: the organisation, then its units
    QList<Address> addresses; // ADR, and LABEL where a card has no ADR

    // The address to print: the preferred one, else the first. nullptr when
    // the card has none.
    const Address* postalAddress() const;
    // The name as printed: FN, else N as "prefix given additional family
    // suffix".
    QString displayName() const;
    // The envelope's text (SeriesRecipient::addressText): the name, each
    // organisation line, then the address; empty when the card has no
    // postal address.
    QString addressText() const;
};

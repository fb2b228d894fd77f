#pragma once

#include "core/SourceError.h"

#include <QList>
#include <QString>
#include <QStringList>

// One envelope of a series: the recipient's address, and where it came from
// so that a message can point the user to it.
struct SeriesRecipient
{
    QString text;   // the address, lines separated by CR LF
    QString origin; // "ligne 12", "fiche 3 (ligne 40)", the address book's name
    int line = 0;   // the line of the source it starts on; 0 when it has none

    // An address from its lines: each may hold line breaks of its own (a
    // street on two lines); every line is trimmed and empty ones left out.
    // A last line that names France ("France", "FR") goes too: a letter posted in France
    // names only a foreign country.
    static QString addressText(const QStringList& lines);

    // Whether lines with no known meaning make a postal address: a name and
    // something more, with a digit after the name (a postal code, a street
    // number); "Jean Dupont / Acme" is no address.
    static bool looksPostal(const QString& text);

    // What to tell of the entries left out for having no postal address
    // ("ligne 4 (Jean Dupont)"): "2 entrées sans adresse postale laissées
    // de côté : ligne 4 (Jean Dupont), ligne 9 (Acme)", the first ten named;
    // empty when there are none.
    static QString skippedNote(const QStringList& entries);
    // How an entry is named there: where it is, and its first line if any.
    static QString entryName(const QString& where, const QString& text);

    // Beyond what any real address file holds: a source past one of these
    // is refused at its line before it costs time and memory, and a series
    // is never printed in part.
    static constexpr int MaxFieldLength = 1000; // characters of one field or value
    static constexpr int MaxAddressLines = 30;
    static constexpr int MaxRecipients = 50000; // envelopes in one series

    // The first recipient whose address has more than MaxAddressLines lines,
    // or the one past MaxRecipients counting those already there.
    static SourceError checkLimits(const QList<SeriesRecipient>& recipients, qsizetype alreadyThere = 0);
};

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
    // A last line that names France goes too: a letter posted in France
    // names only a foreign country.
    static QString addressText(const QStringList& lines);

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

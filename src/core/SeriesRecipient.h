#pragma once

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
};

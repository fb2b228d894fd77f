#pragma once

#include "core/SeriesRecipient.h"
#include "core/SourceError.h"
#include "core/VCard.h"

#include <QByteArray>
#include <QList>

// Reads the contact cards of a vCard file, versions 2.1, 3.0 and 4.0 as
// address books and phones export them: folded lines, quoted-printable
// values (with their soft line breaks), a character set per value or the
// file's own (UTF-8, else Windows-1252), escaped separators and line breaks,
// grouped properties ("item1.ADR"). Only what an envelope needs is kept;
// anything else (photos, telephone numbers, unknown properties) is passed
// over.
namespace VCardReader {

struct Result
{
    QList<VCard> cards;
    SourceError error; // the first fault; there are then no cards
    bool ok() const { return !error.isError(); }
};

Result read(const QByteArray& bytes);

// One recipient per card with a postal address; the cards without one are
// named in skipped ("fiche 3 (Jean Dupont)").
QList<SeriesRecipient> recipients(const QList<VCard>& cards, QStringList* skipped = nullptr);

} // namespace VCardReader

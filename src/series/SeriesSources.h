#pragma once

#include "core/SeriesRecipient.h"

#include <QList>
#include <QString>

class EnvoloSettings;
class QWidget;

// Addresses for a series from the files address books export: each command
// asks for the file, reads it as untrusted, and tells the user (owner's
// message box) what went wrong, naming the file and the line.
namespace SeriesSources {

struct Added
{
    QList<SeriesRecipient> recipients;
    int skipped = 0; // entries without a postal address, passed over
    bool chosen = false; // false: the user cancelled, or the file could not be read (told)
    QString path;        // the file read
};

// Asks for a CSV or a vCard file (the dialog offers that kind first), then
// reads it as fromFile does.
Added fromCsv(EnvoloSettings& settings, QWidget* owner);
Added fromVCard(EnvoloSettings& settings, QWidget* owner);
// A file read for what it is (by its extension, else its first line): a
// vCard file gives each card with a postal address; a CSV file has its
// columns mapped to address lines by the user (the mapping kept for the
// next file like it).
Added fromFile(const QString& path, EnvoloSettings& settings, QWidget* owner);

} // namespace SeriesSources

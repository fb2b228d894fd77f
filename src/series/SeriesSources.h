#pragma once

#include "core/SeriesRecipient.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class EnvoloSettings;
class QWidget;

// Addresses for a series from the files address books export: each command
// asks for the file, reads it as untrusted, and tells the user (owner's
// message box) what went wrong, naming the file and the line.
namespace SeriesSources {

struct Added
{
    QList<SeriesRecipient> recipients;
    QStringList skipped; // entries without a postal address, passed over ("ligne 4 (Jean Dupont)")
    bool chosen = false; // false: the user cancelled, or the file could not be read (told)
    QString path;        // the file read
};

// Runs a piece of work away from the window's thread while the window shows
// it is busy; false when the user cancelled it (its result is then dropped).
// Without one, the work runs there and then.
using Aside = std::function<bool(const std::function<void()>& work)>;

// Asks for a CSV or a vCard file (the dialog offers that kind first), then
// reads it as fromFile does.
Added fromCsv(EnvoloSettings& settings, QWidget* owner, const Aside& aside = {});
Added fromVCard(EnvoloSettings& settings, QWidget* owner, const Aside& aside = {});
// A file read for what it is (by its extension, else its first line): a
// vCard file gives each card with a postal address; a CSV file has its
// columns mapped to address lines by the user (the mapping kept for the
// next file like it). The file is read and decoded aside.
Added fromFile(const QString& path, EnvoloSettings& settings, QWidget* owner, const Aside& aside = {});

} // namespace SeriesSources

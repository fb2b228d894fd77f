/*
 * Turns a picked or given file into addresses for a series. fromCsv and fromVCard only ask for a
 * path and hand it to fromFile. fromFile reads and decodes the file in a work function, run
 * through the caller's Aside or directly, into a shared Read; back on the calling side it reports
 * a load failure, then passes the decoded result to vCardOf or csvOf, which report decode errors
 * and end in checked, dropping the whole file when its recipients exceed SeriesRecipient's limits.
 * Each failure is told in a message box and yields an Added with no recipients and chosen false.
 */
#include "series/SeriesSources.h"

#include "core/CsvMapping.h"
#include "core/CsvReader.h"
#include "core/EnvoloSettings.h"
#include "core/SeriesSource.h"
#include "core/VCardReader.h"
#include "series/cCsvColumns.h"
#include "system/widgets/OpenFileDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace SeriesSources {

namespace {

QString startFolder()
{
    // Falls back to the home folder when the platform gives no documents folder or it is not a
    // folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString ask(const QString& title, const QString& filter, QWidget* owner)
{
    // "All files" is offered too, since fromFile goes by the file's content rather than by which
    // command asked.
    return OpenFileDialog::getOpenFileName(owner, title, startFolder(),
                                           filter + QStringLiteral(";;Tous les fichiers (*)"));
}

void tellFault(const QString& path, const SourceError& error, QWidget* owner)
{
    SystemMessageBox::show(owner, QStringLiteral("Le fichier « %1 » n'a pas pu être lu : %2.")
                                      .arg(QDir::toNativeSeparators(path), error.text()));
}

// The file's addresses, or none when one is past what an address file holds.
Added checked(const QString& path, Added added, QWidget* owner)
{
    if (const SourceError e = SeriesRecipient::checkLimits(added.recipients); e.isError()) {
        tellFault(path, e, owner);
        return {};
    }
    return added;
}

Added csvOf(const QString& path, CsvReader::Result& read, EnvoloSettings& settings, QWidget* owner)
{
    if (!read.ok()) {
        tellFault(path, read.error, owner);
        return {};
    }
    CsvTable& table = read.table;
    // A remembered mapping for a table like this one is preferred, else a guess; either way the
    // user sees the dialog, which may also change table.hasTitles.
    CsvMapping mapping = CsvMapping::remembered(settings, table).value_or(CsvMapping::guess(table));
    if (!cCsvColumns::ask(table, mapping, owner))
        return {};
    // An empty mapping puts no column on any line.
    if (mapping.isEmpty()) {
        SystemMessageBox::show(owner, QStringLiteral("Aucune colonne n'a été choisie pour l'adresse : "
                                                     "aucune adresse n'a été ajoutée."));
        return {};
    }
    // The addresses are added all the same; the choice is only not offered again.
    if (const auto error = mapping.remember(settings, table); error != EnvoloSettings::Error::None)
        SystemMessageBox::show(owner, settings.seriesColumnsNotSavedMessage(error));
    Added added;
    // chosen is true even when the file yields no address.
    added.chosen = true;
    // recipients() fills skipped with the entries it passed over.
    added.recipients = mapping.recipients(table, &added.skipped);
    return checked(path, std::move(added), owner);
}

Added vCardOf(const QString& path, const VCardReader::Result& read, QWidget* owner)
{
    if (!read.ok()) {
        tellFault(path, read.error, owner);
        return {};
    }
    Added added;
    added.chosen = true;
    added.recipients = VCardReader::recipients(read.cards, &added.skipped);
    return checked(path, std::move(added), owner);
}

// A file as read and decoded, away from the window.
struct Read
{
    QString loadError;
    SeriesSource::Kind kind = SeriesSource::Kind::Csv;
    CsvReader::Result csv;
    VCardReader::Result vCard;
};

} // namespace

Added fromCsv(EnvoloSettings& settings, QWidget* owner, const Aside& aside)
{
    const QString path = ask(QStringLiteral("Ouvrir un fichier CSV"), QStringLiteral("Fichiers CSV (*.csv *.txt)"), owner);
    return path.isEmpty() ? Added{} : fromFile(path, settings, owner, aside);
}

Added fromVCard(EnvoloSettings& settings, QWidget* owner, const Aside& aside)
{
    const QString path = ask(QStringLiteral("Ouvrir un fichier vCard"), QStringLiteral("Fiches vCard (*.vcf *.vcard)"), owner);
    return path.isEmpty() ? Added{} : fromFile(path, settings, owner, aside);
}

Added fromFile(const QString& path, EnvoloSettings& settings, QWidget* owner, const Aside& aside)
{
    // Shared with the work: a cancelled read ends on its own, after the window has moved on.
    const auto read = std::make_shared<Read>();
    // The work holds path by value and read by shared pointer, so it refers to nothing on this
    // call's stack if it outlives the call.
    const auto work = [read, path] {
        const SeriesSource::Loaded loaded = SeriesSource::readFile(path);
        if (!loaded.ok()) {
            read->loadError = loaded.error;
            return;
        }
        // A vCard file picked in the CSV dialog (or the other way round) is
        // read for what it is.
        read->kind = SeriesSource::kindOf(loaded.bytes);
        if (read->kind == SeriesSource::Kind::VCard)
            read->vCard = VCardReader::read(loaded.bytes);
        else
            read->csv = CsvReader::read(loaded.bytes);
    };
    // Without an Aside the work runs here; with one, false means cancelled and whatever the work
    // wrote is ignored.
    if (!aside) {
        work();
    } else if (!aside(work)) {
        SystemMessageBox::show(owner, QStringLiteral("Lecture annulée : aucune adresse n'a été ajoutée."));
        return {};
    }
    // A load failure is reported before any decode result is looked at.
    if (!read->loadError.isEmpty()) {
        SystemMessageBox::show(owner, QStringLiteral("Ce fichier n'a pas pu être ouvert : %1.").arg(read->loadError));
        return {};
    }
    // The kind found in the bytes decides; settings are used only for a CSV file.
    Added added = read->kind == SeriesSource::Kind::VCard ? vCardOf(path, read->vCard, owner)
                                                          : csvOf(path, read->csv, settings, owner);
    // The path is set even when the result is empty.
    added.path = path;
    return added;
}

} // namespace SeriesSources

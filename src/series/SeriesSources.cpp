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

namespace SeriesSources {

namespace {

QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString ask(const QString& title, const QString& filter, QWidget* owner)
{
    return OpenFileDialog::getOpenFileName(owner, title, startFolder(),
                                           filter + QStringLiteral(";;Tous les fichiers (*)"));
}

void tellFault(const QString& path, const SourceError& error, QWidget* owner)
{
    SystemMessageBox::show(owner, QStringLiteral("Le fichier « %1 » n'a pas pu être lu : %2.")
                                      .arg(QDir::toNativeSeparators(path), error.text()));
}

Added csvOf(const QString& path, const QByteArray& bytes, EnvoloSettings& settings, QWidget* owner)
{
    CsvReader::Result read = CsvReader::read(bytes);
    if (!read.ok()) {
        tellFault(path, read.error, owner);
        return {};
    }
    CsvTable& table = read.table;
    CsvMapping mapping = CsvMapping::remembered(settings, table).value_or(CsvMapping::guess(table));
    if (!cCsvColumns::ask(table, mapping, owner))
        return {};
    if (mapping.isEmpty()) {
        SystemMessageBox::show(owner, QStringLiteral("Aucune colonne n'a été choisie pour l'adresse : "
                                                     "aucune adresse n'a été ajoutée."));
        return {};
    }
    // The addresses are added all the same; the choice is only not offered again.
    if (const auto error = mapping.remember(settings, table); error != EnvoloSettings::Error::None)
        SystemMessageBox::show(owner, settings.seriesColumnsNotSavedMessage(error));
    Added added;
    added.chosen = true;
    added.recipients = mapping.recipients(table, &added.skipped);
    return added;
}

Added vCardOf(const QString& path, const QByteArray& bytes, QWidget* owner)
{
    const VCardReader::Result read = VCardReader::read(bytes);
    if (!read.ok()) {
        tellFault(path, read.error, owner);
        return {};
    }
    Added added;
    added.chosen = true;
    added.recipients = VCardReader::recipients(read.cards, &added.skipped);
    return added;
}

} // namespace

Added fromCsv(EnvoloSettings& settings, QWidget* owner)
{
    const QString path = ask(QStringLiteral("Ouvrir un fichier CSV"), QStringLiteral("Fichiers CSV (*.csv *.txt)"), owner);
    return path.isEmpty() ? Added{} : fromFile(path, settings, owner);
}

Added fromVCard(EnvoloSettings& settings, QWidget* owner)
{
    const QString path = ask(QStringLiteral("Ouvrir un fichier vCard"), QStringLiteral("Fiches vCard (*.vcf *.vcard)"), owner);
    return path.isEmpty() ? Added{} : fromFile(path, settings, owner);
}

Added fromFile(const QString& path, EnvoloSettings& settings, QWidget* owner)
{
    SeriesSource::Loaded loaded = SeriesSource::readFile(path);
    if (!loaded.ok()) {
        SystemMessageBox::show(owner, QStringLiteral("Ce fichier n'a pas pu être ouvert : %1.").arg(loaded.error));
        return {};
    }
    // A vCard file picked in the CSV dialog (or the other way round) is read
    // for what it is.
    Added added = SeriesSource::kindOf(path, loaded.bytes) == SeriesSource::Kind::VCard
                      ? vCardOf(path, loaded.bytes, owner)
                      : csvOf(path, loaded.bytes, settings, owner);
    added.path = path;
    return added;
}

} // namespace SeriesSources

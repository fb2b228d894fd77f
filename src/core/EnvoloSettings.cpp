#include "core/EnvoloSettings.h"

#include "core/FileLocations.h"
#include "core/SettingsText.h"
#include "platform/CINIFile.h"

#include <QDir>

namespace {

const QString kDefaut = QStringLiteral("Défaut");
const QString kTexte = QStringLiteral("Texte");
const QString kDossierPdf = QStringLiteral("DossierPDF");
const QString kApercu = QStringLiteral("Aperçu");
const QString kSerie = QStringLiteral("Série");

QString reasonText(EnvoloSettings::Error error)
{
    using E = EnvoloSettings::Error;
    switch (error) {
    case E::None:
        break;
    case E::NotRegularFile:
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    case E::TooLarge:
        return QStringLiteral("le fichier est trop grand ou endommagé");
    case E::Unreadable:
        return QStringLiteral("le fichier ne peut pas être lu");
    case E::ReadOnlyFile:
        return QStringLiteral("le fichier est en lecture seule");
    case E::FolderNotWritable:
        return QStringLiteral("le dossier n'est pas accessible en écriture");
    case E::DiskFull:
        return QStringLiteral("le disque est plein");
    case E::Busy:
        return QStringLiteral("le fichier est utilisé par un autre programme");
    case E::WriteFailed:
        break;
    }
    return QStringLiteral("une erreur d'écriture s'est produite");
}

} // namespace

const QString EnvoloSettings::FileName = QStringLiteral("Envolo.ini");

EnvoloSettings::EnvoloSettings(const FileLocations& locations) : m_path(locations.settingsFile())
{
    profile::removeStaleTemporaries(m_path);
}

QString EnvoloSettings::value(const QString& section, const QString& key) const
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(section);
    return ini.Value(key);
}

QString EnvoloSettings::sectionOf(BlockRole role)
{
    return role == BlockRole::Recipient ? QStringLiteral("Destinataire") : QStringLiteral("Expéditeur");
}

QString EnvoloSettings::printer() const
{
    return value(kDefaut, QStringLiteral("Imprimante"));
}

QString EnvoloSettings::paperBin() const
{
    return value(kDefaut, QStringLiteral("PaperBin"));
}

EnvoloSettings::Error EnvoloSettings::setPrinterAndBin(const QString& printer, const QString& paperBin)
{
    CINIFile ini;
    ini.setFile(m_path);
    return ini.setValues({{kDefaut, QStringLiteral("Imprimante"), printer}, {kDefaut, QStringLiteral("PaperBin"), paperBin}});
}

QString EnvoloSettings::envelope() const
{
    return value(kDefaut, QStringLiteral("Enveloppe"));
}

QString EnvoloSettings::databasePassword() const
{
    const QString password = value(kDefaut, QStringLiteral("MotDePasse"));
    return password.isEmpty() ? QStringLiteral("730415 Rimbo") : password;
}

QString EnvoloSettings::pdfFolder() const
{
    return SettingsText::unescapeText(value(kDefaut, kDossierPdf));
}

EnvoloSettings::Error EnvoloSettings::setPdfFolder(const QString& folder)
{
    CINIFile ini;
    ini.setFile(m_path);
    return ini.setValues({{kDefaut, kDossierPdf, SettingsText::escapeText(folder)}});
}

EnvoloSettings::BlockKeys EnvoloSettings::block(BlockRole role) const
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(sectionOf(role));
    return BlockKeys{ini.Value(QStringLiteral("Alignement")), ini.Value(QStringLiteral("FontName")),
                     ini.Value(QStringLiteral("FontSize")), ini.Value(QStringLiteral("FontBold")),
                     ini.Value(QStringLiteral("FontItalique"))};
}

QString EnvoloSettings::senderText() const
{
    return SettingsText::unescapeText(value(sectionOf(BlockRole::Sender), kTexte));
}

EnvoloSettings::Error EnvoloSettings::saveFormatAndBlocks(int envelope, const TextBlock& recipient,
                                                          const TextBlock& sender)
{
    QList<CINIFile::Write> writes{{kDefaut, QStringLiteral("Enveloppe"), envelope}};
    for (const BlockRole role : {BlockRole::Recipient, BlockRole::Sender}) {
        const TextBlock& block = role == BlockRole::Recipient ? recipient : sender;
        const QString section = sectionOf(role);
        writes.append({section, QStringLiteral("Alignement"), static_cast<int>(block.Alignment)});
        writes.append({section, QStringLiteral("FontName"), block.FontName});
        writes.append({section, QStringLiteral("FontSize"), block.FontSize});
        writes.append({section, QStringLiteral("FontBold"), block.FontBold});
        writes.append({section, QStringLiteral("FontItalique"), block.FontItalic});
    }
    // A text goes in as a string, so that setValue writes it as it stands.
    writes.append({sectionOf(BlockRole::Sender), kTexte, SettingsText::escapeText(sender.Text)});
    CINIFile ini;
    ini.setFile(m_path);
    return ini.setValues(writes);
}

QString EnvoloSettings::previewWidth() const
{
    return value(kApercu, QStringLiteral("Width"));
}

QString EnvoloSettings::previewHeight() const
{
    return value(kApercu, QStringLiteral("Height"));
}

EnvoloSettings::Error EnvoloSettings::setPreviewSize(int widthTwips, int heightTwips)
{
    CINIFile ini;
    ini.setFile(m_path);
    return ini.setValues({{kApercu, QStringLiteral("Width"), widthTwips}, {kApercu, QStringLiteral("Height"), heightTwips}});
}

EnvoloSettings::SeriesColumns EnvoloSettings::seriesColumns() const
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(kSerie);
    const QString titles = SettingsText::unescapeText(ini.Value(QStringLiteral("Titres")));
    return SeriesColumns{SettingsText::unescapeText(ini.Value(QStringLiteral("Colonnes"))),
                         titles.isEmpty() ? QStringList() : titles.split(QLatin1Char('\t'))};
}

EnvoloSettings::Error EnvoloSettings::setSeriesColumns(const SeriesColumns& columns)
{
    CINIFile ini;
    ini.setFile(m_path);
    return ini.setValues({{kSerie, QStringLiteral("Colonnes"), SettingsText::escapeText(columns.columns)},
                          {kSerie, QStringLiteral("Titres"), SettingsText::escapeText(columns.titles.join(QLatin1Char('\t')))}});
}

QString EnvoloSettings::notSavedMessage(Error error) const
{
    return QStringLiteral("Les réglages n'ont pas pu être enregistrés dans %1 : %2.")
        .arg(QDir::toNativeSeparators(m_path), reasonText(error));
}

QString EnvoloSettings::pdfFolderNotSavedMessage(Error error) const
{
    return QStringLiteral("Le dossier des enveloppes PDF n'a pas pu être enregistré dans %1 : %2.")
        .arg(QDir::toNativeSeparators(m_path), reasonText(error));
}

QString EnvoloSettings::printerNotSavedMessage(Error error) const
{
    return QStringLiteral("Le choix de l'imprimante n'a pas pu être enregistré dans %1 : %2.")
        .arg(QDir::toNativeSeparators(m_path), reasonText(error));
}

QString EnvoloSettings::previewSizeNotSavedMessage(Error error) const
{
    return QStringLiteral("La taille de l'aperçu n'a pas pu être enregistrée dans %1 : %2.")
        .arg(QDir::toNativeSeparators(m_path), reasonText(error));
}

QString EnvoloSettings::seriesColumnsNotSavedMessage(Error error) const
{
    return QStringLiteral("Le choix des colonnes n'a pas pu être enregistré dans %1 : %2.")
        .arg(QDir::toNativeSeparators(m_path), reasonText(error));
}

/*
 * Maps each setting onto a section and key of the settings file through CINIFile, with one reader
 * and one writer per setting. A read sets up a fresh CINIFile on m_path, picks a section and
 * returns the raw text, unescaping the free texts (PDF folder, sender text, series columns). A
 * write gathers every key of its setting into a single setValues call, so they land together.
 * Printer shifts use keys built by shiftKey, and a zero shift goes to
 * profile::WritePrivateProfileChanges as a removal. A failed write returns a profile::Error, which
 * the NotSavedMessage methods turn into French text through reasonText.
 */
#include "core/EnvoloSettings.h"

#include "core/FileLocations.h"
#include "core/SettingsText.h"
#include "platform/CINIFile.h"

#include <QDir>
#include <QUrl>

#include <cmath>
#include <iterator>

namespace {

// Names shared by several readers and writers; they must match the file exactly, accents included,
// since a changed spelling reads and writes a different key.
const QString kDefaut = QStringLiteral("Défaut");
const QString kTexte = QStringLiteral("Texte");
const QString kDossierPdf = QStringLiteral("DossierPDF");
const QString kApercu = QStringLiteral("Aperçu");
const QString kSerie = QStringLiteral("Série");
const QString kCalage = QStringLiteral("Calage");
const QString kPosition = QStringLiteral("Position");
const QString kPositionX = QStringLiteral("PositionX");
const QString kPositionY = QStringLiteral("PositionY");
const QString kEtiquettes = QStringLiteral("Étiquettes");

// The keys of [Étiquettes], in the order of LabelKeys.
const char* const kLabelKeys[] = {"Modèle", "Tampon", "Colonnes", "Lignes", "Largeur", "Hauteur",
                                  "MargeHaut", "MargeGauche", "PasHorizontal", "PasVertical"};

// Gives the field that kLabelKeys[i] names, so labelSheet and setLabelSheet walk keys and fields
// with one index from 0 to 9; the two lists must keep the same order and length.
QString* labelField(EnvoloSettings::LabelKeys& keys, int i)
{
    QString* fields[] = {&keys.model, &keys.stamp, &keys.columns, &keys.rows, &keys.width,
                         &keys.height, &keys.top, &keys.left, &keys.pitchX, &keys.pitchY};
    return fields[i];
}

// Two numbers, each within limit of zero (or from 0 to limit when
// nonNegative), as "x y"; nullopt for anything else.
std::optional<QPointF> pointOf(const QString& x, const QString& y, double limit, bool nonNegative)
{
    // Both texts must parse before either is range-checked; with limit 20, 20 passes and 20.1
    // fails, and with nonNegative set, -0.5 fails too.
    const auto a = SettingsText::toMillimetres(x);
    const auto b = SettingsText::toMillimetres(y);
    const auto within = [&](double v) { return std::fabs(v) <= limit && (!nonNegative || v >= 0); };
    if (!a || !b || !within(*a) || !within(*b))
        return std::nullopt;
    return QPointF(*a, *b);
}

// None and WriteFailed, like any value the switch does not list, fall through to the general
// write-error text after the switch.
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

// Stale temporaries beside m_path are removed at once, before this object reads or writes
// anything.
EnvoloSettings::EnvoloSettings(const FileLocations& locations) : m_path(locations.settingsFile())
{
    profile::removeStaleTemporaries(m_path);
}

// Each call sets up its own CINIFile on m_path and a section; no reader is kept between calls.
QString EnvoloSettings::value(const QString& section, const QString& key) const
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(section);
    return ini.Value(key);
}

// Recipient maps to Destinataire and any other role to Expéditeur; block, senderText,
// saveFormatAndBlocks and the placement methods all go through here, so they agree on the section.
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
    // The printer and its bin go in one setValues call, so neither is kept without the other.
    return ini.setValues({{kDefaut, QStringLiteral("Imprimante"), printer}, {kDefaut, QStringLiteral("PaperBin"), paperBin}});
}

QString EnvoloSettings::envelope() const
{
    return value(kDefaut, QStringLiteral("Enveloppe"));
}

QString EnvoloSettings::databasePassword() const
{
    const QString password = value(kDefaut, QStringLiteral("MotDePasse"));
    // An absent or empty MotDePasse falls back to a built-in text, so the value returned is never
    // empty.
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
    // Keys are read in BlockKeys' field order (Alignement, FontName, FontSize, FontBold,
    // FontItalique), which the aggregate initialiser relies on.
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
    // The format goes in as an int, then five keys per block, recipient before sender, then the
    // sender's text: twelve writes in one setValues call.
    QList<CINIFile::Write> writes{{kDefaut, QStringLiteral("Enveloppe"), envelope}};
    for (const BlockRole role : {BlockRole::Recipient, BlockRole::Sender}) {
        const TextBlock& block = role == BlockRole::Recipient ? recipient : sender;
        const QString section = sectionOf(role);
        // Alignment is stored as its integer value, the text that block later hands back in
        // BlockKeys::alignment.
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
    // Titres is one tab-joined text; an empty one gives an empty list rather than the single empty
    // title that QString::split would return.
    const QString titles = SettingsText::unescapeText(ini.Value(QStringLiteral("Titres")));
    return SeriesColumns{SettingsText::unescapeText(ini.Value(QStringLiteral("Colonnes"))),
                         titles.isEmpty() ? QStringList() : titles.split(QLatin1Char('\t'))};
}

EnvoloSettings::Error EnvoloSettings::setSeriesColumns(const SeriesColumns& columns)
{
    CINIFile ini;
    ini.setFile(m_path);
    // Titles are tab-joined before escaping, the form seriesColumns unescapes and splits again.
    return ini.setValues({{kSerie, QStringLiteral("Colonnes"), SettingsText::escapeText(columns.columns)},
                          {kSerie, QStringLiteral("Titres"), SettingsText::escapeText(columns.titles.join(QLatin1Char('\t')))}});
}

RecipientPlacement EnvoloSettings::recipientPlacement() const
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(sectionOf(BlockRole::Recipient));
    // Position is trimmed and compared as text: "1" is the window, and "2" is free only when
    // PositionX and PositionY both parse within 0 to MaxFreeMm. Anything else, such as "2" with
    // PositionX 450, keeps the placement as constructed.
    const QString mode = ini.Value(kPosition).trimmed();
    RecipientPlacement placement;
    if (mode == QLatin1String("1")) {
        placement.mode = RecipientPlacement::Window;
    } else if (mode == QLatin1String("2")) {
        if (const auto corner = pointOf(ini.Value(kPositionX), ini.Value(kPositionY), MaxFreeMm, true)) {
            placement.mode = RecipientPlacement::Free;
            placement.freeMm = *corner;
        }
    }
    return placement;
}

EnvoloSettings::Error EnvoloSettings::setRecipientPlacement(const RecipientPlacement& placement)
{
    const QString section = sectionOf(BlockRole::Recipient);
    CINIFile ini;
    ini.setFile(m_path);
    // PositionX and PositionY are written whatever the mode; recipientPlacement reads them only
    // when Position is 2.
    return ini.setValues({{section, kPosition, static_cast<int>(placement.mode)},
                          {section, kPositionX, SettingsText::millimetresText(placement.freeMm.x())},
                          {section, kPositionY, SettingsText::millimetresText(placement.freeMm.y())}});
}

QString EnvoloSettings::shiftKey(const QString& printer, int paperBin)
{
    // Percent-encodes the printer name, then appends '@' and the bin number: printer "Bureau 2"
    // with bin 15 gives "Bureau%202@15", so spaces, '=' or brackets in a name never reach the key
    // raw.
    return QString::fromLatin1(QUrl::toPercentEncoding(printer)) + QLatin1Char('@') + QString::number(paperBin);
}

QPointF EnvoloSettings::printerShift(const QString& printer, int paperBin) const
{
    // No printer means no shift, and the file is not read.
    if (printer.isEmpty())
        return QPointF();
    // SkipEmptyParts lets repeated spaces pass, so "1.5  -2" gives two parts; "1.5" or "1 2 3"
    // does not, and is no shift.
    const QStringList parts = value(kCalage, shiftKey(printer, paperBin)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return QPointF();
    // Negative shifts are allowed here, but each coordinate must lie within MaxShiftMm of zero:
    // "25 0" fails and gives (0, 0).
    return pointOf(parts[0], parts[1], MaxShiftMm, false).value_or(QPointF());
}

EnvoloSettings::Error EnvoloSettings::setPrinterShift(const QString& printer, int paperBin, const QPointF& shiftMm)
{
    const QString key = shiftKey(printer, paperBin);
    // isNull holds for (0, 0), so the key is removed by a nullopt write instead of storing "0 0".
    if (shiftMm.isNull())
        return profile::WritePrivateProfileChanges({{kCalage, key, std::nullopt}}, m_path);
    CINIFile ini;
    ini.setFile(m_path);
    // x and y are joined by one space, the form printerShift splits.
    return ini.setValues({{kCalage, key,
                           SettingsText::millimetresText(shiftMm.x()) + QLatin1Char(' ')
                               + SettingsText::millimetresText(shiftMm.y())}});
}

// Every message names the file with the platform's separators and ends with reasonText's clause
// for the error.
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

QString EnvoloSettings::placementNotSavedMessage(Error error) const
{
    return QStringLiteral("La position du destinataire n'a pas pu être enregistrée dans %1 : %2.")
        .arg(QDir::toNativeSeparators(m_path), reasonText(error));
}

EnvoloSettings::CustomEnvelopeKeys EnvoloSettings::customEnvelope() const
{
    // Both texts come back raw; whether they are whole millimetres is left to the caller.
    return CustomEnvelopeKeys{value(kDefaut, QStringLiteral("LargeurPerso")),
                              value(kDefaut, QStringLiteral("HauteurPerso"))};
}

EnvoloSettings::Error EnvoloSettings::setCustomEnvelope(int widthMm, int heightMm)
{
    CINIFile ini;
    ini.setFile(m_path);
    return ini.setValues({{kDefaut, QStringLiteral("LargeurPerso"), widthMm},
                          {kDefaut, QStringLiteral("HauteurPerso"), heightMm}});
}

EnvoloSettings::LabelKeys EnvoloSettings::labelSheet() const
{
    CINIFile ini;
    ini.setFile(m_path);
    ini.setSection(kEtiquettes);
    LabelKeys keys;
    // Fills each LabelKeys field from the key at the same index in kLabelKeys.
    for (int i = 0; i < int(std::size(kLabelKeys)); ++i)
        *labelField(keys, i) = ini.Value(QString::fromUtf8(kLabelKeys[i]));
    return keys;
}

EnvoloSettings::Error EnvoloSettings::setLabelSheet(const LabelKeys& keys)
{
    // A copy is taken because labelField needs a non-const LabelKeys; the caller's keys stay
    // untouched.
    LabelKeys copy = keys;
    QList<CINIFile::Write> entries;
    for (int i = 0; i < int(std::size(kLabelKeys)); ++i)
        entries.append({kEtiquettes, QString::fromUtf8(kLabelKeys[i]), *labelField(copy, i)});
    CINIFile ini;
    ini.setFile(m_path);
    return ini.setValues(entries);
}

QString EnvoloSettings::labelsNotSavedMessage(Error error) const
{
    return QStringLiteral("Le choix de la planche d'étiquettes n'a pas pu être enregistré dans %1 : %2.")
        .arg(QDir::toNativeSeparators(m_path), reasonText(error));
}

QString EnvoloSettings::shiftNotSavedMessage(Error error) const
{
    return QStringLiteral("Le calage de l'imprimante n'a pas pu être enregistré dans %1 : %2.")
        .arg(QDir::toNativeSeparators(m_path), reasonText(error));
}

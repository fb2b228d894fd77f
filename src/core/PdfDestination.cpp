/*
 * Builds the French wording the program uses when a PDF of envelopes cannot go to a chosen path,
 * and the guards that name the files a document must never replace. The guard builders pair a path
 * with the name the user knows that file by. refusal passes a path and those guards to
 * outputFile::check and turns only the problems about what already lies at the name into a full,
 * capitalised sentence. problemText, through the private predicate, gives the tail of a sentence
 * for any problem, including those met only while writing.
 */
#include "core/PdfDestination.h"

#include "core/FileLocations.h"

#include <QDir>

#include <algorithm>
#include <iterator>

namespace {

// What follows "le fichier « … » ".
QString predicate(const outputFile::Problem& problem)
{
    using Error = outputFile::Error;
    // Shared opening for the errors whose reason lies in the folder or the disk rather than at the
    // name itself.
    const QString notWritten = QStringLiteral("n'a pas pu être écrit car ");
    switch (problem.error) {
    case Error::None: break;
    case Error::Link: return QStringLiteral("est un lien symbolique, qu'Envolo ne suit pas pour écrire");
    case Error::Folder: return QStringLiteral("est un dossier");
    case Error::Device: return QStringLiteral("est un périphérique et non un fichier ordinaire");
    case Error::Pipe: return QStringLiteral("est un tube nommé (FIFO) et non un fichier ordinaire");
    case Error::Socket: return QStringLiteral("est une socket et non un fichier ordinaire");
    // The guard's own wording fills the gap, e.g. a path on the settings file gives "est le
    // fichier de réglages d'Envolo, qu'Envolo ne remplace pas par un document".
    case Error::Guarded: return QStringLiteral("est %1, qu'Envolo ne remplace pas par un document").arg(problem.guard);
    case Error::ReadOnlyFile: return QStringLiteral("est en lecture seule");
    case Error::MissingFolder: return notWritten + QStringLiteral("son dossier n'existe pas");
    case Error::PathNotFolder:
        return notWritten + QStringLiteral("son chemin passe par un fichier qui n'est pas un dossier");
    case Error::FolderDenied: return notWritten + QStringLiteral("vous n'avez pas le droit d'écrire dans son dossier");
    case Error::ReadOnlyDisk: return notWritten + QStringLiteral("le disque est en lecture seule");
    case Error::DiskFull: return notWritten + QStringLiteral("le disque est plein");
    case Error::WriteFailed:
        // A failed write without a system message leaves the switch and gets the bare sentence
        // below.
        if (!problem.detail.isEmpty())
            return QStringLiteral("n'a pas pu être écrit (erreur du système : %1)").arg(problem.detail);
        break;
    }
    // Reached for None and for a WriteFailed that carries no detail.
    return QStringLiteral("n'a pas pu être écrit");
}

} // namespace

namespace PdfDestination {

QList<outputFile::Guard> programFiles(const FileLocations& locations)
{
    // Each at its place whether it is there yet or not: a document made where
    // one of them belongs would be read as it at the next start.
    QList<outputFile::Guard> guards = {
        {locations.settingsFile(), QStringLiteral("le fichier de réglages d'Envolo")},
        {locations.addressFile(), QStringLiteral("le carnet d'adresses d'Envolo")},
        {locations.postalCodeFile(), QStringLiteral("le fichier des codes postaux d'Envolo")}};
    // The second place of the address file is guarded only when the locations name one; it takes
    // the same address-book wording as the first.
    if (!locations.otherAddressFile().isEmpty())
        guards << outputFile::Guard{locations.otherAddressFile(), QStringLiteral("le carnet d'adresses d'Envolo")};
    return guards;
}

outputFile::Guard sourceFile(const QString& path)
{
    return {path, QStringLiteral("la source des adresses")};
}

outputFile::Guard stampFile(const QString& path)
{
    return {path, QStringLiteral("le fichier du tampon de l'expéditeur")};
}

QString problemText(const QString& path, const outputFile::Problem& problem)
{
    // Native separators, so the user reads the path as the system writes it.
    return QStringLiteral("le fichier « %1 » %2").arg(QDir::toNativeSeparators(path), predicate(problem));
}

QString refusal(const QString& path, const QList<outputFile::Guard>& guards)
{
    using Error = outputFile::Error;
    const outputFile::Problem problem = outputFile::check(path, guards);
    // What lies at the name is refused now; a folder that cannot take the
    // document is told, with its reason, when the document is written.
    static const Error atTheName[] = {Error::Link,   Error::Folder,  Error::Device,
                                      Error::Pipe,   Error::Socket,  Error::Guarded, Error::ReadOnlyFile};
    // Any other error, None among them, gives an empty string: the destination is accepted for now
    // and any folder or disk trouble is reported when writing.
    if (std::find(std::begin(atTheName), std::end(atTheName), problem.error) == std::end(atTheName))
        return QString();
    QString text = problemText(path, problem) + u'.';
    // Capitalises the "l" of "le fichier" so the tail becomes a sentence of its own.
    text[0] = text[0].toUpper();
    return text;
}

QString spoolText()
{
    // The folder named is the one QDir::tempPath reports at the moment of the call.
    return QStringLiteral("le document n'a pas pu être préparé dans le dossier temporaire « %1 » "
                          "(disque plein ou dossier protégé).")
        .arg(QDir::toNativeSeparators(QDir::tempPath()));
}

} // namespace PdfDestination

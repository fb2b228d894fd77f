/*
 * Creates, opens and checks the address file, and turns what opening came to into sentences for
 * the user. OpenAddressFile drives the path. It creates a missing file through CreateAddressFile,
 * which has build make the database under a temporary name and then moves it into place. It then
 * settles whether the file may be written, opens it, raises its stored version through
 * CheckAddressFileVersion and checks both tables with hasItsTables. The Opened record it fills is
 * what the message functions read; commandFailureMessage serves later commands and needs only an
 * error.
 */
#include "addressbook/mAddressFile.h"

#include "addressbook/AddressStore.h"
#include "platform/DBEngine.h"
#include "system/dbConnection.h"
#include "system/dbFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace mAddressFile {

const QString App = QStringLiteral("Tavix App Envolo");
const QString VersionID = QStringLiteral("1.0.2");

namespace {

TableDef tableDef(const QString& name)
{
    // One layout serves both roles. Nom is the primary key, so two entries of one table never
    // share a name, though the same name may stand in both tables.
    TableDef table{name, {}, {}};
    Index primary = TableDef::CreateIndex(QStringLiteral("Nom"));
    primary.Fields << QStringLiteral("Nom");
    primary.Primary = true;
    table.Indexes << primary;
    table.Fields << TableDef::CreateField(QStringLiteral("Nom"), dbDataType::dbText, 100)
                 << TableDef::CreateField(QStringLiteral("Adresse"), dbDataType::dbMemo)
                 << TableDef::CreateField(QStringLiteral("FontName"), dbDataType::dbText, 100)
                 << TableDef::CreateField(QStringLiteral("FontSize"), dbDataType::dbByte)
                 << TableDef::CreateField(QStringLiteral("FontBold"), dbDataType::dbBoolean)
                 << TableDef::CreateField(QStringLiteral("FontItalic"), dbDataType::dbBoolean)
                 << TableDef::CreateField(QStringLiteral("Alignment"), dbDataType::dbByte);
    return table;
}

// Every step of the creation, into the file at path.
dbError build(const QString& path, const QString& password)
{
    dbResult<Database> db = DBEngine::CreateDatabase(path, password);
    if (!db)
        return db.error();
    // The properties go in before the tables, so any file made here carries VersionID for
    // CheckAddressFileVersion. The first failing step returns its error and leaves removing the
    // temporary to the caller.
    for (const auto& [name, value] : {std::pair{QStringLiteral("App"), App}, std::pair{QStringLiteral("VersionID"), VersionID}})
        if (const dbError e = db->CreateProperty(name, value); !e.ok())
            return e;
    for (BlockRole role : {BlockRole::Recipient, BlockRole::Sender})
        if (const dbError e = db->AppendTableDef(tableDef(AddressStore::table(role))); !e.ok())
            return e;
    // Every copy of the program writes into the one file. Set last, when
    // everything above is in the file itself: the log it starts is empty.
    if (const dbError e = db->UseWriteAheadLog(); !e.ok())
        return e;
    db->Close();
    // A log still holding pages after Close means the main file does not hold everything. Only the
    // file itself is published, so this counts as a failed build.
    if (QFileInfo(path + QStringLiteral("-wal")).size() != 0)
        return dbError::make(dbError::Kind::Failed, QStringLiteral("the new file kept a write-ahead log"));
    return {};
}

// The tables the commands work on, with the fields they read and write.
bool hasItsTables(const Database& bdAdr)
{
    // Names are compared without regard to case. A table with extra fields passes; a table lacking
    // any of these, or missing altogether, fails.
    static const QStringList fields{QStringLiteral("Nom"),        QStringLiteral("Adresse"),
                                    QStringLiteral("FontName"),   QStringLiteral("FontSize"),
                                    QStringLiteral("FontBold"),   QStringLiteral("FontItalic"),
                                    QStringLiteral("Alignment")};
    for (BlockRole role : {BlockRole::Recipient, BlockRole::Sender}) {
        const dbResult<QStringList> names = bdAdr.FieldNames(AddressStore::table(role));
        if (!names)
            return false;
        for (const QString& field : fields)
            if (!names.value().contains(field, Qt::CaseInsensitive))
                return false;
    }
    return true;
}

} // namespace

bool CreateAddressFile(const QString& path, const QString& password, dbError* why)
{
    // Temporaries left by earlier, interrupted creations are cleared first, and so is any file
    // already at this temporary name, so build starts from nothing.
    dbFiles::removeStaleTemporaries(path);
    const QString temporary = dbFiles::temporaryFor(path);
    dbFiles::remove(temporary);
    dbError error = build(temporary, password);
    if (error.ok()) {
        error = dbFiles::publish(temporary, path);
        // Duplicate means a file already stands at path, made meanwhile by another copy of the
        // program. That file is used instead, and the creation counts as a success.
        if (error.kind == dbError::Kind::Duplicate)
            error = {};
    } else {
        // After a failed build nothing is at path; only the temporary is removed.
        dbFiles::remove(temporary);
    }
    if (why)
        *why = error;
    return error.ok();
}

dbError CheckAddressFileVersion(Database& bdAdr)
{
    const dbResult<QVariant> stored = bdAdr.Property(QStringLiteral("VersionID"));
    if (!stored)
        return stored.error();
    // The points are removed before the number is read: a stored "1.0.1" becomes 101. The pattern
    // accepts only an optionally signed whole number with spaces around it, so an empty value or
    // "1.0.x" fails. The range check keeps the result within 16 bits.
    QString digits = stored.value().toString();
    digits.remove(QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?\d+\s*$)"));
    bool ok = number.match(digits).hasMatch();
    const int read = ok ? digits.trimmed().toInt(&ok) : 0;
    if (!ok || read < -32768 || read > 32767)
        return dbError::make(dbError::Kind::Invalid, QStringLiteral("VersionID %1 is not a version").arg(stored.value().toString()));
    QString ours = VersionID;
    // A file that may only be read is used as it is.
    if (read >= ours.remove(QLatin1Char('.')).toInt() || bdAdr.connection()->isReadOnly())
        return {};
    return bdAdr.setProperty(QStringLiteral("VersionID"), VersionID);
}

Opened OpenAddressFile(const QString& path, const QString& password)
{
    Opened opened;
    opened.path = path;
    const dbError found = dbFiles::inspect(path);
    // A missing file is created on the spot. Any other inspection error ends the opening before
    // the database is touched.
    if (found.kind == dbError::Kind::Missing) {
        if (!CreateAddressFile(path, password, &opened.error)) {
            opened.creationFailed = true;
            return opened;
        }
        opened.created = true;
    } else if (!found.ok()) {
        opened.error = found;
        return opened;
    }
    switch (dbFiles::access(path)) {
    case dbFiles::Access::FileReadOnly: opened.readOnly = ReadOnly::File; break;
    case dbFiles::Access::FolderReadOnly: opened.readOnly = ReadOnly::Folder; break;
    case dbFiles::Access::Writable:
        // Only a writable file has its companion files brought into line. If one of them still
        // cannot be written, the file opens read-only, with Companions as the reason.
        dbFiles::matchCompanionModes(path);
        if (!dbFiles::unwritableCompanion(path).isEmpty())
            opened.readOnly = ReadOnly::Companions;
        break;
    }
    dbResult<Database> db = DBEngine::OpenDatabase(path, password, opened.readOnly != ReadOnly::No);
    // The first attempt may ask for writing where the system refuses it. A ReadOnly error is
    // retried once, read-only, and recorded as File.
    if (!db && db.error().kind == dbError::Kind::ReadOnly) {
        // A disk mounted read-only, say.
        opened.readOnly = ReadOnly::File;
        db = DBEngine::OpenDatabase(path, password, true);
    }
    if (!db) {
        opened.error = db.error();
        return opened;
    }
    opened.bdAdr = std::move(db.value());
    // The database is kept in opened even when the version or table check fails; usable alone
    // tells the commands whether they may use it.
    opened.error = CheckAddressFileVersion(opened.bdAdr);
    if (opened.error.ok() && !hasItsTables(opened.bdAdr))
        opened.error = dbError::make(dbError::Kind::NotFound, QStringLiteral("the address tables are not all there"));
    opened.usable = opened.error.ok();
    return opened;
}

QString failureMessage(const Opened& opened)
{
    return QStringLiteral("Le fichier d'adresses Envolo.dat n'a pas été trouvé.\r\n"
                          "Raison : %1\r\n"
                          "Vous ne pouvez pas utliser les fonctions de sauvegarde d'adresses.")
        .arg(failureReason(opened));
}

QString failureReason(const Opened& opened)
{
    using Kind = dbError::Kind;
    const QFileInfo file(opened.path);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    // For a failed creation the cause is chosen in order: a full disk first, then a folder that
    // cannot be written, else a general refusal.
    if (opened.creationFailed) {
        const QString cause = opened.error.kind == Kind::DiskFull ? QStringLiteral("le disque est plein.")
                              : !QFileInfo(file.absolutePath()).isWritable()
                                  ? QStringLiteral("ce dossier est en lecture seule.")
                                  : QStringLiteral("le système l'a refusé.");
        return QStringLiteral("il n'existe pas et n'a pas pu être créé dans le dossier %1 : %2").arg(folder, cause);
    }
    // Each listed kind gives one sentence. Kinds not listed, such as ReadOnly or Failed, fall to
    // the general sentence that the file could not be read.
    switch (opened.error.kind) {
    case Kind::NotAFile:
        if (file.isSymLink())
            return QStringLiteral("c'est un lien vers un autre fichier, qu'Envolo ne suit pas.");
        if (file.isDir())
            return QStringLiteral("c'est un dossier.");
        return QStringLiteral("ce n'est pas un fichier ordinaire (c'est un tube ou un périphérique).");
    case Kind::Damaged: return QStringLiteral("le fichier est vide ou endommagé.");
    case Kind::NotADatabase: return QStringLiteral("c'est une base de données sans mot de passe, pas un fichier d'adresses.");
    case Kind::WrongPassword: return QStringLiteral("le mot de passe ne correspond pas.");
    case Kind::Unreadable: return QStringLiteral("vous n'avez pas le droit de lire ce fichier.");
    case Kind::Busy: return QStringLiteral("une autre copie d'Envolo le tient occupé.");
    case Kind::DiskFull: return QStringLiteral("le disque est plein.");
    case Kind::Invalid: return QStringLiteral("son numéro de version n'est pas lisible.");
    case Kind::NotFound: return QStringLiteral("il ne contient pas les tables des adresses et des tampons.");
    default: return QStringLiteral("le fichier n'a pas pu être lu.");
    }
}

QString readOnlyReason(const Opened& opened)
{
    const QFileInfo file(opened.path);
    // Folder and Companions have their own sentences; File, and No as well, fall to the sentence
    // that the file itself is read-only.
    switch (opened.readOnly) {
    case ReadOnly::Folder:
        return QStringLiteral("son dossier %1 est en lecture seule.").arg(QDir::toNativeSeparators(file.absolutePath()));
    case ReadOnly::Companions:
        return QStringLiteral("ses fichiers de journal (%1-shm, %1-wal) appartiennent à un autre utilisateur.")
            .arg(file.fileName());
    default: return QStringLiteral("le fichier est en lecture seule.");
    }
}

QString readOnlyNotice(const Opened& opened)
{
    return QStringLiteral("Envolo utilise le fichier d'adresses %1 en lecture seule : %2\r\n"
                          "Vous pouvez y récupérer des adresses, mais pas en enregistrer ni en supprimer.")
        .arg(QDir::toNativeSeparators(opened.path), readOnlyReason(opened));
}

QString newFileNotice(const QString& path, const QString& elsewhere)
{
    return QStringLiteral("Envolo a commencé un nouveau fichier d'adresses, vide : %1\r\n"
                          "Un autre fichier d'adresses se trouve dans %2 ; Envolo ne s'en sert pas ici. "
                          "Pour retrouver ses adresses, copiez-le à la place du nouveau, Envolo fermé.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(elsewhere));
}

QString commandFailureMessage(const dbError& error)
{
    const QString file = QStringLiteral("Le fichier d'adresses Envolo.dat");
    // ReadOnly and Unreadable share one sentence. Every other kind, including any not named here,
    // is reported as a damaged file.
    switch (error.kind) {
    case dbError::Kind::Busy:
        return file + QStringLiteral(" est occupé par une autre copie d'Envolo. Réessayez dans un instant.");
    case dbError::Kind::DiskFull:
        return file + QStringLiteral(" n'a pas pu être modifié : le disque est plein.");
    case dbError::Kind::ReadOnly:
    case dbError::Kind::Unreadable:
        return file + QStringLiteral(" n'a pas pu être modifié : il est en lecture seule.");
    default:
        return file + QStringLiteral(" est endommagé : Envolo ne peut pas s'en servir.");
    }
}

} // namespace mAddressFile

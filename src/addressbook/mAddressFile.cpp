#include "addressbook/mAddressFile.h"

#include "addressbook/AddressStore.h"
#include "platform/DBEngine.h"
#include "system/dbFiles.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace mAddressFile {

const QString App = QStringLiteral("Tavix App Envolo");
const QString VersionID = QStringLiteral("1.0.2");

namespace {

TableDef tableDef(const QString& name)
{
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
bool build(const QString& path, const QString& password)
{
    dbResult<Database> db = DBEngine::CreateDatabase(path, password);
    if (!db)
        return false;
    if (!db->CreateProperty(QStringLiteral("App"), App).ok() ||
        !db->CreateProperty(QStringLiteral("VersionID"), VersionID).ok())
        return false;
    for (BlockRole role : {BlockRole::Recipient, BlockRole::Sender})
        if (!db->AppendTableDef(tableDef(AddressStore::table(role))).ok())
            return false;
    // Every copy of the program writes into the one file. Set last, when
    // everything above is in the file itself: the log it starts is empty.
    if (!db->UseWriteAheadLog().ok())
        return false;
    db->Close();
    return QFileInfo(path + QStringLiteral("-wal")).size() == 0;
}

// The tables the commands work on, with the fields they read and write.
bool hasItsTables(const Database& bdAdr)
{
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

bool CreateAddressFile(const QString& path, const QString& password)
{
    dbFiles::removeStaleTemporaries(path);
    const QString temporary = dbFiles::temporaryFor(path);
    dbFiles::remove(temporary);
    if (!build(temporary, password)) {
        dbFiles::remove(temporary);
        return false;
    }
    const dbError published = dbFiles::publish(temporary, path);
    return published.ok() || published.kind == dbError::Kind::Duplicate;
}

dbError CheckAddressFileVersion(Database& bdAdr)
{
    const dbResult<QVariant> stored = bdAdr.Property(QStringLiteral("VersionID"));
    if (!stored)
        return stored.error();
    QString digits = stored.value().toString();
    digits.remove(QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?\d+\s*$)"));
    bool ok = number.match(digits).hasMatch();
    const int read = ok ? digits.trimmed().toInt(&ok) : 0;
    if (!ok || read < -32768 || read > 32767)
        return dbError::make(dbError::Kind::Invalid, QStringLiteral("VersionID %1 is not a version").arg(stored.value().toString()));
    QString ours = VersionID;
    if (read >= ours.remove(QLatin1Char('.')).toInt())
        return {};
    return bdAdr.setProperty(QStringLiteral("VersionID"), VersionID);
}

Opened OpenAddressFile(const QString& path, const QString& password)
{
    Opened opened;
    if (dbFiles::inspect(path).kind == dbError::Kind::Missing && !CreateAddressFile(path, password))
        return opened;
    dbResult<Database> db = DBEngine::OpenDatabase(path, password);
    if (!db)
        return opened;
    opened.bdAdr = std::move(db.value());
    opened.usable = CheckAddressFileVersion(opened.bdAdr).ok() && hasItsTables(opened.bdAdr);
    return opened;
}

QString failureMessage()
{
    return QStringLiteral("Le fichier d'adresses Envolo.dat n'a pas été trouvé.\r\n"
                          "Vous ne pouvez pas utliser les fonctions de sauvegarde d'adresses.");
}

QString commandFailureMessage(const dbError& error)
{
    const QString file = QStringLiteral("Le fichier d'adresses Envolo.dat");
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

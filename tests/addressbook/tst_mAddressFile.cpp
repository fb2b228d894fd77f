#include "addressbook/mAddressFile.h"
#include "common/TempFolder.h"
#include "platform/DBEngine.h"
#include "system/dbConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_UNIX
#include "common/ChildProcess.h"
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString kPassword = QStringLiteral("730415 Rimbo");

class AddressFileTest : public ::testing::Test
{
protected:
    QString path() const { return folder.file(QStringLiteral("Envolo.dat")); }
    mAddressFile::Opened open(const QString& password = kPassword) const
    {
        return mAddressFile::OpenAddressFile(path(), password);
    }
    // Everything in the folder, hidden files too.
    QStringList files() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    TempFolder folder;
};

} // namespace

TEST_F(AddressFileTest, AFirstStartCreatesTheFileWithItsTablesAndProperties)
{
    mAddressFile::Opened opened = open();
    ASSERT_TRUE(opened.usable);
    Database& db = opened.bdAdr;
    EXPECT_EQ(db.Property(QStringLiteral("App")).value().toString(), QStringLiteral("Tavix App Envolo"));
    EXPECT_EQ(db.Property(QStringLiteral("VersionID")).value().toString(), QStringLiteral("1.0.2"));
    EXPECT_EQ(db.TableDefs().value(), (QStringList{QStringLiteral("Destinataire"), QStringLiteral("Expéditeur")}));
    const QStringList fields{QStringLiteral("Nom"),      QStringLiteral("Adresse"),    QStringLiteral("FontName"),
                             QStringLiteral("FontSize"), QStringLiteral("FontBold"),   QStringLiteral("FontItalic"),
                             QStringLiteral("Alignment")};
    for (const QString& table : db.TableDefs().value()) {
        EXPECT_EQ(db.FieldNames(table).value(), fields);
        dbResult<Recordset> rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY Nom").arg(table),
                                                  Recordset::dbOpenSnapshot);
        ASSERT_TRUE(rs.ok());
        EXPECT_EQ(rs->RecordCount(), 0);
        // The primary index is Nom, on the field Nom.
        EXPECT_TRUE(db.connection()
                        ->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table})
                        .value()
                        .toString()
                        .contains(QStringLiteral("CONSTRAINT \"Nom\" PRIMARY KEY (\"Nom\")")));
    }
    // Every copy of the program writes into the one file.
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("PRAGMA journal_mode")).value().toString(), QStringLiteral("wal"));
    db.Close();
    EXPECT_EQ(files(), QStringList{QStringLiteral("Envolo.dat")}) << "nothing left of the creation";
    EXPECT_EQ(DBEngine::OpenDatabase(path(), QStringLiteral("autre")).error().kind, dbError::Kind::WrongPassword);
}

TEST_F(AddressFileTest, TheVersionIsBroughtUpToThisProgramsOnly)
{
    const struct
    {
        QString stored; // null: no VersionID at all
        bool usable;
        QString after;
    } cases[] = {
        {QStringLiteral("1.0.2"), true, QStringLiteral("1.0.2")},
        {QStringLiteral("1.0.1"), true, QStringLiteral("1.0.2")},
        {QStringLiteral("1.0.10"), true, QStringLiteral("1.0.10")},
        {QStringLiteral("2.0.0"), true, QStringLiteral("2.0.0")},
        {QStringLiteral("2.0"), true, QStringLiteral("1.0.2")},
        {QStringLiteral("-1"), true, QStringLiteral("1.0.2")},
        {QStringLiteral("327.67"), true, QStringLiteral("327.67")},
        {QStringLiteral("327.68"), false, QStringLiteral("327.68")},
        {QStringLiteral("1.0.2a"), false, QStringLiteral("1.0.2a")},
        {QStringLiteral(""), false, QStringLiteral("")},
        {QString(), false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.isNull() ? std::string("absent") : c.stored.toStdString());
        QFile::remove(path());
        {
            mAddressFile::Opened created = open();
            ASSERT_TRUE(created.usable);
            if (c.stored.isNull())
                created.bdAdr.connection()->execute(QStringLiteral("DELETE FROM %1 WHERE Name = 'VersionID'").arg(Database::PropertiesTable));
            else
                created.bdAdr.setProperty(QStringLiteral("VersionID"), c.stored);
        }
        mAddressFile::Opened opened = open();
        EXPECT_EQ(opened.usable, c.usable);
        EXPECT_TRUE(opened.bdAdr.isOpen()) << "held even when its version is not right";
        const dbResult<QVariant> after = opened.bdAdr.Property(QStringLiteral("VersionID"));
        EXPECT_EQ(after.ok() ? after.value().toString() : QString(), c.after);
    }
}

#ifdef Q_OS_UNIX
// A file that is not a usable address file is not used, whatever is wrong
// with it, and is left as it is.
TEST_F(AddressFileTest, UnusableFilesAreNotUsedNorTouched)
{
    const QByteArray file = QFile::encodeName(path());
    ASSERT_TRUE(open().usable);
    const QByteArray good = folder.read(QStringLiteral("Envolo.dat"));
    const struct
    {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"another password", [&] {
             QFile::remove(path());
             ASSERT_TRUE(mAddressFile::CreateAddressFile(path(), QStringLiteral("un autre")));
         }},
        {"zeros", [&] { folder.write(QStringLiteral("Envolo.dat"), QByteArray(good.size(), '\0')); }},
        {"cut short", [&] { folder.write(QStringLiteral("Envolo.dat"), good.left(good.size() / 2)); }},
        {"a database without password", [&] {
             QFile::remove(path());
             dbConnection::open(path(), QByteArray(), dbConnection::Mode::Create).value()->execute(QStringLiteral("CREATE TABLE Destinataire(Nom)"));
         }},
        {"a table missing", [&] {
             folder.write(QStringLiteral("Envolo.dat"), good);
             DBEngine::OpenDatabase(path(), kPassword).value().connection()->execute(QStringLiteral("DROP TABLE Expéditeur"));
         }},
        {"a field missing", [&] {
             folder.write(QStringLiteral("Envolo.dat"), good);
             DBEngine::OpenDatabase(path(), kPassword).value().connection()->execute(
                 QStringLiteral("DROP TABLE Destinataire; CREATE TABLE Destinataire(Nom, Adresse)"));
         }},
        {"a pipe", [&] { QFile::remove(path()); ::mkfifo(file.constData(), 0600); }},
        {"a link", [&] {
             QFile::remove(path());
             folder.write(QStringLiteral("ailleurs.dat"), good);
             ::symlink("ailleurs.dat", file.constData());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        struct stat before{};
        ::lstat(file.constData(), &before);
        const QByteArray bytes = S_ISREG(before.st_mode) ? folder.read(QStringLiteral("Envolo.dat")) : QByteArray();
        EXPECT_FALSE(open().usable);
        struct stat after{};
        ::lstat(file.constData(), &after);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (S_ISREG(before.st_mode)) {
            EXPECT_EQ(folder.read(QStringLiteral("Envolo.dat")), bytes) << "left as it was";
        }
        QFile::remove(path());
    }
    EXPECT_EQ(folder.read(QStringLiteral("ailleurs.dat")), good);
}

// A creation that cannot finish leaves nothing behind, and what a creation
// killed half-way left is cleared away by the next one.
TEST_F(AddressFileTest, ACreationIsWholeOrNothing)
{
    const QByteArray dir = QFile::encodeName(folder.path());
    ::chmod(dir.constData(), 0555);
    int code = -1;
    const QByteArray result = child::report(
        [&]() -> QByteArray {
            if (!child::becomeUnprivileged())
                return "cannot drop rights";
            return mAddressFile::CreateAddressFile(path(), kPassword) ? "created" : "failed";
        },
        &code);
    ::chmod(dir.constData(), 0700);
    EXPECT_EQ(result, QByteArray("failed"));
    EXPECT_TRUE(files().isEmpty());

    // A creation in another process, killed before it was done.
    const pid_t killed = child::start([&] {
        ::kill(::getpid(), SIGKILL);
        return 0;
    });
    child::wait(killed);
    const QString left = path() + QStringLiteral(".tmp-") + QString::number(killed);
    folder.write(QFileInfo(left).fileName(), QByteArray(4096, 'x'));
    folder.write(QFileInfo(left).fileName() + QStringLiteral("-journal"), QByteArray(512, 'x'));
    ASSERT_TRUE(open().usable);
    EXPECT_EQ(files(), QStringList{QStringLiteral("Envolo.dat")});
}
#endif

/*
 * Tests how mAddressFile::OpenAddressFile creates, checks and opens the address file. A first
 * start builds the file, and an existing file is judged on its password, tables, fields and
 * VersionID before being reported usable. Each test gets a fresh fixture, which gTest builds anew
 * for every test, with its own TempFolder and one fixed file name in it, and can list every entry
 * there to prove that nothing was left behind. The Unix-only tests run steps in a child process
 * that drops its rights, so that permission bits apply. Those tests check read-only opening,
 * refused writes and the cleanup after an interrupted creation.
 */
#include "addressbook/mAddressFile.h"
#include "addressbook/AddressStore.h"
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
#include "common/TestData.h"
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {


class AddressFileTest : public ::testing::Test
{
protected:
    // Every call gives the same name in the fixture's folder, so repeated open() calls in one test
    // reach the same file.
    QString path() const { return folder.file(QStringLiteral("Envolo.dat")); }
    // The default password is the one files made by open() are created with, so a second open()
    // finds a matching key.
    mAddressFile::Opened open(const QString& password = testdata::kPassword) const
    {
        return mAddressFile::OpenAddressFile(path(), password);
    }
    // Everything in the folder, hidden files too.
    QStringList files() const
    {
        // NoDotAndDotDot keeps "." and ".." out, so an empty folder lists as empty and a list of
        // exactly one name proves no temporary or journal file remains.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    TempFolder folder;
};

} // namespace

// A missing file is created on the first open, with both tables empty and the two properties set.
TEST_F(AddressFileTest, AFirstStartCreatesTheFileWithItsTablesAndProperties)
{
    mAddressFile::Opened opened = open();
    ASSERT_TRUE(opened.usable);
    Database& db = opened.bdAdr;
    EXPECT_EQ(db.Property(QStringLiteral("App")).value().toString(), QStringLiteral("Tavix App Envolo"));
    EXPECT_EQ(db.Property(QStringLiteral("VersionID")).value().toString(), QStringLiteral("1.0.2"));
    // Compared as a list, so the order TableDefs returns the two tables in is part of what is
    // checked.
    EXPECT_EQ(db.TableDefs().value(), (QStringList{QStringLiteral("Destinataire"), QStringLiteral("Expéditeur")}));
    const QStringList fields{QStringLiteral("Nom"),      QStringLiteral("Adresse"),    QStringLiteral("FontName"),
                             QStringLiteral("FontSize"), QStringLiteral("FontBold"),   QStringLiteral("FontItalic"),
                             QStringLiteral("Alignment")};
    // Both tables must carry the same seven fields in this exact order.
    for (const QString& table : db.TableDefs().value()) {
        EXPECT_EQ(db.FieldNames(table).value(), fields);
        // The recordset is opened only to show that each table starts with no rows.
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
    // The folder is listed only after Close, so files the open WAL connection may hold beside the
    // database are expected gone as well.
    db.Close();
    EXPECT_EQ(files(), QStringList{QStringLiteral("Envolo.dat")}) << "nothing left of the creation";
    // A wrong password must fail as WrongPassword, which shows the new file is keyed with the test
    // password.
    EXPECT_EQ(DBEngine::OpenDatabase(path(), QStringLiteral("autre")).error().kind, dbError::Kind::WrongPassword);
}

TEST_F(AddressFileTest, TheVersionIsBroughtUpToThisProgramsOnly)
{
    // Each row gives the stored VersionID (null meaning the property row is deleted), whether the
    // file must then be usable, and the VersionID expected after opening. A lower version is
    // raised to the program's, a higher one is kept, and strings not accepted as versions, the
    // empty string and a missing row make the file unusable and stay as they were.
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
    // The file is deleted first so the open() below creates it fresh for every row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.isNull() ? std::string("absent") : c.stored.toStdString());
        QFile::remove(path());
        {
            // The braces end this Opened before the second open, so the two are never held at
            // once.
            mAddressFile::Opened created = open();
            ASSERT_TRUE(created.usable);
            // Deleting the row and storing an empty string are different cases, and both are
            // checked.
            if (c.stored.isNull())
                created.bdAdr.connection()->execute(QStringLiteral("DELETE FROM %1 WHERE Name = 'VersionID'").arg(Database::PropertiesTable));
            else
                created.bdAdr.setProperty(QStringLiteral("VersionID"), c.stored);
        }
        mAddressFile::Opened opened = open();
        EXPECT_EQ(opened.usable, c.usable);
        // Even an unusable file stays open, so its property can still be read below.
        EXPECT_TRUE(opened.bdAdr.isOpen()) << "held even when its version is not right";
        const dbResult<QVariant> after = opened.bdAdr.Property(QStringLiteral("VersionID"));
        // A failed read counts as a null string, which is what the absent-version row expects.
        EXPECT_EQ(after.ok() ? after.value().toString() : QString(), c.after);
    }
}

#ifdef Q_OS_UNIX
// A file that is not a usable address file is not used, whatever is wrong
// with it, and is left as it is.
TEST_F(AddressFileTest, UnusableFilesAreNotUsedNorTouched)
{
    // The encoded byte path is what lstat, mkfifo and symlink take.
    const QByteArray file = QFile::encodeName(path());
    ASSERT_TRUE(open().usable);
    // The bytes of one good file are kept so that several cases can rebuild it before spoiling it.
    const QByteArray good = folder.read(QStringLiteral("Envolo.dat"));
    // Each case leaves something wrong in place of the file, and the loop checks that opening
    // refuses it and changes nothing.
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
             // An empty key gives a database that opens without a password and has a table of the
             // right name.
             dbConnection::open(path(), QByteArray(), dbConnection::Mode::Create).value()->execute(QStringLiteral("CREATE TABLE Destinataire(Nom)"));
         }},
        {"a table missing", [&] {
             folder.write(QStringLiteral("Envolo.dat"), good);
             // The good bytes are restored first, because the previous case removed the file.
             DBEngine::OpenDatabase(path(), testdata::kPassword).value().connection()->execute(QStringLiteral("DROP TABLE Expéditeur"));
         }},
        {"a field missing", [&] {
             folder.write(QStringLiteral("Envolo.dat"), good);
             // The table comes back with only two of its fields.
             DBEngine::OpenDatabase(path(), testdata::kPassword).value().connection()->execute(
                 QStringLiteral("DROP TABLE Destinataire; CREATE TABLE Destinataire(Nom, Adresse)"));
         }},
        {"a pipe", [&] { QFile::remove(path()); ::mkfifo(file.constData(), 0600); }},
        {"a link", [&] {
             QFile::remove(path());
             // The link points to a good copy, so only the link itself makes the case unusable.
             folder.write(QStringLiteral("ailleurs.dat"), good);
             ::symlink("ailleurs.dat", file.constData());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // lstat, not stat, so a link is seen as a link and not as its target.
        struct stat before{};
        ::lstat(file.constData(), &before);
        // Only a regular file has its bytes read, since opening a pipe with no writer for reading
        // would wait.
        const QByteArray bytes = S_ISREG(before.st_mode) ? folder.read(QStringLiteral("Envolo.dat")) : QByteArray();
        EXPECT_FALSE(open().usable);
        struct stat after{};
        ::lstat(file.constData(), &after);
        // Equal modes mean the entry kept both its type (regular file, pipe or link) and its
        // permissions.
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (S_ISREG(before.st_mode)) {
            EXPECT_EQ(folder.read(QStringLiteral("Envolo.dat")), bytes) << "left as it was";
        }
        // This removes the name itself, which for the link case is the link, so the next case
        // starts without the file.
        QFile::remove(path());
    }
    // The link's target is unchanged after every case, so nothing was written through the link.
    EXPECT_EQ(folder.read(QStringLiteral("ailleurs.dat")), good);
}

// A creation that cannot finish leaves nothing behind, and what a creation
// killed half-way left is cleared away by the next one.
TEST_F(AddressFileTest, ACreationIsWholeOrNothing)
{
    // The folder is made non-writable before the child starts and restored as soon as it is done.
    const QByteArray dir = QFile::encodeName(folder.path());
    ::chmod(dir.constData(), 0555);
    int code = -1;
    // The creation runs in a child that drops its rights, because permission bits would not stop a
    // privileged user from writing into the folder.
    const QByteArray result = child::report(
        [&]() -> QByteArray {
            // A child that cannot drop its rights reports something other than "failed", so the
            // check below fails instead of passing wrongly.
            if (!child::becomeUnprivileged())
                return "cannot drop rights";
            return mAddressFile::CreateAddressFile(path(), testdata::kPassword) ? "created" : "failed";
        },
        &code);
    ::chmod(dir.constData(), 0700);
    EXPECT_EQ(result, QByteArray("failed"));
    // A failed creation leaves no file at all in the folder, temporary or final.
    EXPECT_TRUE(files().isEmpty());

    // A creation in another process, killed before it was done.
    const pid_t killed = child::start([&] {
        ::kill(::getpid(), SIGKILL);
        // This is never reached because the child kills itself first; only its process id is used.
        return 0;
    });
    // Waiting makes the id belong to a finished process before names are built from it.
    child::wait(killed);
    // A leftover is named after the file and the dead creator's process id; for id 4242 this would
    // be "Envolo.dat.tmp-4242".
    const QString left = path() + QStringLiteral(".tmp-") + QString::number(killed);
    // The fake leftovers are a 4096-byte temporary file and a 512-byte journal beside it.
    folder.write(QFileInfo(left).fileName(), QByteArray(4096, 'x'));
    folder.write(QFileInfo(left).fileName() + QStringLiteral("-journal"), QByteArray(512, 'x'));
    // The next open must clear both leftovers and still produce a usable file.
    ASSERT_TRUE(open().usable);
    EXPECT_EQ(files(), QStringList{QStringLiteral("Envolo.dat")});
}
#endif

#ifdef Q_OS_UNIX
namespace {

// The names of the recipient table, joined by commas; the error's message
// when they cannot be read.
QString recipientNames(Database& db)
{
    // The recordset comes from the same query that AddressStore writes through, so names stored by
    // the tests are read back here.
    dbResult<Recordset> rs = db.OpenRecordset(AddressStore::query(BlockRole::Recipient), Recordset::dbOpenSnapshot);
    // On failure the error message is returned, so a failed read shows up in the child's report
    // string.
    if (!rs)
        return rs.error().message;
    QStringList names;
    // Rows are read in the query's order, which fixes the order of the joined names.
    for (; !rs->Eof(); rs->MoveNext())
        names << rs->Fields(QStringLiteral("Nom")).value().toString();
    return names.join(u',');
}

// Builds one fixed address block, stored under every name the test writes.
TextBlock entry()
{
    TextBlock b;
    b.Text = QStringLiteral("1 rue Haute");
    b.FontName = QStringLiteral("Arial");
    b.FontSize = 12;
    return b;
}

} // namespace

// As a user for whom permissions apply: a file, a folder or journal files he
// may not write open the file read-only, leave nothing beside it, and a file
// made writable again is written at the next start, whatever an older copy
// left beside it.
TEST_F(AddressFileTest, WhatMayOnlyBeReadOpensReadOnlyAndLeavesNothing)
{
    {
        // One name is stored while the file is still writable and owned normally, before any
        // permission change.
        mAddressFile::Opened created = open();
        ASSERT_TRUE(created.usable);
        dbResult<Recordset> tbl = created.bdAdr.OpenRecordset(AddressStore::query(BlockRole::Recipient), Recordset::dbOpenDynaset);
        ASSERT_TRUE(AddressStore::store(tbl.value(), QStringLiteral("Alice"), entry()).ok());
    }
    const passwd* nobody = ::getpwnam("nobody");
    // The test is skipped only when running as root with no "nobody" account; a normal user is
    // already subject to permissions.
    if (::geteuid() == 0 && !nobody)
        GTEST_SKIP() << "no unprivileged user to run as";
    const QByteArray dir = QFile::encodeName(folder.path());
    const QByteArray file = QFile::encodeName(path());
    // As root, the folder and the file are handed to "nobody", the user the child runs as.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chown(file.constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    // Opens the file as that user, and tries to write a name when asked to.
    const auto openAs = [&](const QString& write) {
        // This is not read after the call.
        int code = -1;
        const QByteArray got = child::report(
            [&]() -> QByteArray {
                if (!child::becomeUnprivileged())
                    return "cannot drop rights";
                mAddressFile::Opened opened = open();
                // The report reads "usable readOnlyReason names", usable as 1 or 0 and the reason
                // as its number, followed by " saved" or " refused" when a write was asked for.
                QString report = QStringLiteral("%1 %2 %3").arg(opened.usable).arg(int(opened.readOnly)).arg(recipientNames(opened.bdAdr));
                if (!write.isEmpty()) {
                    dbResult<Recordset> tbl = opened.bdAdr.OpenRecordset(AddressStore::query(BlockRole::Recipient), Recordset::dbOpenDynaset);
                    report += tbl && AddressStore::store(tbl.value(), write, entry()).ok() ? QStringLiteral(" saved") : QStringLiteral(" refused");
                }
                return report.toUtf8();
            });
        (void)code;
        return QString::fromUtf8(got);
    };
    // The ReadOnly reason becomes its number so that the expected strings match the child's
    // report.
    const auto readOnly = [](mAddressFile::ReadOnly why) { return QString::number(int(why)); };
    using mAddressFile::ReadOnly;

    // The file read-only: read, nothing written, nothing left beside it.
    ::chmod(file.constData(), 0444);
    // The bytes are taken before the open so that the file can be shown unchanged afterwards.
    const QByteArray before = folder.read(QStringLiteral("Envolo.dat"));
    // A file the child may not write opens usable with reason File, reads back the first name and
    // refuses the new one.
    EXPECT_EQ(openAs(QStringLiteral("Bruno")), QStringLiteral("1 %1 Alice refused").arg(readOnly(ReadOnly::File)));
    EXPECT_EQ(files(), QStringList{QStringLiteral("Envolo.dat")});
    EXPECT_EQ(folder.read(QStringLiteral("Envolo.dat")), before);

    // What an older copy left: journal files made read-only by opening the
    // read-only file for writing. Once the file is writable, they are no hindrance.
    ASSERT_EQ(child::run([&] {
                  if (!child::becomeUnprivileged())
                      return 1;
                  // A plain connection with Mode::Existing bypasses mAddressFile and reads the
                  // read-only file, which leaves a -shm file behind it.
                  auto old = dbConnection::open(path(), testdata::kPassword.toUtf8(), dbConnection::Mode::Existing);
                  // The child exits with 0 only when the query ran.
                  return old && old.value()->execute(QStringLiteral("SELECT count(*) FROM Destinataire")).ok() ? 0 : 2;
              }),
              0);
    ASSERT_TRUE(files().contains(QStringLiteral("Envolo.dat-shm"))) << "the older copy's leftovers, to mend";
    ::chmod(file.constData(), 0644);
    // Once the file is writable again, the open is not read-only and the leftover -shm does not
    // stop the write.
    EXPECT_EQ(openAs(QStringLiteral("Bruno")), QStringLiteral("1 %1 Alice saved").arg(readOnly(ReadOnly::No)));
    // A second open that writes nothing lists both names, so the earlier write reached the file.
    EXPECT_EQ(openAs(QString()), QStringLiteral("1 %1 Alice,Bruno").arg(readOnly(ReadOnly::No)));
    // The open also cleared the leftovers, so only the database remains.
    EXPECT_EQ(files(), QStringList{QStringLiteral("Envolo.dat")});

    // Journal files of another user's: read-only, and left as they are.
    if (::geteuid() == 0) {
        // Only as root can empty companions be made that the unprivileged child may not write.
        for (const char* companion : {"-wal", "-shm"}) {
            folder.write(QStringLiteral("Envolo.dat") + QLatin1String(companion), QByteArray());
            ::chmod((file + companion).constData(), 0444);
        }
        // Read-only companions make the open read-only with reason Companions, and the write is
        // refused.
        EXPECT_EQ(openAs(QStringLiteral("Chloé")), QStringLiteral("1 %1 Alice,Bruno refused").arg(readOnly(ReadOnly::Companions)));
        // Three entries: the database and both companions, left as they were.
        EXPECT_EQ(files().size(), 3);
        for (const char* companion : {"-wal", "-shm"})
            QFile::remove(path() + QLatin1String(companion));
    }

    // The folder read-only: no journal can be made there.
    ::chmod(dir.constData(), 0555);
    // A folder the child may not write gives reason Folder.
    EXPECT_EQ(openAs(QStringLiteral("Chloé")), QStringLiteral("1 %1 Alice,Bruno refused").arg(readOnly(ReadOnly::Folder)));
    ::chmod(dir.constData(), 0755);
    // Nothing is left in the folder after the folder case either.
    EXPECT_EQ(files(), QStringList{QStringLiteral("Envolo.dat")});
}
#endif

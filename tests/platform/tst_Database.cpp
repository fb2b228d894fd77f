/*
 * Tests of the database layer: creating and opening a password-protected file, table definitions,
 * typed fields, the name collation, record sets, and what they do when another connection changes
 * the file. The fixture keeps one file path in a temporary folder. create makes a new database
 * holding the table built by namesTable, and reopen opens the same path as a separate Database.
 * add inserts one row through a record set, open runs the query ordered by name, and names walks a
 * set from its first row. Results come back as dbResult or dbError values carrying a kind, and the
 * tests compare kinds rather than messages.
 */
#include "common/TempFolder.h"
#include "platform/DBEngine.h"
#include "system/dbConnection.h"
#include "common/TestData.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Kind = dbError::Kind;

// A table of the address file's layout.
TableDef namesTable(const QString& name)
{
    TableDef t{name, {}, {}};
    // The primary index over Nom is what makes a second row with the same name fail as Duplicate
    // under the collation.
    Index primary = TableDef::CreateIndex(QStringLiteral("Nom"));
    primary.Fields << QStringLiteral("Nom");
    primary.Primary = true;
    t.Indexes << primary;
    // These types set the limits checked in FieldsTakeOnlyWhatTheirTypeHolds: Nom holds at most
    // 100 characters and FontSize a byte.
    t.Fields << TableDef::CreateField(QStringLiteral("Nom"), dbDataType::dbText, 100)
             << TableDef::CreateField(QStringLiteral("Adresse"), dbDataType::dbMemo)
             << TableDef::CreateField(QStringLiteral("FontSize"), dbDataType::dbByte)
             << TableDef::CreateField(QStringLiteral("FontBold"), dbDataType::dbBoolean);
    return t;
}

class DatabaseTest : public ::testing::Test
{
protected:
    QString path() const { return folder.file(QStringLiteral("t.dat")); }

    Database create()
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. On failure a default Database is returned.
        dbResult<Database> db = DBEngine::CreateDatabase(path(), testdata::kPassword);
        EXPECT_TRUE(db.ok()) << db.error().message.toStdString();
        EXPECT_TRUE(db->AppendTableDef(namesTable(QStringLiteral("Noms"))).ok());
        return db.ok() ? db.value() : Database();
    }
    Database reopen()
    {
        // A separate handle on the same path. ChangesByAnotherCopyAreNoticed uses it as the other
        // copy of the program.
        dbResult<Database> db = DBEngine::OpenDatabase(path(), testdata::kPassword);
        EXPECT_TRUE(db.ok()) << db.error().message.toStdString();
        return db.ok() ? db.value() : Database();
    }
    static dbError add(Recordset& rs, const QString& name, const QVariant& size = 10)
    {
        // Returns the first error met: AddNew's if it fails, otherwise Update's. CancelUpdate
        // follows Update whatever its result, so the next add starts from a set that is not
        // editing.
        if (dbError e = rs.AddNew(); !e.ok())
            return e;
        rs.setField(QStringLiteral("Nom"), name);
        rs.setField(QStringLiteral("Adresse"), QStringLiteral("texte de ") + name);
        // The size is passed as given, so tests can hand in values that are out of range or not
        // numbers. FontBold is left unset.
        rs.setField(QStringLiteral("FontSize"), size);
        const dbError e = rs.Update();
        rs.CancelUpdate();
        return e;
    }
    static Recordset open(const Database& db, Recordset::Type type = Recordset::dbOpenDynaset)
    {
        // The query orders by Nom, so rows come back in the collation's order. A failed open gives
        // a default Recordset.
        dbResult<Recordset> rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Noms ORDER BY Nom"), type);
        EXPECT_TRUE(rs.ok()) << rs.error().message.toStdString();
        return rs.ok() ? std::move(rs.value()) : Recordset();
    }
    static QStringList names(Recordset& rs)
    {
        QStringList list;
        // names moves to the first row itself, so it works on a set at any position. An empty set
        // ends at once on Eof.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            list << rs.Fields(QStringLiteral("Nom")).value().toString();
        return list;
    }

    TempFolder folder;
};

} // namespace

TEST_F(DatabaseTest, PropertiesAreKeptInTheFile)
{
    {
        Database db = create();
        // Property names match regardless of case, so "app" is a Duplicate of "App". setProperty
        // on an unknown name fails with NotFound instead of creating it. The inner scope ends the
        // first Database before reopen checks what was kept.
        EXPECT_TRUE(db.CreateProperty(QStringLiteral("App"), QStringLiteral("Tavix App Envolo")).ok());
        EXPECT_EQ(db.CreateProperty(QStringLiteral("app"), QStringLiteral("autre")).kind, Kind::Duplicate);
        EXPECT_EQ(db.setProperty(QStringLiteral("VersionID"), QStringLiteral("1")).kind, Kind::NotFound);
    }
    Database db = reopen();
    EXPECT_EQ(db.Property(QStringLiteral("App")).value().toString(), QStringLiteral("Tavix App Envolo"));
    EXPECT_EQ(db.Property(QStringLiteral("VersionID")).error().kind, Kind::NotFound);
    EXPECT_EQ(db.TableDefs().value(), QStringList{QStringLiteral("Noms")});
    // The field order read from the file is the order namesTable defined.
    EXPECT_EQ(db.FieldNames(QStringLiteral("Noms")).value(),
              (QStringList{QStringLiteral("Nom"), QStringLiteral("Adresse"), QStringLiteral("FontSize"), QStringLiteral("FontBold")}));
    EXPECT_EQ(db.FieldNames(QStringLiteral("Autre")).error().kind, Kind::NotFound);
}

#ifdef Q_OS_UNIX
// Each way a file can fail to be one of ours has its own error, and none
// hangs or crashes.
TEST_F(DatabaseTest, OpenTellsWhyAFileCannotBeUsed)
{
    {
        Database db = create();
        Recordset rs = open(db);
        dbResult<dbTransaction> all = db.BeginTrans();
        // 300 rows in one transaction make a file over 8 KiB. That gives the changed-page case a
        // byte to alter at 5 KiB + 100, and gives "cut in half" real pages to remove.
        for (int i = 0; i < 300; ++i)
            add(rs, QStringLiteral("Nom %1").arg(i));
        all->commit();
    }
    // The good bytes rebuild each case and restore the file for the final checks.
    const QByteArray good = folder.read(QStringLiteral("t.dat"));
    ASSERT_GT(good.size(), 8 * 1024);
    const QByteArray file = QFile::encodeName(path());
    const struct
    {
        const char* what;
        std::function<void()> make;
        Kind kind;
    } cases[] = {
        {"no file", [] {}, Kind::Missing},
        {"zeros", [&] { folder.write(QStringLiteral("t.dat"), QByteArray(good.size(), '\0')); }, Kind::Damaged},
        {"empty", [&] { folder.write(QStringLiteral("t.dat"), QByteArray()); }, Kind::Damaged},
        {"cut in half", [&] { folder.write(QStringLiteral("t.dat"), good.left(good.size() / 2)); }, Kind::Damaged},
        {"a page changed", [&] {
             QByteArray bytes = good;
             // Flips bit 0x40 of the byte at offset 5,220 (5 × 1024 + 100). The open still
             // succeeds, and the damage must show when the rows are read.
             bytes[5 * 1024 + 100] = char(bytes[5 * 1024 + 100] ^ 0x40);
             folder.write(QStringLiteral("t.dat"), bytes);
         }, Kind::None}, // opens; the page fails when read (below)
        {"text", [&] { folder.write(QStringLiteral("t.dat"), QByteArray(4096, 'x')); }, Kind::WrongPassword},
        {"a database without password", [&] {
             // Creates a valid database with no password straight through dbConnection, so the
             // file is a database but not one this program made.
             dbConnection::open(path(), QByteArray(), dbConnection::Mode::Create).value()->execute(QStringLiteral("CREATE TABLE t(a)"));
         }, Kind::NotADatabase},
        {"a link to the file", [&] {
             // The link points at a good copy, so the only thing wrong is that the path is a link.
             folder.write(QStringLiteral("target.dat"), good);
             ::symlink("target.dat", file.constData());
         }, Kind::NotAFile},
        {"a pipe", [&] { ::mkfifo(file.constData(), 0600); }, Kind::NotAFile},
        {"a folder", [&] { ::mkdir(file.constData(), 0700); }, Kind::NotAFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with nothing at the path. remove clears a file, link or pipe, and rmdir
        // clears the folder made by the last case, which remove leaves.
        QFile::remove(path());
        ::rmdir(file.constData());
        c.make();
        dbResult<Database> db = DBEngine::OpenDatabase(path(), testdata::kPassword);
        EXPECT_EQ(db.error().kind, c.kind) << db.error().message.toStdString();
        if (db.ok()) {
            // Only the changed-page case opens. Every row's Adresse is then read by position until
            // a read fails, and a failure is required, so altered bytes are never returned as
            // data.
            dbResult<Recordset> rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Noms ORDER BY Nom"), Recordset::dbOpenSnapshot);
            // If the set itself cannot be opened, that also counts as noticing the damage.
            bool failed = !rs.ok();
            for (int i = 0; rs.ok() && i < rs->RecordCount() && !failed; ++i)
                failed = !rs->setAbsolutePosition(i).ok() || !rs->Fields(QStringLiteral("Adresse")).ok();
            EXPECT_TRUE(failed) << "a changed page reads back";
        }
    }
    ::rmdir(file.constData());
    // With the good file back, a wrong password is refused and the right one opens. CreateDatabase
    // on an existing path fails with Duplicate.
    folder.write(QStringLiteral("t.dat"), good);
    EXPECT_EQ(DBEngine::OpenDatabase(path(), QStringLiteral("autre")).error().kind, Kind::WrongPassword);
    EXPECT_TRUE(DBEngine::OpenDatabase(path(), testdata::kPassword).ok());
    EXPECT_EQ(DBEngine::CreateDatabase(path(), testdata::kPassword).error().kind, Kind::Duplicate) << "never over a file";
}
#endif

// The fields keep their types: what does not fit is refused, not cut.
TEST_F(DatabaseTest, FieldsTakeOnlyWhatTheirTypeHolds)
{
    Database db = create();
    Recordset rs = open(db);
    const QString hundred(100, u'n');
    // Exactly 100 characters pass. 101 characters, a null name, an empty name, 256, -1 and text
    // are all refused as Invalid. Accepted sizes are rounded: 9.75 is stored as 10 and 8.5 as 8.
    const struct
    {
        QString name;
        QVariant size;
        Kind kind;
        qlonglong stored;
    } cases[] = {
        {hundred, 12, Kind::None, 12},
        {hundred + u'n', 12, Kind::Invalid, 0},
        {QString(), 12, Kind::Invalid, 0},
        {QStringLiteral(""), 12, Kind::Invalid, 0},
        {QStringLiteral("neuf trois quarts"), 9.75, Kind::None, 10},
        {QStringLiteral("huit et demi"), 8.5, Kind::None, 8},
        {QStringLiteral("trop grand"), 256, Kind::Invalid, 0},
        {QStringLiteral("négatif"), -1, Kind::Invalid, 0},
        {QStringLiteral("du texte"), QStringLiteral("douze"), Kind::Invalid, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.left(20).toStdString());
        EXPECT_EQ(add(rs, c.name, c.size).kind, c.kind);
        if (c.kind == Kind::None) {
            // An accepted row is found again by name, to read back the size that was stored.
            ASSERT_TRUE(rs.FindFirst(QStringLiteral("Nom"), c.name).ok());
            ASSERT_FALSE(rs.NoMatch());
            EXPECT_EQ(rs.Fields(QStringLiteral("FontSize")).value().toLongLong(), c.stored);
        }
    }
    Recordset again = open(db);
    // Three of the nine rows were accepted, and a fresh set counts only those, so refused rows
    // left nothing behind.
    EXPECT_EQ(again.RecordCount(), 3);
    ASSERT_TRUE(again.AddNew().ok());
    again.setField(QStringLiteral("Nom"), QStringLiteral("vide"));
    // Nom is valid here, so the refusal comes from the empty Adresse alone.
    again.setField(QStringLiteral("Adresse"), QString(QLatin1String("")));
    EXPECT_EQ(again.Update().kind, Kind::Invalid) << "no zero-length text";
}

// One collation for the primary key, the order and every lookup: letter
// case ignored, accents kept, French order; any character a name may hold.
TEST_F(DatabaseTest, NamesCompareOneWayEverywhere)
{
    Database db = create();
    Recordset rs = open(db);
    // Names holding quotes, an apostrophe, %, _, *, [ and ] must be stored and matched as plain
    // text, not as patterns.
    const QStringList stored{QStringLiteral("Zoé"),  QStringLiteral("Élise"),        QStringLiteral("eric"),
                             QStringLiteral("Elise"), QStringLiteral("élan"),        QStringLiteral("Adam"),
                             QStringLiteral("Dupont \"Jojo\""), QStringLiteral("l'ami"), QStringLiteral("100%_*[x]")};
    for (const QString& name : stored)
        ASSERT_TRUE(add(rs, name).ok()) << name.toStdString();
    // ADAM and ÉLISE clash with Adam and Élise because case is ignored. Elise and Élise both fit
    // because accents count.
    EXPECT_EQ(add(rs, QStringLiteral("ADAM")).kind, Kind::Duplicate);
    EXPECT_EQ(add(rs, QStringLiteral("ÉLISE")).kind, Kind::Duplicate);

    Recordset ordered = open(db, Recordset::dbOpenSnapshot);
    // Digits come first. élan, Elise and Élise sort by their base letters, with the unaccented
    // Elise before Élise. Case is ignored, so "eric" falls after Élise and "l'ami" before Zoé.
    EXPECT_EQ(names(ordered), (QStringList{QStringLiteral("100%_*[x]"), QStringLiteral("Adam"), QStringLiteral("Dupont \"Jojo\""),
                                           QStringLiteral("élan"), QStringLiteral("Elise"), QStringLiteral("Élise"),
                                           QStringLiteral("eric"), QStringLiteral("l'ami"), QStringLiteral("Zoé")}));
    const struct
    {
        QString sought;
        QString found; // empty: no match
    } lookups[] = {
        {QStringLiteral("adam"), QStringLiteral("Adam")},
        {QStringLiteral("ERIC"), QStringLiteral("eric")},
        {QStringLiteral("éLISE"), QStringLiteral("Élise")},
        {QStringLiteral("Dupont \"JOJO\""), QStringLiteral("Dupont \"Jojo\"")},
        {QStringLiteral("L'AMI"), QStringLiteral("l'ami")},
        {QStringLiteral("100%_*[X]"), QStringLiteral("100%_*[x]")},
        {QStringLiteral("100%"), QString()},
        {QStringLiteral("%"), QString()},
        {QStringLiteral("*"), QString()},
    };
    for (const auto& l : lookups) {
        SCOPED_TRACE(l.sought.toStdString());
        // FindFirst succeeds even when nothing matches, and NoMatch tells the two apart. The last
        // three are a prefix and pattern characters from "100%_*[x]", and they must find nothing,
        // so whole names are compared.
        ASSERT_TRUE(rs.FindFirst(QStringLiteral("Nom"), l.sought).ok());
        EXPECT_EQ(rs.NoMatch(), l.found.isEmpty());
        if (!l.found.isEmpty()) {
            EXPECT_EQ(rs.Fields(QStringLiteral("Nom")).value().toString(), l.found);
        }
    }
    for (const QString& name : {QStringLiteral("Dupont \"Jojo\""), QStringLiteral("l'ami"), QStringLiteral("100%_*[x]")}) {
        // Each name is found before it is deleted. Nine stored minus three deleted leaves the six
        // counted below.
        rs.FindFirst(QStringLiteral("Nom"), name);
        ASSERT_FALSE(rs.NoMatch());
        EXPECT_TRUE(rs.Delete().ok());
    }
    Recordset left = open(db, Recordset::dbOpenSnapshot);
    EXPECT_EQ(left.RecordCount(), 6) << names(left).join(u'|').toStdString();
}

// Record sets are walked and positioned by row number, over one table or
// over any query, and read the same rows.
TEST_F(DatabaseTest, RecordsetsWalkAndPosition)
{
    Database db = create();
    Recordset rs = open(db);
    // An empty set is at both Bof and Eof, and reading a field there gives NoCurrentRow.
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.Fields(QStringLiteral("Nom")).error().kind, Kind::NoCurrentRow);
    for (const char* name : {"b", "d", "a", "c"})
        add(rs, QString::fromLatin1(name));

    // The same rows are read through the whole table, through a list of columns, and through a
    // join of the table with itself, each ordered by Nom.
    const QStringList queries{QStringLiteral("SELECT * FROM Noms ORDER BY Nom"),
                              QStringLiteral("SELECT Nom, Adresse, FontSize FROM Noms ORDER BY Nom"),
                              QStringLiteral("SELECT n.* FROM Noms AS n JOIN Noms AS m ON m.Nom = n.Nom ORDER BY n.Nom")};
    for (const QString& query : queries) {
        SCOPED_TRACE(query.toStdString());
        dbResult<Recordset> set = db.OpenRecordset(query, Recordset::dbOpenDynaset);
        ASSERT_TRUE(set.ok()) << set.error().message.toStdString();
        EXPECT_EQ(set->RecordCount(), 4);
        EXPECT_EQ(names(set.value()), (QStringList{"a", "b", "c", "d"}));
        // Positions count from 0, so position 2 is the third name, "c". The field name "adresse"
        // matches Adresse regardless of case.
        ASSERT_TRUE(set->setAbsolutePosition(2).ok());
        EXPECT_EQ(set->AbsolutePosition(), 2);
        EXPECT_EQ(set->Fields(QStringLiteral("adresse")).value().toString(), QStringLiteral("texte de c"));
        set->MoveLast();
        EXPECT_EQ(set->Fields(QStringLiteral("Nom")).value().toString(), QStringLiteral("d"));
        // Moving past the last row gives Eof and position -1, and position 4 on four rows is out
        // of range.
        set->MoveNext();
        EXPECT_TRUE(set->Eof());
        EXPECT_EQ(set->AbsolutePosition(), -1);
        EXPECT_EQ(set->setAbsolutePosition(4).kind, Kind::NoCurrentRow);
        EXPECT_EQ(set->Fields(QStringLiteral("Inconnu")).error().kind, Kind::NotFound);
        // Only the whole-table query is updatable. The column list and the join refuse AddNew.
        EXPECT_EQ(set->Updatable(), query == queries[0]);
        if (query != queries[0]) {
            EXPECT_EQ(set->AddNew().kind, Kind::NotUpdatable);
        }
    }
    // The ? is bound to "B" from the list. With case ignored, "b" is not greater than "B", so only
    // c and d remain, and DESC lists d first.
    dbResult<Recordset> filtered = db.OpenRecordset(QStringLiteral("SELECT * FROM Noms WHERE Nom > ? ORDER BY Nom DESC"),
                                                    Recordset::dbOpenSnapshot, {QStringLiteral("B")});
    ASSERT_TRUE(filtered.ok());
    EXPECT_EQ(names(filtered.value()), (QStringList{"d", "c"}));
    EXPECT_EQ(filtered->AddNew().kind, Kind::NotUpdatable) << "a snapshot is read-only";
}

// Another copy of the program changes the file while a record set is open:
// its rows answer for what happened instead of touching another row, even
// one that took over the removed row's place in the file.
TEST_F(DatabaseTest, ChangesByAnotherCopyAreNoticed)
{
    Database mine = create();
    Recordset rs = open(mine);
    for (const char* name : {"Alice", "Bruno", "Chloé"})
        add(rs, QString::fromUtf8(name));
    // stale is opened on the three rows before the other handle changes anything, so Chloé is its
    // row at position 2.
    Recordset stale = open(mine);

    // The other handle deletes Chloé and adds Denis, which can take over the freed place in the
    // file.
    Database other = reopen();
    Recordset theirs = open(other);
    theirs.FindFirst(QStringLiteral("Nom"), QStringLiteral("Chloé"));
    ASSERT_TRUE(theirs.Delete().ok());
    ASSERT_TRUE(add(theirs, QStringLiteral("Denis")).ok());

    ASSERT_TRUE(stale.setAbsolutePosition(2).ok());
    // Nom still reads Chloé, but reading Adresse answers RowDeleted instead of returning Denis's
    // data.
    EXPECT_EQ(stale.Fields(QStringLiteral("Nom")).value().toString(), QStringLiteral("Chloé"));
    EXPECT_EQ(stale.Fields(QStringLiteral("Adresse")).error().kind, Kind::RowDeleted);
    // Edit succeeds, but Update and Delete on the removed row both fail with RowDeleted.
    // CancelUpdate drops the pending edit between them.
    ASSERT_TRUE(stale.Edit().ok());
    stale.setField(QStringLiteral("Adresse"), QStringLiteral("écrasé"));
    EXPECT_EQ(stale.Update().kind, Kind::RowDeleted);
    stale.CancelUpdate();
    EXPECT_EQ(stale.Delete().kind, Kind::RowDeleted);
    // Adding DENIS through the stale set meets the other handle's Denis, a duplicate under the key
    // that ignores case.
    EXPECT_EQ(add(stale, QStringLiteral("DENIS")).kind, Kind::Duplicate);

    // Requery runs the query again, and the set then holds the other handle's changes.
    ASSERT_TRUE(stale.Requery().ok());
    EXPECT_EQ(names(stale), (QStringList{"Alice", "Bruno", "Denis"}));
    Recordset check = open(other, Recordset::dbOpenSnapshot);
    check.FindFirst(QStringLiteral("Nom"), QStringLiteral("Denis"));
    // Denis still holds the address it was added with, so none of the stale set's writes reached
    // it.
    EXPECT_EQ(check.Fields(QStringLiteral("Adresse")).value().toString(), QStringLiteral("texte de Denis"));
}

// The indexes are built with the collation's rules of the day; a file
// whose indexes another version of the rules built gets them rebuilt.
TEST_F(DatabaseTest, IndexesFollowTheCollationRules)
{
    {
        Database db = create();
        Recordset rs = open(db);
        for (const char* name : {"b", "A", "c"})
            add(rs, QString::fromLatin1(name));
        // Records rules version 1 in the file. The current collation's version differs from 1
        // (checked after the reopen), so the reopen must rebuild the indexes.
        db.connection()->execute(QStringLiteral("PRAGMA user_version = 1"));
    }
    Database db = reopen();
    const std::uint32_t rules = db.connection()->collation().version();
    EXPECT_NE(rules, 1u);
    // After the reopen, the stored version equals the collation's and integrity_check answers
    // "ok", so the rebuilt indexes agree with their rows.
    EXPECT_EQ(std::uint32_t(db.connection()->scalar(QStringLiteral("PRAGMA user_version")).value().toLongLong()), rules);
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("PRAGMA integrity_check")).value().toString(), QStringLiteral("ok"));
    Recordset rs = open(db);
    // A sorts before b and c because case is ignored.
    EXPECT_EQ(names(rs), (QStringList{"A", "b", "c"}));
}

TEST_F(DatabaseTest, OpenedReadOnlyTheFileIsNeverWritten)
{
    {
        Database db = create();
        Recordset rs = open(db);
        add(rs, QStringLiteral("A"));
        // An old rules version, which an ordinary open would rebuild.
        db.connection()->execute(QStringLiteral("PRAGMA user_version = 1"));
    }
    const QByteArray before = folder.read(QStringLiteral("t.dat"));
    {
        // The third argument opens the file read-only. The version stays 1, reads work, adding
        // fails, and the bytes compare equal afterwards.
        dbResult<Database> db = DBEngine::OpenDatabase(path(), testdata::kPassword, true);
        ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
        // Its indexes stay as they were built, whatever the rules now.
        EXPECT_EQ(db->connection()->scalar(QStringLiteral("PRAGMA user_version")).value().toInt(), 1);
        Recordset rs = open(db.value());
        EXPECT_EQ(names(rs), QStringList{"A"});
        EXPECT_FALSE(add(rs, QStringLiteral("B")).ok());
    }
    EXPECT_EQ(folder.read(QStringLiteral("t.dat")), before);
    // A read-only open checks the password too.
    EXPECT_EQ(DBEngine::OpenDatabase(path(), QStringLiteral("autre"), true).error().kind, Kind::WrongPassword);
}

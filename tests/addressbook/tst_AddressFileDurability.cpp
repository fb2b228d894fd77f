// The address file under several copies of the program and under a program
// killed while it saves: each save that returned is in the file, and the
// file opens. The processes run the code the save command runs: the file
// opened as at start-up, then per save a fresh record set and the store.
#include "addressbook/AddressStore.h"
#include "addressbook/mAddressFile.h"
#include "common/TempFolder.h"

#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include "common/ChildProcess.h"
#include "common/TestData.h"

#include <csignal>
#include <unistd.h>

namespace {


TextBlock entryFor(const QString& name)
{
    TextBlock b;
    b.Text = QStringLiteral("Adresse de ") + name + QStringLiteral("\r\n75011 PARIS");
    b.FontName = QStringLiteral("Arial");
    b.FontSize = 10;
    return b;
}

// One save as the command makes it. False when it failed.
bool saveOne(Database& db, const QString& name)
{
    dbResult<Recordset> tbl = db.OpenRecordset(AddressStore::query(BlockRole::Recipient), Recordset::dbOpenDynaset);
    return tbl.ok() && AddressStore::store(tbl.value(), name, entryFor(name)).ok();
}

// The stored names, each with its text checked; empty when the file does not open.
QSet<QString> storedNames(const QString& path, int* wrongTexts = nullptr)
{
    mAddressFile::Opened opened = mAddressFile::OpenAddressFile(path, testdata::kPassword);
    QSet<QString> names;
    if (!opened.usable)
        return names;
    dbResult<Recordset> rs = opened.bdAdr.OpenRecordset(AddressStore::query(BlockRole::Recipient), Recordset::dbOpenSnapshot);
    for (; rs.ok() && !rs->Eof(); rs->MoveNext()) {
        const QString name = rs->Fields(QStringLiteral("Nom")).value().toString();
        names.insert(name);
        if (wrongTexts && rs->Fields(QStringLiteral("Adresse")).value().toString() != entryFor(name).Text)
            ++*wrongTexts;
    }
    return names;
}

bool writeLine(int fd, const QByteArray& line)
{
    const QByteArray text = line + '\n';
    return ::write(fd, text.constData(), std::size_t(text.size())) == text.size();
}

class DurabilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Created before any child runs; no connection stays open in this
        // process across a fork.
        ASSERT_TRUE(mAddressFile::CreateAddressFile(path(), testdata::kPassword));
    }
    QString path() const { return folder.file(QStringLiteral("Envolo.dat")); }

    TempFolder folder;
};

} // namespace

TEST_F(DurabilityTest, TwoCopiesSavingAtOnceLoseNothing)
{
    constexpr int kEach = 1000;
    pid_t copies[2];
    for (int c = 0; c < 2; ++c) {
        copies[c] = child::start(
            [&, c] {
                mAddressFile::Opened opened = mAddressFile::OpenAddressFile(path(), testdata::kPassword);
                if (!opened.usable)
                    return 2;
                int failed = 0;
                for (int i = 0; i < kEach; ++i)
                    failed += saveOne(opened.bdAdr, QStringLiteral("Copie %1 entrée %2").arg(c).arg(i)) ? 0 : 1;
                return failed == 0 ? 0 : 1;
            },
            300);
    }
    EXPECT_EQ(child::wait(copies[0]), 0) << "the first copy's saves all returned";
    EXPECT_EQ(child::wait(copies[1]), 0) << "the second copy's saves all returned";
    int wrongTexts = 0;
    const QSet<QString> names = storedNames(path(), &wrongTexts);
    EXPECT_EQ(names.size(), 2 * kEach);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kEach; ++i)
            ASSERT_TRUE(names.contains(QStringLiteral("Copie %1 entrée %2").arg(c).arg(i))) << c << " " << i;
    EXPECT_EQ(wrongTexts, 0);
}

// A copy killed at a random moment while it saves, again and again: the
// file opens each time with every save that had returned.
TEST_F(DurabilityTest, AProgramKilledWhileSavingLeavesEveryCommittedEntry)
{
    constexpr int kKills = 200;
    QSet<QString> committed;
    QRandomGenerator random(20240607);
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = child::start([&] {
            ::close(fds[0]);
            mAddressFile::Opened opened = mAddressFile::OpenAddressFile(path(), testdata::kPassword);
            if (!opened.usable || !writeLine(fds[1], "ready"))
                return 2;
            for (int i = 0;; ++i) {
                const QString name = QStringLiteral("Tour %1 entrée %2").arg(round).arg(i);
                if (saveOne(opened.bdAdr, name))
                    writeLine(fds[1], name.toUtf8());
            }
        });
        ::close(fds[1]);
        QByteArray said;
        char buffer[4096];
        // Killed a random while after it has opened the file, in the middle of its saves.
        while (!said.contains("ready\n")) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            said.append(buffer, n);
        }
        ::usleep(useconds_t(random.bounded(1000, 25000)));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(child::wait(pid), 128 + SIGKILL) << "the file did not open in round " << round;
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        ::close(fds[0]);
        for (const QByteArray& line : said.split('\n'))
            if (!line.isEmpty() && line != "ready")
                committed.insert(QString::fromUtf8(line));

        // Each copy opens the file as start-up does, so a file a kill left
        // unusable stops the next round; what was committed is counted
        // every tenth round: an entry lost stays lost.
        if (round % 10 != 9)
            continue;
        int wrongTexts = 0;
        const QSet<QString> names = storedNames(path(), &wrongTexts);
        ASSERT_FALSE(names.isEmpty() && !committed.isEmpty()) << "the file does not open after round " << round;
        for (const QString& name : committed)
            ASSERT_TRUE(names.contains(name)) << name.toStdString() << " lost in round " << round;
        ASSERT_EQ(wrongTexts, 0);
    }
    EXPECT_GT(committed.size(), kKills) << "the kills landed while saving";
}
#endif

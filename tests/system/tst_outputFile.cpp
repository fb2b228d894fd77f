#include "common/TempFolder.h"
#include "system/outputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using outputFile::Error;

namespace {

const QByteArray kDocument = "%PDF-1.4 the envelopes";

QStringList entries(const TempFolder& folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name);
}

// The entry at path as lstat sees it: the same kind, inode and bytes after
// a refusal means nothing was written there or through it.
struct Entry
{
    mode_t mode = 0;
    ino_t inode = 0;
    QByteArray bytes;
    bool operator==(const Entry&) const = default;
};

Entry entryAt(const QString& path)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    Entry e{st.st_mode, st.st_ino, {}};
    if (S_ISREG(st.st_mode)) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            e.bytes = f.readAll();
    }
    return e;
}

} // namespace

// Whatever is not a regular file of ours at the name is left as it is; the
// folder holds afterwards exactly what it held before.
TEST(outputFile, RefusesWhatIsNotARegularFileOrIsGuarded)
{
    TempFolder folder;
    folder.write("cible", "root's secret");
    folder.write("source.csv", "Dupont;Lyon\r\n");
    folder.write("gelé.pdf", "old");
    ASSERT_TRUE(QFile::link(folder.file("cible"), folder.file("lien.pdf")));
    ASSERT_TRUE(QFile::link(folder.file("absent"), folder.file("lien-mort.pdf")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("tube.pdf")).constData(), 0644), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("dossier.pdf"));
    ASSERT_EQ(::link(QFile::encodeName(folder.file("source.csv")).constData(),
                     QFile::encodeName(folder.file("autre-nom.pdf")).constData()),
              0);
    ASSERT_TRUE(QFile::setPermissions(folder.file("gelé.pdf"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(folder.file("prise.pdf"));
    ASSERT_LT(socketPath.size(), qsizetype(sizeof address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A device of our own making: never one of the system's.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::mknod(QFile::encodeName(folder.file("disque.pdf")).constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
    }

    // A guard not made yet is guarded by its name in its folder, whatever
    // the path it is named by.
    const QList<outputFile::Guard> guards = {{folder.file("source.csv"), "la source"},
                                             {folder.file("dossier.pdf/../Envolo.dat"), "le carnet"}};
    const struct
    {
        const char* name;
        Error error;
    } cases[] = {
        {"lien.pdf", Error::Link},         {"lien-mort.pdf", Error::Link},  {"tube.pdf", Error::Pipe},
        {"dossier.pdf", Error::Folder},    {"prise.pdf", Error::Socket},    {"source.csv", Error::Guarded},
        {"autre-nom.pdf", Error::Guarded}, {"gelé.pdf", Error::ReadOnlyFile}, {"disque.pdf", Error::Device},
        {"Envolo.dat", Error::Guarded},    {"dossier.pdf/Envolo.dat", Error::None},
    };
    const QStringList before = entries(folder);
    for (const auto& c : cases) {
        if (!root && c.error == Error::Device)
            continue;
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QString::fromUtf8(c.name));
        const Entry was = entryAt(path);
        EXPECT_EQ(outputFile::check(path, guards).error, c.error);
        const outputFile::Problem written = outputFile::write(path, kDocument, guards);
        EXPECT_EQ(written.error, c.error);
        if (c.error == Error::Guarded) {
            EXPECT_EQ(written.guard, path.endsWith("Envolo.dat") ? "le carnet" : "la source");
        }
        if (c.error != Error::None) {
            EXPECT_EQ(entryAt(path), was);
        }
    }
    QFile::remove(folder.file("dossier.pdf/Envolo.dat"));
    EXPECT_EQ(entryAt(folder.file("cible")).bytes, "root's secret");
    EXPECT_EQ(entries(folder), before);
    ::close(sock);
}

TEST(outputFile, WritesANewFileOrReplacesARegularOneKeepingItsPermissions)
{
    TempFolder folder;
    EXPECT_TRUE(outputFile::write(folder.file("neuf.pdf"), kDocument, {}).ok());
    EXPECT_EQ(folder.read("neuf.pdf"), kDocument);

    folder.write("ancien.pdf", "an older document, longer than the new one");
    ASSERT_TRUE(QFile::setPermissions(folder.file("ancien.pdf"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const outputFile::Problem replaced = outputFile::write(folder.file("ancien.pdf"), kDocument, {});
    EXPECT_TRUE(replaced.ok()) << replaced.detail.toStdString();
    EXPECT_EQ(folder.read("ancien.pdf"), kDocument);
    EXPECT_EQ(entryAt(folder.file("ancien.pdf")).mode & 07777, mode_t(0600));
    EXPECT_EQ(entries(folder), QStringList({"ancien.pdf", "neuf.pdf"}));
}

// Something that takes the name while the document is written is not replaced.
TEST(outputFile, ALinkPlantedDuringTheWriteIsNotReplaced)
{
    TempFolder folder;
    folder.write("cible", "keep");
    outputFile::Writer writer(folder.file("enveloppes.pdf"), {});
    ASSERT_TRUE(writer.open().ok());
    ASSERT_TRUE(writer.write(kDocument.constData(), kDocument.size()).ok());
    ASSERT_TRUE(QFile::link(folder.file("cible"), folder.file("enveloppes.pdf")));
    EXPECT_EQ(writer.commit().error, Error::Link);
    EXPECT_TRUE(QFileInfo(folder.file("enveloppes.pdf")).isSymLink());
    EXPECT_EQ(folder.read("cible"), "keep");
    EXPECT_EQ(entries(folder), QStringList({"cible", "enveloppes.pdf"}));
}

// Why a document could not be written, from the system's own failures.
TEST(outputFile, EachWriteFailureSaysWhy)
{
    TempFolder folder;
    folder.write("fichier", "x");
    EXPECT_EQ(outputFile::write(folder.file("absent/doc.pdf"), kDocument, {}).error, Error::MissingFolder);
    EXPECT_EQ(outputFile::write(folder.file("fichier/doc.pdf"), kDocument, {}).error, Error::PathNotFolder);
    EXPECT_EQ(outputFile::write(folder.path() + "/", kDocument, {}).error, Error::Folder);

    // A file-size limit fails the write as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const outputFile::Problem full = outputFile::write(folder.file("plein.pdf"), kDocument, {});
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(full.error, Error::DiskFull);
    EXPECT_EQ(entries(folder), QStringList({"fichier"}));
}

// What a killed run left beside its destination goes when the next one
// writes there: only our own temporary files for that name, older than this
// run, that no writer still holds.
TEST(outputFile, LeftoversOfAStoppedRunAreRemoved)
{
    TempFolder folder;
    const auto plant = [&](const char* name, qint64 ageSeconds) {
        folder.write(name, "half a document");
        const QByteArray path = QFile::encodeName(folder.file(name));
        timespec times[2]{};
        times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - ageSeconds;
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    plant(".doc.pdf.1x9kq2.tmp", 3600);   // a killed run's: removed
    plant(".doc.pdf.q7.tmp", -3600);      // newer than this run: kept
    plant(".doc.pdf.tmp", 3600);          // not our pattern: kept
    plant(".doc.pdf.A-1.tmp", 3600);      // not our pattern: kept
    plant(".autre.pdf.1x9kq2.tmp", 3600); // another document's: kept
    plant(".doc.pdf.held.tmp", 3600);     // still being written: kept
    folder.write("cible", "keep");
    ASSERT_TRUE(QFile::link(folder.file("cible"), folder.file(".doc.pdf.lien.tmp")));
    const int held = ::open(QFile::encodeName(folder.file(".doc.pdf.held.tmp")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_TRUE(outputFile::write(folder.file("doc.pdf"), kDocument, {}).ok());
    QStringList left = entries(folder);
    left.sort();
    EXPECT_EQ(left, QStringList({".autre.pdf.1x9kq2.tmp", ".doc.pdf.A-1.tmp", ".doc.pdf.held.tmp", ".doc.pdf.lien.tmp",
                                 ".doc.pdf.q7.tmp", ".doc.pdf.tmp", "cible", "doc.pdf"}));
    ::close(held);
}

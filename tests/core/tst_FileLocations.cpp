/*
 * Checks where FileLocations puts the settings, address, postal-code and help files for a program
 * folder. A writable folder with no share/envolo next to it keeps all four beside the program. An
 * installed layout writes settings and addresses under the XDG config and data bases and reads the
 * other two from share. A read-only folder keeps using the files it already holds. ScopedEnv sets
 * HOME and the XDG variables for each case and restores them afterwards. The Unix-only tests
 * change folder permissions, and one runs the lookup in a child process with reduced rights.
 */
#include "common/TempFolder.h"
#include "core/FileLocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include "common/ChildProcess.h"
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Sets an environment variable for the test's lifetime (unset when value is null).
class ScopedEnv
{
public:
    // Records the old value and whether the variable was set at all before changing it, so the
    // destructor can tell an unset variable from an empty one.
    ScopedEnv(const char* name, const QString& value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        // A null QString unsets the variable, while an empty but non-null one sets it to the empty
        // string, as the last installed case needs.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Keeps only the pointer, so the name must outlive the object; the tests pass string literals.
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

class FileLocationsTest : public ::testing::Test
{
protected:
    // Makes the folder and any missing parents under the temporary root, and returns its path.
    QString make(const QString& relative) const
    {
        const QString path = root.file(relative);
        QDir().mkpath(path);
        return path;
    }

    TempFolder root;
};

TEST_F(FileLocationsTest, AProgramInAFolderOfItsOwnKeepsEverythingBesideIt)
{
    const QString bin = make(QStringLiteral("build/bin"));
    // besideProgram sets this layout directly, and forProgram reaches it on its own for a folder
    // with no share folder next to it.
    for (const FileLocations& at : {FileLocations::besideProgram(bin), FileLocations::forProgram(bin)}) {
        EXPECT_TRUE(at.isBesideProgram());
        EXPECT_EQ(at.settingsFile(), bin + QStringLiteral("/Envolo.ini"));
        EXPECT_EQ(at.addressFile(), bin + QStringLiteral("/Envolo.dat"));
        EXPECT_EQ(at.postalCodeFile(), bin + QStringLiteral("/CP.dat"));
        EXPECT_EQ(at.helpFile(), bin + QStringLiteral("/Envolo.html"));
    }
}

TEST_F(FileLocationsTest, AnInstalledProgramWritesInTheUsersFoldersAndReadsFromShare)
{
    const QString bin = make(QStringLiteral("prefix/bin"));
    const QString share = make(QStringLiteral("prefix/share/envolo"));
    const QString home = make(QStringLiteral("home"));
    // HOME points into the temporary root, so the default .config and .local/share folders are
    // made there.
    ScopedEnv homeEnv("HOME", home);
    // Unset, relative or empty XDG variables fall back to HOME's .config and .local/share; an
    // absolute one is used as the base, with envolo added.
    const struct
    {
        QString configHome, dataHome; // the variables; null: unset
        QString settingsFolder, addressFolder;
    } cases[] = {
        {QString(), QString(), home + QStringLiteral("/.config/envolo"), home + QStringLiteral("/.local/share/envolo")},
        {root.file(QStringLiteral("cfg")), root.file(QStringLiteral("dat")), root.file(QStringLiteral("cfg/envolo")),
         root.file(QStringLiteral("dat/envolo"))},
        // Relative paths are not base folders: the defaults apply.
        {QStringLiteral("cfg"), QStringLiteral("dat"), home + QStringLiteral("/.config/envolo"),
         home + QStringLiteral("/.local/share/envolo")},
        {QStringLiteral(""), QStringLiteral(""), home + QStringLiteral("/.config/envolo"),
         home + QStringLiteral("/.local/share/envolo")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configHome.toStdString());
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        const FileLocations at = FileLocations::forProgram(bin);
        EXPECT_FALSE(at.isBesideProgram());
        EXPECT_EQ(at.settingsFile(), c.settingsFolder + QStringLiteral("/Envolo.ini"));
        EXPECT_EQ(at.addressFile(), c.addressFolder + QStringLiteral("/Envolo.dat"));
        EXPECT_EQ(at.postalCodeFile(), share + QStringLiteral("/CP.dat"));
        EXPECT_EQ(at.helpFile(), share + QStringLiteral("/Envolo.html"));
    }
}

#ifdef Q_OS_UNIX
TEST_F(FileLocationsTest, AProgramInAFolderItMayNotWriteToKeepsItsDataBesideItAndWritesInTheUsersFolders)
{
    // Root can write regardless of permissions, so the folder would not look read-only.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write to any folder";
    const QString bin = make(QStringLiteral("copy"));
    ScopedEnv config("XDG_CONFIG_HOME", root.file(QStringLiteral("cfg")));
    ScopedEnv data("XDG_DATA_HOME", root.file(QStringLiteral("dat")));
    // The folder is read-only only while forProgram decides; the postal-code file still comes from
    // beside the program.
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner);
    const FileLocations at = FileLocations::forProgram(bin);
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(at.settingsFile(), root.file(QStringLiteral("cfg/envolo/Envolo.ini")));
    EXPECT_EQ(at.addressFile(), root.file(QStringLiteral("dat/envolo/Envolo.dat")));
    EXPECT_EQ(at.postalCodeFile(), bin + QStringLiteral("/CP.dat"));
}

// A folder of its own that became read-only: the files already beside the
// program are still the ones used; a missing one goes to the user's folders.
// Each address file knows of the other place.
TEST_F(FileLocationsTest, AProgramFolderThatBecameReadOnlyKeepsUsingTheFilesInIt)
{
    const QString bin = make(QStringLiteral("copy"));
    const QString cfg = root.file(QStringLiteral("cfg/envolo"));
    const QString dat = root.file(QStringLiteral("dat/envolo"));
    ScopedEnv config("XDG_CONFIG_HOME", root.file(QStringLiteral("cfg")));
    ScopedEnv data("XDG_DATA_HOME", root.file(QStringLiteral("dat")));
    // otherAddressFolder is whichever of the program folder and the data folder the address file
    // is not taken from.
    const struct
    {
        QStringList files; // beside the program
        QString settingsFolder, addressFolder, otherAddressFolder;
    } cases[] = {
        {{}, cfg, dat, bin},
        {{QStringLiteral("Envolo.dat")}, cfg, bin, dat},
        {{QStringLiteral("Envolo.ini")}, bin, dat, bin},
        {{QStringLiteral("Envolo.ini"), QStringLiteral("Envolo.dat")}, bin, bin, dat},
    };
    const QByteArray folder = QFile::encodeName(bin);
    const QByteArray top = QFile::encodeName(root.path());
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() == 0 && !nobody)
        GTEST_SKIP() << "no unprivileged user to run as";
    // Opens the temporary root to others, so the child process with reduced rights can reach the
    // program folder.
    if (::geteuid() == 0)
        ::chmod(top.constData(), 0755);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.join(u' ').toStdString());
        ::chmod(folder.constData(), 0755);
        // The folder, made writable just above, loses both files and gets only this case's ones
        // before it turns read-only again.
        for (const QString& name : {QStringLiteral("Envolo.ini"), QStringLiteral("Envolo.dat")})
            QFile::remove(QDir(bin).filePath(name));
        for (const QString& name : c.files)
            QFile(QDir(bin).filePath(name)).open(QIODevice::WriteOnly);
        ::chmod(folder.constData(), 0555);
        // The lookup runs in a child that reports its three folders joined by '|'; a child that
        // cannot drop its rights reports a message instead, which fails the comparison.
        const QByteArray got = child::report([&]() -> QByteArray {
            if (!child::becomeUnprivileged())
                return "cannot drop rights";
            const FileLocations at = FileLocations::forProgram(bin);
            return (QStringList{at.settingsFolder(), at.addressFolder(), QFileInfo(at.otherAddressFile()).path()}.join(u'|')).toUtf8();
        });
        EXPECT_EQ(QString::fromUtf8(got), (QStringList{c.settingsFolder, c.addressFolder, c.otherAddressFolder}.join(u'|')));
    }
    ::chmod(folder.constData(), 0755);
    // A writable program folder keeps everything beside it, and knows of the user's.
    EXPECT_EQ(FileLocations::forProgram(bin).otherAddressFile(), dat + QStringLiteral("/Envolo.dat"));
}

TEST_F(FileLocationsTest, TheUsersFoldersAreMadeForTheUserAlone)
{
    const QString bin = make(QStringLiteral("prefix/bin"));
    make(QStringLiteral("prefix/share/envolo"));
    ScopedEnv config("XDG_CONFIG_HOME", root.file(QStringLiteral("new/cfg")));
    ScopedEnv data("XDG_DATA_HOME", root.file(QStringLiteral("new/dat")));
    const FileLocations at = FileLocations::forProgram(bin);
    ASSERT_TRUE(at.makeFolders());
    // The new XDG base and the folders under it must give group and others neither read nor write
    // access.
    for (const QString& folder : {at.settingsFolder(), at.addressFolder(), root.file(QStringLiteral("new/cfg"))}) {
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions()) << folder.toStdString();
    }
    // Made again: nothing to do, and no failure.
    EXPECT_TRUE(at.makeFolders());
    // A file where a folder should be is a failure.
    QFile(root.file(QStringLiteral("blocked"))).open(QIODevice::WriteOnly);
    // The config base now names a plain file, so no settings folder can be made under it.
    ScopedEnv blocked("XDG_CONFIG_HOME", root.file(QStringLiteral("blocked")));
    EXPECT_FALSE(FileLocations::forProgram(bin).makeFolders());
}
#endif

} // namespace

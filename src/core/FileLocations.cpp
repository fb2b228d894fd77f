#include "core/FileLocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

// Where the shared files of an installed program lie, from its bin folder
// (set by the build from the install layout).
#ifndef ENVOLO_DATA_FROM_BIN
#define ENVOLO_DATA_FROM_BIN "../share/envolo"
#endif

const QString FileLocations::SettingsFileName = QStringLiteral("Envolo.ini");
const QString FileLocations::AddressFileName = QStringLiteral("Envolo.dat");
const QString FileLocations::PostalCodeFileName = QStringLiteral("CP.dat");
const QString FileLocations::HelpFileName = QStringLiteral("Envolo.html");
const QString FileLocations::FolderName = QStringLiteral("envolo");

namespace {

// An XDG base folder: the variable when it holds an absolute path (a relative
// one is to be ignored, as the base-directory rules say), else the default
// under home.
QString baseFolder(const char* variable, const QString& underHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::home().filePath(underHome));
}

// Creates folder and the missing folders above it, each for the user only.
bool makeFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent == folder || !makeFolder(parent))
        return false;
    return QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(folder).isDir();
}

} // namespace

FileLocations::FileLocations(QString programFolder, QString settingsFolder, QString addressFolder,
                             QString dataFolder)
    : m_programFolder(std::move(programFolder)), m_settingsFolder(std::move(settingsFolder)),
      m_addressFolder(std::move(addressFolder)), m_dataFolder(std::move(dataFolder))
{
}

FileLocations FileLocations::besideProgram(const QString& programFolder)
{
    return FileLocations(programFolder, programFolder, programFolder, programFolder);
}

FileLocations FileLocations::forProgram(const QString& programFolder)
{
    const QString shared = QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(ENVOLO_DATA_FROM_BIN)));
    const bool installed = QFileInfo(shared).isDir();
    const QString userData = QDir(baseFolder("XDG_DATA_HOME", QStringLiteral(".local/share"))).filePath(FolderName);
    // An installed program may well be run by a user who can write to its
    // folder (root, or an install under home): the user's folders all the same.
    if (installed)
        return FileLocations(programFolder, QDir(baseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"))).filePath(FolderName),
                             userData, shared);
    FileLocations beside = besideProgram(programFolder);
    beside.m_otherAddressFolder = userData;
    if (QFileInfo(programFolder).isWritable())
        return beside;
    // A folder of its own that became read-only (a locked USB stick, a copy
    // on a read-only share): the files already beside the program are still
    // the user's, read where they are; only the ones missing go to the user's folders.
    const QDir folder(programFolder);
    if (!QFileInfo::exists(folder.filePath(SettingsFileName)))
        beside.m_settingsFolder = QDir(baseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"))).filePath(FolderName);
    if (!QFileInfo::exists(folder.filePath(AddressFileName))) {
        beside.m_addressFolder = userData;
        beside.m_otherAddressFolder = programFolder;
    }
    return beside;
}

QString FileLocations::otherAddressFile() const
{
    return m_otherAddressFolder.isEmpty() ? QString() : QDir(m_otherAddressFolder).filePath(AddressFileName);
}

bool FileLocations::isBesideProgram() const
{
    return m_settingsFolder == m_programFolder && m_addressFolder == m_programFolder;
}

QString FileLocations::settingsFile() const
{
    return QDir(m_settingsFolder).filePath(SettingsFileName);
}

QString FileLocations::addressFile() const
{
    return QDir(m_addressFolder).filePath(AddressFileName);
}

QString FileLocations::postalCodeFile() const
{
    return QDir(m_dataFolder).filePath(PostalCodeFileName);
}

QString FileLocations::helpFile() const
{
    return QDir(m_dataFolder).filePath(HelpFileName);
}

bool FileLocations::makeFolders() const
{
    const bool settings = makeFolder(m_settingsFolder);
    const bool addresses = makeFolder(m_addressFolder);
    return settings && addresses;
}

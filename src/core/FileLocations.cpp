#include "core/FileLocations.h"

#include <QDir>

#include <utility>

const QString FileLocations::SettingsFileName = QStringLiteral("Envolo.ini");
const QString FileLocations::AddressFileName = QStringLiteral("Envolo.dat");
const QString FileLocations::PostalCodeFileName = QStringLiteral("CP.dat");

FileLocations::FileLocations(QString programFolder, QString userFolder, QString dataFolder)
    : m_programFolder(std::move(programFolder)), m_userFolder(std::move(userFolder)),
      m_dataFolder(std::move(dataFolder))
{
}

FileLocations FileLocations::besideProgram(const QString& programFolder)
{
    return FileLocations(programFolder, programFolder, programFolder);
}

QString FileLocations::settingsFile() const
{
    return QDir(m_userFolder).filePath(SettingsFileName);
}

QString FileLocations::addressFile() const
{
    return QDir(m_userFolder).filePath(AddressFileName);
}

QString FileLocations::postalCodeFile() const
{
    return QDir(m_dataFolder).filePath(PostalCodeFileName);
}

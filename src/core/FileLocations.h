#pragma once

#include <QString>

// Where the program's files lie. Every path to the settings file, the address
// file and the postal-code file is built here and nowhere else.
//
// A program run from a folder it may write to keeps everything beside
// itself, as a portable program does.
class FileLocations
{
public:
    static const QString SettingsFileName;   // "Envolo.ini"
    static const QString AddressFileName;    // "Envolo.dat"
    static const QString PostalCodeFileName; // "CP.dat"

    // Every file beside the program, in programFolder.
    static FileLocations besideProgram(const QString& programFolder);

    QString programFolder() const { return m_programFolder; }
    // The folder that holds the files the program writes (Envolo.ini, Envolo.dat).
    QString userFolder() const { return m_userFolder; }
    // The folder that holds the files the program only reads (CP.dat, help).
    QString dataFolder() const { return m_dataFolder; }

    QString settingsFile() const;
    QString addressFile() const;
    QString postalCodeFile() const;

private:
    FileLocations(QString programFolder, QString userFolder, QString dataFolder);

    QString m_programFolder;
    QString m_userFolder;
    QString m_dataFolder;
};

#pragma once

#include <QString>

// Where the program's files lie. Every path to the settings file, the address
// file, the postal-code file and the help document is built here and nowhere
// else.
//
// A program run from a folder of its own that it may write to (the build's
// bin folder, or a copy of it) keeps everything beside itself, as a portable
// program does. An installed program (its folder is the bin folder of a
// prefix that holds share/envolo, or a folder it may not write to) keeps the
// files it writes in the user's folders - Envolo.ini in
// $XDG_CONFIG_HOME/envolo, Envolo.dat in $XDG_DATA_HOME/envolo - and reads
// the files it was shipped with from share/envolo. A program of its own folder
// that it may not write to (any more) keeps using the Envolo.ini and
// Envolo.dat that lie there, read-only as need be; only a file missing there
// goes to the user's folders.
class FileLocations
{
public:
    static const QString SettingsFileName;   // "Envolo.ini"
    static const QString AddressFileName;    // "Envolo.dat"
    static const QString PostalCodeFileName; // "CP.dat"
    static const QString HelpFileName;       // "Envolo.html"
    static const QString FolderName;         // "envolo", in the user's and the shared folders

    // Every file beside the program, in programFolder.
    static FileLocations besideProgram(const QString& programFolder);
    // The places for a program that lies in programFolder, as described above.
    // The user's folders follow XDG_CONFIG_HOME and XDG_DATA_HOME when they
    // hold absolute paths, else ~/.config and ~/.local/share.
    static FileLocations forProgram(const QString& programFolder);

    QString programFolder() const { return m_programFolder; }
    // The folder of the settings file.
    QString settingsFolder() const { return m_settingsFolder; }
    // The folder of the address file.
    QString addressFolder() const { return m_addressFolder; }
    // The folder of the files the program only reads (CP.dat, the help document).
    QString dataFolder() const { return m_dataFolder; }
    // The address file at the program's other place: the user's data folder
    // for one kept beside the program, the program's folder for one kept in
    // the user's; empty for an installed program, which has only the one.
    // A new, empty address file is never started without the user being
    // told of this one, when it exists.
    QString otherAddressFile() const;
    // Whether the program keeps its files beside itself.
    bool isBesideProgram() const;

    QString settingsFile() const;
    QString addressFile() const;
    QString postalCodeFile() const;
    // The help document; its pictures lie in the same folder.
    QString helpFile() const;

    // Creates the settings and address folders where they are missing (only
    // the user may enter the ones created). True when both are there.
    bool makeFolders() const;

private:
    FileLocations(QString programFolder, QString settingsFolder, QString addressFolder, QString dataFolder);

    QString m_programFolder;
    QString m_settingsFolder;
    QString m_addressFolder;
    QString m_dataFolder;
    QString m_otherAddressFolder;
};

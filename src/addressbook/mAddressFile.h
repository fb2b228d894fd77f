#pragma once

#include "platform/Database.h"
#include "system/dbError.h"

#include <QString>

// The address file, Envolo.dat: named recipient addresses and sender stamps,
// each with its font and alignment, in two tables of the same layout
// (Destinataire, Expéditeur; primary index Nom), and the properties App
// and VersionID.
namespace mAddressFile {

extern const QString App;       // "Tavix App Envolo"
extern const QString VersionID; // this program's version, "1.0.2"

// What opening the file came to. The database stays held when it opened
// but could not be used (its version or its tables are not right), and is
// closed with the program.
struct Opened
{
    Database bdAdr;
    bool usable = false;
};

// Opens the file at path, creating it when there is none, and brings its
// version up to this program's. Nothing here talks to the user.
Opened OpenAddressFile(const QString& path, const QString& password);

// Creates the file: built whole under a temporary name beside it and given
// its name only when every step has worked, so that a failure (a full disk,
// a killed program) never leaves half a file in its place. Another copy of
// the program that created it first wins; its file serves as well.
bool CreateAddressFile(const QString& path, const QString& password);

// Reads VersionID without its points as a 16-bit number ("1.0.2" is 102) and
// writes this program's version over one that reads lower. An absent
// VersionID, or one that is no such number, is an error.
dbError CheckAddressFileVersion(Database& bdAdr);

// What the user is told when the file cannot be used at start-up.
QString failureMessage();
// What the user is told when a command could not read or write the file.
QString commandFailureMessage(const dbError& error);

} // namespace mAddressFile

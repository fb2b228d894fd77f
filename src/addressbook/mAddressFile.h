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

// Why a file that opened can only be read.
enum class ReadOnly {
    No,
    File,       // the file itself may not be written by this user
    Folder,     // its folder may not be written: no journal could be made there
    Companions, // its journal files beside it belong to another user
};

// What opening the file came to. The database stays held when it opened
// but could not be used (its version or its tables are not right), and is
// closed with the program; error says why it cannot be used.
struct Opened
{
    QString path;
    Database bdAdr;
    bool usable = false;
    bool created = false;        // there was no file: this opening made a new, empty one
    bool creationFailed = false; // there was no file, and none could be made
    ReadOnly readOnly = ReadOnly::No;
    dbError error;
};

// Opens the file at path, creating it when there is none, and brings its
// version up to this program's. A file this user may not write (or whose
// folder or journal files he may not write) opens read-only, as it is.
// Nothing here talks to the user.
Opened OpenAddressFile(const QString& path, const QString& password);

// Creates the file: built whole under a temporary name beside it and given
// its name only when every step has worked, so that a failure (a full disk,
// a killed program) never leaves half a file in its place. Another copy of
// the program that created it first wins; its file serves as well. When it
// fails, why is set to the reason.
bool CreateAddressFile(const QString& path, const QString& password, dbError* why = nullptr);

// Reads VersionID without its points as a 16-bit number ("1.0.2" is 102) and
// writes this program's version over one that reads lower. An absent
// VersionID, or one that is no such number, is an error.
dbError CheckAddressFileVersion(Database& bdAdr);

// What the user is told when the file cannot be used at start-up: the
// message the program always gave, with the reason on its second line.
QString failureMessage(const Opened& opened);
// Why the file could not be used, for the user: one sentence.
QString failureReason(const Opened& opened);
// Why the file opened read-only, for the user: one sentence.
QString readOnlyReason(const Opened& opened);
// What the user is told at start-up when the file opened read-only because
// of its folder (the program's folder made read-only, say).
QString readOnlyNotice(const Opened& opened);
// What the user is told at start-up when a new, empty file was made at path
// while another one lies at elsewhere: where each is.
QString newFileNotice(const QString& path, const QString& elsewhere);
// What the user is told when a command could not read or write the file.
QString commandFailureMessage(const dbError& error);

} // namespace mAddressFile

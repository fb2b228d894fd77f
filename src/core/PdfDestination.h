#pragma once

#include "system/outputFile.h"

#include <QList>
#include <QString>

class FileLocations;

// Where a PDF document of envelopes may be written, and how the program says
// why it may not: the files it never replaces, named as the user knows them,
// and the reason a destination was refused or could not be written.
namespace PdfDestination {

// The settings file, the address file (at both its places) and the
// postal-code file, made yet or not.
QList<outputFile::Guard> programFiles(const FileLocations& locations);
// The file the addresses of a series are read from.
outputFile::Guard sourceFile(const QString& path);
// The file the sender stamp is read from.
outputFile::Guard stampFile(const QString& path);

// "le fichier « … » est un lien symbolique, …": why the document could not
// go to path, as the end of a sentence (no full stop).
QString problemText(const QString& path, const outputFile::Problem& problem);

// Why a document for the printer could not be prepared, as the end of a
// sentence with its full stop: the temporary folder is full or closed to us.
QString spoolText();

// The destination path checked before anything is made: empty when a
// document may be written there as far as what lies at the name goes (a
// folder that cannot take it is told when it is written), else the sentence
// that says why not (capitalised, with its full stop).
QString refusal(const QString& path, const QList<outputFile::Guard>& guards);

} // namespace PdfDestination

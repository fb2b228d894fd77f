#pragma once

#include "system/outputFile.h"

#include <QList>
#include <QString>

class EnvoloSettings;
class QWidget;

// Where a printer that writes files (the PDF printer) puts a document: the
// save dialog opens in the folder last saved to (kept in the settings), else
// the documents folder, else the home folder. The folder chosen is
// remembered for the next time; when it cannot be, the user is told and the
// document is saved all the same. A path the document may not go to (a
// link, a device, a folder, one of the guarded files) is refused with the
// reason, and the dialog opens again.
namespace PdfOutputFile {

// The chosen path, ".pdf" added when it has no suffix; empty when the user
// cancels. suggestedName: the file name proposed ("Enveloppe.pdf").
QString ask(EnvoloSettings& settings, QWidget* owner, const QString& title, const QString& suggestedName,
            const QList<outputFile::Guard>& guards);

} // namespace PdfOutputFile

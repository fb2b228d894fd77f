#pragma once

#include <QString>

class EnvoloSettings;
class QWidget;

// Where a printer that writes files (the PDF printer) puts a document: the
// save dialog opens in the folder last saved to (kept in the settings), else
// the documents folder, else the home folder. The folder chosen is
// remembered for the next time; when it cannot be, the user is told and the
// document is saved all the same.
namespace PdfOutputFile {

// The chosen path, ".pdf" added when it has no suffix; empty when the user
// cancels. suggestedName: the file name proposed ("Enveloppe.pdf").
QString ask(EnvoloSettings& settings, QWidget* owner, const QString& title, const QString& suggestedName);

} // namespace PdfOutputFile

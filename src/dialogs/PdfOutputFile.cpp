/*
 * Asks the user for a PDF destination through the save dialog, looping until the chosen path
 * passes PdfDestination's checks or the user cancels. The dialog starts in the folder that
 * startFolder picks from the settings, the documents location or the home folder. Once a path is
 * accepted its folder is written back to the settings, and a failed write is only reported.
 */
#include "dialogs/PdfOutputFile.h"

#include "core/EnvoloSettings.h"
#include "core/PdfDestination.h"
#include "system/widgets/SaveFileDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Each candidate is used only when it names an existing folder, so a remembered folder that has
// since been deleted falls through to the next one.
QString startFolder(const EnvoloSettings& settings)
{
    const QString remembered = settings.pdfFolder();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace

namespace PdfOutputFile {

QString ask(EnvoloSettings& settings, QWidget* owner, const QString& title, const QString& suggestedName,
            const QList<outputFile::Guard>& guards)
{
    QString suggested = QDir(startFolder(settings)).filePath(suggestedName);
    QString path;
    for (;;) {
        path = SaveFileDialog::getSaveFileName(owner, title, suggested, QStringLiteral("Documents PDF (*.pdf)"));
        if (path.isEmpty())
            return path;
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".pdf");
        const QString refusal = PdfDestination::refusal(path, guards);
        if (refusal.isEmpty())
            break;
        SystemMessageBox::show(owner, refusal + QStringLiteral("\nChoisissez un autre fichier."));
        // The refused path is proposed again, so the dialog reopens where the user left it.
        suggested = path;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (folder != settings.pdfFolder()) {
        // The document is saved all the same; the user learns why the dialog
        // will not open here next time.
        if (const auto error = settings.setPdfFolder(folder); error != EnvoloSettings::Error::None)
            SystemMessageBox::show(owner, settings.pdfFolderNotSavedMessage(error));
    }
    return path;
}

} // namespace PdfOutputFile

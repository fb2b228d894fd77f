/*
 * Opens the help file through the desktop shell and, when that fails, explains why in a warning
 * box that names the file. It also shows the About dialog.
 */
#include "app/HelpCommands.h"

#include "core/FileLocations.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmMsgBox.h"
#include "platform/widgets/mShellExecute.h"
#include "system/shell.h"

#include <QDir>

namespace {

// Why the help is not shown, and what the user can do about it.
QString helpFailure(std::int32_t result, const QString& file)
{
    const QString path = QDir::toNativeSeparators(file);
    // A missing file or folder points the user to reinstalling. Every other failure is put down to
    // no program being able to open the file.
    if (result == shell::FileNotFound || result == shell::PathNotFound)
        return QStringLiteral("L'aide d'Envolo est introuvable : le fichier « %1 » manque. "
                              "Installez Envolo à nouveau pour le retrouver.")
            .arg(path);
    return QStringLiteral("Aucun programme n'a pu afficher l'aide d'Envolo. Installez un navigateur web, "
                          "ou ouvrez vous-même le fichier « %1 ».")
        .arg(path);
}

} // namespace

namespace HelpCommands {

void openHelp(const FileLocations& locations, QWidget* owner)
{
    const QString file = locations.helpFile();
    const std::int32_t result = mShellExecute::ShellOpenFile(file, QStringLiteral("open"), QString(), QString(),
                                                             mShellExecute::SW_SHOWDEFAULT, owner, false);
    // Results above shell::LastError count as success. Anything at or below it is an error code
    // that helpFailure turns into the message.
    if (result > shell::LastError)
        return;
    frmMsgBox::ask(owner, frmMsgBox::Icon::Warning, frmMsgBox::Buttons::Ok, helpFailure(result, file));
}

void showAbout()
{
    // exec blocks until the dialog closes, and the dialog is destroyed when this returns.
    frmAbout about;
    about.exec();
}

} // namespace HelpCommands

/*
 * Passes a file or address to the desktop opener from system/shell.h and, when asked to, reports a
 * failed open in a message box. errorMessage turns a failure result into the sentence shown there.
 * ShellOpenFile calls errorMessage only when showErrors is set and the result counts as a failure.
 */
#include "platform/widgets/mShellExecute.h"

#include "system/shell.h"
#include "system/widgets/SystemMessageBox.h"

#include <QGuiApplication>

namespace mShellExecute {

std::int32_t ShellOpenFile(const QString& fileName, const QString& operation, const QString& parameters,
                           const QString& directory, std::int32_t showCommand, QWidget* ownerWindow,
                           bool showErrors)
{
    // Only fileName reaches the opener; these four arguments are accepted and dropped.
    Q_UNUSED(operation);
    Q_UNUSED(parameters);
    Q_UNUSED(directory);
    Q_UNUSED(showCommand);
    const std::int32_t result = shell::opener().open(fileName);
    // Results up to shell::LastError count as failures. The opener's result is returned unchanged
    // either way, so callers can test it themselves.
    if (showErrors && result <= shell::LastError)
        SystemMessageBox::show(ownerWindow, QGuiApplication::applicationDisplayName(), errorMessage(result),
                               SystemMessageBox::Icon::Critical);
    return result;
}

QString errorMessage(std::int32_t result)
{
    switch (result) {
    // Results 0 and 8 share one message; any code not listed falls to the general message under
    // default.
    case 0:
    case 8:
        return QStringLiteral("Mémoire insuffisante.");
    case 2:
        return QStringLiteral("Fichier non trouvé.");
    case 3:
        return QStringLiteral("Erreur dans le chemin.");
    case 5:
        return QStringLiteral("Accès au fichier refusé.");
    case 11:
        return QStringLiteral("Erreur lors de l'ouverture du fichier.");
    case 26:
        return QStringLiteral("Violation de partage.");
    case 27:
        return QStringLiteral("Ce type de fichier n'a pas d'association valide.");
    case 28:
        return QStringLiteral("Délai d'attente dépassé.");
    case 29:
        return QStringLiteral("Erreur dans la transaction DDE.");
    case 30:
        return QStringLiteral("L'application demandée est occupée.");
    case 31:
        return QStringLiteral("Aucune application n'est associée à ce type de fichier.");
    case 32:
        return QStringLiteral("Une DLL requise n'a pas été trouvée.");
    default:
        return QStringLiteral("Une erreur est survenue pendant l'ouverture du fichier.");
    }
}

} // namespace mShellExecute

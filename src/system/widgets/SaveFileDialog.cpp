#include "system/widgets/SaveFileDialog.h"

#include "system/ModalAnswers.h"

#include <QFileDialog>

QString SaveFileDialog::getSaveFileName(QWidget* owner, const QString& title, const QString& suggestedPath,
                                        const QString& filter)
{
    if (std::optional<Answer> answer = ModalAnswers::opening<SaveFileDialog>(Shown{title, suggestedPath, filter}))
        return *answer;
    // The path as the user picked it: a link is the caller's to judge, never
    // swapped for its target.
    return QFileDialog::getSaveFileName(owner, title, suggestedPath, filter, nullptr,
                                        QFileDialog::DontResolveSymlinks);
}

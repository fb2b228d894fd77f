#include "system/widgets/SaveFileDialog.h"

#include "system/ModalAnswers.h"

#include <QFileDialog>

QString SaveFileDialog::getSaveFileName(QWidget* owner, const QString& title, const QString& suggestedPath,
                                        const QString& filter)
{
    if (std::optional<Answer> answer = ModalAnswers::opening<SaveFileDialog>(Shown{title, suggestedPath, filter}))
        return *answer;
    return QFileDialog::getSaveFileName(owner, title, suggestedPath, filter);
}

/*
 * Answers an open-file request from a queued test answer when ModalAnswers has one, and otherwise
 * shows the platform file dialog modally.
 */
#include "system/widgets/OpenFileDialog.h"

#include "system/ModalAnswers.h"

#include <QFileDialog>

QString OpenFileDialog::getOpenFileName(QWidget* owner, const QString& title, const QString& folder,
                                        const QString& filter)
{
    if (std::optional<Answer> answer = ModalAnswers::opening<OpenFileDialog>(Shown{title, folder, filter}))
        return *answer;
    return QFileDialog::getOpenFileName(owner, title, folder, filter);
}

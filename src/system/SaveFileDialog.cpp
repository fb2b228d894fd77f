#include "system/SaveFileDialog.h"

#include <QFileDialog>

namespace {

struct Script
{
    QList<QString> answers;
    QList<SaveFileDialog::Shown> shown;
};

Script& script()
{
    static Script s;
    return s;
}

} // namespace

QString SaveFileDialog::getSaveFileName(QWidget* owner, const QString& title, const QString& suggestedPath,
                                        const QString& filter)
{
    script().shown << Shown{title, suggestedPath, filter};
    if (!script().answers.isEmpty())
        return script().answers.takeFirst();
    return QFileDialog::getSaveFileName(owner, title, suggestedPath, filter);
}

void SaveFileDialog::queueAnswer(const QString& path)
{
    script().answers << path;
}

int SaveFileDialog::queuedAnswers()
{
    return int(script().answers.size());
}

QList<SaveFileDialog::Shown> SaveFileDialog::shown()
{
    return script().shown;
}

void SaveFileDialog::resetScript()
{
    script() = Script();
}

/*
 * Wraps the system's save dialog in a test script: each call is first recorded, then answered by
 * the next queued path if there is one, and only otherwise shown as a real Qt dialog. The script
 * is one function-local static shared by all calls.
 */
#include "system/SaveFileDialog.h"

#include "system/AnswerScript.h"

#include <QFileDialog>

namespace {

// Created on first use, so tests may queue answers before any dialog is asked for.
AnswerScript<SaveFileDialog::Shown, QString>& script()
{
    static AnswerScript<SaveFileDialog::Shown, QString> s;
    return s;
}

} // namespace

QString SaveFileDialog::getSaveFileName(QWidget* owner, const QString& title, const QString& suggestedPath,
                                        const QString& filter)
{
    // Recorded before the queue is looked at, so scripted and real dialogs both appear in shown().
    script().record(Shown{title, suggestedPath, filter});
    if (script().hasAnswer())
        return script().takeAnswer();
    return QFileDialog::getSaveFileName(owner, title, suggestedPath, filter);
}

void SaveFileDialog::queueAnswer(const QString& path)
{
    script().queue(path);
}

int SaveFileDialog::queuedAnswers()
{
    return script().queued();
}

QList<SaveFileDialog::Shown> SaveFileDialog::shown()
{
    return script().shown();
}

void SaveFileDialog::resetScript()
{
    script().reset();
}

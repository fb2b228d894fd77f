#pragma once

#include <QList>
#include <QString>

class QWidget;

// The system's "save as" dialog: the user picks where a file goes.
//
// Tests answer it without a person: every queueAnswer() answers one coming
// dialog with the given path (an empty path is "Cancel") without showing a
// window. Every dialog, answered from the queue or shown for real, is recorded
// and can be read back with shown().
class SaveFileDialog
{
public:
    struct Shown
    {
        QString title;
        QString suggestedPath; // the folder it opens on and the name it proposes
        QString filter;
        bool operator==(const Shown&) const = default;
    };

    // Shows the dialog modally; the chosen path, empty when the user cancelled.
    // The dialog itself asks before a file is replaced.
    static QString getSaveFileName(QWidget* owner, const QString& title, const QString& suggestedPath,
                                   const QString& filter);

    static void queueAnswer(const QString& path);
    static int queuedAnswers();
    static QList<Shown> shown();
    // Forgets the queue and the record.
    static void resetScript();
};

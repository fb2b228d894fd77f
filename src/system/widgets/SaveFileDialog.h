#pragma once

#include <QString>

class QWidget;

// The system's "save as" dialog: the user picks where a file goes.
//
// Tests answer it through ModalAnswers: a queued path answers one coming
// dialog (an empty path is "Cancel") without showing a window. Every dialog,
// answered from the queue or shown for real, is recorded as a Shown.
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
    // The chosen path; empty for "Cancel".
    using Answer = QString;
    static constexpr const char* ModalKind = "SaveFileDialog";

    // Shows the dialog modally; the chosen path, empty when the user cancelled.
    // The dialog itself asks before a file is replaced.
    static QString getSaveFileName(QWidget* owner, const QString& title, const QString& suggestedPath,
                                   const QString& filter);
};

#pragma once

#include <QString>

class QWidget;

// The system's "open" dialog: the user picks an existing file.
//
// Tests answer it through ModalAnswers: a queued path answers one coming
// dialog (an empty path is "Cancel") without showing a window. Every dialog,
// answered from the queue or shown for real, is recorded as a Shown.
class OpenFileDialog
{
public:
    struct Shown
    {
        QString title;
        QString folder; // where it opens
        QString filter;
        bool operator==(const Shown&) const = default;
    };
    // The chosen path; empty for "Cancel".
    using Answer = QString;
    static constexpr const char* ModalKind = "OpenFileDialog";

    static QString getOpenFileName(QWidget* owner, const QString& title, const QString& folder,
                                   const QString& filter);
};

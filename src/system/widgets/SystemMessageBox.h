#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The system's message box, as the program uses it for plain information and
// error messages: one "OK" button, no icon unless asked for (a failed shell
// open shows the critical-stop icon). The caller gives the title and the text;
// the text keeps its CR LF line breaks in the record and shows them as breaks.
//
// Tests answer it through ModalAnswers: a queued Ok closes one coming box with
// its OK button without showing a window. Every box, answered from the queue or
// shown for real, is recorded as a Shown.
class SystemMessageBox
{
public:
    enum class Icon { None, Critical };

    struct Shown
    {
        QString title;
        QString text;
        QStringList buttons;
        Icon icon = Icon::None;
        bool operator==(const Shown&) const = default;
    };
    // The box has one button, so there is one answer.
    enum Answer { Ok };
    static constexpr const char* ModalKind = "SystemMessageBox";

    // Shows the box modally (blocking the owner's windows) and returns when
    // the user has closed it.
    static void show(QWidget* owner, const QString& title, const QString& text, Icon icon = Icon::None);
    // The usual case: no icon and the program's title (the application's display name).
    static void show(QWidget* owner, const QString& text);
};

#pragma once

#include "system/ModalAnswers.h"

#include <QDialog>

#include <functional>

// exec() for a dialog that tests answer through ModalAnswers with a function
// acting on the window (its Answer is callable with the window): what it
// shows is recorded; a queued answer is run on the window, shown modal as
// exec() makes it, without waiting for a person, and the window is closed
// (rejected) after it unless the answer closed it. Without a queued answer
// the dialog runs for real. A window that says for itself whether it is
// still open (one that unloads when it closes) passes isOpen; by default an
// open window is a visible one.
namespace AnswerableDialog {

template <AnswerableWindow Window>
int exec(Window& window, typename Window::Shown shown, const std::function<bool()>& isOpen = {})
{
    if (const auto answer = ModalAnswers::opening<Window>(std::move(shown))) {
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
        (*answer)(window);
        if (isOpen ? isOpen() : window.isVisible())
            window.done(QDialog::Rejected);
        return window.result();
    }
    return window.QDialog::exec();
}

} // namespace AnswerableDialog

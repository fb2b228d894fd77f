#pragma once

#include "system/windowMessages.h"

#include <memory>
#include <optional>

class QEvent;

// Which Qt events of a window are which window messages, and back. A window
// with a procedure of its own sees these events as messages; handing one on
// delivers the event. Messages come and go as follows:
//
//   key pressed (also repeated)  KeyDown, wParam the virtual-key code
//                                (virtualKeys.h), lParam the repeat count 1,
//                                bit 30 set for a repeat
//   key released                 KeyUp, likewise (not for a repeat's release)
//
// A key without a virtual-key code is no message. A message made by the
// program (a KeyDown with another key, a Char) is delivered as the key event
// it stands for.
namespace messageTranslation {

struct Parts
{
    windowMessages::Message message = 0;
    windowMessages::WParam wParam = 0;
    windowMessages::LParam lParam = 0;
};

// The message a window's Qt event stands for; nullopt for one that is none.
std::optional<Parts> toMessage(const QEvent& event);
// The Qt event a message stands for; null for a message that stands for none.
std::unique_ptr<QEvent> toEvent(const Parts& message);

} // namespace messageTranslation

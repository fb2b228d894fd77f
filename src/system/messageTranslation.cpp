/*
 * Converts between Qt key events and KeyDown, KeyUp and Char messages. toMessage maps a key press,
 * or a release that isn't an auto-repeat, through virtualKeys to a message whose lParam holds a
 * repeat count of 1 and bit 30 for auto-repeat. toEvent reverses this, reading that bit back into
 * the event's repeat flag. Modifiers don't travel: an event built from a message always has none.
 */
#include "system/messageTranslation.h"

#include "system/messageCodes.h"
#include "system/virtualKeys.h"

#include <QKeyEvent>

namespace {

constexpr windowMessages::LParam kRepeatBit = windowMessages::LParam(1) << 30;

std::optional<messageTranslation::Parts> keyMessage(const QKeyEvent& key, windowMessages::Message message)
{
    // The keypad modifier is passed to fromQtKey with the key. A result of 0 means no message is
    // made.
    const int code = virtualKeys::fromQtKey(key.key(), key.modifiers().testFlag(Qt::KeypadModifier));
    if (code == 0)
        return std::nullopt;
    // The low bits hold the repeat count, always 1 here.
    return messageTranslation::Parts{message, windowMessages::WParam(code), 1 | (key.isAutoRepeat() ? kRepeatBit : 0)};
}

} // namespace

namespace messageTranslation {

std::optional<Parts> toMessage(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        return keyMessage(static_cast<const QKeyEvent&>(event), messageCodes::KeyDown);
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        // A held key repeats as presses; only letting it go is a key-up.
        if (key.isAutoRepeat())
            return std::nullopt;
        return keyMessage(key, messageCodes::KeyUp);
    }
    default:
        return std::nullopt;
    }
}

std::unique_ptr<QEvent> toEvent(const Parts& message)
{
    const bool repeat = (message.lParam & kRepeatBit) != 0;
    switch (message.message) {
    case messageCodes::KeyDown:
    case messageCodes::KeyUp: {
        const Qt::Key key = virtualKeys::toQtKey(int(message.wParam));
        if (key == Qt::Key_unknown)
            return nullptr;
        const auto type = message.message == messageCodes::KeyDown ? QEvent::KeyPress : QEvent::KeyRelease;
        return std::make_unique<QKeyEvent>(type, key, Qt::NoModifier, QString(), repeat);
    }
    case messageCodes::Char:
        // A value beyond one UTF-16 unit can't fit a single QChar, so it makes no event.
        if (message.wParam > 0xFFFF)
            return nullptr;
        // A character typed: a key press that carries only its text.
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                                           QString(QChar(char16_t(message.wParam))), repeat);
    default:
        return nullptr;
    }
}

} // namespace messageTranslation

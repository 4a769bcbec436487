#pragma once

#include "Constants.h"
#include "Event.h"

namespace lm {

/// Sent by the input manager for a key held down (KEY_PRESSED, every step) or released.
class EventKeyboard : public Event {
public:
    /// Key UNDEFINED_KEY, action UNDEFINED_KEYBOARD_ACTION.
    EventKeyboard();

    /// Sets the key; the input manager leaves it UNDEFINED_KEY for a release.
    void setKey(Keyboard::Key new_key);
    /// The key held down; UNDEFINED_KEY for a release, which does not say which key.
    Keyboard::Key getKey() const;
    /// Sets whether the key is held down or went up.
    void setKeyboardAction(EventKeyboardAction new_action);
    /// KEY_PRESSED for a key held down during this step, KEY_RELEASED for a key that went up.
    EventKeyboardAction getKeyboardAction() const;

private:
    Keyboard::Key key;
    EventKeyboardAction keyboard_action;
};

}  // namespace lm

#pragma once

#include "Constants.h"
#include "Event.h"
#include "Vector.h"

namespace lm {

/// Sent by the input manager when the mouse moves or a button is pressed or held.
class EventMouse : public Event {
public:
    /// Action UNDEFINED_MOUSE_ACTION, button UNDEFINED_MOUSE_BUTTON, position (0, 0).
    EventMouse();

    /// Sets what the mouse did.
    void setMouseAction(EventMouseAction new_action);
    /// PRESSED for a button that went down or is held, MOVED for a move.
    EventMouseAction getMouseAction() const;
    /// Sets the button concerned.
    void setMouseButton(Mouse::Button new_button);
    /// The button held down; UNDEFINED_MOUSE_BUTTON for a queued move or press, which does not
    /// say.
    Mouse::Button getMouseButton() const;
    /// Sets the pointer's position, in pixels.
    void setMousePosition(Vector new_xy);
    /// The pointer's position on the desktop, in pixels, for a button held down; (0, 0) for a
    /// queued move or press.
    Vector getMousePosition() const;

private:
    EventMouseAction mouse_action;
    Mouse::Button mouse_button;
    Vector mouse_xy;  // pixels on the desktop
};

}  // namespace lm

#pragma once

#include "../Constants.h"

#include <bitset>
#include <string>
#include <vector>

namespace lm::detail {

/// What the input manager read in one pass of the game loop, and all of it: the window's queued
/// happenings that become the game's events, in the order they came, and what was held down. The
/// events of the pass are made from it alone, so a recording that keeps it makes them again.
struct PassInput {
    /// A happening of the window's queue that becomes an event.
    enum class Queued {
        KEY_RELEASE,  // a key went up (which one is not said)
        MOUSE_MOVE,   // the pointer moved
        MOUSE_PRESS,  // a button went down (which one is not said)
        CLOSE,        // the window's close button
    };

    std::vector<Queued> queued;              // in the order the window gave them
    std::bitset<Keyboard::NUM0 + 1> keys;    // held down, by the engine's key value
    std::bitset<Mouse::MIDDLE + 1> buttons;  // held down, by the engine's button value
    int pointer_x = 0;                       // where the pointer was on the desktop, in
    int pointer_y = 0;                       // pixels, while a button was held; else 0
};

/// The name a recording gives a key: its name in the engine ("A", "SPACE", "LEFTARROW", "NUM0"),
/// for the keys from SPACE to NUM0.
const char* keyName(Keyboard::Key key);
/// The key of that name, or UNDEFINED_KEY.
Keyboard::Key keyNamed(const std::string& name);

/// "LEFT", "RIGHT", "MIDDLE", and back (UNDEFINED_MOUSE_BUTTON for another name).
const char* buttonName(Mouse::Button button);
Mouse::Button buttonNamed(const std::string& name);

/// "release", "move", "press", "close", and back (false for another word).
const char* queuedName(PassInput::Queued queued);
bool queuedNamed(const std::string& name, PassInput::Queued& queued);

}  // namespace lm::detail

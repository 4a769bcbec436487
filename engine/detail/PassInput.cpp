/*
 * Converts between the engine's key, mouse button and queued happening values and the words a
 * recording uses. It does this through three tables whose index is the value. Going from a name
 * back to a value is a linear scan, which gives an undefined value, or false, for an unknown word.
 */
#include "PassInput.h"

#include <iterator>

namespace lm::detail {

namespace {

/// By the engine's key value, from SPACE to NUM0.
const char* const KEY_NAMES[] = {
    "SPACE",
    "RETURN",
    "ESCAPE",
    "TAB",
    "LEFTARROW",
    "RIGHTARROW",
    "UPARROW",
    "DOWNARROW",
    "PAUSE",
    "MINUS",
    "PLUS",
    "TILDE",
    "PERIOD",
    "COMMA",
    "SLASH",
    "LEFTCONTROL",
    "RIGHTCONTROL",
    "LEFTSHIFT",
    "RIGHTSHIFT",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "NUM1",
    "NUM2",
    "NUM3",
    "NUM4",
    "NUM5",
    "NUM6",
    "NUM7",
    "NUM8",
    "NUM9",
    "NUM0",
};
// Ties the table's length to NUM0, so an added key without a name fails to compile; it does not
// check that the names are in the right order.
static_assert(std::size(KEY_NAMES) == Keyboard::NUM0 + 1, "a name for every key");

const char* const BUTTON_NAMES[] = {"LEFT", "RIGHT", "MIDDLE"};
static_assert(std::size(BUTTON_NAMES) == Mouse::MIDDLE + 1, "a name for every button");

// In the order of PassInput::Queued's enumerators, since queuedName indexes the table by the
// enum's value.
const char* const QUEUED_NAMES[] = {"release", "move", "press", "close"};

/// The index of the name in the table, or -1.
template <std::size_t SIZE>
int indexOf(const char* const (&names)[SIZE], const std::string& name) {
    // The comparison is exact and case-sensitive: "space" finds nothing.
    for (std::size_t i = 0; i < SIZE; ++i) {
        if (name == names[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

const char* keyName(Keyboard::Key key) {
    // A value outside 0 to NUM0 gives an empty name instead of reading past the table.
    return key >= 0 && key <= Keyboard::NUM0 ? KEY_NAMES[key] : "";
}

Keyboard::Key keyNamed(const std::string& name) {
    const int index = indexOf(KEY_NAMES, name);
    // The index is the key's value, because the table lists names by value: index 0 is SPACE.
    return index < 0 ? Keyboard::UNDEFINED_KEY : static_cast<Keyboard::Key>(index);
}

const char* buttonName(Mouse::Button button) {
    return button >= 0 && button <= Mouse::MIDDLE ? BUTTON_NAMES[button] : "";
}

Mouse::Button buttonNamed(const std::string& name) {
    const int index = indexOf(BUTTON_NAMES, name);
    return index < 0 ? Mouse::UNDEFINED_MOUSE_BUTTON : static_cast<Mouse::Button>(index);
}

const char* queuedName(PassInput::Queued queued) {
    return QUEUED_NAMES[static_cast<int>(queued)];
}

bool queuedNamed(const std::string& name, PassInput::Queued& queued) {
    const int index = indexOf(QUEUED_NAMES, name);
    if (index < 0) {
        return false;
    }
    // Written only on success, so a failed lookup leaves the caller's value as it was.
    queued = static_cast<PassInput::Queued>(index);
    return true;
}

}  // namespace lm::detail

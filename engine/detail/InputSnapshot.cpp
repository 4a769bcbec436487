/*
 * On X11 systems other than Apple, the constructor reads the whole keyboard bitmap and the pointer
 * state in two server requests, and the questions are then answered from those copies. A key is
 * translated from the windowing library's value to an X key symbol, then to a key code on the same
 * connection. A missing display, a key with no translation, or a button other than left, middle or
 * right sends the question to the windowing library at the time it is asked. Elsewhere, every
 * question goes to the library.
 */
#include "InputSnapshot.h"

#if defined(__unix__) && !defined(__APPLE__)
// Set only on X11 systems other than Apple; the rest of the file picks between the two
// implementations by it.
#define LM_INPUT_FROM_X11 1
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <utility>
#endif

namespace lm::detail {

#ifdef LM_INPUT_FROM_X11

namespace {

/// The engine's own connection to the X server for reading input, opened on first use and kept for
/// the run; null when there is no display.
Display* inputDisplay() {
    // The function-local static opens the connection on the first call only, though a snapshot is
    // made every pass; a failed open stays null and is not tried again.
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

/// The windowing library's other keys, by the X key symbol it reads for each.
const std::pair<sf::Keyboard::Key, KeySym> NAMED_KEYS[] = {
    {sf::Keyboard::Escape, XK_Escape},
    {sf::Keyboard::LControl, XK_Control_L},
    {sf::Keyboard::LShift, XK_Shift_L},
    {sf::Keyboard::LAlt, XK_Alt_L},
    {sf::Keyboard::RControl, XK_Control_R},
    {sf::Keyboard::RShift, XK_Shift_R},
    {sf::Keyboard::RAlt, XK_Alt_R},
    {sf::Keyboard::LBracket, XK_bracketleft},
    {sf::Keyboard::RBracket, XK_bracketright},
    {sf::Keyboard::Semicolon, XK_semicolon},
    {sf::Keyboard::Comma, XK_comma},
    {sf::Keyboard::Period, XK_period},
    {sf::Keyboard::Quote, XK_apostrophe},
    {sf::Keyboard::Slash, XK_slash},
    {sf::Keyboard::Backslash, XK_backslash},
    {sf::Keyboard::Tilde, XK_grave},
    {sf::Keyboard::Equal, XK_equal},
    {sf::Keyboard::Hyphen, XK_minus},
    {sf::Keyboard::Space, XK_space},
    {sf::Keyboard::Enter, XK_Return},
    {sf::Keyboard::Backspace, XK_BackSpace},
    {sf::Keyboard::Tab, XK_Tab},
    {sf::Keyboard::PageUp, XK_Prior},
    {sf::Keyboard::PageDown, XK_Next},
    {sf::Keyboard::End, XK_End},
    {sf::Keyboard::Home, XK_Home},
    {sf::Keyboard::Insert, XK_Insert},
    {sf::Keyboard::Delete, XK_Delete},
    {sf::Keyboard::Add, XK_KP_Add},
    {sf::Keyboard::Subtract, XK_KP_Subtract},
    {sf::Keyboard::Multiply, XK_KP_Multiply},
    {sf::Keyboard::Divide, XK_KP_Divide},
    {sf::Keyboard::Left, XK_Left},
    {sf::Keyboard::Right, XK_Right},
    {sf::Keyboard::Up, XK_Up},
    {sf::Keyboard::Down, XK_Down},
    {sf::Keyboard::Pause, XK_Pause},
};

/// The X key symbol that the windowing library reads for each of its keys; NoSymbol for the few
/// this does not translate, which are then asked of the library itself.
KeySym keySymbol(sf::Keyboard::Key key) {
    if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z) {
        // Letters, digits and function keys run in the same order in the library's enum and among
        // X key symbols, so an offset maps them: Keyboard::C is two after A and becomes XK_a + 2,
        // which is XK_c.
        return XK_a + (key - sf::Keyboard::A);
    }
    if (key >= sf::Keyboard::Num0 && key <= sf::Keyboard::Num9) {
        return XK_0 + (key - sf::Keyboard::Num0);
    }
    if (key >= sf::Keyboard::F1 && key <= sf::Keyboard::F15) {
        return XK_F1 + (key - sf::Keyboard::F1);
    }
    // The remaining keys are found by a linear scan of the table; any key absent from it, such as
    // a numeric-pad digit, falls through to NoSymbol.
    for (const auto& [named, symbol] : NAMED_KEYS) {
        if (named == key) {
            return symbol;
        }
    }
    return NoSymbol;
}

}  // namespace

InputSnapshot::InputSnapshot()
    : key_bits{}, button_mask(0), pointer_position(0, 0), from_server(false) {
    Display* display = inputDisplay();
    if (display == nullptr) {
        return;
    }
    // XQueryKeymap fills all 32 bytes, one bit for each key code from 0 to 255.
    XQueryKeymap(display, key_bits.data());
    Window root = 0;
    Window child = 0;
    int window_x = 0;
    int window_y = 0;
    // Only the position relative to the root window is kept; the root, the child and the
    // window-relative coordinates are discarded.
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &pointer_position.x,
                  &pointer_position.y, &window_x, &window_y, &button_mask);
    // Set last, so a snapshot taken with no display keeps asking the library.
    from_server = true;
}

bool InputSnapshot::isKeyPressed(sf::Keyboard::Key key) const {
    const KeySym symbol = keySymbol(key);
    // A symbol that has no key code on this keyboard also yields 0, and that too falls back to the
    // library.
    const KeyCode code =
        symbol == NoSymbol || !from_server ? 0 : XKeysymToKeycode(inputDisplay(), symbol);
    if (code == 0) {
        return sf::Keyboard::isKeyPressed(key);
    }
    // Example: key code 38 is bit 38 % 8 = 6 of byte 38 / 8 = 4.
    return (key_bits[code / 8] & (1 << (code % 8))) != 0;
}

bool InputSnapshot::isButtonPressed(sf::Mouse::Button button) const {
    if (from_server) {
        switch (button) {
            case sf::Mouse::Left:
                return (button_mask & Button1Mask) != 0;
            case sf::Mouse::Middle:
                return (button_mask & Button2Mask) != 0;
            case sf::Mouse::Right:
                return (button_mask & Button3Mask) != 0;
            default:
                break;
        }
    }
    // Reached for the extra buttons even when the snapshot came from the server, since the mask
    // read here holds only the three main buttons.
    return sf::Mouse::isButtonPressed(button);
}

#else

// Without X11 the fields keep their defaults and from_server stays false, so getPointerPosition
// also asks the library.
InputSnapshot::InputSnapshot()
    : key_bits{}, button_mask(0), pointer_position(0, 0), from_server(false) {}

bool InputSnapshot::isKeyPressed(sf::Keyboard::Key key) const {
    return sf::Keyboard::isKeyPressed(key);
}

bool InputSnapshot::isButtonPressed(sf::Mouse::Button button) const {
    return sf::Mouse::isButtonPressed(button);
}

#endif

sf::Vector2i InputSnapshot::getPointerPosition() const {
    // sf::Mouse::getPosition without a window gives desktop coordinates, the same frame as the
    // root-relative position read from X.
    return from_server ? pointer_position : sf::Mouse::getPosition();
}

}  // namespace lm::detail

#pragma once

#include <SFML/Graphics/Color.hpp>

/// \file
/// Engine-wide constants and enumerations. Every size, rate, file name and key of the engine is one
/// of these; there is no configuration file.
namespace lm {

/// \addtogroup core
/// @{

/// Milliseconds per pass of the game loop.
inline constexpr int FRAME_TIME_DEFAULT = 33;

/// The log file, made in the working directory.
inline constexpr char LOGFILE_NAME[] = "lumora.log";

// Event type strings; receivers compare against these with string equality.
inline constexpr char UNDEFINED_EVENT[] = "lm::undefined";  ///< an Event whose type is not set
inline constexpr char COLLISION_EVENT[] = "lm::collision";  ///< EventCollision
inline constexpr char KEYBOARD_EVENT[] = "lm::keyboard";    ///< EventKeyboard
inline constexpr char MOUSE_EVENT[] = "lm::mouse";          ///< EventMouse
inline constexpr char OUT_EVENT[] = "lm::out";              ///< EventOut
inline constexpr char STEP_EVENT[] = "lm::step";            ///< EventStep
inline constexpr char VIEW_EVENT[] = "lm::view";            ///< EventView

/// @}

/// \addtogroup display
/// @{

// Window and cell grid. The grid is 60 cells across and 80 down.
inline constexpr int WINDOW_HORIZONTAL_PIXELS_DEFAULT = 1024;  ///< width of the window, pixels
inline constexpr int WINDOW_VERTICAL_PIXELS_DEFAULT = 768;     ///< height of the window, pixels
inline constexpr int WINDOW_HORIZONTAL_CHARS_DEFAULT = 60;     ///< columns of the cell grid
inline constexpr int WINDOW_VERTICAL_CHARS_DEFAULT = 80;       ///< rows of the cell grid
/// Title bar, resize and close (sf::Style::Default).
inline constexpr int WINDOW_STYLE_DEFAULT = 7;
inline constexpr char WINDOW_TITLE_DEFAULT[] = "Lumora";  ///< the window's title
/// Black, behind every cell.
inline const sf::Color WINDOW_BACKGROUND_COLOR_DEFAULT{0, 0, 0};
/// The cells' font, read from the working directory.
inline constexpr char FONT_FILE_DEFAULT[] = "lm-font.ttf";

/// @}

/// \addtogroup world
/// @{

/// Altitudes 0 to MAX_ALTITUDE are drawn, 0 first.
inline constexpr int MAX_ALTITUDE = 4;

/// @}

/// \addtogroup resources
/// @{

// Resource store.
inline constexpr int MAX_SPRITES = 1000;  ///< sprites the store holds at most
inline constexpr int MAX_SOUNDS = 128;    ///< sound effects the store holds at most
inline constexpr int MAX_MUSICS = 128;    ///< music tracks the store holds at most
/// The largest sprite file read: 64 MiB, a frame of some 8,000 x 8,000 cells. A file that never
/// ends (a growing file) is refused once it is past this.
inline constexpr long long MAX_SPRITE_FILE_BYTES = 64LL * 1024 * 1024;
/// The longest sound effect, which is decoded whole into memory (music streams from its file):
/// 2^25 samples, 64 MiB decoded, over six minutes of stereo sound at 44,100 samples a second.
inline constexpr long long MAX_SOUND_SAMPLES = 1LL << 25;

/// @}

/// \addtogroup display
/// @{

/// Colour of a character cell's glyph.
enum Color : int {
    UNDEFINED_COLOR = -1,  ///< keeps the colour of the previous cell drawn
    BLACK = 0,
    RED,
    GREEN,
    YELLOW,
    BLUE,
    MAGENTA,
    CYAN,
    WHITE,
};
/// The colour of sprites and view objects that set none.
inline constexpr Color COLOR_DEFAULT = WHITE;

/// Where a string stands relative to the position it is drawn at.
enum Justification : int {
    LEFT_JUSTIFIED = 0,
    CENTER_JUSTIFIED,
    RIGHT_JUSTIFIED,
};

/// @}

/// \addtogroup world
/// @{

/// Where a view object stands on the screen: a 3 x 3 grid, row by row.
enum ViewLocation : int {
    TOP_LEFT = 0,
    TOP_CENTER,
    TOP_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_CENTER,
    BOTTOM_RIGHT,
};

/// How an object takes part in collisions.
enum Solidness : int {
    BLOCKING = 0,     ///< collides; two blocking objects never move into each other
    NONBLOCKING = 1,  ///< collides and gets collision events, but never stops a move
    INTANGIBLE = 2,   ///< never collides
};

/// @}

/// \addtogroup core
/// @{

/// What a key did, in an EventKeyboard.
enum EventKeyboardAction : int {
    UNDEFINED_KEYBOARD_ACTION = -1,
    KEY_PRESSED = 0,   ///< held down during this step; sent again every step while it stays down
    KEY_RELEASED = 1,  ///< went up
};

/// The engine's keys.
namespace Keyboard {
/// The keys the engine reads. NUM0 comes after NUM9.
enum Key : int {
    UNDEFINED_KEY = -1,
    SPACE = 0,
    RETURN,
    ESCAPE,
    TAB,
    LEFTARROW,
    RIGHTARROW,
    UPARROW,
    DOWNARROW,
    PAUSE,
    MINUS,  ///< keypad minus
    PLUS,   ///< keypad plus
    TILDE,
    PERIOD,
    COMMA,
    SLASH,
    LEFTCONTROL,
    RIGHTCONTROL,
    LEFTSHIFT,
    RIGHTSHIFT,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    NUM1,
    NUM2,
    NUM3,
    NUM4,
    NUM5,
    NUM6,
    NUM7,
    NUM8,
    NUM9,
    NUM0,
};
}  // namespace Keyboard

/// What the mouse did, in an EventMouse.
enum EventMouseAction : int {
    UNDEFINED_MOUSE_ACTION = -1,
    CLICKED = 0,  ///< part of the enumeration, never produced by the engine
    PRESSED = 1,  ///< a button went down, or is held down during this step
    MOVED = 2,
};

/// The engine's mouse buttons.
namespace Mouse {
/// The mouse buttons the engine reads.
enum Button : int {
    UNDEFINED_MOUSE_BUTTON = -1,
    LEFT = 0,
    RIGHT,
    MIDDLE,
};
}  // namespace Mouse

/// @}

}  // namespace lm

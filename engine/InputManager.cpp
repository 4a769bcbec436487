/*
 * Gathers each pass's input into one PassInput, from the replay script when GameManager has one
 * and otherwise from the display manager's window, hands it to the recorder when one is set, and
 * broadcasts it to the world as keyboard and mouse events. The two tables below fix the order in
 * which keys and buttons are tested and broadcast. A recorded pass and its replay go through the
 * same broadcast on the same PassInput, so they give the same events in the same order. readWindow
 * and watchViewer each empty the window's queue; only one of them runs in a pass.
 */
#include "InputManager.h"

#include "Constants.h"
#include "DisplayManager.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "GameManager.h"
#include "LogManager.h"
#include "detail/InputSnapshot.h"
#include "detail/PassInput.h"
#include "detail/PlayRecorder.h"
#include "detail/PlayScript.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <iterator>

namespace lm {

namespace {

// Pairs an engine key with the window library's key it is read from.
struct KeyMapping {
    Keyboard::Key key;
    sf::Keyboard::Key sfml_key;
};

/// Every key the engine reads, in the order it is tested: the arrows, the letters, then the rest
/// alphabetically by name.
constexpr KeyMapping KEYS_IN_TEST_ORDER[] = {
    {Keyboard::UPARROW, sf::Keyboard::Up},
    {Keyboard::LEFTARROW, sf::Keyboard::Left},
    {Keyboard::RIGHTARROW, sf::Keyboard::Right},
    {Keyboard::DOWNARROW, sf::Keyboard::Down},
    {Keyboard::A, sf::Keyboard::A},
    {Keyboard::B, sf::Keyboard::B},
    {Keyboard::C, sf::Keyboard::C},
    {Keyboard::D, sf::Keyboard::D},
    {Keyboard::E, sf::Keyboard::E},
    {Keyboard::F, sf::Keyboard::F},
    {Keyboard::G, sf::Keyboard::G},
    {Keyboard::H, sf::Keyboard::H},
    {Keyboard::I, sf::Keyboard::I},
    {Keyboard::J, sf::Keyboard::J},
    {Keyboard::K, sf::Keyboard::K},
    {Keyboard::L, sf::Keyboard::L},
    {Keyboard::M, sf::Keyboard::M},
    {Keyboard::N, sf::Keyboard::N},
    {Keyboard::O, sf::Keyboard::O},
    {Keyboard::P, sf::Keyboard::P},
    {Keyboard::Q, sf::Keyboard::Q},
    {Keyboard::R, sf::Keyboard::R},
    {Keyboard::S, sf::Keyboard::S},
    {Keyboard::T, sf::Keyboard::T},
    {Keyboard::U, sf::Keyboard::U},
    {Keyboard::V, sf::Keyboard::V},
    {Keyboard::W, sf::Keyboard::W},
    {Keyboard::X, sf::Keyboard::X},
    {Keyboard::Y, sf::Keyboard::Y},
    {Keyboard::Z, sf::Keyboard::Z},
    {Keyboard::COMMA, sf::Keyboard::Comma},
    {Keyboard::ESCAPE, sf::Keyboard::Escape},
    {Keyboard::F1, sf::Keyboard::F1},
    {Keyboard::F10, sf::Keyboard::F10},
    {Keyboard::F11, sf::Keyboard::F11},
    {Keyboard::F12, sf::Keyboard::F12},
    {Keyboard::F2, sf::Keyboard::F2},
    {Keyboard::F3, sf::Keyboard::F3},
    {Keyboard::F4, sf::Keyboard::F4},
    {Keyboard::F5, sf::Keyboard::F5},
    {Keyboard::F6, sf::Keyboard::F6},
    {Keyboard::F7, sf::Keyboard::F7},
    {Keyboard::F8, sf::Keyboard::F8},
    {Keyboard::F9, sf::Keyboard::F9},
    {Keyboard::LEFTCONTROL, sf::Keyboard::LControl},
    {Keyboard::LEFTSHIFT, sf::Keyboard::LShift},
    {Keyboard::MINUS, sf::Keyboard::Subtract},
    {Keyboard::NUM0, sf::Keyboard::Num0},
    {Keyboard::NUM1, sf::Keyboard::Num1},
    {Keyboard::NUM2, sf::Keyboard::Num2},
    {Keyboard::NUM3, sf::Keyboard::Num3},
    {Keyboard::NUM4, sf::Keyboard::Num4},
    {Keyboard::NUM5, sf::Keyboard::Num5},
    {Keyboard::NUM6, sf::Keyboard::Num6},
    {Keyboard::NUM7, sf::Keyboard::Num7},
    {Keyboard::NUM8, sf::Keyboard::Num8},
    {Keyboard::NUM9, sf::Keyboard::Num9},
    {Keyboard::PAUSE, sf::Keyboard::Pause},
    {Keyboard::PERIOD, sf::Keyboard::Period},
    {Keyboard::PLUS, sf::Keyboard::Add},
    {Keyboard::RETURN, sf::Keyboard::Enter},
    {Keyboard::RIGHTCONTROL, sf::Keyboard::RControl},
    {Keyboard::RIGHTSHIFT, sf::Keyboard::RShift},
    {Keyboard::SLASH, sf::Keyboard::Slash},
    {Keyboard::SPACE, sf::Keyboard::Space},
    {Keyboard::TAB, sf::Keyboard::Tab},
    {Keyboard::TILDE, sf::Keyboard::Tilde},
};
// Compilation fails unless the table holds exactly Keyboard::NUM0 + 1 entries, so a key added to
// or dropped from it without the matching change to that count is caught at build time.
static_assert(std::size(KEYS_IN_TEST_ORDER) == Keyboard::NUM0 + 1, "every key is read once");

struct ButtonMapping {
    Mouse::Button button;
    sf::Mouse::Button sfml_button;
};

// Tested in this order, which is also the order of the button press events in broadcast.
constexpr ButtonMapping BUTTONS_IN_TEST_ORDER[] = {
    {Mouse::LEFT, sf::Mouse::Left},
    {Mouse::RIGHT, sf::Mouse::Right},
    {Mouse::MIDDLE, sf::Mouse::Middle},
};

}  // namespace

InputManager::InputManager() {
    // The name getType reports.
    setType("InputManager");
}

InputManager& InputManager::getInstance() {
    // Built on the first call, with thread-safe initialisation by the language, and destroyed at
    // program exit.
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    DisplayManager& display_manager = DisplayManager::getInstance();
    // Needs the display manager started first, since its window, or its headless mode, decides
    // what can be read.
    if (!display_manager.isStarted()) {
        return -1;
    }
    if (display_manager.getWindow() == nullptr) {
        // Headless, there are no keys to read; a replay gives the input.
        return display_manager.isHeadless() ? Manager::startUp() : -1;
    }
    // Held keys are read by level in readWindow, not from repeated key events, so repeats are
    // turned off.
    display_manager.getWindow()->setKeyRepeatEnabled(false);
    return Manager::startUp();
}

void InputManager::shutDown() {
    // Marked stopped first; the window is then given back its usual key repeat.
    Manager::shutDown();
    sf::RenderWindow* p_window = DisplayManager::getInstance().getWindow();
    if (p_window != nullptr) {
        p_window->setKeyRepeatEnabled(true);
    }
}

// The pass number from getPassCount keys both the script lookup and the recorder, so a recording's
// pass n is replayed at pass n. In a replay, watchViewer may end the replay, yet this pass's input
// is still recorded and broadcast. Without a script and without an open window, the pass is
// neither recorded nor broadcast.
void InputManager::getInput() {
    GameManager& game_manager = GameManager::getInstance();
    detail::PassInput input;
    // GameManager's script and recorder are reached through its friendship with this class.
    if (game_manager.script != nullptr) {
        input = game_manager.script->inputAt(game_manager.getPassCount());
        watchViewer();
    } else if (!readWindow(input)) {
        return;
    }
    if (game_manager.recorder != nullptr) {
        game_manager.recorder->input(game_manager.getPassCount(), input);
    }
    broadcast(input);
}

bool InputManager::readWindow(detail::PassInput& input) const {
    sf::RenderWindow* p_window = DisplayManager::getInstance().getWindow();
    if (p_window == nullptr || !p_window->isOpen()) {
        return false;
    }
    sf::Event event;
    // Polls until the queue is empty. Any event type not matched below, key presses among them, is
    // dropped, so held keys come only from the snapshot further down.
    while (p_window->pollEvent(event)) {
        switch (event.type) {
            case sf::Event::KeyReleased:
                input.queued.push_back(detail::PassInput::Queued::KEY_RELEASE);
                break;
            case sf::Event::MouseMoved:
                input.queued.push_back(detail::PassInput::Queued::MOUSE_MOVE);
                break;
            case sf::Event::MouseButtonPressed:
                input.queued.push_back(detail::PassInput::Queued::MOUSE_PRESS);
                break;
            case sf::Event::Closed:
                input.queued.push_back(detail::PassInput::Queued::CLOSE);
                break;
            default:
                break;
        }
    }
    // Keys and buttons held down are the whole desktop's: while another window has the focus,
    // what is typed there is not for the game.
    if (!p_window->hasFocus()) {
        // The queued events are still broadcast. keys, buttons and the pointer stay as getInput
        // made them.
        return true;
    }
    // Taken once and used for every key and button test below.
    const detail::InputSnapshot input_now;
    for (const KeyMapping& mapping : KEYS_IN_TEST_ORDER) {
        input.keys[static_cast<std::size_t>(mapping.key)] =
            input_now.isKeyPressed(mapping.sfml_key);
    }
    for (const ButtonMapping& mapping : BUTTONS_IN_TEST_ORDER) {
        input.buttons[static_cast<std::size_t>(mapping.button)] =
            input_now.isButtonPressed(mapping.sfml_button);
    }
    // The pointer is read only while some button is held. broadcast uses it only for held buttons,
    // so it is otherwise left as it came.
    if (input.buttons.any()) {
        input.pointer_x = input_now.getPointerPosition().x;
        input.pointer_y = input_now.getPointerPosition().y;
    }
    return true;
}

void InputManager::watchViewer() const {
    // A replay shown in a window: its keys do not steer the game, but the viewer may leave.
    sf::RenderWindow* p_window = DisplayManager::getInstance().getWindow();
    // Headless replays have no window, and nothing is polled.
    if (p_window == nullptr || !p_window->isOpen()) {
        return;
    }
    sf::Event event;
    bool leaving = false;
    // The loop goes on after a leaving event is found, so the queue is emptied and no stale events
    // wait for a later pass.
    while (p_window->pollEvent(event)) {
        leaving = leaving || event.type == sf::Event::Closed ||
                  (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape);
    }
    if (leaving) {
        // Ends the replay with the STOPPED outcome. The current pass still finishes.
        GameManager::getInstance().endReplay(ReplayReport::STOPPED, "stopped by the viewer");
    }
}

void InputManager::broadcast(const detail::PassInput& input) const {
    // Queued entries are broadcast in the order they were read, before any held key or button.
    for (const detail::PassInput::Queued queued : input.queued) {
        switch (queued) {
            case detail::PassInput::Queued::KEY_RELEASE: {
                // No key is set on it, since the queue records only that some key was released.
                EventKeyboard keyboard;  // the released key is not reported
                keyboard.setKeyboardAction(KEY_RELEASED);
                onEvent(&keyboard);
                break;
            }
            case detail::PassInput::Queued::MOUSE_MOVE:
            case detail::PassInput::Queued::MOUSE_PRESS: {
                // Neither says where or which button.
                EventMouse mouse;
                mouse.setMouseAction(queued == detail::PassInput::Queued::MOUSE_MOVE ? MOVED
                                                                                     : PRESSED);
                onEvent(&mouse);
                break;
            }
            case detail::PassInput::Queued::CLOSE:
                // The title bar's close button: the player wants out, so the game ends after this
                // pass.
                LogManager::getInstance().writeLog("InputManager: window closed, ending the game");
                // The loop ends after the pass in progress, so the remaining queued entries and
                // held keys are still broadcast in this pass.
                GameManager::getInstance().setGameOver(true);
                break;
        }
    }
    for (const KeyMapping& mapping : KEYS_IN_TEST_ORDER) {
        // One KEY_PRESSED event per held key on every pass, in the table's order.
        if (input.keys[static_cast<std::size_t>(mapping.key)]) {
            EventKeyboard keyboard;
            keyboard.setKeyboardAction(KEY_PRESSED);
            keyboard.setKey(mapping.key);
            onEvent(&keyboard);
        }
    }
    for (const ButtonMapping& mapping : BUTTONS_IN_TEST_ORDER) {
        if (input.buttons[static_cast<std::size_t>(mapping.button)]) {
            EventMouse mouse;
            mouse.setMouseAction(PRESSED);
            mouse.setMouseButton(mapping.button);
            // Every held button carries the same position, read once per pass.
            mouse.setMousePosition(
                Vector(static_cast<float>(input.pointer_x), static_cast<float>(input.pointer_y)));
            onEvent(&mouse);
        }
    }
}

}  // namespace lm

#pragma once

#include "Manager.h"

namespace lm {

namespace detail {
struct PassInput;
}

/// Turns the keyboard and the mouse into events once per pass of the game loop, read through the
/// display manager's window.
///
/// Keys are level-triggered: every mapped key held down gives a KEY_PRESSED event on every pass,
/// while the window has the keyboard focus. From the window's queue only key releases (key
/// unknown), mouse moves and mouse button presses become events; a request to close the window
/// ends the game. What is read in a pass can be recorded, and a replay gives it instead of the
/// keyboard and the mouse (GameManager::recordTo, GameManager::replayFrom).
class InputManager : public Manager {
public:
    /// The one input manager, made on first use.
    static InputManager& getInstance();

    /// Turns the window's key repeat off. -1, staying stopped, while the display manager is not
    /// started, or has no window and is not headless.
    int startUp() override;

    /// Turns the window's key repeat back on, when there is a window.
    void shutDown() override;

    /// Reads the input once and broadcasts an event for each finding, in this order: the queued
    /// releases, moves and presses; the keys held down; the mouse buttons held down, with the
    /// mouse's position on the desktop in pixels. Keys and buttons held down are read only while
    /// the window has the focus. Does nothing without a window, unless a replay gives the input.
    void getInput();

private:
    InputManager();

    /// Reads the window's queue, emptying it, and what is held down; false without a window.
    bool readWindow(detail::PassInput& input) const;
    /// In a replay shown in a window, ends the replay when the viewer presses Escape or closes it.
    void watchViewer() const;
    /// Broadcasts the events of what was read.
    void broadcast(const detail::PassInput& input) const;
};

}  // namespace lm

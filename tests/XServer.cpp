#include "XServer.h"

// Xlib's macros (None, Bool, Status...) stay inside this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <cstdlib>
#include <thread>
extern "C" {
#include <xdo.h>
}

namespace lm_test::x {

namespace {

/// The connection, opened when the program starts; while a server resets it refuses clients for
/// a moment, so it is asked again for up to ten seconds. Keys, pointer, focus and the search for
/// windows go through libxdo on it.
xdo_t* xdo() {
    static xdo_t* const connection = [] {
        Display* opened = XOpenDisplay(nullptr);
        for (int tries = 0; tries < 500 && opened == nullptr; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            opened = XOpenDisplay(nullptr);
        }
        return opened != nullptr ? xdo_new_with_opened_display(opened, nullptr, 1) : nullptr;
    }();
    return connection;
}

[[maybe_unused]] xdo_t* const opened_at_start = xdo();

Display* display() {
    return xdo() != nullptr ? xdo()->xdpy : nullptr;
}

/// Waits until the server has handled every request sent so far; whether the call worked.
bool sent(int status) {
    XSync(display(), False);
    return status == 0;
}

}  // namespace

bool key(const std::string& name, bool down) {
    // By its key code alone: libxdo would press a modifier's first key with it (Control_L with
    // Control_R).
    const KeySym keysym = display() != nullptr ? XStringToKeysym(name.c_str()) : NoSymbol;
    const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display(), keysym);
    return keycode != 0 &&
           sent(XTestFakeKeyEvent(display(), keycode, down ? True : False, CurrentTime) != 0 ? 0
                                                                                             : 1);
}

bool button(int number, bool down) {
    return xdo() != nullptr && sent(down ? xdo_mouse_down(xdo(), CURRENTWINDOW, number)
                                         : xdo_mouse_up(xdo(), CURRENTWINDOW, number));
}

bool moveTo(int x, int y) {
    return xdo() != nullptr && sent(xdo_move_mouse(xdo(), x, y, 0));
}

bool focus(unsigned long window) {
    return xdo() != nullptr && xdo_wait_for_window_map_state(xdo(), window, IsViewable) == 0 &&
           sent(xdo_focus_window(xdo(), window));
}

unsigned long focused() {
    Window window = 0;
    return xdo() != nullptr && xdo_get_focused_window(xdo(), &window) == 0 ? window : 0;
}

bool requestClose(unsigned long window) {
    if (display() == nullptr) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    return sent(XSendEvent(display(), window, False, NoEventMask, &event) != 0 ? 0 : 1);
}

unsigned long findWindow(const std::string& title) {
    const std::string name = "^" + title + "$";
    xdo_search_t search{};
    search.winname = name.c_str();
    search.only_visible = 1;
    search.max_depth = -1;
    search.require = xdo_search::SEARCH_ALL;
    search.searchmask = SEARCH_NAME | SEARCH_ONLYVISIBLE;
    search.limit = 1;
    for (int tries = 0; xdo() != nullptr && tries < 1000; ++tries) {
        Window* p_found = nullptr;
        unsigned int count = 0;
        xdo_search_windows(xdo(), &search, &p_found, &count);
        const Window found = count > 0 ? p_found[0] : 0;
        std::free(p_found);
        if (found != 0) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

sf::Image capture(unsigned long window) {
    sf::Image image;
    XWindowAttributes attributes{};
    if (display() == nullptr || XGetWindowAttributes(display(), window, &attributes) == 0) {
        return image;
    }
    const auto width = static_cast<unsigned int>(attributes.width);
    const auto height = static_cast<unsigned int>(attributes.height);
    if (XImage* p_image = XGetImage(display(), window, 0, 0, width, height, AllPlanes, ZPixmap)) {
        image.create(width, height);
        for (unsigned int y = 0; y < height; ++y) {
            for (unsigned int x = 0; x < width; ++x) {
                // 0xRRGGBB from the server, 0xRRGGBBAA for the picture.
                const unsigned long pixel =
                    XGetPixel(p_image, static_cast<int>(x), static_cast<int>(y));
                image.setPixel(x, y, sf::Color(static_cast<sf::Uint32>(pixel << 8 | 0xFF)));
            }
        }
        XDestroyImage(p_image);
    }
    return image;
}

OtherWindow::OtherWindow() : window(0) {
    if (display() == nullptr) {
        return;
    }
    // In a corner, clear of the window under test.
    window = XCreateSimpleWindow(display(), DefaultRootWindow(display()), 0, 0, 64, 64, 0, 0, 0);
    XStoreName(display(), window, "Another program");
    XMapWindow(display(), window);
    focus(window);
}

OtherWindow::~OtherWindow() {
    if (window != 0) {
        sent(XDestroyWindow(display(), window));
    }
}

}  // namespace lm_test::x

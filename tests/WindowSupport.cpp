// The window tests' fixture: the engine's window open on the display, and what it shows.

#include "TestSupport.h"
#include "XServer.h"
#include "engine/DisplayManager.h"

#include <GL/glx.h>
#include <filesystem>

namespace lm_test {

void WindowTest::SetUp() {
    EngineTest::SetUp();
    std::filesystem::copy_file(sourcePath(lm::FONT_FILE_DEFAULT), lm::FONT_FILE_DEFAULT);
    ASSERT_EQ(lm::DisplayManager::getInstance().startUp(), 0) << "is a display available?";
}

void WindowTest::TearDown() {
    lm::DisplayManager::getInstance().shutDown();
    EngineTest::TearDown();
}

sf::Image WindowTest::showFrame() {
    lm::DisplayManager& display_manager = lm::DisplayManager::getInstance();
    display_manager.swapBuffers();
    // What the window shows, read through the tests' own connection once the window's has had
    // everything it sent handled.
    sf::RenderWindow& window = *display_manager.getWindow();
    window.setActive(true);
    XSync(glXGetCurrentDisplay(), False);
    return x::capture(window.getSystemHandle());
}

}  // namespace lm_test

#include "GameManager.h"

#include "Box.h"
#include "Clock.h"
#include "Constants.h"
#include "DisplayManager.h"
#include "EventStep.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "detail/Platform.h"

#include <algorithm>
#include <cstdint>

namespace lm {

namespace {

/// The most time the loop makes up for. An overrun of a few milliseconds is taken off the next
/// sleeps; after a long stall (the machine suspended, the process stopped) the game would
/// otherwise run flat out until the whole stall is made up.
constexpr int MAX_CARRIED_FRAMES = 3;

}  // namespace

GameManager::GameManager() : game_over(false), frame_time(FRAME_TIME_DEFAULT) {
    setType("GameManager");
}

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

int GameManager::startUp() {
    detail::platform::protectProcess();
    Manager::startUp();
    LogManager::getInstance().startUp();
    WorldManager::getInstance().startUp();
    DisplayManager& display_manager = DisplayManager::getInstance();
    display_manager.startUp();
    InputManager::getInstance().startUp();  // needs the display started
    ResourceManager::getInstance().startUp();
    detail::platform::beginTimerResolution();
    detail::platform::catchStopSignals();
    WorldManager::getInstance().setBoundary(Box(Vector(0, 0),
                                                static_cast<float>(display_manager.getHorizontal()),
                                                static_cast<float>(display_manager.getVertical())));
    return 0;
}

void GameManager::shutDown() {
    ResourceManager::getInstance().shutDown();
    InputManager::getInstance().shutDown();  // while the window still exists
    DisplayManager::getInstance().shutDown();
    WorldManager::getInstance().shutDown();  // destructors may still write to the log
    LogManager::getInstance().shutDown();
    game_over = true;
    detail::platform::endTimerResolution();
    detail::platform::endStopSignals();
    Manager::shutDown();
}

void GameManager::run() {
    // Kept in microseconds: whole milliseconds would lose up to a millisecond of every pass's
    // work and sleep, and the passes would run slow by about that much. In 64 bits, so that a
    // stop of any length (a suspended machine) is measured as it was.
    const std::int64_t frame_time_us = std::int64_t{frame_time} * 1000;
    const std::int64_t max_carried_us = MAX_CARRIED_FRAMES * frame_time_us;
    Clock clock;
    std::int64_t adjust_time = 0;  // microseconds of earlier overruns still to take off the sleeps
    while (!game_over) {
        clock.lap();

        const EventStep step;
        onEvent(&step);
        InputManager::getInstance().getInput();
        WorldManager& world_manager = WorldManager::getInstance();
        world_manager.update();
        world_manager.draw();
        DisplayManager::getInstance().swapBuffers();

        // A clock set back (by whoever can) makes a pass look shorter than nothing: it took no
        // time. So the sleep is never longer than a frame.
        const std::int64_t loop_time = std::max<std::int64_t>(clock.elapsed(), 0);
        const std::int64_t sleep_time = frame_time_us - loop_time - adjust_time;
        clock.lap();
        if (sleep_time > 0) {
            // Rounded up: the part of a millisecond slept too long is carried like any oversleep.
            detail::platform::sleepMilliseconds(static_cast<int>((sleep_time + 999) / 1000));
        }
        const std::int64_t actual_sleep_time = std::max<std::int64_t>(clock.elapsed(), 0);
        // Time lost (work over the frame time, or a sleep that lasted too long) is made up in the
        // next passes; time gained is never carried.
        adjust_time = std::clamp<std::int64_t>(actual_sleep_time - sleep_time, 0, max_carried_us);

        if (const char* p_signal = detail::platform::stopSignal();
            p_signal != nullptr && !game_over) {
            LogManager::getInstance().writeLog("GameManager: %s received, ending the game",
                                               p_signal);
            game_over = true;
        }
    }
    LogManager::getInstance().writeLog("GameManager: run ended");
}

void GameManager::setGameOver(bool new_game_over) {
    game_over = new_game_over;
}

bool GameManager::getGameOver() const {
    return game_over;
}

int GameManager::getFrameTime() const {
    return frame_time;
}

}  // namespace lm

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
#include "detail/AudioDevice.h"
#include "detail/Platform.h"
#include "detail/PlayRecorder.h"
#include "detail/PlayScript.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace lm {

namespace {

/// The most time the loop makes up for. An overrun of a few milliseconds is taken off the next
/// sleeps; after a long stall (the machine suspended, the process stopped) the game would
/// otherwise run flat out until the whole stall is made up.
constexpr int MAX_CARRIED_FRAMES = 3;

}  // namespace

GameManager::GameManager()
    : game_over(false), frame_time(FRAME_TIME_DEFAULT), pass_count(0), paced(true) {
    setType("GameManager");
}

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

GameManager::~GameManager() = default;

int GameManager::startUp() {
    detail::platform::protectProcess();
    Manager::startUp();
    pass_count = 0;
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
    Clock clock;
    std::int64_t adjust_time = 0;  // microseconds of earlier overruns still to take off the sleeps
    while (!game_over) {
        clock.lap();
        ++pass_count;

        const EventStep step;
        onEvent(&step);
        InputManager::getInstance().getInput();
        WorldManager& world_manager = WorldManager::getInstance();
        world_manager.update();
        world_manager.draw();
        DisplayManager::getInstance().swapBuffers();
        checkPass();

        if (paced) {
            adjust_time = sleepOutFrame(clock, adjust_time);
        }
        endPass();
    }
    if (recorder != nullptr) {
        recorder->end();
        recorder.reset();  // the recording is whole: a later run is not part of it
    }
    finishReplay();
    LogManager::getInstance().writeLog("GameManager: run ended");
}

std::int64_t GameManager::sleepOutFrame(Clock& clock, std::int64_t adjust_time) const {
    // Kept in microseconds: whole milliseconds would lose up to a millisecond of every pass's
    // work and sleep, and the passes would run slow by about that much. In 64 bits, so that a
    // stop of any length (a suspended machine) is measured as it was. A clock set back (by
    // whoever can) makes a pass look shorter than nothing: it took no time. So a sleep is never
    // longer than a frame.
    const std::int64_t frame_time_us = std::int64_t{frame_time} * 1000;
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
    return std::clamp<std::int64_t>(actual_sleep_time - sleep_time, 0,
                                    MAX_CARRIED_FRAMES * frame_time_us);
}

void GameManager::endPass() {
    // In a replay the recorded signals end the play; a real one ends the replay.
    const char* p_signal = detail::platform::stopSignal();
    if (script != nullptr) {
        if (p_signal != nullptr && !game_over) {
            endReplay(ReplayReport::STOPPED, std::string("stopped by ") + p_signal);
        }
        p_signal = script->signalAt(pass_count);
    }
    if (p_signal != nullptr && !game_over) {
        LogManager::getInstance().writeLog("GameManager: %s received, ending the game", p_signal);
        game_over = true;
        if (recorder != nullptr) {
            recorder->signal(pass_count, p_signal);
        }
    }
    if (recorder != nullptr) {
        recorder->endPass();
    }
    if (script != nullptr && !game_over && replay_report.outcome == ReplayReport::REPLAYING) {
        const int end = script->getEndPass();
        if (end == pass_count) {
            endReplay(ReplayReport::DIFFERED, "the recorded play ends here, and this one goes on");
        } else if (end == 0 && pass_count == script->getLastPass()) {
            game_over = true;  // as far as the recording goes
        }
    }
}

void GameManager::checkPass() {
    const std::uint64_t checksum = DisplayManager::getInstance().getFrameChecksum();
    const int log_lines = LogManager::getInstance().getLineCount();
    if (recorder != nullptr) {
        recorder->frame(pass_count, checksum, log_lines);
    }
    std::uint64_t recorded_checksum = 0;
    int recorded_lines = 0;
    if (script == nullptr || replay_report.outcome != ReplayReport::REPLAYING ||
        !script->checkAt(pass_count, recorded_checksum, recorded_lines)) {
        return;
    }
    char difference[160];
    if (checksum != recorded_checksum) {
        std::snprintf(difference, sizeof difference,
                      "the frame differs from the recording's: expected checksum %016" PRIx64
                      ", got %016" PRIx64,
                      recorded_checksum, checksum);
    } else if (log_lines != recorded_lines) {
        std::snprintf(difference, sizeof difference,
                      "the log differs from the recording's: expected %d lines, got %d",
                      recorded_lines, log_lines);
    } else {
        ++replay_report.checks;
        return;
    }
    endReplay(ReplayReport::DIFFERED, difference);
}

void GameManager::endReplay(ReplayReport::Outcome outcome, const std::string& message) {
    replay_report.outcome = outcome;
    replay_report.pass = pass_count;
    replay_report.message = "pass " + std::to_string(pass_count) + ": " + message;
    game_over = true;
}

void GameManager::finishReplay() {
    if (script == nullptr || replay_report.outcome != ReplayReport::REPLAYING) {
        return;
    }
    const int end = script->getEndPass();
    const int last = end != 0 ? end : script->getLastPass();
    if (pass_count != last) {
        endReplay(
            ReplayReport::DIFFERED,
            "this play ends here, and the recorded one goes on to pass " + std::to_string(last));
        return;
    }
    replay_report.outcome = ReplayReport::MATCHED;
    replay_report.pass = pass_count;
    replay_report.cut_off = end == 0;
    replay_report.message = std::to_string(pass_count) + " passes replayed, " +
                            std::to_string(replay_report.checks) + " checks matched";
    if (replay_report.cut_off) {
        replay_report.message += "; the recording stops at pass " + std::to_string(last) +
                                 " without its end: a play written by hand, or a run cut off "
                                 "there";
    }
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

int GameManager::getPassCount() const {
    return pass_count;
}

void GameManager::setPaced(bool new_paced) {
    paced = new_paced;
}

bool GameManager::isPaced() const {
    return paced;
}

void GameManager::setHeadless(bool new_headless) {
    DisplayManager::getInstance().setHeadless(new_headless);
    if (new_headless) {
        detail::audio_device::switchOff();
    }
}

bool GameManager::isHeadless() const {
    return DisplayManager::getInstance().isHeadless();
}

int GameManager::recordTo(std::string file_name) {
    recorder = std::make_unique<detail::PlayRecorder>(file_name,
                                                      ResourceManager::getInstance().hasAudio());
    if (!recorder->isOpen()) {
        recording_error = recorder->getError();
        recorder.reset();
        return -1;
    }
    recording_error.clear();
    return 0;
}

std::string GameManager::getRecordingError() const {
    return recording_error;
}

int GameManager::replayFrom(std::string file_name) {
    replay_report = ReplayReport();
    auto new_script = std::make_unique<detail::PlayScript>();
    if (!new_script->read(file_name, replay_report.message)) {
        replay_report.outcome = ReplayReport::UNUSABLE;
        script.reset();
        return -1;
    }
    script = std::move(new_script);
    replay_report.outcome = ReplayReport::REPLAYING;
    // The game is told what the recorded run was told of sound, heard or not.
    detail::audio_device::setReplayedAnswer(script->hasSound());
    return 0;
}

const ReplayReport& GameManager::getReplayReport() const {
    return replay_report;
}

bool GameManager::isReplaying() const {
    return script != nullptr;
}

}  // namespace lm

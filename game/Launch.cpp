/*
 * Checks that the game can run where it was started before any play begins. It needs an open
 * display, a readable working folder, and the game's data in that folder. If any of these fails,
 * it stops the engine, prints a message and returns false. A missing log, no audio, or a recording
 * target that cannot be opened only brings a warning. Play then sets the view, loads the listed
 * resources, makes the title screen and runs the engine loop until it ends.
 */
#include "Launch.h"

#include "GameResource.h"
#include "StartScreen.h"
#include "engine/Box.h"
#include "engine/DisplayManager.h"
#include "engine/GameManager.h"
#include "engine/LogManager.h"
#include "engine/ResourceManager.h"
#include "engine/Vector.h"
#include "engine/WorldManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

bool Launch::startUp() {
    lm::GameManager& game_manager = lm::GameManager::getInstance();
    game_manager.startUp();
    // This check comes after the engine's startUp, so shutDown also runs when the window could not
    // open.
    if (!lm::DisplayManager::getInstance().isStarted()) {
        std::fputs(
            "lumora: cannot open the game window: no display is available.\n"
            "Start it from a desktop session, or under a virtual display such as Xvfb.\n",
            stderr);
        game_manager.shutDown();
        return false;
    }
    lm::LogManager& log_manager = lm::LogManager::getInstance();
    if (!log_manager.isOpen()) {
        std::fprintf(stderr,
                     "lumora: cannot write the log file %s in this folder (%s); the game runs "
                     "without a log.\n",
                     log_manager.getLogFile().c_str(), log_manager.getError().c_str());
    }
    std::error_code error;
    // The overloads that take error_code report failure through error instead of throwing.
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) {
        complain("lumora: the folder the game was started in cannot be read (" + error.message() +
                 "); it may have been deleted. Start the game with the lumora launcher, or from "
                 "its data folder.");
        game_manager.shutDown();
        return false;
    }
    // Started from a folder without the game's data, it could only show a black window.
    if (!std::filesystem::is_directory("sprites", error) &&
        !std::filesystem::exists("lm-font.ttf", error)) {
        // The folder is refused only when both sprites/ and the font are absent; a folder holding
        // either one passes.
        complain("lumora: the game's data is not in this folder (" + folder.string() +
                 "): it needs sprites/, sounds/ and lm-font.ttf. Start the game with the lumora "
                 "launcher, or from its data folder.");
        game_manager.shutDown();
        return false;
    }
    // No audio brings only a warning, and startUp still returns true.
    if (!lm::ResourceManager::getInstance().hasAudio()) {
        complain("lumora: no audio device answers: the game runs without sound.");
    }
    // A run can be kept, to be played again exactly (lumora-replay); a replay kept so is a
    // recording with the checks of its own run.
    if (const char* p_recording = std::getenv("LUMORA_RECORD");
        p_recording != nullptr && *p_recording != '\0' && game_manager.recordTo(p_recording) != 0) {
        // Reached only when LUMORA_RECORD is set, is not empty, and recordTo returns nonzero; an
        // unset or empty variable records nothing and prints nothing.
        std::fprintf(stderr,
                     "lumora: cannot record the play into %s (%s); the game runs without "
                     "recording it.\n",
                     p_recording, game_manager.getRecordingError().c_str());
    }
    return true;
}

void Launch::play() {
    // A 60 by 40 view with its corner at the origin, set before the title screen is made.
    lm::WorldManager::getInstance().setView(lm::Box(lm::Vector(0, 0), 60, 40));
    loadResources();
    new StartScreen;
    lm::GameManager& game_manager = lm::GameManager::getInstance();
    // run returns only when the game loop ends; shutDown follows it.
    game_manager.run();
    game_manager.shutDown();
}

void Launch::loadResources() {
    for (const GameResource& resource : GAME_RESOURCES) {
        // The result is ignored, so one failed load does not stop the rest.
        resource.load();
    }
}

void Launch::complain(const std::string& message) {
    // The message goes in as an argument to %s, so a % inside it is printed as it is.
    lm::LogManager::getInstance().writeLog("%s", message.c_str());
    std::fprintf(stderr, "%s\n", message.c_str());
}

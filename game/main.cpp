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
#include <filesystem>
#include <string>
#include <system_error>

namespace {

/// Loads every picture and sound of the game under the label the game knows it by. A file that
/// cannot be loaded is reported in the log and the game goes on without it.
void loadResources() {
    for (const GameResource& resource : GAME_RESOURCES) {
        resource.load();
    }
}

/// Says on standard error and in the log why the game cannot start.
void refuse(const std::string& message) {
    lm::LogManager::getInstance().writeLog("%s", message.c_str());
    std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace

int main() {
    lm::GameManager& game_manager = lm::GameManager::getInstance();
    game_manager.startUp();
    if (lm::DisplayManager::getInstance().getWindow() == nullptr) {
        std::fputs(
            "lumora: cannot open the game window: no display is available.\n"
            "Start it from a desktop session, or under a virtual display such as Xvfb.\n",
            stderr);
        game_manager.shutDown();
        return 1;
    }
    lm::LogManager& log_manager = lm::LogManager::getInstance();
    if (!log_manager.isOpen()) {
        std::fprintf(stderr,
                     "lumora: cannot write the log file %s in this folder (%s); the game runs "
                     "without a log.\n",
                     log_manager.getLogFile().c_str(), log_manager.getError().c_str());
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) {
        refuse("lumora: the folder the game was started in cannot be read (" + error.message() +
               "); it may have been deleted. Start the game with the lumora launcher, or from its "
               "data folder.");
        game_manager.shutDown();
        return 1;
    }
    // Started from a folder without the game's data, it could only show a black window.
    if (!std::filesystem::is_directory("sprites", error) &&
        !std::filesystem::exists("lm-font.ttf", error)) {
        refuse("lumora: the game's data is not in this folder (" + folder.string() +
               "): it needs sprites/, sounds/ and lm-font.ttf. Start the game with the lumora "
               "launcher, or from its data folder.");
        game_manager.shutDown();
        return 1;
    }
    if (!lm::ResourceManager::getInstance().hasAudio()) {
        log_manager.writeLog("lumora: no audio device answers: the game runs without sound.");
        std::fputs("lumora: no audio device answers: the game runs without sound.\n", stderr);
    }
    lm::WorldManager::getInstance().setView(lm::Box(lm::Vector(0, 0), 60, 40));
    loadResources();
    new StartScreen;
    game_manager.run();
    game_manager.shutDown();
    return 0;
}

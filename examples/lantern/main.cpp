// A lantern to carry around a window: the smallest game on the installed Lumora engine. It runs in
// the folder that holds lm-font.ttf and sprites/lantern.txt (its build folder), and writes
// lumora.log there.
//
//   ./lantern                     plays in a window, recording the play into lantern.play
//   ./lantern --replay FILE       plays the recording again, with no window and no waiting;
//                                 exit status 0 when every check of it matched, 1 when not,
//                                 2 when it cannot be used
#include "Lantern.h"

#include <cstdio>
#include <lumora/Box.h>
#include <lumora/DisplayManager.h>
#include <lumora/GameManager.h>
#include <lumora/LogManager.h>
#include <lumora/ReplayReport.h>
#include <lumora/ResourceManager.h>
#include <lumora/Vector.h>
#include <lumora/Version.h>
#include <lumora/WorldManager.h>
#include <string>

int main(int argc, char** argv) {
    lm::GameManager& game_manager = lm::GameManager::getInstance();
    const bool replaying = argc == 3 && std::string(argv[1]) == "--replay";
    if (replaying) {
        game_manager.setHeadless(true);  // no window, no sound: no display needed
        game_manager.setPaced(false);    // no sleeping between passes
        if (game_manager.replayFrom(argv[2]) != 0) {
            std::fprintf(stderr, "lantern: %s\n", game_manager.getReplayReport().message.c_str());
            return 2;
        }
    }
    game_manager.startUp();
    if (!lm::DisplayManager::getInstance().isStarted()) {
        std::fputs("lantern: no display to open a window on\n", stderr);
        game_manager.shutDown();
        return 1;
    }
    if (!replaying && game_manager.recordTo("lantern.play") != 0) {
        std::fprintf(stderr, "lantern: not recording: %s\n",
                     game_manager.getRecordingError().c_str());
    }
    lm::LogManager::getInstance().writeLog("Lantern: on Lumora %s", lm::VERSION_STRING);
    lm::WorldManager::getInstance().setView(lm::Box(lm::Vector(0, 0), 60, 40));
    if (lm::ResourceManager::getInstance().loadSprite("sprites/lantern.txt", "lantern") != 0) {
        std::fputs("lantern: cannot load sprites/lantern.txt; see lumora.log\n", stderr);
        game_manager.shutDown();
        return 1;
    }
    new Lantern;
    game_manager.run();
    const lm::ReplayReport report = game_manager.getReplayReport();
    game_manager.shutDown();
    if (replaying) {
        std::printf("lantern: %s\n", report.message.c_str());
        return report.outcome == lm::ReplayReport::MATCHED ? 0 : 1;
    }
    return 0;
}

#pragma once

#include <string>

/// The start of a run of the game, as the game program and its replayer both make it: the engine
/// started, what keeps the game from running here said on standard error and in the log, and the
/// world the game begins with.
class Launch {
public:
    /// Starts the engine and looks at what it runs on. With no display (a run with a window), no
    /// readable folder, or a folder without the game's data, the game cannot run: says why, stops
    /// the engine and returns false. A log that cannot be written, or no sound, is said, and the
    /// game runs. When LUMORA_RECORD names a file, the run is recorded into it.
    static bool startUp();

    /// The view, every picture and sound of the game, and the title screen: the world a play
    /// begins with. Then the run, and the engine's shut-down.
    static void play();

    /// Loads every picture and sound of the game under the label the game knows it by. A file that
    /// cannot be loaded is reported in the log and the game goes on without it.
    static void loadResources();

    /// Says on standard error and in the log what is wrong, one line.
    static void complain(const std::string& message);
};

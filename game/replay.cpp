// lumora-replay: plays a recorded play of the game again, exactly, and says whether it went as
// recorded. Run in a folder holding the game's data, as the game is.

#include "Launch.h"
#include "engine/Constants.h"
#include "engine/GameManager.h"
#include "engine/LogManager.h"
#include "engine/ReplayReport.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Printed to standard output for --help, and to standard error after an argument problem.
const char USAGE[] =
    "usage: lumora-replay [--headless | --fast] [--log FILE] RECORDING\n"
    "Plays the recording again in a window at the game's pace; with --fast in a window without\n"
    "waiting; with --headless with no window, no sound and no waiting. The log goes to FILE\n"
    "(lumora.log unless given).\n"
    "Exit status: 0 as recorded; 1 a pass differs; 2 a recording or arguments it cannot use;\n"
    "3 the game cannot start here; 4 stopped before the end.\n";

/// What the command line asks for.
struct Options {
    // Stays empty until a non-dash argument is read; a second such argument is refused.
    std::string recording;
    // Defaults to the engine's log file name; either form of --log replaces it.
    std::string log = lm::LOGFILE_NAME;
    bool headless = false;
    bool fast = false;
    bool help = false;
};

/// Reads the command line; false, with the problem, when it is wrong.
bool readArguments(int argc, char** argv, Options& options, std::string& problem) {
    // A --log that comes last has no argument after it, so it falls through to the dash check and
    // is refused.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--fast") {
            options.fast = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--log" && i + 1 < argc) {
            options.log = argv[++i];
        } else if (argument.rfind("--log=", 0) == 0) {
            // For example, --log=run.txt gives run.txt, while --log= gives an empty name, which is
            // refused below.
            options.log = argument.substr(std::strlen("--log="));
        } else if (argument.rfind("-", 0) == 0 || !options.recording.empty()) {
            problem = "'" + argument + "' is not an argument this program takes";
            return false;
        } else {
            options.recording = argument;
        }
    }
    // --help alone needs no recording.
    if (options.recording.empty() && !options.help) {
        problem = "which recording?";
        return false;
    }
    if (options.log.empty()) {
        problem = "the log needs a file name";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string problem;
    if (!readArguments(argc, argv, options, problem)) {
        std::fprintf(stderr, "lumora-replay: %s\n%s", problem.c_str(), USAGE);
        return 2;
    }
    if (options.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    lm::GameManager& game_manager = lm::GameManager::getInstance();
    // The log file, headless mode and pacing are set before the recording is read and before the
    // engine starts.
    lm::LogManager::getInstance().setLogFile(options.log);
    game_manager.setHeadless(options.headless);
    // Pacing is on only in a window without --fast; --headless always runs unpaced, even when
    // --fast is also given.
    game_manager.setPaced(!options.headless && !options.fast);
    // A recording that cannot be used exits with 2 before the engine starts.
    if (game_manager.replayFrom(options.recording) != 0) {
        std::fprintf(stderr, "lumora-replay: %s\n", game_manager.getReplayReport().message.c_str());
        return 2;
    }
    if (!Launch::startUp()) {
        return 3;
    }
    Launch::play();
    const lm::ReplayReport& report = game_manager.getReplayReport();
    const bool matched = report.outcome == lm::ReplayReport::MATCHED;
    // The result goes to standard output when the replay matched, and to standard error otherwise.
    std::fprintf(matched ? stdout : stderr, "lumora-replay: %s: %s\n", options.recording.c_str(),
                 report.message.c_str());
    switch (report.outcome) {
        case lm::ReplayReport::MATCHED:
            return 0;
        case lm::ReplayReport::STOPPED:
            return 4;
        // Any outcome other than matched or stopped counts as a pass that differs.
        default:
            return 1;
    }
}

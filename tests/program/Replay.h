#pragma once

#include "../TestSupport.h"

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace lm_test {

/// Changes of the tests' environment for a program: a variable and its value, an empty value
/// unsetting it.
using Settings = std::vector<std::pair<std::string, std::string>>;

/// Starts the program with the arguments in a process of its own, in the folder, with the
/// settings; prepare runs there just before (false ends the process). Its process id.
pid_t spawn(const char* program, const std::vector<std::string>& arguments,
            const std::string& folder, const Settings& settings,
            const std::function<bool()>& prepare);

/// Waits so long at most for the process to end: its exit status (pid becomes -1), or -1 when it
/// still runs or a signal ended it.
int awaitExit(pid_t& pid, std::chrono::milliseconds how_long);

/// Copies the game's data (its sprites, sounds and font) into the folder, where the game and its
/// replayer then run.
void copyGameData(const std::string& folder);

/// What a run of lumora-replay did: its exit status (-1 when a signal ended it or it ran over two
/// minutes), and what it wrote on standard output and error.
struct ReplayRun {
    int status = -1;
    Lines output;
    Lines errors;
};

/// Runs lumora-replay in the folder with the arguments given, and the environment of the tests
/// changed by the settings given (an empty value unsets a variable).
ReplayRun runReplay(const std::string& folder, const std::vector<std::string>& arguments,
                    const Settings& settings = {});

}  // namespace lm_test

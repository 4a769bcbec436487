/*
 * Starts helper programs in processes of their own and waits for them to end. spawn forks; the
 * child sets its environment, builds its argument list, enters its folder and runs prepare, then
 * replaces itself with the program. awaitExit polls that child until a deadline. runReplay joins
 * the two: prepare sends the replayer's standard output and error to files, and after a two-minute
 * wait, a run still going is killed and reaped before both files are read.
 */
#include "Replay.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace lm_test {

pid_t spawn(const char* program, const std::vector<std::string>& arguments,
            const std::string& folder, const Settings& settings,
            const std::function<bool()>& prepare) {
    // Only the child goes past here; the parent gets the child's id, or -1 when fork failed.
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    // A sanitized program wants its runtime first; a library preloaded for a test (the scripted
    // rand(), the jumping clock) comes before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Appending keeps the tests' own options: unset, it becomes ":verify_asan_link_order=0".
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(),
           1);
    for (const auto& [name, value] : settings) {
        value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    if (chdir(folder.c_str()) == 0 && prepare()) {
        execv(program, argv.data());
    }
    // Reached when chdir, prepare or execv fails; _exit skips the parent's copied atexit handlers
    // and stdio buffers.
    _exit(127);
}

int awaitExit(pid_t& pid, std::chrono::milliseconds how_long) {
    for (const auto deadline = std::chrono::steady_clock::now() + how_long;
         pid > 0 && std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(10ms)) {
        int status = 0;
        // WNOHANG keeps each poll from blocking; setting pid to -1 marks the child as reaped.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }
    return -1;
}

void copyGameData(const std::string& folder) {
    for (const char* data : {"sprites", "sounds", "lm-font.ttf"}) {
        fs::copy(sourcePath(data), fs::path(folder) / data);
    }
}

ReplayRun runReplay(const std::string& folder, const std::vector<std::string>& arguments,
                    const Settings& settings) {
    const std::string output = folder + "/replay-output.txt";
    const std::string errors = folder + "/replay-errors.txt";
    pid_t pid = spawn(LUMORA_REPLAY, arguments, folder, settings, [&] {
        return std::freopen(output.c_str(), "w", stdout) != nullptr &&
               std::freopen(errors.c_str(), "w", stderr) != nullptr;
    });
    ReplayRun run;
    run.status = awaitExit(pid, 120s);
    // Reaping the killed replayer leaves no zombie process behind.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    run.output = readLines(output);
    run.errors = readLines(errors);
    return run;
}

}  // namespace lm_test

// How fast a recorded play replays headless: ten minutes of play (18,000 passes: walking the wood
// and the battles its random encounters bring), replayed by the real lumora-replay with no window,
// no sound and no waiting, and checked against its recording.
//
// The play is written in the recording format as a player's keys alone, then replayed once with
// LUMORA_RECORD set, which makes a whole recording of it with the checks of its frames and log.

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int PASSES = 18000;  // ten minutes at 30 passes a second

/// A player's ten minutes: the title left with the space bar, then walks in every direction and
/// the attack key held, which also walks left, and strikes in battle, or starts a game again on
/// the title after a defeat; Q at the end.
std::string keysOfAPlay() {
    std::string play = "lumora-play 1\nsound yes\n5 keys SPACE\n8 keys\n8 release\n";
    const struct {
        const char* keys;
        int passes;
    } walk[] = {{"D", 45}, {"S", 60}, {"A", 200}, {"W", 55}, {"", 10}, {"A", 150}, {"S D", 40}};
    int pass = 20;
    for (int step = 0; pass < PASSES - 20; ++step) {
        const auto& leg = walk[step % std::size(walk)];
        play += std::to_string(pass) + " keys " + leg.keys + "\n";
        pass += leg.passes;
        play += std::to_string(pass) + " release\n";
    }
    play += std::to_string(PASSES) + " keys Q\n";
    return play;
}

/// Runs lumora-replay headless on the recording, from the repository root, with the environment
/// given; its exit status, or -1.
int replay(const fs::path& recording, const fs::path& log, const char* record_into = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (record_into != nullptr) {
            setenv("LUMORA_RECORD", record_into, 1);
        }
        std::freopen("/dev/null", "w", stdout);
        execl(LUMORA_REPLAY, LUMORA_REPLAY, "--headless", "--log", log.c_str(), recording.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_ReplayTenMinutesHeadless(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("lumora-replay-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "keys.txt") << keysOfAPlay();
    const fs::path recording = folder / "play.txt";
    if (replay(folder / "keys.txt", folder / "recorded.log", recording.c_str()) != 0) {
        state.SkipWithError("the play could not be recorded: run from the repository root");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = replay(recording, folder / "replayed.log");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (status != 0) {
            state.SkipWithError("the replay did not match its recording");
            break;
        }
    }
    state.counters["passes_per_second"] =
        benchmark::Counter(PASSES, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["recording_bytes"] = static_cast<double>(fs::file_size(recording));
    fs::remove_all(folder);
}
BENCHMARK(BM_ReplayTenMinutesHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

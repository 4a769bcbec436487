// The engine's spine: the log, the game loop's pacing and its end, and the stop signals.

#include "TestSupport.h"
#include "engine/Clock.h"
#include "engine/GameManager.h"
#include "engine/InputManager.h"
#include "engine/LogManager.h"
#include "engine/detail/Platform.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using lm_test::Journal;
using lm_test::Recorder;

class CoreTest : public lm_test::EngineTest {};

TEST(LogManagerTest, WritesEachLineToTheFileAtOnceAndEmptiesItAtStartUp) {
    const lm_test::ScratchFolder scratch;
    lm::LogManager& log = lm::LogManager::getInstance();
    lm_test::writeFile(lm::LOGFILE_NAME, "an earlier run\n");
    EXPECT_EQ(log.writeLog("before start-up"), -1);
    EXPECT_EQ(log.startUp(), 0);
    EXPECT_EQ(log.writeLog("%s deals %d damage", "The Hero", -2), 24);
    log.writeLog("a\n\tb");
    EXPECT_EQ(lm_test::readLines(lm::LOGFILE_NAME),
              (lm_test::Lines{"The Hero deals -2 damage", "a", "\tb"}));
    EXPECT_EQ(log.getLineCount(), 2);
    log.shutDown();
    EXPECT_EQ(log.writeLog("after shut-down"), -1);
    EXPECT_EQ(flock(open(lm::LOGFILE_NAME, O_RDONLY), LOCK_EX | LOCK_NB), 0) << "let go of";
}

TEST(LogManagerTest, WritesOnlyAFileOfItsOwnThatNoOtherCopyWrites) {
    // What stands where the log goes, and what the log manager says of it. Nothing is written
    // anywhere: not through a link, not into another copy's log.
    const std::pair<std::function<void()>, const char*> obstacles[] = {
        {[] { symlink("precious", lm::LOGFILE_NAME); }, "a symbolic link"},
        {[] { symlink("nowhere", lm::LOGFILE_NAME); }, "a symbolic link"},
        {[] { link("precious", lm::LOGFILE_NAME); }, "other names (hard links)"},
        {[] { mkdir(lm::LOGFILE_NAME, 0755); }, "a folder"},
        {[] { mkfifo(lm::LOGFILE_NAME, 0644); }, "not a regular file"},
        {[] {
             lm_test::writeFile(lm::LOGFILE_NAME, "keep me\n");
             flock(open(lm::LOGFILE_NAME, O_RDONLY), LOCK_EX);  // the other copy, until exit
         },
         "another copy of the game running in this folder writes it"},
    };
    lm::LogManager& log = lm::LogManager::getInstance();
    for (const auto& [place, reason] : obstacles) {
        const lm_test::ScratchFolder scratch;
        lm_test::writeFile("precious", "keep me\n");
        place();
        EXPECT_EQ(log.startUp(), -1) << reason;
        EXPECT_THAT(log.getError(), ::testing::HasSubstr(reason));
        EXPECT_EQ(log.writeLog("a line"), -1) << reason;
        EXPECT_EQ(lm_test::readLines("precious"), lm_test::Lines{"keep me"}) << reason;
        EXPECT_FALSE(std::filesystem::exists("nowhere")) << reason;
        if (std::filesystem::is_regular_file(lm::LOGFILE_NAME)) {
            EXPECT_EQ(lm_test::readLines(lm::LOGFILE_NAME), lm_test::Lines{"keep me"}) << reason;
        }
    }
}

TEST(LogManagerTest, AFullDiskIsSaidOnceAndTheLogEndsWithItsLastWholeLine) {
    const lm_test::ScratchFolder scratch;
    mkdir("small", 0755);
    if (mount("tmpfs", "small", "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here (it needs root)";
    }
    lm::LogManager& log = lm::LogManager::getInstance();
    log.setLogFile("small/lumora.log");
    ASSERT_EQ(log.startUp(), 0);
    const std::string filler(90, '.');
    int lines = 0;  // written whole
    ::testing::internal::CaptureStderr();
    while (lines < 1000 && log.writeLog("line %d %s", lines, filler.c_str()) > 0) {
        ++lines;
    }
    EXPECT_EQ(log.writeLog("one more"), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "LogManager: cannot write to small/lumora.log (No space left on device): the log "
              "ends here.\n");
    const lm_test::Lines written = lm_test::readLines("small/lumora.log");
    log.shutDown();
    umount2("small", MNT_DETACH);
    ASSERT_GT(lines, 0);
    ASSERT_EQ(static_cast<int>(written.size()), lines) << "only whole lines";
    EXPECT_EQ(written.back(), "line " + std::to_string(lines - 1) + " " + filler);
}

/// Scripted time, from just below 2^32 microseconds, which the loop must not notice. It moves only
/// when a pass works or the loop sleeps; each sleep (milliseconds) lasts as long as asked plus the
/// next of the (at most 8) oversleeps, which may also set the clock back.
struct ScriptedTime : lm::detail::platform::TimeSource {
    std::int64_t now = 0xFFFFFFFFLL - 20000;
    std::vector<long long> sleeps, oversleeps;
    std::int64_t microseconds() override { return now; }
    void sleepMilliseconds(int ms) override {
        sleeps.push_back(ms);
        now += 1000 * (ms + oversleeps.at(sleeps.size() - 1));
    }
};

constexpr long long HOUR_US = 3600LL * 1000 * 1000;
constexpr long long STOP = -1;  // a pass's work that raises a stop signal

TEST_F(CoreTest, TheLoopSleepsOutEachFrameMakesUpWhatWasLostAndEndsOnGameOverOrASignal) {
    // Per case: each pass's work (microseconds), how much longer than asked each sleep lasts
    // (milliseconds), and the sleeps asked for.
    const std::vector<long long> table[][3] = {
        // 33 - 10 = 23, which lasts 25: 2 owed; 33 - 10 - 2 = 21, which lasts 18: nothing owed,
        // and nothing credited either.
        {{10000, 10000, 10000}, {2, -3}, {23, 21, 23}},
        // 33 - 40 = -7: no sleep, 7 owed; 33 - 10 - 7 = 16; 33 - 30 = 3; 33 - 10 = 23.
        {{40000, 10000, 30000, 10000}, {}, {16, 3, 23}},
        // Stopped for a minute in the first sleep, the loop catches up 99 ms in passes without
        // sleep (owing 76, 53, 30, 7), then keeps its pace; so after an hour or a day.
        {std::vector<long long>(8, 10000), {60000}, {23, 16, 23, 23}},
        {std::vector<long long>(8, 10000), {3600000}, {23, 16, 23, 23}},
        {std::vector<long long>(8, 10000), {86400000}, {23, 16, 23, 23}},
        // Stopped for an hour or a day in the middle of a pass: the same 99 ms made up.
        {{HOUR_US, 10000, 10000, 10000, 10000, 10000, 10000, 10000}, {}, {16, 23, 23}},
        {{24 * HOUR_US, 10000, 10000, 10000, 10000, 10000, 10000, 10000}, {}, {16, 23, 23}},
        // The clock set back an hour during a pass or a sleep: it took no time, and owes nothing.
        {{-HOUR_US, 10000, 10000}, {}, {33, 23, 23}},
        {{10000, 10000, 10000}, {-3600000}, {23, 23, 23}},
        // Work of 10.6 ms: a sleep rounded up to 23 ms carries its 0.6 ms into the next pass.
        {{10600, 10600, 10600}, {}, {23, 22, 23}},
        // A stop signal ends the loop after its pass and its sleep.
        {{STOP, 0}, {}, {33}}};
    lm::GameManager& game = lm::GameManager::getInstance();
    EXPECT_EQ(lm::InputManager::getInstance().startUp(), -1) << "no window to read";
    lm::detail::platform::catchStopSignals();
    for (const auto& row : table) {
        ScriptedTime time;
        time.oversleeps = row[1];
        time.oversleeps.resize(8);
        lm::detail::platform::setTimeSource(&time);
        Journal passes;
        Recorder worker("worker", passes);
        worker.reaction = [&](const lm::Event*) {
            const long long work = row[0].at(passes.size() - 1);
            time.now += work == STOP ? std::raise(SIGTERM) : work;  // raise() gives 0
            game.setGameOver(passes.size() == row[0].size());
        };
        game.setGameOver(false);
        game.run();
        EXPECT_EQ(time.sleeps, row[2]) << "work " << row[0][0];
        EXPECT_EQ(logLines().back(), "GameManager: run ended");
    }
    lm::detail::platform::setTimeSource(nullptr);
    lm::detail::platform::endStopSignals();
    EXPECT_EQ(logLines().rbegin()[1], "GameManager: SIGTERM received, ending the game");
}

TEST(StopSignalTest, EachOneAsksToStopASecondOneEndsTheProgramAndSleepsTakeTheirTime) {
    EXPECT_EXIT(
        {
            lm::detail::platform::catchStopSignals();
            std::raise(SIGHUP);  // asks to stop
            std::raise(SIGHUP);  // ends the program
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "");
    lm::Clock clock;
    lm::detail::platform::sleepMilliseconds(3);
    EXPECT_GE(clock.lap(), 3000);
}

}  // namespace

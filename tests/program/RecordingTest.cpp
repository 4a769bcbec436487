// Plays of the real program kept as recordings and replayed by lumora-replay: one recorded
// through the X server and replayed with no display at all, one cut off by a kill, one changed,
// one that cannot be used, and one replayed again and again, in a window and headless, with and
// without sound.

#include "GameProcess.h"

#include <gmock/gmock.h>

#include <csignal>
#include <thread>

namespace lm_test {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::PrintToString;

TEST(RecordingTest, APlayRecordedThroughTheXServerReplaysHeadlessWithNoDisplayExactly) {
    GameProcess game;
    game.setEnvironment("LUMORA_RECORD", "play.txt");
    game.rolls({1, 0, 0});  // a goblin at the first step, which attacks every turn
    ASSERT_TRUE(game.start());
    game.hold("space", 150ms);
    std::this_thread::sleep_for(500ms);
    game.hold("a", 4500ms);  // a blow every 60 passes
    game.hold("q", 150ms);
    ASSERT_EQ(game.waitForExit(10s), 0);
    EXPECT_THAT(game.standardError(), ::testing::Not(Contains(HasSubstr("cannot record"))));
    ASSERT_THAT(game.log(), Contains("The Hero deals 2 damage")) << "the play met the goblin";
    const ReplayRun replayed =
        runReplay(game.folder(), {"--headless", "--log", "replayed.log", "play.txt"},
                  {{"DISPLAY", ""},
                   {"LD_PRELOAD", LUMORA_SCRIPTED_RAND},
                   {"LUMORA_RAND_FILE", game.folder() + "/rand.txt"}});
    EXPECT_EQ(replayed.status, 0) << PrintToString(replayed.errors);
    EXPECT_EQ(readLines(game.folder() + "/replayed.log"), game.log()) << "line for line";
}

TEST(RecordingTest, TheReplayerSaysWhereACutRecordingEndsWhatDiffersAndWhatIsWrong) {
    // What a kill leaves of a recording: the passes up to the last whole one.
    GameProcess game;
    game.setEnvironment("LUMORA_RECORD", "play.txt");
    ASSERT_TRUE(game.start());
    std::this_thread::sleep_for(1500ms);  // some 45 passes of the title
    game.sendSignal(SIGKILL);
    game.waitForExit(5s);
    const std::string recorded = readFile(game.folder() + "/play.txt");
    ASSERT_NE(recorded.find("30 check "), std::string::npos);
    const ReplayRun cut = runReplay(game.folder(), {"--headless", "play.txt"});
    EXPECT_EQ(cut.status, 0);
    EXPECT_THAT(cut.output, Contains(HasSubstr("without its end: a play written by hand, or a run "
                                               "cut off there")));

    std::string changed = recorded;
    changed[changed.find("30 check ") + 9] ^= 1;  // one bit of the frame's checksum
    writeFile(game.folder() + "/changed.play", changed);
    const ReplayRun differing = runReplay(game.folder(), {"--headless", "changed.play"});
    EXPECT_EQ(differing.status, 1);
    EXPECT_THAT(differing.errors, Contains(HasSubstr("changed.play: pass 30: the frame differs "
                                                     "from the recording's: expected checksum")));

    writeFile(game.folder() + "/bad.play", recorded + "99999 keys ALT\n");
    const ReplayRun bad = runReplay(game.folder(), {"--headless", "bad.play"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.errors, Contains(HasSubstr("no key is called 'ALT'")));
}

// The game's own random numbers, unseeded, bring the first battles after some two minutes of
// walking: no library may draw on them or make the play differ, in a window or not, heard or not.
TEST(RecordingTest, ReplaysInAWindowAndHeadlessWithAndWithoutSoundAreAlike) {
    const ScratchFolder folder;
    copyGameData(folder.path());
    const std::string play = sourcePath("tests/program/first-battles.play");
    const std::pair<const char*, const char*> ways[] = {
        {"--headless", ""}, {"--fast", "null"}, {"--fast", "no-such-output"}};
    for (const auto& [way, drivers] : ways) {
        const ReplayRun run = runReplay(folder.path(), {way, "--log", "replayed.log", play},
                                        {{"LD_PRELOAD", ""}, {"ALSOFT_DRIVERS", drivers}});
        EXPECT_EQ(run.status, 0) << way << " " << drivers << PrintToString(run.errors);
        EXPECT_THAT(readLines(folder.path() + "/replayed.log"), Contains("Enemy was defeated"))
            << way << " " << drivers << ": the play holds a battle";
    }
}

}  // namespace
}  // namespace lm_test

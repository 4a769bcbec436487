// Plays recorded and replayed, headless: the lines a recording holds, a replay that matches, one
// whose frame, log or end differs, and recordings that cannot be used. (The real program's
// recordings: tests/program/RecordingTest.cpp.)

#include "TestSupport.h"
#include "engine/DisplayManager.h"
#include "engine/EventKeyboard.h"
#include "engine/EventMouse.h"
#include "engine/GameManager.h"
#include "engine/LogManager.h"
#include "engine/ReplayReport.h"
#include "engine/WorldManager.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <unistd.h>

namespace {

using lm_test::Journal;
using lm_test::Lines;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

/// What a walker does besides walking, for a replay that should differ.
struct Quirks {
    char mark = '@';         // drawn where it stands
    int noisy_pass = 0;      // writes a line of its own to the log in this pass
    bool deaf_to_q = false;  // Q does not end the game
    int last_pass = 0;       // ends the game in this pass
};

/// A figure the keys steer: while the right arrow is held it moves a cell a pass, and Q ends the
/// game. It writes every event it receives into a journal, and draws its mark.
struct Walker : lm_test::Recorder {
    Walker(Journal& init_journal, Quirks quirks)
        : Recorder("Walker", init_journal), mark(quirks.mark) {
        setPosition(lm::Vector(5, 5));
        setSolidness(lm::INTANGIBLE);
        reaction = [this, quirks, passes = 0](const lm::Event* p_event) mutable {
            const auto* p_key = dynamic_cast<const lm::EventKeyboard*>(p_event);
            if (p_key != nullptr && p_key->getKeyboardAction() == lm::KEY_PRESSED &&
                p_key->getKey() == lm::Keyboard::RIGHTARROW) {
                setPosition(getPosition() + lm::Vector(1, 0));
            }
            const bool step = p_event->getType() == lm::STEP_EVENT;
            passes += step ? 1 : 0;
            if (step && passes == quirks.noisy_pass) {
                lm::LogManager::getInstance().writeLog("Walker: a line of its own");
            }
            if ((p_key != nullptr && p_key->getKey() == lm::Keyboard::Q && !quirks.deaf_to_q) ||
                (step && passes == quirks.last_pass)) {
                lm::GameManager::getInstance().setGameOver(true);
            }
        };
    }
    int draw() override {
        return lm::DisplayManager::getInstance().drawCh(getPosition(), mark, lm::GREEN);
    }
    char mark;
};

/// The right arrow held for seven passes, a click, a button held while the pointer moves, and Q:
/// a player's keys alone, as a recording holds them, with no checks and no end.
const char KEYS[] =
    "# The right arrow, a click, a button held while the pointer moves, then Q\n"
    "lumora-play 1\n"
    "sound no\n"
    "3 keys RIGHTARROW\n"
    "10 keys\n"
    "10 release\n"
    "20 press\n"
    "25 buttons LEFT at 300 400\n"
    "27 buttons LEFT RIGHT at 310 400\n"
    "28 buttons\n"
    "40 keys Q\n";

class ReplayTest : public ::testing::Test {
protected:
    /// One run of a world of one walker, headless and as fast as it goes, replaying the recording
    /// and, when a file is named, recording the run into it.
    lm::ReplayReport play(const std::string& replayed, const std::string& recorded = "",
                          Quirks quirks = Quirks()) {
        lm::GameManager& game = lm::GameManager::getInstance();
        game.setHeadless(true);
        game.setPaced(false);
        journal.clear();
        if (game.replayFrom(replayed) != 0) {
            return game.getReplayReport();
        }
        game.startUp();
        lm::WorldManager::getInstance().setView(lm::Box(lm::Vector(0, 0), 60, 40));
        if (!recorded.empty()) {
            EXPECT_EQ(game.recordTo(recorded), 0) << game.getRecordingError();
        }
        new Walker(journal, quirks);
        game.setGameOver(false);
        game.run();
        game.shutDown();
        return game.getReplayReport();
    }
    lm_test::ScratchFolder scratch;
    Journal journal;
};

TEST_F(ReplayTest, KeysReplayedAndRecordedAgainGiveTheWholeRecordingWhichReplaysAlike) {
    lm_test::writeFile("keys.play", KEYS);
    const lm::ReplayReport first = play("keys.play", "whole.play");
    EXPECT_EQ(first.outcome, lm::ReplayReport::MATCHED);
    EXPECT_TRUE(first.cut_off) << "the keys alone have no end";
    const Journal events = journal;
    // The lines as the README describes them: what changed, a check every 30 passes and at the
    // last, and the end. The log holds the sprite store's start, the missing font and the walker.
    EXPECT_THAT(
        lm_test::readLines("whole.play"),
        ElementsAre("lumora-play 1", "sound no", "3 keys RIGHTARROW", "10 release", "10 keys",
                    "20 press", "25 buttons LEFT at 300 400", "27 buttons LEFT RIGHT at 310 400",
                    "28 buttons", MatchesRegex("30 check [0-9a-f]{16} 3"), "40 keys Q",
                    MatchesRegex("40 check [0-9a-f]{16} 3"), "40 end"));
    const lm::ReplayReport second = play("whole.play");
    EXPECT_EQ(second.outcome, lm::ReplayReport::MATCHED);
    EXPECT_EQ(second.checks, 2);
    EXPECT_FALSE(second.cut_off);
    EXPECT_EQ(journal, events) << "the very same events, in the same order";
    EXPECT_THAT(events, ::testing::Contains("Walker:lm::mouse 1 1 (310, 400)"));
}

TEST_F(ReplayTest, AReplayEndsAtThePassThatDiffersAndSaysWhatDiffers) {
    lm_test::writeFile("keys.play", KEYS);
    ASSERT_EQ(play("keys.play", "whole.play").outcome, lm::ReplayReport::MATCHED);
    const std::pair<Quirks, std::string> differences[] = {
        {{'#', 0, false, 0}, "pass 30: the frame differs from the recording's: expected checksum "},
        {{'@', 35, false, 0},
         "pass 40: the log differs from the recording's: expected 3 lines, got 4"},
        {{'@', 0, true, 0}, "pass 40: the recorded play ends here, and this one goes on"},
        {{'@', 0, false, 20},
         "pass 20: this play ends here, and the recorded one goes on to pass 40"},
    };
    for (const auto& [quirks, message] : differences) {
        const lm::ReplayReport report = play("whole.play", "", quirks);
        EXPECT_EQ(report.outcome, lm::ReplayReport::DIFFERED) << message;
        EXPECT_THAT(report.message, HasSubstr(message));
    }
}

TEST_F(ReplayTest, ARecordingThatCannotBeUsedIsRefusedWithItsLineAndWhatIsWrong) {
    const std::string head = "lumora-play 1\nsound yes\n";
    const std::pair<std::string, std::string> recordings[] = {
        {"", "bad.play:1: no recording in it"},
        {"\x7f"
         "ELF garbage\n",
         "bad.play:1: not a recording of a Lumora play: it begins with '?ELF"},
        {"lumora-play 2\n", "bad.play:1: a recording in version 2 of the format"},
        {"lumora-play 1\nsound loud\n", "bad.play:2: 'sound yes' or 'sound no' comes here"},
        {head + "9 keys A\n5 keys B\n", "bad.play:4: pass 5 comes after pass 9"},
        {head + "0 keys\n", "bad.play:3: '0' is not a pass (1 to 1000000000)"},
        {head + "5 keys A ALT\n", "bad.play:3: no key is called 'ALT'"},
        {head + "5 buttons LEFT at 3 4000000\n", "bad.play:3: buttons held need 'at X Y'"},
        {head + "5 check 12ab 7\n", "bad.play:3: '12ab' is not a checksum"},
        {head + "5 check 0123456789abcdef -1\n", "bad.play:3: '-1' is not a count of log lines"},
        {head + "5 signal SIGKILL\n", "bad.play:3: no stop signal is called 'SIGKILL'"},
        {head + "5 jump\n", "bad.play:3: not an entry of a recording: 'jump'"},
        {head + "5 end\n6 keys\n", "bad.play:4: '6 keys' after the end of the play"},
        {head + "5 keys " + std::string(2000, 'A') + "\n", "bad.play:3: longer than 1024"},
    };
    lm::GameManager& game = lm::GameManager::getInstance();
    for (const auto& [text, problem] : recordings) {
        lm_test::writeFile("bad.play", text);
        EXPECT_EQ(game.replayFrom("bad.play"), -1) << problem;
        EXPECT_EQ(game.getReplayReport().outcome, lm::ReplayReport::UNUSABLE) << problem;
        EXPECT_THAT(game.getReplayReport().message, HasSubstr(problem));
    }
    // Files that are no recordings, and a line of a gigabyte (a hole, which costs no disk).
    const std::pair<std::function<void(const std::string&)>, std::string> places[] = {
        {lm_test::putFifo, "odd.play: cannot be read"},
        {[](const std::string& path) {
             std::filesystem::remove_all(path);
             lm_test::writeFile(path, "lumora-play 1\nsound no\n1 keys ");
             ASSERT_EQ(truncate(path.c_str(), 1LL << 30), 0);
         },
         "odd.play: larger than 64 MiB"},
    };
    for (const auto& [place, problem] : places) {
        place("odd.play");
        EXPECT_EQ(game.replayFrom("odd.play"), -1) << problem;
        EXPECT_THAT(game.getReplayReport().message, HasSubstr(problem));
    }
    // A recording is written only into a file of the game's own, as the log is.
    symlink("elsewhere", "linked.play");
    EXPECT_EQ(game.recordTo("linked.play"), -1);
    EXPECT_THAT(game.getRecordingError(), HasSubstr("symbolic link"));
}

}  // namespace

// The real program, played from the outside as a player on a desktop plays it: what needs the X
// server (its pictures, its sound, the keys of its own window, its close button, a signal). The
// game's rules are played by the recordings of tests/recordings/.

#include "../XServer.h"
#include "GameProcess.h"

#include <gmock/gmock.h>

#include <csignal>
#include <thread>

namespace lm_test {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;

constexpr auto SOUND_DELAY = 800ms;  // for the sound output to reach its file
const char LAST_LINE[] = "SRM::shutDown(): Successfully stopped.";  // of a whole log

/// Each test plays the game from its title. Its music is a tone of a fifth of a second, so that a
/// track that did not repeat would soon be silent.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeTone(game.folder() + "/sounds/combat-music.wav", 0.2f);
        ASSERT_TRUE(game.start()) << "the game's window did not come up";
        std::this_thread::sleep_for(200ms);
        title = game.screenshot();
    }
    /// Presses Q and expects the program to end with status 0.
    void quit() {
        game.hold("q", 150ms);
        EXPECT_EQ(game.waitForExit(5s), 0);
    }
    /// Starts a game from the title; keeps the overworld's picture.
    void startWalking() {
        game.hold("space", 150ms);
        ASSERT_TRUE(game.waitFor([&](const sf::Image& shown) { return !sameRows(shown, title); }));
        std::this_thread::sleep_for(200ms);
        overworld = game.screenshot();
    }
    /// The next step's encounter with this enemy; every later roll gives turn_roll. (The battle's
    /// health views are in the top three rows of cells.)
    void encounter(int enemy_roll, int turn_roll) {
        game.rolls({1, enemy_roll, turn_roll});
        ASSERT_TRUE(game.waitFor(
            [&](const sf::Image& shown) { return !sameRows(shown, overworld, 0, 2); }));
        expectSound(true, "the battle plays the music");
    }
    /// A command's key, tapped once the hero's figure is ready, until the blows land.
    void command(const char* key) {
        const sf::Image before = game.screenshot();
        ASSERT_TRUE(game.waitFor(
            [&](const sf::Image& shown) { return !sameRows(shown, before, 0, 2); }, key));
    }
    void expectSound(bool audible, const char* what) {
        std::this_thread::sleep_for(SOUND_DELAY);
        EXPECT_EQ(game.soundAudible(), audible) << what;
    }

    GameProcess game;
    sf::Image title;
    sf::Image overworld;
};

TEST_F(PlayTest, TheTitleWithMusicTheSilentControlsAndAWalkTheViewFollows) {
    EXPECT_TRUE(matchesReference(title, "title"));
    expectSound(true, "the title plays the music");
    ASSERT_TRUE(game.waitFor([&](const sf::Image& shown) { return !sameRows(shown, title); }, "c"));
    EXPECT_TRUE(matchesReference(game.screenshot(), "controls"));
    expectSound(false, "the controls are silent");
    ASSERT_TRUE(game.waitFor([&](const sf::Image& shown) { return sameRows(shown, title); }, "x"));
    expectSound(true, "the title plays the music again");

    startWalking();
    EXPECT_TRUE(matchesReference(overworld, "overworld"));
    expectSound(false, "the overworld is silent");
    quit();
    EXPECT_EQ(game.log().back(), LAST_LINE);
}

// A goblin that attacks every turn is beaten, and the walk goes on in silence.
TEST_F(PlayTest, ABattleWithMusicIsWonAndTheWalkGoesOnInSilence) {
    startWalking();
    encounter(0, 0);
    EXPECT_TRUE(matchesReference(game.screenshot(), "battle-goblin"));
    for (int blow = 0; blow < 4; ++blow) {
        command("a");
    }
    ASSERT_TRUE(
        game.waitFor([&](const sf::Image& shown) { return sameRows(shown, overworld, 0, 2); }));
    expectSound(false, "the music stops with the battle");
    quit();
}

TEST_F(PlayTest, AnInterruptOnTheTitleEndsTheGameCleanly) {
    game.sendSignal(SIGINT);
    EXPECT_EQ(game.waitForExit(5s), 0);
    EXPECT_THAT(game.log(), Contains("GameManager: SIGINT received, ending the game"));
    EXPECT_EQ(game.log().back(), LAST_LINE);
}

TEST_F(PlayTest, OnlyKeysOfItsOwnWindowCountButItsCloseButtonAlways) {
    {
        const x::OtherWindow terminal;
        ASSERT_TRUE(terminal.hasFocus());
        game.hold("space", 300ms);
        game.hold("q", 300ms);
        EXPECT_TRUE(sameRows(game.screenshot(), title)) << "still the title";
        EXPECT_EQ(game.waitForExit(1s), -1) << "still running";
        x::requestClose(game.window());
        EXPECT_EQ(game.waitForExit(5s), 0);
    }
    EXPECT_THAT(game.log(), Contains("InputManager: window closed, ending the game"));
    EXPECT_EQ(game.log().back(), LAST_LINE);
}

}  // namespace
}  // namespace lm_test

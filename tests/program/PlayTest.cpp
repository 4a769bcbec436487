// The real program, played from the outside as a player on a desktop plays it.

#include "../XServer.h"
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <thread>

namespace lm_test {
namespace {

using namespace std::chrono_literals;

constexpr auto SOUND_DELAY = 800ms;  // for the sound output to reach its file
constexpr int CELL = 17;             // pixels of a row of cells
const Lines ENDING = {"GameManager: run ended", "SRM::shutDown(): Successfully stopped."};

/// Whether the picture moved up by one row of cells, outside the rows where the hero stands.
bool scrolledByARow(const sf::Image& before, const sf::Image& after) {
    for (unsigned int y = 0; y + CELL < 680; ++y) {
        for (unsigned int x = 0; x < 540 && (y < 17 * CELL || y >= 24 * CELL); ++x) {
            if (after.getPixel(x, y) != before.getPixel(x, y + CELL)) {
                return false;
            }
        }
    }
    return true;
}

/// Whether the battle's health views, in the top three rows of cells, are the same.
bool statusSame(const sf::Image& a, const sf::Image& b) {
    return sameRows(a, b, 0, 2);
}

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
    /// The game's own lines of the log after loading, without the lines of objects made.
    Lines gameLines() const {
        const Lines log = game.log();
        auto line =
            std::find(log.begin(), log.end(), "SRM::loadSprite(): Sprite 'controls' loaded.");
        Lines lines;
        while (line != log.end() && ++line != log.end()) {
            if (line->rfind("Object: id", 0) != 0) {
                lines.push_back(*line);
            }
        }
        return lines;
    }
    /// The next step's encounter with this enemy; every later roll gives turn_roll.
    void encounter(int enemy_roll, int turn_roll) {
        game.rolls({1, enemy_roll, turn_roll});
        ASSERT_TRUE(
            game.waitFor([&](const sf::Image& shown) { return !statusSame(shown, overworld); }));
        expectSound(true, "the battle plays the music");
    }
    /// A command's key, tapped once the hero's figure is ready, until the blows land.
    void command(const char* key) {
        const sf::Image before = game.screenshot();
        ASSERT_TRUE(
            game.waitFor([&](const sf::Image& shown) { return !statusSame(shown, before); }, key));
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
    ASSERT_TRUE(game.waitFor(
        [&](const sf::Image& shown) { return scrolledByARow(overworld, shown); }, "s"));
    quit();
    EXPECT_EQ(gameLines(), ENDING);
}

// A goblin that attacks every turn is beaten, and the walk goes on in silence; a knight that
// attacks every turn wins, and the title comes back with its music.
TEST_F(PlayTest, ABattleWithMusicIsWonInSilenceOrLostToTheTitleWithMusic) {
    startWalking();
    encounter(0, 0);
    EXPECT_TRUE(matchesReference(game.screenshot(), "battle-goblin"));
    for (int blow = 0; blow < 4; ++blow) {
        command("a");
    }
    ASSERT_TRUE(game.waitFor([&](const sf::Image& shown) { return statusSame(shown, overworld); }));
    expectSound(false, "the music stops with the battle");
    encounter(6, 0);
    for (int blow = 0; blow < 4; ++blow) {
        command("a");
    }
    EXPECT_TRUE(game.waitFor([&](const sf::Image& shown) { return sameRows(shown, title); }));
    expectSound(true, "the title after a defeat plays the music");
    quit();
}

TEST_F(PlayTest, AnInterruptOnTheTitleEndsTheGameCleanly) {
    game.sendSignal(SIGINT);
    EXPECT_EQ(game.waitForExit(5s), 0);
    EXPECT_EQ(gameLines(),
              (Lines{"GameManager: SIGINT received, ending the game", ENDING[0], ENDING[1]}));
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
    EXPECT_EQ(gameLines(),
              (Lines{"InputManager: window closed, ending the game", ENDING[0], ENDING[1]}));
}

}  // namespace
}  // namespace lm_test

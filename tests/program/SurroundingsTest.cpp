// The real program among what a user's machine may throw at it: broken and strange data files, a
// log that is not its own, closed streams, and a display that never answers or goes away.

#include "GameProcess.h"
#include "game/GameResource.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace lm_test {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::HasSubstr;

/// Waits up to twenty seconds until some line that lines() gives holds the text.
bool waitForLine(const std::function<Lines()>& lines, const std::string& text) {
    for (int tries = 0; tries < 1000; ++tries) {
        const Lines now = lines();
        if (std::any_of(now.begin(), now.end(), [&text](const std::string& line) {
                return line.find(text) != std::string::npos;
            })) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// The sprites are missing, FIFOs or garbage in turn, the music is a device, the sound a folder,
// the font a FIFO, and no audio device answers: the game plays on, into the wood and out with Q,
// and the log says what was wrong.
TEST(EnvironmentTest, WithBrokenDataAndNoAudioDeviceTheGamePlaysOnAndTheLogSaysWhatWasWrong) {
    GameProcess game;
    game.setEnvironment("ALSOFT_DRIVERS", "no-such-output");
    Lines expected = {"lumora: no audio device answers: the game runs without sound.",
                      "DisplayManager: Error! Cannot load the font 'lm-font.ttf': cells show no "
                      "characters."};
    for (std::size_t i = 0; i < GAME_RESOURCES.size(); ++i) {
        const GameResource& resource = GAME_RESOURCES[i];
        const std::string path = game.folder() + "/" + resource.file;
        if (resource.kind == GameResource::SPRITE) {
            const std::function<void(const std::string&)> breakages[] = {
                [](const std::string& gone) { fs::remove(gone); }, putFifo,
                [](const std::string& garbage) { writeFile(garbage, "\x01"); }};
            breakages[i % 3](path);
            expected.push_back(std::string("SRM::loadSprite(): Sprite '") + resource.label +
                               "' not loaded.");
        } else {
            resource.kind == GameResource::MUSIC ? putDevice(path) : putFolder(path);
        }
    }
    putFifo(game.folder() + "/lm-font.ttf");
    ASSERT_TRUE(game.start(false));
    game.hold("space", 150ms);  // into the wood, whose pictures are gone
    std::this_thread::sleep_for(300ms);
    game.hold("q", 150ms);
    EXPECT_EQ(game.waitForExit(10s), 0);
    const Lines log = game.log();
    for (const std::string& line : expected) {
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
    }
    // Without a device, the broken track and the broken sound are still refused.
    EXPECT_EQ(std::count(log.begin(), log.end(), "ResourceManager: unable to load from file"), 2);
}

/// A port of this machine that takes connections and never answers, as a hung X server does.
class SilentDisplay {
public:
    SilentDisplay() : listener(socket(AF_INET, SOCK_STREAM, 0)) {
        for (int number = 50; number < 100 && name.empty(); ++number) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                listen(listener, 4) == 0) {
                name = "127.0.0.1:" + std::to_string(number);
            }
        }
    }
    ~SilentDisplay() { close(listener); }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;

    int listener;
    std::string name;  // of the display, as DISPLAY gives it; empty when no port was free
};

TEST(BadStartTest, EachSaysWhatIsWrongOnStandardError) {
    {
        GameProcess game;
        // The audio library as it is out of the box, on a machine that may have no sound card.
        game.setEnvironment("ALSOFT_CONF", "/dev/null");
        putFifo(game.folder() + "/lumora.log");
        ASSERT_TRUE(game.start());
        std::this_thread::sleep_for(2s);  // the title would be playing its music
        game.hold("q", 150ms);
        EXPECT_EQ(game.waitForExit(10s), 0);
        const std::string no_log =
            "lumora: cannot write the log file lumora.log in this folder (it is not a regular "
            "file); the game runs without a log.";
        // From start to exit, the game's own lines alone, with the windowing library's remark that
        // the virtual display has no vertical sync; nothing of the audio library.
        EXPECT_THAT(game.standardError(), Contains(no_log));
        EXPECT_THAT(game.standardError(),
                    Each(AnyOf("Setting vertical sync not supported", no_log,
                               "lumora: no audio device answers: the game runs without sound.")));
    }
    const SilentDisplay silent;
    ASSERT_FALSE(silent.name.empty()) << "no free port for a silent display";
    const struct {
        const char* display;  // null: the test's own
        bool removed_data;    // the game's data is not in its folder
        bool removed_folder;  // its folder is gone before it starts
        const char* error;    // on standard error
        const char* line;     // in the log, or null when it has none
    } failures[] = {
        {"", false, false, "no display is available",
         "DisplayManager: Error! No display available: cannot open the window."},
        {silent.name.c_str(), false, false, "no display is available",
         "DisplayManager: Error! No display available: cannot open the window."},
        {nullptr, true, false, "lumora: the game's data is not in this folder",
         "it needs sprites/, sounds/ and lm-font.ttf"},
        {nullptr, false, true, "lumora: the folder the game was started in cannot be read",
         nullptr},
    };
    for (const auto& failure : failures) {
        GameProcess game;
        if (failure.display != nullptr) {
            game.setEnvironment("DISPLAY", failure.display);
        }
        if (failure.removed_data) {
            for (const char* data : {"sprites", "sounds", "lm-font.ttf"}) {
                fs::remove_all(game.folder() + "/" + data);
            }
        }
        if (failure.removed_folder) {
            game.startInRemovedFolder();
        }
        game.launch();
        EXPECT_EQ(game.waitForExit(15s), 1) << failure.error;
        EXPECT_THAT(game.standardError(), Contains(HasSubstr(failure.error)));
        if (failure.line != nullptr) {
            EXPECT_THAT(game.log(), Contains(HasSubstr(failure.line)));
        }
    }
}

TEST(SurroundingsTest, ClosedStandardStreamsOrAClosedPipeAreHarmless) {
    for (const auto output : {GameProcess::Output::CLOSED, GameProcess::Output::CLOSED_PIPE}) {
        GameProcess game;
        game.setOutput(output);
        ASSERT_TRUE(game.start()) << "the title did not come up";
        game.hold("q", 150ms);
        EXPECT_EQ(game.waitForExit(5s), 0);
    }
}

TEST(SurroundingsTest, WhenTheDisplayIsLostTheLogSaysSoAndTheGameEnds) {
    // A display of the test's own, which it ends while the game plays.
    int number_pipe[2] = {-1, -1};
    ASSERT_EQ(pipe(number_pipe), 0);
    pid_t server = spawn("/usr/bin/Xvfb", {"-displayfd", "3", "-nolisten", "tcp"}, ".", {},
                         [&number_pipe] { return dup2(number_pipe[1], 3) == 3; });
    close(number_pipe[1]);
    char number[16] = {};
    const ssize_t count = read(number_pipe[0], number, sizeof number - 1);
    close(number_pipe[0]);
    ASSERT_GT(count, 0) << "the test's own display did not start";
    GameProcess game;
    game.setEnvironment("DISPLAY", ":" + std::to_string(std::atoi(number)));
    game.launch();
    EXPECT_TRUE(waitForLine([&game] { return game.log(); }, "Object: id = 0"));
    std::this_thread::sleep_for(300ms);
    kill(server, SIGTERM);
    awaitExit(server, 10s);
    EXPECT_EQ(game.waitForExit(10s), 1);
    ASSERT_FALSE(game.log().empty());
    EXPECT_EQ(game.log().back(), "DisplayManager: Error! The display was lost: the game ends.");
}

}  // namespace
}  // namespace lm_test

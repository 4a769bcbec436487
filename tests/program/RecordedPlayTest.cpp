// The game's rules, played: each recording of tests/recordings/ is replayed headless, as fast as
// it goes, with the random numbers its comments name ("# rand: 1 0 0", for the scripted rand();
// else the game's own). It must match its own checks of every frame and of the log, and end where
// it ends; its log must hold the lines its comments name ("# log: ..."), in their order.

#include "Replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace lm_test {
namespace {

/// The recordings' file names.
std::vector<std::string> recordings() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(sourcePath("tests/recordings"))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// What the recording's comments of this kind say, in their order ("rand" of "# rand: 1 0 0").
Lines said(const Lines& recording, const std::string& kind) {
    Lines sayings;
    const std::string start = "# " + kind + ": ";
    for (const std::string& line : recording) {
        if (line.rfind(start, 0) == 0) {
            sayings.push_back(line.substr(start.size()));
        }
    }
    return sayings;
}

class RecordedPlayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedPlayTest, ReplaysHeadlessAsItWasRecorded) {
    const std::string recording = sourcePath("tests/recordings/" + GetParam());
    const Lines lines = readLines(recording);
    const ScratchFolder folder;
    copyGameData(folder.path());
    Settings settings = {{"LD_PRELOAD", ""}};
    if (const Lines rand = said(lines, "rand"); !rand.empty()) {
        writeFile(folder.path() + "/rand.txt", rand.front());
        settings = {{"LD_PRELOAD", LUMORA_SCRIPTED_RAND},
                    {"LUMORA_RAND_FILE", folder.path() + "/rand.txt"}};
    }
    const ReplayRun run = runReplay(folder.path(), {"--headless", recording}, settings);
    EXPECT_EQ(run.status, 0) << ::testing::PrintToString(run.errors);
    const Lines log = readLines(folder.path() + "/lumora.log");
    auto at = log.begin();
    for (const std::string& line : said(lines, "log")) {
        at = std::find(at, log.end(), line);
        EXPECT_NE(at, log.end()) << "no line '" << line << "' in its turn";
    }
}

// "walk-the-wood.play" is the case walk_the_wood.
INSTANTIATE_TEST_SUITE_P(EachRecording, RecordedPlayTest, ::testing::ValuesIn(recordings()),
                         [](const auto& recording) {
                             std::string name =
                                 recording.param.substr(0, recording.param.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace lm_test

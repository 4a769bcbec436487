// The sound and music tables: labels, order, capacity, voices, playing and stopping.

#include "TestSupport.h"
#include "engine/ResourceManager.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Sleep.hpp>

#include <cstdlib>
#include <unistd.h>

namespace {

using lm_test::Lines;
using lm_test::writeTone;
using Status = sf::SoundSource::Status;

class AudioTest : public lm_test::EngineTest {
protected:
    /// Runs the audio library with this configuration, chosen before its device opens.
    static void configureAudio(const std::string& settings) {
        // The settings go under a [general] section in alsoft.conf, in the working folder.
        lm_test::writeFile("alsoft.conf", "[general]\n" + settings);
        // The 1 makes this overwrite any value already in the environment.
        setenv("ALSOFT_CONF", "alsoft.conf", 1);
        // Clearing ALSOFT_DRIVERS leaves the file's drivers line to choose the driver.
        unsetenv("ALSOFT_DRIVERS");
    }
    // The one resource manager that every test here works on.
    lm::ResourceManager& resources = lm::ResourceManager::getInstance();
};

TEST_F(AudioTest, EntriesAreFoundByLabelUnloadingMovesTheLaterOnesDownAndTablesHold128) {
    writeTone("short.wav", 0.1f);
    writeTone("long.wav", 0.3f);
    lm_test::writeFile("noise.wav", "not a sound at all");
    EXPECT_EQ(resources.loadSound("missing.wav", "a"), -1);
    EXPECT_EQ(resources.loadSound("noise.wav", "a"), -1);
    EXPECT_EQ(resources.loadMusic("missing.wav", "x"), -1);
    // All three failures log the same line; a file that is not a sound fails like a missing file.
    EXPECT_EQ(logLines(), Lines(3, "ResourceManager: unable to load from file"));
    // This loads a, then b twice. Duplicate labels are accepted, so each table ends up with three
    // entries, in slots 0 to 2.
    for (const char* label : {"a", "b", "b"}) {
        const char* file = label[0] == 'a' ? "short.wav" : "long.wav";
        EXPECT_EQ(resources.loadSound(file, label), 0) << label;
        EXPECT_EQ(resources.loadMusic(file, label), 0) << label;
    }
    // These are kept to compare against later lookups once a has been unloaded.
    lm::Sound* p_first = resources.getSound("a");
    lm::Music* p_first_track = resources.getMusic("a");
    resources.getMusic("b")->play(true);
    // Unloading slot 0 moves both b entries down one slot, so a lookup of b finds the first b at
    // the address a had.
    resources.unloadSound("a");
    resources.unloadMusic("a");
    ASSERT_EQ(resources.getSound("b"), p_first) << "no entry was used up by a failed load";
    EXPECT_EQ(resources.getMusic("b"), p_first_track);
    // The b entry holds long.wav, so its sample count is that of the longer tone, not short.wav.
    EXPECT_EQ(p_first->getSound().getBuffer()->getSampleCount(), 6615u) << "with its samples";
    resources.loadSound("short.wav", "c");
    // c takes slot 2, right after the two b entries.
    EXPECT_EQ(resources.getSound("c"), p_first + 2);

    // A sound plays once unless stopped; music repeats when asked to.
    lm::Sound& sound = *resources.getSound("c");
    // The second b track is reached through the array, because a lookup of b returns the first
    // one.
    lm::Music& track = p_first_track[1];
    sound.play(false);
    track.play(false);
    EXPECT_EQ(sound.getStatus(), Status::Playing);
    EXPECT_EQ(track.getStatus(), Status::Playing);
    sf::sleep(sf::milliseconds(500));
    EXPECT_EQ(sound.getStatus(), Status::Stopped) << "played to its end";
    EXPECT_EQ(track.getStatus(), Status::Stopped) << "played to its end";
    // This track was set looping before the unload moved it, and it still plays.
    EXPECT_EQ(p_first_track->getStatus(), Status::Playing) << "looping, and kept through the move";
    p_first_track->stop();
    EXPECT_EQ(p_first_track->getStatus(), Status::Stopped);

    // 125 more sounds fill their table; the tracks have room for one more.
    for (int i = 3; i < lm::MAX_SOUNDS; ++i) {
        ASSERT_EQ(resources.loadSound("short.wav", "more"), 0) << "sound " << i;
        ASSERT_EQ(resources.loadMusic("short.wav", "more"), 0) << "track " << i;
    }
    EXPECT_EQ(resources.loadSound("short.wav", "more"), -1);
    // Music holds one entry fewer, since c was loaded only as a sound, so one more music load
    // still fits.
    EXPECT_EQ(resources.loadMusic("short.wav", "more"), 0);
    EXPECT_EQ(resources.loadMusic("short.wav", "more"), -1);
    const Lines log = logLines();
    EXPECT_EQ(Lines(log.end() - 2, log.end()),
              (Lines{"ResourceManager: Sound array full", "ResourceManager: music array full"}));
}

TEST_F(AudioTest, OnlyLoadedEntriesHoldVoicesAndShutDownGivesThemAllBack) {
    // With a null driver offering three sources, each loaded entry takes one, and the fourth load
    // runs out.
    configureAudio("drivers = null\nsources = 3\n");
    writeTone("tone.wav", 0.1f);
    ASSERT_EQ(resources.loadSound("tone.wav", "a"), 0);
    ASSERT_EQ(resources.loadSound("tone.wav", "b"), 0);
    ASSERT_EQ(resources.loadMusic("tone.wav", "m"), 0);
    EXPECT_EQ(resources.loadMusic("tone.wav", "n"), -1) << "the three voices are taken";
    EXPECT_EQ(resources.loadSound("tone.wav", "c"), -1) << "the three voices are taken";
    EXPECT_EQ(logLines(), Lines(2, "ResourceManager: no audio voice left for 'tone.wav'"));
    resources.unloadSound("b");
    // Unloading b frees its voice, so n now loads.
    ASSERT_EQ(resources.loadMusic("tone.wav", "n"), 0);
    // After shutDown, lookups return null and every voice is free, so three sounds load again.
    resources.shutDown();
    EXPECT_EQ(resources.getSound("a"), nullptr);
    EXPECT_EQ(resources.getMusic("m"), nullptr);
    for (const char* label : {"a", "b", "c"}) {
        EXPECT_EQ(resources.loadSound("tone.wav", label), 0) << label;
    }
}

/// Writes the header of a WAV file of this many silent 16-bit samples, the samples being a hole
/// of the file that costs no disk.
void writeSilence(const std::string& path, long long samples) {
    // Gives the low four bytes of value, least significant first.
    const auto le32 = [](long long value) {
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
        return bytes;
    };
    // Two bytes per 16-bit sample. The RIFF size counts 36 header bytes plus the data, and the
    // whole file is 44 header bytes plus the data.
    const long long data = 2 * samples;
    lm_test::writeFile(path, "RIFF" + le32(36 + data) + "WAVEfmt " + le32(16) +
                                 std::string("\x01\x00\x01\x00", 4) + le32(22050) + le32(44100) +
                                 std::string("\x02\x00\x10\x00", 4) + "data" + le32(data));
    // Extending the file with truncate makes the data read as zeros without writing them. A
    // failure here ends only this helper, not the test that called it.
    ASSERT_EQ(truncate(path.c_str(), 44 + data), 0);
}

TEST_F(AudioTest, OnlyRegularFilesAreReadAndASoundIsHeldInMemoryUpToItsLimit) {
    // A FIFO, a folder and a device under the same name are each refused by both loaders.
    for (const auto& put : {lm_test::putFifo, lm_test::putFolder, lm_test::putDevice}) {
        put("odd.wav");
        EXPECT_EQ(resources.loadSound("odd.wav", "s"), -1);
        EXPECT_EQ(resources.loadMusic("odd.wav", "m"), -1);
    }
    // One file sits exactly at the in-memory sample limit and one is a sample past it.
    writeSilence("longest.wav", lm::MAX_SOUND_SAMPLES);
    writeSilence("too-long.wav", lm::MAX_SOUND_SAMPLES + 1);
    EXPECT_EQ(resources.loadSound("longest.wav", "s"), 0);
    EXPECT_EQ(resources.loadSound("too-long.wav", "s"), -1);
    // The message is checked as the second-to-last log line, and its count is MAX_SOUND_SAMPLES +
    // 1.
    EXPECT_EQ(logLines().rbegin()[1],
              "Sound: 'too-long.wav' is too long to hold in memory: 33554433 samples, at most "
              "33554432 (play it as music)");
    EXPECT_EQ(resources.loadMusic("too-long.wav", "m"), 0) << "music streams from its file";
}

}  // namespace

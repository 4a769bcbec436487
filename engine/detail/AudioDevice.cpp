#include "AudioDevice.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdio>
#include <sstream>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lm::detail::audio_device {

namespace {

/// Standard error goes to the null device for the life of the object. The libraries below the
/// audio library (OpenAL, ALSA) write their own complaints there, a dozen lines and more when
/// there is no sound card; what matters of them, that there is no sound, the game says itself.
class QuietStandardError {
public:
#ifdef _WIN32
    QuietStandardError() = default;
#else
    QuietStandardError() : saved(dup(2)) {
        std::fflush(stderr);
        const int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved != -1 && null_device != -1) {
            dup2(null_device, 2);
        }
        if (null_device != -1) {
            close(null_device);
        }
    }
    ~QuietStandardError() {
        if (saved != -1) {
            std::fflush(stderr);
            dup2(saved, 2);
            close(saved);
        }
    }

private:
    int saved;  // standard error as it was, or -1
#endif
};

bool switched_off = false;
int replayed_answer = -1;  // 0 or 1 in a replay, else -1

}  // namespace

void switchOff() {
    switched_off = true;
}

bool answer() {
    return replayed_answer >= 0 ? replayed_answer == 1 : available();
}

void setReplayedAnswer(bool has_sound) {
    replayed_answer = has_sound ? 1 : 0;
}

bool available() {
    if (switched_off) {
        return false;
    }
    // The audio library reports every failure on its error stream, from "Failed to open the audio
    // device" to each call that cannot work without one: a probe that makes it say anything has
    // found no working device. The probe holds no voice.
    static const bool answers = [] {
        const QuietStandardError quiet;
        std::ostringstream complaints;
        std::streambuf* p_errors = sf::err().rdbuf(complaints.rdbuf());
        {
            const std::vector<sf::Int16> silence(2205, 0);
            sf::SoundBuffer buffer;
            buffer.loadFromSamples(silence.data(), silence.size(), 1, 22050);
        }
        sf::err().rdbuf(p_errors);
        return complaints.str().empty();
    }();
    return answers;
}

bool hasFreeVoice() {
    if (!available()) {
        return false;
    }
    // The library keeps its device open only while some sound object exists; without one, no
    // voice is taken and all are free.
    if (alcGetCurrentContext() == nullptr) {
        return true;
    }
    // Ask for a voice and give it back at once.
    alGetError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) {
        return false;
    }
    alDeleteSources(1, &voice);
    return true;
}

}  // namespace lm::detail::audio_device

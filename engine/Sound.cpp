#include "Sound.h"

#include "Constants.h"
#include "LogManager.h"
#include "detail/AudioDevice.h"
#include "detail/DataFile.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <utility>

namespace lm {

Sound::Sound() = default;

Sound::~Sound() {
    if (sound) {
        sound->resetBuffer();
    }
}

// Voice and samples live apart from the entry, so moving an entry leaves the voice bound.
Sound::Sound(Sound&& other) noexcept = default;
Sound& Sound::operator=(Sound&& other) noexcept = default;

int Sound::loadSound(std::string filename) {
    detail::DataFile file(filename);
    sf::InputSoundFile decoder;
    if (!file.isOpen() || !decoder.openFromStream(file)) {
        return -1;
    }
    // Decoded whole into memory: a longer sound would take the memory and the time of its length.
    if (decoder.getSampleCount() > static_cast<sf::Uint64>(MAX_SOUND_SAMPLES)) {
        LogManager::getInstance().writeLog(
            "Sound: '%s' is too long to hold in memory: %llu samples, at most %lld (play it as "
            "music)",
            filename.c_str(), static_cast<unsigned long long>(decoder.getSampleCount()),
            MAX_SOUND_SAMPLES);
        return -1;
    }
    if (!detail::audio_device::available()) {
        return 0;  // nothing can be played, but a file that cannot be read is still reported
    }
    auto new_buffer = std::make_unique<sf::SoundBuffer>();
    if (file.seek(0) != 0 || !new_buffer->loadFromStream(file)) {
        return -1;
    }
    sound = std::make_unique<sf::Sound>(*new_buffer);
    sound_buffer = std::move(new_buffer);
    return 0;
}

std::string Sound::getLabel() const {
    return label;
}

void Sound::setLabel(std::string new_label) {
    label = std::move(new_label);
}

void Sound::play(bool loop) {
    if (sound) {
        sound->setLoop(loop);
        sound->play();
    }
}

void Sound::stop() {
    if (sound) {
        sound->stop();
    }
}

sf::SoundSource::Status Sound::getStatus() const {
    return sound ? sound->getStatus() : sf::SoundSource::Stopped;
}

sf::Sound Sound::getSound() const {
    return sound ? *sound : sf::Sound();
}

}  // namespace lm

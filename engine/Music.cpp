#include "Music.h"

#include "detail/AudioDevice.h"
#include "detail/DataFile.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <utility>

namespace lm {

Music::Music() = default;
Music::Music(Music&& other) noexcept = default;

Music& Music::operator=(Music&& other) noexcept {
    // A stream plays on a thread of the audio library, reading its file: it stops before its file
    // is closed.
    music = std::move(other.music);
    file = std::move(other.file);
    label = std::move(other.label);
    return *this;
}

Music::~Music() {
    music.reset();
}

int Music::loadMusic(std::string filename) {
    auto new_file = std::make_unique<detail::DataFile>(filename);
    if (!new_file->isOpen()) {
        return -1;
    }
    if (!detail::audio_device::available()) {
        // Nothing can be played, but a file that cannot be read is still reported.
        sf::InputSoundFile decoder;
        return decoder.openFromStream(*new_file) ? 0 : -1;
    }
    auto new_music = std::make_unique<sf::Music>();
    if (!new_music->openFromStream(*new_file)) {
        return -1;
    }
    music = std::move(new_music);
    file = std::move(new_file);
    return 0;
}

std::string Music::getLabel() const {
    return label;
}

void Music::setLabel(std::string new_label) {
    label = std::move(new_label);
}

void Music::play(bool loop) {
    if (music) {
        music->setLoop(loop);
        music->play();
    }
}

void Music::stop() {
    if (music) {
        music->stop();
    }
}

sf::SoundSource::Status Music::getStatus() const {
    return music ? music->getStatus() : sf::SoundSource::Stopped;
}

}  // namespace lm

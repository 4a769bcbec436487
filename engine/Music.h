#pragma once

#include <SFML/Audio/Music.hpp>

#include <memory>
#include <string>

namespace lm {

namespace detail {
class DataFile;
}

/// A music track under a label, streamed from its file while it plays. Its voice, one of the few
/// the audio library has, exists only while the track is loaded and there is an audio device;
/// without one the track plays nothing.
class Music {
public:
    Music();
    /// Takes over the other's stream, voice and label; the other is left with none and plays
    /// nothing.
    Music(Music&& other) noexcept;
    /// Drops this one's stream and voice, stopping it, and takes over the other's; the other is
    /// left with none and plays nothing.
    Music& operator=(Music&& other) noexcept;
    ~Music();

    /// Opens the file for streaming, and takes a voice for it when there is an audio device; -1
    /// when it cannot be opened or is not a regular file.
    int loadMusic(std::string filename);

    /// The label the resource manager finds the track by; empty until loaded.
    std::string getLabel() const;
    /// Sets the label the resource manager finds the track by.
    void setLabel(std::string new_label);

    /// Starts playing, repeating until stopped when loop is true.
    void play(bool loop);
    /// Stops playing; the next play starts from the beginning. Does nothing when not loaded.
    void stop();

    /// Playing, paused or stopped; stopped when not loaded or without an audio device.
    sf::SoundSource::Status getStatus() const;

private:
    // The file is the stream's source: it is opened before the stream and closed after it.
    std::unique_ptr<detail::DataFile> file;  // the open file; or null
    std::unique_ptr<sf::Music> music;        // the stream with its voice; or null
    std::string label;                       // empty until loaded
};

}  // namespace lm

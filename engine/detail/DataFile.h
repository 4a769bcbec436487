#pragma once

#include <SFML/System/InputStream.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace lm::detail {

/// A data file (a sprite, a sound, the music, the font) opened for reading, but only when it is a
/// regular file. What may stand in its place on a user's machine would hang the program or never
/// end: opening a FIFO waits for a writer, a device can be read for ever, and a folder sends the
/// audio library's decoder into an endless loop. Such a file counts as one that cannot be opened.
///
/// It is also the stream through which the audio library and the font reader read their files, so
/// that they never open the file by its name themselves.
class DataFile : public sf::InputStream {
public:
    /// Opens the file, without waiting for anything.
    explicit DataFile(const std::string& path);
    ~DataFile() override;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    /// Whether the file is open: it exists, may be read, and is a regular file.
    bool isOpen() const;

    enum class Reading {
        WHOLE,      // the content is the whole file
        TOO_LARGE,  // the file holds more than the limit: it is not read further
        FAILED,     // not open, or the system reported an error
    };

    /// Reads the file from its start into content, up to limit bytes.
    Reading readAll(std::string& content, std::int64_t limit);

    /// The stream of the font reader and the audio library: -1 on any failure. Reads from the
    /// position that seek set, a seek beyond the end included.
    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 new_position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;

private:
    /// Reads up to size bytes at the file position; the count, 0 at the end, -1 on an error.
    sf::Int64 readAt(char* data, sf::Int64 size, sf::Int64 at) const;

    static constexpr std::size_t BUFFER_SIZE = 65536;

    int descriptor;      // of the open file, or -1
    sf::Int64 position;  // where the next read starts
    // The audio library reads a sample at a time: small reads come from a buffer of the file.
    std::unique_ptr<char[]> buffer;  // BUFFER_SIZE bytes of the file, from buffer_start
    sf::Int64 buffer_start;          // file position of the buffer's first byte
    sf::Int64 buffer_length;         // bytes of the file in the buffer
};

}  // namespace lm::detail

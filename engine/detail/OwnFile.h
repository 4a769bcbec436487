#pragma once

#include <string>

namespace lm::detail {

/// A file the program writes, line by line, that is a regular file of its own: it is never
/// written through a symbolic link, nor when it has other names (hard links), nor while another
/// process writing it through an OwnFile holds it, and a FIFO or a device in its place never
/// holds the program up. Opening it empties it.
///
/// Each write reaches the file whole or not at all: after a write that fails (a full disk) the
/// file ends where it ended before, and nothing more is written to it.
class OwnFile {
public:
    /// Opens and empties the file; isOpen() tells whether that worked, getError() why not.
    explicit OwnFile(const std::string& name);
    ~OwnFile();
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    /// Whether the file is open and nothing has failed yet.
    bool isOpen() const;

    /// Why the file could not be opened, or why writing it stopped; empty while all is well.
    const std::string& getError() const;

    /// Appends the text; false, with getError() saying why, when it could not all be written.
    bool write(const char* text, std::size_t size);

private:
    int descriptor;     // the open file, or -1
    long long written;  // bytes of the file, all of them whole writes
    std::string error;  // why the file is not written, or empty
};

}  // namespace lm::detail

#pragma once

#include "OwnFile.h"
#include "PassInput.h"

#include <cstdint>
#include <string>

namespace lm::detail {

/// Passes between two checks of a recording: about one a second.
inline constexpr int CHECK_PASSES = 30;

/// Writes a play into a recording as the play goes: the header, what each pass's input changed,
/// a check of the frame and the log every CHECK_PASSES passes and on the last, the stop signals,
/// and the end. A pass's lines reach the file whole when the pass ends, so a crash or a kill
/// leaves the recording whole up to its last finished pass. (The format is in the README.)
class PlayRecorder {
public:
    /// Opens the file and writes the header: the format's version, and whether the game has
    /// sound.
    PlayRecorder(const std::string& init_file_name, bool sound);

    /// Whether the recording is being written; getError() says why not.
    bool isOpen() const;
    const std::string& getError() const;

    /// What the input manager read in the pass: its queued happenings, and what is held down when
    /// that changed since the pass before.
    void input(int pass, const PassInput& pass_input);

    /// The checksum of the frame shown and the count of log lines at the end of the pass; every
    /// CHECK_PASSES passes they are written as a check.
    void frame(int pass, std::uint64_t checksum, int log_lines);

    /// A stop signal came after the pass.
    void signal(int pass, const char* name);

    /// Writes what the pass added. The first failure is said on standard error; the recording
    /// then ends there.
    void endPass();

    /// The run ended after the last pass: its check, unless written, and the end.
    void end();

private:
    void line(int pass, const std::string& text);

    OwnFile file;
    std::string file_name;
    std::string pending;          // the lines of the pass in progress
    PassInput held;               // the keys and buttons held, as written last
    int last_pass;                // the latest pass seen
    bool last_checked;            // whether that pass's check is written
    std::uint64_t last_checksum;  // of the latest pass's frame
    int last_log_lines;           // at the end of the latest pass
};

}  // namespace lm::detail

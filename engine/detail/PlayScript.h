#pragma once

#include "PassInput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lm::detail {

/// A recording read back, for a replay: the input of each pass, the recorded checks of the frame
/// and the log, the stop signals, and the pass after which the recorded run ended. (The format is
/// in the README.) The file is read whole and checked before the replay begins.
class PlayScript {
public:
    /// The largest recording read, far more than a day of play.
    static constexpr long long MAX_BYTES = 64LL * 1024 * 1024;
    /// The longest line read.
    static constexpr std::size_t MAX_LINE = 1024;
    /// The last pass a recording may name: over a year of play.
    static constexpr long long MAX_PASS = 1000000000;

    /// Reads a recording from the file; false, with the problem ("FILE:LINE: what is wrong", or
    /// "FILE: what is wrong"), when it cannot be used. A last line without its newline, which a
    /// run killed while writing leaves, is left out.
    bool read(const std::string& file_name, std::string& problem);

    /// Reads a recording from text, as read does from a file called file_name.
    bool parse(const std::string& text, const std::string& file_name, std::string& problem);

    /// Whether the recorded run had sound.
    bool hasSound() const;

    /// The input of the pass: its queued happenings, and what is held down then, which carries over
    /// from the passes before.
    PassInput inputAt(int pass) const;

    /// The recorded checksum of the pass's frame and the count of log lines then; false when the
    /// recording has no check at the pass.
    bool checkAt(int pass, std::uint64_t& checksum, int& log_lines) const;

    /// The name of the stop signal that came after the pass ("SIGINT"), or null.
    const char* signalAt(int pass) const;

    /// The pass after which the recorded run ended; 0 when the recording stops before its end.
    int getEndPass() const;

    /// The last pass the recording speaks of.
    int getLastPass() const;

private:
    /// What the recording says of one pass.
    struct Pass {
        int number = 0;
        PassInput input;       // its queued happenings; the keys, buttons and pointer from here on
        bool checked = false;  // a check is recorded here
        std::uint64_t checksum = 0;
        int log_lines = 0;
        const char* signal = nullptr;
    };

    /// The record of the last pass up to this one that the recording speaks of, or null.
    const Pass* latest(int pass) const;
    /// The pass's own record, or null.
    const Pass* find(int pass) const;

    /// Takes in one line's entry; false, with the problem, when it is wrong.
    bool entry(const std::vector<std::string>& words, std::string& problem);

    std::vector<Pass> passes;  // those the recording speaks of, in order
    bool sound = false;
    int end_pass = 0;
};

}  // namespace lm::detail

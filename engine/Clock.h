#pragma once

#include <cstdint>

namespace lm {

/// A stopwatch in microseconds on the platform's monotonic clock. The game loop times each pass and
/// each sleep with it. Durations are 64-bit: a stop of any length is measured as it was.
class Clock {
public:
    /// Starts timing from now.
    Clock();

    /// Microseconds since the previous lap (or construction); the next lap is timed from now.
    std::int64_t lap();

    /// Microseconds since the previous lap (or construction); nothing is reset.
    std::int64_t elapsed() const;

private:
    std::int64_t previous_time;  // microseconds on the monotonic clock
};

}  // namespace lm

/*
 * Measures microseconds on the platform's monotonic clock: lap returns the time since the last lap
 * and restarts timing, while elapsed only reads it.
 */
#include "Clock.h"

#include "detail/Platform.h"

namespace lm {

Clock::Clock() : previous_time(detail::platform::microseconds()) {}

std::int64_t Clock::lap() {
    const std::int64_t now = detail::platform::microseconds();
    const std::int64_t difference = now - previous_time;
    // The same reading ends this lap and starts the next, so no time between them goes uncounted.
    previous_time = now;
    return difference;
}

std::int64_t Clock::elapsed() const {
    return detail::platform::microseconds() - previous_time;
}

}  // namespace lm

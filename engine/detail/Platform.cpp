/*
 * Puts the system clock and sleep behind a replaceable TimeSource, and handles the stop signals
 * and the standard streams. microseconds and sleepMilliseconds go to an installed source when
 * there is one, else to the system. catchStopSignals installs a handler that records the first
 * signal in a flag, which stopSignal turns into a name; on a second signal, the handler raises it
 * again with the default action.
 */
#include "Platform.h"

#include <csignal>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lm::detail::platform {

namespace {

// Set by setTimeSource and read on every clock or sleep call.
TimeSource* installed_source = nullptr;

/// The stop signals, and the one that came first (0 for none).
constexpr int STOP_SIGNALS[] = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};
// A volatile sig_atomic_t is the type the C standard lets a handler write and the program read.
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void onStopSignal(int signal_number) {
    if (stop_signal != 0) {
        // Asked twice: whatever the game is doing, it ends now.
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    stop_signal = signal_number;
}

#ifdef _WIN32

std::int64_t systemMicroseconds() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    // Splitting the count into whole seconds and a remainder before multiplying keeps count times
    // a million from overflowing over a long uptime. Example: a frequency of 10,000,000 and a
    // count of 25,000,000 give 2 seconds with 5,000,000 left over, which is 2,000,000 + 500,000
    // microseconds.
    const auto seconds = count.QuadPart / frequency.QuadPart;
    const auto rest = count.QuadPart % frequency.QuadPart;
    return static_cast<std::int64_t>(seconds * 1000000 + rest * 1000000 / frequency.QuadPart);
}

void systemSleep(int milliseconds) {
    Sleep(static_cast<DWORD>(milliseconds));
}

#else

std::int64_t systemMicroseconds() {
    timespec now{};
    // CLOCK_MONOTONIC does not jump when the wall clock is set.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 +
           static_cast<std::int64_t>(now.tv_nsec) / 1000;
}

void systemSleep(int milliseconds) {
    // Example: 1500 ms becomes 1 second and 500,000,000 nanoseconds.
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal may cut the sleep short; sleep out the rest.
    while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
    }
}

#endif

}  // namespace

std::int64_t microseconds() {
    return installed_source != nullptr ? installed_source->microseconds() : systemMicroseconds();
}

void sleepMilliseconds(int milliseconds) {
    // Checked before either path, so an installed source never sees zero or a negative count.
    if (milliseconds <= 0) {
        return;
    }
    if (installed_source != nullptr) {
        installed_source->sleepMilliseconds(milliseconds);
    } else {
        systemSleep(milliseconds);
    }
}

void beginTimerResolution() {
#ifdef _WIN32
    // Paired with timeEndPeriod in endTimerResolution, which undoes this request.
    timeBeginPeriod(1);
#endif
    // Linux sleeps are accurate to well under a millisecond already.
}

void endTimerResolution() {
#ifdef _WIN32
    timeEndPeriod(1);
#endif
}

void catchStopSignals() {
    // Cleared first, so a signal caught before this call does not stop the new run.
    stop_signal = 0;
    for (const int signal_number : STOP_SIGNALS) {
        std::signal(signal_number, onStopSignal);
    }
}

void endStopSignals() {
    for (const int signal_number : STOP_SIGNALS) {
        std::signal(signal_number, SIG_DFL);
    }
}

const char* stopSignal() {
    switch (stop_signal) {
        case 0:
            return nullptr;
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            // Only the three stop signals get the handler, so any other nonzero value is SIGHUP.
            return "SIGHUP";
    }
}

void protectProcess() {
#ifndef _WIN32
    for (int stream = 0; stream <= 2; ++stream) {
        // fcntl fails with EBADF only when the number is not open.
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number is this one: the null device takes the stream's place.
            const int null_device = open("/dev/null", O_RDWR);
            // Because the loop fills the lower streams first, open normally lands on this number;
            // a descriptor it put anywhere else is closed so that none stays open by accident.
            if (null_device != stream && null_device != -1) {
                close(null_device);
            }
        }
    }
    // With SIGPIPE ignored, a write into a closed pipe fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

void setTimeSource(TimeSource* source) {
    installed_source = source;
}

}  // namespace lm::detail::platform

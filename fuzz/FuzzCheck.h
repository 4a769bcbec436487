#pragma once

#include <cstdio>
#include <cstdlib>

/// What the fuzz targets use to stop at a broken promise: the message on standard error, then an
/// abort, which libFuzzer counts as a crash and keeps the input of.
namespace fuzz_check {

[[noreturn]] inline void fail(const char* target, const char* what) {
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

inline void check(const char* target, bool holds, const char* what) {
    if (!holds) {
        fail(target, what);
    }
}

}  // namespace fuzz_check

// libFuzzer target: arbitrary bytes are read as a recording of a play. Whatever the bytes, the
// reading must end without a sanitizer report, and a recording that is taken must be what the
// format promises: its end, if it has one, is its last pass, and every pass asked of it (before
// the first, each one it speaks of, after the last) gives input of the engine's own keys and
// buttons.

#include "FuzzCheck.h"
#include "engine/detail/PlayScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const char* what) {
    fuzz_check::fail("RecordingReaderFuzzer", what);
}

void check(bool holds, const char* what) {
    fuzz_check::check("RecordingReaderFuzzer", holds, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    lm::detail::PlayScript script;
    std::string problem;
    if (!script.parse(text, "fuzz.play", problem)) {
        check(problem.rfind("fuzz.play:", 0) == 0, "a problem that does not name the file");
        return 0;
    }
    check(problem.empty(), "a recording taken with a problem");
    const int last = script.getLastPass();
    check(script.getEndPass() == 0 || script.getEndPass() == last,
          "the end of a recording is not its last pass");
    check(last >= 0 && last <= lm::detail::PlayScript::MAX_PASS, "a pass out of range");
    for (const int pass : {0, 1, last / 2, last, last + 1}) {
        const lm::detail::PassInput input = script.inputAt(pass);
        check(input.buttons.any() || (input.pointer_x == 0 && input.pointer_y == 0),
              "a pointer without a button held");
        check(input.pointer_x >= -1000000 && input.pointer_x <= 1000000,
              "a pointer beyond a million pixels");
        std::uint64_t checksum = 0;
        int log_lines = 0;
        check(!script.checkAt(pass, checksum, log_lines) || log_lines >= 0,
              "a check with fewer than no log lines");
    }
    check(script.inputAt(last + 1).queued.empty(), "a pass after the last has happenings");
    return 0;
}

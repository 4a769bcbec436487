/*
 * Writes a play recording as text lines, each starting with its pass number. The lines are
 * gathered in pending and written to the file once per pass by endPass. input writes each pass's
 * queued happenings, but writes the keys and buttons only when they differ from the last held
 * state. frame writes a check line every CHECK_PASSES passes, and end adds one for the last pass
 * if it had none, before the end line.
 */
#include "PlayRecorder.h"

#include <cinttypes>
#include <cstdio>

namespace lm::detail {

namespace {

std::string checkLine(std::uint64_t checksum, int log_lines) {
    char check[64];
    // Example: checksum 255 and 12 log lines give "check 00000000000000ff 12".
    std::snprintf(check, sizeof check, "check %016" PRIx64 " %d", checksum, log_lines);
    return check;
}

}  // namespace

PlayRecorder::PlayRecorder(const std::string& init_file_name, bool sound)
    : file(init_file_name),
      file_name(init_file_name),
      last_pass(0),
      last_checked(true),
      last_checksum(0),
      last_log_lines(0) {
    pending = std::string("lumora-play 1\nsound ") + (sound ? "yes" : "no") + "\n";
    // Writing the header at once puts it in the file before any pass's lines.
    endPass();
}

bool PlayRecorder::isOpen() const {
    return file.isOpen();
}

const std::string& PlayRecorder::getError() const {
    return file.getError();
}

void PlayRecorder::line(int pass, const std::string& text) {
    // Example: pass 7 and "press" give "7 press".
    pending += std::to_string(pass) + " " + text + "\n";
}

void PlayRecorder::input(int pass, const PassInput& pass_input) {
    last_pass = pass;
    // New input leaves the last pass without a check line until frame gives it one.
    last_checked = false;
    for (const PassInput::Queued queued : pass_input.queued) {
        line(pass, queuedName(queued));
    }
    // held starts with nothing down, so a first pass with nothing held writes no keys line.
    if (pass_input.keys != held.keys) {
        std::string keys = "keys";
        for (int key = 0; key < static_cast<int>(pass_input.keys.size()); ++key) {
            if (pass_input.keys[static_cast<std::size_t>(key)]) {
                keys += std::string(" ") + keyName(static_cast<Keyboard::Key>(key));
            }
        }
        line(pass, keys);
    }
    if (pass_input.buttons != held.buttons || pass_input.pointer_x != held.pointer_x ||
        pass_input.pointer_y != held.pointer_y) {
        std::string buttons = "buttons";
        for (int button = 0; button < static_cast<int>(pass_input.buttons.size()); ++button) {
            if (pass_input.buttons[static_cast<std::size_t>(button)]) {
                buttons += std::string(" ") + buttonName(static_cast<Mouse::Button>(button));
            }
        }
        // The position is written only while a button is held, as PassInput keeps it at 0
        // otherwise; a change of position alone still writes a buttons line.
        if (pass_input.buttons.any()) {
            buttons += " at " + std::to_string(pass_input.pointer_x) + " " +
                       std::to_string(pass_input.pointer_y);
        }
        line(pass, buttons);
    }
    held = pass_input;
}

void PlayRecorder::frame(int pass, std::uint64_t checksum, int log_lines) {
    last_pass = pass;
    last_checksum = checksum;
    last_log_lines = log_lines;
    // Records whether this pass got a check line, so that end knows whether to add one.
    last_checked = pass % CHECK_PASSES == 0;
    if (last_checked) {
        line(pass, checkLine(checksum, log_lines));
    }
}

void PlayRecorder::signal(int pass, const char* name) {
    line(pass, std::string("signal ") + name);
}

void PlayRecorder::endPass() {
    // When the file has failed, pending is still emptied, so text does not pile up in memory for
    // the rest of the run.
    if (pending.empty() || !file.isOpen()) {
        pending.clear();
        return;
    }
    if (!file.write(pending.data(), pending.size())) {
        // Printed once: after a failed write isOpen is false, and later passes return early.
        std::fprintf(stderr, "GameManager: cannot write the recording %s (%s): it ends here.\n",
                     file_name.c_str(), file.getError().c_str());
    }
    pending.clear();
}

void PlayRecorder::end() {
    if (!last_checked) {
        // Repeats the last frame's checksum and log count under the last pass, so the recording
        // always ends on a check line.
        line(last_pass, checkLine(last_checksum, last_log_lines));
        last_checked = true;
    }
    line(last_pass, "end");
    endPass();
}

}  // namespace lm::detail

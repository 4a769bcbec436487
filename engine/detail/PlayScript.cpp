/*
 * Reads a play recording into an ordered list of per-pass records and answers replay queries
 * against it. read loads the file whole, up to MAX_BYTES, and hands the text to parse. parse
 * checks the two header lines and passes every later line's words to entry. entry opens or extends
 * a pass's record, carrying the held keys, buttons and pointer forward from the record before. The
 * queries use latest, a binary search over pass numbers, so they rely on parse having kept passes
 * in ascending order.
 */
#include "PlayScript.h"

#include "DataFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace lm::detail {

namespace {

// entry stores a pointer into this array rather than the word it read, so signalAt returns text
// that lives as long as the program.
const char* const SIGNALS[] = {"SIGINT", "SIGTERM", "SIGHUP"};

/// The words of a line, between blanks.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        // Only blanks remain after the last word, so there is no further word.
        if (start == std::string::npos) {
            break;
        }
        // find_first_of gives npos after the last word, and min turns that into line.size(). For
        // "12 keys A" this gives start 0 and at 2, then 3 and 7, then 8 and 9.
        at = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, at - start));
    }
    return words;
}

/// A short, printable quote of what was found.
std::string quote(const std::string& text) {
    std::string shown;
    // At most 40 characters are kept, and each unprintable byte becomes '?', so even a binary
    // file's first line makes a readable message.
    for (const char c : text.substr(0, 40)) {
        shown += std::isprint(static_cast<unsigned char>(c)) != 0 ? c : '?';
    }
    return "'" + shown + (text.size() > 40 ? "...'" : "'");
}

/// A whole number of decimal digits from low to high, or false.
bool number(const std::string& word, long long low, long long high, long long& value) {
    // The minus is taken off before the digit test, so "-5" passes but "+5", "--5" and a lone "-"
    // do not.
    const bool negative = !word.empty() && word[0] == '-';
    const std::string digits = negative ? word.substr(1) : word;
    // At most 12 digits keeps std::stoll far below the long long limit, so it cannot throw for
    // overflow; the range test then does the real bounding.
    if (digits.empty() || digits.size() > 12 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        return false;
    }
    value = std::stoll(digits) * (negative ? -1 : 1);
    // Leading zeros are accepted: "007" gives 7.
    return low <= value && value <= high;
}

}  // namespace

bool PlayScript::read(const std::string& file_name, std::string& problem) {
    DataFile file(file_name);
    std::string text;
    // Only WHOLE goes on to parse. TOO_LARGE and FAILED each return false with their own message.
    switch (file.readAll(text, MAX_BYTES)) {
        case DataFile::Reading::WHOLE:
            return parse(text, file_name, problem);
        case DataFile::Reading::TOO_LARGE:
            // The 64 MiB in the message is MAX_BYTES, 64 * 1024 * 1024.
            problem = file_name + ": larger than 64 MiB, more than any play records";
            return false;
        case DataFile::Reading::FAILED:
            break;
    }
    problem = file_name + ": cannot be read (it does not exist, may not be read, or is not a " +
              "regular file)";
    return false;
}

bool PlayScript::parse(const std::string& text, const std::string& file_name,
                       std::string& problem) {
    // Clearing makes a second parse on the same object start afresh instead of adding to the last
    // one.
    passes.clear();
    end_pass = 0;
    int line_number = 0;
    int header_lines = 0;  // of the two that begin a recording
    // fail builds "FILE:LINE: what" from the current line_number and returns false, so every error
    // exit is a single return.
    const auto fail = [&](const std::string& what) {
        problem = file_name + ":" + std::to_string(line_number) + ": " + what;
        return false;
    };
    // Only lines with their newline count: a run killed while writing leaves its last line cut.
    for (std::size_t start = 0, end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        ++line_number;
        std::string line = text.substr(start, end - start);
        // A carriage return before the newline is dropped, so files with CRLF endings read the
        // same as others.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > MAX_LINE) {
            return fail("longer than " + std::to_string(MAX_LINE) + " characters");
        }
        const std::vector<std::string> words = wordsOf(line);
        // Blank and comment lines still advance line_number but not header_lines, so they may come
        // before or between the header lines.
        if (words.empty() || words[0][0] == '#') {
            continue;  // a blank line or a comment
        }
        if (header_lines == 0) {
            long long version = 0;
            if (words[0] != "lumora-play" || words.size() != 2 ||
                !number(words[1], 0, INT_MAX, version)) {
                return fail("not a recording of a Lumora play: it begins with " + quote(line) +
                            ", not 'lumora-play 1'");
            }
            if (version != 1) {
                return fail("a recording in version " + words[1] +
                            " of the format; this program reads version 1");
            }
        } else if (header_lines == 1) {
            if (words.size() != 2 || words[0] != "sound" ||
                (words[1] != "yes" && words[1] != "no")) {
                return fail("'sound yes' or 'sound no' comes here, not " + quote(line));
            }
            sound = words[1] == "yes";
        } else if (end_pass != 0) {
            return fail(quote(line) + " after the end of the play");
        } else if (!entry(words, problem)) {
            return fail(problem);
        }
        // header_lines stops at 2, so every line after the header goes to the entry branches.
        header_lines = std::min(header_lines + 1, 2);
    }
    if (header_lines < 2) {
        // Empty text has line_number 0, and raising it gives "FILE:1:" in the message.
        line_number = std::max(line_number, 1);
        return fail(header_lines == 0 ? "no recording in it: 'lumora-play 1' is missing"
                                      : "'sound yes' or 'sound no' is missing");
    }
    // A recording with no entries, or with no end entry, is still taken; getEndPass then gives 0.
    return true;
}

bool PlayScript::entry(const std::vector<std::string>& words, std::string& problem) {
    long long pass = 0;
    // wordsOf gives no empty words, so words[0] holds at least one character.
    if (!number(words[0], 1, MAX_PASS, pass)) {
        problem = quote(words[0]) + " is not a pass (1 to " + std::to_string(MAX_PASS) + ")";
        return false;
    }
    // An equal number is allowed: several lines may speak of one pass, and they add to the same
    // record.
    if (!passes.empty() && pass < passes.back().number) {
        problem = "pass " + words[0] + " comes after pass " + std::to_string(passes.back().number) +
                  ": passes come in order";
        return false;
    }
    if (passes.empty() || passes.back().number != pass) {
        Pass next;
        next.number = static_cast<int>(pass);
        // A new record starts from the held state of the record before. After "5 keys" with one
        // key and then a line for pass 9, pass 9 starts with that key held.
        next.input = passes.empty() ? PassInput() : passes.back().input;
        // Queued happenings belong only to the pass whose lines name them.
        next.input.queued.clear();
        passes.push_back(next);
    }
    Pass& current = passes.back();
    const std::string what = words.size() > 1 ? words[1] : std::string();
    const std::size_t count = words.size();
    PassInput::Queued queued = PassInput::Queued::CLOSE;
    // A queued happening takes no further words. With extra words the line falls through to the
    // branches below.
    if (queuedNamed(what, queued) && count == 2) {
        current.input.queued.push_back(queued);
    } else if (what == "keys") {
        // "keys" replaces the whole held set, so "N keys" with no names releases every key.
        current.input.keys.reset();
        for (std::size_t i = 2; i < count; ++i) {
            const Keyboard::Key key = keyNamed(words[i]);
            if (key == Keyboard::UNDEFINED_KEY) {
                problem = "no key is called " + quote(words[i]);
                return false;
            }
            current.input.keys.set(static_cast<std::size_t>(key));
        }
    } else if (what == "buttons") {
        current.input.buttons.reset();
        // The pointer resets with the buttons, so the pointer stays at 0, 0 whenever no button is
        // held.
        current.input.pointer_x = 0;
        current.input.pointer_y = 0;
        std::size_t i = 2;
        // Names are read up to "at", and i is left at the index of "at" or at count.
        for (; i < count && words[i] != "at"; ++i) {
            const Mouse::Button button = buttonNamed(words[i]);
            if (button == Mouse::UNDEFINED_MOUSE_BUTTON) {
                problem = "no mouse button is called " + quote(words[i]);
                return false;
            }
            current.input.buttons.set(static_cast<std::size_t>(button));
        }
        long long x = 0;
        long long y = 0;
        // With a button held, exactly "at X Y" must end the line. One button name then "at 10 20"
        // makes six words with i at 3, so count == i + 3.
        if (current.input.buttons.any() &&
            (count != i + 3 || !number(words[i + 1], -1000000, 1000000, x) ||
             !number(words[i + 2], -1000000, 1000000, y))) {
            problem =
                "buttons held need 'at X Y', a position on the desktop within a million "
                "pixels";
            return false;
        }
        // With no buttons, any leftover word, even a bare "at", is refused.
        if (current.input.buttons.none() && i != count) {
            problem = "no buttons held, so no position";
            return false;
        }
        current.input.pointer_x = static_cast<int>(x);
        current.input.pointer_y = static_cast<int>(y);
    } else if (what == "check" && count == 4) {
        long long lines = 0;
        char* p_end = nullptr;
        // Exactly 16 hexadecimal digits, in either case, always fit in 64 bits, so the conversion
        // below cannot overflow.
        if (words[2].size() != 16 || !std::all_of(words[2].begin(), words[2].end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) != 0;
            })) {
            problem = quote(words[2]) + " is not a checksum (16 hexadecimal digits)";
            return false;
        }
        if (!number(words[3], 0, INT_MAX, lines)) {
            problem = quote(words[3]) + " is not a count of log lines";
            return false;
        }
        // The duplicate test comes after the format tests, so a malformed second check reports its
        // format fault instead.
        if (current.checked) {
            problem = "a second check of pass " + words[0];
            return false;
        }
        current.checked = true;
        current.checksum = std::strtoull(words[2].c_str(), &p_end, 16);
        current.log_lines = static_cast<int>(lines);
    } else if (what == "signal" && count == 3) {
        const auto* p_found = std::find(std::begin(SIGNALS), std::end(SIGNALS), words[2]);
        if (p_found == std::end(SIGNALS)) {
            problem = "no stop signal is called " + quote(words[2]);
            return false;
        }
        // A second signal line for the same pass replaces the first.
        current.signal = *p_found;
    } else if (what == "end" && count == 2) {
        // parse refuses any entry after this one, so end_pass is always the last recorded pass.
        end_pass = current.number;
    } else {
        // The count of extra words is given so that a known word used with the wrong number of
        // words can be told from an unknown one.
        problem = "not an entry of a recording: " + quote(what) +
                  (count > 2 ? " with " + std::to_string(count - 2) + " more words" : "");
        return false;
    }
    return true;
}

bool PlayScript::hasSound() const {
    return sound;
}

const PlayScript::Pass* PlayScript::latest(int pass) const {
    // upper_bound finds the first record numbered above pass, and the one before it is the latest
    // at or below. With records 3 and 8, pass 5 gives 3, pass 8 gives 8 and pass 2 gives null.
    const auto after =
        std::upper_bound(passes.begin(), passes.end(), pass,
                         [](int number, const Pass& recorded) { return number < recorded.number; });
    return after == passes.begin() ? nullptr : &*(after - 1);
}

const PlayScript::Pass* PlayScript::find(int pass) const {
    const Pass* p_pass = latest(pass);
    return p_pass != nullptr && p_pass->number == pass ? p_pass : nullptr;
}

PassInput PlayScript::inputAt(int pass) const {
    const Pass* p_pass = latest(pass);
    // Before the first recorded pass, nothing is held and nothing has happened.
    if (p_pass == nullptr) {
        return PassInput();
    }
    PassInput input = p_pass->input;
    if (p_pass->number != pass) {
        input.queued.clear();  // what is held carries over; what happened does not
    }
    return input;
}

bool PlayScript::checkAt(int pass, std::uint64_t& checksum, int& log_lines) const {
    const Pass* p_pass = find(pass);
    // Checks do not carry forward: only the pass's own record can hold one.
    if (p_pass == nullptr || !p_pass->checked) {
        return false;
    }
    checksum = p_pass->checksum;
    log_lines = p_pass->log_lines;
    return true;
}

const char* PlayScript::signalAt(int pass) const {
    const Pass* p_pass = find(pass);
    return p_pass != nullptr ? p_pass->signal : nullptr;
}

int PlayScript::getEndPass() const {
    return end_pass;
}

int PlayScript::getLastPass() const {
    // An empty recording gives 0.
    return passes.empty() ? 0 : passes.back().number;
}

}  // namespace lm::detail

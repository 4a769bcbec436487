/*
 * Holds the log as a detail::OwnFile, opened at startUp and dropped at shutDown, and writes each
 * message through it as one newline-terminated piece. line_count counts every accepted message,
 * whether or not it reached the file, and starts again from zero on each startUp.
 */
#include "LogManager.h"

#include "Constants.h"
#include "detail/OwnFile.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace lm {

// There is no file until startUp; the name can still be changed with setLogFile.
LogManager::LogManager() : do_flush(false), log_file_name(LOGFILE_NAME), line_count(0) {
    setType("LogManager");
}

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

LogManager::~LogManager() = default;

int LogManager::startUp() {
    // Marked started before the file is tried, so a failed open still leaves the manager started
    // and writeLog counts the lines it drops.
    Manager::startUp();
    log_file.reset();  // closed before it is opened again, or the new one would find it held
    log_file = std::make_unique<detail::OwnFile>(log_file_name);
    line_count = 0;
    return log_file->isOpen() ? 0 : -1;
}

void LogManager::shutDown() {
    Manager::shutDown();
    log_file.reset();
}

bool LogManager::isOpen() const {
    return log_file != nullptr && log_file->isOpen();
}

std::string LogManager::getError() const {
    return log_file != nullptr ? log_file->getError() : std::string();
}

void LogManager::setLogFile(std::string new_file_name) {
    log_file_name = std::move(new_file_name);
}

std::string LogManager::getLogFile() const {
    return log_file_name;
}

void LogManager::setFlush(bool new_do_flush) {
    do_flush = new_do_flush;
}

int LogManager::getLineCount() const {
    return line_count;
}

int LogManager::writeLog(const char* format, ...) const {
    // A call before startUp, or with a null format, is neither counted nor written.
    if (!isStarted() || format == nullptr) {
        return -1;
    }
    // Counted before the open check, so dropped lines still count; mutable lets this const method
    // count.
    ++line_count;
    if (!isOpen()) {
        return -1;
    }
    // Formatted first, then written with its newline in one piece: a line reaches the file whole
    // or not at all.
    char short_line[512];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf returns the full length even when the text was cut short, which is what the size
    // check below relies on.
    const int count = std::vsnprintf(short_line, sizeof short_line, format, arguments);
    va_end(arguments);
    if (count < 0) {
        return -1;
    }
    std::vector<char> long_line;
    char* p_line = short_line;
    // The short buffer is used only when the text, its newline and a spare byte fit. For count
    // 600, a 602-byte buffer is formatted again, after a fresh va_start, since the first pass used
    // up the arguments.
    if (static_cast<std::size_t>(count) + 1 >= sizeof short_line) {
        long_line.resize(static_cast<std::size_t>(count) + 2);
        va_start(arguments, format);
        std::vsnprintf(long_line.data(), long_line.size(), format, arguments);
        va_end(arguments);
        p_line = long_line.data();
    }
    // The newline takes the place of the terminator; the write uses an explicit length, so none is
    // needed.
    p_line[count] = '\n';
    if (!log_file->write(p_line, static_cast<std::size_t>(count) + 1)) {
        // Reported on standard error, since the log itself cannot take the message.
        std::fprintf(stderr, "LogManager: cannot write to %s (%s): the log ends here.\n",
                     log_file_name.c_str(), log_file->getError().c_str());
        return -1;
    }
    return count;
}

}  // namespace lm

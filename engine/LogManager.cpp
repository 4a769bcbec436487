#include "LogManager.h"

#include "Constants.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace lm {

namespace {

#ifdef _WIN32

int openOwnFile(const std::string& name, std::string& why) {
    const int descriptor =
        _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_TEXT, _S_IREAD | _S_IWRITE);
    if (descriptor == -1) {
        why = std::strerror(errno);
    } else {
        _chsize_s(descriptor, 0);
    }
    return descriptor;
}

long long writeSome(int descriptor, const char* data, std::size_t size) {
    return _write(descriptor, data, static_cast<unsigned int>(size));
}

void cutTo(int descriptor, long long size) {
    _chsize_s(descriptor, size);
}

void closeDescriptor(int descriptor) {
    _close(descriptor);
}

#else

/// Opens the file for writing when it is a regular file of the game's own and no other copy of
/// the game writes it, and empties it; -1, with the reason, when not.
int openOwnFile(const std::string& name, std::string& why) {
    // Not following a link, and not waiting: a FIFO without a reader would hold the open.
    const int descriptor = open(
        name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (descriptor == -1) {
        why = errno == ELOOP    ? "it is a symbolic link, which the game does not follow"
              : errno == EISDIR ? "it is a folder"
              : errno == ENXIO  ? "it is not a regular file"
                                : std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = "it is not a regular file";
    } else if (status.st_nlink > 1) {
        // Another name of the same file may be anybody's file; emptying it would empty theirs.
        why = "it has other names (hard links), which the game does not write through";
    } else if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // Held until the other copy's log closes; only then may this one be emptied.
        why = "another copy of the game running in this folder writes it";
    } else if (ftruncate(descriptor, 0) != 0) {
        why = std::strerror(errno);
    } else {
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        return descriptor;
    }
    close(descriptor);
    return -1;
}

long long writeSome(int descriptor, const char* data, std::size_t size) {
    ssize_t count = 0;
    do {
        count = write(descriptor, data, size);
    } while (count == -1 && errno == EINTR);
    return count;
}

void cutTo(int descriptor, long long size) {
    if (ftruncate(descriptor, static_cast<off_t>(size)) == 0) {
        lseek(descriptor, static_cast<off_t>(size), SEEK_SET);
    }
}

void closeDescriptor(int descriptor) {
    close(descriptor);
}

#endif

/// Writes all of it; false, with errno telling why, when some could not be written.
bool writeAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const long long count = writeSome(descriptor, data, size);
        if (count <= 0) {
            if (count == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

LogManager::LogManager()
    : do_flush(false), log_file(-1), log_file_name(LOGFILE_NAME), written(0), line_count(0) {
    setType("LogManager");
}

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

LogManager::~LogManager() {
    closeFile();
}

int LogManager::startUp() {
    Manager::startUp();
    closeFile();
    error.clear();
    written = 0;
    line_count = 0;
    log_file = openOwnFile(log_file_name, error);
    return log_file != -1 ? 0 : -1;
}

void LogManager::shutDown() {
    Manager::shutDown();
    closeFile();
}

void LogManager::closeFile() {
    if (log_file != -1) {
        closeDescriptor(log_file);
        log_file = -1;
    }
}

bool LogManager::isOpen() const {
    return log_file != -1;
}

std::string LogManager::getError() const {
    return error;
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
    if (!isStarted() || format == nullptr) {
        return -1;
    }
    ++line_count;
    if (log_file == -1 || !error.empty()) {
        return -1;
    }
    // Formatted first, then written with its newline in one piece: a line reaches the file whole
    // or not at all.
    char short_line[512];
    va_list arguments;
    va_start(arguments, format);
    const int count = std::vsnprintf(short_line, sizeof short_line, format, arguments);
    va_end(arguments);
    if (count < 0) {
        return -1;
    }
    std::vector<char> long_line;
    char* p_line = short_line;
    if (static_cast<std::size_t>(count) + 1 >= sizeof short_line) {
        long_line.resize(static_cast<std::size_t>(count) + 2);
        va_start(arguments, format);
        std::vsnprintf(long_line.data(), long_line.size(), format, arguments);
        va_end(arguments);
        p_line = long_line.data();
    }
    p_line[count] = '\n';
    if (!writeAll(log_file, p_line, static_cast<std::size_t>(count) + 1)) {
        error = std::strerror(errno);
        // The file ends with the last whole line; a line cut short (the disk filled) goes.
        cutTo(log_file, written);
        std::fprintf(stderr, "LogManager: cannot write to %s (%s): the log ends here.\n",
                     log_file_name.c_str(), error.c_str());
        return -1;
    }
    written += count + 1;
    return count;
}

}  // namespace lm

#pragma once

#include "Manager.h"

#include <memory>
#include <string>

namespace lm {

namespace detail {
class OwnFile;
}

/// Writes the engine's and the game's messages, one line each, to LOGFILE_NAME in the working
/// directory. Started first and stopped last, so every other manager can write to it.
///
/// The log is the user's data: each line reaches the file as it is written, so a crash or a kill
/// leaves the log complete up to its last line, and the file is one of the game's own. A symbolic
/// link, a file with other names (hard links), a folder, a FIFO or a device in its place is never
/// written, nor is a log that another copy of the game running in the same folder writes.
class LogManager : public Manager {
public:
    /// The one log manager, made on first use.
    static LogManager& getInstance();
    ~LogManager() override;

    /// Opens the log file and empties it. -1 when it cannot be opened or is not a file of the
    /// game's own (getError says why); the manager still counts as started, and lines are then
    /// dropped.
    int startUp() override;

    /// Closes the file.
    void shutDown() override;

    /// Whether the log file is open, so that lines reach it.
    bool isOpen() const;

    /// Why the log file could not be opened, or why it stopped being written; empty while it is
    /// written.
    std::string getError() const;

    /// The file that the next startUp opens, in place of LOGFILE_NAME.
    void setLogFile(std::string new_file_name);
    /// The file that startUp opens: LOGFILE_NAME unless set.
    std::string getLogFile() const;

    /// Kept for games that turned flushing on: every line reaches the file as it is written,
    /// whatever this says.
    void setFlush(bool new_do_flush = true);

    /// Messages written since startUp, whether they reached the file or not; a message that holds
    /// newlines counts once.
    int getLineCount() const;

    /// Writes one line formatted by the printf conventions, then a newline. Returns the number of
    /// characters of the message without the newline; negative when no file is open or the line
    /// could not be written, in which case it is dropped. The first line that cannot be written
    /// (a full disk) is said on standard error; the file then ends with the last whole line before
    /// it, and no later line is written.
    [[gnu::format(printf, 2, 3)]] int writeLog(const char* format, ...) const;

private:
    LogManager();

    bool do_flush;                              // kept for setFlush; lines are never held back
    std::unique_ptr<detail::OwnFile> log_file;  // the open log file, or null
    std::string log_file_name;                  // what startUp opens
    mutable int line_count;                     // messages written since startUp
};

}  // namespace lm

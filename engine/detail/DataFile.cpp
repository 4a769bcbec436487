/*
 * Reads data files through a raw descriptor that is kept only when it names a regular file,
 * checked on the opened descriptor rather than on the name. Platform helpers hide the Windows and
 * POSIX calls. Every read gives an explicit file position, so the object's own position, set by
 * seek and advanced by read, is the only one that counts. Small reads are served from a 64 KiB
 * buffer made on first use, while large ones go straight to the caller's memory. readAll reuses
 * read to load a whole file under a byte limit.
 */
#include "DataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lm::detail {

namespace {

#ifdef _WIN32

int openForReading(const std::string& path) {
    return _open(path.c_str(), _O_RDONLY | _O_BINARY);
}

bool isRegular(int descriptor) {
    struct _stat64 status {};
    return _fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
}

long long fileSize(int descriptor) {
    struct _stat64 status {};
    return _fstat64(descriptor, &status) == 0 ? status.st_size : -1;
}

long long readFrom(int descriptor, char* data, long long size, long long at) {
    // Seeking and reading are two calls here, so the descriptor's own offset moves, but the next
    // read seeks again from the given position.
    if (_lseeki64(descriptor, at, SEEK_SET) != at) {
        return -1;
    }
    // _read takes an unsigned int count, so a request is capped at 1 GiB and the caller sees a
    // short read rather than a wrapped count.
    return _read(descriptor, data, static_cast<unsigned int>(std::min<long long>(size, 1 << 30)));
}

void closeFile(int descriptor) {
    _close(descriptor);
}

#else

int openForReading(const std::string& path) {
    // Not blocking: opening a FIFO would otherwise wait for a writer for ever.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor != -1) {
        // Once open, blocking is switched back on so that later reads wait for data as usual;
        // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
        // descriptor out of started programs.
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    }
    return descriptor;
}

bool isRegular(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

long long fileSize(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

long long readFrom(int descriptor, char* data, long long size, long long at) {
    ssize_t count = 0;
    do {
        // pread leaves the descriptor's offset untouched, so the position member alone tracks the
        // stream; a call interrupted by a signal is retried.
        count = pread(descriptor, data, static_cast<std::size_t>(size), static_cast<off_t>(at));
    } while (count == -1 && errno == EINTR);
    return count;
}

void closeFile(int descriptor) {
    close(descriptor);
}

#endif

}  // namespace

DataFile::DataFile(const std::string& path)
    : descriptor(openForReading(path)), position(0), buffer_start(0), buffer_length(0) {
    // Checking the descriptor, not the path, tests the very file that was opened; a non-regular
    // one is closed and the object acts as unopened, with every stream call returning -1.
    if (descriptor != -1 && !isRegular(descriptor)) {
        closeFile(descriptor);
        descriptor = -1;
    }
}

DataFile::~DataFile() {
    if (descriptor != -1) {
        closeFile(descriptor);
    }
}

bool DataFile::isOpen() const {
    return descriptor != -1;
}

DataFile::Reading DataFile::readAll(std::string& content, std::int64_t limit) {
    content.clear();
    // seek fails only when the file is not open.
    if (seek(0) != 0) {
        return Reading::FAILED;
    }
    // A file may grow while it is read: what counts is what is read, not what it said its size
    // was. One byte beyond the limit tells that there is more.
    char block[BUFFER_SIZE];
    for (;;) {
        // Example with limit 10: a 12-byte file gives one read of 11 bytes and TOO_LARGE; a
        // 10-byte file gives 10 bytes from a read of 11, then a read that returns 0, and WHOLE.
        const std::int64_t room = limit + 1 - static_cast<std::int64_t>(content.size());
        const sf::Int64 count = read(block, std::min<std::int64_t>(sizeof block, room));
        if (count < 0) {
            return Reading::FAILED;
        }
        if (count == 0) {
            return Reading::WHOLE;
        }
        content.append(block, static_cast<std::size_t>(count));
        if (static_cast<std::int64_t>(content.size()) > limit) {
            return Reading::TOO_LARGE;
        }
    }
}

sf::Int64 DataFile::readAt(char* data, sf::Int64 size, sf::Int64 at) const {
    return readFrom(descriptor, data, size, at);
}

sf::Int64 DataFile::read(void* data, sf::Int64 size) {
    if (descriptor == -1 || size < 0) {
        return -1;
    }
    char* p_out = static_cast<char*>(data);
    sf::Int64 copied = 0;
    while (copied < size) {
        const sf::Int64 wanted = size - copied;
        // Bytes already in the buffer are copied first, which also covers a seek back into the
        // buffered range.
        if (position >= buffer_start && position < buffer_start + buffer_length) {
            const sf::Int64 count = std::min(wanted, buffer_start + buffer_length - position);
            std::memcpy(p_out + copied, buffer.get() + (position - buffer_start),
                        static_cast<std::size_t>(count));
            position += count;
            copied += count;
            continue;
        }
        // A request at least as large as the buffer skips it and reads straight into the caller's
        // memory, leaving the buffer as it was.
        if (wanted >= static_cast<sf::Int64>(BUFFER_SIZE)) {
            const sf::Int64 count = readAt(p_out + copied, wanted, position);
            if (count <= 0) {
                // Bytes already copied are returned even when a later read fails; the result is -1
                // only when nothing was copied, and 0 at the end of the file.
                return count < 0 && copied == 0 ? -1 : copied;
            }
            position += count;
            copied += count;
            continue;
        }
        if (!buffer) {
            buffer = std::make_unique<char[]>(BUFFER_SIZE);
        }
        const sf::Int64 count = readAt(buffer.get(), BUFFER_SIZE, position);
        buffer_start = position;
        // On an error or at the end the buffer is marked empty, so bytes from an earlier start are
        // never served for the new one.
        buffer_length = std::max<sf::Int64>(count, 0);
        if (count <= 0) {
            return count < 0 && copied == 0 ? -1 : copied;
        }
    }
    return copied;
}

sf::Int64 DataFile::seek(sf::Int64 new_position) {
    if (descriptor == -1 || new_position < 0) {
        return -1;
    }
    // Any non-negative position is accepted, beyond the end too, where the next read returns 0;
    // the buffer stays usable because it is keyed by file position.
    position = new_position;
    return position;
}

sf::Int64 DataFile::tell() {
    return descriptor == -1 ? -1 : position;
}

sf::Int64 DataFile::getSize() {
    // Asks the system on each call, so a file that has grown shows its new size.
    return descriptor == -1 ? -1 : fileSize(descriptor);
}

}  // namespace lm::detail

#include "DataFile.h"

#include <algorithm>
#include <cerrno>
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

long long readSome(int descriptor, void* data, long long size) {
    return _read(descriptor, data, static_cast<unsigned int>(size > 1 << 30 ? 1 << 30 : size));
}

long long seekTo(int descriptor, long long position, int whence) {
    return _lseeki64(descriptor, position, whence);
}

void closeFile(int descriptor) {
    _close(descriptor);
}

#else

int openForReading(const std::string& path) {
    // Not blocking: opening a FIFO would otherwise wait for a writer for ever.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor != -1) {
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    }
    return descriptor;
}

bool isRegular(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

long long readSome(int descriptor, void* data, long long size) {
    ssize_t count = 0;
    do {
        count = ::read(descriptor, data, static_cast<std::size_t>(size));
    } while (count == -1 && errno == EINTR);
    return count;
}

long long seekTo(int descriptor, long long position, int whence) {
    return lseek(descriptor, static_cast<off_t>(position), whence);
}

void closeFile(int descriptor) {
    close(descriptor);
}

#endif

}  // namespace

DataFile::DataFile(const std::string& path) : descriptor(openForReading(path)) {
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
    if (descriptor == -1 || seek(0) != 0) {
        return Reading::FAILED;
    }
    // A file may grow while it is read: what counts is what is read, not what it said its size
    // was. One byte beyond the limit tells that there is more.
    char block[65536];
    for (;;) {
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

sf::Int64 DataFile::read(void* data, sf::Int64 size) {
    if (descriptor == -1 || size < 0) {
        return -1;
    }
    return readSome(descriptor, data, size);
}

sf::Int64 DataFile::seek(sf::Int64 position) {
    return descriptor == -1 ? -1 : seekTo(descriptor, position, SEEK_SET);
}

sf::Int64 DataFile::tell() {
    return descriptor == -1 ? -1 : seekTo(descriptor, 0, SEEK_CUR);
}

sf::Int64 DataFile::getSize() {
    if (descriptor == -1) {
        return -1;
    }
    const sf::Int64 position = tell();
    const sf::Int64 size = seekTo(descriptor, 0, SEEK_END);
    seek(position);
    return size;
}

}  // namespace lm::detail

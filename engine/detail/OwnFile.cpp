#include "OwnFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace lm::detail {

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
    _lseeki64(descriptor, size, SEEK_SET);
}

void closeDescriptor(int descriptor) {
    _close(descriptor);
}

#else

/// Opens the file for writing when it is a regular file of the program's own that no other copy
/// writes, and empties it; -1, with the reason, when not.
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
        // Held until the other copy closes it; only then may this one be emptied.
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
        count = ::write(descriptor, data, size);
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

}  // namespace

OwnFile::OwnFile(const std::string& name) : descriptor(-1), written(0) {
    descriptor = openOwnFile(name, error);
}

OwnFile::~OwnFile() {
    if (descriptor != -1) {
        closeDescriptor(descriptor);
    }
}

bool OwnFile::isOpen() const {
    return descriptor != -1 && error.empty();
}

const std::string& OwnFile::getError() const {
    return error;
}

bool OwnFile::write(const char* text, std::size_t size) {
    if (!isOpen()) {
        return false;
    }
    for (std::size_t done = 0; done < size;) {
        const long long count = writeSome(descriptor, text + done, size - done);
        if (count <= 0) {
            error = std::strerror(count == 0 ? ENOSPC : errno);
            // The file ends with the last whole write; one cut short (the disk filled) goes.
            cutTo(descriptor, written);
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    written += static_cast<long long>(size);
    return true;
}

}  // namespace lm::detail

/*
 * Splits a bounded read into two steps: Open checks the file's kind and size, and ReadAndClose
 * fills a buffer the caller has sized from the result. The open descriptor passes from the first
 * to the second, which closes it on success and failure alike. Failures travel as phrases, with an
 * empty string meaning none.
 */
#include "platform/engine/ReadWholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

// Only exact multiples of 1048576 print as MB: 4194304 gives "4 MB", 1500000 gives "1500000
// bytes".
std::string Megabytes(std::uintmax_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

namespace read_whole_file {

Opened Open(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    Opened o;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        o.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return o;
    }
    // Asks the descriptor, not the path, so the checks hold for the very file that is read even if
    // the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        o.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    } else if (!S_ISREG(info.st_mode)) {
        o.problem = "is not a regular file (" + KindOf(info.st_mode) + ")";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        o.problem = "is larger than " + Megabytes(maxBytes);
    }
    // A refused file is closed here and fd stays -1, leaving the caller nothing to release.
    if (!o.problem.empty()) {
        ::close(fd);
        return o;
    }
    o.fd = fd;
    o.size = static_cast<std::uintmax_t>(info.st_size);
    return o;
}

std::string ReadAndClose(int fd, char* data, std::size_t size, std::size_t& done) {
    std::string problem;
    done = 0;
    // One read may return fewer bytes than asked for, so it continues from done until the buffer
    // is full.
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::string("cannot be read (") + std::strerror(errno) + ")";
            break;
        }
        if (n == 0) break;  // it shrank while read: what is there is the file
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return problem;
}

}  // namespace read_whole_file

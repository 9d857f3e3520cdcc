/*
 * Takes an exclusive, non-blocking flock on a file in the data directory and holds it through the
 * open descriptor in fd_ until the object is destroyed. The process id written into the file
 * serves the error message of a second process; the lock itself does not depend on it.
 */
#include "app/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock; the file stays for the next launch
}

bool DataDirLock::Acquire(const std::string& dir, std::string& error) {
    std::error_code ec;
    // A failure here is not reported by itself: the open below then fails too, and its errno goes
    // into the message.
    fs::create_directories(dir, ec);
    const std::string path = (fs::path(dir) / kFileName).string();
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and the lock with
    // it. There is no O_TRUNC, because the file may still hold the id of a running owner.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot lock the data directory " + dir + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since pread and close may overwrite errno.
        const int why = errno;
        char owner[32] = {};
        const ssize_t n = ::pread(fd, owner, sizeof owner - 1, 0);
        ::close(fd);
        if (why != EWOULDBLOCK) {
            error = "cannot lock the data directory " + dir + ": " + std::strerror(why);
            return false;
        }
        std::string pid(owner, n > 0 ? static_cast<size_t>(n) : 0);
        // "4242\n" becomes "4242". For blank text find_last_not_of gives npos, and npos + 1 wraps
        // to 0, so the whole string is erased.
        pid.erase(pid.find_last_not_of(" \n") + 1);
        error = "the data directory " + dir + " is in use by another Tarnwick" +
                (pid.empty() ? std::string() : " (process " + pid + ")") +
                "; close it first, or give this one another --data-dir";
        return false;
    }
    const std::string mine = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave old digits behind: "99\n" over "12345\n" would
    // read "99\n45\n".
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, mine.data(), mine.size(), 0) != static_cast<ssize_t>(mine.size())) {
        // The lock holds all the same; only the name of the holder is missing for a second process.
    }
    fd_ = fd;
    return true;
}

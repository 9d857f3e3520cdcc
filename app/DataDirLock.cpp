#include "app/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/PrivateFolder.h"

namespace fs = std::filesystem;

namespace {

// Errors of a folder that cannot be written now: the game can still read what is in it.
bool CannotWrite(int error) {
    return error == EROFS || error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT;
}

// The processes that hold a whole-file lock on the file open as `fd`, as the kernel lists them.
std::vector<long> Holders(int fd) {
    std::vector<long> pids;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return pids;
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    std::ifstream locks("/proc/locks");
    // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"; a waiting lock's line has "->" after the number.
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, where;
        fields >> number >> kind;
        if (kind == "->") fields >> kind;
        if (!(fields >> mode >> access >> pid >> where) || kind != "FLOCK" || where != device) continue;
        pids.push_back(std::atol(pid.c_str()));
    }
    return pids;
}

}  // namespace

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock; the file stays for the next launch
}

bool DataDirLock::Acquire(const std::string& dir, std::string& error) {
    // A folder that cannot be made (a read-only or full disk) holds nothing to keep out, and nothing can
    // be written to it; the store reports it.
    if (const std::error_code made = PrivateFolder::Create(dir); made && CannotWrite(made.value())) return true;
    const std::string path = (fs::path(dir) / kFileName).string();
    bool readOnly = false;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, PrivateFolder::kFileMode);
    if (fd < 0 && CannotWrite(errno)) {
        // A folder that cannot be written: a lock on the file that is there still keeps a second game
        // out; without one, nothing can be written there by anyone, so nothing needs keeping out.
        readOnly = true;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && (errno == ENOENT || CannotWrite(errno))) return true;
    }
    if (fd < 0) {
        error = "cannot lock the data directory " + dir + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        char owner[32] = {};
        const ssize_t n = ::pread(fd, owner, sizeof owner - 1, 0);
        const std::vector<long> holders = Holders(fd);
        ::close(fd);
        if (why != EWOULDBLOCK) {
            error = "cannot lock the data directory " + dir + ": " + std::strerror(why);
            return false;
        }
        // The file names the last game that took the lock; it holds it now only if the kernel says so.
        // Anything else (a backup tool, a stale id of an earlier run) is named only as far as is known.
        const long written = n > 0 ? std::atol(owner) : 0;
        bool byGame = false;
        for (long pid : holders) byGame = byGame || (written > 0 && pid == written);
        if (byGame) {
            error = "the data directory " + dir + " is in use by another Tarnwick (process " + std::to_string(written) +
                    "); close it first, or give this one another --data-dir";
        } else if (!holders.empty()) {
            error = "the data directory " + dir + " is locked by another program" +
                    (holders.size() == 1 ? " (process " + std::to_string(holders[0]) + ")" : std::string()) +
                    " that holds " + path + "; close it first, or give this game another --data-dir";
        } else {
            // The kernel's list cannot be read: who holds it is not known.
            error = "the data directory " + dir + " is locked by another process that holds " + path +
                    "; close it first, or give this game another --data-dir";
        }
        return false;
    }
    if (!readOnly) {
        const std::string mine = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, mine.data(), mine.size(), 0) != static_cast<ssize_t>(mine.size())) {
            // The lock holds all the same; only the name of the holder is missing for a second process.
        }
        // The file of an earlier build may be readable by all.
        ::fchmod(fd, PrivateFolder::kFileMode);
    }
    fd_ = fd;
    return true;
}

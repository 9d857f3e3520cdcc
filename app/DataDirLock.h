#pragma once
// DataDirLock: one game process per data directory. The lock is an OS file lock (flock) on
// DIR/tarnwick.lock (0600), which also holds the owner's process id; the OS drops it when the process
// ends, however it ends, so a crash never leaves the directory locked. A second game is named by its
// process id only when the kernel's list of locks shows that process holding the lock; another program
// holding it is called that. In a folder that cannot be written the lock is taken on the file that is
// there (read only), and without one the folder is used unlocked: no game can write to it.

#include <string>

class DataDirLock {
public:
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock of `dir`, creating the folder (0700) when it is missing. False, with `error` naming
    // the directory (and the process that holds it, when that is known), when the lock cannot be had;
    // then nothing in the directory has been changed.
    bool Acquire(const std::string& dir, std::string& error);

    static constexpr const char* kFileName = "tarnwick.lock";

private:
    int fd_ = -1;
};

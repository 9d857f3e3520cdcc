#pragma once
// DataDirLock: one game process per data directory. The lock is an OS file lock (flock) on
// DIR/tarnwick.lock, which also holds the owner's process id; the OS drops it when the process ends,
// however it ends, so a crash never leaves the directory locked.

#include <string>

class DataDirLock {
public:
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock of `dir`, creating the folder when it is missing. False, with `error` naming the
    // directory (and the process that holds it, when it is another game), when the lock cannot be had;
    // then nothing in the directory has been changed.
    bool Acquire(const std::string& dir, std::string& error);

    static constexpr const char* kFileName = "tarnwick.lock";

private:
    int fd_ = -1;
};

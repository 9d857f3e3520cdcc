#pragma once
// FileWatch: waits for a folder's files to be written, on the kernel's notifications (inotify) instead of
// looking again and again: Next() blocks until something in the folder is created or written, or until
// the deadline.

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

class FileWatch {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    explicit FileWatch(const std::filesystem::path& folder) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE) < 0)
            throw std::runtime_error("cannot watch " + folder.string());
    }
    ~FileWatch() { close(fd_); }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // False once the deadline has passed with nothing written.
    bool Next(Deadline deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char events[4096];
        while (read(fd_, events, sizeof events) > 0) {
        }
        return true;
    }

    // Waits until `ready()` holds, looking after each write; false if the deadline comes first.
    template <class Ready>
    bool Until(Ready ready, Deadline deadline) {
        while (!ready())
            if (!Next(deadline)) return ready();
        return true;
    }

private:
    int fd_;
};

// A library preloaded into the game (LD_PRELOAD) by its process tests, to make the disk misbehave:
//   TARNWICK_SHIM_SYNC_COUNT=FILE      after every fsync/fdatasync, FILE holds the number made so far
//   TARNWICK_SHIM_EXIT_AFTER_SYNC=N    the process ends (_exit 86) right after its N-th sync returns, as if
//                                      the power went then: what was synced is on disk, nothing else runs
//   TARNWICK_SHIM_FULL_JOURNAL=1       writes to a "-wal" file fail with ENOSPC, as on a full disk
//   TARNWICK_SHIM_NO_LIBRARY=NAME      loading a shared library whose file name holds NAME fails, as on a
//                                      machine without it
//   TARNWICK_SHIM_FULL_DISK=DIR        every write to a file under DIR fails with ENOSPC (files can still
//                                      be made, as on a disk with inodes but no blocks left)
//   TARNWICK_SHIM_READ_ONLY=DIR        DIR and everything under it cannot be changed (EROFS): no file opened
//                                      for writing or made, no folder made, nothing renamed or removed, as
//                                      on a read-only disk or an immutable folder
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kExitCode = 86;

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

long EnvNumber(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::strtol(v, nullptr, 10) : 0;
}

void Synced() {
    static long count = 0;
    ++count;
    if (const char* file = std::getenv("TARNWICK_SHIM_SYNC_COUNT")) {
        char text[32];
        const int n = std::snprintf(text, sizeof text, "%ld\n", count);
        const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (::write(fd, text, static_cast<size_t>(n)) != n) {
            }
            ::close(fd);
        }
    }
    const long exitAfter = EnvNumber("TARNWICK_SHIM_EXIT_AFTER_SYNC");
    if (exitAfter > 0 && count >= exitAfter) _exit(kExitCode);
}

bool IsJournal(int fd) {
    if (std::getenv("TARNWICK_SHIM_FULL_JOURNAL") == nullptr) return false;
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n < 4) return false;
    target[n] = '\0';
    return std::strcmp(target + n - 4, "-wal") == 0;
}

ssize_t Full() {
    errno = ENOSPC;
    return -1;
}

// Whether `path` (absolute, or relative to the working folder) lies under the folder named by `variable`.
bool Under(const char* variable, const char* path) {
    const char* dir = std::getenv(variable);
    if (dir == nullptr || *dir == '\0' || path == nullptr) return false;
    char absolute[8192];
    if (path[0] != '/') {
        char here[4096];
        if (getcwd(here, sizeof here) == nullptr || std::strlen(here) + std::strlen(path) + 2 > sizeof absolute)
            return false;
        std::strcpy(absolute, here);
        std::strcat(absolute, "/");
        std::strcat(absolute, path);
        path = absolute;
    }
    const size_t n = std::strlen(dir);
    return std::strncmp(path, dir, n) == 0 && (path[n] == '\0' || path[n] == '/');
}

bool ReadOnly(const char* path) { return Under("TARNWICK_SHIM_READ_ONLY", path); }

bool Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

// Whether the open file `fd` lies under the full disk.
bool OnFullDisk(int fd) {
    if (std::getenv("TARNWICK_SHIM_FULL_DISK") == nullptr) return false;
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    return Under("TARNWICK_SHIM_FULL_DISK", target);
}

int Refused() {
    errno = EROFS;
    return -1;
}

}  // namespace

extern "C" {

int fsync(int fd) {
    static auto real = Next<int (*)(int)>("fsync");
    const int rc = real(fd);
    Synced();
    return rc;
}

int fdatasync(int fd) {
    static auto real = Next<int (*)(int)>("fdatasync");
    const int rc = real(fd);
    Synced();
    return rc;
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return IsJournal(fd) || OnFullDisk(fd) ? Full() : real(fd, buf, n, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t offset) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return IsJournal(fd) || OnFullDisk(fd) ? Full() : real(fd, buf, n, offset);
}

ssize_t write(int fd, const void* buf, size_t n) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return OnFullDisk(fd) ? Full() : real(fd, buf, n);
}

int ftruncate(int fd, off_t length) {
    static auto real = Next<int (*)(int, off_t)>("ftruncate");
    struct stat info {};
    if (OnFullDisk(fd) && fstat(fd, &info) == 0 && length > info.st_size) return static_cast<int>(Full());
    return real(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    static auto real = Next<int (*)(int, off64_t)>("ftruncate64");
    struct stat info {};
    if (OnFullDisk(fd) && fstat(fd, &info) == 0 && length > info.st_size) return static_cast<int>(Full());
    return real(fd, length);
}

int open(const char* path, int flags, ...) {
    static auto real = Next<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    if (Writes(flags) && ReadOnly(path)) return Refused();
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static auto real = Next<int (*)(const char*, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    if (Writes(flags) && ReadOnly(path)) return Refused();
    return real(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
    va_end(args);
    if (Writes(flags) && ReadOnly(path)) return Refused();
    return real(dirfd, path, flags, mode);
}

int mkdir(const char* path, mode_t mode) {
    static auto real = Next<int (*)(const char*, mode_t)>("mkdir");
    return ReadOnly(path) ? Refused() : real(path, mode);
}

int rename(const char* from, const char* to) {
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    return ReadOnly(from) || ReadOnly(to) ? Refused() : real(from, to);
}

int unlink(const char* path) {
    static auto real = Next<int (*)(const char*)>("unlink");
    return ReadOnly(path) ? Refused() : real(path);
}

int remove(const char* path) {
    static auto real = Next<int (*)(const char*)>("remove");
    return ReadOnly(path) ? Refused() : real(path);
}

int chmod(const char* path, mode_t mode) {
    static auto real = Next<int (*)(const char*, mode_t)>("chmod");
    return ReadOnly(path) ? Refused() : real(path, mode);
}

void* dlopen(const char* file, int flags) {
    static auto real = Next<void* (*)(const char*, int)>("dlopen");
    const char* missing = std::getenv("TARNWICK_SHIM_NO_LIBRARY");
    if (!file || !missing || !*missing || !std::strstr(file, missing)) return real(file, flags);
    // A path that is not there, so that dlerror tells what a machine without the library tells.
    char absent[4096];
    std::snprintf(absent, sizeof absent, "/nonexistent/%s", std::strrchr(file, '/') ? std::strrchr(file, '/') + 1 : file);
    return real(absent, flags);
}

}  // extern "C"

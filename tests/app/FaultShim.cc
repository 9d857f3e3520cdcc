// A library preloaded into the game (LD_PRELOAD) by its process tests, to make the disk misbehave:
//   TARNWICK_SHIM_SYNC_COUNT=FILE      after every fsync/fdatasync, FILE holds the number made so far
//   TARNWICK_SHIM_EXIT_AFTER_SYNC=N    the process ends (_exit 86) right after its N-th sync returns, as if
//                                      the power went then: what was synced is on disk, nothing else runs
//   TARNWICK_SHIM_FULL_JOURNAL=1       writes to a "-wal" file fail with ENOSPC, as on a full disk
//   TARNWICK_SHIM_NO_LIBRARY=NAME      loading a shared library whose file name holds NAME fails, as on a
//                                      machine without it
#include <dlfcn.h>
#include <fcntl.h>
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
    return IsJournal(fd) ? Full() : real(fd, buf, n, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t offset) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return IsJournal(fd) ? Full() : real(fd, buf, n, offset);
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

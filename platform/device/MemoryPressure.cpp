/*
 * Watches the kernel for memory shortage and passes it on to registered listeners on the engine's
 * own frame. WatchSystem tries a pressure-stall trigger first and the cgroup's event counters
 * second, keeps the descriptor that worked, and adds a system that polls it every frame. Poll and
 * outside callers meet in RaiseLowMemory, which counts the notification and runs the listeners.
 * The remaining functions query or trim the C allocator and use no object state.
 */
#include "platform/device/MemoryPressure.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"

namespace {

// The sum of the counters of memory.events that mean the group ran short: high, max, oom.
long long ShortageCount(int fd) {
    char buffer[512];
    // The same descriptor is read again at each check, so it has to go back to the start first. A
    // failed or empty read gives -1, which no real sum can be.
    if (lseek(fd, 0, SEEK_SET) < 0) return -1;
    ssize_t n = read(fd, buffer, sizeof(buffer) - 1);
    if (n <= 0) return -1;
    buffer[n] = 0;
    std::istringstream in(buffer);
    std::string key;
    long long value = 0, total = 0;
    // Keys are compared whole, so "high 3 max 1 oom 2 oom_kill 2" gives 6: the oom_kill line is
    // not added on top of oom.
    while (in >> key >> value)
        if (key == "high" || key == "max" || key == "oom") total += value;
    return total;
}

// The unified cgroup of this process, as a folder under /sys/fs/cgroup.
std::string CgroupFolder() {
    std::ifstream in("/proc/self/cgroup");
    std::string line;
    // The unified hierarchy has the line that starts with "0::"; "0::/game" becomes
    // "/sys/fs/cgroup/game".
    while (std::getline(in, line))
        if (line.rfind("0::", 0) == 0) return "/sys/fs/cgroup" + line.substr(3);
    return "";
}

}  // namespace

MemoryPressure::MemoryPressure(Engine& engine) : engine_(engine) {}

MemoryPressure::~MemoryPressure() {
    if (fd_ >= 0) close(fd_);
}

Registration MemoryPressure::AddLowMemoryListener(std::function<void()> listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return Registration(lifetime_, [this, id] { Remove(id); });
}

void MemoryPressure::Remove(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void MemoryPressure::RaiseLowMemory() {
    ++notifications_;
    // A listener may register or unregister others while it runs.
    std::vector<Entry> now = listeners_;
    // Walking a copy keeps the running function alive even if it unregisters itself. The lookup by
    // id skips a listener that an earlier one removed, and one added during the round first runs
    // at the next notification.
    for (const Entry& e : now)
        if (std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& l) { return l.id == e.id; }))
            e.run();
}

std::string MemoryPressure::WatchSystem() {
    if (fd_ >= 0) return source_;
    // Stalled for 150 ms within a 2 s window (a window unprivileged processes may ask for too).
    int fd = open("/proc/pressure/memory", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        // Both numbers are microseconds. The trigger lives as long as the descriptor it was
        // written to, so the descriptor stays open until the destructor.
        const char trigger[] = "some 150000 2000000";
        if (write(fd, trigger, sizeof(trigger)) == static_cast<ssize_t>(sizeof(trigger))) {
            fd_ = fd;
            source_ = "psi";
        } else {
            close(fd);
        }
    }
    if (fd_ < 0) {
        std::string folder = CgroupFolder();
        if (!folder.empty()) {
            fd = open((folder + "/memory.events").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                long long count = ShortageCount(fd);
                if (count >= 0) {
                    fd_ = fd;
                    // The current sum is the baseline, so shortages from before the watch began
                    // are not reported.
                    cgroupCount_ = count;
                    source_ = "cgroup";
                } else {
                    close(fd);
                }
            }
        }
    }
    if (fd_ >= 0) system_ = engine_.AddSystem(SystemPhase::Tweens, [this] { Poll(); });
    return source_;
}

void MemoryPressure::Poll() {
    pollfd p{fd_, POLLPRI, 0};
    // A timeout of 0 returns at once, so the frame is never held up.
    if (poll(&p, 1, 0) <= 0) return;
    if (source_ == "psi") {
        if (p.revents & POLLERR) {  // the trigger is gone: stop listening
            system_.Reset();
            return;
        }
        if (p.revents & POLLPRI) RaiseLowMemory();
        return;
    }
    long long count = ShortageCount(fd_);
    // Several events between two checks raise one notification: a rise from 4 to 7 counts once. A
    // failed read gives -1 and is passed over, since the baseline is never negative.
    if (count > cgroupCount_) {
        cgroupCount_ = count;
        RaiseLowMemory();
    }
}

void MemoryPressure::ReleaseFreeMemory() { malloc_trim(0); }

// Blocks that the allocator mapped separately are not part of uordblks, so hblkhd is added.
// ReservedBytes adds it too, and the difference between the two is the free memory held in the
// arenas.
size_t MemoryPressure::AllocatedBytes() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

size_t MemoryPressure::ReservedBytes() {
    struct mallinfo2 info = mallinfo2();
    return info.arena + info.hblkhd;
}

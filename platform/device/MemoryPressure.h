#pragma once
// MemoryPressure: the operating system's low-memory notification and the process's memory counters,
// per engine (MemoryPressure::current()).
//
//   AddLowMemoryListener(f)  f runs on the main thread each time low memory is reported; the returned
//                            handle unregisters it when it goes
//   RaiseLowMemory()         reports low memory now (the automation command `low-memory`, tests)
//   WatchSystem()            listens to the kernel: a pressure-stall trigger on /proc/pressure/memory
//                            (memory stalled for 150 ms within a second), else the cgroup's
//                            memory.events (its high, max and oom counters rising). Checked once per
//                            frame without blocking; returns the source ("psi", "cgroup") or "" when the
//                            machine offers neither, and the game then runs without it, quietly.
//   ReleaseFreeMemory()      hands the allocator's free pages back to the system (malloc_trim)
//   AllocatedBytes()         bytes in use by the allocator; ReservedBytes(): bytes it holds from the system

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Registration.h"

class Engine;

class MemoryPressure : public EngineService<MemoryPressure> {
public:
    explicit MemoryPressure(Engine& engine);
    ~MemoryPressure();
    MemoryPressure(const MemoryPressure&) = delete;
    MemoryPressure& operator=(const MemoryPressure&) = delete;

    Registration AddLowMemoryListener(std::function<void()> listener);
    void RaiseLowMemory();
    std::string WatchSystem();
    const std::string& source() const { return source_; }
    int notifications() const { return notifications_; }

    static void ReleaseFreeMemory();
    static size_t AllocatedBytes();
    static size_t ReservedBytes();

private:
    void Poll();
    void Remove(int id);

    Engine& engine_;
    struct Entry {
        int id;
        std::function<void()> run;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int fd_ = -1;
    Registration system_;
    std::string source_;
    std::string cgroupEvents_;
    long long cgroupCount_ = 0;
    int notifications_ = 0;
    Registration::Lifetime lifetime_ = Registration::NewLifetime();
};

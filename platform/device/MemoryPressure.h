#pragma once
// MemoryPressure: the operating system's low-memory notification and the process's memory counters,
// per engine (engine.Service<MemoryPressure>()).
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

class Engine;

class MemoryPressure {
public:
    explicit MemoryPressure(Engine& engine);
    ~MemoryPressure();
    MemoryPressure(const MemoryPressure&) = delete;
    MemoryPressure& operator=(const MemoryPressure&) = delete;

    class Listener {
    public:
        Listener() = default;
        Listener(Listener&& other) noexcept { *this = std::move(other); }
        Listener& operator=(Listener&& other) noexcept;
        ~Listener();
        explicit operator bool() const { return owner_ != nullptr; }

    private:
        friend class MemoryPressure;
        std::weak_ptr<int> alive_;  // expired once the service is gone
        MemoryPressure* owner_ = nullptr;
        int id_ = 0;
    };

    [[nodiscard]] Listener AddLowMemoryListener(std::function<void()> listener);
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
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int nextId_ = 1;
    int fd_ = -1;
    int system_ = 0;
    std::string source_;
    std::string cgroupEvents_;
    long long cgroupCount_ = 0;
    int notifications_ = 0;
};

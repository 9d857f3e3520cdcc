#pragma once
// DeviceClock: the device's local wall-clock time, which the player can set as they like. Game code reads
// it through DeviceClock::current(); that is the system's clock unless a test or a script installs
// another one (ManualDeviceClock), so nothing that depends on the date needs a real day to pass.
//
// Times are whole seconds of local time. Their text form is "yyyy-MM-dd HH:mm:ss" (2026-12-24 10:00:00);
// Parse takes exactly that pattern and a real calendar date, nothing else.

#include <chrono>
#include <optional>
#include <string>

class DeviceClock {
public:
    using LocalTime = std::chrono::local_seconds;

    virtual ~DeviceClock() = default;
    virtual LocalTime Now() const = 0;

    // The clock of the running process: the system's local time unless another clock was installed.
    static DeviceClock& current();
    // Installs `clock` (not owned); nullptr goes back to the system's clock.
    static void SetCurrent(DeviceClock* clock);

    static std::string Format(LocalTime time);
    static std::optional<LocalTime> Parse(const std::string& text);
};

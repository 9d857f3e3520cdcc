#pragma once
// ManualDeviceClock: a device clock that tests and scripts set and move. It stands still between Set and
// Advance unless it is given a running source (seconds that keep counting, such as the engine's real
// time); then it runs on from the set time with that source, so a count-down on screen keeps moving.
//
//   ManualDeviceClock clock;
//   clock.Set(*DeviceClock::Parse("2026-12-24 10:00:00"));
//   DeviceClock::SetCurrent(&clock);
//   clock.Advance(std::chrono::hours(25));

#include <functional>

#include "platform/device/DeviceClock.h"

class ManualDeviceClock final : public DeviceClock {
public:
    // Starts at `start`; `running` (optional) gives seconds that keep counting.
    explicit ManualDeviceClock(LocalTime start = {}, std::function<double()> running = {});

    LocalTime Now() const override;
    void Set(LocalTime time);
    // Moves the clock by `amount`, back when it is negative.
    void Advance(std::chrono::seconds amount);

private:
    LocalTime setTime_;
    std::function<double()> running_;
    double runningAtSet_ = 0;
};

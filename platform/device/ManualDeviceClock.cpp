/*
 * Reports the set time plus the whole seconds its running source, if there is one, has counted
 * since the last Set.
 */
#include "platform/device/ManualDeviceClock.h"

#include <cmath>

ManualDeviceClock::ManualDeviceClock(LocalTime start, std::function<double()> running) : running_(std::move(running)) {
    Set(start);
}

DeviceClock::LocalTime ManualDeviceClock::Now() const {
    if (!running_) return setTime_;
    const double elapsed = std::floor(running_() - runningAtSet_);
    return setTime_ + std::chrono::seconds(static_cast<long long>(elapsed));
}

void ManualDeviceClock::Set(LocalTime time) {
    setTime_ = time;
    runningAtSet_ = running_ ? running_() : 0;
}

// Restarts the count through Set, dropping any part second: 3.7 s after a Set, advancing by 10
// gives 13 s.
void ManualDeviceClock::Advance(std::chrono::seconds amount) { Set(Now() + amount); }

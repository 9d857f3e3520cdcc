/*
 * Plays a pulse on the device and logs it, felt or not.
 */
#include "platform/haptics/Haptics.h"

#include "platform/engine/Engine.h"

void Haptics::Fire(HapticFeedback type) {
    if (!active) return;
    const HapticPulse pulse = PulseOf(type);
    const bool felt = device_ && device_->Rumble(pulse.strength, pulse.milliseconds);
    ++count_;
    fired_.push_back({type, pulse, engine_.realtimeSinceStartup(), felt});
    // The 65th pulse pushes out the oldest, while count_ keeps counting.
    if (fired_.size() > Capacity) fired_.pop_front();
}

std::optional<Haptics::Fired> Haptics::last() const {
    if (fired_.empty()) return std::nullopt;
    return fired_.back();
}

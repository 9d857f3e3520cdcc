#pragma once
// Haptics: the haptics library of one engine (Haptics::current()). Fire sends the pulse of a
// feedback type to the device, if one is set and connected, and records it; while the global switch
// `active` is off nothing is felt and nothing is recorded. The record (the last Capacity pulses, with
// the engine's real time) is what tests and scripts read, with or without a device.

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/engine/EngineService.h"
#include "platform/haptics/HapticDevice.h"
#include "platform/haptics/HapticFeedback.h"

class Engine;

class Haptics : public EngineService<Haptics> {
public:
    static constexpr size_t Capacity = 64;

    struct Fired {
        HapticFeedback type;
        HapticPulse pulse;
        double time = 0;    // engine real time
        bool felt = false;  // a device took it
    };

    explicit Haptics(Engine& engine) : engine_(engine) {}

    // The library's global switch: while false no pulse is felt.
    bool active = true;

    // Not owned; it must outlive this service or be reset first.
    void SetDevice(HapticDevice* device) { device_ = device; }

    void Fire(HapticFeedback type);

    const std::deque<Fired>& fired() const { return fired_; }
    std::optional<Fired> last() const;
    // Every pulse recorded since the start, also those no longer kept.
    long count() const { return count_; }

private:
    Engine& engine_;
    HapticDevice* device_ = nullptr;
    std::deque<Fired> fired_;
    long count_ = 0;
};

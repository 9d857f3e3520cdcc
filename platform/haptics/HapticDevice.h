#pragma once
// HapticDevice: a motor that can be felt (SdlRumble: a connected controller's rumble).

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    // Runs the motor at `strength` (0..1) for `milliseconds`; false when no device is there to feel it.
    virtual bool Rumble(float strength, int milliseconds) = 0;
};

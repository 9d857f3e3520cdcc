#pragma once
// SdlRumble: haptic pulses on SDL2's haptic interface, as the rumble of the first connected controller
// that has one. A controller plugged in later is picked up by the next pulse; one that is pulled out
// is let go. Without any, pulses are not felt (Haptics still records them).

#include <SDL_haptic.h>

#include "platform/haptics/HapticDevice.h"

class SdlRumble final : public HapticDevice {
public:
    SdlRumble();
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    bool Rumble(float strength, int milliseconds) override;
    // Whether a rumble device is open now.
    bool connected() const { return haptic_ != nullptr; }

private:
    bool Open();
    void Close();
    bool started_ = false;
    SDL_Haptic* haptic_ = nullptr;
};

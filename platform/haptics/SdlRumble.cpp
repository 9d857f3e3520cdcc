/*
 * Plays pulses on the first SDL haptic device that can rumble, opened on demand by Rumble. haptic_
 * is non-null exactly while such a device is held open.
 */
#include "platform/haptics/SdlRumble.h"

#include <SDL.h>

#include <algorithm>

SdlRumble::SdlRumble() { started_ = SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK) == 0; }

SdlRumble::~SdlRumble() {
    // The device has to be closed before its subsystem shuts down.
    Close();
    if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK);
}

bool SdlRumble::Open() {
    if (!started_) return false;
    const int count = SDL_NumHaptics();
    for (int i = 0; i < count && !haptic_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
        } else {
            // Opened but unable to rumble: haptic_ does not take it, so it is closed here.
            SDL_HapticClose(haptic);
        }
    }
    return haptic_ != nullptr;
}

void SdlRumble::Close() {
    if (haptic_) SDL_HapticClose(haptic_);
    haptic_ = nullptr;
}

bool SdlRumble::Rumble(float strength, int milliseconds) {
    if (!haptic_ && !Open()) return false;
    // A failed play loses this pulse; reopening waits for the next call.
    if (SDL_HapticRumblePlay(haptic_, std::clamp(strength, 0.0f, 1.0f), static_cast<Uint32>(milliseconds)) == 0)
        return true;
    // The controller is gone: let it go, and take the next one that shows up.
    Close();
    return false;
}

#pragma once
// FeedbackState: what scripts read of the sound, the haptics and their switches.
//
//   music          the music track playing ("menu_dawn"), or "none"
//   music-set      the set it belongs to, "Menu" or "Gameplay", or "none"
//   last-sound     the last sound effect started (the clip's name), or "none"
//   last-haptic    the feedback type of the last pulse fired while vibration was on, or "none"
//   haptic-count   how many pulses have been fired while vibration was on
//   sound-on, music-on, vibration-on    the settings panel's three switches, "true" or "false"

#include <optional>
#include <string>

class Engine;

class FeedbackState {
public:
    // The value of a feedback name; nullopt when `name` is not one. `error` is set when it is one that
    // cannot be read now (no audio manager yet).
    static std::optional<std::string> Read(Engine& engine, const std::string& name, std::string& error, bool& known);
};

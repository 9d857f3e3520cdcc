/*
 * Two constexpr switches over the same enum give each feedback type its motor pulse and its
 * printable name. A new type needs a case in both, or it ends up with an empty pulse and an empty
 * name.
 */
#pragma once
// The feedback types of the haptics library, and the pulse each one is: its strength (0..1 of the
// motor) and its length. Every type feels different from the others.

#include <string_view>

enum class HapticFeedback { Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, SoftImpact };

struct HapticPulse {
    float strength = 0;
    int milliseconds = 0;
};

// Without a default case, a compiler that warns about unhandled enumerators can point at the
// missing one.
constexpr HapticPulse PulseOf(HapticFeedback type) {
    switch (type) {
        case HapticFeedback::Success:
            return {0.6f, 90};
        case HapticFeedback::Warning:
            return {0.75f, 120};
        case HapticFeedback::Failure:
            return {0.95f, 160};
        case HapticFeedback::LightImpact:
            return {0.25f, 20};
        case HapticFeedback::MediumImpact:
            return {0.5f, 35};
        case HapticFeedback::HeavyImpact:
            return {0.85f, 50};
        case HapticFeedback::SoftImpact:
            return {0.35f, 28};
    }
    // Reached by a value outside the enumerators, such as a cast integer: strength 0 for 0
    // milliseconds.
    return {};
}

// The views point at string literals, so they may be kept for the whole run.
constexpr std::string_view HapticFeedbackName(HapticFeedback type) {
    switch (type) {
        case HapticFeedback::Success:
            return "Success";
        case HapticFeedback::Warning:
            return "Warning";
        case HapticFeedback::Failure:
            return "Failure";
        case HapticFeedback::LightImpact:
            return "LightImpact";
        case HapticFeedback::MediumImpact:
            return "MediumImpact";
        case HapticFeedback::HeavyImpact:
            return "HeavyImpact";
        case HapticFeedback::SoftImpact:
            return "SoftImpact";
    }
    return "";
}

#pragma once
// PluginsInUse: the outside SDK plug-ins the start-up sequence starts, in their enumeration order.

#include <cstdint>

enum class PluginsInUse : int32_t { Max = 0, Admob = 1, GA = 2, Adjust = 3, Firebase = 4, GDPR = 5 };

inline const char* ToString(PluginsInUse p) {
    switch (p) {
        case PluginsInUse::Max: return "Max";
        case PluginsInUse::Admob: return "Admob";
        case PluginsInUse::GA: return "GA";
        case PluginsInUse::Adjust: return "Adjust";
        case PluginsInUse::Firebase: return "Firebase";
        case PluginsInUse::GDPR: return "GDPR";
    }
    return "Unknown";
}

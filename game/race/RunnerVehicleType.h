#pragma once
// RunnerVehicleType: the hero forms. The values are stored in authored assets and compared by value, so
// they are fixed; the gaps between them hold no form.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class RunnerVehicleType : int32_t {
    _Miles = -1,
    Spiderman = 0,
    Flash = 1,
    Aquaman = 2,
    Shazam = 3,
    Batman = 4,
    Thing = 9,
    BlackPanther = 11,
    Snowman = 12,
    Thanos = 13,
    Antman = 17,
};

// Every form, in value order.
inline constexpr std::array<RunnerVehicleType, 11> AllRunnerVehicleTypes = {
    RunnerVehicleType::_Miles,  RunnerVehicleType::Spiderman,    RunnerVehicleType::Flash,
    RunnerVehicleType::Aquaman, RunnerVehicleType::Shazam,       RunnerVehicleType::Batman,
    RunnerVehicleType::Thing,   RunnerVehicleType::BlackPanther, RunnerVehicleType::Snowman,
    RunnerVehicleType::Thanos,  RunnerVehicleType::Antman,
};

// The form's name as content files spell it; "" for a value that is no form.
constexpr std::string_view RunnerVehicleTypeName(RunnerVehicleType type) {
    switch (type) {
        case RunnerVehicleType::_Miles:
            return "_Miles";
        case RunnerVehicleType::Spiderman:
            return "Spiderman";
        case RunnerVehicleType::Flash:
            return "Flash";
        case RunnerVehicleType::Aquaman:
            return "Aquaman";
        case RunnerVehicleType::Shazam:
            return "Shazam";
        case RunnerVehicleType::Batman:
            return "Batman";
        case RunnerVehicleType::Thing:
            return "Thing";
        case RunnerVehicleType::BlackPanther:
            return "BlackPanther";
        case RunnerVehicleType::Snowman:
            return "Snowman";
        case RunnerVehicleType::Thanos:
            return "Thanos";
        case RunnerVehicleType::Antman:
            return "Antman";
    }
    return "";
}

// The form of that exact (case-sensitive) name; empty for any other text.
constexpr std::optional<RunnerVehicleType> RunnerVehicleTypeFromName(std::string_view name) {
    for (RunnerVehicleType type : AllRunnerVehicleTypes)
        if (RunnerVehicleTypeName(type) == name) return type;
    return std::nullopt;
}

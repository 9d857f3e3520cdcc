#pragma once
// RunnerGroundType: the ground kinds of a track. The values are fixed (they are stored and compared by
// value) and the gaps hold no kind. Each name is also the exact tag of the track patches of that kind;
// the finish line carries FinishTag and counts as Road, and so does any other tag.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class RunnerGroundType : int32_t {
    Road = 0,
    Water = 1,
    RockClimbWall = 3,
    Sand = 6,
    UpwardsSlope = 8,
    BridgeTree = 15,
    WoodBlocksToBreak = 16,
    HeliBridge = 18,
    Snow = 23,
    LogToGoUnder = 24,
    DownwardsSlope = 25,
};

// Every ground kind, in value order.
inline constexpr std::array<RunnerGroundType, 11> AllRunnerGroundTypes = {
    RunnerGroundType::Road,
    RunnerGroundType::Water,
    RunnerGroundType::RockClimbWall,
    RunnerGroundType::Sand,
    RunnerGroundType::UpwardsSlope,
    RunnerGroundType::BridgeTree,
    RunnerGroundType::WoodBlocksToBreak,
    RunnerGroundType::HeliBridge,
    RunnerGroundType::Snow,
    RunnerGroundType::LogToGoUnder,
    RunnerGroundType::DownwardsSlope,
};

// The tag of the finish line.
inline constexpr std::string_view FinishTag = "Finish";

// The kind's name, which is also its patch tag; "" for a value that is no kind.
constexpr std::string_view RunnerGroundTypeName(RunnerGroundType type) {
    switch (type) {
        case RunnerGroundType::Road:
            return "Road";
        case RunnerGroundType::Water:
            return "Water";
        case RunnerGroundType::RockClimbWall:
            return "RockClimbWall";
        case RunnerGroundType::Sand:
            return "Sand";
        case RunnerGroundType::UpwardsSlope:
            return "UpwardsSlope";
        case RunnerGroundType::BridgeTree:
            return "BridgeTree";
        case RunnerGroundType::WoodBlocksToBreak:
            return "WoodBlocksToBreak";
        case RunnerGroundType::HeliBridge:
            return "HeliBridge";
        case RunnerGroundType::Snow:
            return "Snow";
        case RunnerGroundType::LogToGoUnder:
            return "LogToGoUnder";
        case RunnerGroundType::DownwardsSlope:
            return "DownwardsSlope";
    }
    return "";
}

// The kind of that exact (case-sensitive) name; empty for any other text. Content files use this, so a
// misspelt kind is an error there.
constexpr std::optional<RunnerGroundType> RunnerGroundTypeFromName(std::string_view name) {
    for (RunnerGroundType type : AllRunnerGroundTypes)
        if (RunnerGroundTypeName(type) == name) return type;
    return std::nullopt;
}

// The kind a patch tag stands for on the track: the kind of that exact name, Road for anything else
// ("Finish", "Untagged", a misspelling).
constexpr RunnerGroundType RunnerGroundTypeFromTag(std::string_view tag) {
    return RunnerGroundTypeFromName(tag).value_or(RunnerGroundType::Road);
}

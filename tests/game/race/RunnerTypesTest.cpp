/*
 * Pins the numbers and names of the vehicle and ground enums, and the lookups built on them.
 * Tables written out by hand are checked from name to value and back, then tags, speeds and the
 * vehicle's ground lists are tried with known and unknown input. The cases need no engine and
 * share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/race/RunnerGroundType.h"
#include "game/race/RunnerMoveSpeedInfo.h"
#include "game/race/RunnerVehicleDataScriptable.h"
#include "game/race/RunnerVehicleType.h"

namespace {

TEST(RunnerVehicleTypeTest, ValuesAndNamesAreTheStoredOnes) {
    // Written as literals and not taken from the enum, so renumbering or renaming an enumerator
    // fails here. The values have gaps, 4 being followed by 9, and cannot serve as array
    // positions.
    const struct {
        const char* name;
        int32_t value;
    } table[] = {{"_Miles", -1}, {"Spiderman", 0},     {"Flash", 1},    {"Aquaman", 2}, {"Shazam", 3}, {"Batman", 4},
                 {"Thing", 9},   {"BlackPanther", 11}, {"Snowman", 12}, {"Thanos", 13}, {"Antman", 17}};
    // Without this check, a type added to AllRunnerVehicleTypes but not to the table would go
    // untested.
    ASSERT_EQ(std::size(table), AllRunnerVehicleTypes.size());
    for (const auto& row : table) {
        auto type = RunnerVehicleTypeFromName(row.name);
        // Must stop the test on failure, since the next line dereferences the result.
        ASSERT_TRUE(type) << row.name;
        EXPECT_EQ(static_cast<int32_t>(*type), row.value) << row.name;
        EXPECT_EQ(RunnerVehicleTypeName(*type), row.name);
    }
    // The lookup is exact: a missing underscore, another case or an empty string finds nothing,
    // and no default is put in its place.
    for (const char* wrong : {"miles", "Miles", "spiderman", "", "Hulk"})
        EXPECT_FALSE(RunnerVehicleTypeFromName(wrong)) << wrong;
    // 5 falls in the gap between 4 and 9. Such a value gives an empty name.
    EXPECT_EQ(RunnerVehicleTypeName(static_cast<RunnerVehicleType>(5)), "");
}

TEST(RunnerGroundTypeTest, ValuesAndNamesAreTheStoredOnes) {
    const struct {
        const char* name;
        int32_t value;
    } table[] = {{"Road", 0},         {"Water", 1},         {"RockClimbWall", 3},      {"Sand", 6},
                 {"UpwardsSlope", 8}, {"BridgeTree", 15},   {"WoodBlocksToBreak", 16}, {"HeliBridge", 18},
                 {"Snow", 23},        {"LogToGoUnder", 24}, {"DownwardsSlope", 25}};
    ASSERT_EQ(std::size(table), AllRunnerGroundTypes.size());
    for (const auto& row : table) {
        auto ground = RunnerGroundTypeFromName(row.name);
        ASSERT_TRUE(ground) << row.name;
        EXPECT_EQ(static_cast<int32_t>(*ground), row.value) << row.name;
        EXPECT_EQ(RunnerGroundTypeName(*ground), row.name);
    }
}

TEST(RunnerGroundTypeTest, PatchTagsMatchExactlyAndAnythingElseIsRoad) {
    // Unlike the lookup by name, this one has no failure result: whatever does not match becomes
    // Road. "Finish" is among these, which is why an AI brain is told Road at the finish line.
    const struct {
        const char* tag;
        RunnerGroundType ground;
    } table[] = {
        {"Water", RunnerGroundType::Water},
        {"WoodBlocksToBreak", RunnerGroundType::WoodBlocksToBreak},
        {"DownwardsSlope", RunnerGroundType::DownwardsSlope},
        {"water", RunnerGroundType::Road},           // case matters
        {"RockClimbWall ", RunnerGroundType::Road},  // so does a stray space
        {"Sandd", RunnerGroundType::Road},
        {"Finish", RunnerGroundType::Road},
        {"Untagged", RunnerGroundType::Road},
        {"", RunnerGroundType::Road},
    };
    for (const auto& row : table) EXPECT_EQ(RunnerGroundTypeFromTag(row.tag), row.ground) << '"' << row.tag << '"';
}

TEST(RunnerMoveSpeedInfoTest, ForwardSpeedReadsTheGroundsFieldHeliBridgeAndUnknownValuesReadRoad) {
    // Every field gets its own number, so reading the wrong one shows in the result. 11 and 12 are
    // expected nowhere: neither HeliBridge nor Glider is a forward speed by ground.
    RunnerMoveSpeedInfo s;
    s.Road = 1, s.UpwardsSlope = 2, s.DownwardsSlope = 3, s.Water = 4, s.Sand = 5, s.Snow = 6, s.BridgeTree = 7;
    s.RockClimbWall = 8, s.LogToGoUnder = 9, s.WoodBlocksToBreak = 10, s.HeliBridge = 11, s.Glider = 12;
    // The last four rows try values with no enumerator, two in gaps (2 and 9) and two outside the
    // range (-1 and 100). All must read Road's 1.
    const struct {
        RunnerGroundType ground;
        float speed;
    } table[] = {
        {RunnerGroundType::Road, 1},
        {RunnerGroundType::UpwardsSlope, 2},
        {RunnerGroundType::DownwardsSlope, 3},
        {RunnerGroundType::Water, 4},
        {RunnerGroundType::Sand, 5},
        {RunnerGroundType::Snow, 6},
        {RunnerGroundType::BridgeTree, 7},
        {RunnerGroundType::RockClimbWall, 8},
        {RunnerGroundType::LogToGoUnder, 9},
        {RunnerGroundType::WoodBlocksToBreak, 10},
        {RunnerGroundType::HeliBridge, 1},  // never the flyer's upward speed
        {static_cast<RunnerGroundType>(2), 1},
        {static_cast<RunnerGroundType>(9), 1},
        {static_cast<RunnerGroundType>(-1), 1},
        {static_cast<RunnerGroundType>(100), 1},
    };
    for (const auto& row : table)
        EXPECT_EQ(s.ForwardSpeed(row.ground), row.speed) << "ground value " << static_cast<int>(row.ground);
}

TEST(RunnerVehicleDataScriptableTest, BestForAndCanCross) {
    RunnerVehicleDataScriptable fresh;
    // Zero is Spiderman's value, so data with no type set counts as that form.
    EXPECT_EQ(static_cast<int>(fresh.TypeIs), 0);
    for (RunnerGroundType ground : AllRunnerGroundTypes) {
        EXPECT_FALSE(fresh.IsBestFor(ground)) << "an empty list is best nowhere";
        EXPECT_TRUE(fresh.CanCross(ground)) << "an empty list crosses everything";
    }
    RunnerVehicleDataScriptable climber;
    // The two lists are independent and have opposite defaults: BestFor names the grounds that
    // qualify, canNotPass the ones that are barred. Sand is in neither, so it can still be
    // crossed.
    climber.BestFor = {RunnerGroundType::RockClimbWall, RunnerGroundType::Road};
    climber.canNotPass = {RunnerGroundType::Water};
    EXPECT_TRUE(climber.IsBestFor(RunnerGroundType::Road));
    EXPECT_TRUE(climber.IsBestFor(RunnerGroundType::RockClimbWall));
    EXPECT_FALSE(climber.IsBestFor(RunnerGroundType::Water));
    EXPECT_FALSE(climber.CanCross(RunnerGroundType::Water));
    EXPECT_TRUE(climber.CanCross(RunnerGroundType::Sand));
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "scenes/ContentLoader.h"
#include "scenes/LevelSimulation.h"

namespace {

using Policy = RaceSimulator::PlayerPolicy;

// A level that asks for every kind of choice: a wall to climb, water to swim, a barrier to break, with
// an enemy and a key on the way.
const char* const kTrack = R"({
  "name": "Race test",
  "patches": [
    { "ground": "Road", "length": 8 },
    { "ground": "RockClimbWall", "length": 1.5, "height": 2 },
    { "ground": "Road", "length": 6 },
    { "ground": "Water", "length": 9, "depth": 0.6 },
    { "ground": "Road", "length": 4 },
    { "ground": "WoodBlocksToBreak", "length": 2 },
    { "ground": "Road", "length": 8 }
  ],
  "props": [ { "prop": "enemy", "z": 5 }, { "prop": "key", "z": 22 } ]
})";

class LevelSimulationTest : public ::testing::Test {
protected:
    RaceSimulator::Result Play(Policy policy) {
        LevelSimulation::Options options;
        options.level = 5;
        options.difficulty = AiLevel::hard;
        options.startingCash = 100;
        options.race.policy = policy;
        options.race.stuckAfter = 6;
        return LevelSimulation::Run(forms, mission, track, options);
    }

    ContentLoader::Forms forms = ContentLoader::LoadForms(ContentLoader::ContentDirectory() / "forms.json");
    TrackDefinition track = ContentLoader::ParseTrack(kTrack, "race-test.json");
    MissionDataScriptable mission{{RunnerVehicleType::Flash, RunnerVehicleType::Spiderman, RunnerVehicleType::Aquaman,
                                   RunnerVehicleType::Thing}};
};

std::string Describe(const RaceSimulator::Result& r) {
    std::string out;
    for (const auto& racer : r.racers)
        out += racer.name + (racer.finished ? " finished " + std::to_string(racer.order) + " at " +
                                                  std::to_string(racer.finishTime)
                                            : racer.stuck ? " stuck at z " + std::to_string(racer.z)
                                                          : " still going at z " + std::to_string(racer.z)) +
               "\n";
    return out;
}

TEST_F(LevelSimulationTest, TheOracleBeatsThreeHardAiRacersAndIsPaidForFirstPlace) {
    const RaceSimulator::Result r = Play(Policy::Oracle);
    ASSERT_EQ(r.racers.size(), 4u);
    EXPECT_TRUE(r.PlayerWon()) << Describe(r);
    for (const auto& racer : r.racers) EXPECT_TRUE(racer.finished) << Describe(r);
    EXPECT_EQ(r.totalEarning, 500);
    EXPECT_EQ(r.cashPaid, 500);
}

TEST_F(LevelSimulationTest, ThePlayerWhoNeverSwitchesLosesAndIsPaidForItsPlaceIfAny) {
    const RaceSimulator::Result r = Play(Policy::NeverSwitch);
    EXPECT_FALSE(r.PlayerWon()) << Describe(r);
    EXPECT_TRUE(r.player().stuck || r.playerPosition > 1) << Describe(r);
    if (r.player().finished) {
        EXPECT_EQ(r.totalEarning, r.playerPosition <= 3 ? 600 - 100 * r.playerPosition : 500);
        EXPECT_EQ(r.cashPaid, r.totalEarning);
    } else {
        EXPECT_EQ(r.cashPaid, 0);
    }
    for (size_t i = 1; i < r.racers.size(); ++i) EXPECT_TRUE(r.racers[i].finished) << Describe(r);
}

}  // namespace

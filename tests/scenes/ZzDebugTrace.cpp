#include <gtest/gtest.h>
#include <cstdio>
#include "scenes/ContentLoader.h"
#include "scenes/LevelSimulation.h"
const char* const kTraceTrack = R"({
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
TEST(ZzDebug, Policies) {
    auto forms = ContentLoader::LoadForms(ContentLoader::ContentDirectory() / "forms.json");
    auto track = ContentLoader::ParseTrack(kTraceTrack, "t.json");
    MissionDataScriptable mission{{RunnerVehicleType::Flash, RunnerVehicleType::Spiderman, RunnerVehicleType::Aquaman, RunnerVehicleType::Thing}};
    for (auto p : {RaceSimulator::PlayerPolicy::Oracle, RaceSimulator::PlayerPolicy::NeverSwitch, RaceSimulator::PlayerPolicy::Random}) {
      for (auto d : {AiLevel::easy, AiLevel::medium, AiLevel::hard}) {
        LevelSimulation::Options o; o.level = 5; o.difficulty = d; o.race.policy = p;
        auto r = LevelSimulation::Run(forms, mission, track, o);
        std::printf("%s diff %d: pos %d earn %d paid %d switches %d dur %.2f timedOut %d\n", RaceSimulator::PolicyName(p), (int)d, r.playerPosition, r.totalEarning, r.cashPaid, r.playerSwitches, r.duration, r.timedOut);
        for (auto& x : r.racers) std::printf("   %s fin %d stuck %d order %d t %.2f z %.2f\n", x.name.c_str(), x.finished, x.stuck, x.order, x.finishTime, x.z);
      }
    }
}

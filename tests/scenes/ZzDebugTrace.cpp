/*
 * Runs two sample tracks through the level simulation and prints the results for reading by eye.
 * Each track is run once with each of two player policies under otherwise equal options, so the
 * two blocks of output can be compared directly. Nothing is asserted.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "scenes/ContentLoader.h"
#include "scenes/LevelSimulation.h"
using V = RunnerVehicleType;
static void RunOne(const char* file, std::vector<V> m) {
    auto forms = ContentLoader::LoadForms(ContentLoader::ContentDirectory() / "forms.json");
    auto track = ContentLoader::LoadTrack(ContentLoader::ContentDirectory() / "tracks" / file);
    MissionDataScriptable mission{m};
    for (auto p : {RaceSimulator::PlayerPolicy::Oracle, RaceSimulator::PlayerPolicy::NeverSwitch}) {
        // The options are made anew for each policy, so nothing carries over from the run before.
        LevelSimulation::Options o; o.level = 5; o.difficulty = AiLevel::hard; o.race.policy = p;
        o.scene.aiRacers = {{1.4f,0.8f,0.35f},{1.7f,1.0f,0.45f},{2.0f,1.2f,0.55f}};
        o.scene.aiSpawns = {{-1.2f,0,0},{1.2f,0,0},{-2.4f,0,0}};
        auto r = LevelSimulation::Run(forms, mission, track, o);
        std::printf("%s %s: pos %d earn %d paid %d switches %d dur %.2f timedOut %d\n", file, RaceSimulator::PolicyName(p), r.playerPosition, r.totalEarning, r.cashPaid, r.playerSwitches, r.duration, r.timedOut);
        // One line for each racer in the result, below the summary line of its run.
        for (auto& x : r.racers) std::printf("   %s fin %d stuck %d order %d t %.2f z %.2f\n", x.name.c_str(), x.finished, x.stuck, x.order, x.finishTime, x.z);
    }
}
// Each list holds the forms offered in the mission for that track.
TEST(ZzDebug, Samples) {
    RunOne("sample_climb_and_glide.json", {V::Aquaman, V::Spiderman, V::Batman, V::BlackPanther});
    RunOne("sample_blocks_and_bridges.json", {V::BlackPanther, V::Snowman, V::Thing, V::Shazam, V::Thanos, V::Batman});
}

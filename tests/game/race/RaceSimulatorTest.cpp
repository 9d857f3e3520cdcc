/*
 * Races one player against three AI racers on a flat track 22 units long, and checks who finishes
 * where and what the player is paid. The fixture builds the engine and then the race; most tests
 * pick a player policy, let RaceSimulator::Run play the race out and inspect the returned result.
 * Races meant to finish share one consistency check, while the last two tests end a run by the
 * stuck rule and by the time limit. One test instead asks the oracle for its choices directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/race/RaceSimulator.h"
#include "tests/game/race/RaceSimulatorRig.h"

namespace {

using G = RunnerGroundType;
using V = RunnerVehicleType;
using Policy = RaceSimulator::PlayerPolicy;

// Each form except _Miles is the fastest on one ground: Flash on road, Aquaman on water,
// BlackPanther on sand. FormData also copies the road speed to snow and climbing walls, which
// makes Flash the fastest there.
std::vector<std::shared_ptr<RunnerVehicleDataScriptable>> Forms() {
    return {
        rig::FormData({.type = V::_Miles, .road = 2, .water = 0.8f, .sand = 1}),
        rig::FormData({.type = V::Flash, .road = 3.2f, .water = 0.8f, .sand = 1, .best = {G::Road}}),
        rig::FormData({.type = V::Aquaman, .road = 1.8f, .water = 3, .sand = 1, .best = {G::Water}}),
        rig::FormData({.type = V::BlackPanther, .road = 2, .water = 0.8f, .sand = 3, .best = {G::Sand}}),
    };
}

const std::vector<rig::Track::Patch> kTrack = {{G::Road, 6}, {G::Water, 6}, {G::Sand, 6}, {G::Road, 4}};
const std::vector<V> kMission = {V::Flash, V::Aquaman, V::BlackPanther};
// Three racers with hard think delays of 0.4 to 0.6 s.
const std::vector<RunnerAiManager::RunnerAiData::AiLevelSetting> kDelays = {{3, 2, 0.4f}, {3, 2, 0.5f}, {3, 2, 0.6f}};

// Lays the patches end to end from z 0, as MakeTrack does, so the spans match the volumes: road 0
// to 6, water 6 to 12, sand 12 to 18, road 18 to 22.
std::vector<RaceSimulator::GroundSpan> Spans(const std::vector<rig::Track::Patch>& patches) {
    std::vector<RaceSimulator::GroundSpan> spans;
    float z = 0;
    for (const auto& p : patches) {
        spans.push_back({z, z + p.length, p.ground});
        z += p.length;
    }
    return spans;
}

class RaceSimulatorTest : public ::testing::Test {
protected:
    RaceSimulator::Result Race(Policy policy, bool knowsTrack = true) {
        race.player.controller->AddCashValue = 10;
        RaceSimulator::Options options;
        options.policy = policy;
        if (knowsTrack) options.track = Spans(kTrack);
        return RaceSimulator::Run(engine, options);
    }

    // Must stay above `race`, whose constructor already creates game objects.
    Engine engine;
    rig::Race race{kTrack, kMission, Forms(), kDelays};
};

void ExpectConsistent(const RaceSimulator::Result& r) {
    ASSERT_EQ(r.racers.size(), 4u);
    EXPECT_TRUE(r.racers[0].isPlayer);
    EXPECT_EQ(r.playerPosition, r.player().order);
    // Places 1, 2 and 3 give 500, 400 and 300, and any other place gives 500. The 10 added below
    // is the AddCashValue set in Race().
    const int base = r.playerPosition >= 1 && r.playerPosition <= 3 ? 600 - 100 * r.playerPosition : 500;
    EXPECT_EQ(r.totalEarning, base + 10);
    EXPECT_EQ(r.cashPaid, r.totalEarning);
    std::vector<int> orders;
    for (const auto& racer : r.racers) {
        EXPECT_TRUE(racer.finished) << racer.name;
        orders.push_back(racer.order);
    }
    std::sort(orders.begin(), orders.end());
    // Sorted places of exactly 1 to 4 mean no ties and no gaps.
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RaceSimulatorTest, TheOracleTakesTheBestFormPlaysAheadAndOtherwiseTheFastestThatCanCross) {
    engine.Step();  // the race sets up
    RunnerControllerManager& c = *race.player.controller;
    const std::vector<RaceSimulator::GroundSpan> track = {
        {0, 6, G::Road}, {6, 12, G::Water}, {12, 13.5f, G::RockClimbWall}, {13.5f, 20, G::Water}};
    struct Case {
        G reported;
        float probeZ;
        V expected;
    };
    const Case cases[] = {
        {G::Road, 1, V::Flash},
        {G::Road, 5.8f, V::Aquaman},  // within reach of the water
        {G::Water, 8, V::Aquaman},
        {G::Sand, 30, V::BlackPanther},  // off the known track: the probe's report alone
        {G::Snow, 30, V::Flash},         // no mission form is best on snow: the fastest there
        // Nor on the wall, and the water beyond is not taken early: that would drop the wall's form.
        {G::RockClimbWall, 13.3f, V::Flash},
    };
    for (const Case& k : cases) {
        c.ChangeGroundType(k.reported);
        // With a reach of 0.3, a probe at 5.8 looks to 6.1, past the water's start at 6. At 13.3
        // it looks to 13.6, past the wall's end at 13.5.
        EXPECT_EQ(RaceSimulator::OracleChoice(c, k.probeZ, track, 0.3f), k.expected)
            << RunnerGroundTypeName(k.reported) << " at " << k.probeZ;
    }
}

TEST_F(RaceSimulatorTest, TheOraclePlayerBeatsThreeHardAiRacers) {
    const RaceSimulator::Result r = Race(Policy::Oracle);
    ExpectConsistent(r);
    EXPECT_TRUE(r.PlayerWon());
    EXPECT_FALSE(r.timedOut);
    // Starting as _Miles, the best forms for the four patches are Flash, Aquaman, BlackPanther and
    // Flash again, which takes four switches.
    EXPECT_GE(r.playerSwitches, 4);
    for (size_t i = 1; i < r.racers.size(); ++i) EXPECT_LT(r.player().finishTime, r.racers[i].finishTime);
}

TEST_F(RaceSimulatorTest, TheOracleWinsOnTheProbesReportsAloneToo) {
    const RaceSimulator::Result r = Race(Policy::Oracle, false);
    ExpectConsistent(r);
    EXPECT_TRUE(r.PlayerWon());
}

TEST_F(RaceSimulatorTest, ThePlayerWhoNeverSwitchesFinishesLast) {
    const RaceSimulator::Result r = Race(Policy::NeverSwitch);
    ExpectConsistent(r);
    EXPECT_EQ(r.playerPosition, 4);
    EXPECT_EQ(r.playerSwitches, 0);
    EXPECT_EQ(race.player.controller->currentRunner->TypeIs(), V::_Miles);
}

TEST_F(RaceSimulatorTest, TheRandomPlayerFinishesWithEarningsForItsPlace) {
    const RaceSimulator::Result r = Race(Policy::Random);
    ExpectConsistent(r);
    EXPECT_GE(r.playerSwitches, 1);
}

TEST_F(RaceSimulatorTest, ARacerHeldAtAWallIsStuckAndTheRunEndsUnpaid) {
    GameObject& wall = GameObject::Create("Wall", &race.track.root->transform());
    wall.SetLayer(rig::GroundLayer);
    wall.transform().SetPosition({0, 1, 9});
    // Spans x from -10 to 10, so it blocks the player at 0 and the AI lanes at -1.5, -3 and -4.5.
    wall.AddComponent<BoxCollider>().size = {20, 2, 0.5f};
    RaceSimulator::Options options;
    options.policy = Policy::NeverSwitch;
    options.stuckAfter = 2;
    const RaceSimulator::Result r = RaceSimulator::Run(engine, options);
    // The run ends because nobody can move on, not because time ran out.
    EXPECT_FALSE(r.timedOut);
    for (const auto& racer : r.racers) {
        EXPECT_TRUE(racer.stuck) << racer.name;
        EXPECT_FALSE(racer.finished);
        EXPECT_EQ(racer.order, 0);
        // The wall's near face is at 9 - 0.25 = 8.75, and a racer's sphere of radius 0.3 stops
        // with its centre at 8.45.
        EXPECT_NEAR(racer.z, 9 - 0.25f - 0.3f, 0.1f);
    }
    EXPECT_EQ(r.playerPosition, -1);
    EXPECT_EQ(r.cashPaid, 0);
}

TEST_F(RaceSimulatorTest, TheTimeLimitEndsARaceStillGoing) {
    RaceSimulator::Options options;
    options.timeLimit = 3;
    const RaceSimulator::Result r = RaceSimulator::Run(engine, options);
    EXPECT_TRUE(r.timedOut);
    // The tolerance allows for time that advances in whole steps and may not land exactly on 3.
    EXPECT_NEAR(r.duration, 3, 0.05);
    EXPECT_FALSE(r.player().finished);
    EXPECT_FALSE(r.player().stuck);
}

}  // namespace

/*
 * Runs whole races on a short made-up track and checks who wins, what is paid and what happened to
 * the props on the way. Two tests let LevelSimulation do everything from building to payment and
 * look at the result alone. The third builds the scene and runs the race itself, because it needs
 * the enemy, the key and the barrier after the race is over. The real form data is used, so a
 * change to the forms can alter these outcomes.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/race/EnemyController.h"
#include "game/race/KeyPickup.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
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

// Holds the inputs the races share. The test framework makes a new fixture for each test, so the
// forms, track and mission are read afresh and no race can affect another's input.
class LevelSimulationTest : public ::testing::Test {
protected:
    // Runs one race with everything fixed but the player's way of choosing forms, so a different
    // outcome comes from the policy. The AI racers are set to hard, which makes a win by the
    // player count for more.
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
    // The order is that of the form buttons. Together the forms offer the player an answer to the
    // road, the wall, the water and the barrier of the track above.
    MissionDataScriptable mission{
        {RunnerVehicleType::Flash, RunnerVehicleType::Spiderman, RunnerVehicleType::Aquaman, RunnerVehicleType::Thing}};
};

// Writes one line for each racer to explain a failed check. Finishing is tested before being
// stuck, so a finisher reads like "finished 1 at 12.500000", with the order first and then the
// time; the others show the z they reached.
std::string Describe(const RaceSimulator::Result& r) {
    std::string out;
    for (const auto& racer : r.racers)
        out += racer.name +
               (racer.finished ? " finished " + std::to_string(racer.order) + " at " + std::to_string(racer.finishTime)
                : racer.stuck  ? " stuck at z " + std::to_string(racer.z)
                               : " still going at z " + std::to_string(racer.z)) +
               "\n";
    return out;
}

TEST_F(LevelSimulationTest, TheOracleBeatsThreeHardAiRacersAndIsPaidForFirstPlace) {
    const RaceSimulator::Result r = Play(Policy::Oracle);
    // Four racers: the player and the three AI racers.
    ASSERT_EQ(r.racers.size(), 4u);
    EXPECT_TRUE(r.PlayerWon()) << Describe(r);
    for (const auto& racer : r.racers) EXPECT_TRUE(racer.finished) << Describe(r);
    // First place earns 600 - 100 * 1 = 500. The starting cash of 100 is not part of either
    // figure.
    EXPECT_EQ(r.totalEarning, 500);
    EXPECT_EQ(r.cashPaid, 500);
}

TEST_F(LevelSimulationTest, ThePlayerWhoNeverSwitchesLosesAndIsPaidForItsPlaceIfAny) {
    const RaceSimulator::Result r = Play(Policy::NeverSwitch);
    EXPECT_FALSE(r.PlayerWon()) << Describe(r);
    // Not winning can happen in two ways, and both are accepted: the player is stuck at ground its
    // form cannot cross, or it arrives after somebody else.
    EXPECT_TRUE(r.player().stuck || r.playerPosition > 1) << Describe(r);
    if (r.player().finished) {
        // Second place gives 600 - 200 = 400 and third 600 - 300 = 300. A player who does not
        // finish is paid nothing, which the other branch checks.
        EXPECT_EQ(r.totalEarning, r.playerPosition <= 3 ? 600 - 100 * r.playerPosition : 500);
        EXPECT_EQ(r.cashPaid, r.totalEarning);
    } else {
        EXPECT_EQ(r.cashPaid, 0);
    }
    // Starts at 1 because entry 0 is the player, who may be stuck; the AI racers must all arrive.
    for (size_t i = 1; i < r.racers.size(); ++i) EXPECT_TRUE(r.racers[i].finished) << Describe(r);
}

}  // namespace

namespace {

TEST_F(LevelSimulationTest, OnTheWayTheRacersFightTheEnemyAndThePlayerPicksTheKeyInItsLane) {
    auto store = PreferenceStore::InMemory();
    // The store has to be current before the engine and the scene exist, and it stays current
    // until the inner block has destroyed them.
    PreferenceStore::SetCurrent(store.get());
    {
        Engine engine;
        LevelSimulation::Options options;
        options.level = 5;
        // Build is given no engine, so the one above must already exist for the scene to be made
        // in it. The handles it returns are used after the race to look at the props.
        const RaceSceneBuilder::Built built = LevelSimulation::Build(forms, mission, track, options);
        RaceSimulator::Options race;
        // Running the simulator directly means passing the ground spans by hand.
        race.track = LevelSimulation::GroundSpans(track);
        const RaceSimulator::Result r = RaceSimulator::Run(engine, race);
        // Stops here if the race was lost, since the checks below count on a player who went the
        // whole way.
        ASSERT_TRUE(r.PlayerWon());

        ASSERT_EQ(built.track.enemies.size(), 1u);
        auto* enemy = built.track.enemies[0]->GetComponent<EnemyController>();
        ASSERT_NE(enemy, nullptr);
        EXPECT_FALSE(enemy->death_trigger->enabled());
        EXPECT_FALSE(enemy->gfx->activeSelf());
        // Every racer attacked as it passed the enemy.
        auto attacks = [](const std::vector<Ref<RunnerVehicleData>>& forms) {
            int n = 0;
            for (const Ref<RunnerVehicleData>& form : forms) n += form->CharacterAnimator->playCount();
            return n;
        };
        EXPECT_GE(attacks(built.player.forms), 1);
        for (const Ref<RunnerAi>& ai : built.aiManager->activeAiList) EXPECT_GE(attacks(ai->allAnimals), 1);

        ASSERT_EQ(built.track.keys.size(), 1u);
        auto* key = built.track.keys[0]->GetComponent<KeyPickup>();
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(key->isPicked);
        EXPECT_FALSE(key->gfx->activeSelf());
        EXPECT_TRUE(built.track.barriers[0]->IsRemoved);
    }
    PreferenceStore::SetCurrent(nullptr);
}

}  // namespace

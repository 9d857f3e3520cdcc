/*
 * Moves a ground probe between tagged trigger boxes and checks what it reports, to which receiver
 * and how often. The fixture registers a player double in the static PlayerController and builds
 * one probe; a test lays boxes with Patch, then calls At, which places the probe and runs the
 * frames in which it looks around. The doubles only append or count, so a test sees the whole
 * sequence of calls and not just the last state. A probe with a runnerAiScript reports its ground
 * there; one without reports to the player double.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/race/RoadBlockRemoveScript.h"
#include "game/race/RunnerGroundTriggerChecker.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

constexpr int PatchLayer = 9;

// Stand-ins for the two controllers a probe reports to; they record what they are told.
class PlayerDouble : public RunnerPlayerGroundReceiver {
public:
    // Kept in call order with repeats, so a kind reported twice shows up as an extra entry.
    std::vector<RunnerGroundType> grounds;
    std::vector<RoadBlockRemoveScript*> roadBlocks;
    int finishes = 0;
    int aiArrivals = 0;
    void ChangeGroundType(RunnerGroundType ground) override { grounds.push_back(ground); }
    void TryDestroyRoadBlock(Ref<RoadBlockRemoveScript> block) override { roadBlocks.push_back(block.get()); }
    void ActivateFinishCase() override { ++finishes; }
    void AddAiFinishValue() override { ++aiArrivals; }
};

class AiDouble : public RunnerAiGroundReceiver {
public:
    std::vector<RunnerGroundType> grounds;
    std::vector<RoadBlockRemoveScript*> roadBlocks;
    void ChangeGroundType(RunnerGroundType ground) override { grounds.push_back(ground); }
    void TryDestroyRoadBlock(Ref<RoadBlockRemoveScript> block) override { roadBlocks.push_back(block.get()); }
};

// Patches are unit boxes along +Z on the patch layer; the probe is moved from one to the next.
class RunnerGroundTriggerCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = &GameObject::Create("Player").AddComponent<PlayerDouble>();
        // The pointer is static and shared by the probes, so each test must aim it at its own
        // double before the first frame runs.
        RunnerPlayerGroundReceiver::PlayerController = player;
        probe = MakeProbe("PlayerProbe");
    }
    RunnerGroundTriggerChecker* MakeProbe(const std::string& name) {
        auto& p = GameObject::Create(name).AddComponent<RunnerGroundTriggerChecker>();
        p.GroundPatchCheckLayers = Physics::LayerMask(PatchLayer);
        // Far from the patches, which the tests lay from z 0 upwards, so a new probe touches
        // nothing until At moves it.
        p.transform().SetPosition(glm::vec3(0, 0, -10));
        return &p;
    }
    GameObject& Patch(const std::string& tag, float z, int layer = PatchLayer) {
        GameObject& go = GameObject::Create("Patch " + tag);
        go.tag = tag;
        go.SetLayer(layer);
        go.transform().SetPosition(glm::vec3(0, 0, z));
        go.AddComponent<BoxCollider>().isTrigger = true;
        return go;
    }
    // Moves first and runs the frames afterwards, so each of the given frames is spent at the new
    // place.
    void At(RunnerGroundTriggerChecker& p, float z, int frames = 1) {
        p.transform().SetPosition(glm::vec3(0, 0, z));
        engine.RunFrames(frames);
    }

    // The engine is a member, so it exists before SetUp creates the first object. The pointers
    // below do not own what they point to.
    Engine engine;
    PlayerDouble* player = nullptr;
    RunnerGroundTriggerChecker* probe = nullptr;
};

TEST_F(RunnerGroundTriggerCheckerTest, EachChangeOfGroundIsReportedOnceInTheFrameItIsSeen) {
    Patch("Sand", 0);
    Patch("Snow", 1);
    Patch("Road", 2);
    Patch("Water", 3);
    engine.RunFrames(3);
    EXPECT_TRUE(player->grounds.empty()) << "touching nothing is Road, as the probe starts";
    At(*probe, 0, 5);
    EXPECT_EQ(player->grounds, std::vector{RunnerGroundType::Sand});
    EXPECT_TRUE(probe->GroundPatchFound);
    At(*probe, 1, 5);
    At(*probe, 2, 5);
    At(*probe, 3, 5);
    At(*probe, 10, 5);
    // 25 frames at five places give five reports. The Road patch and the empty space at z 10 both
    // read as Road, but each is a change from the kind before it and is therefore reported.
    EXPECT_EQ(player->grounds, (std::vector{RunnerGroundType::Sand, RunnerGroundType::Snow, RunnerGroundType::Road,
                                            RunnerGroundType::Water, RunnerGroundType::Road}));
    EXPECT_EQ(probe->CheckGroundPatchIs, RunnerGroundType::Road);
    EXPECT_FALSE(probe->GroundPatchFound);
}

TEST_F(RunnerGroundTriggerCheckerTest, MisspeltTagsUntaggedCollidersAndOtherLayersCountAsRoad) {
    Patch("Water", 0);
    Patch("sand", 2);
    Patch("Untagged", 4);
    Patch("Snow", 6, /*layer=*/0);
    for (float z : {2.0f, 4.0f, 6.0f}) {
        // Going back to Water makes the Road that follows a change. Three rounds give six reports,
        // Water at the even indices and Road at the odd ones; without this step the later rounds
        // would report nothing.
        At(*probe, 0, 2);
        At(*probe, z, 2);
        EXPECT_EQ(probe->GroundPatchIs, RunnerGroundType::Road) << "at z " << z;
    }
    EXPECT_EQ(player->grounds.size(), 6u);
    for (size_t i = 1; i < player->grounds.size(); i += 2) EXPECT_EQ(player->grounds[i], RunnerGroundType::Road);
}

TEST_F(RunnerGroundTriggerCheckerTest, TheProbeRunsAfterThisFramesUpdates) {
    Patch("Snow", 0);
    // Moved during Update, the probe already reports the new ground in the same frame.
    struct Mover : Behaviour {
        Transform* target = nullptr;
        void Update() override { target->SetPosition(glm::vec3(0)); }
    };
    // This step runs with the probe still at z -10, so the single Snow entry expected below can
    // only come from the next step.
    engine.Step();
    GameObject::Create("Mover").AddComponent<Mover>().target = &probe->transform();
    engine.Step();
    EXPECT_EQ(player->grounds, std::vector{RunnerGroundType::Snow});
}

TEST_F(RunnerGroundTriggerCheckerTest, ThePlayersProbeFinishesOnceAndThenReportsNothing) {
    Patch("Finish", 0);
    Patch("Finish", 0.2f);
    Patch("Sand", 0.4f);
    // The boxes span -0.5 to 0.5, -0.3 to 0.7 and -0.1 to 0.9, so z 0.1 lies inside all three. Two
    // finish patches over 30 frames must still count as one finish.
    At(*probe, 0.1f, 30);
    EXPECT_EQ(player->finishes, 1);
    EXPECT_TRUE(probe->FinishReached);
    EXPECT_TRUE(player->grounds.empty()) << "a finished probe reports no ground, Sand included";
    At(*probe, 5, 5);
    // Leaving and coming back does not rearm the probe: z 0.4 is again inside all three boxes, yet
    // neither the ground nor the finish is reported.
    At(*probe, 0.4f, 5);
    EXPECT_TRUE(player->grounds.empty());
    EXPECT_EQ(player->finishes, 1);
    EXPECT_EQ(player->aiArrivals, 0);
}

TEST_F(RunnerGroundTriggerCheckerTest, AnAiProbeCountsItsArrivalOnceAndGoesOnReportingToItsBrain) {
    auto& ai = GameObject::Create("Ai").AddComponent<AiDouble>();
    // The fixture's own probe stays at z -10. Whatever reaches the player double in this test
    // therefore comes from the AI probe.
    RunnerGroundTriggerChecker* aiProbe = MakeProbe("AiProbe");
    aiProbe->runnerAiScript = &ai;
    Patch("Sand", 0);
    Patch("Finish", 2);
    At(*aiProbe, 0, 3);
    At(*aiProbe, 2, 30);
    // The arrival is remembered on the receiver and not on the probe, whose FinishReached stays
    // false. That keeps the count at one over 30 frames while ground reports go on.
    EXPECT_TRUE(ai.raceFinished);
    EXPECT_EQ(player->aiArrivals, 1);
    EXPECT_FALSE(aiProbe->FinishReached);
    // The finish line counts as Road for the brain, which is told, not the player's controller.
    EXPECT_EQ(ai.grounds, (std::vector{RunnerGroundType::Sand, RunnerGroundType::Road}));
    EXPECT_TRUE(player->grounds.empty());
    EXPECT_EQ(player->finishes, 0);
    At(*aiProbe, 0, 3);
    EXPECT_EQ(ai.grounds.back(), RunnerGroundType::Sand);
}

TEST_F(RunnerGroundTriggerCheckerTest, WoodBlocksAreHandedOverEveryFrameTheyAreTouched) {
    GameObject& barrier = Patch("WoodBlocksToBreak", 0);
    auto& block = barrier.AddComponent<RoadBlockRemoveScript>();
    Patch("WoodBlocksToBreak", 2);  // a patch without a barrier
    At(*probe, 0, 4);
    // Blocks are not filtered by change as grounds are: four frames on the same barrier give the
    // same pointer four times.
    EXPECT_EQ(player->roadBlocks, std::vector<RoadBlockRemoveScript*>(4, &block));
    At(*probe, 2, 4);
    // The second patch has the tag but no RoadBlockRemoveScript, so nothing is handed over and the
    // count stays at four.
    EXPECT_EQ(player->roadBlocks.size(), 4u);
    EXPECT_EQ(probe->GroundPatchIs, RunnerGroundType::WoodBlocksToBreak);
    EXPECT_EQ(player->grounds, std::vector{RunnerGroundType::WoodBlocksToBreak}) << "one kind, one report";
}

TEST_F(RunnerGroundTriggerCheckerTest, AChangeSeenWithoutAControllerWaitsForOne) {
    RunnerPlayerGroundReceiver::PlayerController = nullptr;
    Patch("Water", 0);
    At(*probe, 0, 3);
    // CheckGroundPatchIs moves on only when a change has been reported. Still being Road here, it
    // keeps the change pending, and the three frames with a controller then yield one Water.
    EXPECT_EQ(probe->CheckGroundPatchIs, RunnerGroundType::Road);
    RunnerPlayerGroundReceiver::PlayerController = player;
    engine.RunFrames(3);
    EXPECT_EQ(player->grounds, std::vector{RunnerGroundType::Water});
}

TEST_F(RunnerGroundTriggerCheckerTest, AsPatchesOverlapTheLastColliderOfTheQueryDecides) {
    Patch("Sand", 0);
    Patch("Snow", 0.5f);
    At(*probe, 0.25f, 2);
    // Repeats the query with the probe's own position, radius and layers, so the test follows
    // whatever order the physics returns and does not assume that Sand or Snow wins.
    auto overlaps = Physics::OverlapSphere(probe->transform().position(), probe->GroundPatchDistance,
                                           probe->GroundPatchCheckLayers);
    ASSERT_EQ(overlaps.size(), 2u);
    EXPECT_EQ(probe->GroundPatchIs, RunnerGroundTypeFromTag(overlaps.back()->tag()));
}

}  // namespace

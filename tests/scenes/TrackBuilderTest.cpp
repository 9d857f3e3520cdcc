/*
 * Builds one track holding every kind of patch and checks the result through its tags, layers and
 * components and through physics queries at chosen points. The fixture parses the definition and
 * builds the track anew for each test, in an engine of its own. Patches lie end to end along z
 * from 0, so the positions used below are sums of patch lengths: the wall covers 4 to 5.5, the
 * barrier's patch 28.5 to 30.5, and the track ends at 37. Changing a length or the order of
 * patches in the definition moves these numbers and the patch indexes 9 and 10.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "scenes/ContentLoader.h"
#include "scenes/RaceLayers.h"
#include "scenes/TrackBuilder.h"

namespace {

// One patch of every kind, with every shape the format knows.
const char* const EveryKind = R"({
    "name": "Every kind",
    "patches": [
        {"ground": "Road", "length": 4},
        {"ground": "RockClimbWall", "length": 1.5, "height": 2},
        {"ground": "Sand", "length": 3},
        {"ground": "Snow", "length": 3, "ledge": 1},
        {"ground": "UpwardsSlope", "length": 4, "rise": 1},
        {"ground": "DownwardsSlope", "length": 4, "rise": 2},
        {"ground": "Water", "length": 4, "depth": 0.6},
        {"ground": "BridgeTree", "length": 3},
        {"ground": "LogToGoUnder", "length": 2},
        {"ground": "WoodBlocksToBreak", "length": 2, "blocks": {"columns": 3, "rows": 2}},
        {"ground": "WoodBlocksToBreak", "length": 2, "barrier": false},
        {"ground": "HeliBridge", "length": 1.5, "height": 1.5},
        {"ground": "Road", "length": 3}
    ],
    "props": [{"prop": "enemy", "z": 8}, {"prop": "key", "z": 16, "x": 1}]
})";

class TrackBuilderTest : public ::testing::Test {
protected:
    // The build is active by default, so the colliders can be queried as soon as this returns.
    void SetUp() override {
        definition = ContentLoader::ParseTrack(EveryKind, "every.json");
        track = TrackBuilder::Build(definition);
    }
    // Tests the centre line, x = 0, with a sphere of radius 0.02. A point 0.05 below a floor
    // therefore touches it and a point 0.05 above clears it, even on the steepest slope here,
    // which drops 2 over 4.
    static bool SolidAt(float y, float z) {
        return Physics::CheckSphere(glm::vec3(0, y, z), 0.02f, RaceLayers::GroundMask());
    }

    // Members are destroyed in reverse order, so the engine must stay first to outlive the track
    // built in it.
    Engine engine;
    TrackDefinition definition;
    TrackBuilder::Built track;
};

TEST_F(TrackBuilderTest, EachPatchIsATriggerTaggedWithItsKindOnThePatchLayer) {
    // The loop uses one index for both lists, so unequal sizes must end the test here.
    ASSERT_EQ(track.patches.size(), definition.patches.size());
    for (size_t i = 0; i < track.patches.size(); ++i) {
        GameObject& patch = *track.patches[i];
        const std::string kind(RunnerGroundTypeName(definition.patches[i].ground));
        EXPECT_EQ(patch.tag, kind) << i;
        EXPECT_EQ(patch.layer(), RaceLayers::GroundPatch) << kind;
        auto* volume = patch.GetComponent<BoxCollider>();
        ASSERT_TRUE(volume) << kind;
        EXPECT_TRUE(volume->isTrigger) << kind;
    }
    EXPECT_EQ(track.finishLine->gameObject().tag, "Finish");
    EXPECT_EQ(track.finishLine->gameObject().layer(), RaceLayers::GroundPatch);
    EXPECT_FLOAT_EQ(track.length, definition.Length());
    EXPECT_FLOAT_EQ(track.finishLine->position().z, definition.Length());
    // Every solid piece is on the ground layer.
    for (GameObject* go : engine.Objects()) {
        for (auto* collider : go->GetComponents<Collider>()) {
            // Triggers and the barrier's loose blocks are the two exceptions to the rule: neither
            // is floor or wall to a racer.
            if (collider->isTrigger || go->layer() == RaceLayers::Debris) continue;
            EXPECT_EQ(go->layer(), RaceLayers::Ground) << go->name;
        }
    }
}

// Covers both patches of breakable blocks: index 9, which has a barrier, and index 10, which turns
// it off. The script must sit on the patch object itself, because a probe of the patch layer finds
// that object and has to reach the barrier from it.
TEST_F(TrackBuilderTest, ABarrierIsWiredOnTheObjectTheProbesFind) {
    ASSERT_EQ(track.barriers.size(), 1u) << "the patch with \"barrier\": false has none";
    RoadBlockRemoveScript& barrier = *track.barriers[0];
    GameObject& patch = *track.patches[9];
    EXPECT_EQ(&barrier.gameObject(), &patch);
    EXPECT_EQ(patch.tag, "WoodBlocksToBreak");
    // The script's trigger is the patch's own volume, not a second box.
    EXPECT_EQ(barrier.m_trigger.get(), patch.GetComponent<BoxCollider>());
    ASSERT_TRUE(barrier.m_collider);
    EXPECT_FALSE(barrier.m_collider->isTrigger);
    EXPECT_EQ(barrier.m_collider->gameObject().layer(), RaceLayers::Ground);
    ASSERT_TRUE(barrier.explosionPoint);
    ASSERT_TRUE(barrier.pfx);
    // Three columns by two rows in the definition give six blocks.
    ASSERT_EQ(barrier.breakawayParts.size(), 6u);
    for (const auto& block : barrier.breakawayParts) {
        // Before the burst the blocks are held in place and collide with nothing; the one solid
        // collider checked above does the blocking.
        EXPECT_TRUE(block->isKinematic());
        EXPECT_FALSE(block->GetComponent<Collider>()->enabled());
        EXPECT_EQ(block->gameObject().layer(), RaceLayers::Debris);
        EXPECT_LE(glm::distance(block->transform().position(), barrier.explosionPoint->position()),
                  barrier.explosionRadius)
            << "every block is within the burst";
    }
    EXPECT_FALSE(track.patches[10]->GetComponent<RoadBlockRemoveScript>());
    // The barrier blocks the way until it is removed.
    const float face = definition.Length() - 3 - 1.5f - 2 - TrackBuilder::BarrierThickness / 2;
    EXPECT_TRUE(SolidAt(track.FloorHeightAt(face) + 1, face));
}

TEST_F(TrackBuilderTest, TheFloorRisesAtWallsDropsAtLedgesAndFollowsSlopes) {
    const struct {
        float z, y;
    } table[] = {
        {-2, 0},                      // the start apron
        {2, 0},        {5.4f, 0},     // before the wall
        {5.6f, 2},     {8, 2},        // on top of it
        {9, 1},        {11, 1},       // below the ledge
        {13.5f, 1.5f}, {15, 1.875f},  // up the slope
        {17, 1.25f},   {19, 0.25f},   // down the other
        {21, 0},       {24, 0},       // under the water, on the bridge
        {36, 1.5f},    {40, 1.5f},    // on the bridge deck and past the finish
    };
    for (const auto& row : table) {
        EXPECT_NEAR(track.FloorHeightAt(row.z), row.y, 1e-4f) << "z " << row.z;
        EXPECT_TRUE(SolidAt(row.y - 0.05f, row.z)) << "floor missing at z " << row.z;
        EXPECT_FALSE(SolidAt(row.y + 0.05f, row.z)) << "floor too high at z " << row.z;
    }
}

TEST_F(TrackBuilderTest, APatchVolumeHoldsTheProbeOfARacerStandingOnIt) {
    float z = 0;
    for (size_t i = 0; i < definition.patches.size(); ++i) {
        const float mid = z + definition.patches[i].length / 2;
        z += definition.patches[i].length;
        // The probe is centred 0.3 above the floor in the middle of the patch, away from its
        // neighbours.
        const glm::vec3 probe(0, track.FloorHeightAt(mid) + 0.3f, mid);
        auto found = Physics::OverlapSphere(probe, 0.1f, RaceLayers::GroundPatchMask());
        // Exactly one hit means that volumes do not overlap there, so a probe cannot report two
        // kinds of ground at once.
        ASSERT_EQ(found.size(), 1u) << i;
        EXPECT_EQ(&found[0]->gameObject(), track.patches[i].get());
    }
}

TEST_F(TrackBuilderTest, AWallsVolumeEndsAtItsFaceAndReachesAboveItsTop) {
    // The road is 4 long and the wall patch 1.5, so the step up is at z 5.5. Points just before it
    // are in the wall's volume and points just after it are on the sand on top.
    const float face = 5.5f;
    auto wallAt = [](float y, float z) {
        // Other patches may be hit near the boundary, so the tag decides and not the number of
        // hits.
        for (Collider* c : Physics::OverlapSphere(glm::vec3(0, y, z), 0.05f, RaceLayers::GroundPatchMask()))
            if (c->CompareTag("RockClimbWall")) return true;
        return false;
    };
    EXPECT_TRUE(wallAt(0.3f, face - 0.1f));
    EXPECT_TRUE(wallAt(2 + TrackBuilder::ObstacleClearance - 0.1f, face - 0.1f));
    EXPECT_FALSE(wallAt(2 + TrackBuilder::ObstacleClearance + 0.1f, face - 0.1f));
    EXPECT_FALSE(wallAt(2.3f, face + 0.1f)) << "the top of the wall is not the wall";
    // Just past the face, at half the wall's height, the wall is solid ground.
    EXPECT_TRUE(SolidAt(1, face + 0.05f));
}

TEST_F(TrackBuilderTest, PropsStandOnTheFloorWithTheirVolumes) {
    ASSERT_EQ(track.enemies.size(), 1u);
    ASSERT_EQ(track.keys.size(), 1u);
    GameObject& enemy = *track.enemies[0];
    // At z 8 the enemy is on the sand on top of the wall, where the floor is 2.
    EXPECT_EQ(enemy.transform().position(), glm::vec3(0, 2, 8));
    for (const char* part : {"Gfx", "AttackTrigger", "DeathTrigger"}) EXPECT_TRUE(enemy.transform().Find(part)) << part;
    auto* death = enemy.transform().Find("DeathTrigger")->gameObject().GetComponent<BoxCollider>();
    ASSERT_TRUE(death);
    EXPECT_TRUE(death->isTrigger);
    EXPECT_EQ(death->gameObject().layer(), RaceLayers::TrackProp);
    GameObject& key = *track.keys[0];
    // The key hangs 0.8 above the floor. At z 16 the downward slope has dropped 0.25 from 2, so
    // the key is at 2.55.
    EXPECT_NEAR(glm::distance(key.transform().position(), glm::vec3(1, track.FloorHeightAt(16) + 0.8f, 16)), 0, 1e-4f);
    EXPECT_TRUE(key.GetComponent<SphereCollider>()->isTrigger);
}

// The hidden track is built beside the fixture's own. Its patches keep their own active state
// under the inactive root, so switching the root on is enough to show them.
TEST_F(TrackBuilderTest, AnInactiveBuildWaitsForItsLevel) {
    TrackBuilder::Built hidden = TrackBuilder::Build(definition, nullptr, false);
    EXPECT_FALSE(hidden.root->activeSelf());
    hidden.root->SetActive(true);
    EXPECT_TRUE(hidden.patches[0]->activeInHierarchy());
}

}  // namespace

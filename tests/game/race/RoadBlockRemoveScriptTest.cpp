/*
 * Plays a barrier's removal against the engine clock and checks what has happened just before and
 * just after each deadline. The fixture wires the script's trigger, wall, burst centre, effect and
 * blocks by hand and runs one step. Each test then notes the time, calls Remove and steps forward
 * with RunUntilTime. Remove opens the way at once, while the burst and the hiding of the blocks
 * come later as the engine steps. The blocks vector keeps the same bodies as the script's
 * breakawayParts, so the tests can follow them.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "game/race/RoadBlockRemoveScript.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

namespace {

// A barrier as a track carries it: the tagged trigger and the script on one object, a solid wall, two
// blocks authored kinematic with their colliders off, and the burst centre low in front of them.
class RoadBlockRemoveScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without gravity, an upward velocity after the burst can come only from the burst, and
        // the blocks do not sink once they stop being kinematic.
        Physics::SetGravity(glm::vec3(0));
        GameObject& barrier = GameObject::Create("WoodBlocks");
        barrier.tag = "WoodBlocksToBreak";
        script = &barrier.AddComponent<RoadBlockRemoveScript>();
        auto& trigger = barrier.AddComponent<BoxCollider>();
        trigger.isTrigger = true;
        script->m_trigger = &trigger;
        GameObject& wall = GameObject::Create("Barrier", &barrier.transform());
        script->m_collider = &wall.AddComponent<BoxCollider>();
        GameObject& point = GameObject::Create("ExplosionPoint", &barrier.transform());
        point.transform().SetLocalPosition(glm::vec3(0, 0, -1));
        script->explosionPoint = &point.transform();
        // Seen from the burst centre at (0, 0, -1), a block at (0.6, 0.5, 0) lies at (0.6, 0.5,
        // 1), about 1.27 away and so well inside the radius. The 0.5 in y is what gives the push
        // an upward share.
        script->explosionRadius = 5;
        script->pfx = &GameObject::Create("FX", &barrier.transform()).AddComponent<ParticleEffect>();
        for (float x : {-0.6f, 0.6f}) {
            GameObject& block = GameObject::Create("Block", &barrier.transform());
            block.transform().SetLocalPosition(glm::vec3(x, 0.5f, 0));
            auto& box = block.AddComponent<BoxCollider>();
            box.size = glm::vec3(0.5f);
            box.SetEnabled(false);
            auto& body = block.AddComponent<Rigidbody>();
            body.SetKinematic(true);
            blocks.push_back(&body);
            script->breakawayParts.push_back(&body);
        }
        engine.Step(0.02f);
    }
    // Stops at the first step that reaches t. The 1e-6 absorbs rounding in the summed step times,
    // which could otherwise cost one extra step of 0.02.
    void RunUntilTime(double t) {
        while (engine.time() + 1e-6 < t) engine.Step(0.02f);
    }

    Engine engine;
    RoadBlockRemoveScript* script = nullptr;
    std::vector<Rigidbody*> blocks;
};

TEST_F(RoadBlockRemoveScriptTest, RemovalOpensTheWayThenBurstsTheBlocksThenHidesThem) {
    const double removedAt = engine.time();
    script->Remove();
    EXPECT_TRUE(script->IsRemoved);
    EXPECT_TRUE(script->pfx->IsPlaying());
    EXPECT_FALSE(script->m_trigger->enabled());
    EXPECT_FALSE(script->m_collider->enabled());

    RunUntilTime(removedAt + 0.9);
    for (Rigidbody* block : blocks) {
        EXPECT_TRUE(block->isKinematic()) << "the blocks wait for the burst";
        EXPECT_FALSE(block->GetComponent<Collider>()->enabled());
    }
    RunUntilTime(removedAt + 1.1);
    const glm::vec3 centre = script->explosionPoint->position();
    for (Rigidbody* block : blocks) {
        EXPECT_FALSE(block->isKinematic());
        EXPECT_TRUE(block->GetComponent<Collider>()->enabled());
        const glm::vec3 away = block->transform().position() - centre;
        EXPECT_GT(glm::dot(block->velocity(), away), 0)
            << "pushed away from the centre: " << glm::to_string(block->velocity());
        EXPECT_GT(block->velocity().y, 0) << "and lifted";
        EXPECT_TRUE(block->gameObject().activeSelf());
    }
    RunUntilTime(removedAt + 2.4);
    EXPECT_TRUE(blocks[0]->gameObject().activeSelf());
    RunUntilTime(removedAt + 2.6);
    for (Rigidbody* block : blocks) EXPECT_FALSE(block->gameObject().activeSelf());
}

TEST_F(RoadBlockRemoveScriptTest, ABarrierIsRemovedOnlyOnce) {
    const double removedAt = engine.time();
    script->Remove();
    RunUntilTime(removedAt + 0.5);
    script->Remove();  // a second racer's probe asks again
    EXPECT_EQ(script->pfx->playCount(), 1);
    // A second Remove that restarted the clock at 0.5 would put the burst near 1.5 and the hiding
    // near 3.0, so the checks at 1.1 and 2.6 would both fail.
    RunUntilTime(removedAt + 1.1);
    EXPECT_FALSE(blocks[0]->isKinematic()) << "the burst keeps the first removal's time";
    RunUntilTime(removedAt + 2.6);
    EXPECT_FALSE(blocks[0]->gameObject().activeSelf());
}

TEST_F(RoadBlockRemoveScriptTest, TheDelaysAreTheBarriersOwn) {
    script->destroyFXDelay = 0.2f;
    // Both delays count from Remove, not one after the other: hiding at 0.2 + 0.5 = 0.7 would miss
    // the check at 0.6.
    script->partsDisableDelay = 0.5f;
    const double removedAt = engine.time();
    script->Remove();
    RunUntilTime(removedAt + 0.3);
    EXPECT_FALSE(blocks[1]->isKinematic());
    RunUntilTime(removedAt + 0.6);
    EXPECT_FALSE(blocks[1]->gameObject().activeSelf());
}

}  // namespace

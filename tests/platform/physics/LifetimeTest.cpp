#include "tests/platform/physics/PhysicsFixture.h"

namespace {

class LifetimeTest : public PhysicsTest {};

TEST_F(LifetimeTest, DestroyedCollidersAndBodiesLeaveTheWorld) {
    auto& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& gate = Box("gate", {0, 0.5f, 0}, {2, 2, 2}, true);
    auto& gateLog = gate.gameObject().AddComponent<TriggerLog>();
    GameObject& ball = Object("ball", {0, 0.5f, 0});
    Body(ball);
    Sphere(ball, 0.5f);
    GameObject& crate = Object("crate", {3, 0.5f, 0});
    Body(crate);
    GameObject& lid = Object("lid", {3, 1.1f, 0}, 0, &crate.transform());
    lid.AddComponent<BoxCollider>().size = {1, 0.2f, 1};
    crate.AddComponent<BoxCollider>().size = {1, 1, 1};
    Steps(5);
    EXPECT_EQ(gateLog.entered.size(), 1u);

    // A part of a body, a body overlapping a trigger, and then the floor under a resting body.
    GameObject::Destroy(lid);
    GameObject::Destroy(ball);
    Steps(5);
    EXPECT_FALSE(Physics::CheckSphere({3, 1.1f, 0}, 0.05f));
    EXPECT_EQ(Overlap({0, 0.5f, 0}, 0.05f), (std::vector<Collider*>{&gate}));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    GameObject::Destroy(floor.gameObject());
    Steps(30);
    EXPECT_LT(crate.transform().position().y, 0.0f);

    // A trigger that destroys itself and the entering body in its own callback.
    GameObject& runner = Object("runner", {0, 0.5f, 0});
    Body(runner, true);
    Sphere(runner, 0.3f);
    int entries = 0;
    gateLog.onEnter = [&](Collider& other) {
        ++entries;
        GameObject::Destroy(other.gameObject());
        GameObject::Destroy(gate.gameObject());
    };
    Steps(5);
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(Overlap({0, 0.5f, 0}, 1).empty());
}

TEST_F(LifetimeTest, ABodyAddedOrRemovedTakesOverOrReleasesItsColliders) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& block = Object("block", {0, 3, 0});
    auto& box = block.AddComponent<BoxCollider>();
    box.size = {1, 1, 1};
    Steps(20);
    EXPECT_EQ(block.transform().position().y, 3.0f);  // static so far
    auto& rb = Body(block);
    Steps(100);
    EXPECT_NEAR(block.transform().position().y, 0.5f, 0.03f);
    box.size = {2, 2, 2};  // grows under the body: it is pushed up out of the floor and rests on the bigger box
    Steps(100);
    EXPECT_NEAR(block.transform().position().y, 1.0f, 0.03f);
    GameObject::Destroy(rb);
    Steps(2);
    EXPECT_EQ(block.GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(Physics::CheckSphere({0, 0.5f, 0}, 0.1f));  // the box stays, static again
    block.transform().SetPosition({0, 4, 0});
    Steps(20);
    EXPECT_EQ(block.transform().position().y, 4.0f);
}

}  // namespace

/*
 * Checks when trigger entries are reported and to whom, by counting what TriggerLog components
 * record. An entry is a change from apart to overlapping, so staying inside adds nothing, while
 * leaving and returning, or switching the trigger off and on, counts anew. Steps must run between
 * such changes, since the entries are looked for after stepping.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, EntryFiresOncePerEntryOnBothSidesAndOnTheBodysObject) {
    auto& gate = Box("gate", {0, 0, 5}, {2, 2, 1}, true);
    auto& gateLog = gate.gameObject().AddComponent<TriggerLog>();
    // A kinematic racer whose collider sits on a child object.
    GameObject& racer = Object("racer", {0, 0, 0});
    Body(racer, true);
    auto& racerLog = racer.AddComponent<TriggerLog>();
    GameObject& hull = Object("hull", {0, 0, 0}, 0, &racer.transform());
    auto& hullCollider = Sphere(hull, 0.5f);
    auto& hullLog = hull.AddComponent<TriggerLog>();

    // The gate spans z 4.5 to 5.5 and the hull's radius is 0.5, so they overlap while z is between
    // 4 and 6: 2 and 9 are outside, 4.8 to 5.2 inside.
    auto moveTo = [&](float z) {
        racer.transform().SetPosition({0, 0, z});
        Steps(2);
    };
    moveTo(2);
    EXPECT_TRUE(gateLog.entered.empty());
    moveTo(5);
    moveTo(5.2f);
    moveTo(4.8f);  // still inside: nothing new
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(gateLog.entered.size(), 1u);
    EXPECT_EQ(gateLog.entered[0], &hullCollider);
    ASSERT_EQ(hullLog.entered.size(), 1u);
    EXPECT_EQ(hullLog.entered[0], &gate);
    // The racer has no collider of its own; it is told because its body owns the hull's collider.
    EXPECT_EQ(racerLog.entered.size(), 1u);

    moveTo(9);  // out
    moveTo(5);  // and in again
    EXPECT_EQ(gateLog.entered.size(), 2u);
    EXPECT_EQ(hullLog.entered.size(), 2u);
    EXPECT_EQ(racerLog.entered.size(), 2u);
}

TEST_F(TriggerTest, DynamicBodyFallingIntoAVolumeFiresOnce) {
    auto& water = Box("water", {0, 0, 0}, {4, 1, 4}, true);
    auto& log = water.gameObject().AddComponent<TriggerLog>();
    Box("floor", {0, -1, 0}, {10, 1, 10});
    GameObject& ball = Object("ball", {0, 2, 0});
    Body(ball);
    Sphere(ball, 0.25f);
    Steps(100);
    EXPECT_EQ(log.entered.size(), 1u);
    // The floor's top is at -0.5, so the ball of radius 0.25 rests at -0.25, still within the
    // water, which spans -0.5 to 0.5.
    EXPECT_NEAR(ball.transform().position().y, -0.25f, 0.05f);  // resting on the floor, inside the water
}

TEST_F(TriggerTest, DisabledTriggerIsSilentAndReEnablingCountsAsANewEntry) {
    auto& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
    auto& log = gate.gameObject().AddComponent<TriggerLog>();
    gate.SetEnabled(false);
    GameObject& racer = Object("racer", {0, 0, 0});
    Body(racer, true);
    Sphere(racer, 0.5f);
    Steps(3);
    EXPECT_TRUE(log.entered.empty());
    gate.SetEnabled(true);
    Steps(3);
    EXPECT_EQ(log.entered.size(), 1u);
    gate.gameObject().SetActive(false);
    // These steps run while the gate is inactive, so the overlap ends before it is switched on
    // again.
    Steps(2);
    gate.gameObject().SetActive(true);
    Steps(2);
    EXPECT_EQ(log.entered.size(), 2u);
}

TEST_F(TriggerTest, VolumeThatDeactivatesItselfOnEntryFiresOnceForTwoSimultaneousRacers) {
    auto& key = Box("key", {0, 0, 0}, {2, 2, 2}, true);
    auto& log = key.gameObject().AddComponent<TriggerLog>();
    log.onEnter = [&](Collider&) { key.gameObject().SetActive(false); };
    std::vector<TriggerLog*> racers;
    for (float x : {-0.5f, 0.5f}) {
        GameObject& racer = Object("racer", {x, 0, 0});
        Body(racer, true);
        Sphere(racer, 0.3f);
        racers.push_back(&racer.AddComponent<TriggerLog>());
    }
    Steps(3);
    EXPECT_EQ(log.entered.size(), 1u);
    // Either racer may be the one that is told, so the sum is checked: the other's entry is
    // dropped although it overlaps in the same step.
    EXPECT_EQ(racers[0]->entered.size() + racers[1]->entered.size(), 1u);
}

TEST_F(TriggerTest, IgnoredLayerPairsDoNotTrigger) {
    auto& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true, 9);
    auto& log = gate.gameObject().AddComponent<TriggerLog>();
    Physics::IgnoreLayerCollision(8, 9);
    GameObject& racer = Object("racer", {0, 0, 0}, 8);
    Body(racer, true);
    Sphere(racer, 0.5f);
    Steps(3);
    EXPECT_TRUE(log.entered.empty());
    // The racer has not moved; lifting the ignore on the pair is enough to make the standing
    // overlap an entry.
    Physics::IgnoreLayerCollision(8, 9, false);
    Steps(2);
    EXPECT_EQ(log.entered.size(), 1u);
}

}  // namespace

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "game/race/DroneFollow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

class DroneFollowTest : public ::testing::Test {
protected:
    // Members are built in order, so the engine exists before the two objects below are created.
    Engine engine;
    GameObject& targetObject = GameObject::Create("Target");
    DroneFollow& drone = GameObject::Create("Drone").AddComponent<DroneFollow>();
};

// The target is authored: a drone without one is a wiring fault, reported instead of hovering in place.
TEST_F(DroneFollowTest, WithoutATargetFailsLoudly) { EXPECT_THROW(engine.RunFor(1.0), MissingReferenceError); }

TEST_F(DroneFollowTest, NeverOutrunsTheSpeedLimitOnTheWayToAFarTarget) {
    drone.target = &targetObject.transform();
    targetObject.transform().SetPosition({0, 0, 100});
    float previousZ = 0;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step(1.0f / 60.0f);
        float z = drone.transform().position().z;
        EXPECT_GE(z, previousZ);
        // At 5 units per second a frame of 1/60 s allows about 0.083 units; the 1e-4 absorbs float
        // rounding.
        EXPECT_LE(z - previousZ, drone.maxSpeed / 60.0f + 1e-4f) << "frame " << frame;
        previousZ = z;
    }
    // Two seconds at no more than 5 units per second, and close to that limit once the speed has built up.
    EXPECT_LE(previousZ, 10.0f);
    EXPECT_GT(previousZ, 8.0f);
    EXPECT_GT(drone.currentVelocity.z, 4.5f);
}

TEST_F(DroneFollowTest, SettlesOnAMovingTargetWithoutOvershootAndCarriesItsVelocity) {
    drone.target = &targetObject.transform();
    targetObject.transform().SetPosition({0, 1, 2});
    engine.RunFor(0.5);
    glm::vec3 midway = drone.transform().position();
    EXPECT_GT(midway.z, 0.5f);
    EXPECT_LT(midway.z, 2.0f);
    EXPECT_GT(glm::length(drone.currentVelocity), 0.0f);
    engine.RunFor(5.0);
    EXPECT_LT(glm::distance(drone.transform().position(), glm::vec3(0, 1, 2)), 1e-3f);
    EXPECT_LE(drone.transform().position().z, 2.0f + 1e-5f);

    // A paused game (time scale 0) freezes the drone where it is.
    targetObject.transform().SetPosition({0, 1, 20});
    Time::SetTimeScale(0);
    engine.RunFor(1.0);
    // The target is now 18 units further on, so any chase during the pause would show here.
    EXPECT_LT(glm::distance(drone.transform().position(), glm::vec3(0, 1, 2)), 1e-3f);
}

}  // namespace

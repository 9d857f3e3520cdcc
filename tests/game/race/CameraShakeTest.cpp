/*
 * Runs a camera parented to a racer through engine frames and measures how far the boost shake
 * carries it from its local place at (0, 3, -5). The order counts: the shake is started, sampled,
 * carried along by the racer and stopped last, with the tween count telling whether it is live.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "game/race/CameraShake.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

namespace {

TEST(CameraShakeTest, TheBoostShakeGoesOnWithinItsStrengthUntilStoppedAndEndsWhereTheCameraWas) {
    Engine engine;
    GameObject& racer = GameObject::Create("Racer");
    GameObject& camera = GameObject::Create("Camera", &racer.transform());
    camera.transform().SetLocalPosition({0, 3, -5});
    auto& shake = camera.AddComponent<CameraShake>();
    shake.speedBoostShake = 0.2f;

    shake.ShakeOnSpeedBoost();
    float largest = 0;
    for (int frame = 0; frame < 300; ++frame) {  // five loops of the one-second shake
        engine.Step(1.0f / 60.0f);
        largest = std::max(largest, glm::distance(camera.transform().localPosition(), glm::vec3(0, 3, -5)));
    }
    EXPECT_LE(largest, 0.2f + 1e-5f);
    // The lower bound is needed because a shake that never moved the camera would pass the upper
    // one.
    EXPECT_GT(largest, 0.1f);
    EXPECT_EQ(TweenManager::current().Count(camera.transform()), 1);

    // The shake is about the camera's own place: the racer moving carries it along.
    racer.transform().SetPosition({0, 0, 30});
    engine.RunFor(0.5);
    // The racer at z 30 plus the local -5 gives z 25.
    EXPECT_LT(glm::distance(camera.transform().position(), glm::vec3(0, 3, 25)), 0.2f + 1e-5f);

    shake.Stop();
    EXPECT_EQ(TweenManager::current().Count(camera.transform()), 0);
    EXPECT_LT(glm::distance(camera.transform().localPosition(), glm::vec3(0, 3, -5)), 1e-5f);
    engine.RunFor(0.5);
    EXPECT_LT(glm::distance(camera.transform().localPosition(), glm::vec3(0, 3, -5)), 1e-5f);
}

}  // namespace

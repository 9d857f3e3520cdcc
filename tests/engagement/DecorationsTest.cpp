/*
 * Runs a coin burst and two kinds of rotation frame by frame and reads the results from the
 * objects themselves. The burst is restarted by enabling its host, so its test loops over
 * activation, landing and self-disabling. The rotations are judged by the angle about z, sampled
 * at moments that fall on the turning points of their cycle.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engagement/RewardBurstAnimation.h"
#include "engagement/RotateAround.h"
#include "engagement/RotateAroundAlternate.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using Brenlow::ToolKit::Axis;
using Brenlow::ToolKit::RotateAround;

class DecorationsTest : public ScreensFixture {
protected:
    // Degrees about z of the object's local rotation, in (−180, 180].
    static float AngleZ(const GameObject& o) { return glm::degrees(glm::eulerAngles(o.transform().localRotation()).z); }
};

TEST_F(DecorationsTest, TheSelfContainedBurstPlaysEachTimeItsObjectIsEnabledAndSwitchesItselfOff) {
    GameObject& host = GameObject::Create("Burst");
    // The host stays inactive while its fields and coins are set up, so the first activation is
    // the one inside the loop.
    host.SetActive(false);
    auto& burst = host.AddComponent<RewardBurstAnimation>();
    burst.random = Random(3);
    burst.burstRadius = 50;
    burst.Target = GameObject::Create("Target").transform();
    burst.Target->SetPosition({500, 900, 0});
    burst.popAnimation = Clips(GameObject::Create("Counter"), {"Pop"});
    for (int i = 0; i < 4; ++i) {
        GameObject& coin = GameObject::Create("Coin", &host.transform());
        coin.SetActive(false);
        burst.Coins.push_back(coin);
    }
    // The second round shows that a finished burst starts afresh: the coins are active again and
    // iterator ends at 4, not 8.
    for (int round = 0; round < 2; ++round) {
        host.SetActive(true);
        for (const auto& coin : burst.Coins) EXPECT_TRUE(coin->activeSelf());
        engine.RunFor(1.2);
        EXPECT_EQ(burst.iterator, 4);
        for (const auto& coin : burst.Coins) EXPECT_FALSE(coin->activeSelf()) << "every coin has landed";
        EXPECT_TRUE(burst.popAnimation->IsPlaying());
        EXPECT_TRUE(host.activeSelf());
        // 1.2 s and 2 s add up to 3.2 s, just past the three seconds after which the host is off.
        engine.RunFor(2);
        EXPECT_FALSE(host.activeSelf()) << "three seconds after it was enabled";
    }
}

TEST_F(DecorationsTest, TheSwingAlternatesAndTheSpinTurnsAboutItsAxis) {
    GameObject& swing = GameObject::Create("Swing");
    auto& alternate = swing.AddComponent<RotateAroundAlternate>();
    // One second out by 30 degrees and two seconds back make a three-second cycle, so the checks
    // fall at 1 s, 3 s and 4 s.
    alternate.time = 1;
    alternate.rotation = 30;
    alternate._time = 2;
    alternate._rotation = 30;
    engine.RunFor(1.0);
    EXPECT_NEAR(AngleZ(swing), -30, 1) << "clockwise first";
    engine.RunFor(2.0);
    EXPECT_NEAR(AngleZ(swing), 0, 1) << "then back";
    engine.RunFor(1.0);
    EXPECT_NEAR(AngleZ(swing), -30, 1) << "and again";

    struct Case {
        int axis;
        glm::vec3 unit;
    };
    // Values outside the named axes, here -1 and 7, must give the zero vector.
    for (const Case& c :
         {Case{0, {1, 0, 0}}, Case{1, {0, 1, 0}}, Case{2, {0, 0, 1}}, Case{-1, {0, 0, 0}}, Case{7, {0, 0, 0}}}) {
        RotateAround probe;
        probe.axis = static_cast<Axis>(c.axis);
        EXPECT_EQ(probe.GetAxis(), c.unit) << c.axis;
    }
    GameObject& spin = GameObject::Create("Spin");
    auto& around = spin.AddComponent<RotateAround>();
    engine.RunFrames(30);
    EXPECT_EQ(spin.transform().localRotation(), glm::quat(1, 0, 0, 0)) << "no axis, no turn";
    around.axis = Axis::z;
    around.speed = 90;
    // Sixty frames at 90 degrees per second make 90 degrees, because 60 frames last one second.
    engine.RunFrames(60);
    EXPECT_NEAR(AngleZ(spin), 90, 0.5);
}

}  // namespace

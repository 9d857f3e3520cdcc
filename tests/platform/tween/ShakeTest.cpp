/*
 * Steps an engine at 60 frames a second and watches shakes and punches from frame to frame. Shakes
 * must stay within their strength, end where they began and follow a path fixed by the engine's
 * random seed; punches must spring back to the start scale. Positions are compared with a small
 * tolerance, since a shake has to combine with other movement of the same object and float
 * rounding adds up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class ShakeTest : public ::testing::Test {
protected:
    Engine engine;
    // Must come after engine, so that an engine exists when the object is created.
    Transform& t = GameObject::Create("Camera").transform();
    const glm::vec3 start{1, 2, 3};
};

TEST_F(ShakeTest, ShakeNeverLeavesItsStrengthAndEndsAtTheStart) {
    struct Case {
        const char* name;
        glm::vec3 strength;
        int vibrato;
        float randomness;
        bool snapping, fadeOut;
    };
    const Case cases[] = {
        {"defaults", glm::vec3(1), 10, 90, false, true},
        {"camera boost shake", glm::vec3(0.1f), 10, 90, false, false},
        {"straight line", glm::vec3(0.5f), 25, 0, false, false},
        {"any direction", glm::vec3(2), 4, 180, false, true},
        {"flat ellipsoid", {0.5f, 0, 2}, 10, 90, false, false},
        {"snapped", glm::vec3(3), 10, 90, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.SetLocalPosition(start);
        Tweens::ShakePosition(t, 1, c.strength, c.vibrato, c.randomness, c.snapping, c.fadeOut);
        float widest = 0;
        // 60 steps of 1/60 s cover exactly the one second the shake lasts.
        for (int frame = 0; frame < 60; ++frame) {
            engine.Step(kDt);
            glm::vec3 offset = t.localPosition() - start;
            // Inside the strength's ellipsoid; an axis with no strength never moves.
            float reach = 0;
            // Sums the squares of offset over strength, which is 1 on the ellipsoid's surface.
            // With strength (0.5, 0, 2) an offset of (0.3, 0, 1.6) gives 0.36 + 0.64 = 1, just
            // within the limit.
            for (int i = 0; i < 3; ++i) {
                if (c.strength[i] == 0) {
                    EXPECT_EQ(offset[i], 0);
                } else {
                    reach += (offset[i] / c.strength[i]) * (offset[i] / c.strength[i]);
                }
            }
            EXPECT_LE(std::sqrt(reach), 1 + 1e-5f) << "frame " << frame;
            if (c.snapping) {
                for (int i = 0; i < 3; ++i) EXPECT_NEAR(offset[i], std::round(offset[i]), 1e-5) << "frame " << frame;
            }
            widest = std::max(widest, std::sqrt(reach));
        }
        // Snapped offsets move in whole units, so with strength 3 a single step along one axis
        // reaches only 1/3; hence the lower bar.
        EXPECT_GT(widest, c.snapping ? 0.3f : 0.5f) << "it did shake";
        EXPECT_EQ(TweenManager::current().Count(t), 0);
        EXPECT_LT(glm::length(t.localPosition() - start), 1e-5f);
    }
}

TEST_F(ShakeTest, EndlessShakeKilledWithCompletionReturnsToTheStart) {
    t.SetLocalPosition(start);
    Tweens::ShakePosition(t, 1, 0.1f, 10, 90, false, false).SetLoops(-1);
    engine.RunFor(2.5, kDt);
    // At 2.5 s the third loop is under way. Being off the start here shows that the return below
    // is the work of Kill.
    EXPECT_GT(glm::length(t.localPosition() - start), 1e-3f);
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_LT(glm::length(t.localPosition() - start), 1e-5f);
}

TEST_F(ShakeTest, ShakeMovesWithWhateverElseMovesTheObject) {
    // A shaken camera that is moved meanwhile (detached from a moving parent, say) keeps shaking about
    // its new place instead of jumping back to where the shake began.
    auto& rig = GameObject::Create("Rig").transform();
    rig.SetPosition({0, 0, 50});
    // false keeps the local values as they are; once the local position is set, the camera shakes
    // about world (1, 2, 53).
    t.SetParent(&rig, false);
    t.SetLocalPosition(start);
    Tweens::ShakePosition(t, 1, 0.5f);
    engine.RunFor(0.5, kDt);
    t.SetParent(nullptr, true);  // local values become world values around (1, 2, 53)
    engine.RunFor(0.5, kDt);
    EXPECT_LT(glm::length(t.position() - glm::vec3(1, 2, 53)), 1e-4f);
}

// Each run has an engine of its own, so the result depends only on the seed and the number of
// shakes. Positions are stored frame by frame, so with two shakes the index is 2 * frame + shake.
std::vector<glm::vec3> ShakeRun(uint64_t seed, int shakes) {
    Engine engine({.manualClock = true, .randomSeed = seed});
    std::vector<Transform*> targets;
    for (int i = 0; i < shakes; ++i) {
        targets.push_back(&GameObject::Create("Shaken").transform());
        Tweens::ShakePosition(*targets.back(), 1);
    }
    std::vector<glm::vec3> positions;
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step(kDt);
        for (Transform* target : targets) positions.push_back(target->localPosition());
    }
    return positions;
}

TEST(ShakeDeterminismTest, SameSeedSameShakeAndEveryShakeItsOwnPath) {
    EXPECT_EQ(ShakeRun(7, 2), ShakeRun(7, 2));
    EXPECT_NE(ShakeRun(7, 1), ShakeRun(8, 1));
    auto both = ShakeRun(7, 2);
    // Entries 10 and 11 are both shakes in frame 5, the sixth one.
    EXPECT_NE(both[10], both[11]) << "two shakes started together follow different paths";
}

TEST_F(ShakeTest, PunchSpringsBackToTheStartScaleEvenWhenPunchesOverlap) {
    t.SetLocalScale(glm::vec3(1));
    Tweens::PunchScale(t, {0.1f, 0.1f, 0}, 0.2f);
    float peak = 1;
    // 12 frames are the 0.2 s of the first punch. The second starts in frame 5 and outlasts this
    // loop, so another 0.2 s is run before the scale is checked.
    for (int frame = 0; frame < 12; ++frame) {
        engine.Step(kDt);
        peak = std::max(peak, t.localScale().x);
        EXPECT_LE(t.localScale().x, 1.1f + 1e-5f);
        EXPECT_EQ(t.localScale().z, 1);
        if (frame == 5) Tweens::PunchScale(t, {0.1f, 0.1f, 0}, 0.2f);  // the next coin lands mid-punch
    }
    EXPECT_GT(peak, 1.09f);
    engine.RunFor(0.2, kDt);
    EXPECT_NEAR(t.localScale().x, 1, 1e-5);
    EXPECT_NEAR(t.localScale().y, 1, 1e-5);
}

TEST_F(ShakeTest, LongPunchSwingsPastTheStartByItsElasticity) {
    for (float elasticity : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        t.SetLocalScale(glm::vec3(1));
        Tweens::PunchScale(t, {1, 0, 0}, 1, 10, elasticity);
        float low = 1;
        for (int frame = 0; frame < 60; ++frame) {
            engine.Step(kDt);
            low = std::min(low, t.localScale().x);
        }
        // Elasticity 0.5 should dip to 1 - 0.5 * 8/9 = 0.556, and 0 should not go below 1. The
        // tolerance allows for the lowest point falling between two frames.
        EXPECT_NEAR(low, 1 - elasticity * 8.0f / 9.0f, 0.02f) << "the first swing back is the second largest";
        EXPECT_NEAR(t.localScale().x, 1, 1e-5);
    }
}

}  // namespace

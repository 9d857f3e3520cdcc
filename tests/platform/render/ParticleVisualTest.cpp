/*
 * Evaluates a particle effect at chosen times and checks how many particles are alive, where they
 * are and how they have faded. No engine step runs: the time is passed to Evaluate, which fills a
 * list from it, so times can be tried in any order. CountAt wraps this call and leaves the
 * particles in the shared list for closer checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/ParticleVisual.h"

namespace {

class ParticleVisualTest : public ::testing::Test {
protected:
    Engine engine;
    ParticleVisual& visual = GameObject::Create("Puff").AddComponent<ParticleVisual>();
    std::vector<ParticleVisual::Particle> out;
    size_t CountAt(double t, float duration, bool loop) {
        visual.Evaluate(t, duration, loop, out);
        return out.size();
    }
};

TEST_F(ParticleVisualTest, HowManyAreAliveOverTime) {
    visual.maxParticles = 10;
    visual.lifetime = 1;
    struct Case {
        bool burst, loop;
        double t;
        size_t alive;
    };
    // The stream emits 10 particles per 1 s life, one each 0.1 s. At 0.55 those born at 0 to 0.5
    // are alive, which makes 6. At 2.5 emission has stopped at 2, and those born at 1.6 to 1.9 are
    // left, which makes 4.
    const Case cases[] = {
        {true, false, 0.0, 10},  {true, false, 0.99, 10}, {true, false, 1.0, 0},    // one burst, gone after a life
        {true, true, 2.5, 10},                                                      // a looping burst repeats
        {false, false, 0.05, 1}, {false, false, 0.55, 6}, {false, false, 1.5, 10},  // a stream fills up ...
        {false, false, 2.5, 4},  {false, false, 3.2, 0},                            // ... stops at the duration
        {false, true, 7.5, 10},                                                     // ... or keeps going
    };
    for (const Case& c : cases) {
        visual.burst = c.burst;
        EXPECT_EQ(CountAt(c.t, 2.0f, c.loop), c.alive) << "burst " << c.burst << " loop " << c.loop << " t " << c.t;
    }
}

TEST_F(ParticleVisualTest, ParticlesMoveAsTheShapeSaysAndFade) {
    visual.burst = true;
    visual.maxParticles = 40;
    visual.lifetime = 2;
    visual.shape = ParticleShape::Cone;
    visual.coneAngle = 20;
    visual.gravity = glm::vec3(0);
    visual.startColor = {1, 0, 0, 1};
    visual.endColor = {1, 0, 0, 0};
    // One second is half of the 2 s life, so the alpha is midway between 1 and 0.
    CountAt(1.0, 1, false);
    ASSERT_EQ(out.size(), 40u);
    for (const auto& p : out) {
        EXPECT_GT(p.position.y, 1.0f) << "a cone sends particles up";
        EXPECT_LT(glm::length(glm::vec2(p.position.x, p.position.z)),
                  p.position.y * std::tan(glm::radians(20.0f)) + 0.11f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
        EXPECT_NEAR(p.size, 0.15f, 1e-5f);
    }
    std::vector<ParticleVisual::Particle> again;
    visual.Evaluate(1.0, 1, false, again);
    EXPECT_EQ(again.front().position, out.front().position) << "the same time gives the same picture";

    visual.gravity = glm::vec3(0, -10, 0);
    visual.shape = ParticleShape::Circle;
    CountAt(1.0, 1, false);
    // The ring adds no height, so gravity alone gives y: -10 * 1 * 1 / 2 = -5.
    for (const auto& p : out) EXPECT_NEAR(p.position.y, -5.0f, 1e-4f) << "flat ring, then gravity";
}

}  // namespace

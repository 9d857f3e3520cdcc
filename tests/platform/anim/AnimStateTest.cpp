#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkinnedMesh.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

class AnimStateTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the engine exists before Create makes the object
    // below.
    Engine engine;
    GameObject& go = GameObject::Create("form");
};

TEST_F(AnimStateTest, AnimatorKeepsOnlyDeclaredParametersOfTheRightType) {
    auto& anim = go.AddComponent<Animator>();
    anim.DeclareBool("Run");
    anim.DeclareTrigger("Change");
    anim.SetBool("Run", true);
    anim.SetBool("Swim", true);    // not declared: ignored
    anim.SetBool("Change", true);  // a trigger, not a flag
    anim.SetTrigger("Death");      // not declared
    EXPECT_TRUE(anim.GetBool("Run"));
    EXPECT_FALSE(anim.GetBool("Swim"));
    EXPECT_FALSE(anim.HasParameter("Swim"));
    EXPECT_FALSE(anim.IsTriggerSet("Change"));
    EXPECT_FALSE(anim.IsTriggerSet("Death"));
    EXPECT_EQ(anim.parameters().size(), 2u);

    anim.SetTrigger("Change");
    EXPECT_TRUE(anim.IsTriggerSet("Change"));
    EXPECT_TRUE(anim.ConsumeTrigger("Change"));
    EXPECT_FALSE(anim.ConsumeTrigger("Change"));
    anim.SetTrigger("Change");
    anim.ResetTrigger("Change");
    EXPECT_FALSE(anim.IsTriggerSet("Change"));

    // A flag set by its place, which it keeps as others are declared; undeclared places and triggers are left be.
    const int run = anim.IndexOf("Run");
    EXPECT_EQ(anim.IndexOf("Swim"), -1);
    anim.DeclareBool("Fly");
    anim.DeclareBool("Run");
    EXPECT_EQ(anim.IndexOf("Run"), run);
    anim.SetBoolAt(run, true);
    anim.SetBoolAt(anim.IndexOf("Change"), true);
    anim.SetBoolAt(-1, true);
    anim.SetBoolAt(7, true);
    EXPECT_TRUE(anim.GetBool("Run"));
    EXPECT_FALSE(anim.IsTriggerSet("Change"));
    EXPECT_FALSE(anim.GetBool("Fly"));

    engine.RunFrames(3);
    anim.Play("Attack");
    EXPECT_EQ(anim.currentState(), "Attack");
    EXPECT_DOUBLE_EQ(anim.stateStartTime(), Time::time());
    EXPECT_EQ(anim.playCount(), 1);
}

TEST_F(AnimStateTest, BlendShapeWeightsClampToZeroToHundred) {
    auto& cape = go.AddComponent<SkinnedMesh>(2);
    struct Case {
        float set, expected;
    } cases[] = {{-10, 0},   {0, 0},     {42.5f, 42.5f},
                 {100, 100}, {110, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // NaN needs its own handling: it compares false with both limits, so a plain clamp would let
    // it through.
    for (const Case& c : cases) {
        cape.SetBlendShapeWeight(1, c.set);
        EXPECT_EQ(cape.GetBlendShapeWeight(1), c.expected) << c.set;
    }
    // Writes to shape 1 leave shape 0 alone. With two shapes, 2 and -1 are the nearest indices
    // outside the range.
    EXPECT_EQ(cape.GetBlendShapeWeight(0), 0);
    EXPECT_THROW(cape.SetBlendShapeWeight(2, 10), std::out_of_range);
    EXPECT_THROW(cape.GetBlendShapeWeight(-1), std::out_of_range);
}

TEST_F(AnimStateTest, ParticleEffectPlaysForItsDurationOfGameTimeOrUntilStopped) {
    auto& puff = go.AddComponent<ParticleEffect>();
    puff.duration = 0.5f;
    EXPECT_FALSE(puff.IsPlaying());
    puff.Play();
    // Three frames make 0.375 s of the 0.5 s. The paused frames add nothing, and one more frame
    // reaches 0.5 s exactly, which already counts as finished.
    engine.RunFrames(3, 0.125f);
    EXPECT_TRUE(puff.IsPlaying());
    Time::SetTimeScale(0);  // game time stands still
    engine.RunFrames(10, 0.125f);
    EXPECT_TRUE(puff.IsPlaying());
    Time::SetTimeScale(1);
    engine.RunFrames(1, 0.125f);
    EXPECT_FALSE(puff.IsPlaying());

    puff.loop = true;
    puff.Play();
    engine.RunFrames(40, 0.125f);
    EXPECT_TRUE(puff.IsPlaying());
    puff.Stop();
    EXPECT_FALSE(puff.IsPlaying());
    // Counts calls to Play, not loops: the looping run repeated many times and added one.
    EXPECT_EQ(puff.playCount(), 2);
}

TEST_F(AnimStateTest, ParticleEffectWithPlayOnEnableStartsAtFirstFrameAndOnActivation) {
    auto& puff = go.AddComponent<ParticleEffect>();
    // The component is already enabled when the flag is set, so the first start is left to the
    // next frame. A later activation plays inside SetActive, with no frame between.
    puff.playOnEnable = true;
    engine.Step();
    EXPECT_TRUE(puff.IsPlaying());
    engine.RunFor(2);
    EXPECT_FALSE(puff.IsPlaying());
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(puff.IsPlaying());
    EXPECT_EQ(puff.playCount(), 2);
}

}  // namespace

/*
 * Drives a racer form's movement calls and reads the results back from a real animator and from
 * the active state of the form's child objects. The fixture builds one fully equipped model; a
 * test calls the form, then compares the raised movement flags or the visible effect, sound, prop
 * and cape weight. Movement flags are mutually exclusive, and the swimming prop is tied to its
 * flag. One test builds a second model with hardly any parts, to show which references a form can
 * do without.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/race/RunnerVehicleData.h"
#include "platform/engine/Engine.h"

namespace {

// One form's model as a racer carries it: animator with the four movement flags, the fast-running
// effect and sound, the swimming prop and a cape.
class RunnerVehicleDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& model = GameObject::Create("Form");
        animator = &model.AddComponent<Animator>();
        // Only these four flags exist on the controller. Tests rely on that when they ask for
        // "Jump", which must be treated as undeclared.
        for (const char* flag : {"Run", "Climb", "Fly", "Swim"}) animator->DeclareBool(flag);
        form = &model.AddComponent<RunnerVehicleData>();
        form->CharacterAnimator = animator;
        fish = &GameObject::Create("Fish", &model.transform());
        pfx = &GameObject::Create("PFX", &model.transform());
        sfx = &GameObject::Create("SFX", &model.transform());
        form->fish = fish;
        form->runnerPFX = pfx;
        form->runnerSFX = sfx;
        form->cape = &GameObject::Create("Cape", &model.transform()).AddComponent<SkinnedMesh>(1);
    }
    // Joins the names of the raised flags in the fixed order of the list, so Run and Swim together
    // read "Run+Swim". Comparing the result with a single name therefore also checks that the
    // other three flags are down.
    std::string Raised() const {
        std::string out;
        for (const char* flag : {"Run", "Climb", "Fly", "Swim"})
            if (animator->GetBool(flag)) out += out.empty() ? flag : std::string("+") + flag;
        return out;
    }

    Engine engine;
    Animator* animator = nullptr;
    RunnerVehicleData* form = nullptr;
    GameObject* fish = nullptr;
    GameObject* pfx = nullptr;
    GameObject* sfx = nullptr;
};

TEST_F(RunnerVehicleDataTest, SetAnimationBoolLeavesOnlyTheNamedFlagRaised) {
    // Starting with all four raised makes the lowering visible: three flags have to drop while
    // Climb stays up.
    for (const char* flag : {"Run", "Climb", "Fly", "Swim"}) animator->SetBool(flag, true);
    form->SetAnimationBool("Climb");
    EXPECT_EQ(Raised(), "Climb");
    // A flag the controller does not declare lowers all four and raises nothing.
    form->SetAnimationBool("Jump");
    EXPECT_EQ(Raised(), "");
}

TEST_F(RunnerVehicleDataTest, TheFishFollowsSwimming) {
    // Hidden by hand first, so the check after SetAnimationBool("Swim") can tell whether that call
    // shows the fish by itself.
    fish->SetActive(false);
    form->SetAnimationBool("Swim");
    EXPECT_EQ(Raised(), "Swim");
    EXPECT_FALSE(fish->activeSelf()) << "raising Swim alone leaves the fish as it was";
    form->Swimming(true);
    EXPECT_TRUE(fish->activeSelf());
    form->SetAnimationBool("Run");
    EXPECT_EQ(Raised(), "Run");
    EXPECT_FALSE(fish->activeSelf()) << "lowering Swim for another flag hides the fish";
    // The fish is shown again first, otherwise it would already be hidden and the last check would
    // prove nothing about Swimming(false).
    form->Swimming(true);
    form->Swimming(false);
    EXPECT_FALSE(animator->GetBool("Swim"));
    EXPECT_FALSE(fish->activeSelf());
}

TEST_F(RunnerVehicleDataTest, MovementCallsRaiseOrLowerTheirOwnFlag) {
    const struct {
        const char* flag;
        std::function<void(bool)> call;
    } table[] = {{"Run", [&](bool on) { form->Running(on); }},
                 {"Climb", [&](bool on) { form->Climbing(on); }},
                 {"Fly", [&](bool on) { form->FlyOrFall(on); }},
                 {"Swim", [&](bool on) { form->Swimming(on); }}};
    for (const auto& row : table) {
        // Resets each row to Run alone. For Climb, Fly and Swim the call must then lower Run as
        // well as raise its own flag; for Run the flag is already up and has to stay up.
        form->SetAnimationBool("Run");
        row.call(true);
        EXPECT_EQ(Raised(), row.flag);
        row.call(false);
        EXPECT_EQ(Raised(), "") << row.flag;
    }
}

TEST_F(RunnerVehicleDataTest, AControllerThatIsOffIsNeitherAskedNorSet) {
    // Run is raised while the controller is still on, so that ResetParameter has something to
    // lower and its lack of effect can be seen.
    animator->SetBool("Run", true);
    animator->SetEnabled(false);
    EXPECT_FALSE(form->HaveThisParameter("Run"));
    form->SetAnimationBool("Swim");
    form->ResetParameter("Run");
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_FALSE(animator->GetBool("Swim"));
    // The same question gets a different answer once the controller is on again, so "Run" was
    // declared all along and only the disabled state hid it.
    animator->SetEnabled(true);
    EXPECT_TRUE(form->HaveThisParameter("Run"));
    EXPECT_FALSE(form->HaveThisParameter("Jump"));
}

TEST_F(RunnerVehicleDataTest, TheCapeMovesTenAStepWithinItsRange) {
    // Twelve steps of 10 would reach 120, but the weight stops at 100. The single step back then
    // gives 90, which shows that the excess 20 was not remembered. Twelve more steps down from 90
    // would reach -30 and stop at 0.
    for (int i = 0; i < 12; ++i) form->Gliding(true);
    EXPECT_FLOAT_EQ(form->cape->GetBlendShapeWeight(0), 100);
    form->Gliding(false);
    EXPECT_FLOAT_EQ(form->cape->GetBlendShapeWeight(0), 90);
    for (int i = 0; i < 12; ++i) form->Gliding(false);
    EXPECT_FLOAT_EQ(form->cape->GetBlendShapeWeight(0), 0);
}

TEST_F(RunnerVehicleDataTest, FastEffectAndSound) {
    // The sound needs fast running and no mute; the effect follows fast alone. Rows share one
    // form, so the second row also has to switch off what the first switched on.
    const struct {
        bool fast, muted, sound;
    } table[] = {{true, false, true}, {false, false, false}, {true, true, false}, {false, true, false}};
    for (const auto& row : table) {
        // Muting is set before the call because PlayRunnerSFX is expected to take it into account
        // there and then.
        form->sfxMuted = row.muted;
        form->PlayRunnerSFX(row.fast);
        EXPECT_EQ(sfx->activeSelf(), row.sound) << "fast " << row.fast << " muted " << row.muted;
        form->ShowRunnerPFX(row.fast);
        EXPECT_EQ(pfx->activeSelf(), row.fast);
    }
}

TEST_F(RunnerVehicleDataTest, AttackingPlaysTheAttackState) {
    form->Attacking();
    EXPECT_EQ(animator->currentState(), "Attack");
    EXPECT_EQ(animator->playCount(), 1);
}

TEST_F(RunnerVehicleDataTest, AFormWithoutOptionalPartsTakesEveryCall) {
    GameObject& model = GameObject::Create("Bare");
    RunnerVehicleData& bare = model.AddComponent<RunnerVehicleData>();
    // The animator is present but declares no flags, so HaveThisParameter("Run") is false here for
    // a different reason than with a disabled controller. The effect, sound, fish and cape
    // references stay unset, and the calls below must cope with that.
    bare.CharacterAnimator = model.AddComponent<Animator>();
    bare.ShowRunnerPFX(true);
    bare.PlayRunnerSFX(true);
    bare.Swimming(true);
    bare.Gliding(true);
    bare.Attacking();
    EXPECT_FALSE(bare.HaveThisParameter("Run"));
    EXPECT_FALSE(bare.IsBestFor(RunnerGroundType::Road));
    // With no terrain set up, a form is best for nothing, yet it can still cross water.
    EXPECT_TRUE(bare.CanCross(RunnerGroundType::Water));
}

}  // namespace

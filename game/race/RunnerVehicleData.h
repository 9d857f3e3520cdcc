#pragma once
// RunnerVehicleData: one hero form's model under a racer, with its data asset, animation controller,
// fast-running effect and sound, the swimming prop and the glider's cape. A racer carries one per form
// it can take; only the current form's object is active.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/race/RunnerGroundType.h"
#include "game/race/RunnerVehicleDataScriptable.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkinnedMesh.h"
#include "platform/engine/GameObject.h"

class RunnerVehicleData : public Behaviour {
public:
    std::shared_ptr<const RunnerVehicleDataScriptable> DataToUse;
    Ref<Animator> CharacterAnimator;  // flags "Run", "Climb", "Fly", "Swim"; state "Attack"
    Ref<GameObject> runnerPFX;        // optional
    Ref<GameObject> runnerSFX;        // optional; the sound plays while the object is active
    bool sfxMuted = false;
    Ref<GameObject> fish;   // optional; shown only while swimming
    Ref<SkinnedMesh> cape;  // optional; blend shape 0 opens it (0 closed .. 100 open)
    AuthoredReferences Authored() const override { return {{"CharacterAnimator", CharacterAnimator}}; }

    void ShowRunnerPFX(bool isFast);
    void PlayRunnerSFX(bool isFast);
    void Attacking();
    void Running(bool running);
    void Swimming(bool swimming);
    void Climbing(bool climbing);
    void FlyOrFall(bool flying);
    // One step of the cape: +10 while gliding, -10 otherwise, kept within 0..100.
    void Gliding(bool gliding);
    // Raises `name` and lowers the other three movement flags.
    void SetAnimationBool(std::string_view name);
    void ResetParameter(std::string_view name);
    // Raises the movement flag `raised` ("Run", "Climb", "Fly" or "Swim") and lowers the other three, with
    // the fish shown only while swimming: where the calls above leave the form, in one pass.
    void SetMovement(std::string_view raised);
    void ToggleFish(bool state);
    bool HaveThisParameter(std::string_view value) const;

    // The form's own best-for and can-cross rules for a ground (false and true without a data asset).
    bool IsBestFor(RunnerGroundType ground) const { return DataToUse && DataToUse->IsBestFor(ground); }
    bool CanCross(RunnerGroundType ground) const { return !DataToUse || DataToUse->CanCross(ground); }
    // The form of this component's data asset; _Miles without one.
    RunnerVehicleType TypeIs() const { return DataToUse ? DataToUse->TypeIs : RunnerVehicleType::_Miles; }

private:
    // Raises `name` and lowers the movement flags other than it, on an active controller.
    void RaiseMovementFlag(std::string_view name);
    // Where the movement flags sit among the parameters of the controller they were looked up in (found
    // again when the controller or its number of parameters changes).
    Ref<Animator> indexed_;
    size_t indexedCount_ = 0;
    std::array<int, 4> flagIndex_{};
};

/*
 * Drives the visible side of one form: animator flags, fast-running effect and sound, fish and
 * cape. The per-movement calls raise their flag through SetAnimationBool or lower just their own
 * through ResetParameter, while SetMovement sets the whole state at once. Both ways of raising end
 * in RaiseMovementFlag, which keeps at most one of the four movement flags up and caches where
 * they sit in the animator.
 */
#include "game/race/RunnerVehicleData.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<std::string_view, 4> MovementFlags = {"Run", "Climb", "Fly", "Swim"};
constexpr float CapeStep = 10;
}  // namespace

void RunnerVehicleData::ShowRunnerPFX(bool isFast) {
    if (runnerPFX) runnerPFX->SetActive(isFast);
}

void RunnerVehicleData::PlayRunnerSFX(bool isFast) {
    // The mute is read only here, so changing sfxMuted affects a sound already playing at the next
    // call.
    if (runnerSFX) runnerSFX->SetActive(isFast && !sfxMuted);
}

void RunnerVehicleData::Attacking() { CharacterAnimator->Play("Attack"); }

void RunnerVehicleData::Running(bool running) {
    if (running)
        SetAnimationBool("Run");
    else
        ResetParameter("Run");
}

void RunnerVehicleData::Swimming(bool swimming) {
    if (swimming)
        SetAnimationBool("Swim");
    else
        ResetParameter("Swim");
    // Needed in both directions: SetAnimationBool leaves the fish alone for "Swim", and
    // ResetParameter never touches it.
    ToggleFish(swimming);
}

void RunnerVehicleData::Climbing(bool climbing) {
    if (climbing)
        SetAnimationBool("Climb");
    else
        ResetParameter("Climb");
}

void RunnerVehicleData::FlyOrFall(bool flying) {
    if (flying)
        SetAnimationBool("Fly");
    else
        ResetParameter("Fly");
}

void RunnerVehicleData::Gliding(bool gliding) {
    if (!cape) return;
    // Ten gliding calls take the cape from 0 to 100; an eleventh computes 110 and is clamped back
    // to 100.
    float weight = cape->GetBlendShapeWeight(0) + (gliding ? CapeStep : -CapeStep);
    cape->SetBlendShapeWeight(0, std::clamp(weight, 0.0f, 100.0f));
}

void RunnerVehicleData::SetAnimationBool(std::string_view name) {
    // Going straight from swimming to another movement hides the fish even if Swimming(false) was
    // never called.
    if (name != "Swim") ToggleFish(false);
    RaiseMovementFlag(name);
}

void RunnerVehicleData::SetMovement(std::string_view raised) {
    ToggleFish(raised == "Swim");
    RaiseMovementFlag(raised);
}

void RunnerVehicleData::RaiseMovementFlag(std::string_view name) {
    // On an inactive animator the request is dropped, not queued, so the flag has to be raised
    // again once the form is active.
    if (!CharacterAnimator->isActiveAndEnabled()) return;
    Animator& animator = *CharacterAnimator;
    if (indexed_.get() != &animator || animator.parameters().size() != indexedCount_) {
        for (size_t i = 0; i < MovementFlags.size(); ++i) flagIndex_[i] = animator.IndexOf(MovementFlags[i]);
        indexed_ = &animator;
        indexedCount_ = animator.parameters().size();
    }
    bool movement = false;
    for (size_t i = 0; i < MovementFlags.size(); ++i) {
        // For "Run" this writes true, false, false, false. A name outside the four lowers them all
        // and is then set by name below.
        const bool on = MovementFlags[i] == name;
        movement = movement || on;
        animator.SetBoolAt(flagIndex_[i], on);
    }
    // Set without asking whether the controller declares the flag; the controller ignores unknown ones.
    if (!movement) animator.SetBool(name, true);
}

void RunnerVehicleData::ResetParameter(std::string_view name) {
    // SetBool leaves a flag the controller does not declare alone, so no HaveThisParameter first.
    if (CharacterAnimator->isActiveAndEnabled()) CharacterAnimator->SetBool(name, false);
}

void RunnerVehicleData::ToggleFish(bool state) {
    if (fish) fish->SetActive(state);
}

bool RunnerVehicleData::HaveThisParameter(std::string_view value) const {
    // An inactive animator answers false even for a parameter it declares.
    if (!CharacterAnimator->isActiveAndEnabled()) return false;
    return CharacterAnimator->HasParameter(value);
}

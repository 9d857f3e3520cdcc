/*
 * Turns the animator's flags and state into joint angles and eases the figure towards them each
 * frame. LateUpdate reads the flags once, gets a target from TargetFor, moves now_ part of the way
 * there and writes the result to the transforms. now_ carries the shown pose from frame to frame,
 * which is what makes the blending work. Target gives the same pose without blending and without
 * touching any figure.
 */
#include "scenes/FigurePose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

// A rate of 0 keeps the old value and 1 lands on the target: from 0 to 38 at 0.25 gives 9.5.
float Approach(float from, float to, float rate) { return from + (to - from) * rate; }

// The controller's flags that choose a pose, read in one pass over its parameters (names are unique).
struct Flags {
    bool swim = false, climb = false, fly = false, run = false;
};

Flags FlagsOf(const Animator& animator) {
    Flags f;
    for (const Animator::Parameter& p : animator.parameters()) {
        if (p.type != Animator::ParameterType::Bool || !p.value) continue;
        if (p.name == "Swim") f.swim = true;
        else if (p.name == "Climb") f.climb = true;
        else if (p.name == "Fly") f.fly = true;
        else if (p.name == "Run") f.run = true;
    }
    return f;
}

// Flags are tested in the order swim, climb, fly, run, so the first one set wins when several are.
// With none set the figure idles.
FigurePose::Pose TargetFor(const Flags& flags, const Animator& animator, double t, float stride) {
    // The remainder is taken in double before narrowing to float, which keeps the swing smooth
    // late in a long session. At t = 1.125 and stride 2, 2.25 steps leave 0.25, so swing is 1 and
    // a running left leg stands at 38 degrees.
    const float phase = static_cast<float>(std::fmod(t * stride, 1.0)) * 2 * glm::pi<float>();
    const float swing = std::sin(phase);
    FigurePose::Pose p;
    if (flags.swim) {
        p.bodyPitch = 78;
        p.bodyLift = -0.2f;
        p.armLeft = -std::fmod(static_cast<float>(t) * stride * 360.0f, 360.0f);  // a crawl: one turn per stroke
        p.armRight = p.armLeft - 180;
        p.legLeft = 15 * swing;
        p.legRight = -15 * swing;
    } else if (flags.climb) {
        p.bodyPitch = -6;
        p.armLeft = -150 + 30 * swing;
        p.armRight = -150 - 30 * swing;
        p.legLeft = -25 - 20 * swing;
        p.legRight = -25 + 20 * swing;
    } else if (flags.fly) {
        p.bodyPitch = 18;
        p.armLeft = p.armRight = -168;
        p.legLeft = 12;
        p.legRight = 18;
    } else if (flags.run) {
        p.bodyPitch = 10;
        p.bodyLift = 0.03f * std::abs(swing);
        p.legLeft = 38 * swing;
        p.legRight = -38 * swing;
        p.armLeft = -32 * swing;
        p.armRight = 32 * swing;
    } else {
        p.armLeft = p.armRight = 4 * std::sin(phase * 0.25f);  // breathing
    }
    // The punch is laid over whichever pose was chosen: running leans 10 + 12 = 22 degrees. The
    // time limit ends it after AttackSeconds even if the state lasts longer.
    if (animator.currentState() == "Attack" && t - animator.stateStartTime() < FigurePose::AttackSeconds) {
        p.armRight = -100;
        p.bodyPitch += 12;
    }
    return p;
}

}  // namespace

FigurePose::Pose FigurePose::Target(const Animator& animator, double t, float stride) {
    return TargetFor(FlagsOf(animator), animator, t, stride);
}

void FigurePose::LateUpdate() {
    if (!animator) return;
    const Flags flags = FlagsOf(*animator);
    const Pose target = TargetFor(flags, *animator, Time::time(), stride);
    // At 60 frames a second the rate is about 0.23. Frames longer than 1/14 s are held at 1, so a
    // slow frame lands on the target instead of overshooting it.
    const float rate = std::clamp(14 * Time::deltaTime(), 0.0f, 1.0f);
    // A crawl stroke keeps turning the same way, so the arms follow it without blending the wrap-around.
    const bool crawl = flags.swim;
    // Blending from -350 to -10 at 0.25 would give -265, swinging the arm backwards through the
    // turn.
    auto joint = [&](float& value, float to) { value = crawl ? to : Approach(value, to, rate); };
    now_.bodyPitch = Approach(now_.bodyPitch, target.bodyPitch, rate);
    now_.bodyLift = Approach(now_.bodyLift, target.bodyLift, rate);
    joint(now_.armLeft, target.armLeft);
    joint(now_.armRight, target.armRight);
    now_.legLeft = Approach(now_.legLeft, target.legLeft, rate);
    now_.legRight = Approach(now_.legRight, target.legRight, rate);

    // Every part is optional, so a figure without a cape or a limb still poses the rest.
    if (body) {
        body->SetLocalEulerAngles({now_.bodyPitch, 0, 0});
        body->SetLocalPosition({0, hipHeight + now_.bodyLift, 0});
    }
    if (armLeft) armLeft->SetLocalEulerAngles({now_.armLeft, 0, -6});
    if (armRight) armRight->SetLocalEulerAngles({now_.armRight, 0, 6});
    if (legLeft) legLeft->SetLocalEulerAngles({now_.legLeft, 0, 0});
    if (legRight) legRight->SetLocalEulerAngles({now_.legRight, 0, 0});
    if (cape && capeHinge && cape->blendShapeCount() > 0) {
        // The weight runs from 0 to 100: at 50 the hinge swings to 46 degrees and widens to 1.8.
        const float open = cape->GetBlendShapeWeight(0) / 100.0f;
        capeHinge->SetLocalEulerAngles({12 + 68 * open, 0, 0});
        capeHinge->SetLocalScale({1 + 1.6f * open, 1, 1});
    }
}

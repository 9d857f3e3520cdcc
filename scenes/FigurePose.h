#pragma once
// FigurePose: makes a form's figure show what its animation controller says, each frame after the race
// has moved: legs and arms swing while it runs, it lies flat and strokes while it swims, reaches up
// hand over hand while it climbs, holds its arms up while it flies or falls, punches while the "Attack"
// state plays, and opens the glider's cape as far as its blend shape says. Poses blend into each other
// rather than jump.

#include "platform/anim/Animator.h"
#include "platform/anim/SkinnedMesh.h"
#include "platform/engine/Transform.h"

class FigurePose : public Behaviour {
public:
    Ref<Animator> animator;  // the form's controller: flags "Run", "Climb", "Fly", "Swim"; state "Attack"
    Ref<Transform> body;     // turns about the hips
    Ref<Transform> armLeft, armRight, legLeft, legRight;  // turn about the shoulders and hips
    Ref<SkinnedMesh> cape;                                // the glider's cape, opened by blend shape 0
    Ref<Transform> capeHinge;                             // swings back and widens as the cape opens
    float stride = 2.2f;                                  // steps per second
    float hipHeight = 0.45f;

    static constexpr float AttackSeconds = 0.45f;

    // The joint angles of one pose, in degrees about each joint's X axis (negative swings forward).
    struct Pose {
        float bodyPitch = 0;
        float bodyLift = 0;
        float armLeft = 0, armRight = 0, legLeft = 0, legRight = 0;
    };
    // The pose the controller's state asks for at game time `t`.
    static Pose Target(const Animator& animator, double t, float stride);

protected:
    void LateUpdate() override;

private:
    Pose now_;
};

/*
 * Two relative tweens start each other from their completion callbacks, so the swing repeats
 * without an Update; Start only picks which runs first.
 */
#include "engagement/RotateAroundAlternate.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void RotateAroundAlternate::Start() {
    if (startClockwise)
        ClockWise();
    else
        AntiClockWise();
}

void RotateAroundAlternate::ClockWise() {
    const Ref<RotateAroundAlternate> self(this);
    // If rotation and _rotation differ, the object drifts: 90 and 60 leave it 30 degrees further
    // clockwise after each full cycle.
    Tweens::LocalRotateBy(transform(), {0, 0, 1}, -rotation, time).SetEase(easetype).OnComplete([self] {
        if (self) self->AntiClockWise();
    });
}

void RotateAroundAlternate::AntiClockWise() {
    const Ref<RotateAroundAlternate> self(this);
    Tweens::LocalRotateBy(transform(), {0, 0, 1}, _rotation, _time).SetEase(_easetype).OnComplete([self] {
        if (self) self->ClockWise();
    });
}

/*
 * Keeps the clock of one tween and turns it into calls of begin and apply. Advance first uses up
 * the delay, then calls Begin once, and from there derives the loop and the progress from the
 * total elapsed time. Advance and Kill both end a completed tween through Finish, while a lost
 * target or a plain kill only clears alive_.
 */
#include "platform/tween/TweenCore.h"

#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"

void TweenCore::SetTarget(Object* target) {
    target_ = target;
    hasTarget_ = target != nullptr;
    life_ = target ? target->LifeToken() : std::weak_ptr<char>();
    owner_ = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(target))
        owner_ = go;
    else if (auto* c = dynamic_cast<Component*>(target))
        owner_ = &c->gameObject();
}

bool TweenCore::BelongsTo(const Object& object) const {
    // Tested before the addresses are compared, since a new object could occupy the address of a
    // destroyed target.
    if (!hasTarget_ || TargetGone()) return false;
    return target_ == &object || static_cast<const Object*>(owner_) == &object;
}

void TweenCore::Begin() {
    started_ = true;
    if (begin) begin();
}

void TweenCore::Advance(float dt) {
    if (!alive_) return;
    if (TargetGone()) {
        alive_ = false;
        return;
    }
    double step = dt;
    if (!started_) {
        delayElapsed_ += step;
        if (delayElapsed_ < delay) return;
        // With a delay of 0.5, 0.4 already waited and a frame of 0.2, the tween starts with 0.1 on
        // its clock.
        step = delayElapsed_ - delay;  // the part of this frame past the delay already counts
        Begin();
    }
    elapsed_ += step;
    if (duration <= 0) {
        Finish(1);
        return;
    }
    if (loops > 0 && elapsed_ >= static_cast<double>(duration) * loops) {
        // Odd loops, counted from 0, run backward: two Yoyo plays end at 0, three end at 1.
        bool lastBackward = loopType == LoopType::Yoyo && (loops - 1) % 2 == 1;
        Finish(lastBackward ? 0.0f : 1.0f);
        return;
    }
    // With a duration of 2, an elapsed time of 3.5 gives loop 1 and local 0.75; under Yoyo that
    // loop runs backward, so progress is 0.25.
    double loopsDone = std::floor(elapsed_ / duration);
    float local = static_cast<float>((elapsed_ - loopsDone * duration) / duration);
    bool backward = loopType == LoopType::Yoyo && std::fmod(loopsDone, 2.0) == 1.0;
    float progress = backward ? 1 - local : local;
    if (apply) apply(EaseValue(ease, progress));
}

float TweenCore::EndOfCurrentLoop() const {
    if (loopType != LoopType::Yoyo) return 1;
    double loop = 0;
    if (loops > 0)
        loop = loops - 1;
    else if (duration > 0)
        loop = std::floor(elapsed_ / duration);
    return std::fmod(loop, 2.0) == 1.0 ? 0.0f : 1.0f;
}

void TweenCore::Kill(bool complete) {
    if (!alive_) return;
    if (!complete || TargetGone()) {
        alive_ = false;
        return;
    }
    // A tween completed during its delay still needs its start values, because a Yoyo end may
    // write the start.
    if (!started_) Begin();
    Finish(EndOfCurrentLoop());
}

void TweenCore::Finish(float endProgress) {
    // Stopped before anything runs, so a callback that kills or completes this tween again does nothing.
    alive_ = false;
    // The end progress skips the ease, so the end is written exactly.
    if (apply) apply(endProgress);
    if (onComplete) {
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

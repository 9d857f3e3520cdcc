#pragma once
// TweenCore: the state of one running tween, owned by the TweenManager and reached by game code only
// through Tween handles. The factories (Tweens) fill in what the tween does to its target; the core keeps
// the time, the delay, the loops, the ease and the completion callback.
//
// Life of a tween:
//   waiting   counting down its delay (in game or real time); nothing is written to the target
//   playing   from the first frame after the delay: `begin` captures the start values once, then every
//             frame `apply` writes the value for the eased progress of the current loop
//   finished  after the last loop: the end value is written exactly, then the completion callback runs
//   stopped   killed (with or without completing), or its target was destroyed (silently: nothing more
//             is written and no callback runs)
// A tween's clock starts with the frame after the one that created it, so a 1 s tween created between
// frames, or during any phase of a frame, is done 1 s of frames later.

#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

class GameObject;

class TweenCore {
public:
    // What the tween does; set by its factory. `apply` receives eased progress: 0 is the start value and
    // 1 the end value, with overshoot beyond either for the Back and Elastic eases.
    std::function<void()> begin;
    std::function<void(float)> apply;

    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    std::function<void()> onComplete;
    long createdFrame = 0;

    // The object the tween belongs to; the tween stops when it is destroyed.
    void SetTarget(Object* target);
    Object* target() const { return target_; }
    // Whether the tween belongs to `object`: it is the target, or the GameObject the target is part of.
    bool BelongsTo(const Object& object) const;
    bool TargetGone() const { return hasTarget_ && life_.expired(); }

    bool alive() const { return alive_ && !TargetGone(); }
    bool started() const { return started_; }

    // Moves the tween's clock by dt seconds, applies the new value and finishes it when its loops are done.
    void Advance(float dt);
    // Ends the tween now. Completing writes the end value (of the last loop, or of the current loop of an
    // endless tween) and runs the completion callback; otherwise the target keeps its current value.
    void Kill(bool complete);

private:
    void Begin();
    void Finish(float endProgress);
    float EndOfCurrentLoop() const;

    Object* target_ = nullptr;
    GameObject* owner_ = nullptr;
    std::weak_ptr<char> life_;
    bool hasTarget_ = false;
    bool alive_ = true;
    bool started_ = false;
    double delayElapsed_ = 0;
    double elapsed_ = 0;
};

#pragma once
// Tween: a handle to one tween, returned by every Tweens factory. Settings chain and apply to the tween
// that is running; a handle whose tween has finished, been killed or lost its target does nothing, so a
// stale handle is always safe to use.
//
//   Tweens::LocalMove(coin, spot, 0.5f).SetDelay(0.1f).SetEase(Ease::Linear).OnComplete(...);
//
// Defaults: no delay, one play, ease OutQuad (Linear for shakes and punches), game time.

#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

class Behaviour;
class Object;
class TweenCore;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Seconds before the tween starts; its start values are taken when the delay is over. Only has an
    // effect before the tween has started.
    Tween& SetDelay(float seconds);
    // Total number of plays (1 plays once; -1 loops until killed; 0 and other negatives play once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    // Real (unscaled) time instead of game time: the tween runs while the time scale is 0.
    Tween& SetRealTime(bool realTime = true);
    // The object a value tween belongs to: it stops with the object and is found by Tweens::Kill(object).
    // Tweens of a transform belong to their transform for good; for them this does nothing.
    Tween& SetTarget(Object& target);
    // Runs once when the tween completes (its loops ran out, or it was killed with completion). Replaces
    // any earlier completion callback.
    Tween& OnComplete(std::function<void()> callback);
    // Completion by named operation: runs `operation` on `behaviour`, unless the behaviour has been
    // destroyed by then. Throws std::invalid_argument at once when the behaviour does not declare it.
    Tween& OnComplete(Behaviour& behaviour, std::string operation);

    // Stops the tween. With `complete` it first jumps to its end value and runs the completion callback.
    void Kill(bool complete = false);
    // True while the tween is waiting or playing.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

private:
    std::shared_ptr<TweenCore> Live() const;
    std::weak_ptr<TweenCore> core_;
};

#pragma once
// TweenManager: the engine service that owns every tween and advances them once per frame, in the
// frame's Tweens phase (after routines and delayed calls, before LateUpdate). Reach it with
// TweenManager::current(); game code normally uses Tweens.
//
// Each frame every tween created before this frame moves by the frame time (game time, or unscaled
// time for real-time tweens) in creation order. Tweens created during the update (by completion
// callbacks) start counting in the next frame. Completion callbacks run inside the update, on the main
// thread, and may create, kill and complete tweens freely.

#include <memory>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Registration.h"
#include "platform/tween/Tween.h"

class Engine;
class Object;
class TweenCore;

class TweenManager : public EngineService<TweenManager> {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Takes a configured tween in; it starts counting in the next frame.
    Tween Add(std::shared_ptr<TweenCore> core);

    // Stops every tween that belongs to `target`: tweens whose target it is and, for a GameObject, the
    // tweens of its transform and components. With `complete` each one first jumps to its end and runs
    // its completion callback. Returns how many were stopped. Tweens that the callbacks start are kept.
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    // Tweens waiting or playing, of `target` (as Kill counts them) or in all.
    int Count(const Object& target) const;
    int Count() const;

    // The per-frame step; the engine calls it in the Tweens phase.
    void Update();

private:
    int Stop(const std::vector<std::shared_ptr<TweenCore>>& which, bool complete);
    void Compact();

    Engine& engine_;
    Registration system_;
    bool updating_ = false;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

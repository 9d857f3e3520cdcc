/*
 * Steps the tweens once per frame and stops or counts them on request. The engine's Tweens phase
 * calls Update, which advances the live tweens from earlier frames and then drops the dead ones.
 * Stopping collects its matches before killing any, so completion callbacks may change the list
 * meanwhile. While Update walks the list, `updating_` keeps Stop from removing entries, so the
 * indexes stay valid.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenCore.h"

TweenManager::TweenManager(Engine& engine)
    : engine_(engine), system_(engine_.AddSystem(SystemPhase::Tweens, [this] { Update(); })) {}

TweenManager::~TweenManager() = default;

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    core->createdFrame = engine_.frameCount();
    tweens_.push_back(core);
    return Tween(core);
}

void TweenManager::Update() {
    const long frame = engine_.frameCount();
    const float gameDt = engine_.deltaTime();
    const float realDt = engine_.unscaledDeltaTime();
    updating_ = true;
    // Index loop over the tweens present now: callbacks may append to the list while it runs.
    const size_t count = tweens_.size();
    try {
        for (size_t i = 0; i < count; ++i) {
            // A copy, not a reference: a callback that adds a tween can make the vector reallocate
            // while this one is still advancing.
            std::shared_ptr<TweenCore> t = tweens_[i];
            if (!t->alive() || t->createdFrame >= frame) continue;
            t->Advance(t->realTime ? realDt : gameDt);
        }
    } catch (...) {
        // An exception ends this frame's pass, so the tweens after the throwing one miss the step;
        // clearing the flag lets later stops remove entries again.
        updating_ = false;
        Compact();
        throw;
    }
    updating_ = false;
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->alive(); });
}

int TweenManager::Stop(const std::vector<std::shared_ptr<TweenCore>>& which, bool complete) {
    int stopped = 0;
    for (auto& t : which) {
        if (!t->alive()) continue;  // an earlier callback may have ended it
        t->Kill(complete);
        ++stopped;
    }
    if (!updating_) Compact();
    return stopped;
}

int TweenManager::Kill(const Object& target, bool complete) {
    std::vector<std::shared_ptr<TweenCore>> which;
    for (auto& t : tweens_)
        if (t->alive() && t->BelongsTo(target)) which.push_back(t);
    return Stop(which, complete);
}

int TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<TweenCore>> which;
    for (auto& t : tweens_)
        if (t->alive()) which.push_back(t);
    return Stop(which, complete);
}

// Checks alive() because ended tweens stay listed until Compact runs, for instance when a callback
// asks during Update.
int TweenManager::Count(const Object& target) const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [&](auto& t) { return t->alive() && t->BelongsTo(target); }));
}

int TweenManager::Count() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->alive(); }));
}

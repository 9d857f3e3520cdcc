/*
 * Passes the settings made on a handle to the core behind it. A handle holds a weak reference, so
 * its methods go through Live(), which turns that into a shared pointer for the length of the
 * call, and change nothing when it yields null. Setters return the handle itself so that calls
 * chain.
 */
#include "platform/tween/Tween.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenCore.h"

std::shared_ptr<TweenCore> Tween::Live() const {
    auto core = core_.lock();
    // alive() also tests the target, so a core that is still stored but has lost its target counts
    // as dead.
    return core && core->alive() ? core : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Live(); core && !core->started()) core->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = Live()) {
        core->loops = loops == -1 ? -1 : (loops < 1 ? 1 : loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Live()) core->ease = ease;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto core = Live()) core->realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    // The first target stays: a later call cannot move the tween to another object.
    if (auto core = Live(); core && !core->target()) core->SetTarget(&target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Live()) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Behaviour& behaviour, std::string operation) {
    // Checked before the handle is looked at, so an unknown name throws even when the tween is
    // already over.
    if (!behaviour.HasOperation(operation))
        throw std::invalid_argument("tween completion \"" + operation + "\" on '" + behaviour.gameObject().name +
                                    "': no such operation");
    Ref<Behaviour> receiver(behaviour);
    return OnComplete([receiver, operation = std::move(operation)] {
        // Looked up when the tween completes, not when the callback is set.
        if (Behaviour* b = receiver.get(); b && !b->gameObject().IsDestroyMarked()) b->CallOperation(operation);
    });
}

void Tween::Kill(bool complete) {
    if (auto core = Live()) core->Kill(complete);
}

bool Tween::IsActive() const { return Live() != nullptr; }

/*
 * Implements a behaviour's enable and disable transitions, its named operations, and the calls
 * that hand routines and delayed calls to the running Engine. InternalAwake is the single way into
 * the enabled state, and enableCalled_ pairs each OnEnable with at most one OnDisable. Operations
 * are kept by name, and a delayed call stores that name and looks it up again when it is due.
 */
#include "platform/engine/Component.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void Behaviour::InternalAwake() {
    if (!awoken_) {
        // The flag is set before the call, so an Awake that leads back here does not run twice.
        awoken_ = true;
        Awake();
    }
    // These conditions are tested after Awake because Awake itself may disable the behaviour,
    // deactivate its object or ask for its destruction.
    if (enabled_ && !enableCalled_ && gameObject().activeInHierarchy() && !destroyMarked_) {
        enableCalled_ = true;
        Engine::current().BehaviourEnabled(*this);
        OnEnable();
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive object just the flag changes; InternalAwake reads it once the object is
    // active.
    if (!gameObject().activeInHierarchy()) return;
    if (value) {
        // The behaviour may have been disabled since its creation, so enabling goes through
        // InternalAwake, which runs a missing Awake first.
        InternalAwake();
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}


Coroutine Behaviour::StartCoroutine(Routine routine) {
    // From here the coroutine frame belongs to this function, which must either destroy it or pass
    // it to the engine.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!gameObject().activeInHierarchy() || destroyMarked_) {
        h.destroy();
        return {};
    }
    return Engine::current().StartRoutine(*this, h);
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    if (auto s = routine.state(); s && s->owner == this) Engine::current().StopRoutine(s);
}

void Behaviour::StopAllCoroutines() { Engine::current().StopRoutinesOf(*this); }

void Behaviour::Operation(std::string operation, std::function<void()> body) {
    // Declaring a name again replaces its body, so a name has one body and delayed calls already
    // queued run the new one.
    for (auto& op : operations_)
        if (op.first == operation) {
            op.second = std::move(body);
            return;
        }
    operations_.emplace_back(std::move(operation), std::move(body));
}

bool Behaviour::HasOperation(const std::string& operation) const {
    return std::any_of(operations_.begin(), operations_.end(), [&](auto& op) { return op.first == operation; });
}

void Behaviour::CallOperation(const std::string& operation) {
    for (auto& op : operations_)
        if (op.first == operation) {
            auto body = op.second;  // the body may redeclare operations
            body();
            return;
        }
    throw std::invalid_argument("'" + gameObject().name + "' has no operation named \"" + operation + "\"");
}

void Behaviour::Invoke(const std::string& operation, float seconds) {
    // An unknown name fails here, at the call that contains it, instead of seconds later inside
    // the frame loop.
    if (!HasOperation(operation))
        throw std::invalid_argument("Invoke of \"" + operation + "\" on '" + gameObject().name +
                                    "': no such operation");
    Engine::current().AddInvoke(*this, operation, seconds);
}

void Behaviour::CancelInvoke(const std::string& operation) { Engine::current().CancelInvokes(*this, &operation); }
void Behaviour::CancelInvoke() { Engine::current().CancelInvokes(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& operation) const { return Engine::current().HasInvoke(*this, operation); }

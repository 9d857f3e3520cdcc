/*
 * Turns each co_await inside a routine into a wait recorded in its RoutineState: a kind, plus a
 * target, condition or child where one is needed. A suspended routine is not resumed from here;
 * the engine reads the record and decides when the wait is over.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"

namespace {
RoutineState& StateOf(Routine::Handle h) {
    if (!h.promise().state) throw std::logic_error("a routine awaited outside StartCoroutine");
    return *h.promise().state;
}
}  // namespace

bool Coroutine::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void Coroutine::await_suspend(Routine::Handle awaiting) const {
    RoutineState& me = StateOf(awaiting);
    me.wait = WaitKind::Child;
    me.child = state_.lock();
    // An expired handle leaves the child null, and then there is no parent link to set.
    if (me.child) me.child->parent = &me;
}

bool Routine::await_suspend(Handle awaiting) {
    RoutineState& me = StateOf(awaiting);
    Handle child = Release();
    auto childState = Engine::current().AdoptChild(me, child);
    // Returning false resumes the awaiting routine without suspending it, so no wait is recorded.
    if (childState->finished) return false;  // finished inside the call: carry on at once
    me.wait = WaitKind::Child;
    me.child = childState;
    childState->parent = &me;
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::GameSeconds;
    // Stored as an absolute moment: 1.5 seconds awaited at game time 2.0 gives 3.5. Inside a fixed
    // step, the fixed time is the base.
    s.target = Engine::current().time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::RealSeconds;
    s.target = Engine::current().realtimeSinceStartup() + seconds;
}

void WaitOnCondition(Routine::Handle h, std::function<bool()> condition, bool negated) {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::Condition;
    s.condition = std::move(condition);
    s.conditionNegated = negated;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::NextFrame;
    // Awaited in frame 10, this stores 11.
    s.target = static_cast<double>(Engine::current().frameCount() + 1);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = WaitKind::EndOfFrame;
}

#pragma once
// Resumable routines on C++20 coroutines.
//
//   Routine Blink(...) {
//       co_await WaitForSeconds(0.5f);          // game time (scaled; paused while timeScale is 0)
//       co_await WaitForSecondsRealtime(0.5f);  // real time
//       co_await WaitUntil([&] { return ready; });  // tested once per frame, from the next frame on
//       co_await WaitWhile([&] { return busy; });
//       co_await NextFrame();                   // the routine phase of the next frame
//       co_await WaitForEndOfFrame();           // after this frame has been rendered
//       co_await StartCoroutine(Other());       // until the other routine ends (or is stopped)
//       co_await Other();                       // the same, started as a child of this routine
//   }
//   Coroutine c = behaviour.StartCoroutine(Blink(...));
//
// A routine belongs to the behaviour that started it. It ends when it returns, when it is stopped, and
// when its object is deactivated or destroyed. A timed wait resumes in the first frame whose time has
// reached the target. An exception escaping a routine propagates out of the call that resumed it.
//
// Conditions: GCC 12 destroys a temporary that owns something (a lambda capturing a Ref, a string, a
// shared_ptr, or such a lambda wrapped in a std::function) twice when it is written inside a co_await
// expression. So `co_await WaitUntil(pred)` compiles only when the predicate owns nothing (it captures
// `this`, references, pointers or plain values); a predicate that owns something is named first:
//       WaitUntil ready{[ref] { return ref && ref->done; }};
//       co_await ready;
// The wait owns its predicate; while the routine waits, the scheduler holds its own copy.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

class Behaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a Routine starts it as a child owned by the awaiting routine's behaviour.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A weak handle to a started routine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Condition, EndOfFrame, Child };

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Suspends `h` until `condition` holds (or, negated, until it fails); tested once per frame.
void WaitOnCondition(Routine::Handle h, std::function<bool()> condition, bool negated);

// The condition waits. See "Conditions" above for why a predicate that owns something must be named.
template <class Predicate, bool Negated>
class ConditionWait {
public:
    explicit ConditionWait(Predicate predicate) : predicate_(std::move(predicate)) {}

    ConditionWait& operator co_await() & { return *this; }
    ConditionWait& operator co_await() && requires std::is_trivially_destructible_v<Predicate> { return *this; }
    // This predicate owns what it captures: name the wait before awaiting it (see "Conditions").
    void operator co_await() && requires(!std::is_trivially_destructible_v<Predicate>) = delete;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { WaitOnCondition(h, predicate_, Negated); }
    void await_resume() const noexcept {}

private:
    Predicate predicate_;
};

template <class Predicate>
struct WaitUntil : ConditionWait<Predicate, false> {
    using ConditionWait<Predicate, false>::ConditionWait;
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

template <class Predicate>
struct WaitWhile : ConditionWait<Predicate, true> {
    using ConditionWait<Predicate, true>::ConditionWait;
};
template <class Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Scheduler bookkeeping of one started routine; owned by the Engine.
struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double target = 0;  // game or real time to reach, or frame number for NextFrame
    std::function<bool()> condition;
    bool conditionNegated = false;
    std::shared_ptr<RoutineState> child;  // the routine this one waits for
    RoutineState* parent = nullptr;       // a routine waiting for this one
    bool running = false;                 // inside resume()
    bool finished = false;                // returned or stopped
};

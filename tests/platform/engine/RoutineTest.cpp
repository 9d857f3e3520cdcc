/*
 * Checks coroutines and delayed calls on a Behaviour while an Engine is stepped by hand. The
 * routines leave a trace, either text stamped with the frame number or counters and flags held by
 * reference, and the tests compare it with the frame in which a wait should end. StartCoroutine
 * itself runs a routine up to its first wait; the rest happens inside engine steps, so the order
 * of starts and steps decides the expected numbers. Locals that a routine refers to must stay
 * alive for as long as it can still resume.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

// Each entry is the text plus the frame count at that moment, such as "frame@1", so one comparison
// of the log checks both the order of events and their timing.
class Host : public Behaviour {
public:
    std::vector<std::string> log;
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after the engine because members are initialised in that order: the object must be
    // created while the engine exists. gtest builds a new fixture per test, so each test starts
    // with an empty log.
    Host& host = GameObject::Create("host").AddComponent<Host>();
};

Routine NoWait(Host& h) {
    // The co_return below is what makes this function a coroutine; without it there would be a
    // plain function that returns no Routine.
    h.Mark("ran");
    co_return;
}

// Each wait starts counting when the one before it has resumed, so the frame numbers add up along
// the routine.
Routine Waits(Host& h) {
    h.Mark("begin");
    co_await NextFrame();
    h.Mark("frame");
    co_await WaitForSeconds(0.1f);
    h.Mark("game");
    co_await WaitForSecondsRealtime(0.1f);
    h.Mark("real");
    co_await WaitForEndOfFrame();
    h.Mark("end");
}

TEST_F(RoutineTest, StartingRunsToTheFirstWaitAndARoutineWithoutWaitsEndsInTheCall) {
    Coroutine c = host.StartCoroutine(NoWait(host));
    EXPECT_EQ(host.log, (std::vector<std::string>{"ran@0"}));
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, EachWaitResumesWhenItsTimeHasCome) {
    host.StartCoroutine(Waits(host));
    engine.RunFrames(20, 0.025f);
    // Frames are 0.025 s apart. 0.1 s of game time after frame 1 is frame 5; 0.1 s of real time after that
    // is frame 9, whose end-of-frame phase follows in the same frame.
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin@0", "frame@1", "game@5", "real@9", "end@9"}));
}

TEST_F(RoutineTest, GameTimeWaitsPauseAtTimeScaleZeroButRealTimeWaitsDoNot) {
    bool game = false, real = false;
    // The flag is a reference parameter, so the coroutine keeps only the reference and the bools
    // above must outlive it.
    auto gameWait = [](bool& flag) -> Routine {
        co_await WaitForSeconds(0.5f);
        flag = true;
    };
    auto realWait = [](bool& flag) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        flag = true;
    };
    host.StartCoroutine(gameWait(game));
    host.StartCoroutine(realWait(real));
    // Set after both routines have started but before the first frame, so no game time has passed
    // for the first wait when its clock stops.
    Time::SetTimeScale(0);
    engine.RunFor(1.0, 0.1f);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // The earlier second counted for nothing in game time, so the full 0.5 s still has to pass
    // here; 0.51 lies just above it.
    engine.RunFor(0.51, 0.1f);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, ConditionsAreTestedOncePerFrameFromTheNextFrame) {
    int tests = 0;
    bool done = false, ready = true;
    // A coroutine lambda keeps its captures in the lambda object, not in the coroutine. It is
    // therefore held in a named local that lives until the routine has ended, and a temporary
    // lambda called in place would leave the references dangling.
    auto r = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++tests;
            return ready;
        });
        done = true;
    };
    // The condition is already true here, yet starting the routine does not test it; the first
    // test comes with the next step.
    host.StartCoroutine(r());
    EXPECT_EQ(tests, 0);
    EXPECT_FALSE(done);
    engine.Step();
    EXPECT_EQ(tests, 1);
    EXPECT_TRUE(done);

    int busyFrames = 0;
    auto w = [&]() -> Routine {
        // The routine starts in frame 1, after the single step above. The predicate yields 1 < 3
        // in frame 2, 2 < 3 in frame 3 and 3 < 3 in frame 4, so the wait ends in frame 4.
        co_await WaitWhile([&] { return ++busyFrames < 3; });
        host.Mark("free");
    };
    host.StartCoroutine(w());
    engine.RunFrames(5);
    EXPECT_EQ(host.log, (std::vector<std::string>{"free@4"}));
}

// A condition written inside the co_await may only capture what owns nothing; one that owns its captures
// must be named first (the compiler would destroy such a temporary twice).
template <class W>
concept AwaitableAsTemporary = requires(W w) {
    // Calls the operator on an rvalue, as co_await on a temporary would. If W has no usable
    // overload for that, the concept is false instead of the build failing.
    std::move(w).operator co_await();
};

TEST_F(RoutineTest, ConditionWaitsOwnTheirPredicateWhateverItCaptures) {
    // Larger than std::function's inline buffer, so the copy the scheduler holds lives on the heap.
    std::array<long, 8> wide{1, 2, 3, 4, 5, 6, 7, 8};
    int frames = 0;
    auto inlineWait = [&, wide]() -> Routine {
        // An array of longs has nothing to destroy, so this condition may be a temporary. With
        // wide[0] equal to 1, the sum is 2 in frame 1 and 3 in frame 2, which is the first value
        // above 2.
        co_await WaitUntil([&frames, wide] { return ++frames + wide[0] > 2; });
        host.Mark("inline");
    };
    auto token = std::make_shared<int>(3);
    auto namedWait = [&](std::shared_ptr<int> count) -> Routine {
        // The closure owns a shared pointer and a heap string, so the wait is named before it is
        // awaited. The count starts at 3 and falls to 2, 1 and 0 in frames 1 to 3, which ends the
        // wait in frame 3; the text is never empty and does not affect the result.
        WaitWhile busy{
            [token = std::move(count), text = std::string(200, 'x')] { return --*token > 0 && !text.empty(); }};
        co_await busy;
        host.Mark("named");
    };
    host.StartCoroutine(inlineWait());
    host.StartCoroutine(namedWait(token));
    engine.RunFrames(4);
    EXPECT_EQ(host.log, (std::vector<std::string>{"inline@2", "named@3"}));
    EXPECT_EQ(token.use_count(), 1) << "every copy of the captures is gone, each destroyed once";

    // Copies the token, so it has to come after the use count check. Both lambdas here serve only
    // for their types and are not called.
    auto owning = [token] { return *token > 0; };
    auto plain = [&frames] { return frames > 0; };
    static_assert(!AwaitableAsTemporary<WaitUntil<decltype(owning)>>);
    static_assert(!AwaitableAsTemporary<WaitWhile<decltype(owning)>>);
    static_assert(AwaitableAsTemporary<WaitUntil<decltype(plain)>>);
}

TEST_F(RoutineTest, NestedRoutinesResumeTheParentWhenTheChildEnds) {
    auto child = [](Host& h) -> Routine {
        h.Mark("child");
        co_await NextFrame();
        h.Mark("child done");
    };
    // Awaits a child in two ways: as a bare routine, and through the handle of one started on the
    // host. In both cases the parent goes on in the frame in which the child ends, so the second
    // child already starts in frame 1. NoWait never suspends and costs no frame.
    auto parent = [&](Host& h) -> Routine {
        co_await child(h);
        h.Mark("after awaited child");
        co_await h.StartCoroutine(child(h));
        h.Mark("after started child");
        co_await NoWait(h);
        h.Mark("after instant child");
    };
    host.StartCoroutine(parent(host));
    engine.RunFrames(3);
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"child@0", "child done@1", "after awaited child@1", "child@1", "child done@2",
                                        "after started child@2", "ran@2", "after instant child@2"}));
}

// Counts only after a wait, so starting adds nothing and ticks equals the number of frames in
// which the routine resumed. It never ends by itself.
Routine Forever(int& ticks) {
    for (;;) {
        co_await NextFrame();
        ++ticks;
    }
}

TEST_F(RoutineTest, StopOneOrAllAndTheEndOnDeactivationOrDestruction) {
    int a = 0, b = 0;
    Coroutine ca = host.StartCoroutine(Forever(a));
    host.StartCoroutine(Forever(b));
    engine.RunFrames(2);
    host.StopCoroutine(ca);
    engine.RunFrames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    // The second routine was started without keeping its handle; this call reaches it all the
    // same.
    host.StopAllCoroutines();
    engine.RunFrames(2);
    EXPECT_EQ(b, 4);

    int c = 0;
    Coroutine cc = host.StartCoroutine(Forever(c));
    host.gameObject().SetActive(false);
    EXPECT_FALSE(cc.IsRunning()) << "deactivation ends the object's routines";
    host.gameObject().SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(c, 0) << "reactivation does not bring them back";

    auto& other = GameObject::Create("other").AddComponent<Host>();
    int d = 0;
    Coroutine cd = other.StartCoroutine(Forever(d));
    GameObject::Destroy(other.gameObject());
    engine.RunFrames(2);
    EXPECT_EQ(d, 0) << "a routine of an object marked for destruction does not resume";
    EXPECT_FALSE(cd.IsRunning());

    host.gameObject().SetActive(false);
    EXPECT_FALSE(host.StartCoroutine(Forever(d)).IsRunning()) << "routines do not start on inactive objects";
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    std::vector<std::string> seen;
    Coroutine self;
    auto r = [&]() -> Routine {
        // This wait is needed: self is assigned only once StartCoroutine has returned, so reading
        // it before the first wait would find an empty handle.
        co_await NextFrame();
        host.StopCoroutine(self);
        seen.push_back("still in step");
        co_await NextFrame();
        seen.push_back("never");
    };
    self = host.StartCoroutine(r());
    engine.RunFrames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"still in step"}));
}

// Registers its operation under a name in the constructor, so Invoke can find it by that string as
// soon as the component exists.
class Caller : public Behaviour {
public:
    int calls = 0;
    Caller() {
        Operation("Tick", [this] { ++calls; });
    }
};

TEST_F(RoutineTest, DelayedCallsRunInGameTimeAndCanBeCancelled) {
    auto& c = GameObject::Create("c").AddComponent<Caller>();
    c.Invoke("Tick", 0.5f);
    EXPECT_TRUE(c.IsInvoking("Tick"));
    engine.RunFor(0.45, 0.05f);
    EXPECT_EQ(c.calls, 0);
    // Brings the total from 0.45 s to 0.55 s and so crosses the 0.5 s delay. The call fires once
    // and is then no longer pending.
    engine.RunFor(0.1, 0.05f);
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(c.IsInvoking("Tick"));

    c.Invoke("Tick", 0.1f);
    c.CancelInvoke("Tick");
    engine.RunFor(0.5, 0.05f);
    EXPECT_EQ(c.calls, 1);

    EXPECT_THROW(c.Invoke("Tock", 1), std::invalid_argument) << "an unknown operation is an error at the call";

    c.Invoke("Tick", 0.1f);
    GameObject::Destroy(c.gameObject());
    engine.RunFor(0.5, 0.05f);  // the call dies with its component; ASan would catch a call on freed memory
}

}  // namespace

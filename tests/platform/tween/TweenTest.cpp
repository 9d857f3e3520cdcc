/*
 * Runs tweens through an engine in fixed frames of 0.05 s and checks the values at exact moments,
 * along with loops, delays, completion, killing and the death of targets. A test starts tweens on
 * the fixture's transform or on objects of its own, advances time with Run and then reads the
 * object, the completion counter or TweenManager's count. Linear easing is set wherever a value
 * partway is checked, so that it follows by simple proportion. The durations are whole numbers of
 * frames, which lets a test stop one frame short of an end and then step onto it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kDt = 0.05f;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    // Compares axis by axis rather than by distance. Returning an AssertionResult lets a failed
    // EXPECT_TRUE print both vectors.
    if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class Receiver : public Behaviour {
public:
    int done = 0;
    Receiver() {
        // Registered in the constructor, so the operation can be found by name as soon as the
        // component has been added.
        Operation("Done", [this] { ++done; });
    }
};

class TweenTest : public ::testing::Test {
protected:
    void Run(double seconds) { engine.RunFor(seconds, kDt); }
    float X() const { return t.localPosition().x; }

    // The order of these members matters: the object is created while engine exists, and t is
    // taken from go.
    Engine engine;
    GameObject& go = GameObject::Create("Thing");
    Transform& t = go.transform();
    int completed = 0;
    std::function<void()> countCompletion = [this] { ++completed; };
};

TEST_F(TweenTest, EveryEaseEndsExactlyOnTheEndValue) {
    const glm::vec3 start(1, -2, 3), end(7.3f, 0.1f, -4.9f);
    // Walks the enum by number, so the eases must be numbered without gaps, and a new one is
    // covered only if it stands before InOutBounce.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        Ease ease = static_cast<Ease>(e);
        t.SetLocalPosition(start);
        Tweens::LocalMove(t, end, 1).SetEase(ease);
        Run(0.5);
        EXPECT_TRUE(Near(t.localPosition(), start + (end - start) * EaseValue(ease, 0.5f)));
        Run(0.5);
        // Exact on purpose: computing start + (end - start) * 1 in floats can miss the end by a
        // rounding step, so the end value itself has to be written.
        EXPECT_EQ(t.localPosition(), end);
        EXPECT_EQ(TweenManager::current().Count(), 0);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::LocalMove(t, {10, 0, 0}, 1);
    Run(0.5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 7.5 of 10; a linear tween would be at 5.
    EXPECT_NEAR(X(), 7.5f, 1e-4);
}

TEST_F(TweenTest, EachKindOfTransformTweenPassesItsQuarterPointAndReachesItsEnd) {
    // prepare may be null when the new object needs no setup. start must make a tween of one
    // second, as the loop below checks it after 0.25 s and again 0.75 s later.
    struct Case {
        const char* name;
        std::function<void(Transform&)> prepare;
        std::function<Tween(Transform&)> start;
        std::function<void(Transform&)> atQuarter, atEnd;
    };
    // Rotations are compared by where they point, because several sets of Euler angles can
    // describe the same rotation.
    auto forward = [](Transform& x) { return x.forward(); };
    const Case cases[] = {
        {"world move under a moved, scaled parent",
         [](Transform& x) {
             auto& parent = GameObject::Create("Parent").transform();
             // The child starts at the parent's place, world (10, 0, 0), so a quarter of the way
             // to (14, 4, 0) is (11, 1, 0). Mistaking world for local values would show, as the
             // parent is both moved and scaled by 2.
             parent.SetPosition({10, 0, 0});
             parent.SetLocalScale(glm::vec3(2));
             x.SetParent(&parent, false);
         },
         [](Transform& x) {
             return Tweens::Move(x, {14, 4, 0}, 1);
         },
         [](Transform& x) {
             EXPECT_TRUE(Near(x.position(), {11, 1, 0}));
         },
         [](Transform& x) {
             EXPECT_TRUE(Near(x.position(), {14, 4, 0}));
         }},
        {"local move", nullptr,
         [](Transform& x) {
             return Tweens::LocalMove(x, {0, 8, 0}, 1);
         },
         [](Transform& x) {
             EXPECT_TRUE(Near(x.localPosition(), {0, 2, 0}));
         },
         [](Transform& x) { EXPECT_EQ(x.localPosition(), glm::vec3(0, 8, 0)); }},
        {"scale to a vector", nullptr,
         [](Transform& x) {
             return Tweens::Scale(x, {3, 1, 5}, 1);
         },
         [](Transform& x) {
             // From the scale of 1 each axis covers a quarter of its own distance: x is 1 + 2/4 =
             // 1.5 and z is 1 + 4/4 = 2.
             EXPECT_TRUE(Near(x.localScale(), {1.5f, 1, 2}));
         },
         [](Transform& x) { EXPECT_EQ(x.localScale(), glm::vec3(3, 1, 5)); }},
        {"scale to a number", nullptr, [](Transform& x) { return Tweens::Scale(x, 0.2f, 1); },
         [](Transform& x) { EXPECT_TRUE(Near(x.localScale(), glm::vec3(0.8f))); },
         [](Transform& x) { EXPECT_EQ(x.localScale(), glm::vec3(0.2f)); }},
        {"scale from zero back to the scale it had", [](Transform& x) { x.SetLocalScale(glm::vec3(2)); },
         [](Transform& x) {
             // The end is the scale the object has at this call, 2, so a quarter of the way up
             // from 0 is 0.5.
             Tween tw = Tweens::ScaleFrom(x, 0.0f, 1);
             EXPECT_EQ(x.localScale(), glm::vec3(0)) << "a scale-from starts at its value at once";
             return tw;
         },
         [](Transform& x) { EXPECT_TRUE(Near(x.localScale(), glm::vec3(0.5f))); },
         [](Transform& x) { EXPECT_EQ(x.localScale(), glm::vec3(2)); }},
        {"shortest rotation", nullptr,
         [](Transform& x) {
             return Tweens::LocalRotate(x, {0, 90, 0}, 1);
         },
         [&](Transform& x) {
             EXPECT_TRUE(Near(forward(x), Transform::QuatFromEuler({0, 22.5f, 0}) * glm::vec3(0, 0, 1)));
         },
         [&](Transform& x) {
             EXPECT_TRUE(Near(forward(x), {1, 0, 0}));
         }},
        {"rotation beyond 360 turns twice", nullptr,
         [](Transform& x) {
             // By the shortest way 720° would be no turn at all; this mode has to go through the
             // whole angle.
             return Tweens::LocalRotate(x, {0, 720, 0}, 1, RotateMode::FastBeyond360);
         },
         [&](Transform& x) {
             EXPECT_TRUE(Near(forward(x), {0, 0, -1})) << "a quarter of 720° is half a turn";
         },
         [&](Transform& x) {
             EXPECT_TRUE(Near(forward(x), {0, 0, 1}));
         }},
        {"rotation by an amount about the own z axis",
         [](Transform& x) {
             x.SetLocalEulerAngles({0, 90, 0});
         },
         [](Transform& x) {
             return Tweens::LocalRotateBy(x, {0, 0, 1}, -360, 1);
         },
         // -90° about its own z turns up to its right, which the yaw of 90° points back (-z).
         [](Transform& x) {
             EXPECT_TRUE(Near(x.up(), {0, 0, -1}));
         },
         [](Transform& x) {
             EXPECT_TRUE(Near(x.localEulerAngles(), {0, 90, 0}, 1e-3f));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so nothing carries over from the one before.
        auto& target = GameObject::Create(c.name).transform();
        if (c.prepare) c.prepare(target);
        // The handle is kept to check afterwards that the finished tween is no longer active.
        Tween tween = c.start(target).SetEase(Ease::Linear);
        Run(0.25);
        c.atQuarter(target);
        Run(0.75);
        c.atEnd(target);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnceAtTheEndOfTheLast) {
    struct Case {
        int loops;
        LoopType type;
        float atOneAndAQuarter, end;
    };
    // At 1.25 s the second loop is a quarter done: a restart is at 2.5, while a yoyo is on its way
    // back from 10 and at 7.5. An even number of yoyo loops ends at the start, 0, and an odd
    // number at 10.
    const Case cases[] = {
        {2, LoopType::Restart, 2.5f, 10},
        {3, LoopType::Restart, 2.5f, 10},
        {2, LoopType::Yoyo, 7.5f, 0},
        {3, LoopType::Yoyo, 7.5f, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        t.SetLocalPosition({0, 0, 0});
        completed = 0;
        Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete(countCompletion);
        Run(1.25);
        EXPECT_NEAR(X(), c.atOneAndAQuarter, 1e-4);
        // Stops one frame before the end, for two loops at 1.95 s, so an early completion would be
        // caught.
        Run(c.loops - 1.25 - kDt);
        EXPECT_EQ(completed, 0);
        Run(kDt);
        EXPECT_EQ(X(), c.end);
        EXPECT_EQ(completed, 1);
        // Runs on past the end to show that neither the value nor the completion count changes
        // again.
        Run(1);
        EXPECT_EQ(X(), c.end);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartIsReadWhenTheDelayEnds) {
    Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete(countCompletion);
    Run(0.25);
    EXPECT_EQ(X(), 0);
    t.SetLocalPosition({4, 0, 0});  // moved by something else while the tween waits
    Run(0.75);
    // The delay ends at 0.5 s with x at 4, so half a second later the tween is midway from 4 to
    // 10, at 7. A start read at creation would give 5.
    EXPECT_NEAR(X(), 7, 1e-4);
    Run(0.5 - kDt);
    EXPECT_EQ(completed, 0);
    Run(kDt);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillingCompletesOrNotByHandleByTransformAndByGameObject) {
    enum class Via { Handle, Transform, GameObject };
    for (Via via : {Via::Handle, Via::Transform, Via::GameObject})
        for (bool complete : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(via)) + (complete ? " completing" : " not completing"));
            t.SetLocalPosition({0, 0, 0});
            t.SetLocalScale(glm::vec3(1));
            completed = 0;
            Tween move = Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(countCompletion);
            // Its delay outlasts the whole test, so a completing kill has to take it straight to
            // 3, and a plain kill must leave the scale at 1.
            Tween scale = Tweens::Scale(t, 3.0f, 1).SetEase(Ease::Linear).SetDelay(5);  // still waiting
            Run(0.5);
            if (via == Via::Handle) {
                move.Kill(complete);
                scale.Kill(complete);
            } else {
                // Both tweens were started on the transform, yet a kill through its game object
                // must find them as well.
                const Object& target = via == Via::Transform ? static_cast<const Object&>(t) : go;
                EXPECT_EQ(Tweens::Kill(target, complete), 2);
            }
            EXPECT_EQ(X(), complete ? 10.0f : 5.0f);
            EXPECT_EQ(t.localScale(), glm::vec3(complete ? 3 : 1));
            // Only the move has a completion callback, so killing two tweens adds one at most.
            EXPECT_EQ(completed, complete ? 1 : 0);
            EXPECT_FALSE(move.IsActive());
            EXPECT_EQ(TweenManager::current().Count(t), 0);
            Run(1);
            EXPECT_EQ(X(), complete ? 10.0f : 5.0f) << "a killed tween writes nothing more";
            EXPECT_EQ(completed, complete ? 1 : 0);
            move.Kill(true);  // a stale handle is harmless
            EXPECT_EQ(completed, complete ? 1 : 0);
        }
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Tween yoyo = Tweens::LocalMove(t, {10, 0, 0}, 1)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo)
                     .OnComplete(countCompletion);
    // Ten loops take 10 s, so 0.25 s into the eleventh, an odd loop that runs forward, x is 2.5.
    Run(10.25);
    EXPECT_NEAR(X(), 2.5f, 1e-3) << "loop 11 runs forward again";
    EXPECT_TRUE(yoyo.IsActive());
    Run(1);  // into loop 12, which runs back
    yoyo.Kill(true);
    // Loop 12 runs from 10 back to 0, so completing it lands on the start and not on the tween's
    // end value.
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CallbacksMayChainNewTweensAndKillTheirOwnTarget) {
    // Two swings that start each other, like an alternating rotator, and a chain that kills its target's
    // tweens from a completion, like a coin that lands.
    std::function<void(float)> swing = [&](float degrees) {
        // degrees is captured by value because the parameter is gone when the callback runs. swing
        // is captured by reference, so it has to stay alive as long as these tweens run.
        Tweens::LocalRotateBy(t, {0, 0, 1}, degrees, 1).SetEase(Ease::Linear).OnComplete([&, degrees] {
            ++completed;
            swing(-degrees);
        });
    };
    swing(-90);
    Run(1.5);
    EXPECT_NEAR(t.localEulerAngles().z, 315, 1e-2);  // -90 reached, then half of +90 back
    Run(2);
    // 3.5 s have passed in all: the swings completed at 1, 2 and 3 s, and the fourth is the one
    // still counted below.
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(TweenManager::current().Count(t), 1);

    auto& coin = GameObject::Create("Coin").transform();
    bool landed = false;
    Tweens::LocalMove(coin, {1, 0, 0}, 0.5f).OnComplete([&] {
        // Starts at 0.5 s, waits 0.05 s and moves for 0.25 s, so it lands at 0.8 s, where the
        // second Run below stops.
        Tweens::Move(coin, {0, 5, 0}, 0.25f).SetDelay(0.05f).SetEase(Ease::Linear).OnComplete([&] {
            landed = true;
            EXPECT_EQ(Tweens::Kill(coin), 0) << "the completing tween is already over";
            Tweens::PunchScale(coin, {0.1f, 0.1f, 0}, 0.2f);
            coin.gameObject().SetActive(false);
        });
    });
    Run(0.5);
    EXPECT_EQ(coin.localPosition(), glm::vec3(1, 0, 0));
    Run(0.3);
    EXPECT_TRUE(landed);
    EXPECT_EQ(coin.position(), glm::vec3(0, 5, 0));
    // The one left is the punch started during the completion; deactivating the object does not
    // remove it.
    EXPECT_EQ(TweenManager::current().Count(coin), 1);
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    Tween move = Tweens::LocalMove(t, {10, 0, 0}, 1).OnComplete(countCompletion);
    auto& label = GameObject::Create("Label").AddComponent<Receiver>();
    int updates = 0;
    // A value tween moves no object itself, so SetTarget is what ties its life to the label.
    Tween fade = Tweens::Value(0.0f, 1.0f, 1, [&](float) { ++updates; }).SetTarget(label).OnComplete(countCompletion);
    Run(0.5);
    EXPECT_GT(updates, 0);
    GameObject::Destroy(go);
    GameObject::Destroy(label.gameObject());
    engine.Step(kDt);  // destruction takes effect at the end of this frame
    // Read after the frame in which the destruction takes effect, as the tween may still report
    // during that frame.
    int updatesAtDeath = updates;
    Run(1);
    EXPECT_EQ(updates, updatesAtDeath);
    // Dying with the target is not completion, so neither callback may have run.
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(TweenManager::current().Count(), 0);
    move.SetLoops(3).Kill(true);  // settings on a dead tween do nothing
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeIsStopped) {
    auto& other = GameObject::Create("Other").transform();
    Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetRealTime();
    Tweens::LocalMove(other, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Time::SetTimeScale(0);
    Run(1);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(other.localPosition().x, 0);
    Time::SetTimeScale(0.5f);
    Run(1);
    // The first second counted for nothing at scale 0, and the next at scale 0.5 adds 0.5 s, half
    // of the way to 10.
    EXPECT_NEAR(other.localPosition().x, 5, 1e-4);
}

TEST_F(TweenTest, CompletionByNamedOperation) {
    auto& receiver = GameObject::Create("Receiver").AddComponent<Receiver>();
    auto& gone = GameObject::Create("Gone").AddComponent<Receiver>();
    Tweens::LocalMove(t, {1, 0, 0}, 0.5f).OnComplete(receiver, "Done");
    // The tween's own target lives on while its receiver is destroyed before the end, so the
    // completion must pass without calling anything.
    Tweens::Scale(t, 2.0f, 0.5f).OnComplete(gone, "Done");
    // The name is checked when the callback is set, so a wrong one throws here and not when the
    // tween completes.
    EXPECT_THROW(Tweens::Scale(t, 2.0f, 0.5f).OnComplete(receiver, "Missing"), std::invalid_argument);
    GameObject::Destroy(gone.gameObject());
    Run(1);
    EXPECT_EQ(receiver.done, 1);
}

TEST_F(TweenTest, ValueTweensReportEveryUpdateAndEndOnTheirTarget) {
    std::vector<glm::vec4> colours;
    float number = -1;
    Tweens::Value(glm::vec4(1, 1, 1, 1), glm::vec4(0, 1, 1, 0.5f), 1, [&](const glm::vec4& c) {
        colours.push_back(c);
    }).SetEase(Ease::Linear);
    Tweens::Value(2.0f, 4.0f, 1, [&](float v) { number = v; }).SetEase(Ease::InQuad).SetDelay(1);
    Run(0.5);
    // One report for each of the 10 frames in half a second.
    ASSERT_EQ(colours.size(), 10u);
    EXPECT_NEAR(colours.back().r, 0.5f, 1e-4);
    EXPECT_NEAR(colours.back().a, 0.75f, 1e-4);
    EXPECT_EQ(number, -1) << "nothing is reported during the delay";
    Run(1);
    // 30 frames have passed but only 20 reports came, as they stop once the tween has ended on its
    // target.
    EXPECT_EQ(colours.size(), 20u);
    EXPECT_EQ(colours.back(), glm::vec4(0, 1, 1, 0.5f));
    // The delay ended at 1 s, so the number is at half time; InQuad gives 0.5 * 0.5 = 0.25, and 2
    // + 2 * 0.25 = 2.5.
    EXPECT_NEAR(number, 2.5f, 1e-4);
    Run(0.5);
    EXPECT_EQ(number, 4);
}

TEST_F(TweenTest, ATweenCountsFromTheFrameAfterTheOneThatCreatedIt) {
    class Starter : public Behaviour {
    public:
        Transform* target = nullptr;
        bool started = false;
        void Update() override {
            // The tween lasts two frames, so each counted frame moves x by 5. Had the creating
            // frame counted too, x would already be 5 after the first step below.
            if (!started) Tweens::LocalMove(*target, {10, 0, 0}, 2 * kDt).SetEase(Ease::Linear);
            started = true;
        }
    };
    go.AddComponent<Starter>().target = &t;
    engine.Step(kDt);  // Start, then Update creates the tween
    EXPECT_EQ(X(), 0);
    engine.Step(kDt);
    EXPECT_NEAR(X(), 5, 1e-4);
    engine.Step(kDt);
    EXPECT_EQ(X(), 10);
}

}  // namespace

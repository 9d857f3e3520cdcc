#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

// Shared by all recorders, because the order between different objects and systems is what the
// tests compare.
std::vector<std::string> g_log;

// Records every entry point it receives as "<name>.<entry>".
class Recorder : public Behaviour {
public:
    std::string id;
    // Hooks run after the entry is logged, so whatever they cause appears behind it.
    std::function<void(Recorder&)> onAwake, onUpdate;
    explicit Recorder(std::string n = "r") : id(std::move(n)) {}
    void Awake() override {
        g_log.push_back(id + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override {
        g_log.push_back(id + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Waits before it logs, so starting the routine leaves no entry. The id is taken by value because
// the coroutine outlives the caller's argument.
Routine Logger(std::string id) {
    for (;;) {
        co_await NextFrame();
        g_log.push_back(id + ".routine");
    }
}
Routine EndLogger(std::string id) {
    for (;;) {
        // Resumes after the Render systems, which makes its entry the last of a frame.
        co_await WaitForEndOfFrame();
        g_log.push_back(id + ".endOfFrame");
    }
}

class Logging : public Behaviour {
public:
    Logging() {
        // Registers the name in the constructor, so that Invoke("Ping") can find it as soon as the
        // component exists.
        Operation("Ping", [] { g_log.push_back("invoke.Ping"); });
    }
};

// A system logging in every phase, and an object with a recorder, a routine of each kind and a delayed call.
GameObject& BuildLoggingScene(Engine& engine) {
    static std::vector<Registration> systems;
    systems.clear();
    for (auto [phase, name] : {std::pair{SystemPhase::FixedStep, "system.FixedStep"},
                               {SystemPhase::Tweens, "system.Tweens"},
                               {SystemPhase::LateUpdate, "system.LateUpdate"},
                               {SystemPhase::Render, "system.Render"}})
        systems.push_back(engine.AddSystem(phase, [name] { g_log.push_back(name); }));
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>("a");
    auto& l = go.AddComponent<Logging>();
    r.StartCoroutine(Logger("a"));
    r.StartCoroutine(EndLogger("a"));
    l.Invoke("Ping", 0.01f);
    return go;
}

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Engine engine;
};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    engine.RegisterScene(0, "Scene", [] { g_log.push_back("scene.build"); });
    engine.LoadScene(0);
    GameObject& go = BuildLoggingScene(engine);
    // Only marks the object. Its OnDisable and OnDestroy come with the next step.
    GameObject::Destroy(go);
    // Waking happens inside AddComponent, while the scene load is still waiting: scene.build is
    // not in the log yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    // The single load destroys what the frame before left behind before it builds; the object marked for
    // destruction gets no frame callbacks.
    engine.Step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "scene.build", "system.FixedStep",
                                               "system.Tweens", "system.LateUpdate", "system.Render"}));
}

TEST_F(FrameOrderTest, PhasesOfALiveObjectRunInOrder) {
    BuildLoggingScene(engine);
    g_log.clear();
    // One frame of 0.02 s holds one fixed step, so each phase appears once. Start comes before the
    // first FixedUpdate, routines and the delayed call follow Update, and within FixedStep and
    // LateUpdate the behaviours go before the systems.
    engine.Step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "system.FixedStep", "a.Update", "a.routine",
                                               "invoke.Ping", "system.Tweens", "a.LateUpdate", "system.LateUpdate",
                                               "system.Render", "a.endOfFrame"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowGameTime) {
    auto& r = GameObject::Create("a").AddComponent<Recorder>("a");
    (void)r;
    auto fixedSteps = [] { return std::count(g_log.begin(), g_log.end(), "a.FixedUpdate"); };
    engine.Step(0.05f);  // 0.05 s: two whole steps of 0.02
    EXPECT_EQ(fixedSteps(), 2);
    // The first frame used 0.04 of its 0.05 s. The 0.01 s left over and these 0.03 s make the next
    // two steps.
    engine.Step(0.03f);  // 0.08 s: four in all
    EXPECT_EQ(fixedSteps(), 4);
    Time::SetTimeScale(0);
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(fixedSteps(), 4) << "time scale 0 pauses fixed steps";
    EXPECT_NEAR(Time::time(), 0.08, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6);
    // Real time ignores the scale: 0.08 s from the first two frames and 10 times 0.1 s from the
    // paused ones. Paused frames are counted as well, 2 + 10 = 12.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.08, 1e-6);
    EXPECT_EQ(Time::frameCount(), 12);
    Time::SetTimeScale(2);
    engine.Step(0.02f);
    EXPECT_EQ(fixedSteps(), 6) << "double speed runs two steps per 0.02 s of real time";
}

// What runs when components are added, disabled or destroyed during a frame, or objects activated in Awake.
TEST(FrameChanges, ChangesDuringAFrame) {
    // Each case gets a fresh engine, and act clears the log itself where its setup should not
    // count.
    struct Case {
        const char* what;
        std::function<void(Engine&)> act;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"a component added in Update starts next frame",
         [](Engine& e) {
             auto& a = GameObject::Create("A").AddComponent<Recorder>("a");
             // Gets a's Start out of the way, so the log holds only the frames of interest.
             e.Step();
             g_log.clear();
             a.onUpdate = [](Recorder& self) {
                 self.onUpdate = nullptr;
                 self.gameObject().AddComponent<Recorder>("b");
             };
             // The new component wakes at once, inside a's Update, but gets neither Update nor
             // LateUpdate in this frame. Its Start opens the next one.
             e.Step();
             e.Step();
         },
         {"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
          "b.LateUpdate"}},
        {"a behaviour disabled by an earlier one skips its Update at once",
         [](Engine& e) {
             auto& go = GameObject::Create("A");
             auto& a = go.AddComponent<Recorder>("a");
             // Updates run in the order in which the components were added, so a acts before b has
             // had its turn.
             auto& b = go.AddComponent<Recorder>("b");
             e.Step();
             g_log.clear();
             a.onUpdate = [&b](Recorder& self) {
                 self.onUpdate = nullptr;
                 b.SetEnabled(false);
             };
             e.Step();
         },
         {"a.Update", "b.OnDisable", "a.LateUpdate"}},
        {"behaviours enabled in Update: a later one updates in that frame, an earlier one from the next",
         [](Engine& e) {
             auto& go = GameObject::Create("A");
             auto& a = go.AddComponent<Recorder>("a");
             auto& b = go.AddComponent<Recorder>("b");
             auto& c = go.AddComponent<Recorder>("c");
             // All three start here, so enabling a and c again later brings OnEnable but no second
             // Start.
             e.Step();
             a.SetEnabled(false);
             c.SetEnabled(false);
             e.Step();
             g_log.clear();
             b.onUpdate = [&a, &c](Recorder& self) {
                 self.onUpdate = nullptr;
                 a.SetEnabled(true);
                 c.SetEnabled(true);
             };
             // When b enables them, a's turn has passed and c's is still to come, so only c
             // updates in this frame. LateUpdate is a later pass and reaches all three.
             e.Step();
         },
         {"b.Update", "a.OnEnable", "c.OnEnable", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
        {"an object destroyed in Update gets no later callbacks and is gone at the end of the frame",
         [](Engine& e) {
             auto& a = GameObject::Create("A").AddComponent<Recorder>("a");
             auto& victim = GameObject::Create("B");
             victim.AddComponent<Recorder>("b");
             // A Ref does not keep its object alive; it reads empty once the object is destroyed.
             Ref<GameObject> ref(victim);
             e.Step();
             g_log.clear();
             a.onUpdate = [&victim](Recorder& self) {
                 self.onUpdate = nullptr;
                 GameObject::Destroy(victim);
             };
             e.Step();
             g_log.push_back(ref ? "ref alive" : "ref empty");
         },
         {"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy", "ref empty"}},
        {"an object activated inside Awake wakes inside that Awake",
         [](Engine&) {
             auto& hidden = GameObject::Create("H");
             // Hidden before the recorder is added, so its Awake is held back until the object is
             // activated.
             hidden.SetActive(false);
             hidden.AddComponent<Recorder>("h");
             auto& go = GameObject::Create("A");
             go.SetActive(false);
             auto& a = go.AddComponent<Recorder>("a");
             a.onAwake = [&hidden](Recorder&) { hidden.SetActive(true); };
             // The activation of h nests: it runs through Awake and OnEnable before a goes on to
             // its own OnEnable.
             go.SetActive(true);
         },
         {"a.Awake", "h.Awake", "h.OnEnable", "a.OnEnable"}},
        {"a child under an inactive parent wakes when the parent is activated",
         [](Engine& e) {
             auto& parent = GameObject::Create("P");
             parent.SetActive(false);
             auto& child = GameObject::Create("C", &parent.transform());
             child.AddComponent<Recorder>("c");
             // The child is active itself but its parent is not, so this frame calls nothing on
             // it.
             e.Step();
             g_log.push_back(child.activeInHierarchy() ? "active" : "inactive");
             parent.SetActive(true);
             e.Step();
             // OnDisable is called within SetActive; no further frame is needed.
             parent.SetActive(false);
         },
         {"inactive", "c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "c.OnDisable"}},
    };
    for (auto& c : cases) {
        g_log.clear();
        Engine engine;
        c.act(engine);
        // How many fixed steps run depends on frame length, not on the changes under test, so
        // these entries are dropped. The recorder h needs no such line, since its case never
        // steps.
        std::erase(g_log, "a.FixedUpdate");
        std::erase(g_log, "b.FixedUpdate");
        std::erase(g_log, "c.FixedUpdate");
        EXPECT_EQ(g_log, c.expected) << c.what;
    }
}

TEST_F(FrameOrderTest, RefsReadEmptyOnceTheObjectIsReallyDestroyed) {
    auto& go = GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>("a");
    Ref<Recorder> ref(r);
    Ref<GameObject> objRef(go);
    GameObject::Destroy(go);
    // The first reference to an object, taken once its destruction is asked for, empties with it too.
    auto& late = GameObject::Create("B");
    GameObject::Destroy(late);
    Ref<GameObject> lateRef(late);
    EXPECT_TRUE(ref) << "destruction takes effect at the end of the frame";
    EXPECT_TRUE(lateRef);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(lateRef);
    EXPECT_THROW(ref->id, MissingReferenceError);
    EXPECT_EQ(engine.Objects().size(), 0u);
}

TEST_F(FrameOrderTest, ApplicationEventsReachActiveBehaviours) {
    struct App : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto& a = GameObject::Create("A").AddComponent<App>();
    auto& hidden = GameObject::Create("B");
    auto& b = hidden.AddComponent<App>();
    // Deactivated before the first event, so it must see none of them, not even the quit.
    hidden.SetActive(false);
    engine.SetPaused(true);
    engine.SetFocus(false);
    engine.SetFocus(true);
    engine.SetPaused(false);
    // Events are delivered inside these calls, with no step in between. Quit informs the
    // behaviours and sets a flag that can be read afterwards.
    engine.Quit();
    EXPECT_EQ(a.seen, (std::vector<std::string>{"pause", "blur", "focus", "resume", "quit"}));
    EXPECT_TRUE(b.seen.empty());
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace

#pragma once
// Engine: owns every GameObject, runs the frame loop, keeps time, schedules routines and delayed calls,
// and applies scene loads. Exactly one Engine runs at a time; Engine::current() is it.
//
// One frame, always in this order:
//    1. pending scene loads (single loads first destroy every object not kept alive)
//    2. Start for behaviours that have not started yet
//    3. fixed steps, as many as game time asks for; each step: FixedUpdate of every behaviour, then the
//       FixedStep systems (the physics world steps and delivers trigger events)
//    4. Update
//    5. routines whose wait is over
//    6. delayed calls (Invoke) that are due
//    7. Tweens systems
//    8. LateUpdate (the LateUpdate systems run right after, e.g. probes and UI layout)
//    9. Render systems
//   10. routines waiting for the end of the frame
//   11. deferred destruction: OnDisable and OnDestroy of marked objects, then every Ref to them is empty
//
// Time comes from a Clock. With the manual clock (tests, headless runs) nothing moves until Step(dt)
// advances real time and runs one frame. A frame's real delta is capped at maximumDeltaTime.
//
// Modules above the engine (physics, tweens, UI, rendering) attach their per-engine state as services,
// reached as T::current() (EngineService.h), created on first use and destroyed after every object, and hook into the
// frame through AddSystem; the Registration it returns removes the system when it goes (Registration.h).

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registration.h"
#include "platform/engine/Routine.h"

enum class LoadSceneMode { Single, Additive };
enum class SystemPhase { FixedStep, Tweens, LateUpdate, Render };

struct EngineOptions {
    bool manualClock = true;      // false: the real clock drives the frames
    uint64_t randomSeed = 12345;  // seed of Random::current()
    bool drawn = true;            // false: nothing will ever draw this engine's scene (a headless game)
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current() {
        if (!current_) NoneRunning();
        return *current_;
    }
    static bool exists() { return current_ != nullptr; }
    // Whether anything may draw the scene; behaviours that only change what the eye sees skip their work
    // when nothing does.
    bool drawn() const { return options_.drawn; }

    // Runs one frame with the time the clock has moved since the previous one.
    void Frame();
    // Manual clock only: advance real time by dt seconds and run one frame.
    void Step(float dt = 1.0f / 60.0f);
    void RunFrames(int frames, float dt = 1.0f / 60.0f);
    // Steps until `seconds` of real time have passed.
    void RunFor(double seconds, float dt = 1.0f / 60.0f);
    // Steps until the condition holds (checked after each frame); false when `maxSeconds` of real time ran out.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds, float dt = 1.0f / 60.0f);
    ManualClock& manualClock();

    // Application events, delivered at once to every behaviour active and enabled.
    void SetPaused(bool paused);
    void SetFocus(bool focused);
    // Sends OnApplicationQuit and asks the loop to stop (quitRequested()).
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Scenes: register a builder per build index; loads apply at the start of the next frame.
    void RegisterScene(int buildIndex, std::string name, std::function<void()> builder);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    int activeScene() const { return activeScene_; }
    bool IsSceneLoaded(int buildIndex) const;
    std::string SceneName(int buildIndex) const;

    // Per-engine state of modules above the engine.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto holder = std::make_shared<T>(*this);
        T& ref = *holder;
        services_.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(holder));
        serviceOrder_.push_back(std::shared_ptr<void>(holder));
        const auto slot = static_cast<size_t>(type_number::Of<T>());
        if (serviceSlots_.size() <= slot) serviceSlots_.resize(slot + 1);
        serviceSlots_[slot] = &ref;
        return ref;
    }
    template <class T>
    T* FindService() {
        const auto slot = static_cast<size_t>(type_number::Of<T>());
        return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
    }
    // Runs `system` in its phase of every frame while the returned registration lasts.
    Registration AddSystem(SystemPhase phase, std::function<void()> system);

    // Every live object (including inactive ones), in creation order.
    std::vector<GameObject*> Objects() const;
    // Objects found by name, or by a path of names from a root ("UI/MainMenu/Play").
    GameObject* FindObject(const std::string& nameOrPath) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        // The components are tested here rather than through each object's lookup of its own: a search of
        // the whole scene would leave an entry for T on every object, most of them empty.
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroyMarked_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components_)
                if (!c->destroyMarked_ && GameObject::IsA<T>(*c)) out.push_back(dynamic_cast<T*>(c.get()));
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Time (see Time.h for the meanings).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double realtimeSinceStartup() const;
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    float maximumDeltaTime = 1.0f / 3.0f;

    // Internal API used by GameObject, Behaviour and the routine awaiters.
    GameObject& NewObject(std::string name);
    void RegisterBehaviour(Behaviour* b);
    void BehaviourEnabled(Behaviour& b);
    Coroutine StartRoutine(Behaviour& owner, Routine::Handle handle);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    void StopRoutinesOf(const Behaviour& owner);
    void AddInvoke(Behaviour& owner, const std::string& operation, float seconds);
    void CancelInvokes(const Behaviour& owner, const std::string* operation);
    bool HasInvoke(const Behaviour& owner, const std::string& operation) const;
    void RequestDestroy() { destroyPending_ = true; }
    // Counts changes of the hierarchy: parents, sibling order, components added or marked for destruction,
    // objects destroyed. What is derived from the hierarchy (the UI's layout order) is rebuilt when it moves
    // (and, for what depends on which objects are shown, when GameObject::treeActivityVersion() moves).
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() { ++hierarchyVersion_; }
    int buildingScene() const { return buildingScene_; }
    std::shared_ptr<RoutineState> AdoptChild(RoutineState& parent, Routine::Handle child);

private:
    static inline Engine* current_ = nullptr;  // the running engine, asked for everywhere: kept inline
    [[noreturn]] static void NoneRunning();
    enum Phase { FixedPhase, UpdatePhase, LatePhase, StartPhase, PhaseCount };
    struct PhaseList {
        std::vector<Behaviour*> items;
        size_t* walk = nullptr;  // the position of the walk in progress
    };
    struct Invocation {
        Behaviour* owner;
        std::weak_ptr<char> life;
        std::string operation;
        double due;
        long order;
    };
    struct System {
        int id;
        SystemPhase phase;
        std::function<void()> run;
        bool removed = false;  // left in place until no pass runs, as it may be running now
    };
    struct SceneEntry {
        std::string name;
        std::function<void()> builder;
    };

    void ApplySceneLoads();
    void RunStarts();
    void RunFixedSteps();
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void RunSystems(SystemPhase phase);
    void RemoveSystem(int id);
    void DestroyMarked();
    void EndBehaviour(Behaviour& b);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void FinishRoutine(const std::shared_ptr<RoutineState>& state);
    bool WaitOver(RoutineState& s, bool endOfFrame) const;
    template <class F>
    void ForEachLiveBehaviour(Phase phase, F&& f);
    template <class F>
    void Walk(Phase phase, F&& f);
    void AddToPhase(Phase phase, Behaviour& b);
    void PrunePhases();

    EngineOptions options_;
    std::unique_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;  // clock_, when it is the manual one
    double startReal_ = 0, lastReal_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f, timeScale_ = 1;
    double time_ = 0, fixedTime_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    bool destroyPending_ = false;
    bool inEndOfFramePhase_ = false;
    uint64_t hierarchyVersion_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // every live behaviour, in registration order
    // The frame's walks go over short lists instead of every behaviour. Each holds, in registration
    // order, the behaviours enabled (OnEnable ran) since it was last pruned: for FixedUpdate, Update and
    // LateUpdate those whose class declares the entry point, and for Start those not started yet. Every
    // behaviour that is active and enabled is in the lists it belongs to.
    PhaseList phases_[PhaseCount];
    uint64_t nextBehaviourOrder_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Invocation> invokes_;
    long invokeOrder_ = 0;
    std::vector<std::unique_ptr<System>> systems_;  // each stays where it is while systems are added
    bool systemRemoved_ = false;
    int systemPasses_ = 0;  // passes of RunSystems under way
    int nextSystemId_ = 1;
    Registration::Lifetime lifetime_ = Registration::NewLifetime();  // of the registrations it hands out

    std::unordered_map<int, SceneEntry> scenes_;
    std::vector<std::pair<int, LoadSceneMode>> pendingLoads_;
    std::vector<int> loadedScenes_;
    int activeScene_ = -1;
    int buildingScene_ = -1;

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    std::vector<void*> serviceSlots_;  // by type number, so that a lookup is an index
};

// Quitting from game code (Application.Quit of an engine).
inline void ApplicationQuit() { Engine::current().Quit(); }

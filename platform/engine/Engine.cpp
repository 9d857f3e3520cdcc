/*
 * Runs the game: it owns the objects, scenes, routines, delayed calls and systems, and Frame moves
 * them all forward in a fixed order. Callbacks may create, destroy, enable or stop things while a
 * list is being walked, so removals are mostly marked first and carried out at a point where no
 * walk depends on them. Behaviours sit in per-phase lists sorted by registration order, which
 * keeps the calling order stable. Scene loads wait for the start of a frame and destruction for
 * its end. Routines run to their next wait whenever Resume is called, and a finished child resumes
 * its parent directly.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Random.h"

Engine::Engine(EngineOptions options) : options_(options) {
    if (current_) throw std::logic_error("an Engine is already running");
    current_ = this;
    if (options_.manualClock) {
        auto manual = std::make_unique<ManualClock>();
        manual_ = manual.get();
        clock_ = std::move(manual);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
    // Both start at the same reading, so the first frame measures the time since construction and
    // not since the clock's origin.
    startReal_ = lastReal_ = clock_->Now();
    Random::SeedShared(options_.randomSeed);
}

Engine::~Engine() {
    // Objects first (their components may still talk to services), then the services, newest first.
    for (auto& o : objects_) o->MarkForDestroy();
    DestroyMarked();
    routines_.clear();
    invokes_.clear();
    systems_.clear();
    serviceSlots_.clear();
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    // Cleared last, because destroy callbacks and service destructors above may still reach the
    // engine through current().
    current_ = nullptr;
}

void Engine::NoneRunning() { throw std::logic_error("no Engine is running"); }

ManualClock& Engine::manualClock() {
    ManualClock* m = manual_;
    if (!m) throw std::logic_error("this Engine runs on the real clock");
    return *m;
}

double Engine::realtimeSinceStartup() const { return clock_->Now() - startReal_; }

void Engine::Step(float dt) {
    // On the real clock manualClock() throws, so Step and the Run functions built on it need an
    // engine with the manual clock.
    manualClock().Advance(dt);
    Frame();
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunFor(double seconds, float dt) {
    // The small allowance keeps rounding in the summed steps from costing an extra frame: 1 second
    // in steps of 0.25 takes four frames.
    double end = realtimeSinceStartup() + seconds - 1e-9;
    while (realtimeSinceStartup() < end) Step(dt);
}

bool Engine::RunUntil(const std::function<bool()>& condition, double maxSeconds, float dt) {
    double end = realtimeSinceStartup() + maxSeconds;
    // The condition is tested before the first step, so one that already holds costs no frame, and
    // it is tested once more after the last step before the time limit counts.
    while (!condition()) {
        if (realtimeSinceStartup() >= end) return false;
        Step(dt);
    }
    return true;
}

void Engine::Frame() {
    double now = clock_->Now();
    // After a long stall the frame is cut to maximumDeltaTime, which also bounds the number of
    // fixed steps that follow. The next line takes over the full reading, so the time cut off is
    // dropped and not made up later.
    unscaledDeltaTime_ = static_cast<float>(std::min<double>(now - lastReal_, maximumDeltaTime));
    lastReal_ = now;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;

    // Loading comes before the start phase, so the behaviours of a new scene get Start and their
    // first Update in this same frame.
    ApplySceneLoads();
    // Pruning happens between walks, where removing entries cannot shift an index in use.
    PrunePhases();
    RunStarts();
    RunFixedSteps();
    ForEachLiveBehaviour(UpdatePhase, [](Behaviour& b) { b.Update(); });
    RunRoutines(false);
    RunInvokes();
    RunSystems(SystemPhase::Tweens);
    ForEachLiveBehaviour(LatePhase, [](Behaviour& b) { b.LateUpdate(); });
    RunSystems(SystemPhase::LateUpdate);
    RunSystems(SystemPhase::Render);
    RunRoutines(true);
    // Everything marked during the frame stays valid until here, so pointers taken earlier in the
    // frame can still be followed.
    if (destroyPending_) DestroyMarked();
}

void Engine::RegisterBehaviour(Behaviour* b) {
    b->order_ = ++nextBehaviourOrder_;
    behaviours_.push_back(b);
}

void Engine::AddToPhase(Phase phase, Behaviour& b) {
    const auto bit = static_cast<uint8_t>(1u << phase);
    if (b.listedIn_ & bit) return;  // still in the list at its place
    b.listedIn_ |= bit;
    PhaseList& list = phases_[phase];
    // The list is sorted by registration order, not by time of enabling. With orders 3, 8, 12 and
    // a walk at 8 (index 1), adding 5 puts it at index 1 and moves the walk to index 2, so 8 is
    // not visited a second time.
    auto at = std::upper_bound(list.items.begin(), list.items.end(), b.order_,
                               [](uint64_t order, const Behaviour* other) { return order < other->order_; });
    const size_t position = static_cast<size_t>(at - list.items.begin());
    list.items.insert(at, &b);
    // A walk in progress has passed behaviours registered before the one it is at, so it passes this one too.
    if (list.walk && position <= *list.walk) ++*list.walk;
}

void Engine::BehaviourEnabled(Behaviour& b) {
    for (Phase phase : {FixedPhase, UpdatePhase, LatePhase})
        if (b.phases_ & (1u << phase)) AddToPhase(phase, b);
    // Start happens once in a lifetime, so a behaviour that is enabled again after it does not
    // return to this list.
    if (!b.started_) AddToPhase(StartPhase, b);
}

void Engine::PrunePhases() {
    for (int phase = 0; phase < PhaseCount; ++phase) {
        const auto bit = static_cast<uint8_t>(1u << phase);
        // Disabling only changes flags; the entry leaves the list here. Its bit is cleared with
        // it, since AddToPhase would otherwise take the behaviour as still listed and never add it
        // again.
        std::erase_if(phases_[phase].items, [&](Behaviour* b) {
            const bool keep = phase == StartPhase ? !b->started_ && (b->enableCalled_ || b->isActiveAndEnabled())
                                                  : b->enableCalled_ || b->isActiveAndEnabled();
            if (!keep) b->listedIn_ &= static_cast<uint8_t>(~bit);
            return !keep;
        });
    }
}

// Visits a phase's list in registration order, as a walk over every behaviour would: one enabled during the
// walk is visited when it comes after the current one, and one disabled during it is skipped by the
// callers' checks.
template <class F>
void Engine::Walk(Phase phase, F&& f) {
    PhaseList& list = phases_[phase];
    size_t i = 0;
    size_t* outer = list.walk;
    // AddToPhase corrects this loop's index through the pointer. It must be put back on every way
    // out, exceptions included, or it would point at a local variable that is gone.
    list.walk = &i;
    try {
        // The size is read again on each pass because a callback can make the list grow.
        for (; i < list.items.size(); ++i) f(*list.items[i]);
    } catch (...) {
        list.walk = outer;
        throw;
    }
    list.walk = outer;
}

template <class F>
void Engine::ForEachLiveBehaviour(Phase phase, F&& f) {
    // Behaviours added during the loop are visible but have not started, so they are skipped.
    Walk(phase, [&](Behaviour& b) {
        if (b.started_ && b.isActiveAndEnabled()) f(b);
    });
}

void Engine::RunStarts() {
    Walk(StartPhase, [](Behaviour& b) {
        if (!b.started_ && b.awoken_ && b.isActiveAndEnabled()) {
            // Set before the call, so a Start that throws is not run again in the next frame.
            b.started_ = true;
            b.Start();
        }
    });
}

void Engine::RunFixedSteps() {
    if (timeScale_ <= 0) return;
    // Physics catches up with game time in whole steps. With a step of 0.02 and time going from 0
    // to 0.05, two steps run and the remaining 0.01 waits for a later frame. The allowance keeps
    // rounding from delaying a step that is due.
    while (fixedTime_ + fixedDeltaTime_ <= time_ + 1e-7) {
        fixedTime_ += fixedDeltaTime_;
        inFixedStep_ = true;
        ForEachLiveBehaviour(FixedPhase, [](Behaviour& b) { b.FixedUpdate(); });
        // Systems of this phase follow the FixedUpdate calls within each step, so they see what
        // those calls have just set.
        RunSystems(SystemPhase::FixedStep);
        inFixedStep_ = false;
    }
}

Registration Engine::AddSystem(SystemPhase phase, std::function<void()> system) {
    const int id = nextSystemId_++;
    // Each system has its own allocation, so the one that is running keeps its address when it
    // adds another and the vector grows.
    systems_.push_back(std::make_unique<System>(System{id, phase, std::move(system)}));
    return Registration(lifetime_, [this, id] { RemoveSystem(id); });
}

void Engine::RemoveSystem(int id) {
    for (auto& s : systems_)
        if (s->id == id) {
            // Only marked here: the system may be removing itself, and erasing it now would
            // destroy the function that is running and shift the indices of the pass.
            s->removed = true;
            systemRemoved_ = true;
        }
}

void Engine::RunSystems(SystemPhase phase) {
    ++systemPasses_;
    try {
        // By index: a system added during the pass runs in it when its phase is this one.
        for (size_t i = 0; i < systems_.size(); ++i) {
            System& s = *systems_[i];
            if (s.phase == phase && !s.removed) s.run();
        }
    } catch (...) {
        --systemPasses_;
        throw;
    }
    // Passes can nest when a system runs another phase, so the outermost one alone erases.
    if (--systemPasses_ == 0 && systemRemoved_) {
        std::erase_if(systems_, [](const std::unique_ptr<System>& s) { return s->removed; });
        systemRemoved_ = false;
    }
}

// ---- objects ----------------------------------------------------------------------------------

GameObject& Engine::NewObject(std::string name) {
    // Objects made by a scene builder belong to the scene being built, even if it is loaded next
    // to an active one. Outside a builder they go to the active scene, or to scene 0 when there is
    // none.
    int scene = buildingScene_ >= 0 ? buildingScene_ : (activeScene_ >= 0 ? activeScene_ : 0);
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    GameObject& go = *objects_.back();
    go.AddComponent<Transform>();
    return go;
}

std::vector<GameObject*> Engine::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->destroyMarked_) out.push_back(o.get());
    return out;
}

// A plain name finds the first match in creation order at any depth, inactive objects included. A
// name with a slash is a path from a root: "Menu/Panel/Title" needs a root "Menu". If several
// roots share that name, each is tried until the rest of the path fits. Objects marked for
// destruction are skipped as starting points.
GameObject* Engine::FindObject(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        for (auto& o : objects_)
            if (!o->destroyMarked_ && o->name == nameOrPath) return o.get();
        return nullptr;
    }
    std::string first = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyMarked_ || o->transform().parent() || o->name != first) continue;
        Transform* t = &o->transform();
        size_t pos = slash + 1;
        while (t && pos <= nameOrPath.size()) {
            size_t next = nameOrPath.find('/', pos);
            std::string part = nameOrPath.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
            t = t->Find(part);
            if (next == std::string::npos) break;
            pos = next + 1;
        }
        if (t) return &t->gameObject();
    }
    return nullptr;
}

// Ends a behaviour's activity while its object still exists. Routines and delayed calls go first,
// then OnDisable if an OnEnable is still open, then OnDestroy. A behaviour whose object was never
// active gets neither callback, since it had no Awake to undo.
void Engine::EndBehaviour(Behaviour& b) {
    StopRoutinesOf(b);
    CancelInvokes(b, nullptr);
    if (b.enableCalled_) {
        b.enableCalled_ = false;
        b.OnDisable();
    }
    if (b.awoken_) b.OnDestroy();
}

void Engine::DestroyMarked() {
    // Cleared before the callbacks, so a request they make sets it again and the check at the end
    // starts another pass.
    destroyPending_ = false;
    // Callbacks first, while every object is still alive, then the objects themselves. Only objects that
    // are marked, or have a marked component, are looked into; a behaviour is marked only with one of
    // those, so without a callback no behaviour list holds a marked one.
    size_t ended = 0;
    // The walk goes by index because a callback may create objects and move the vector's storage;
    // the objects themselves stay where they are.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.destroyMarked_ && !o.componentMarked_) continue;
        for (size_t k = 0; k < o.components_.size(); ++k)
            if (o.destroyMarked_ || o.components_[k]->destroyMarked_)
                if (Behaviour* b = o.components_[k]->behaviour_) {
                    EndBehaviour(*b);
                    ++ended;
                }
    }
    if (ended > 0) {
        // These lists hold plain pointers, so they must let go of the behaviours before the owning
        // objects free them below.
        std::erase_if(behaviours_, [](Behaviour* b) { return b->destroyMarked_; });
        for (PhaseList& list : phases_) std::erase_if(list.items, [](Behaviour* b) { return b->destroyMarked_; });
    }
    bool objectsMarked = false;
    for (auto& o : objects_) {
        if (o->destroyMarked_) {
            // Marked objects stay allocated until the erase after this loop, so one can leave its
            // parent even when the parent is going too.
            o->transform().DetachForDestroy();
            for (auto& c : o->components_) c->EndLife();
            o->EndLife();
            objectsMarked = true;
        } else if (o->componentMarked_) {
            o->componentMarked_ = false;
            auto& cs = o->components_;
            for (auto& c : cs)
                if (c->destroyMarked_) c->EndLife();
            if (std::erase_if(cs, [](const std::unique_ptr<Component>& c) { return c->destroyMarked_; }) > 0)
                o->ComponentsChanged();
        }
    }
    if (objectsMarked) {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyMarked_; });
        HierarchyChanged();  // the objects have left their parents' children now
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
    // Destroy callbacks may have asked for more destruction.
    if (destroyPending_) DestroyMarked();
}

// ---- application events ------------------------------------------------------------------------

void Engine::SetPaused(bool paused) {
    // A handler may create behaviours, which would invalidate iterators; an index stays usable,
    // and the new ones are visited as well.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->isActiveAndEnabled()) behaviours_[i]->OnApplicationPause(paused);
}

void Engine::SetFocus(bool focused) {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->isActiveAndEnabled()) behaviours_[i]->OnApplicationFocus(focused);
}

void Engine::Quit() {
    // The request is remembered, so OnApplicationQuit is sent once however often Quit is called.
    if (quitRequested_) return;
    quitRequested_ = true;
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->isActiveAndEnabled()) behaviours_[i]->OnApplicationQuit();
}

// ---- scenes ------------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, std::function<void()> builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!scenes_.count(buildIndex))
        throw std::invalid_argument("no scene is registered with build index " + std::to_string(buildIndex));
    // The load is queued, not carried out: the calling code keeps its scene until the next frame
    // starts. Several requests are applied in the order they were made.
    pendingLoads_.emplace_back(buildIndex, mode);
}

bool Engine::IsSceneLoaded(int buildIndex) const {
    return std::find(loadedScenes_.begin(), loadedScenes_.end(), buildIndex) != loadedScenes_.end();
}

std::string Engine::SceneName(int buildIndex) const {
    auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? std::string() : it->second.name;
}

void Engine::ApplySceneLoads() {
    while (!pendingLoads_.empty()) {
        auto [index, mode] = pendingLoads_.front();
        // Taken off the queue before the builder runs, so a builder that throws is not tried
        // again. Loads that a builder requests are handled by this same loop, in this same frame.
        pendingLoads_.erase(pendingLoads_.begin());
        // A single load clears out all scenes but spares objects whose scene is -1, which live on
        // across loads.
        if (mode == LoadSceneMode::Single) {
            // Marking an object marks its tree: an object its parent has marked is passed over.
            for (auto& o : objects_)
                if (o->scene() != -1 && !o->destroyMarked_) o->MarkForDestroy();
            // Destruction cannot wait for the end of the frame here: the builder would otherwise
            // run while the old scene's objects and behaviours still exist.
            DestroyMarked();
            loadedScenes_.clear();
            activeScene_ = index;
        }
        loadedScenes_.push_back(index);
        buildingScene_ = index;
        // A copy, so the running builder survives even if it registers its own scene index anew.
        auto builder = scenes_.at(index).builder;
        try {
            builder();
        } catch (...) {
            buildingScene_ = -1;
            throw;
        }
        buildingScene_ = -1;
        // An additive load leaves the active scene alone, unless there is none yet.
        if (activeScene_ < 0) activeScene_ = index;
    }
}

// ---- delayed calls -----------------------------------------------------------------------------

void Engine::AddInvoke(Behaviour& owner, const std::string& operation, float seconds) {
    // A negative delay counts as zero. The sequence number decides between calls due at the same
    // time, and the life token lets RunInvokes see that the owner is gone without touching it.
    invokes_.push_back({&owner, owner.LifeToken(), operation, time_ + std::max(0.0f, seconds), invokeOrder_++});
}

void Engine::CancelInvokes(const Behaviour& owner, const std::string* operation) {
    std::erase_if(invokes_,
                  [&](const Invocation& i) { return i.owner == &owner && (!operation || i.operation == *operation); });
}

bool Engine::HasInvoke(const Behaviour& owner, const std::string& operation) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invocation& i) { return i.owner == &owner && i.operation == operation; });
}

void Engine::RunInvokes() {
    std::vector<Invocation> due;
    for (auto& i : invokes_)
        if (i.due <= time_ + 1e-9) due.push_back(i);
    if (due.empty()) return;
    // Due calls leave the queue before any of them runs. An operation that invokes itself again
    // with no delay is therefore queued for the next frame and cannot keep this loop going.
    std::erase_if(invokes_, [&](const Invocation& i) { return i.due <= time_ + 1e-9; });
    std::sort(due.begin(), due.end(),
              [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& i : due) {
        // The token has to be tested first: an earlier call in this batch may have ended the
        // owner, and its pointer may be followed only while the token lives.
        if (i.life.expired() || i.owner->destroyMarked_) continue;
        i.owner->CallOperation(i.operation);
    }
}

// ---- routines ----------------------------------------------------------------------------------

Coroutine Engine::StartRoutine(Behaviour& owner, Routine::Handle handle) {
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = &owner;
    handle.promise().state = state.get();
    // Listed before its first run, so the body can already be found and stopped by a
    // StopAllCoroutines it calls itself.
    routines_.push_back(state);
    Resume(state);
    return Coroutine(state);
}

std::shared_ptr<RoutineState> Engine::AdoptChild(RoutineState& parent, Routine::Handle child) {
    auto state = std::make_shared<RoutineState>();
    state->handle = child;
    // The child takes over its parent's owner, so stopping or destroying that behaviour ends both.
    // It runs to its first wait at once and may already be finished on return.
    state->owner = parent.owner;
    child.promise().state = state.get();
    routines_.push_back(state);
    Resume(state);
    return state;
}

void Engine::Resume(const std::shared_ptr<RoutineState>& state) {
    // A coroutine that is running or finished must not be resumed; doing so is undefined behaviour
    // in the language.
    if (state->finished || state->running) return;
    // The old wait is wiped before the body continues, because the body sets the next one while it
    // runs.
    state->wait = WaitKind::None;
    state->condition = nullptr;
    state->child.reset();
    state->running = true;
    state->handle.resume();
    state->running = false;
    // The error lives in the coroutine's promise, which FinishRoutine destroys with the frame, so
    // it is copied out first and thrown after the clean-up.
    std::exception_ptr error = state->handle.promise().error;
    if (state->finished || state->handle.done() || error) FinishRoutine(state);
    if (error) std::rethrow_exception(error);
}

// Destroys the coroutine frame and, if a parent is waiting for this routine, resumes it right
// away, so a chain of finished children costs no extra frame. It must not be called while the
// coroutine is running.
void Engine::FinishRoutine(const std::shared_ptr<RoutineState>& state) {
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    state->finished = true;
    // The child holds a plain pointer to its parent's state; clearing it keeps a child that ends
    // later from looking for this one.
    if (state->child) state->child->parent = nullptr;
    if (RoutineState* parent = state->parent) {
        state->parent = nullptr;
        for (auto& r : routines_)
            if (r.get() == parent && !r->finished && r->wait == WaitKind::Child) {
                // Resuming can add routines and move the vector's storage, which would leave r
                // dangling; the copy also keeps the parent's state alive during the call.
                auto keep = r;
                Resume(keep);
                break;
            }
    }
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) return;
    state->finished = true;
    if (!state->running) {
        FinishRoutine(state);
    }
    // A running routine that stopped itself is destroyed when its resume returns (Resume sees finished).
}

void Engine::StopRoutinesOf(const Behaviour& owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        // The shared copy keeps the state alive while its frame is destroyed, and the index stays
        // usable if destructors in that frame change the list.
        auto s = routines_[i];
        if (s->owner == &owner && !s->finished) {
            s->parent = nullptr;  // its parent belongs to the same owner and is being stopped too
            StopRoutine(s);
        }
    }
}

bool Engine::WaitOver(RoutineState& s, bool endOfFrame) const {
    // The two passes of a frame divide the waits between them: the late one serves end-of-frame
    // waits and nothing else, the earlier one all other kinds.
    if (endOfFrame) return s.wait == WaitKind::EndOfFrame;
    switch (s.wait) {
        case WaitKind::None:
            return false;
        case WaitKind::NextFrame:
            return frameCount_ >= static_cast<long>(s.target);
        case WaitKind::GameSeconds:
            return time_ + 1e-9 >= s.target;
        case WaitKind::RealSeconds:
            return realtimeSinceStartup() + 1e-9 >= s.target;
        case WaitKind::Condition: {
            bool v = s.condition();
            // One kind of wait serves both "until" and "while": negated, it is over as soon as the
            // condition turns false.
            return s.conditionNegated ? !v : v;
        }
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::Child:
            // Usually the child resumes its parent on finishing. This covers a child that was
            // already finished when the wait began, or that was stopped with its link to the
            // parent cut.
            return !s.child || s.child->finished;
    }
    return false;
}

void Engine::RunRoutines(bool endOfFrame) {
    inEndOfFramePhase_ = endOfFrame;
    size_t count = routines_.size();  // routines started in this phase already ran to their first wait
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->finished || s->running) continue;
        // Deactivating the object ends its routines for good at the next pass; they do not pick up
        // again when it is reactivated. Disabling just the behaviour leaves them running.
        if (s->owner->destroyMarked_ || !s->owner->gameObject().activeInHierarchy()) {
            StopRoutine(s);
            continue;
        }
        if (WaitOver(*s, endOfFrame)) Resume(s);
    }
    inEndOfFramePhase_ = false;
    // Entries are removed after the walk so that its indices hold. A stopped routine that is still
    // running stays listed until its resume has returned.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished && !s->running; });
}

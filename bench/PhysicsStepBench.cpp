// The physics step of a real race, on the game's own scene: the race scene as the level checker builds it
// (the player and the hard AI racers, the track's ground blocks, volumes, barriers and props), played by
// the oracle, on tracks made of the longest level's patches, cut to about 50 m and repeated to about
// 2,000 m. Each frame's physics step (PhysicsWorld::Step: its sync, Bullet, the write-back and the trigger
// entries) is timed by two fixed-step systems around the world's own.
//   BM_PhysicsStepByTrackLength   physics step p50/p99 in microseconds on both tracks, in one run, frame
//                                 by frame in turn, and "long_over_short", the ratio of their p50s
//                                 (target: within 10 %); next to each, the floor: bare Bullet stepping a
//                                 copy of the same world (the same shapes, bodies and velocities, no
//                                 game around it), and the ratio of the step to it
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchContent.h"
#include "bench/Percentile.h"
#include "game/race/RaceSimulator.h"
#include "game/race/RunnerControllerManager.h"
#include "game/race/RunnerGroundTriggerChecker.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/LevelSimulation.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// The longest level's patches, cut or repeated to at least `length` metres, with the props of its first
// pass that lie on them.
TrackDefinition TrackOfLength(float length) {
    const TrackDefinition& source = BenchContent().tracks[static_cast<size_t>(LongestLevel() - 1)];
    TrackDefinition track = source;
    track.patches.clear();
    for (size_t i = 0; track.Length() < length; ++i) track.patches.push_back(source.patches[i % source.patches.size()]);
    std::erase_if(track.props, [&](const TrackDefinition::Prop& p) { return p.z >= track.Length(); });
    return track;
}

// Bare Bullet stepping a copy of a world: the same shapes (shared), poses, bodies and velocities, the
// same pairs let through (the copies carry the originals' entries, read by the world's own layer filter),
// the bodies' forward speed held as the runner holds it; no seam fix, no sync, no write-back, no triggers told.
struct BareBullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::pair<btRigidBody*, btVector3>> bodies;  // with the velocity held

    explicit BareBullet(const btDiscreteDynamicsWorld& source) {
        world.setGravity(source.getGravity());
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(
            const_cast<btDiscreteDynamicsWorld&>(source).getPairCache()->getOverlapFilterCallback());
        const btCollisionObjectArray& all = source.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const btCollisionObject* o = all[i];
            const int flags = o->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
            const int group = o->getBroadphaseHandle()->m_collisionFilterGroup;
            const int mask = o->getBroadphaseHandle()->m_collisionFilterMask;
            if (const btRigidBody* b = btRigidBody::upcast(o); b && !b->isStaticOrKinematicObject()) {
                const btScalar mass = b->getInvMass() > 0 ? 1 / b->getInvMass() : 0;
                btVector3 inertia(0, 0, 0);
                b->getCollisionShape()->calculateLocalInertia(mass, inertia);
                btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr,
                                                              const_cast<btCollisionShape*>(b->getCollisionShape()), inertia);
                auto copy = std::make_unique<btRigidBody>(info);
                copy->setWorldTransform(b->getWorldTransform());
                copy->setLinearFactor(b->getLinearFactor());
                copy->setAngularFactor(b->getAngularFactor());
                copy->setLinearVelocity(b->getLinearVelocity());
                copy->setFriction(b->getFriction());
                copy->setActivationState(DISABLE_DEACTIVATION);
                copy->setUserPointer(b->getUserPointer());
                world.addRigidBody(copy.get(), group, mask);
                bodies.emplace_back(copy.get(), b->getLinearVelocity());
                objects.push_back(std::move(copy));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
                copy->setWorldTransform(o->getWorldTransform());
                copy->setCollisionFlags(flags);
                copy->setFriction(o->getFriction());
                copy->setUserPointer(o->getUserPointer());
                world.addCollisionObject(copy.get(), group, mask);
                copy->setActivationState(o->getActivationState());
                objects.push_back(std::move(copy));
            }
        }
        world.setForceUpdateAllAabbs(false);
    }
    ~BareBullet() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void Step(btScalar dt) {
        for (auto& [body, velocity] : bodies) {
            btVector3 v = body->getLinearVelocity();
            body->setLinearVelocity(btVector3(velocity.x(), v.y(), velocity.z()));
        }
        world.stepSimulation(dt, 0, dt);
    }
};

// A race of the game on one track in an engine of its own, the oracle choosing the forms.
struct Race {
    TrackDefinition track;
    std::vector<RaceSimulator::GroundSpan> spans;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    std::unique_ptr<Engine> engine;
    std::unique_ptr<BareBullet> bare;
    std::vector<Registration> timers;  // the two systems around the physics step
    Clock::time_point stepBegin;
    std::vector<double> steps, bareSteps;  // microseconds

    explicit Race(float length) : track(TrackOfLength(length)), spans(LevelSimulation::GroundSpans(track)) {}

    // Builds the race and sets it going; the engine is current until Leave().
    void Enter() {
        PreferenceStore::SetCurrent(store.get());
        engine = std::make_unique<Engine>();
        timers.push_back(engine->AddSystem(SystemPhase::FixedStep, [this] { stepBegin = Clock::now(); }));
        Physics::SetGravity(Physics::gravity());  // creates the physics world, and with it its step
        timers.push_back(engine->AddSystem(SystemPhase::FixedStep, [this] { steps.push_back(Micros(stepBegin, Clock::now())); }));
        const auto& c = BenchContent();
        LevelSimulation::Options o;
        o.level = LongestLevel();
        o.difficulty = AiLevel::hard;
        o.startingCash = c.race.StartingCash;
        o.scene.aiRacers.clear();
        for (const auto& spawn : c.race.ai) {
            o.scene.aiSpawns.push_back(spawn.position);
            o.scene.aiRacers.push_back(spawn.thinkDelay);
        }
        o.scene.playerStart = c.race.playerStart;
        LevelSimulation::Build(c.forms, c.Mission(o.level), track, o);
        engine->Step();
        RunnerControllerManager::Instance->StartRunner();
        for (int i = 0; i < 30; ++i) Frame();  // running
        bare = std::make_unique<BareBullet>(PhysicsWorld::current().bullet());
        steps.clear();
    }
    bool Racing() const {
        auto race = RunnerControllerManager::Instance;
        return race && !race->isRaceOver;
    }
    void Frame() {
        auto race = RunnerControllerManager::Instance;
        if (race->currentRunner && race->runner->canMove) {
            auto* probe = race->runner->GetComponentInChildren<RunnerGroundTriggerChecker>();
            float z = (probe ? probe->transform() : race->runner->transform()).position().z;
            RunnerVehicleType wanted = RaceSimulator::OracleChoice(*race, z, spans, 0.0f);
            if (wanted != race->currentRunner->TypeIs()) race->SetupVehicle(wanted, false);
        }
        engine->Step(1.0f / 60.0f);
    }
    void BareFrame() {
        auto t0 = Clock::now();
        bare->Step(engine->fixedDeltaTime());
        bareSteps.push_back(Micros(t0, Clock::now()));
    }
    void Leave() {
        bare.reset();
        timers.clear();
        engine.reset();
        PreferenceStore::SetCurrent(nullptr);
    }
};

void BM_PhysicsStepByTrackLength(benchmark::State& state) {
    // One engine runs at a time (the engine is a process-wide current): the races are built once, and
    // each frame of the benchmark steps one of them, in turn, so both see the same machine.
    Race shortRace(50), longRace(2000);
    std::vector<double> shortSteps, longSteps, shortBare, longBare;
    for (auto _ : state) {
        for (Race* race : {&shortRace, &longRace}) {
            race->Enter();
            // 10 s of racing, both tracks being longer than that at the racers' speed.
            for (int i = 0; i < 600 && race->Racing(); ++i) {
                race->Frame();
                race->BareFrame();
            }
            auto& steps = race == &shortRace ? shortSteps : longSteps;
            auto& bare = race == &shortRace ? shortBare : longBare;
            steps.insert(steps.end(), race->steps.begin(), race->steps.end());
            bare.insert(bare.end(), race->bareSteps.begin(), race->bareSteps.end());
            race->steps.clear();
            race->bareSteps.clear();
            race->Leave();
        }
    }
    const double s50 = Percentile(shortSteps, 0.5), l50 = Percentile(longSteps, 0.5);
    state.counters["short_p50_us"] = s50;
    state.counters["short_p99_us"] = Percentile(shortSteps, 0.99);
    state.counters["long_p50_us"] = l50;
    state.counters["long_p99_us"] = Percentile(longSteps, 0.99);
    state.counters["long_over_short"] = s50 > 0 ? l50 / s50 : 0;
    state.counters["bare_short_p50_us"] = Percentile(shortBare, 0.5);
    state.counters["bare_long_p50_us"] = Percentile(longBare, 0.5);
    state.counters["short_over_bare"] = s50 / Percentile(shortBare, 0.5);
    state.counters["long_over_bare"] = l50 / Percentile(longBare, 0.5);
    state.SetLabel(std::to_string(static_cast<int>(shortRace.track.Length())) + " m and " +
                   std::to_string(static_cast<int>(longRace.track.Length())) + " m of level " +
                   std::to_string(LongestLevel()) + "'s patches");
}
BENCHMARK(BM_PhysicsStepByTrackLength)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

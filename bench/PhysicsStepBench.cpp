// One physics step of a race: five racer capsules, their velocity set every step, running on a 200 m
// track of 40 patches (a solid ground box and a trigger volume each).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr int kPatches = 40;
constexpr float kPatchLength = 5;
constexpr int kRacers = 5;

// Drives a racer like the game's runner: the velocity is overwritten every physics step.
class Racer : public Behaviour {
public:
    Rigidbody* body = nullptr;
    float speed = 8;
    int entries = 0;
    void FixedUpdate() override {
        glm::vec3 v = body->velocity();
        if (transform().position().z > kPatches * kPatchLength - 5)
            transform().SetPosition({transform().position().x, 0, 0});
        body->SetVelocity({0, v.y, speed});
    }
    void OnTriggerEnter(Collider&) override { ++entries; }
};

struct Race {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<Racer*> racers;

    Race() {
        GameObject& track = GameObject::Create("track");
        for (int i = 0; i < kPatches; ++i) {
            float z = (i + 0.5f) * kPatchLength;
            GameObject& patch = GameObject::Create("patch", &track.transform());
            patch.transform().SetLocalPosition({0, 0, z});
            patch.tag = i % 2 ? "Water" : "Road";
            patch.SetLayer(8);
            GameObject& ground = GameObject::Create("ground", &patch.transform());
            ground.transform().SetLocalPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider>().size = {12, 1, kPatchLength};
            auto& volume = patch.AddComponent<BoxCollider>();
            volume.isTrigger = true;
            volume.center = {0, 1, 0};
            volume.size = {12, 2, kPatchLength};
        }
        for (int i = 0; i < kRacers; ++i) {
            GameObject& go = GameObject::Create("racer");
            go.SetLayer(9);
            go.transform().SetPosition({-4.0f + 2.0f * i, 0, 1.0f + i});
            auto& rb = go.AddComponent<Rigidbody>();
            rb.SetConstraints(FreezePositionX | FreezeRotation);
            auto& capsule = go.AddComponent<CapsuleCollider>();
            capsule.center = {0, 0.9f, 0};  // standing on the object's origin
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            auto& racer = go.AddComponent<Racer>();
            racer.body = &rb;
            racer.speed = 6.0f + i;
            racers.push_back(&racer);
        }
        engine->RunFrames(50, engine->fixedDeltaTime());  // settled on the ground and running
    }

    // A racer off the ground would make the figure meaningless.
    void Check(benchmark::State& state) const {
        for (Racer* r : racers)
            if (std::abs(r->transform().position().y) > 0.05f) state.SkipWithError("a racer left the ground");
    }
};

// A whole engine frame holding exactly one fixed step: FixedUpdate of the racers, then the physics step.
void BM_RaceFrameWithOnePhysicsStep(benchmark::State& state) {
    Race race;
    float dt = race.engine->fixedDeltaTime();
    for (auto _ : state) race.engine->Step(dt);
    race.Check(state);
    int entries = 0;
    for (Racer* r : race.racers) entries += r->entries;
    state.counters["triggerEntries"] = entries;
}
BENCHMARK(BM_RaceFrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);

// The physics step alone, velocities set before it as the racers' FixedUpdate does.
void BM_PhysicsStep(benchmark::State& state) {
    Race race;
    PhysicsWorld& world = PhysicsWorld::current();
    for (auto _ : state) {
        for (Racer* r : race.racers) r->FixedUpdate();
        world.Step();
    }
    race.Check(state);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

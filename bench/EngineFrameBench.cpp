// One frame of a scene with 1,000 objects, each running an updating component and a routine.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

// Each object turns its own transform in Update while a coroutine launched from Start counts its
// resumptions, so a timed engine step covers both kinds of per-frame work.
class Spinner : public Behaviour {
public:
    float angle = 0;
    int ticks = 0;
    void Start() override { StartCoroutine(Tick()); }
    void Update() override {
        // A delta of 1/60 s adds 1.5 degrees; the sum is not wrapped at 360.
        angle += 90.0f * Time::deltaTime();
        transform().SetLocalEulerAngles({0, angle, 0});
    }

private:
    Routine Tick() {
        // The endless loop gives control back only at co_await; without that suspension the frame
        // would never finish.
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto& go = GameObject::Create("Spinner");
        go.transform().SetPosition({0, 0, static_cast<float>(i)});
        go.AddComponent<Spinner>();
    }
    // Stepping once before the timed loop keeps the first frame's one-off work out of the
    // measurement.
    engine.Step();
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetLabel("1000 objects, 1 component + 1 routine each");
}
BENCHMARK(BM_FrameWith1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

// A rendered frame at 540 x 960 on the machine's OpenGL ES (Mesa's llvmpipe offscreen when there is no
// GPU): a race scene of about 300 primitives with sky, fog, a sun, water and two particle effects, under
// a UI of about 30 widgets with text. Each iteration is one engine frame, drawn, presented and waited
// for (glFinish). Also: the time from process start to the first frame of a tiny program.
//
// Without a display it uses SDL's offscreen driver; with none at all the benchmarks report an error.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/anim/ParticleEffect.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleVisual.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

extern char** environ;

namespace {

constexpr const char* kFirstFrameChild = "TW_BENCH_FIRST_FRAME_CHILD";

WindowOptions BenchWindow() {
    WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.hidden = true;
    o.vsync = false;
    o.resizable = false;
    return o;
}

GameObject& Primitive(PrimitiveType shape, glm::vec3 at, glm::vec3 scale, glm::vec4 color) {
    GameObject& o = GameObject::Create(PrimitiveMesh::Name(shape));
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(shape, color);
    return o;
}

int BuildTrack(std::vector<Transform*>& racers) {
    int count = 0;
    const glm::vec4 road{0.42f, 0.42f, 0.45f, 1}, sand{0.87f, 0.76f, 0.5f, 1}, snow{0.95f, 0.97f, 1, 1},
        rail{0.9f, 0.3f, 0.2f, 1}, water{0.2f, 0.5f, 0.85f, 0.85f};
    for (int i = 0; i < 40; ++i) {
        float z = static_cast<float>(i) * 5;
        int kind = i % 5;
        if (kind == 3) {
            GameObject& w = Primitive(PrimitiveType::Plane, {0, -0.1f, z}, {0.6f, 1, 0.5f}, water);
            auto& m = w.GetComponent<MeshRenderer>()->material;
            m.water = true;
            m.transparent = true;
        } else {
            Primitive(PrimitiveType::Box, {0, -0.25f, z}, {6, 0.5f, 5}, kind == 1 ? sand : kind == 4 ? snow : road);
        }
        Primitive(PrimitiveType::Box, {-3.2f, 0.2f, z}, {0.3f, 0.4f, 5}, rail);
        Primitive(PrimitiveType::Box, {3.2f, 0.2f, z}, {0.3f, 0.4f, 5}, rail);
        count += 3;
    }
    for (int i = 0; i < 60; ++i) {
        float side = i % 2 ? 1.0f : -1.0f, z = static_cast<float>(i) * 3.3f;
        float x = side * (5.0f + static_cast<float>(i % 3));
        Primitive(PrimitiveType::Cylinder, {x, 0.6f, z}, {0.3f, 0.6f, 0.3f}, {0.45f, 0.3f, 0.15f, 1});
        Primitive(PrimitiveType::Cone, {x, 2.0f, z}, {1.6f, 2.2f, 1.6f}, {0.2f, 0.6f, 0.25f, 1});
        count += 2;
    }
    for (int i = 0; i < 10; ++i, ++count)
        Primitive(PrimitiveType::Wedge,
                  {-1.5f + static_cast<float>(i % 3) * 1.5f, 0.25f, 12.0f + static_cast<float>(i) * 18},
                  {1.2f, 0.5f, 2}, {0.8f, 0.6f, 0.3f, 1});
    for (int i = 0; i < 30; ++i, ++count)
        Primitive(PrimitiveType::Box, {-2.0f + static_cast<float>(i % 5), 0.4f, 30.0f + static_cast<float>(i / 5) * 25},
                  glm::vec3(0.8f), {0.65f, 0.45f, 0.25f, 1});
    const glm::vec4 colours[] = {
        {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.95f, 0.8f, 0.1f, 1}, {0.6f, 0.2f, 0.8f, 1}};
    for (int i = 0; i < 4; ++i) {
        GameObject& body = Primitive(PrimitiveType::Capsule, {-1.8f + static_cast<float>(i) * 1.2f, 0.8f, 2},
                                     {0.6f, 0.4f, 0.6f}, colours[i]);
        GameObject& head = Primitive(PrimitiveType::Sphere, {0, 1.3f, 0}, glm::vec3(0.8f), {1, 0.85f, 0.7f, 1});
        head.transform().SetParent(&body.transform(), false);
        racers.push_back(&body.transform());
        count += 2;
    }
    return count;
}

void BuildEffects(Transform& player) {
    for (int i = 0; i < 2; ++i) {
        GameObject& o = GameObject::Create("Effect", &player);
        o.transform().SetLocalPosition({0, 0.2f, -0.5f});
        auto& effect = o.AddComponent<ParticleEffect>();
        effect.loop = true;
        auto& v = o.AddComponent<ParticleVisual>();
        v.maxParticles = i ? 24 : 40;
        v.lifetime = 0.8f;
        v.startColor = i ? glm::vec4(1, 1, 1, 0.8f) : glm::vec4(1, 0.8f, 0.2f, 1);
        v.blend = i ? ParticleBlend::Alpha : ParticleBlend::Additive;
        effect.Play();
    }
}

template <class T>
T& Widget(Transform& parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size, glm::vec4 color) {
    GameObject& o = GameObject::Create("Widget", &parent);
    T& w = o.AddComponent<T>();
    w.color = color;
    RectTransform& r = RectTransform::Of(o);
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    r.SetAnchoredPosition(at);
    return w;
}

int BuildUi() {
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    Transform& root = canvasObject.transform();
    int widgets = 0;
    auto round = Sprite::Shape("round", SpriteShape::RoundedRectangle);
    auto circle = Sprite::Shape("circle", SpriteShape::Circle);

    Widget<Image>(root, {0.5f, 1}, {0, -90}, {1000, 120}, {0, 0, 0, 0.35f}).sprite = round;
    Text& level = Widget<Text>(root, {0.5f, 1}, {0, -90}, {600, 100}, {1, 1, 1, 1});
    level.text = "关卡 3";
    level.fontSize = 64;
    level.bold = true;
    Image& track = Widget<Image>(root, {0.5f, 1}, {0, -200}, {800, 30}, {0.2f, 0.2f, 0.2f, 0.6f});
    track.sprite = round;
    Image& progress = Widget<Image>(root, {0.5f, 1}, {0, -200}, {800, 30}, {0.3f, 0.9f, 0.3f, 1});
    progress.SetFillAmount(0.4f);
    widgets += 4;
    for (int i = 0; i < 3; ++i, widgets += 2) {
        Widget<Image>(root, {0.5f, 1}, {-300 + 300.0f * static_cast<float>(i), -200}, {50, 50}, {1, 1, 1, 1}).sprite =
            circle;
        Text& pos =
            Widget<Text>(root, {0.5f, 1}, {-300 + 300.0f * static_cast<float>(i), -250}, {100, 50}, {1, 1, 1, 1});
        pos.text = std::to_string(i + 1);
        pos.fontSize = 36;
    }
    Widget<Image>(root, {1, 1}, {-180, -320}, {300, 90}, {0.1f, 0.1f, 0.1f, 0.5f}).sprite = round;
    Text& cash = Widget<Text>(root, {1, 1}, {-160, -320}, {260, 90}, {1, 0.85f, 0.2f, 1});
    cash.text = "12,345";
    cash.fontSize = 48;
    widgets += 2;
    const char* forms[] = {"Miles", "Rhino", "Eagle", "Shark"};
    for (int i = 0; i < 4; ++i, widgets += 4) {
        float x = -405 + 270.0f * static_cast<float>(i);
        Image& button = Widget<Image>(root, {0.5f, 0}, {x, 170}, {240, 240}, {0.95f, 0.95f, 0.95f, 1});
        button.sprite = round;
        Image& icon = Widget<Image>(root, {0.5f, 0}, {x, 190}, {140, 140}, {0.3f, 0.5f, 0.9f, 1});
        icon.sprite = Sprite::Icon("icon", i % 2 ? "★" : "▶");
        Text& label = Widget<Text>(root, {0.5f, 0}, {x, 80}, {240, 60}, {0.1f, 0.1f, 0.1f, 1});
        label.text = forms[i];
        label.fontSize = 40;
        Image& badge = Widget<Image>(root, {0.5f, 0}, {x + 90, 270}, {50, 50}, {0.9f, 0.2f, 0.2f, 1});
        badge.sprite = circle;
    }
    Image& boost = Widget<Image>(root, {1, 0}, {-150, 480}, {200, 200}, {1, 0.6f, 0.1f, 1});
    boost.sprite = circle;
    Image& timer = Widget<Image>(root, {1, 0}, {-150, 480}, {200, 200}, {0, 0, 0, 0.4f});
    timer.sprite = circle;
    timer.fillMethod = FillMethod::Radial360;
    timer.SetFillAmount(0.65f);
    Text& boostLabel = Widget<Text>(root, {1, 0}, {-150, 480}, {200, 80}, {1, 1, 1, 1});
    boostLabel.text = "BOOST";
    boostLabel.fontSize = 36;
    widgets += 3;
    return widgets;
}

void BM_RenderFrame540x960(benchmark::State& state) {
    Engine engine;
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(engine, BenchWindow());
    } catch (const WindowError& e) {
        state.SkipWithError((std::string("no OpenGL ES 3 here: ") + e.what()).c_str());
        return;
    }
    std::vector<Transform*> racers;
    int primitives = BuildTrack(racers);
    BuildEffects(*racers[1]);
    int widgets = BuildUi();
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fog = true;
    camera.fogStart = 40;
    camera.fogEnd = 140;
    GameObject& sun = GameObject::Create("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({50, -30, 0});

    float z = 2;
    auto frame = [&] {
        z += 0.1f;
        for (size_t i = 0; i < racers.size(); ++i)
            racers[i]->SetPosition({-1.8f + static_cast<float>(i) * 1.2f, 0.8f, z + static_cast<float>(i) * 0.3f});
        cameraObject.transform().SetPosition({0, 4.5f, z - 7});
        cameraObject.transform().SetEulerAngles({18, 0, 0});
        engine.Step(1.0f / 60.0f);
        window->Finish();
    };
    for (int i = 0; i < 5; ++i) frame();  // glyphs and shaders warm
    for (auto _ : state) frame();

    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    state.counters["primitives"] = primitives;
    state.counters["drawn"] = gl ? gl->stats().meshes : 0;
    state.counters["particles"] = gl ? gl->stats().particles : 0;
    state.counters["widgets"] = widgets;
    state.counters["drawCalls"] = gl ? gl->stats().drawCalls : 0;
    state.SetLabel(window->rendererName());
}
BENCHMARK(BM_RenderFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The tiny program the next benchmark starts: a window, one box and one label, one frame, then exit.
// It runs before main when the variable is set, so nothing but loading and the program itself counts.
[[maybe_unused]] const bool kFirstFrameProbe = [] {
    if (!std::getenv(kFirstFrameChild)) return false;
    {
        Engine engine;
        Window window(engine, BenchWindow());
        GameObject::Create("Camera").AddComponent<Camera>().transform().SetPosition({0, 0, -5});
        GameObject::Create("Box").AddComponent<MeshRenderer>(PrimitiveType::Box, glm::vec4(1, 0, 0, 1));
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        Widget<Text>(canvas.transform(), {0.5f, 0.5f}, {0, 0}, {600, 100}, {1, 1, 1, 1}).text = "关卡 1";
        engine.Step();
        window.Finish();
    }
    std::fflush(stdout);
    _exit(0);
}();

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        setenv(kFirstFrameChild, "1", 1);
        char self[] = "/proc/self/exe";
        char* argv[] = {self, nullptr};
        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int rc = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ);
        unsetenv(kFirstFrameChild);
        if (rc != 0) {
            state.SkipWithError("the probe process does not start");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe process failed (no OpenGL ES 3 here?)");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

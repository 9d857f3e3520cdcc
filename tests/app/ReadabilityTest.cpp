// Reading the race at a glance, checked on real pictures (SDL's offscreen driver on EGL): on every ground
// kind and in every form the player's marker is found by its colour, every ground kind's surface has a
// colour of its own, a form that cannot pass says so, the 4th-place banner reads against its background,
// and the menu frames every racer above Play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/flow/GameDataHandler.h"
#include "game/flow/Scenes.h"
#include "game/race/Runner.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ContentLoader.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelContent.h"
#include "scenes/RacerLook.h"
#include "scenes/StuckCue.h"
#include "scenes/TrackLook.h"
#include "tests/TodaysRewardTaken.h"

// Colours in messages, 0..255 (found by argument-dependent lookup, so in glm's namespace).
namespace glm {
inline std::ostream& operator<<(std::ostream& os, const vec3& c) {
    return os << "(" << static_cast<int>(c.r) << ", " << static_cast<int>(c.g) << ", " << static_cast<int>(c.b) << ")";
}
}  // namespace glm

namespace {

using G = RunnerGroundType;
using V = RunnerVehicleType;

struct Shot {
    std::vector<uint8_t> rgba;
    glm::ivec2 size{0};
    glm::vec3 At(int x, int y) const {
        x = std::clamp(x, 0, size.x - 1);
        y = std::clamp(y, 0, size.y - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]);
    }
    // The median colour of the (2r+1)² pixels about `at`, channel by channel.
    glm::vec3 Median(glm::vec2 at, int r) const {
        const glm::ivec2 centre(at);
        return Median(centre - r, centre + r + 1);
    }
    // The median colour of the pixels in [from, to), channel by channel.
    glm::vec3 Median(glm::ivec2 from, glm::ivec2 to) const {
        std::vector<float> c[3];
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x) {
                glm::vec3 v = At(x, y);
                for (int i = 0; i < 3; ++i) c[i].push_back(v[i]);
            }
        glm::vec3 out;
        for (int i = 0; i < 3; ++i) {
            std::nth_element(c[i].begin(), c[i].begin() + static_cast<long>(c[i].size() / 2), c[i].end());
            out[i] = c[i][c[i].size() / 2];
        }
        return out;
    }
    int Count(glm::vec3 colour, float tolerance, glm::ivec2 from, glm::ivec2 to) const {
        int n = 0;
        for (int y = std::max(0, from.y); y < std::min(size.y, to.y); ++y)
            for (int x = std::max(0, from.x); x < std::min(size.x, to.x); ++x)
                if (glm::distance(At(x, y), colour) <= tolerance) ++n;
        return n;
    }
};

// WCAG 2 relative luminance and contrast ratio of two sRGB colours (0..255).
float Luminance(glm::vec3 c) {
    glm::vec3 l;
    for (int i = 0; i < 3; ++i) {
        const float s = c[i] / 255.0f;
        l[i] = s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    }
    return 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b;
}
float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A short level: a run-up of road, the ground kind under test, and road to the finish.
struct Case {
    G ground;
    const char* patch;  // the patch's JSON; it starts at z = 5, on the road's level
    V form;             // the player's form while on it
    glm::vec3 sample;   // a point of the patch's own surface, clear of the racers' lanes
};

const Case kCases[] = {
    {G::Road, R"({"ground": "Road", "length": 8})", V::Flash, {2.5f, 0, 9}},
    {G::Water, R"({"ground": "Water", "length": 8, "depth": 0.6})", V::Aquaman, {2.5f, 0.6f, 9}},
    {G::Sand, R"({"ground": "Sand", "length": 8})", V::BlackPanther, {2.5f, 0, 9}},
    {G::Snow, R"({"ground": "Snow", "length": 8})", V::Snowman, {2.5f, 0, 9}},
    {G::RockClimbWall, R"({"ground": "RockClimbWall", "length": 1.5, "height": 2})", V::Spiderman, {2.5f, 1.2f, 6.45f}},
    {G::UpwardsSlope, R"({"ground": "UpwardsSlope", "length": 8, "rise": 2})", V::BlackPanther, {2.5f, 1, 9}},
    {G::DownwardsSlope, R"({"ground": "DownwardsSlope", "length": 8, "rise": 2})", V::Batman, {2.5f, -1, 9}},
    {G::BridgeTree, R"({"ground": "BridgeTree", "length": 8})", V::Thanos, {2.5f, 0.05f, 9}},
    {G::WoodBlocksToBreak, R"({"ground": "WoodBlocksToBreak", "length": 1.2})", V::_Miles, {2.5f, 0.5f, 5.9f}},
    {G::LogToGoUnder, R"({"ground": "LogToGoUnder", "length": 8})", V::Antman, {2.5f, 0, 9}},
    {G::HeliBridge, R"({"ground": "HeliBridge", "length": 1.5, "height": 2})", V::Shazam, {2.5f, 1.2f, 6.45f}},
};

constexpr int kLevel = 3;  // past the tutorial levels

class ReadabilityTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A new game: an empty profile past the tutorial levels, a new engine and window.
    void Fresh() {
        window.reset();
        engine.reset();
        store = PreferenceStore::InMemory();
        PreferenceStore::SetCurrent(store.get());
        store->SetInt(GameDataHandler::ini_system_values, 1);
        store->SetInt(GameDataHandler::LevelNumber, kLevel);
        store->SetInt(RunnerControllerManager::RandomShowIndexKey, 99);
        TakeTodaysDailyReward(*store);
        GameDataHandler::CurrentRandomLevel = -1;
        engine = std::make_unique<Engine>();
        try {
            window = std::make_unique<Window>(
                *engine,
                WindowOptions{.width = 360, .height = 640, .vsync = false, .hidden = true, .videoDriver = "offscreen"});
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no OpenGL ES 3 context can be made here, so nothing can be drawn: " << e.what();
        }
    }
    void TearDown() override {
        window.reset();
        engine.reset();
        PreferenceStore::SetCurrent(nullptr);
    }

    static bool MenuShown() {
        auto ui = UIManager::Instance;
        return ui && ui->mainMenuPanel && ui->mainMenuPanel->activeInHierarchy();
    }

    // Boots the game with level 3's track made of `patch` between two stretches of road, presses Play
    // and runs until the player's probe reports `ground`.
    bool RaceOn(const Case& c) {
        LevelContent content = AuthoredLevels();
        content.tracks[kLevel - 1] =
            ContentLoader::ParseTrack(std::string(R"({"name": "test", "patches": [{"ground": "Road", "length": 5}, )") +
                                          c.patch + R"(, {"ground": "Road", "length": 30}]})",
                                      "test.json");
        RegisterGameScenes(*engine, content);
        engine->LoadScene(static_cast<int>(Scenes::Splash));
        if (!engine->RunUntil(MenuShown, 20)) return false;
        GameObject* play = engine->FindObject("UI Canvas/MainMenu/PlayButton");
        if (!play || !EventSystem::current().Press(*play)) return false;
        auto race = RunnerControllerManager::Instance;
        if (!engine->RunUntil([&] { return race->runner->canMove; }, 10)) return false;
        race->SetupVehicle(c.form, false, {});
        return engine->RunUntil([&] { return race->currentGroundType == c.ground; }, 20);
    }

    Shot Take(const std::string& name) {
        Shot s;
        std::string error;
        EXPECT_TRUE(window->ReadPixels(s.rgba, s.size, &error)) << error;
        EXPECT_TRUE(window->SaveScreenshot(::testing::TempDir() + "tw_look_" + name + ".png", &error)) << error;
        return s;
    }

    glm::vec2 ScreenOf(glm::vec3 world) {
        Camera* camera = engine->FindObjectOfType<Camera>();
        const glm::vec3 p = camera->WorldToScreenPoint(world, glm::vec2(window->drawableSize()));
        return {p.x, p.y};
    }

    // Pixels of the marker's colour between the player's feet and a little over its head.
    int MarkerPixels(const Shot& shot) {
        const glm::vec3 player = RunnerControllerManager::Instance->runner->transform().position();
        const glm::ivec2 feet(ScreenOf(player)), top(ScreenOf(player + glm::vec3(0, 2.6f, 0)));
        const int half = shot.size.x / 8;
        return shot.Count(RacerLook::MarkerColour * 255.0f, 40, {feet.x - half, top.y}, {feet.x + half, feet.y});
    }

    static const LevelContent& AuthoredLevels() {
        static const LevelContent content = LevelContent::Load();
        return content;
    }

    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Window> window;
};

TEST_F(ReadabilityTest, OnEveryGroundThePlayersMarkerShowsAndTheGroundHasAColourOfItsOwn) {
    std::map<G, glm::vec3> grounds;
    for (const Case& c : kCases) {
        SCOPED_TRACE(RunnerGroundTypeName(c.ground));
        Fresh();
        if (IsSkipped() || !window) return;
        ASSERT_TRUE(RaceOn(c)) << "the player never reached the ground";
        engine->RunFor(0.3);
        Shot shot = Take(std::string(RunnerGroundTypeName(c.ground)));
        EXPECT_GT(MarkerPixels(shot), 60) << "pixels of the marker's colour over the player";
        grounds[c.ground] = shot.Median(ScreenOf(c.sample), 4);
    }
    // Two grounds closer than this (RGB distance, 0..255 a channel) are easily taken for each other.
    constexpr float kMargin = 40;
    for (auto a = grounds.begin(); a != grounds.end(); ++a)
        for (auto b = std::next(a); b != grounds.end(); ++b)
            EXPECT_GE(glm::distance(a->second, b->second), kMargin)
                << RunnerGroundTypeName(a->first) << " " << a->second << " looks like "
                << RunnerGroundTypeName(b->first) << " " << b->second;
}

TEST_F(ReadabilityTest, EveryFormCarriesTheMarker) {
    if (!window) return;
    ASSERT_TRUE(RaceOn(kCases[0]));
    auto race = RunnerControllerManager::Instance;
    for (V form : AllRunnerVehicleTypes) {
        SCOPED_TRACE(RunnerVehicleTypeName(form));
        race->SetupVehicle(form, false, {});
        engine->RunFor(0.3);
        Shot shot = Take("form_" + std::string(RunnerVehicleTypeName(form)));
        EXPECT_GT(MarkerPixels(shot), 60);
    }
}

TEST_F(ReadabilityTest, AFormThatCannotPassShowsANoEntrySignOverTheRacerAndACrossOnItsButton) {
    if (!window) return;
    const Case wall{G::RockClimbWall, R"({"ground": "RockClimbWall", "length": 1.5, "height": 2})", V::Flash, {}};
    ASSERT_TRUE(RaceOn(wall));
    engine->RunFor(1);
    auto race = RunnerControllerManager::Instance;
    auto* cue = race->GetComponent<StuckCue>();
    ASSERT_NE(cue, nullptr);
    EXPECT_TRUE(cue->shown()) << "Flash cannot pass the rock wall";
    Shot shot = Take("stuck");
    const glm::ivec2 feet(ScreenOf(race->runner->transform().position()));
    const glm::ivec2 top(ScreenOf(race->runner->transform().position() + glm::vec3(0, 2.6f, 0)));
    EXPECT_GT(shot.Count({230, 20, 26}, 40, {feet.x, top.y}, {feet.x + shot.size.x / 4, feet.y}), 60)
        << "the red sign beside the marker";
    ASSERT_EQ(cue->crosses.size(), race->animalOptionBtns.size());
    for (const StuckCue::ButtonCross& b : cue->crosses)
        EXPECT_EQ(b.cross->activeInHierarchy(), b.button->animalType == V::Flash)
            << RunnerVehicleTypeName(b.button->animalType);

    // The climber can pass: the cue goes as soon as the form has changed.
    race->SetupVehicle(V::Spiderman, false, {});
    engine->RunFor(0.1);
    EXPECT_FALSE(cue->shown());
    for (const StuckCue::ButtonCross& b : cue->crosses) EXPECT_FALSE(b.cross->activeInHierarchy());
}

TEST_F(ReadabilityTest, TheFourthPlaceBannersTextReadsAgainstItsBackground) {
    if (!window) return;
    ASSERT_TRUE(RaceOn(kCases[0]));  // over the grey road, where the banner was hard to read
    GameObject* banner = engine->FindObject("UI Canvas/Positions/Position4");
    ASSERT_NE(banner, nullptr);
    banner->SetActive(true);
    engine->RunFrames(2);
    Shot shot = Take("fourth");
    auto* label = banner->transform().Find("Face")->Find("Text")->gameObject().GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    const UiRect r = label->rectTransform().canvasRect();
    const glm::ivec2 a(label->canvas()->CanvasToScreen({r.x, r.y}));
    const glm::ivec2 b(label->canvas()->CanvasToScreen({r.x + r.width, r.y + r.height}));
    const glm::ivec2 from = glm::min(a, b), to = glm::max(a, b);
    // Most of the label's box is background; its text is the pixel that stands out most from it.
    const glm::vec3 background = shot.Median(from, to);
    glm::vec3 text = background;
    for (int y = from.y; y < to.y; ++y)
        for (int x = from.x; x < to.x; ++x)
            if (Contrast(shot.At(x, y), background) > Contrast(text, background)) text = shot.At(x, y);
    EXPECT_GE(Contrast(text, background), 4.5f) << "text " << text << " on " << background;
}

TEST_F(ReadabilityTest, TheMenuFramesEveryRacerAndKeepsPlayClearOfThem) {
    if (!window) return;
    RegisterGameScenes(*engine, AuthoredLevels());
    engine->LoadScene(static_cast<int>(Scenes::Splash));
    ASSERT_TRUE(engine->RunUntil(MenuShown, 20));
    engine->RunFrames(5);
    Shot shot = Take("menu");

    GameObject* play = engine->FindObject("UI Canvas/MainMenu/PlayButton");
    ASSERT_NE(play, nullptr);
    auto* image = play->GetComponent<Image>();
    const UiRect r = image->rectTransform().canvasRect();
    const glm::vec2 a = image->canvas()->CanvasToScreen({r.x, r.y});
    const glm::vec2 b = image->canvas()->CanvasToScreen({r.x + r.width, r.y + r.height});
    const glm::vec2 playTop = glm::min(a, b);
    const std::vector<Runner*> racers = engine->FindObjectsOfType<Runner>();
    ASSERT_EQ(racers.size(), 4u) << "the player and three AI racers";
    for (Runner* racer : racers) {
        SCOPED_TRACE(racer->gameObject().name);
        const glm::vec3 feet = racer->transform().position();
        for (const glm::vec3& corner : {feet + glm::vec3(-0.35f, 0, 0), feet + glm::vec3(0.35f, 0, 0),
                                        feet + glm::vec3(-0.35f, 1.2f, 0), feet + glm::vec3(0.35f, 1.2f, 0)}) {
            const glm::vec2 p = ScreenOf(corner);
            EXPECT_GE(p.x, 0) << "cut off at the left";
            EXPECT_LT(p.x, static_cast<float>(shot.size.x)) << "cut off at the right";
            EXPECT_LT(p.y, playTop.y) << "Play covers the racer";
        }
    }
    // The showcase pickup, wherever its hover takes it, stays clear of the player's marker.
    GameObject* showcase = engine->FindObject("UI Canvas/MainMenu/Showcase");
    ASSERT_NE(showcase, nullptr);
    const UiRect box = RectTransform::Of(*showcase).canvasRect();
    const Canvas* canvas = image->canvas();
    const glm::vec2 s0 = canvas->CanvasToScreen({box.x, box.y - 10}),
                    s1 = canvas->CanvasToScreen({box.x + box.width, box.y + box.height + 40});
    const glm::vec2 lo = glm::min(s0, s1), hi = glm::max(s0, s1);
    const glm::vec3 feet = RunnerControllerManager::Instance->runner->transform().position();
    for (float h = 0; h <= 2.6f; h += 0.2f) {
        const glm::vec2 p = ScreenOf(feet + glm::vec3(0, h, 0));
        EXPECT_FALSE(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y)
            << "the showcase covers the player's marker " << h << " m above its feet";
    }
    // The lower band previews the level's forms.
    auto race = RunnerControllerManager::Instance;
    for (size_t i = 0; i < race->LevelRunnerAnimalType.size(); ++i)
        EXPECT_TRUE(engine->FindObject("UI Canvas/MainMenu/LevelForms/Row/Form" + std::to_string(i + 1)));
}

}  // namespace

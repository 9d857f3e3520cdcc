// The game drawn for real: boot in an offscreen window (SDL's offscreen driver on EGL, no X server), reach
// the main menu and a race, save the pictures and check what they show.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "game/flow/Scenes.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/host/Device.h"
#include "platform/host/Overlay.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/sdk/AdScreen.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "tests/TodaysRewardTaken.h"

namespace {

// One read-back of the window: rows of pixels, four bytes each. At turns a position into a byte
// offset, so in a picture 540 wide (10, 2) starts at (2 * 540 + 10) * 4 = 4360. It drops alpha,
// scales to 0..1 and checks no bounds, so callers clamp the position first.
struct Picture {
    std::vector<uint8_t> rgba;
    glm::ivec2 size{0};
    glm::vec3 At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

class ScreenshotTest : public ::testing::Test {
protected:
    // The store is made current before the engine and the scenes exist. The first scene is
    // requested here but no frame is run, so a test can still write to the store before its first
    // RunUntil.
    void SetUp() override {
        store = PreferenceStore::InMemory();
        PreferenceStore::SetCurrent(store.get());
        TakeTodaysDailyReward(*store);
        engine = std::make_unique<Engine>();
        try {
            // When the window cannot be made, the skip leaves SetUp at once and the test body does
            // not run. TearDown still does, with a null window, which reset() accepts.
            window = std::make_unique<Window>(
                *engine,
                WindowOptions{.width = 540, .height = 960, .vsync = false, .hidden = true, .videoDriver = "offscreen"});
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no OpenGL ES 3 context can be made here, so nothing can be drawn: " << e.what();
        }
        RegisterGameScenes(*engine, LevelContent::Load());
        engine->LoadScene(static_cast<int>(Scenes::Splash));
    }
    void TearDown() override {
        // The window was built on a reference to the engine, so it goes first. The store is unset
        // as current last, while the fixture still owns it.
        window.reset();
        engine.reset();
        PreferenceStore::SetCurrent(nullptr);
    }
    // Returns the pixels for the checks and also saves a picture file for people to look at. No
    // frame is run between the two calls.
    Picture Shoot(const std::string& file) {
        Picture p;
        std::string error;
        EXPECT_TRUE(window->ReadPixels(p.rgba, p.size, &error)) << error;
        EXPECT_TRUE(window->SaveScreenshot(file, &error)) << error;
        return p;
    }

    // The widget's image at (fx, fy) of its rect is drawn in its own colour.
    void ExpectDrawn(const Picture& picture, const std::string& path, float fx, float fy) {
        GameObject* object = engine->FindObject(path);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on to its
        // next check.
        ASSERT_NE(object, nullptr) << path;
        auto* image = object->GetComponent<Image>();
        ASSERT_NE(image, nullptr) << path;
        const UiRect r = image->rectTransform().canvasRect();
        const glm::vec2 at = image->canvas()->CanvasToScreen({r.x + r.width * fx, r.y + r.height * fy});
        // A point on the far edge would land one past the last pixel, so it is clamped: in a
        // picture 540 wide, x = 540 becomes 539.
        const glm::ivec2 px = glm::clamp(glm::ivec2(at), glm::ivec2(0), picture.size - 1);
        const glm::vec3 want = glm::vec3(image->effectiveColor());
        const glm::vec3 got = picture.At(px.x, px.y);
        // The distance is taken over red, green and blue in 0..1. If one channel alone is off, 20
        // steps of 255 (0.078) pass and 21 (0.082) fail.
        EXPECT_LT(glm::distance(got, want), 0.08f)
            << path << ": pixel (" << px.x << ", " << px.y << ") is (" << got.r << ", " << got.g << ", " << got.b
            << "), the widget is (" << want.r << ", " << want.g << ", " << want.b << ")";
    }

    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Window> window;
};

TEST_F(ScreenshotTest, TheMenuShowsItsPlayButtonAndTheRaceDrawsTheTrack) {
    auto menuShown = [] {
        auto ui = UIManager::Instance;
        return ui && ui->mainMenuPanel && ui->mainMenuPanel->activeInHierarchy();
    };
    ASSERT_TRUE(engine->RunUntil(menuShown, 10));
    engine->RunFrames(10);
    Picture menu = Shoot("menu.png");

    // The Play button's centre has the button's own colour.
    GameObject* play = engine->FindObject("UI Canvas/MainMenu/PlayButton");
    ASSERT_NE(play, nullptr);
    auto* image = play->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    const UiRect r = image->rectTransform().canvasRect();
    const glm::vec2 centre = image->canvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.12f});
    const glm::ivec2 px = glm::clamp(glm::ivec2(centre), glm::ivec2(0), menu.size - 1);
    const glm::vec3 want = glm::vec3(image->effectiveColor());
    const glm::vec3 got = menu.At(px.x, px.y);
    EXPECT_LT(glm::distance(got, want), 0.08f)
        << "pixel (" << px.x << ", " << px.y << ") is (" << got.r << ", " << got.g << ", " << got.b
        << "), the button is (" << want.r << ", " << want.g << ", " << want.b << ")";

    ASSERT_TRUE(EventSystem::current().Press(*play));
    ASSERT_TRUE(engine->RunUntil(
        [] {
            auto race = RunnerControllerManager::Instance;
            return race && race->runner && race->runner->canMove;
        },
        10));
    engine->RunFor(2);
    Picture race = Shoot("race.png");

    // The track is drawn: the picture below the horizon holds many colours, not one flat fill.
    std::set<uint32_t> colours;
    for (int y = race.size.y / 3; y < race.size.y; y += 7)
        for (int x = 0; x < race.size.x; x += 7) {
            glm::ivec3 c = glm::ivec3(race.At(x, y) * 31.0f);
            colours.insert(static_cast<uint32_t>(c.r << 10 | c.g << 5 | c.b));
        }
    EXPECT_GT(colours.size(), 40u);
}

// The still part of the 3D view kept from frame to frame changes no pixel of what drawing everything
// draws: on the menu (where it is kept), in a race (where the camera moves) and on the screens between,
// from the menu through a race and its result back to the menu, played by the autoplayer.
TEST_F(ScreenshotTest, TheKeptStillPartOfThe3DViewChangesNoPixel) {
    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    ASSERT_NE(gl, nullptr);
    const LevelContent content = LevelContent::Load();
    Autoplay autoplay(*engine, content);
    auto menuShown = [] {
        auto ui = UIManager::Instance;
        return ui && ui->mainMenuPanel && ui->mainMenuPanel->activeInHierarchy();
    };
    // In the race only the compared frames are drawn (each twice), so that it plays out quickly; what the
    // kept picture depends on is checked whenever it is drawn. The splash and the menus are drawn every
    // frame, so that the screen's picture is laid again only where it changed since the frame before.
    int keptOnMenu = 0, compared = 0, menuFrames = 0, partial = 0;
    bool seenMenu = false, left = false;
    for (long frame = 0; frame < 20000; ++frame) {
        RenderSystem::current().drawEachFrame = !seenMenu || menuShown();
        engine->RunFrames(1);
        const bool onMenu = menuShown();
        menuFrames = onMenu ? menuFrames + 1 : 0;
        seenMenu = seenMenu || onMenu;
        left = left || (seenMenu && !onMenu);
        if (left && menuFrames > 120) break;
        if (!onMenu || menuFrames > 120) autoplay.AfterFrame();  // two seconds on the menu, then Play
        if (frame % (onMenu ? 7 : 61) != 0) continue;
        Picture withStill, drawnWhole;
        std::string error;
        ASSERT_TRUE(window->ReadPixels(withStill.rgba, withStill.size, &error)) << error;
        keptOnMenu += onMenu && gl->stats().stillMeshes > 0 ? 1 : 0;
        partial += gl->stats().screenPixels > 0 && gl->stats().screenPixels < withStill.size.x * withStill.size.y;
        gl->keepStillPicture = false;
        ASSERT_TRUE(window->ReadPixels(drawnWhole.rgba, drawnWhole.size, &error)) << error;
        gl->keepStillPicture = true;
        ++compared;
        int differing = 0;
        for (size_t i = 0; i < withStill.rgba.size(); i += 4)
            differing += std::memcmp(&withStill.rgba[i], &drawnWhole.rgba[i], 3) != 0 ? 1 : 0;
        ASSERT_EQ(differing, 0) << "frame " << frame << (onMenu ? " (menu)" : "");
    }
    EXPECT_TRUE(left) << "Play was not pressed";
    EXPECT_GT(menuFrames, 120) << "the menu after the race";
    EXPECT_GT(keptOnMenu, 20) << "menu frames drawn from the kept still picture, of " << compared << " compared";
    EXPECT_GT(partial, 20) << "frames whose screen was laid again only in part, of " << compared << " compared";
}

TEST_F(ScreenshotTest, TheCalendarTheUpgradeRowAndTheDronePanelAreDrawn) {
    // A returning player at display level 6 with cash for two upgrades, and today's reward due.
    store->SetInt("IniSystemsValues", 1);
    store->SetInt("_Level", 6);
    store->SetInt("DisplayLevelNumber", 6);
    store->SetInt("Cash_", 600);
    store->SetString(DailyRewards::NextRewardTimeKey, "2000-01-01 00:00:00");
    auto shown = [this](const char* path) {
        return [this, path] {
            GameObject* o = engine->FindObject(path);
            return o && o->activeInHierarchy();
        };
    };
    ASSERT_TRUE(engine->RunUntil(shown("UI Canvas/DailyRewards"), 10));
    engine->RunFrames(10);
    Picture calendar = Shoot("calendar.png");
    ExpectDrawn(calendar, "UI Canvas/DailyRewards/Card/Day2", 0.5f, 0.3f);
    ExpectDrawn(calendar, "UI Canvas/DailyRewards/Card/DoubleButton", 0.5f, 0.12f);

    ASSERT_TRUE(EventSystem::current().Press(*engine->FindObject("UI Canvas/DailyRewards/Card/CloseButton")));
    engine->RunFrames(10);
    Picture menu = Shoot("upgrades.png");
    ExpectDrawn(menu, "UI Canvas/MainMenu/Upgrades/Upgrade1", 0.06f, 0.5f);
    ExpectDrawn(menu, "UI Canvas/MainMenu/Upgrades/Upgrade1/CashButton", 0.5f, 0.12f);
    ExpectDrawn(menu, "UI Canvas/MainMenu/Upgrades/Upgrade3/VideoButton", 0.5f, 0.12f);

    ASSERT_TRUE(EventSystem::current().Press(*engine->FindObject("UI Canvas/MainMenu/DroneButton")));
    engine->RunFrames(10);
    Picture drones = Shoot("drones.png");
    ExpectDrawn(drones, "UI Canvas/DronePanel/Card/Drone2/Picture", 0.1f, 0.5f);
    ExpectDrawn(drones, "UI Canvas/DronePanel/Card/Drone2/UnlockButton", 0.5f, 0.12f);
    ExpectDrawn(drones, "UI Canvas/DronePanel/Card/Drone3/Picture", 0.1f, 0.5f);
}

TEST_F(ScreenshotTest, APopUpCoversTheMenuAndTheBannerSitsBelowPlay) {
    // Display level 5: the free drone's pop-up opens over the menu, and the menu's banner shows.
    store->SetInt("IniSystemsValues", 1);
    store->SetInt("_Level", 5);
    store->SetInt("DisplayLevelNumber", 5);
    auto ready = [this] {
        GameObject* popup = engine->FindObject("UI Canvas/MainMenu/DronePopup");
        if (!popup || !popup->activeInHierarchy()) return false;
        for (const auto& [id, banner] : AdScreen::current().banners())
            if (banner.visible && banner.filled) return true;
        return false;
    };
    ASSERT_TRUE(engine->RunUntil(ready, 30));
    engine->RunFrames(10);
    Picture shot = Shoot("popup.png");
    // The card and its button are drawn in their own colours; the buttons and the 3D scene behind are dimmed.
    ExpectDrawn(shot, "UI Canvas/MainMenu/DronePopup/Card", 0.08f, 0.5f);
    ExpectDrawn(shot, "UI Canvas/MainMenu/DronePopup/Card/ClaimButton", 0.5f, 0.12f);
    for (const char* covered : {"UI Canvas/MainMenu/RateButton", "UI Canvas/MainMenu/SettingsButton"}) {
        GameObject* object = engine->FindObject(covered);
        ASSERT_NE(object, nullptr) << covered;
        auto* image = object->GetComponent<Image>();
        const UiRect r = image->rectTransform().canvasRect();
        const glm::ivec2 px =
            glm::clamp(glm::ivec2(image->canvas()->CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.1f})),
                       glm::ivec2(0), shot.size - 1);
        if (std::string(covered).ends_with("RateButton")) {  // the gear's disc is nearly the shade's own colour
            EXPECT_GT(glm::distance(shot.At(px.x, px.y), glm::vec3(image->effectiveColor())), 0.15f)
                << covered << " is drawn over the pop-up's shade";
        }
        EXPECT_FALSE(EventSystem::current().Press(*object)) << covered << " takes a press through the pop-up";
    }

    // The claim closes the pop-up; the banner is drawn at the bottom, Play above it in its own colour.
    ASSERT_TRUE(EventSystem::current().Press(*engine->FindObject("UI Canvas/MainMenu/DronePopup/Card/ClaimButton")));
    engine->RunFrames(10);
    Picture menu = Shoot("menu-banner.png");
    ExpectDrawn(menu, "UI Canvas/MainMenu/PlayButton", 0.5f, 0.12f);
    const glm::vec3 bottom = menu.At(menu.size.x / 2, menu.size.y - 3);
    EXPECT_GT(bottom.r + bottom.g, 1.6f) << "the banner's light face at the bottom of the window";
}

TEST_F(ScreenshotTest, AToastIsDrawnOverTheGame) {
    auto menuShown = [] {
        auto ui = UIManager::Instance;
        return ui && ui->mainMenuPanel && ui->mainMenuPanel->activeInHierarchy();
    };
    ASSERT_TRUE(engine->RunUntil(menuShown, 30));
    engine->RunFrames(3);
    Picture before = Shoot("before-toast.png");
    Device::current().ShowToast("视频没准备好");
    engine->RunFrames(3);
    Picture shot = Shoot("toast.png");
    GameObject* toast = engine->FindObject("SDK Overlay/Toast");
    ASSERT_NE(toast, nullptr);
    auto* image = toast->GetComponent<Image>();
    const UiRect r = image->rectTransform().canvasRect();
    const glm::ivec2 a =
        glm::clamp(glm::ivec2(image->canvas()->CanvasToScreen({r.x, r.y})), glm::ivec2(0), shot.size - 1);
    const glm::ivec2 b = glm::clamp(glm::ivec2(image->canvas()->CanvasToScreen({r.x + r.width, r.y + r.height})),
                                    glm::ivec2(0), shot.size - 1);
    // The white text on the dark toast: bright pixels where the game had none.
    int added = 0;
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
        for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
            if (glm::length(shot.At(x, y)) > 1.4f && glm::length(before.At(x, y)) <= 1.4f) ++added;
    EXPECT_GT(added, 50);
}

}  // namespace

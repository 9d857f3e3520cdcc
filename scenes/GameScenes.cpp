/*
 * Hands the engine one builder callback per scene, each wrapped so that building, the optional
 * hook and the wiring check run in that order. The callbacks share ownership of copied content, so
 * they can run long after registration returns.
 */
#include "scenes/GameScenes.h"

#include <memory>
#include <string>

#include "game/flow/Scenes.h"
#include "game/ui/UIManager.h"
#include "scenes/AdsFramework.h"
#include "scenes/BannerSafeArea.h"
#include "scenes/FeedbackWiring.h"
#include "scenes/GameplayScene.h"
#include "scenes/LookContent.h"
#include "scenes/SceneWiring.h"
#include "scenes/SettingsPanel.h"
#include "scenes/SplashScene.h"
#include "scenes/UiScene.h"

void RegisterGameScenes(Engine& engine, const LevelContent& content) {
    RegisterGameScenes(engine, content, ScreenContent::Load());
}

namespace {

// Builds a scene, lets `assembled` see it, then checks its wiring.
void Register(Engine& engine, Scenes scene, const std::string& name, std::function<void()> build,
              const std::function<void(Scenes)>& assembled) {
    engine.RegisterScene(static_cast<int>(scene), name, [scene, name, build = std::move(build), assembled] {
        // Taken before build() so that the check starts at this scene's first object and also
        // covers what the hook adds.
        const uint64_t first = SceneWiring::NextObject();
        build();
        if (assembled) assembled(scene);
        SceneWiring::Check(name, first);
    });
}

}  // namespace

void RegisterGameScenes(Engine& engine, const LevelContent& content, const ScreenContent& screens,
                        std::function<void(Scenes)> assembled) {
    auto levels = std::make_shared<const LevelContent>(content);
    // Content without palettes leaves the current looks in place. Palettes and effects are read
    // from there, so this is set before any builder can run.
    if (!content.looks.palettes.empty()) LookContent::SetCurrent(content.looks);
    auto ui = std::make_shared<const ScreenContent>(screens);
    auto buildSplash = [levels] { SplashScene::Build(*levels); };
    Register(engine, Scenes::Splash, "Splash", buildSplash, assembled);
    auto buildUi = [levels, ui] {
        UIManager& manager = UiScene::Build(*ui);
        SettingsPanel::Build(manager);
        AdsFramework::PlaceScreenBanners(manager);
        manager.gameObject().AddComponent<BannerSafeArea>();
        // Comes last so that buttons added by the settings panel and the banners also get their
        // click sound.
        FeedbackWiring::WireUi(levels->audio, manager);
    };
    Register(engine, Scenes::UI, "UI", buildUi, assembled);
    auto buildGameplay = [levels, ui] {
        // Build returns the controller once the scene stands, so the wiring finds the tracks built
        // so far; later ones wire themselves.
        FeedbackWiring::WireGameplay(levels->audio, GameplayScene::Build(*levels, *ui));
    };
    Register(engine, Scenes::Gameplay, "Gameplay", buildGameplay, assembled);
}

#include "scenes/GameScenes.h"

#include <memory>

#include "game/flow/Scenes.h"
#include "game/ui/UIManager.h"
#include "scenes/AdsFramework.h"
#include "scenes/BannerSafeArea.h"
#include "scenes/FeedbackWiring.h"
#include "scenes/GameplayScene.h"
#include "scenes/SettingsPanel.h"
#include "scenes/SplashScene.h"
#include "scenes/UiScene.h"

void RegisterGameScenes(Engine& engine, const LevelContent& content) {
    RegisterGameScenes(engine, content, ScreenContent::Load());
}

void RegisterGameScenes(Engine& engine, const LevelContent& content, const ScreenContent& screens) {
    auto levels = std::make_shared<const LevelContent>(content);
    auto ui = std::make_shared<const ScreenContent>(screens);
    engine.RegisterScene(static_cast<int>(Scenes::Splash), "Splash", [levels] { SplashScene::Build(*levels); });
    engine.RegisterScene(static_cast<int>(Scenes::UI), "UI", [levels, ui] {
        UIManager& manager = UiScene::Build(*ui);
        SettingsPanel::Build(manager);
        AdsFramework::PlaceScreenBanners(manager);
        manager.gameObject().AddComponent<BannerSafeArea>();
        FeedbackWiring::WireUi(levels->audio, manager);
    });
    engine.RegisterScene(static_cast<int>(Scenes::Gameplay), "Gameplay", [levels, ui] {
        FeedbackWiring::WireGameplay(levels->audio, GameplayScene::Build(*levels, *ui));
    });
}

#include "scenes/DiagnosticsFramework.h"

#include "mediation/startup/GameStatsScript.h"
#include "mediation/startup/LoadingScript.h"
#include "mediation/startup/LowMemoryScript.h"
#include "mediation/startup/SDKManager.h"
#include "scenes/UiSprites.h"
#include "scenes/WidgetFactory.h"

namespace {

using W = WidgetFactory;

void BuildStats(GameObject& root, SDKManager& sdk) {
    GameObject& stats = GameObject::Create("GameStats", &root.transform());
    Canvas& canvas = stats.AddComponent<Canvas>();
    canvas.sortOrder = 31000;
    auto& script = stats.AddComponent<GameStatsScript>();
    Text& label = W::Label("FPS Display", stats.transform(), UiPlace::At({0, 1}, {250, -150}, {460, 260}), "", 30,
                           script.tx_Color, false);
    label.alignment = TextAnchor::UpperLeft;
    W::Decorative(label);
    script.gui = label;
    sdk.gameStats = stats;
}

void BuildSplashLoading(SDKManager& sdk) {
    Canvas& canvas = W::MakeCanvas("Splash Loading Canvas", 60);
    Transform& root = canvas.transform();
    auto& loading = canvas.gameObject().AddComponent<LoadingScript>();
    Text& text = W::Label("LoadingText", root, UiPlace::At({0.5f, 0}, {0, 250}, {1000, 70}), "", 44,
                          UiSprites::White, false);
    W::Decorative(text);
    Image& bar = W::Picture("LoadingBar", root, UiPlace::At({0.5f, 0}, {0, 170}, {700, 36}), UiSprites::Pill(),
                            UiSprites::BarBack);
    W::Decorative(bar);
    Image& fill = W::Picture("Fill", bar.transform(), UiPlace::Fill({6, 6, 6, 6}), UiSprites::Pill(), UiSprites::Gold);
    W::Decorative(fill);
    fill.fillMethod = FillMethod::Horizontal;
    loading.LoadingText = text;
    loading.LoadingFillImage = fill;
    loading.IsUsingLoading = true;
    loading.IsUsingUpperCaseText = false;
    sdk.loadingScript = loading;
}

}  // namespace

void DiagnosticsFramework::Build(GameObject& root, SDKManager& sdk) {
    GameObject::Create("LowMemory", &root.transform()).AddComponent<LowMemoryScript>();
    BuildStats(root, sdk);
    BuildSplashLoading(sdk);
}

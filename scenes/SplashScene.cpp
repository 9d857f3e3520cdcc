/*
 * Assembles the start-up scene as objects in code: three managers, the framework objects, a hidden
 * loading overlay, the start-up filler and the title canvas. SplashScene::Build runs these steps
 * in a fixed order, with the managers first. The managers and the loading canvas are put together
 * inactive and switched on once their fields are set, so their components wake with their data in
 * place. The title canvas is plain decoration, and its three dots animate by themselves.
 */
#include "scenes/SplashScene.h"

#include "game/flow/GameDataHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/MissionDataManager.h"
#include "game/flow/SplashCountLoadingFiller.h"
#include "scenes/ClipLook.h"
#include "scenes/FrameworkScene.h"
#include "scenes/UiSprites.h"
#include "scenes/WidgetFactory.h"

namespace {

using W = WidgetFactory;

constexpr glm::vec4 kNight{0.09f, 0.13f, 0.3f, 1};

// Each manager gets its own object, which is inactive while the component is added and its data
// assigned. Activating it last means that start-up code in the component finds the data already
// there; adding the component to an active object would wake it with empty fields.
void BuildManagers(const LevelContent& content) {
    GameObject& game = GameObject::Create("GameManager");
    game.SetActive(false);
    game.AddComponent<GameManager>().AllAnimals = content.forms;
    game.SetActive(true);

    GameObject& missions = GameObject::Create("MissionData");
    missions.SetActive(false);
    missions.AddComponent<MissionDataManager>().AllMissionsSet = content.missions;
    missions.SetActive(true);

    GameObject& data = GameObject::Create("GameData");
    data.SetActive(false);
    data.AddComponent<GameDataHandler>().StartingCash = content.race.StartingCash;
    data.SetActive(true);
}

// The overlay of every level load after the first: it covers the screen while the next level is built.
void BuildLoadingScreen() {
    Canvas& canvas = W::MakeCanvas("Loading Canvas", 100);
    GameObject& root = canvas.gameObject();
    // The canvas stays off until both references below are set.
    root.SetActive(false);
    auto& loading = root.AddComponent<LoadingScreen>();
    GameObject& overlay = W::Node("Overlay", root.transform(), UiPlace::Fill());
    W::Picture("Background", overlay.transform(), UiPlace::Fill(), UiSprites::Square(), kNight);
    W::Label("Title", overlay.transform(), UiPlace::At({0.5f, 0.6f}, {0, 0}, {1000, 200}), "TARNWICK", 150,
             UiSprites::Gold);
    W::Label("Caption", overlay.transform(), UiPlace::At({0.5f, 0}, {0, 420}, {800, 80}), "Loading...", 54,
             UiSprites::White);
    Image& bar = W::Picture("Bar", overlay.transform(), UiPlace::At({0.5f, 0}, {0, 320}, {760, 56}), UiSprites::Pill(),
                            UiSprites::BarBack);
    W::Decorative(bar);
    Image& fill = W::Picture("Fill", bar.transform(), UiPlace::Fill({8, 8, 8, 8}), UiSprites::Pill(), UiSprites::Gold);
    W::Decorative(fill);
    fill.fillMethod = FillMethod::Horizontal;
    fill.SetFillAmount(0);
    // Only the overlay is hidden. The canvas root goes active afterwards, so LoadingScreen is live
    // while nothing of it shows on screen.
    overlay.SetActive(false);
    loading.LoadScreenObject = overlay;
    loading.loadingFillBar = fill;
    root.SetActive(true);
}

void BuildTitle() {
    Canvas& canvas = W::MakeCanvas("Splash Canvas", 50);
    Transform& root = canvas.transform();
    W::Picture("Background", root, UiPlace::Fill(), UiSprites::Square(), kNight);
    const glm::vec4 ray{0.16f, 0.22f, 0.45f, 1};
    Image& star = W::Picture("Star", root, UiPlace::At({0.5f, 0.6f}, {0, 0}, {900, 900}), UiSprites::Star(), ray);
    W::Decorative(star);
    W::Label("Title", root, UiPlace::At({0.5f, 0.6f}, {0, 0}, {1000, 200}), "TARNWICK", 150, UiSprites::Gold);
    W::Label("Tagline", root, UiPlace::At({0.5f, 0.6f}, {0, -170}, {1000, 90}), "Pick the right hero!", 60,
             UiSprites::White);
    GameObject& dots = W::Node("Dots", root, UiPlace::At({0.5f, 0}, {0, 360}, {300, 60}));
    for (int i = 0; i < 3; ++i) {
        // The offsets (i - 1) * 90 put the dots at -90, 0 and 90 around the centre.
        Image& dot =
            W::Picture("Dot" + std::to_string(i + 1), dots.transform(),
                       UiPlace::At({0.5f, 0.5f}, {(i - 1) * 90.0f, 0}, {40, 40}), UiSprites::Disc(), UiSprites::White);
        // Each dot swells in turn.
        auto& player = dot.gameObject().AddComponent<ClipPlayer>();
        player.AddClip({"Wait", 0.9f, true, {}});
        // The speeds are 1, 1.15 and 1.3, so the 0.9 second clip takes about 0.9, 0.78 and 0.69
        // seconds. The dots start together and drift apart through these rates, with no start
        // delay.
        player.speed = 1.0f + 0.15f * static_cast<float>(i);
        player.playOnEnable = true;
        auto& look = dot.gameObject().AddComponent<ClipLook>();
        look.player = player;
        look.target = dot.gameObject();
        // The binding finds its clip by name, so this has to match the name given to AddClip
        // above.
        look.bindings = {{"Wait", ClipLook::Motion::Pulse}};
        look.pulseAmount = 0.5f;
    }
}

}  // namespace

// The Splash object is active when its component is added, so the managers and the loading overlay
// have to be built before it.
void SplashScene::Build(const LevelContent& content) {
    BuildManagers(content);
    FrameworkScene::Build();
    BuildLoadingScreen();
    GameObject::Create("Splash").AddComponent<SplashCountLoadingFiller>();
    BuildTitle();
}

/*
 * Builds the objects that show start-up progress, running statistics and the ad test panel, plus
 * three helper objects without widgets. Each builder adds a script to an object, lays out the
 * widgets and stores them in the script's fields, which is how the script reaches them. The
 * statistics and the splash loading are also entered in the SDKManager. The canvases are layered
 * by sortOrder: 60 for the splash, 28000 for the statistics and 29000 for the panel.
 */
#include "scenes/DiagnosticsFramework.h"

#include "mediation/ads/AdLoadInspector.h"
#include "mediation/ads/BannerHelperScript.h"
#include "mediation/ads/NoActivityAdScript.h"
#include "mediation/ads/TestAdsScript.h"
#include "mediation/ads/TestPanelSwitch.h"
#include "mediation/startup/GameStatsScript.h"
#include "mediation/startup/LoadingScript.h"
#include "mediation/startup/LowMemoryScript.h"
#include "mediation/startup/SDKManager.h"
#include "scenes/UiSprites.h"
#include "scenes/WidgetFactory.h"

namespace {

using W = WidgetFactory;

// The script is added before the label because the label takes its colour from the script's
// tx_Color. The label starts out empty and is handed over through gui.
void BuildStats(GameObject& root, SDKManager& sdk) {
    GameObject& stats = GameObject::Create("GameStats", &root.transform());
    Canvas& canvas = stats.AddComponent<Canvas>();
    canvas.sortOrder = 28000;  // over the game, under the test panel (which is opaque)
    auto& script = stats.AddComponent<GameStatsScript>();
    // Below the middle of the left edge: clear of the splash's texts, the menu's buttons and the race's
    // bars, badges and buttons.
    Text& label = W::Label("FPS Display", stats.transform(), UiPlace::At({0, 0.5f}, {250, -120}, {460, 200}), "", 30,
                           script.tx_Color, false);
    label.alignment = TextAnchor::UpperLeft;
    W::Decorative(label);
    script.gui = label;
    sdk.gameStats = stats;
}

// Unlike the other builders it is not given the root; its canvas comes from MakeCanvas, and the
// manager gets its handle on the script through loadingScript.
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
    // A child of the bar, so its place is relative to the bar and follows when the bar is moved or
    // resized. This image, not the background, is what the script receives as LoadingFillImage.
    Image& fill = W::Picture("Fill", bar.transform(), UiPlace::Fill({6, 6, 6, 6}), UiSprites::Pill(), UiSprites::Gold);
    W::Decorative(fill);
    fill.fillMethod = FillMethod::Horizontal;
    loading.LoadingText = text;
    loading.LoadingFillImage = fill;
    loading.IsUsingLoading = true;
    loading.IsUsingUpperCaseText = false;
    sdk.loadingScript = loading;
}

// Lets the panel be laid out by top-left corners, measured down and right from the panel's own
// corner, and converts them to the centre offset At expects, where y points up. Top 270, left 40,
// width 620 and height 250 give the centre (350, -395).
Text& PanelLabel(const std::string& name, Transform& parent, float top, float left, float width, float height,
                 int fontSize, glm::vec4 color = UiSprites::White) {
    Text& label = W::Label(name, parent, UiPlace::At({0, 1}, {left + width / 2, -top - height / 2}, {width, height}),
                           "", fontSize, color, false);
    label.alignment = TextAnchor::UpperLeft;
    W::Decorative(label);
    return label;
}

// The test panel: a screen over the game (under the ads), closed until F1 or a tool opens it.
void BuildTestPanel(GameObject& root) {
    GameObject& holder = GameObject::Create("TestPanel Canvas", &root.transform());
    Canvas& canvas = holder.AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.sortOrder = 29000;
    canvas.withinSafeArea = true;  // a banner its buttons show sits under the panel, not over its buttons
    auto& toggle = holder.AddComponent<TestPanelSwitch>();

    GameObject& panel = W::Node("TestPanel", holder.transform(), UiPlace::Fill());
    // Closed from here on, so the scripts below are added to an inactive object while their fields
    // are still being filled. The switch sits on the holder, which stays active, so it can open
    // the panel again.
    panel.SetActive(false);
    W::Picture("Shade", panel.transform(), UiPlace::Fill(), UiSprites::Square(), {0.04f, 0.05f, 0.1f, 1});
    auto& script = panel.AddComponent<TestAdsScript>();
    // The panel keeps the banners out of its way while open; what its buttons show stays when it closes.
    auto& banners = panel.AddComponent<BannerHelperScript>();
    banners.OnEnableBannerType = BannerType::NONE;
    banners.OnDisableCheck = false;
    toggle.panel = panel;

    Transform& p = panel.transform();
    PanelLabel("Title", p, 40, 500, 320, 70, 52, UiSprites::Gold).text = "Test Panel";
    Button& close = W::TextButton("Close", p, UiPlace::At({1, 1}, {-130, -65}, {200, 80}), UiSprites::Pill(),
                                  {0.55f, 0.16f, 0.2f, 1}, "Close", 34);
    // The callback runs long after this function has returned, so it holds its own Ref to the
    // switch and tests it before use.
    close.onClick.AddListener([t = Ref<TestPanelSwitch>(toggle)] {
        if (t) t->Open(false);
    });
    // The rows are placed by hand and must not overlap when one is resized. This label ends at 40
    // + 620 = 660 and its neighbour starts at 680; the row ends at 270 + 250 = 520, and the next
    // begins at 530.
    script.InitializationText = PanelLabel("InitializationText", p, 270, 40, 620, 250, 34);
    script.TimeTakenText = PanelLabel("TimeTakenText", p, 270, 680, 360, 250, 34, UiSprites::Gold);
    script.AdsStatus = PanelLabel("AdsStatus", p, 530, 40, 1000, 330, 30);
    script.AdsDetails = PanelLabel("AdsDetails", p, 870, 40, 1000, 265, 24, {0.75f, 0.85f, 1, 1});
    script.PingText = PanelLabel("PingText", p, 1140, 40, 480, 50, 34);
    script.TimeText = PanelLabel("TimeText", p, 1140, 560, 480, 50, 34);
    // Ends at 1195 + 140 = 1335. The box below is 480 high and centred 330 above the bottom edge,
    // so on the 1920-high reference it starts at 1350, which leaves 15 units between them.
    script.ResultText = PanelLabel("ResultText", p, 1195, 40, 1000, 140, 26, {1, 0.9f, 0.6f, 1});

    // The waiting line holds the buttons' place until start-up is over, inside a frame of its own.
    GameObject& loading = W::Node("LoadingObject", p, UiPlace::At({0.5f, 0}, {0, 330}, {1020, 480}));
    Image& frame =
        W::Picture("Frame", loading.transform(), UiPlace::Fill(), UiSprites::Panel(), {0.12f, 0.15f, 0.26f, 1});
    W::Decorative(frame);
    W::Decorative(W::Label("Label", loading.transform(), UiPlace::Centre({960, 100}), "Starting the SDKs...", 44,
                           UiSprites::White, false));
    // Has the same place and size as the waiting line's object, so one can take the other's spot;
    // change both together.
    GameObject& buttons = W::Node("AdsButtonObject", p, UiPlace::At({0.5f, 0}, {0, 330}, {1020, 480}), false);
    const auto& operations = TestAdsScript::ButtonOperations();
    for (size_t i = 0; i < operations.size(); ++i) {
        // Three columns, filled row by row from the top. For i = 4 the column is 1, so x = 0, and
        // the row is 1, so y = 60. Columns 340 apart and rows 120 apart fill the 1020 by 480 box
        // with twelve buttons; a thirteenth would land at y = -300, below it.
        const float x = (static_cast<float>(i % 3) - 1) * 340;
        const float y = 180 - static_cast<float>(i / 3) * 120;
        // The operation name serves as object name and caption, and names of more than 18
        // characters get the smaller font to fit the 330-wide button.
        Button& b = W::TextButton(operations[i], buttons.transform(), UiPlace::Centre({330, 100}, {x, y}),
                                  UiSprites::Pill(), {0.2f, 0.35f, 0.7f, 1}, operations[i],
                                  operations[i].size() > 18 ? 19 : 24);
        // The name is captured by value and is what CallOperation receives, so a caption cannot be
        // reworded without also changing the operation it calls.
        b.onClick.AddListener([s = Ref<TestAdsScript>(script), name = operations[i]] {
            if (s) s->CallOperation(name);
        });
    }
    script.LoadingObject = loading;
    script.AdsButtonObject = buttons;
}

}  // namespace

// The first three objects need no wiring, so the returned components are not kept. The manager is
// passed only to the builders that fill in its fields.
void DiagnosticsFramework::Build(GameObject& root, SDKManager& sdk) {
    GameObject::Create("LowMemory", &root.transform()).AddComponent<LowMemoryScript>();
    GameObject::Create("NoActivityAd", &root.transform()).AddComponent<NoActivityAdScript>();
    GameObject::Create("AdLoadInspector", &root.transform()).AddComponent<AdLoadInspector>();
    BuildTestPanel(root);
    BuildStats(root, sdk);
    BuildSplashLoading(sdk);
}

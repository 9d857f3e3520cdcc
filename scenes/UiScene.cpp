/*
 * Builds the game's interface in code: the menu, the race display, the place banners, the reward
 * and level-complete screens, and a separate background canvas. UiScene::Build makes one canvas
 * with a UIManager on its root and passes that manager to each builder, which creates its widgets
 * and stores the ones the manager drives in the manager's fields. Clicks travel back the other
 * way, through listeners that call the manager's methods. Texts, clip lists, zones and reward
 * rates come from ScreenContent. The root stays inactive until the last builder has run, so the
 * fields are filled before its components start.
 */
#include "scenes/UiScene.h"

#include <algorithm>
#include <string>

#include "game/ui/FillerScreen.h"
#include "game/ui/GlowStarsEffect.h"
#include "game/ui/RewardsScrollerScript.h"
#include "game/ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ClipLook.h"
#include "scenes/LevelFormsPreview.h"
#include "scenes/MetaScreens.h"
#include "scenes/StarTwinkle.h"
#include "scenes/UiSprites.h"
#include "scenes/WidgetFactory.h"

namespace {

using W = WidgetFactory;

// The button's clicks go to `handler` on the UI manager, while it exists.
void OnClick(Button& button, UIManager& ui, void (UIManager::*handler)()) {
    // The listener holds a Ref and tests it at click time, so a button that outlives the manager
    // does nothing instead of calling into a destroyed object. Handlers passed here take no
    // arguments; one that needs the button adds its own listener, as the claim button in
    // BuildLevelComplete does.
    button.onClick.AddListener([ui = Ref<UIManager>(ui), handler] {
        if (ui) (ui.get()->*handler)();
    });
}

// A clip player that swells its own object gently for as long as it is active.
void Attention(GameObject& object, float length = 1.2f, float amount = 0.06f) {
    // Two components share the work: the ClipPlayer runs the named clip and the ClipLook turns
    // that clip into a visible motion of the target. The clip carries no events, since it is there
    // for its look alone.
    auto& player = object.AddComponent<ClipPlayer>();
    player.AddClip({"Attention", length, true, {}});
    player.playOnEnable = true;
    auto& look = object.AddComponent<ClipLook>();
    look.player = player;
    look.target = object;
    // The binding finds its clip by name, so this string has to match the one given to AddClip
    // above.
    look.bindings = {{"Attention", ClipLook::Motion::Pulse}};
    look.pulseAmount = amount;
}

// A full-screen shade that keeps presses from the screens below, with a card in the middle, on the
// layer above every screen.
Transform& ModalCard(GameObject& panel, glm::vec2 size) {
    // The shade is created before the card so that it is drawn behind it. It is not passed to
    // Decorative as other plain pictures are, because it has to receive the presses it blocks. The
    // caller keeps the panel for showing and hiding, and puts its content under the returned card.
    W::Layer(panel);
    W::Picture("Shade", panel.transform(), UiPlace::Fill(), UiSprites::Square(), UiSprites::Shade);
    return W::Picture("Card", panel.transform(), UiPlace::Centre(size), UiSprites::Panel(), UiSprites::Card)
        .transform();
}

// Stars that twinkle at random about a card while it is shown.
void GlowStars(Transform& card, glm::vec2 area) {
    // The stars sit in one group under the card, and the effect on that group is given a list of
    // them. Places are fractions of the card's size measured from its centre, so the same pattern
    // suits cards of different sizes.
    GameObject& group = W::Node("Stars", card, UiPlace::Fill());
    auto& glow = group.AddComponent<GlowStarsEffect>();
    const glm::vec2 places[] = {{-0.42f, 0.4f},  {0.4f, 0.44f},   {-0.36f, 0.1f}, {0.44f, 0.14f},
                                {-0.44f, -0.2f}, {0.38f, -0.24f}, {-0.2f, 0.47f}, {0.18f, -0.46f}};
    int i = 0;
    for (const glm::vec2& at : places) {
        // The index is still the old one here and goes up in the name below, so Star1 is 120 wide,
        // Star2 150, Star3 180 and Star4 120 again.
        const float size = 120 + 30 * static_cast<float>(i % 3);  // big enough to see on a small phone
        // The product is taken per axis: on an 880 by 1180 card the first place, (-0.42, 0.4),
        // lands 369.6 left of the centre and 472 above it.
        Image& star = W::Picture("Star" + std::to_string(++i), group.transform(),
                                 UiPlace::Centre({size, size}, at * area), UiSprites::Star(), {1, 0.95f, 0.6f, 1});
        W::Decorative(star);
        GameObject& go = star.gameObject();
        auto& twinkle = go.AddComponent<StarTwinkle>();
        twinkle.animator = go.AddComponent<Animator>();
        // Each star starts hidden, and the effect's list gives it the objects to show.
        go.SetActive(false);
        glow.GlowStarsObjects.push_back(go);
    }
}

// The menu background: darker bands at the top and the bottom behind the menu's labels and buttons.
void BuildBackground(UIManager& ui) {
    // This canvas is separate from the UI canvas, so hiding the UI root does not hide it; the
    // manager reaches it through BgCanvas.
    Canvas& canvas = W::MakeCanvas("Menu Background", 1);
    Transform& root = canvas.transform();
    UiPlace top = UiPlace::Fill();
    // Anchors are fractions of the canvas, so the bands keep their share on any screen shape: the
    // top one covers the upper 22 percent, the bottom one the lower 30, and the 48 percent between
    // them stays clear for the scene behind.
    top.anchorMin = {0, 0.78f};
    Image& upper = W::Picture("Top", root, top, UiSprites::Square(), {0.04f, 0.06f, 0.16f, 0.45f});
    UiPlace bottom = UiPlace::Fill();
    bottom.anchorMax = {1, 0.3f};
    Image& lower = W::Picture("Bottom", root, bottom, UiSprites::Square(), {0.04f, 0.06f, 0.16f, 0.45f});
    W::Decorative(upper);
    W::Decorative(lower);
    ui.BgCanvas = canvas.gameObject();
}

// The popup is a child of the menu, so it can be seen only while the menu is active as well. It
// starts hidden, and the manager opens it through droneClaimPopup.
void BuildDronePopup(UIManager& ui, Transform& menu) {
    GameObject& popup = W::Node("DronePopup", menu, UiPlace::Fill());
    Transform& card = ModalCard(popup, {820, 760});
    W::Label("Title", card, UiPlace::At({0.5f, 1}, {0, -110}, {760, 120}), "NEW DRONE!", 76, UiSprites::Gold);
    Image& drone =
        W::Picture("Drone", card, UiPlace::Centre({260, 260}, {0, 40}), UiSprites::Glyph("✇"), UiSprites::White);
    W::Decorative(drone);
    Button& claim = W::TextButton("ClaimButton", card, UiPlace::At({0.5f, 0}, {0, 130}, {440, 140}), UiSprites::Pill(),
                                  UiSprites::Go, "CLAIM", 60);
    OnClick(claim, ui, &UIManager::OnClickClaimDrone);
    popup.SetActive(false);
    ui.droneClaimPopup = popup;
}

// Widgets are placed from the edge or corner they belong to, so they stay near it when the
// screen's shape changes. The texts given here are starting values; the manager holds the labels
// that change.
void BuildMainMenu(UIManager& ui, Transform& root) {
    GameObject& menu = W::Node("MainMenu", root, UiPlace::Fill());
    ui.mainMenuPanel = menu;
    Transform& m = menu.transform();

    Image& badge = W::Picture("LevelBadge", m, UiPlace::At({0.5f, 1}, {0, -300}, {560, 150}), UiSprites::Pill(),
                              UiSprites::BarBack);
    W::Decorative(badge);
    // levelText is a list, so the label is appended to it and other screens can add labels of
    // their own.
    ui.levelText.push_back(W::Label("LevelLabel", badge.transform(), UiPlace::Fill(), "关卡 1", 92, UiSprites::White));

    Image& cash =
        W::Picture("Cash", m, UiPlace::At({1, 1}, {-200, -110}, {330, 104}), UiSprites::Pill(), UiSprites::BarBack);
    W::Decorative(cash);
    Image& coin = W::Picture("Coin", cash.transform(), UiPlace::At({0, 0.5f}, {56, 0}, {76, 76}), UiSprites::Coin());
    W::Decorative(coin);
    W::Label("Sign", coin.transform(), UiPlace::Fill(), "$", 48, {0.55f, 0.36f, 0.02f, 1});
    Text& amount = W::Label("Amount", cash.transform(), UiPlace::Fill({100, 0, 24, 0}), "0", 58, UiSprites::White);
    amount.alignment = TextAnchor::MiddleRight;
    ui.currencyText = amount;

    // Play sits in the lower band, below the racers' feet (the menu's camera frames them above it).
    Button& play = W::TextButton("PlayButton", m, UiPlace::At({0.5f, 0}, {0, 450}, {560, 170}), UiSprites::Pill(),
                                 UiSprites::Go, "PLAY", 92);
    Attention(play.gameObject());
    OnClick(play, ui, &UIManager::OnPlayBtnClick);

    // The upgrade buttons go in this row; the game flow shows or hides it by level. Until it shows any,
    // the same place previews the forms of the level.
    const UiPlace lowerRow = UiPlace::At({0.5f, 0}, {0, 200}, {960, 250});
    // This row has to be made before the preview below, which is given a reference to it. Both use
    // the same rectangle, so the two would overlap if they were shown together.
    ui.UpgradeBtnsBase = W::Node("Upgrades", m, lowerRow);
    GameObject& forms = W::Node("LevelForms", m, lowerRow);
    auto& preview = forms.AddComponent<LevelFormsPreview>();
    // The icons go in a child row instead of directly under the component's object. The row can
    // then be switched off while the component itself stays active and goes on watching the
    // upgrades.
    preview.row = W::Node("Row", forms.transform(), UiPlace::Fill());
    preview.upgrades = ui.UpgradeBtnsBase;

    Button& drone = W::TextButton("DroneButton", m, UiPlace::At({0, 1}, {120, -460}, {160, 160}), UiSprites::Disc(),
                                  UiSprites::Card, "DRONE", 32, UiSprites::Gold);
    OnClick(drone, ui, &UIManager::OnClickOpenDroneSlectionPanel);
    drone.gameObject().SetActive(false);
    ui.droneSelectionBtn = drone.gameObject();

    BuildDronePopup(ui, m);
}

// The bar is centred near the top with a level disc at either end. The manager receives the bar's
// RectTransform for measuring and the icons' RectTransforms for moving.
void BuildProgressBar(UIManager& ui, Transform& panel, const ScreenContent& screens) {
    Image& bar = W::Picture("ProgressBar", panel, UiPlace::At({0.5f, 1}, {0, -190}, {600, 46}), UiSprites::Pill(),
                            UiSprites::BarBack);
    ui.ProgressBar = RectTransform::Of(bar.gameObject());
    ui.updateProgressSpeed = screens.updateProgressSpeed;
    // The icons travel between the bar's rounded ends: x 0 at the start, the bar's length less its
    // ends at the finish.
    const float end = UIManager::ProgressBarEndsWidth / 2;
    // The inset at both sides takes ProgressBarEndsWidth off the 600 wide bar in total. Icons
    // anchored to the left edge of this node therefore have x 0 at the start of the straight part;
    // changing the inset without the constant would put the finish in the wrong place.
    GameObject& icons = W::Node("Icons", bar.transform(), UiPlace::Fill({end, 0, end, 0}));
    // Makes a white ring with a coloured dot inset by 7 on each side, so a 52 wide icon has a 38
    // wide dot and the 66 wide one a 52 wide dot. It returns the ring's transform, and moving that
    // carries the dot along.
    auto icon = [&](const std::string& name, glm::vec4 color, float size) -> RectTransform& {
        Image& ring = W::Picture(name, icons.transform(), UiPlace::At({0, 0.5f}, {0, 0}, {size, size}),
                                 UiSprites::Disc(), UiSprites::White);
        W::Decorative(ring);
        Image& dot = W::Picture("Dot", ring.transform(), UiPlace::Fill({7, 7, 7, 7}), UiSprites::Disc(), color);
        W::Decorative(dot);
        return RectTransform::Of(ring.gameObject());
    };
    // Drawn after the AI racers' icons, so the player's stays on top.
    RectTransform& ai1 = icon("AiIcon1", {0.9f, 0.25f, 0.25f, 1}, 52);
    RectTransform& ai2 = icon("AiIcon2", {0.25f, 0.5f, 0.95f, 1}, 52);
    RectTransform& player = icon("PlayerIcon", UiSprites::Go, 66);
    // The list order differs from the creation order: the player comes first here although its
    // icon is made last to be drawn on top. Keep the two orders apart when adding a racer.
    ui.playerIcons = {player, ai1, ai2};

    // The bar reaches 300 to each side of the centre. A disc 96 wide at 355 has its inner edge at
    // 307, which leaves a gap of 7 between the disc and the bar.
    auto levelDisc = [&](const std::string& name, float x, glm::vec4 color) -> Text& {
        Image& disc = W::Picture(name, panel, UiPlace::At({0.5f, 1}, {x, -190}, {96, 96}), UiSprites::Disc(), color);
        W::Decorative(disc);
        return W::Label("Text", disc.transform(), UiPlace::Fill(), "1", 46, UiSprites::Ink);
    };
    ui.currentLevelText = levelDisc("CurrentLevel", -355, UiSprites::Gold);
    ui.nextLevelText = levelDisc("NextLevel", 355, UiSprites::White);
}

void AddClips(ClipPlayer& player, const std::vector<ClipPlayer::Clip>& clips) {
    for (const ClipPlayer::Clip& clip : clips) player.AddClip(clip);
}

// The bar and the button follow one pattern: an outer object that stays active holds the
// ClipPlayer and the ClipLook, and the look shows or hides an inner object. If the look targeted
// its own object, hiding it would also switch off the player that has to show it again.
void BuildSpeedBoost(UIManager& ui, Transform& panel, const ScreenContent& screens) {
    // The bar: its clip player stays active and shows or hides the body.
    GameObject& bar = W::Node("BoostBar", panel, UiPlace::At({0.5f, 1}, {0, -300}, {520, 48}));
    auto& barClips = bar.AddComponent<ClipPlayer>();
    AddClips(barClips, screens.speedBoostBarClips);
    Image& body = W::Picture("Body", bar.transform(), UiPlace::Fill(), UiSprites::Pill(), UiSprites::BarBack);
    W::Decorative(body);
    Image& fill =
        W::Picture("Fill", body.transform(), UiPlace::Fill({8, 8, 8, 8}), UiSprites::Pill(), UiSprites::Boost);
    W::Decorative(fill);
    // A horizontal fill lets the manager shorten or lengthen the bar by its fill amount, without
    // resizing the picture.
    fill.fillMethod = FillMethod::Horizontal;
    Image& glyph = W::Picture("Icon", body.transform(), UiPlace::At({0, 0.5f}, {-40, 0}, {64, 64}),
                              UiSprites::Glyph("⚡"), UiSprites::Gold);
    W::Decorative(glyph);
    body.gameObject().SetActive(false);
    auto& barLook = bar.AddComponent<ClipLook>();
    barLook.player = barClips;
    barLook.target = body.gameObject();
    // These names must equal those of the clips in screens.speedBoostBarClips. A clip whose name
    // has no binding here gets no motion from this list.
    barLook.bindings = {{"ShowSpeedBoost", ClipLook::Motion::Show}, {"HideSpeedBoost", ClipLook::Motion::Hide}};
    ui.speedBoostBar = barClips;
    ui.speedBoostFillImage = fill;

    // The button: offered when the race starts (from display level 2), again after each boost.
    GameObject& holder = W::Node("BoostButton", panel, UiPlace::At({1, 0}, {-150, 640}, {220, 220}));
    auto& buttonClips = holder.AddComponent<ClipPlayer>();
    AddClips(buttonClips, screens.speedBoostButtonClips);
    // The button's own text is empty because its bolt and its label are separate children, placed
    // one above the other.
    Button& button =
        W::TextButton("Button", holder.transform(), UiPlace::Fill(), UiSprites::Disc(), UiSprites::Boost, "", 0);
    Transform& b = button.transform();
    Image& bolt = W::Picture("Glyph", b, UiPlace::Fill({40, 60, 40, 30}), UiSprites::Glyph("⚡"), UiSprites::White);
    W::Decorative(bolt);
    W::Label("Label", b, UiPlace::At({0.5f, 0}, {0, 40}, {200, 50}), "BOOST", 38, UiSprites::White);
    // This badge and the ad badge below take the same corner of the button, so they would overlap
    // if both were shown. The manager gets each one separately and can switch them independently.
    Image& tryIcon =
        W::Picture("TryIcon", b, UiPlace::At({1, 1}, {-30, -20}, {120, 56}), UiSprites::Pill(), UiSprites::Go);
    W::Decorative(tryIcon);
    W::Label("Label", tryIcon.transform(), UiPlace::Fill(), "FREE", 30, UiSprites::White);
    Image& adIcon =
        W::Picture("AdIcon", b, UiPlace::At({1, 1}, {-30, -20}, {70, 70}), UiSprites::Disc(), UiSprites::White);
    W::Decorative(adIcon);
    Image& play = W::Picture("Play", adIcon.transform(), UiPlace::Fill({18, 16, 12, 16}), UiSprites::Glyph("▶"),
                             UiSprites::Boost);
    W::Decorative(play);
    OnClick(button, ui, &UIManager::OnClickSpeedBoostBtn);
    button.gameObject().SetActive(false);
    auto& buttonLook = holder.AddComponent<ClipLook>();
    buttonLook.player = buttonClips;
    buttonLook.target = button.gameObject();
    // Show and Hide switch the inner button, while FocusAnimation makes it swell by 0.12, twice
    // the default amount used by Attention. As with the bar, the names have to match the clips
    // supplied in screens.
    buttonLook.bindings = {{"ShowSpeedBoostBtn", ClipLook::Motion::Show},
                           {"HideSpeedBoostBtn", ClipLook::Motion::Hide},
                           {"FocusAnimation", ClipLook::Motion::Pulse}};
    buttonLook.pulseAmount = 0.12f;
    ui.speedBoostBtn = buttonClips;
    ui.tryBoostIcon = tryIcon.gameObject();
    ui.speedBoostAdIcon = adIcon.gameObject();
}

// The panel is registered with the manager first, then filled, and hidden at the end. It starts
// hidden because the menu is the screen shown at first.
void BuildGameplayPanel(UIManager& ui, Transform& root, const ScreenContent& screens) {
    GameObject& panel = W::Node("Gameplay", root, UiPlace::Fill());
    ui.gameplayPanel = panel;
    BuildProgressBar(ui, panel.transform(), screens);
    Button& restart = W::TextButton("RestartButton", panel.transform(), UiPlace::At({0, 1}, {96, -340}, {120, 120}),
                                    UiSprites::Disc(), UiSprites::White, "", 0);
    Image& arrow = W::Picture("Glyph", restart.transform(), UiPlace::Fill({22, 22, 22, 22}), UiSprites::Glyph("↻"),
                              UiSprites::Ink);
    W::Decorative(arrow);
    OnClick(restart, ui, &UIManager::OnResetBtnClick);
    ui.RestartBtn = restart.gameObject();
    BuildSpeedBoost(ui, panel.transform(), screens);
    panel.SetActive(false);
}

// Makes one hidden banner for each finishing place and appends them in order, so positionTexts[0]
// is the banner for 1st and positionTexts[3] the one for 4th. Reordering the array below would
// show the wrong banner for a place.
void BuildPositions(UIManager& ui, Transform& root) {
    GameObject& positions = W::Node("Positions", root, UiPlace::Fill());
    // Each banner is an opaque dark pill in a rim of its place's colour, with the text and star bright
    // enough to read against it whatever the race shows behind (at least 4.5:1).
    struct Banner {
        const char* text;
        glm::vec4 color;
    };
    const Banner banners[] = {{"1st", UiSprites::Gold},
                              {"2nd", {0.82f, 0.86f, 0.92f, 1}},
                              {"3rd", {0.95f, 0.62f, 0.32f, 1}},
                              {"4th", {0.62f, 0.78f, 1.0f, 1}}};
    for (int i = 0; i < 4; ++i) {
        // All four banners share this rectangle, so they are meant to be shown one at a time.
        const UiPlace place = UiPlace::At({0.5f, 0.64f}, {0, 0}, {640, 280});
        Image& banner = W::Picture("Position" + std::to_string(i + 1), positions.transform(), place, UiSprites::Pill(),
                                   banners[i].color);
        W::Decorative(banner);
        // The inset of 10 on each side leaves a 620 by 260 face, and the banner's own colour shows
        // around it as the rim.
        Image& face = W::Picture("Face", banner.transform(), UiPlace::Fill({10, 10, 10, 10}), UiSprites::Pill(),
                                 UiSprites::BannerFace);
        W::Decorative(face);
        Image& star = W::Picture("Star", face.transform(), UiPlace::At({0, 0.5f}, {120, 0}, {200, 200}),
                                 UiSprites::Star(), banners[i].color);
        W::Decorative(star);
        // The left inset of 220 begins where the star ends: its centre is at 120 and half its
        // width is 100. A larger star needs a larger inset here.
        W::Label("Text", face.transform(), UiPlace::Fill({220, 0, 30, 0}), banners[i].text, 150, banners[i].color);
        banner.gameObject().SetActive(false);
        ui.positionTexts.push_back(banner.gameObject());
    }
}

// The FillerScreen component on the panel runs this screen, so most of the widgets are stored in
// its fields; the manager receives just the panel. The timing and fill values are copied from
// screens once, at build time.
void BuildFillScreen(UIManager& ui, Transform& root, const ScreenContent& screens) {
    GameObject& panel = W::Node("FillScreen", root, UiPlace::Fill(), false);
    auto& fill = panel.AddComponent<FillerScreen>();
    fill.fillPerIncrement = screens.fillPerIncrement;
    fill.fillTickLength = screens.fillTickLength;
    fill.DelayWaitForVfx = screens.DelayWaitForVfx;
    Transform& card = ModalCard(panel, {880, 1180});
    W::Label("Title", card, UiPlace::At({0.5f, 1}, {0, -100}, {800, 110}), "REWARD BOX", 76, UiSprites::Gold);
    GlowStars(card, {880, 1180});

    // The reveal glows behind the box once it is full.
    Image& reveal =
        W::Picture("Reveal", card, UiPlace::Centre({620, 620}, {0, 130}), UiSprites::Star(), {1, 0.9f, 0.4f, 0.9f});
    W::Decorative(reveal);
    Attention(reveal.gameObject(), 0.9f, 0.15f);
    reveal.gameObject().SetActive(false);
    fill.VfxCameraObject = reveal.gameObject();

    GameObject& rewards = W::Node("Rewards", card, UiPlace::Fill());
    // Each reward gets a full set of widgets in the same spot on the card, so one reward can be
    // switched on while the others stay hidden. With no rewards the loop adds nothing and
    // AllRewardsList stays empty.
    for (size_t i = 0; i < screens.rewards.size(); ++i) {
        GameObject& item = W::Node("Reward" + std::to_string(i + 1), rewards.transform(), UiPlace::Fill(), false);
        Image& box = W::Picture("Box", item.transform(), UiPlace::Centre({400, 400}, {0, 130}), UiSprites::Panel(),
                                {0.3f, 0.34f, 0.5f, 1});
        W::Decorative(box);
        // The gauge is drawn over the box but before the ribbon and the star, so both stay visible
        // while the gold rises. It starts at 0, which leaves the plain box showing.
        Image& gauge = W::Picture("Gauge", box.transform(), UiPlace::Fill(), UiSprites::Panel(), UiSprites::Gold);
        W::Decorative(gauge);
        gauge.fillMethod = FillMethod::Vertical;
        gauge.SetFillAmount(0);
        Image& ribbon = W::Picture("Ribbon", box.transform(), UiPlace::Fill({170, 0, 170, 0}), UiSprites::Square(),
                                   {0.9f, 0.2f, 0.35f, 1});
        W::Decorative(ribbon);
        Image& gift =
            W::Picture("Star", box.transform(), UiPlace::Centre({180, 180}), UiSprites::Star(), UiSprites::White);
        W::Decorative(gift);
        W::Label("Title", item.transform(), UiPlace::Centre({800, 80}, {0, -130}), screens.rewards[i].title, 52,
                 UiSprites::White);
        // The entry ties a title, its widgets and its gain per win together, in the order of
        // screens.rewards. The fields are given by position, so a change to the entry type has to
        // be matched here.
        fill.AllRewardsList.push_back({screens.rewards[i].title, item, gauge, screens.rewards[i].perWinIncrement});
    }
    fill.percentageText =
        W::Label("Percentage", card, UiPlace::Centre({600, 110}, {0, -220}), "0%", 90, UiSprites::White);

    // Buttons made here start hidden and are handed to the FillerScreen as they are, with no click
    // listener added at this point.
    auto button = [&](const std::string& name, float y, glm::vec2 size, glm::vec4 color, const std::string& text,
                      int fontSize) -> Button& {
        Button& b =
            W::TextButton(name, card, UiPlace::At({0.5f, 0}, {0, y}, size), UiSprites::Pill(), color, text, fontSize);
        b.gameObject().SetActive(false);
        return b;
    };
    // Continue and Unlock cover nearly the same place, at heights 200 and 230, so they are
    // alternatives. Unlock sits higher to leave room for No thanks beneath it.
    fill.BtnOk = button("ContinueButton", 200, {480, 150}, UiSprites::Go, "CONTINUE", 64);
    fill.BtnUnlock = button("UnlockButton", 230, {480, 150}, UiSprites::Go, "UNLOCK ▶", 64);
    fill.BtnNoThanks = button("NoThanksButton", 90, {320, 80}, UiSprites::Quiet, "No thanks", 42);
    ui.FillPanal = panel;
}

// Fills the scroller's object with the coloured zones, the needle and the clip that moves it. The
// width must equal that of the Multiplier node made in BuildLevelComplete, because the zones
// stretch with the node while the needle moves by this constant.
void BuildMultiplier(const ScreenContent& screens, RewardsScrollerScript& scroller) {
    constexpr float width = 760;
    GameObject& multiplier = scroller.gameObject();
    GameObject& zones = W::Node("Zones", multiplier.transform(), UiPlace::Fill());
    const glm::vec4 zoneColors[] = {{0.3f, 0.62f, 0.95f, 1}, {0.62f, 0.4f, 0.95f, 1}, {1.0f, 0.55f, 0.15f, 1}};
    for (size_t i = 0; i < screens.needleZones.size(); ++i) {
        const ScreenContent::Zone& zone = screens.needleZones[i];
        UiPlace place = UiPlace::Fill({3, 0, 3, 0});
        // Zone limits are fractions of the node's width. A zone from 0.25 to 0.5 spans 190 to 380
        // of the 760, and the inset of 3 at each side makes its tile 184 wide, with a gap of 6 to
        // a neighbour that touches it.
        place.anchorMin = {zone.from, 0};
        place.anchorMax = {zone.to, 1};
        // Multipliers 2, 3 and 4 pick the first, second and third colour. The clamp keeps the
        // index inside the array for other values: 1 uses the first colour and 5 the third.
        const glm::vec4 color = zoneColors[std::clamp(zone.multiplier - 2, 0, 2)];
        Image& tile = W::Picture("Zone" + std::to_string(i + 1), zones.transform(), place, UiSprites::Panel(), color);
        W::Decorative(tile);
        W::Label("Label", tile.transform(), UiPlace::Fill(), "×" + std::to_string(zone.multiplier), 52,
                 UiSprites::White);
    }
    // The needle is anchored to the middle of the top edge, so an x of minus half the width puts
    // it at the left end, where its sweep begins.
    Image& needle = W::Picture("Needle", multiplier.transform(), UiPlace::At({0.5f, 1}, {-width / 2, 30}, {60, 70}),
                               UiSprites::Arrow(), UiSprites::White);
    W::Decorative(needle);
    needle.transform().SetLocalEulerAngles({0, 0, 180});  // pointing down at the zones

    auto& clips = multiplier.AddComponent<ClipPlayer>();
    clips.AddClip(screens.multiplierNeedle);
    // The needle starts whenever its object becomes active, so showing the level-complete panel is
    // enough to set it moving.
    clips.playOnEnable = true;
    scroller.ScrollerAnimator = clips;
    auto& look = multiplier.AddComponent<ClipLook>();
    look.player = clips;
    look.target = needle.gameObject();
    // The name is read from the clip itself, so renaming the clip in the content cannot break this
    // binding.
    look.bindings = {{screens.multiplierNeedle.name, ClipLook::Motion::Sweep}};
    // The sweep uses the same scale as the zones: a fraction f lies at x = (f - 0.5) * 760, so a
    // zone edge at 0.25 is under the needle when x is -190. Changing these ends alone would make
    // the needle point at a different zone from the one its fraction falls in.
    look.from = -width / 2;
    look.to = width / 2;
}

// Builds the win card from top to bottom: title, earnings, multiplier strip, claim button and the
// quiet refusal. The scroller receives the two texts it updates, and the manager receives the
// panel, the scroller and both buttons.
void BuildLevelComplete(UIManager& ui, Transform& root, const ScreenContent& screens) {
    GameObject& panel = W::Node("LevelComplete", root, UiPlace::Fill(), false);
    Transform& card = ModalCard(panel, {900, 1120});
    W::Label("Title", card, UiPlace::At({0.5f, 1}, {0, -100}, {840, 110}), "LEVEL COMPLETE!", 72, UiSprites::Gold);
    GlowStars(card, {900, 1120});

    Image& coin = W::Picture("Coin", card, UiPlace::At({0.5f, 1}, {-170, -290}, {110, 110}), UiSprites::Coin());
    W::Decorative(coin);
    Text& earnings =
        W::Label("Earnings", card, UiPlace::At({0.5f, 1}, {70, -290}, {400, 130}), "+0", 100, UiSprites::White);

    GameObject& multiplier = W::Node("Multiplier", card, UiPlace::Centre({760, 110}, {0, 40}));
    // The scroller has to exist before BuildMultiplier runs, which takes the strip's object from
    // it and stores the needle's clip player in it.
    auto& scroller = multiplier.AddComponent<RewardsScrollerScript>();
    scroller.WinScreenAmmount = earnings;
    BuildMultiplier(screens, scroller);

    // The button's own text is left empty since it carries two lines: the label above, and a coin
    // with the amount in the lower 100 units that the label's inset keeps free.
    Button& claim = W::TextButton("ClaimButton", card, UiPlace::At({0.5f, 0}, {0, 330}, {560, 190}), UiSprites::Pill(),
                                  UiSprites::Go, "", 0);
    Transform& c = claim.transform();
    W::Label("Label", c, UiPlace::Fill({0, 100, 0, 10}), "CLAIM ▶", 56, UiSprites::White);
    Image& claimCoin = W::Picture("Coin", c, UiPlace::At({0.5f, 0}, {-110, 58}, {64, 64}), UiSprites::Coin());
    W::Decorative(claimCoin);
    Text& amount = W::Label("Amount", c, UiPlace::At({0.5f, 0}, {40, 58}, {260, 80}), "0", 64, UiSprites::White);
    scroller.MultiValueText = amount;
    Attention(claim.gameObject());
    // OnLevelCompelte_ClaimBtn takes the pressed button as an argument, which OnClick cannot pass.
    // Both objects are captured as Refs, so the listener does not rely on the local references of
    // this function.
    claim.onClick.AddListener([ui = Ref<UIManager>(ui), button = Ref<Button>(claim)] {
        if (ui) ui->OnLevelCompelte_ClaimBtn(button);
    });

    Button& noThanks = W::TextButton("NoThanksButton", card, UiPlace::At({0.5f, 0}, {0, 130}, {360, 90}),
                                     UiSprites::Pill(), UiSprites::Quiet, "No thanks", 44);
    OnClick(noThanks, ui, &UIManager::OnLevelCompelte_NoThanks);

    ui.levelCompletePanel = panel;
    ui.rewardsScrollerScript = scroller;
    ui.claimRewardBtn = claim;
    ui.noThanksBtn = noThanks;
    ui.rewardIcon = UiSprites::Coin();
}

}  // namespace

// Creates the whole interface and returns the manager, which belongs to the canvas root and lives
// as long as that object does. The builders for the root's children run in drawing order, so on
// the same layer a later screen is drawn over an earlier one.
UIManager& UiScene::Build(const ScreenContent& screens) {
    Canvas& canvas = WidgetFactory::MakeCanvas("UI Canvas", WidgetFactory::ScreensOrder);
    canvas.withinSafeArea = true;
    GameObject& root = canvas.gameObject();
    // Put together inactive: the manager counts its icons and measures its bar once everything is there.
    root.SetActive(false);
    auto& ui = root.AddComponent<UIManager>();
    BuildBackground(ui);
    BuildMainMenu(ui, root.transform());
    // This has to follow BuildMainMenu, which sets the mainMenuPanel that is dereferenced here.
    MetaScreens::BuildMenuParts(ui, ui.mainMenuPanel->transform(), screens.meta);
    BuildGameplayPanel(ui, root.transform(), screens);
    BuildPositions(ui, root.transform());
    BuildFillScreen(ui, root.transform(), screens);
    BuildLevelComplete(ui, root.transform(), screens);
    MetaScreens::BuildPanels(ui, root.transform(), screens.meta);
    // Activation comes last, after the final panels are added. A builder moved below this line
    // would add its widgets after the manager had already counted and measured.
    root.SetActive(true);
    return ui;
}

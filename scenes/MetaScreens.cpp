/*
 * Builds the menu's upgrade row, showcase, rate button and rate panel, then the drone, calendar
 * and key panels and the coin burst, all out of WidgetFactory pieces filled from MetaContent. The
 * builders make the widgets, add the game components that use them and hand those components
 * references to the widgets. UIManager is the shared state: its UpgradeBtnsBase and currencyText
 * have to be set before the calls here that use them, and the drone and calendar builders store
 * their components in it. The panels are built active and hidden near the end of their build.
 */
#include "scenes/MetaScreens.h"

#include <string>

#include "engagement/DailyRewards.h"
#include "engagement/DailyRewardsDay.h"
#include "engagement/RewardClaimAnimation.h"
#include "engagement/RotateAround.h"
#include "engagement/RotateAroundAlternate.h"
#include "game/ui/DroneSelection.h"
#include "game/ui/DroneSelectionButton.h"
#include "game/ui/KeyPickScreenAnimHelper.h"
#include "game/ui/RateUs.h"
#include "game/ui/SpiritAnimal.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ClipLook.h"
#include "scenes/UiSprites.h"
#include "scenes/WidgetFactory.h"

namespace {

using W = WidgetFactory;

std::string Numbered(const std::string& name, size_t i) { return name + std::to_string(i + 1); }

// A panel over the screens, on the layer above them: a shade that keeps presses from below, a card with
// its title and a close button in the card's top right corner.
struct Panel {
    GameObject& object;
    Transform& card;
    Button& close;
};

// Returns the panel still active: the caller fills the card, connects the close button, which has
// no action yet, and then hides the panel. The references point at objects in the tree under root,
// and `card` is the parent for the panel's own content.
Panel MakePanel(const std::string& name, Transform& root, glm::vec2 size, const std::string& title) {
    GameObject& panel = W::Node(name, root, UiPlace::Fill());
    W::Layer(panel);
    W::Picture("Shade", panel.transform(), UiPlace::Fill(), UiSprites::Square(), UiSprites::Shade);
    Transform& card =
        W::Picture("Card", panel.transform(), UiPlace::Centre(size), UiSprites::Panel(), UiSprites::Card).transform();
    // The title keeps clear of the close button on its right, and as far from the card's left edge.
    W::Label("Title", card, UiPlace::At({0.5f, 1}, {0, -90}, {size.x - 320, 110}), title, 72, UiSprites::Gold);
    Button& close = W::TextButton("CloseButton", card, UiPlace::At({1, 1}, {-70, -70}, {100, 100}), UiSprites::Disc(),
                                  UiSprites::Quiet, "✕", 52);
    return {panel, card, close};
}

// A clip player that swells `object` while it plays its looping "Attention" clip.
ClipPlayer& Pulse(GameObject& object, float amount) {
    auto& player = object.AddComponent<ClipPlayer>();
    // The clip and the binding below share the name "Attention"; renaming one alone would part the
    // swell from its clip. The player is returned for callers that need to hand it on, as the
    // calendar does with claimAnimator.
    player.AddClip({"Attention", 1.0f, true, {}});
    player.playOnEnable = true;
    auto& look = object.AddComponent<ClipLook>();
    look.player = player;
    look.target = object;
    look.bindings = {{"Attention", ClipLook::Motion::Pulse}};
    look.pulseAmount = amount;
    return player;
}

// Makes a new rounded sprite with the colour built in, so that a day can change its look by
// changing sprites. The calendar calls it once for each state and shares the results among its
// days.
std::shared_ptr<const Sprite> Tinted(const std::string& name, glm::vec4 color) {
    Sprite s;
    s.name = name;
    s.shape = SpriteShape::RoundedRectangle;
    s.cornerRadius = 0.18f;
    s.color = color;
    return std::make_shared<const Sprite>(std::move(s));
}

// Lays one card for each upgrade side by side over a width of 960 and describes each to the
// UpgradeManager through an UpgradeBtnInfo. The caller has checked that UpgradeBtnsBase is set; an
// empty list still gives a row with its manager and hint.
void BuildUpgradeRow(UIManager& ui, Transform& menu, const MetaContent& meta) {
    GameObject& row = *ui.UpgradeBtnsBase;
    auto& upgrades = row.AddComponent<UpgradeManager>();
    upgrades.MinScaleValue = glm::vec3(meta.pressedScale);
    upgrades.MaxScaleValue = glm::vec3(1);
    upgrades.UpgradeIcon = UiSprites::Coin();
    if (ui.currencyText) upgrades.UpgradeCoinIconPos = ui.currencyText->transform().parent();
    // The floor of one avoids a division by zero for an empty list. Three upgrades get 320 each,
    // with centres at -320, 0 and 320 and cards 296 wide, which leaves gaps of 24.
    const float width = 960.0f / static_cast<float>(std::max<size_t>(meta.upgrades.size(), 1));
    for (size_t i = 0; i < meta.upgrades.size(); ++i) {
        const MetaContent::Upgrade& u = meta.upgrades[i];
        const float x = -480 + width * (static_cast<float>(i) + 0.5f);
        Image& card = W::Picture(Numbered("Upgrade", i), row.transform(), UiPlace::Centre({width - 24, 220}, {x, 0}),
                                 UiSprites::Panel(), UiSprites::Card);
        Transform& c = card.transform();
        W::Label("Title", c, UiPlace::At({0.5f, 1}, {0, -26}, {width - 40, 44}), u.title, 36, UiSprites::White);
        UpgradeBtnInfo info;
        // An upgrade's pictures all take the same place, in the order of the file, so they overlap
        // while more than one is active.
        for (size_t p = 0; p < u.pictures.size(); ++p) {
            Image& picture = W::Picture(Numbered("Picture", p), c, UiPlace::Centre({96, 96}, {0, 26}),
                                        UiSprites::Glyph(u.pictures[p].glyph), u.pictures[p].color);
            W::Decorative(picture);
            info.AllShowingImages.push_back(picture);
        }
        Image& level =
            W::Picture("LeveledUp", c, UiPlace::At({1, 1}, {-34, -28}, {80, 44}), UiSprites::Pill(), UiSprites::Go);
        W::Decorative(level);
        W::Label("Label", level.transform(), UiPlace::Fill(), "UP!", 28, UiSprites::White);
        level.gameObject().SetActive(false);
        info.LevelText = W::Label("Level", c, UiPlace::At({0, 0.5f}, {62, 20}, {100, 46}), "Lv 1", 32, UiSprites::Gold);

        Button& cash = W::TextButton("CashButton", c, UiPlace::At({0.5f, 0}, {0, 44}, {width - 60, 72}),
                                     UiSprites::Pill(), UiSprites::Go, "", 0);
        Image& coin =
            W::Picture("Coin", cash.transform(), UiPlace::At({0, 0.5f}, {36, 0}, {48, 48}), UiSprites::Coin());
        W::Decorative(coin);
        Text& price = W::Label("Price", cash.transform(), UiPlace::Fill({64, 0, 10, 0}), "0", 40, UiSprites::White);
        Button& video = W::TextButton("VideoButton", c, UiPlace::At({0.5f, 0}, {0, 44}, {width - 60, 72}),
                                      UiSprites::Pill(), UiSprites::Boost, "▶ FREE", 36);
        // The cash and video buttons have the same place and size, so they would cover each other
        // if both were active.
        video.gameObject().SetActive(false);

        info.ShowUpgradeCoinsValue = price;
        info.LeveledUpObject = level.gameObject();
        info.CoinIconPos = c;
        info.CashBtn = cash;
        info.RewardBtn = video;
        info.UpgradeCoinValue = u.price;
        info.VideoRewardType = u.video;
        info.UpgradeBtnString = u.key;
        // Moved in once its fields are set, since `info` is a value and later changes to it would
        // not reach the manager.
        upgrades.UpgradeBtns.push_back(std::move(info));
    }
    // The tutorial's hint points at the row from above.
    GameObject& hint = W::Node("Hint", row.transform(), UiPlace::At({0.5f, 1}, {0, 60}, {520, 90}), false);
    Image& arrow = W::Picture("Arrow", hint.transform(), UiPlace::At({0.5f, 0}, {0, -10}, {70, 50}), UiSprites::Arrow(),
                              UiSprites::Gold);
    W::Decorative(arrow);
    // Half a turn makes the arrow point down at the row.
    arrow.transform().SetLocalEulerAngles({0, 0, 180});
    W::Label("Label", hint.transform(), UiPlace::Fill({0, 40, 0, 0}), "UPGRADE!", 48, UiSprites::Gold);
    Pulse(hint, 0.1f);
    upgrades.TutorialBaseObjects.push_back(hint);
    (void)menu;
}

void BuildShowcaseAndRate(Transform& menu, const MetaContent& meta, RateUs& rate) {
    // The size of a pickup on the track, at the right edge facing the drone button: clear of the road, the
    // racers and the player's marker in the menu's view.
    GameObject& holder = W::Node("Showcase", menu, UiPlace::At({1, 1}, {-130, -470}, {170, 170}));
    Image& model = W::Picture("Model", holder.transform(), UiPlace::Fill(), UiSprites::Glyph(meta.showcase.glyph),
                              meta.showcase.color);
    W::Decorative(model);
    auto& spirit = model.gameObject().AddComponent<SpiritAnimal>();
    spirit.hoverDistance = meta.hoverDistance;
    spirit.hoverDuration = meta.hoverDuration;

    Button& open = W::TextButton("RateButton", menu, UiPlace::At({0, 1}, {120, -650}, {160, 160}), UiSprites::Disc(),
                                 UiSprites::Card, "RATE", 32, UiSprites::Gold);
    // The listener holds a Ref and tests it at each press, so a press does nothing when the Ref is
    // empty. The other listeners in these builders follow the same pattern.
    open.onClick.AddListener([r = Ref<RateUs>(rate)] {
        if (r) r->ShowRateUsPanel();
    });
}

// The RateUs component sits on the parent of the panel, not on the panel, so hiding the panel
// leaves the component's own object active. Both buttons go through the component, which gets the
// panel as rateUsPanel.
void BuildRateUs(Transform& root, RateUs& rate) {
    Panel p = MakePanel("Panel", rate.transform(), {820, 700}, "ENJOYING THE RACE?");
    W::Label("Stars", p.card, UiPlace::Centre({700, 140}, {0, 60}), "★★★★★", 110, UiSprites::Gold);
    Button& go = W::TextButton("RateButton", p.card, UiPlace::At({0.5f, 0}, {0, 130}, {480, 140}), UiSprites::Pill(),
                               UiSprites::Go, "RATE US", 60);
    const Ref<RateUs> r(rate);
    go.onClick.AddListener([r] {
        if (r) r->OnClickRateUsBtn();
    });
    p.close.onClick.AddListener([r] {
        if (r) r->HideRateUsPanel();
    });
    p.object.SetActive(false);
    rate.rateUsPanel = p.object;
    (void)root;
}

void BuildDronePanel(UIManager& ui, Transform& root, const MetaContent& meta) {
    Panel p = MakePanel("DronePanel", root, {900, 300 + 230 * static_cast<float>(meta.drones.size())}, "DRONES");
    auto& selection = p.object.AddComponent<DroneSelection>();
    // Rows are 230 apart and 200 tall, and the block is centred 40 below the card's middle to
    // leave room for the title. Three drones give a card 990 high and rows at 190, -40 and -270;
    // one drone gives a row at -40.
    const float top = 115.0f * static_cast<float>(meta.drones.size()) - 115 - 40;
    for (size_t i = 0; i < meta.drones.size(); ++i) {
        const MetaContent::Drone& d = meta.drones[i];
        GameObject& row =
            W::Node(Numbered("Drone", i), p.card, UiPlace::Centre({800, 200}, {0, top - 230 * static_cast<float>(i)}));
        Image& back = W::Picture("Back", row.transform(), UiPlace::Fill(), UiSprites::Panel(), UiSprites::BarBack);
        W::Decorative(back);
        Image& disc = W::Picture("Picture", row.transform(), UiPlace::At({0, 0.5f}, {100, 0}, {150, 150}),
                                 UiSprites::Disc(), d.color);
        W::Decorative(disc);
        Image& glyph = W::Picture("Glyph", disc.transform(), UiPlace::Fill({22, 22, 22, 22}), UiSprites::Glyph("✇"),
                                  UiSprites::White);
        W::Decorative(glyph);
        auto& rotor = glyph.gameObject().AddComponent<Brenlow::ToolKit::RotateAround>();
        rotor.axis = Brenlow::ToolKit::Axis::z;
        rotor.speed = -120;
        Text& title = W::Label("Title", row.transform(), UiPlace::At({0, 0.5f}, {330, 0}, {260, 80}), "DRONE", 50,
                               UiSprites::White);
        // The select button, the state text and the unlock button share this place. The text is a
        // sibling of the select button and not its label, so it can show while that button is
        // hidden.
        const UiPlace action = UiPlace::At({1, 0.5f}, {-160, 0}, {280, 110});
        Button& select =
            W::TextButton("SelectButton", row.transform(), action, UiSprites::Pill(), UiSprites::Go, "", 0);
        Text& state = W::Label("State", row.transform(), action, "SELECT", 44, UiSprites::Gold);
        Button& unlock = W::TextButton("UnlockButton", row.transform(), action, UiSprites::Pill(), UiSprites::Boost,
                                       d.free ? "FREE" : "UNLOCK ▶", 40);
        auto& button = row.AddComponent<DroneSelectionButton>();
        auto& moment = row.AddComponent<ClipPlayer>();
        moment.AddClip({"Unlocked", 0.6f, false, {}});
        auto& pulse = row.AddComponent<ClipLook>();
        pulse.player = moment;
        pulse.target = row;
        pulse.bindings = {{"Unlocked", ClipLook::Motion::Pulse}};
        pulse.pulseAmount = 0.12f;
        button.unlockPulse = moment;
        // The index equals the button's position in droneSelectionButtons, because rows are made
        // and added in the same order; keep the two in step.
        button.index = static_cast<int>(i);
        button.unlockForFree = d.free;
        button.selectBtn = select;
        button.unlockWithAdBtn = unlock;
        button.selectionText = state;
        button.titleText = title;
        selection.droneSelectionButtons.push_back(button);
    }
    p.close.onClick.AddListener([s = Ref<DroneSelection>(selection)] {
        if (s) s->OnClickCloseDroneSelectionBtn();
    });
    p.object.SetActive(false);
    ui.droneSelection = selection;
}

// Builds the seven-day panel and gives each day its widgets, its sprites and its reward. With no
// days it returns at once, and the three calendar fields of UIManager stay as they were. The
// positions below are worked out for exactly seven days, the number MetaContent::Parse insists on.
void BuildCalendar(UIManager& ui, Transform& root, const MetaContent& meta) {
    if (meta.days.empty()) return;
    Panel p = MakePanel("DailyRewards", root, {980, 1300}, "DAILY REWARDS");
    auto& calendar = p.object.AddComponent<DailyRewards>();
    const auto claimSprite = Tinted("DayDue", {1.0f, 0.6f, 0.16f, 1});
    const auto lockedSprite = Tinted("DayLocked", {0.36f, 0.4f, 0.52f, 1});
    const auto claimedSprite = Tinted("DayClaimed", UiSprites::Go);
    for (size_t i = 0; i < meta.days.size(); ++i) {
        // Four days on the first row, three below, the seventh twice as wide.
        const bool last = i + 1 == meta.days.size();
        const int rowIndex = i < 4 ? 0 : 1;
        constexpr float cell = 215;
        // The first row puts its centres at -345, -115, 115 and 345. The second starts under the
        // first two of these and sets the seventh day at 230.
        const float x = rowIndex == 0 ? (static_cast<float>(i) - 1.5f) * 230
                        : i == 4      ? -345.0f
                        : i == 5      ? -115.0f
                                      : 230.0f;
        // Two cells and the gap of 15 between them: 445 wide around 230 reaches from 7.5 to 452.5,
        // the same right edge as the fourth day, which is 215 wide around 345.
        const glm::vec2 size{last ? cell * 2 + 15 : cell, 300};
        Image& base = W::Picture(Numbered("Day", i), p.card, UiPlace::Centre(size, {x, 240 - 330.0f * rowIndex}),
                                 lockedSprite, UiSprites::White);
        Button& button = base.gameObject().AddComponent<Button>();
        button.targetGraphic = base;
        Transform& b = base.transform();
        Text& title = W::Label("Title", b, UiPlace::At({0.5f, 1}, {0, -36}, {size.x - 20, 50}), "", 38, UiSprites::Ink);
        if (last) {
            // The week's big reward: a star that rocks gently behind its coin.
            Image& star =
                W::Picture("Star", b, UiPlace::Centre({170, 170}, {0, 10}), UiSprites::Star(), {1, 0.95f, 0.7f, 0.9f});
            W::Decorative(star);
            auto& rock = star.gameObject().AddComponent<RotateAroundAlternate>();
            // The component holds each setting twice, with and without the underscore, and both
            // get the same value. The star starts at 12 degrees, half of the 24, so change these
            // together.
            rock.time = rock._time = 0.8f;
            rock.rotation = rock._rotation = 24;
            rock.easetype = rock._easetype = Ease::InOutSine;
            star.transform().SetLocalEulerAngles({0, 0, 12});
        }
        Image& coin = W::Picture("Coin", b, UiPlace::Centre({90, 90}, {0, 10}), UiSprites::Coin());
        W::Decorative(coin);
        Text& value = W::Label("Value", b, UiPlace::At({0.5f, 0}, {0, 50}, {size.x - 20, 60}), "0", 46, UiSprites::Ink);
        // The timer and the value take the same place, so the timer starts empty; the two would
        // overlap if both held text.
        Text& timer =
            W::Label("Timer", b, UiPlace::At({0.5f, 0}, {0, 50}, {size.x - 36, 60}), "", 30, UiSprites::White);
        auto& day = base.gameObject().AddComponent<DailyRewardsDay>();
        day.title = meta.days[i].title;
        day.value = meta.days[i].value;
        day.icon = UiSprites::Coin();
        day.m_value = value;
        day.m_title = title;
        day.m_timer = timer;
        day.m_base = base;
        day.m_button = button;
        day.claim = claimSprite;
        day.locked = lockedSprite;
        day.claimed = claimedSprite;
        // The player from Pulse is set to loop from the moment the day is enabled, so the day gets
        // hold of it here as claimAnimator.
        day.claimAnimator = Pulse(base.gameObject(), 0.06f);
        day.animatorObject = base.gameObject();
        calendar.days.push_back(day);
    }
    Button& twice = W::TextButton("DoubleButton", p.card, UiPlace::At({0.5f, 0}, {0, 260}, {600, 150}),
                                  UiSprites::Pill(), UiSprites::Boost, "CLAIM ×2 ▶", 60);
    const Ref<DailyRewards> c(calendar);
    twice.onClick.AddListener([c] {
        if (c) c->WatchRewardedVideoAdBtn();
    });
    W::Label("Hint", p.card, UiPlace::At({0.5f, 0}, {0, 120}, {800, 60}), "Tap today's reward to claim it", 36,
             UiSprites::Quiet);
    // Closing goes through OnClickNoThanksBtn and not a plain SetActive, so the calendar takes
    // part in the dismissal; it gets the panel as an argument.
    p.close.onClick.AddListener([c, panel = Ref<GameObject>(p.object)] {
        if (c) c->OnClickNoThanksBtn(panel);
    });
    calendar.rewardedVideoAdBtn = twice;
    p.object.SetActive(false);
    ui.dailyRewardsScript = calendar;
    ui.dailyRewards = calendar;
    ui.dailyRewardsPanal = p.object;
}

// Makes a row of slots with a hidden key over each one, and KeyObjects lists the keys from left to
// right. The close button hides the panel directly, without going through the component.
void BuildKeyScreen(Transform& root, const MetaContent& meta) {
    Panel p = MakePanel("KeyScreen", root, {860, 640}, "KEYS");
    auto& keys = p.object.AddComponent<KeyPickScreenAnimHelper>();
    const float step = 200;
    for (int i = 0; i < meta.keys; ++i) {
        // Centres the row for odd and even counts alike: three keys stand at -200, 0 and 200, two
        // at -100 and 100.
        const float x = (static_cast<float>(i) - static_cast<float>(meta.keys - 1) / 2) * step;
        Image& slot = W::Picture(Numbered("Slot", static_cast<size_t>(i)), p.card,
                                 UiPlace::Centre({160, 160}, {x, -20}), UiSprites::Disc(), UiSprites::BarBack);
        W::Decorative(slot);
        Image& key = W::Picture(Numbered("Key", static_cast<size_t>(i)), p.card, UiPlace::Centre({130, 130}, {x, -20}),
                                UiSprites::Glyph("♦"), UiSprites::Gold);
        W::Decorative(key);
        key.gameObject().SetActive(false);
        keys.KeyObjects.push_back(key.gameObject());
    }
    const Ref<GameObject> panel(p.object);
    p.close.onClick.AddListener([panel] {
        if (panel) panel->SetActive(false);
    });
    p.object.SetActive(false);
}

// Builds a layer with two parts for one RewardClaimAnimation: a pool of hidden coins under the
// burst node, and an earnings counter that the MoveIn and MoveOut clips show and hide. The pool is
// made in full here, with the size that the loader checked against the number of upgrades.
void BuildCoinBurst(UIManager& ui, Transform& root, const MetaContent& meta) {
    GameObject& holder = W::Node("CoinBurst", root, UiPlace::Fill());
    W::Layer(holder, W::CoinsOrder);
    auto& anim = holder.AddComponent<RewardClaimAnimation>();
    GameObject& burst = W::Node("Burst", holder.transform(), UiPlace::At({0, 0}, {0, 0}, {10, 10}));
    anim.burst = burst.transform();
    anim.burstRadius = meta.coinRadius;
    for (int i = 0; i < meta.coinPoolSize; ++i) {
        Image& coin = W::Picture(Numbered("Coin", static_cast<size_t>(i)), burst.transform(), UiPlace::Centre({70, 70}),
                                 UiSprites::Coin());
        W::Decorative(coin);
        coin.gameObject().SetActive(false);
        anim.burstIcons.push_back(coin);
    }
    GameObject& earnings = W::Node("Earnings", holder.transform(), UiPlace::At({1, 1}, {-260, -250}, {420, 110}));
    auto& clips = earnings.AddComponent<ClipPlayer>();
    clips.AddClip({"MoveIn", 0.3f, false, {}});
    clips.AddClip({"MoveOut", 0.3f, false, {}});
    Image& body = W::Picture("Body", earnings.transform(), UiPlace::Fill(), UiSprites::Pill(), UiSprites::BarBack);
    W::Decorative(body);
    Image& icon = W::Picture("Icon", body.transform(), UiPlace::At({0, 0.5f}, {64, 0}, {84, 84}), UiSprites::Coin());
    W::Decorative(icon);
    Text& value = W::Label("Value", body.transform(), UiPlace::Fill({120, 0, 30, 0}), "0", 64, UiSprites::Gold);
    // Just the body is hidden. The ClipPlayer and the ClipLook sit on its parent, which is left
    // active, so MoveIn can still play and show the body again.
    body.gameObject().SetActive(false);
    auto& look = earnings.AddComponent<ClipLook>();
    look.player = clips;
    look.target = body.gameObject();
    look.bindings = {{"MoveIn", ClipLook::Motion::Show}, {"MoveOut", ClipLook::Motion::Hide}};
    anim.earningBaseAnimation = clips;
    anim.valueText = value;
    anim.rewardIcon = icon;
    // The same parent that the upgrade row uses for UpgradeCoinIconPos; when there is no currency
    // text, target keeps its default.
    if (ui.currencyText) anim.target = RectTransform::Of(ui.currencyText->transform().parent()->gameObject());
}

}  // namespace

// The RateUs component is made before the menu's rate button because that button's listener
// captures it. Its node hangs under the menu's parent, so the menu must have one, and hiding the
// menu alone does not hide the rate panel. Without UpgradeBtnsBase the upgrade row is skipped and
// the rest is still built.
void MetaScreens::BuildMenuParts(UIManager& ui, Transform& menu, const MetaContent& meta) {
    if (ui.UpgradeBtnsBase) BuildUpgradeRow(ui, menu, meta);
    GameObject& rate = W::Node("RateUs", *menu.parent(), UiPlace::Fill());
    auto& rateUs = rate.AddComponent<RateUs>();
    BuildShowcaseAndRate(menu, meta, rateUs);
    BuildRateUs(rate.transform(), rateUs);
}

void MetaScreens::BuildPanels(UIManager& ui, Transform& root, const MetaContent& meta) {
    BuildDronePanel(ui, root, meta);
    BuildCalendar(ui, root, meta);
    BuildKeyScreen(root, meta);
    // On a layer of their own, so the coins fly in front of every screen and panel.
    BuildCoinBurst(ui, root, meta);
}

/*
 * Builds the object trees that the UI tests act on, then lets the engine run them. BuildUiScreens
 * wires a whole level of menu and race panels, and the fixture adds the player data, game flow,
 * race controller and coin burst. Objects that need their references at wake-up are built under an
 * inactive host, wired, and activated last. Data, Flow and Race also step the engine once, which
 * gives a frame to whatever was made earlier, so the order in which a test calls them matters.
 */
#pragma once
// A level's worth of managers for the screens: an in-memory store, the player data, the game-flow
// manager with stand-in gameplay and menu scenes that count their builds, and the race controller with a
// bare runner. Each is made only when a test asks for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engagement/DailyRewards.h"
#include "engagement/RewardClaimAnimation.h"
#include "game/flow/GameDataHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/Scenes.h"
#include "game/race/Runner.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/DroneSelection.h"
#include "game/ui/RewardsScrollerScript.h"
#include "game/ui/UIManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/TodaysRewardTaken.h"
#include "tests/game/LaunchScope.h"
#include "tests/game/race/RaceSimulatorRig.h"

// Plain pointers into objects that live in the engine; nothing here owns them. The icons are the
// same ones the manager holds, in the same order, so index 0 is the player and 1 and 2 are the
// rivals.
struct Screens {
    UIManager* ui = nullptr;
    std::vector<RectTransform*> icons;
    RewardsScrollerScript* scroller = nullptr;
};

// The names are the contract: the tests compare the current clip with these strings, so a clip
// renamed in the game code has to be renamed in the lists passed here too.
inline ClipPlayer& ScreenClips(GameObject& object, std::initializer_list<const char*> names) {
    auto& player = object.AddComponent<ClipPlayer>();
    for (const char* name : names) player.AddClip({name, 0.3f});
    return player;
}

// The screens of one level, built the way the menu scene wires them: every reference set before the
// manager wakes up. Today's daily reward is taken in the current store, so the calendar stays closed.
inline Screens BuildUiScreens() {
    Screens s;
    Transform& root = GameObject::Create("Canvas").AddComponent<Canvas>().transform();
    GameObject& host = GameObject::Create("UIManager", &root);
    // Keeps the manager asleep while its references are filled in. Activating the host at the end
    // of the function is what wakes it, so new wiring belongs before that line.
    host.SetActive(false);
    UIManager& ui = host.AddComponent<UIManager>();
    s.ui = &ui;
    // The explicit reference return type matters: with a deduced type the lambda would return the
    // GameObject by value instead of the one placed under the canvas.
    auto object = [&root](const char* name, bool active) -> GameObject& {
        GameObject& o = GameObject::Create(name, &root);
        o.SetActive(active);
        return o;
    };
    auto text = [&](const char* name) { return Ref<Text>(object(name, true).AddComponent<Text>()); };
    ui.currencyText = text("Cash");
    ui.levelText = {text("LevelA"), text("LevelB")};
    ui.currentLevelText = text("Current");
    ui.nextLevelText = text("Next");
    // Starting states are chosen to make the checks mean something: panels a test expects to open
    // begin hidden, and those it expects to close begin shown, so a call that did nothing would
    // fail.
    ui.gameplayPanel = object("Gameplay", false);
    ui.mainMenuPanel = object("MainMenu", true);
    ui.BgCanvas = object("Background", true);
    ui.RestartBtn = object("Restart", true);
    ui.FillPanal = object("FillScreen", false);
    ui.UpgradeBtnsBase = object("Upgrades", false);
    ui.dailyRewardsPanal = object("Daily", false);
    ui.droneSelectionBtn = object("DroneButton", false);
    ui.droneClaimPopup = object("DronePopup", false);
    ui.tryBoostIcon = object("TryBoost", false);
    ui.speedBoostAdIcon = object("AdBoost", false);
    for (const char* name : {"First", "Second", "Third"}) ui.positionTexts.push_back(object(name, false));

    auto& bar = RectTransform::Of(object("ProgressBar", true));
    // This width makes the manager's measured bar length come out at 500, which gives the tests
    // round numbers: half of the track puts an icon at x = 250.
    bar.SetSize({563.2642f, 40});
    ui.ProgressBar = bar;
    for (const char* name : {"PlayerIcon", "AiIcon1", "AiIcon2"}) {
        auto& icon = RectTransform::Of(GameObject::Create(name, &bar.transform()));
        // The height is not zero, so a test can tell that gliding changes x and leaves y alone.
        icon.SetAnchoredPosition({0, 12});
        ui.playerIcons.push_back(icon);
        s.icons.push_back(&icon);
    }
    ui.speedBoostBtn =
        ScreenClips(object("BoostButton", true), {"ShowSpeedBoostBtn", "HideSpeedBoostBtn", "FocusAnimation"});
    ui.speedBoostBar = ScreenClips(object("BoostBar", true), {"ShowSpeedBoost", "HideSpeedBoost"});
    ui.speedBoostFillImage = object("BoostFill", true).AddComponent<Image>();

    GameObject& complete = object("LevelComplete", false);
    ui.levelCompletePanel = complete;
    // The scroller sits on a hidden panel. Tests set the race earnings, open the panel and step
    // one frame before they read the scroller's total.
    s.scroller = &complete.AddComponent<RewardsScrollerScript>();
    s.scroller->ScrollerAnimator = ScreenClips(GameObject::Create("Needle", &complete.transform()), {"Needle"});
    ui.rewardsScrollerScript = *s.scroller;
    s.scroller->MultiValueText = GameObject::Create("Amount", &complete.transform()).AddComponent<Text>();
    s.scroller->WinScreenAmmount = GameObject::Create("Earnings", &complete.transform()).AddComponent<Text>();
    s.scroller->audioSource = complete.AddComponent<AudioSource>();
    ui.claimRewardBtn = GameObject::Create("Claim", &complete.transform()).AddComponent<Button>();
    ui.noThanksBtn = GameObject::Create("NoThanks", &complete.transform()).AddComponent<Button>();

    // The calendar, with today's reward taken, so it does not open by itself.
    TakeTodaysDailyReward(PreferenceStore::current());
    GameObject& calendar = object("Calendar", true);
    auto& daily = calendar.AddComponent<DailyRewards>();
    daily.rewardedVideoAdBtn = GameObject::Create("Twice", &calendar.transform()).AddComponent<Button>();
    // Both references point at the one calendar component, so the two fields cannot disagree in
    // these tests.
    ui.dailyRewardsScript = daily;
    ui.dailyRewards = daily;
    ui.droneSelection = object("DronePanel", false).AddComponent<DroneSelection>();
    // From here the manager is live and has counted its icons and measured the bar; a reference
    // added after this line comes too late for that.
    host.SetActive(true);
    return s;
}

class ScreensFixture : public ::testing::Test, protected LaunchScope {
protected:
    // The player data as after `displayLevel` − 1 finished races, with `cash` in hand.
    GameDataHandler& Data(int displayLevel, int cash = 1000, int level = 3) {
        auto& data = GameObject::Create("GameData").AddComponent<GameDataHandler>();
        // Has to be set before the step below, because that step is what writes the starting cash
        // to the store. The two level setters come after it for the opposite reason: the step
        // would store level 1 over them.
        data.StartingCash = cash;
        engine.Step(kFrame);  // first launch: the starting cash and level 1 are stored
        data.SetCurrentLevel(level);
        data.SetDisplayLevelNumber(displayLevel);
        return data;
    }

    // The registered scenes create no objects, they just count. Creating the manager builds
    // neither, so a count of 1 later in a test means one level change.
    GameManager& Flow() {
        engine.RegisterScene(static_cast<int>(Scenes::Gameplay), "Gameplay", [this] { ++gameplayBuilds; });
        engine.RegisterScene(static_cast<int>(Scenes::UI), "UI", [this] { ++uiBuilds; });
        auto& game = GameObject::Create("Game").AddComponent<GameManager>();
        engine.Step(kFrame);
        return game;
    }

    RunnerControllerManager& Race() {
        rig::RacerBody body = rig::MakeRacerBody("Race", glm::vec3(0), false);
        // The body is switched off while the controller, level manager and remaining parts are
        // attached, then switched on, so the controller wakes with its runner and levels in place.
        // The closing step gives it its first frame before a test touches it.
        body.root->SetActive(false);
        auto& race = body.root->AddComponent<RunnerControllerManager>();
        race.runner = *body.runner;
        race.levelManager = GameObject::Create("Levels").AddComponent<LevelManager>();
        rig::AddControllerParts(race);
        body.root->SetActive(true);
        engine.Step(kFrame);
        return race;
    }

    Screens BuildScreens() { return BuildUiScreens(); }

    // The coin burst with a pool of coins, wired the way the UI scene wires it.
    RewardClaimAnimation& Coins(int poolSize) {
        Transform& root = GameObject::Create("Canvas").AddComponent<Canvas>().transform();
        GameObject& host = GameObject::Create("CoinBurst", &root);
        host.SetActive(false);
        auto& anim = host.AddComponent<RewardClaimAnimation>();
        // A fixed seed makes the coins scatter the same way on each run.
        anim.random = Random(7);
        anim.burstRadius = 100;
        anim.burst = GameObject::Create("Burst", &host.transform()).transform();
        for (int i = 0; i < poolSize; ++i) {
            GameObject& coin = GameObject::Create("Coin" + std::to_string(i + 1), &anim.burst->transform());
            // Coins wait hidden in the pool, so an active coin means the burst has picked it.
            // Their order in burstIcons matters too: the upgrade test checks which indices fly.
            coin.SetActive(false);
            anim.burstIcons.push_back(coin.AddComponent<Image>());
        }
        GameObject& target = GameObject::Create("Target", &root);
        target.transform().SetPosition({900, 1800, 0});
        anim.target = RectTransform::Of(target);
        GameObject& panel = GameObject::Create("Earnings", &root);
        anim.earningBaseAnimation = Clips(panel, {"MoveIn", "MoveOut"});
        anim.valueText = GameObject::Create("Value", &panel.transform()).AddComponent<Text>();
        anim.rewardIcon = GameObject::Create("Icon", &panel.transform()).AddComponent<Image>();
        anim.BurstSound = host.AddComponent<AudioSource>();
        anim.PickSound = host.AddComponent<AudioSource>();
        // Wakes the burst once the pool, target, labels and sounds are set.
        host.SetActive(true);
        return anim;
    }

    static ClipPlayer& Clips(GameObject& object, std::initializer_list<const char*> names) {
        return ScreenClips(object, names);
    }

    // A member is made after the LaunchScope base and destroyed before it, so the base is still
    // there while the engine tears its objects down.
    Engine engine;
    int gameplayBuilds = 0;
    int uiBuilds = 0;
};

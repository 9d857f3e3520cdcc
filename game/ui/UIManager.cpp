/*
 * Switches the panels of a level from menu to race to result, and runs the speed boost, progress
 * bar and reward buttons beside them. OnPlayBtnClick opens the gameplay panel and starts the
 * runner; during the race PlayerProgress only records positions, and Update eases the icons
 * towards them. RaceFinished opens FillPanal after a pause, and FillerScreen opens the
 * level-complete panel when it closes. From there a claim or a refusal ends in GameManager's
 * CheckNextInQue. Most calls to other managers check that the instance exists, so the panels still
 * switch without them.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cstdint>

#include "engagement/DailyRewards.h"
#include "engagement/RewardClaimAnimation.h"
#include "essentials/AudioManager.h"
#include "game/flow/GameDataHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/DroneSelection.h"
#include "game/ui/RewardsScrollerScript.h"
#include "mediation/ads/CustomAdsScript.h"
#include "platform/engine/Queries.h"
#include "platform/engine/Time.h"
#include "platform/store/PreferenceStore.h"

Ref<UIManager> UIManager::Instance;
// Static, so it outlives this object: the UIManager of a later scene load sees that the panel has
// already been opened.
bool UIManager::IsDailyRewardShowed = false;

namespace {
// The main menu panel is visible now.
const Queries::ConditionRegistration conditions{
    {"menu-shown", [] { return UIManager::Instance && UIManager::Instance->mainMenuPanel->activeInHierarchy(); }}};
}  // namespace

namespace {

void SetActive(const Ref<GameObject>& object, bool active) { object->SetActive(active); }

void SetText(const Ref<Text>& label, std::string text) { label->text = std::move(text); }

// Without a GameDataHandler the level counts as 1, which keeps the drone button and the speed
// boost button hidden.
int DisplayLevel() { return GameDataHandler::instance ? GameDataHandler::instance->DisplayLevelNumber() : 1; }

}  // namespace

UIManager::UIManager() {
    // Invoke refers to FocusBoosterBtn, DelayedWinScreen and DelayedNextScene by these strings, so
    // an entry and its Invoke call must be renamed together.
    Operation("FocusBoosterBtn", [this] { FocusBoosterBtn(); });
    Operation("DelayedWinScreen", [this] { DelayedWinScreen(); });
    Operation("DelayedNextScene", [this] { DelayedNextScene(); });
    Operation("OnPlayBtnClick", [this] { OnPlayBtnClick(); });
    Operation("OnResetBtnClick", [this] { OnResetBtnClick(); });
    Operation("OnLevelCompelte_NoThanks", [this] { OnLevelCompelte_NoThanks(); });
    Operation("OnClickSpeedBoostBtn", [this] { OnClickSpeedBoostBtn(); });
    Operation("OnClickOpenDroneSlectionPanel", [this] { OnClickOpenDroneSlectionPanel(); });
    Operation("OnClickClaimDrone", [this] { OnClickClaimDrone(); });
    Operation("OpenLevelCompletePanel", [this] { OpenLevelCompletePanel(); });
    Operation("DailyRewards_GiveReward", [this] { DailyRewards_GiveReward(); });
}

bool UIManager::FreeBoostUsed() { return PreferenceStore::current().GetInt(FreeBoostUsedKey, 0) != 0; }

void UIManager::SetFreeBoostUsed(bool value) { PreferenceStore::current().SetInt(FreeBoostUsedKey, value ? 1 : 0); }

void UIManager::Awake() {
    // The first manager keeps the slot; a later one does not replace it while it is still there.
    if (!Instance) Instance = this;
    totalPlayers = static_cast<int>(playerIcons.size());
    playerPositions.assign(static_cast<size_t>(totalPlayers), 0.0f);
    // The icons travel the bar without its ends: a bar 600 wide with ends of 40 leaves 560. The
    // width is read once here, so a later resize does not change the travel.
    progressBarLength = ProgressBar->rect().width - ProgressBarEndsWidth;
}

void UIManager::Start() {
    CheckDailyReward(dailyRewardsScript->IsRewardClaimable());
    SetCashTextValues();
    PlayMusic(BgMusicType::Menu);
    if (LoadingScreen::Instance) LoadingScreen::Instance->LoadScreenObject->SetActive(false);
}

void UIManager::Update() { UpdateProgressBar(); }

void UIManager::CheckDailyReward(bool IsRewardClaimable) {
    // The flag is set only when the panel really opens, so a check made before the reward is
    // claimable does not use up the showing.
    if (!IsRewardClaimable || IsDailyRewardShowed) return;
    IsDailyRewardShowed = true;
    SetActive(dailyRewardsPanal, true);
}

void UIManager::SetupLevelUI(int levelNumber, float pathLengthX) {
    CheckShowPopup();
    ShowDroneClaimBtn();
    SetPathLength(pathLengthX);
    SetLevelNumber(levelNumber);
}

void UIManager::SetPathLength(float value) { pathLength = value; }

void UIManager::SetLevelNumber(int level) {
    for (auto& label : levelText) SetText(label, "关卡 " + std::to_string(level));
    SetText(currentLevelText, std::to_string(level));
    // Widened before the addition, so that the largest int does not overflow.
    SetText(nextLevelText, std::to_string(int64_t{level} + 1));
}

void UIManager::CheckShowPopup() {
    // The popup belongs to level 5 alone, while the drone button below stays from level 5 onwards.
    if (DisplayLevel() == 5) SetActive(droneClaimPopup, true);
}

void UIManager::ShowDroneClaimBtn() { SetActive(droneSelectionBtn, DisplayLevel() > 4); }

void UIManager::ShowUpgradesBase(bool ActiveValue) { SetActive(UpgradeBtnsBase, ActiveValue); }

void UIManager::SetCashTextValues() {
    if (GameDataHandler::instance) SetText(currencyText, GameDataHandler::instance->GetFormattedCurrencyAmount());
}

void UIManager::PlayerProgress(int id, float zPos) {
    // The id is the index into playerPositions and playerIcons; an id outside them is ignored.
    if (id < 0 || id >= totalPlayers || static_cast<size_t>(id) >= playerPositions.size()) return;
    // A racer past the finish keeps its last place on the bar.
    if (zPos > pathLength) return;
    playerPositions[static_cast<size_t>(id)] = zPos;
}

void UIManager::UpdateProgressBar() {
    // Without a track length there is no place on the bar to go to.
    if (pathLength <= 0) return;
    // The share of the remaining distance covered this frame. The clamp stops a long frame from
    // overshooting: speed 5 and 0.3 seconds give 1.5, which becomes 1 and lands on the target.
    const float t = std::clamp(updateProgressSpeed * Time::deltaTime(), 0.0f, 1.0f);
    // The smallest of the three counts keeps the index valid in both lists. A negative
    // totalPlayers is raised to 0 first, because the cast would turn it into a huge number.
    const size_t count =
        std::min({static_cast<size_t>(std::max(totalPlayers, 0)), playerIcons.size(), playerPositions.size()});
    for (size_t i = 0; i < count; ++i) {
        RectTransform& icon = *playerIcons[i];
        // At 50 on a path of 200 the target is a quarter of the bar, 140 of 560. With t at 0.1, an
        // icon at 100 then moves to 104.
        const float target = playerPositions[i] / pathLength * progressBarLength;
        glm::vec2 position = icon.anchoredPosition();
        position.x += t * (target - position.x);
        icon.SetAnchoredPosition(position);
    }
}

void UIManager::OpenGameplayPanel() { SetActive(gameplayPanel, true); }
void UIManager::CloseGameplayPanel() { SetActive(gameplayPanel, false); }
void UIManager::OpenMainMenuPanel() { SetActive(mainMenuPanel, true); }
void UIManager::CloseMainMenuPanel() { SetActive(mainMenuPanel, false); }
void UIManager::OpenLevelCompletePanel() { SetActive(levelCompletePanel, true); }
void UIManager::CloseLevelCompletePanel() { SetActive(levelCompletePanel, false); }

void UIManager::OnPlayBtnClick() {
    SetActive(BgCanvas, false);
    CloseMainMenuPanel();
    OpenGameplayPanel();
    PlayMusic(BgMusicType::Gameplay);
    // Without a race manager the panels and music have already changed, but no level start is
    // reported.
    if (!RunnerControllerManager::Instance) return;
    RunnerControllerManager::Instance->StartRunner();
    if (CustomAdsScript::Instance && GameDataHandler::instance)
        CustomAdsScript::Instance->SendLevel_Start(GameDataHandler::instance->GetCurrentLevel(), "normal");
}

void UIManager::OnResetBtnClick() {
    if (RunnerControllerManager::Instance) RunnerControllerManager::Instance->StopPlayer();
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->SendLevel_EndLeave("normal");
    // Reloads the level being played; the level counter does not move.
    if (GameManager::instance) GameManager::instance->LoadNextScene_Mission(false);
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->ShowIntersitial(InterstitialType::Mediation, true, true);
}

// Called again when a boost runs out, so the icon is chosen afresh each time: the free try until
// it has been used, the ad icon afterwards.
void UIManager::ShowSpeedBoostBtn() {
    const bool freeUsed = FreeBoostUsed();
    SetActive(tryBoostIcon, !freeUsed);
    SetActive(speedBoostAdIcon, freeUsed);
    if (DisplayLevel() < 2) {
        PlayClip(speedBoostBtn, "HideSpeedBoostBtn");
        return;
    }
    PlayClip(speedBoostBtn, "ShowSpeedBoostBtn");
    // The focus clip waits half a second so that it does not replace the show clip at once.
    Invoke("FocusBoosterBtn", 0.5f);
}

void UIManager::FocusBoosterBtn() { PlayClip(speedBoostBtn, "FocusAnimation"); }

void UIManager::OnClickSpeedBoostBtn() {
    if (!FreeBoostUsed()) {
        SpeedBoost_Progress();
        return;
    }
    // Here the boost starts only from the reward callback; the click alone changes nothing.
    if (CustomAdsScript::Instance)
        CustomAdsScript::Instance->ShowRewardedVideo("SpeedBoost", {*this, [this] { SpeedBoost_Progress(); }});
}

void UIManager::SpeedBoost_Progress() {
    // Both paths pass through here. After the free boost this stored flag makes the next click ask
    // for a video; after a video it merely repeats the value.
    SetFreeBoostUsed(true);
    PlayClip(speedBoostBtn, "HideSpeedBoostBtn");
    PlayClip(speedBoostBar, "ShowSpeedBoost");
    if (RunnerControllerManager::Instance) RunnerControllerManager::Instance->AddSpeedBoost();
}

void UIManager::UpdateSpeedBoostFill(float value) {
    // The value is the part of the boost already used, so 0.25 leaves the bar three quarters full.
    // At 1 the bar hides and the button is offered again.
    speedBoostFillImage->SetFillAmount(1 - value);
    if (value >= 1) {
        PlayClip(speedBoostBar, "HideSpeedBoost");
        ShowSpeedBoostBtn();
    }
}

void UIManager::DisableLevelProgress() {
    CloseGameplayPanel();
    SetActive(RestartBtn, false);
    ProgressBar->gameObject().SetActive(false);
}

void UIManager::RaceFinished(int position) {
    SetPositionText(position);
    CloseGameplayPanel();
    if (AudioManager::Instance) AudioManager::Instance->StopBgMusic();
    // The 1.5 seconds leave the position banner on its own before FillPanal opens.
    Invoke("DelayedWinScreen", 1.5f);
    if (GameManager::instance) GameManager::instance->IsInRunnerMode = false;
    // Every finish is reported as a win; the position only picks the banner.
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->SendLevel_EndWin("normal");
}

void UIManager::SetPositionText(int position) {
    // Positions count from 1, so position 2 shows entry 1 and hides the others. A position outside
    // the list hides them all.
    for (size_t i = 0; i < positionTexts.size(); ++i) SetActive(positionTexts[i], static_cast<int>(i) == position - 1);
}

void UIManager::DelayedWinScreen() { SetActive(FillPanal, true); }

void UIManager::OnLevelCompelte_ClaimBtn(Ref<Button> ClaimBtnUsed) {
    // The needle stops before the video is requested, so that NewTotalValue is still the amount
    // under the needle at the click when the reward is paid.
    rewardsScrollerScript->OnBtnGiveRewardShow(ClaimBtnUsed);
    if (CustomAdsScript::Instance)
        CustomAdsScript::Instance->ShowRewardedVideo("OnTarnwick_2x",
                                                     {*this, [this] { OnLevelCompelte_ClaimBtn_Process(); }});
}

void UIManager::OnLevelCompelte_ClaimBtn_Process() {
    // Both buttons go off because the panel stays open for another 2.5 seconds, and a click in
    // that time would start a second way out.
    claimRewardBtn->SetInteractable(false);
    noThanksBtn->SetInteractable(false);
    const int newTotal = rewardsScrollerScript->NewTotalValue;
    // Before the needle has entered a zone there is no multiplied amount yet; replacing the credited
    // earnings with it would take them away, so the player keeps them.
    if (newTotal > 0) {
        if (RewardClaimAnimation::Instance)
            RewardClaimAnimation::Instance->AmountBurstAnimation(newTotal, claimRewardBtn->transform().position(),
                                                                 rewardIcon);
        if (RunnerControllerManager::Instance) RunnerControllerManager::Instance->AddNewValue(newTotal);
    }
    // The next scene waits even when nothing was added; the pause gives the burst animation time
    // to play.
    Invoke("DelayedNextScene", 2.5f);
}

void UIManager::DelayedNextScene() {
    rewardsScrollerScript->StopMultiplierAnimation();
    PlayMusic(BgMusicType::Menu);
    if (GameManager::instance) GameManager::instance->CheckNextInQue();
}

void UIManager::OnLevelCompelte_NoThanks() {
    // Disabled first, so that a second click cannot advance the queue twice. Unlike a claim, this
    // path adds no amount and moves on without a delay.
    noThanksBtn->SetInteractable(false);
    claimRewardBtn->SetInteractable(false);
    rewardsScrollerScript->StopMultiplierAnimation();
    PlayMusic(BgMusicType::Menu);
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->ShowIntersitial(InterstitialType::Mediation, true, true);
    if (GameManager::instance) GameManager::instance->CheckNextInQue();
}

void UIManager::DailyRewards_GiveReward() { dailyRewards->OnCompleteWatchRewardedVideoAd(); }

void UIManager::OnClickOpenDroneSlectionPanel() { droneSelection->gameObject().SetActive(true); }

// Only closes the popup; no drone is unlocked or selected here.
void UIManager::OnClickClaimDrone() { SetActive(droneClaimPopup, false); }

void UIManager::PlayMusic(BgMusicType type) {
    if (AudioManager::Instance) AudioManager::Instance->PlayRandomBgMusic(type);
}

void UIManager::PlayClip(const Ref<ClipPlayer>& player, const std::string& clip) {
    // A clip the player does not have is skipped, and whatever it is playing goes on.
    if (player->HasClip(clip)) player->Play(clip);
}

#pragma once
// UIManager: the screens around one level. It owns the main menu with Play, the in-race panel with the
// progress bar, the restart and speed-boost buttons, the finishing banner, the hand-over to the reward
// fill screen and the level-complete panel with its multiplier, the cash and level labels, the
// daily-reward pop-up at start and the drone pop-up and button.
//
// The UI is rebuilt with every level load; what must outlive a level is a static flag here
// (IsDailyRewardShowed) or a stored value ("FreeBoostUsed").
//
// Callers reach it through Instance and test the slot first:
//   game flow        SetupLevelUI, PlayerProgress (every frame of the race, per racer), ShowUpgradesBase
//   race controller  ShowSpeedBoostBtn, UpdateSpeedBoostFill, DisableLevelProgress, RaceFinished
//   fill screen      OpenLevelCompletePanel
//   upgrades, daily rewards  SetCashTextValues

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "essentials/BgMusicType.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class DailyRewards;
class DroneSelection;
class RewardsScrollerScript;

class UIManager : public Behaviour {
public:
    static Ref<UIManager> Instance;

    // Set by the scene.
    Ref<Text> currencyText;
    Ref<GameObject> gameplayPanel;
    std::vector<Ref<Text>> levelText;             // each shows "关卡 {0}"
    Ref<Text> currentLevelText;                   // "{0}"
    Ref<Text> nextLevelText;                      // "{0}" with the level + 1
    std::vector<Ref<RectTransform>> playerIcons;  // 0 is the player, then the AI racers
    Ref<RectTransform> ProgressBar;
    float progressBarLength = 0;    // the bar's width minus its end caps, computed on creation
    float updateProgressSpeed = 0;  // smoothing rate of the icons, per second
    int totalPlayers = 0;
    float pathLength = 0;  // metres from the start to the finish line
    std::vector<float> playerPositions;
    Ref<GameObject> BgCanvas;
    Ref<GameObject> RestartBtn;
    Ref<GameObject> FillPanal;
    Ref<GameObject> UpgradeBtnsBase;
    Ref<DailyRewards> dailyRewardsScript;  // the daily-reward calendar asked at start
    Ref<GameObject> dailyRewardsPanal;
    static bool IsDailyRewardShowed;  // the daily panel has opened in this run of the process
    Ref<DailyRewards> dailyRewards;   // the calendar that receives the rewarded-video completion
    Ref<GameObject> mainMenuPanel;
    std::vector<Ref<GameObject>> positionTexts;  // element i is the banner for position i + 1
    Ref<GameObject> levelCompletePanel;
    Ref<RewardsScrollerScript> rewardsScrollerScript;
    std::shared_ptr<const Sprite> rewardIcon;
    Ref<::Button> noThanksBtn;
    Ref<::Button> claimRewardBtn;
    Ref<ClipPlayer> speedBoostBar;  // clips "ShowSpeedBoost", "HideSpeedBoost"
    Ref<ClipPlayer> speedBoostBtn;  // clips "ShowSpeedBoostBtn", "HideSpeedBoostBtn", "FocusAnimation"
    Ref<GameObject> speedBoostAdIcon;
    Ref<GameObject> tryBoostIcon;
    Ref<Image> speedBoostFillImage;
    Ref<GameObject> droneSelectionBtn;
    Ref<GameObject> droneClaimPopup;
    Ref<DroneSelection> droneSelection;  // the drone-selection panel
    AuthoredReferences Authored() const override {
        return {{"currencyText", currencyText},
                {"gameplayPanel", gameplayPanel},
                {"levelText", levelText},
                {"currentLevelText", currentLevelText},
                {"nextLevelText", nextLevelText},
                {"playerIcons", playerIcons},
                {"ProgressBar", ProgressBar},
                {"BgCanvas", BgCanvas},
                {"RestartBtn", RestartBtn},
                {"FillPanal", FillPanal},
                {"UpgradeBtnsBase", UpgradeBtnsBase},
                {"dailyRewardsScript", dailyRewardsScript},
                {"dailyRewardsPanal", dailyRewardsPanal},
                {"dailyRewards", dailyRewards},
                {"mainMenuPanel", mainMenuPanel},
                {"positionTexts", positionTexts},
                {"levelCompletePanel", levelCompletePanel},
                {"rewardsScrollerScript", rewardsScrollerScript},
                {"noThanksBtn", noThanksBtn},
                {"claimRewardBtn", claimRewardBtn},
                {"speedBoostBar", speedBoostBar},
                {"speedBoostBtn", speedBoostBtn},
                {"speedBoostAdIcon", speedBoostAdIcon},
                {"tryBoostIcon", tryBoostIcon},
                {"speedBoostFillImage", speedBoostFillImage},
                {"droneSelectionBtn", droneSelectionBtn},
                {"droneClaimPopup", droneClaimPopup},
                {"droneSelection", droneSelection}};
    }

    // The part of the bar's width taken by its end caps.
    static constexpr float ProgressBarEndsWidth = 63.2642f;
    static inline const std::string FreeBoostUsedKey = "FreeBoostUsed";
    // Whether the one free speed boost has been used; stored as 1 or 0, any non-zero value reads true.
    static bool FreeBoostUsed();
    static void SetFreeBoostUsed(bool value);

    UIManager();

    // From the game flow.
    void SetupLevelUI(int levelNumber, float pathLength);
    void PlayerProgress(int id, float zPos);
    void ShowUpgradesBase(bool ActiveValue);
    // From the race controller.
    void RaceFinished(int position);
    void DisableLevelProgress();
    void ShowSpeedBoostBtn();
    void UpdateSpeedBoostFill(float value);
    // From others that change the cash.
    void SetCashTextValues();
    // From the reward fill screen when it closes.
    void OpenLevelCompletePanel();
    // The reward operation of the daily calendar's rewarded video.
    void DailyRewards_GiveReward();

    // Button handlers.
    void OnPlayBtnClick();
    void OnResetBtnClick();
    void OnLevelCompelte_ClaimBtn(Ref<::Button> ClaimBtnUsed);
    void OnLevelCompelte_NoThanks();
    void OnClickSpeedBoostBtn();
    void OnClickOpenDroneSlectionPanel();
    void OnClickClaimDrone();

    void OpenGameplayPanel();
    void CloseGameplayPanel();
    void OpenMainMenuPanel();
    void CloseMainMenuPanel();
    void CloseLevelCompletePanel();
    void SetPathLength(float value);
    void SetLevelNumber(int level);
    void SetPositionText(int position);
    void CheckShowPopup();
    void ShowDroneClaimBtn();
    void UpdateProgressBar();

    // Opens the daily-reward panel when a reward is claimable and the panel has not been shown since
    // launch.
    void CheckDailyReward(bool IsRewardClaimable);

    // The reward operations of the rewarded videos.
    void SpeedBoost_Progress();
    void OnLevelCompelte_ClaimBtn_Process();

    // Delayed calls.
    void FocusBoosterBtn();
    void DelayedWinScreen();
    void DelayedNextScene();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlayClip(const Ref<ClipPlayer>& player, const std::string& clip);
    static void PlayMusic(BgMusicType type);
};

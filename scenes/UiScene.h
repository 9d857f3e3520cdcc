#pragma once
// UiScene: the menu and race screens of one level (scene UI, always loaded on top of Gameplay), wired to
// the UIManager on the canvas root. The form buttons are not here: they live in the gameplay scene with
// the race controller that fills them.
//
// Object paths (for presses and reads from tests and scripts):
//
//   Menu Background                                  BgCanvas: the shade behind the main menu
//   UI Canvas                                        Canvas and UIManager
//     MainMenu                                       mainMenuPanel
//       LevelBadge/LevelLabel                        "关卡 {0}" (levelText)
//       Cash/Amount                                  the cash balance (currencyText)
//       PlayButton                                   Play (OnPlayBtnClick)
//       Upgrades                                     the upgrade row's place (UpgradeBtnsBase)
//       LevelForms/Row/Form1 ... FormN               the level's forms, in button order, while no upgrade shows
//       DroneButton                                  droneSelectionBtn, from display level 5
//       DronePopup/Card/ClaimButton                  the drone pop-up (droneClaimPopup) and its button
//     Gameplay                                       gameplayPanel, shown by Play
//       ProgressBar                                  ProgressBar; Icons/PlayerIcon, Icons/AiIcon1, Icons/AiIcon2
//       CurrentLevel/Text, NextLevel/Text            the level number and the next one
//       RestartButton                                RestartBtn (OnResetBtnClick)
//       BoostBar                                     speedBoostBar's clip player; Body/Fill is the time left
//       BoostButton                                  speedBoostBtn's clip player
//       BoostButton/Button                           the boost button (OnClickSpeedBoostBtn); TryIcon, AdIcon
//     Positions/Position1 ... Position4              the finishing banners (positionTexts)
//     FillScreen                                     FillPanal with its FillerScreen (and Card/Stars, which
//                                                    twinkle on it and on the level-complete panel)
//       Card/Percentage                              the gauge in percent
//       Card/Rewards/Reward1 ... RewardN             one box per reward; Box/Gauge is its fill
//       Card/ContinueButton                          BtnOk: the box is not full yet
//       Card/UnlockButton, Card/NoThanksButton       BtnUnlock, BtnNoThanks: the box is full
//     LevelComplete                                  levelCompletePanel
//       Card/Earnings                                "+" and the race earnings
//       Card/Multiplier                              RewardsScrollerScript with the needle's clip player;
//                                                    Zones/Zone1 ..., Needle
//       Card/ClaimButton                             claimRewardBtn; its Amount shows the multiplied reward
//       Card/NoThanksButton                          noThanksBtn

#include "platform/engine/Object.h"
#include "scenes/ScreenContent.h"

class UIManager;

class UiScene {
public:
    // Builds the scene's objects; the UIManager takes its slot once everything is wired.
    static UIManager& Build(const ScreenContent& screens);
};

#pragma once
// MetaScreens: the progression screens of the UI scene, built from content/ui/meta.json and wired to the
// UIManager: the upgrade row, the drone panel, the daily-reward calendar, the coin burst, the showcase,
// the rate-us panel and the key screen.
//
// Object paths (for presses and reads from tests and scripts):
//
//   UI Canvas/MainMenu/Upgrades                      UpgradeManager (the row, UpgradeBtnsBase)
//     Upgrade1 ... UpgradeN                          one card per upgrade: Title, Picture1 ..., LeveledUp,
//                                                    CashButton (with Price), VideoButton
//     Hint                                           the tutorial's hint (TutorialBaseObjects)
//   UI Canvas/MainMenu/Showcase                      the showcase model (SpiritAnimal)
//   UI Canvas/MainMenu/RateButton                    opens the rate-us panel
//   UI Canvas/DronePanel                             DroneSelection, opened by the menu's drone button
//     Card/Drone1 ... DroneN                         DroneSelectionButton: Title, State (selectionText),
//                                                    SelectButton, UnlockButton
//     Card/CloseButton
//   UI Canvas/DailyRewards                           DailyRewards (dailyRewardsPanal)
//     Card/Day1 ... Day7                             DailyRewardsDay (its own button): Title, Value, Timer
//     Card/DoubleButton                              rewardedVideoAdBtn: the claim doubled by a video
//     Card/CloseButton                               OnClickNoThanksBtn
//   UI Canvas/RateUs                                 RateUs; its panel Panel, with Card/RateButton, Card/CloseButton
//   UI Canvas/KeyScreen                              KeyPickScreenAnimHelper: Card/Key1 ... KeyN
//   UI Canvas/CoinBurst                              RewardClaimAnimation: Burst/Coin1 ..., Earnings

#include "platform/engine/GameObject.h"
#include "scenes/MetaContent.h"

class UIManager;

class MetaScreens {
public:
    // The upgrade row, the showcase and the rate-us button go into the main menu `menu`; the panels and
    // the coin burst go on the canvas `root`, in front of the other screens.
    static void BuildMenuParts(UIManager& ui, Transform& menu, const MetaContent& meta);
    static void BuildPanels(UIManager& ui, Transform& root, const MetaContent& meta);
};

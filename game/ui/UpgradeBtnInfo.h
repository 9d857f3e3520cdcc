#pragma once
// UpgradeBtnInfo: one upgrade button of the menu's row: its price, its stored level (under
// UpgradeBtnString, which is also the reason text of its video), its showcase pictures, the leveled-up
// mark, and its two buttons, of which one shows: buy with cash when the price is affordable, otherwise
// get it for a rewarded video.

#include <string>
#include <vector>

#include "game/ui/VideoType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct UpgradeBtnInfo {
    Ref<Text> ShowUpgradeCoinsValue;           // the price
    std::vector<Ref<Image>> AllShowingImages;  // the showcase pictures; one shows at a time
    Ref<GameObject> LeveledUpObject;           // shown after each purchase
    Ref<Text> LevelText;                       // the stored level, "Lv 3"
    Ref<Transform> CoinIconPos;                // where the flying coins land
    Ref<::Button> CashBtn;
    Ref<::Button> RewardBtn;
    // Checked as part of the UpgradeManager that holds the button.
    AuthoredReferences Authored() const {
        return {{"ShowUpgradeCoinsValue", ShowUpgradeCoinsValue},
                {"AllShowingImages", AllShowingImages},
                {"LeveledUpObject", LeveledUpObject},
                {"LevelText", LevelText},
                {"CoinIconPos", CoinIconPos},
                {"CashBtn", CashBtn},
                {"RewardBtn", RewardBtn}};
    }
    int UpgradeCoinValue = 0;  // the price in cash, the same at every level
    VideoType VideoRewardType = VideoType::OnUpgrade_Btn1;
    std::string UpgradeBtnString;  // the key of the level, and the reason text of the video
    int Id = 0;                    // index in UpgradeManager::UpgradeBtns, given at set-up
    int MyPlayerPrefValue = 0;     // the level read at set-up
    int ShowingImageIndex = 0;

    void ShowCaseBtns(int CurrentCashValue);
    // Shows one picture at random; the first one while the upgrade tutorial has not been completed.
    void SetupShowCaseImages();
    void ShowLeveledUp();
};

/*
 * Redraws one upgrade button from the cash the caller passes in and the level in the preference
 * store; nothing here watches either, so ShowCaseBtns has to run again after a change.
 */
#include "game/ui/UpgradeBtnInfo.h"

#include <algorithm>

#include "game/ui/UpgradeManager.h"
#include "platform/engine/Random.h"

void UpgradeBtnInfo::ShowCaseBtns(int CurrentCashValue) {
    const bool affordable = CurrentCashValue >= UpgradeCoinValue;
    CashBtn->gameObject().SetActive(affordable);
    RewardBtn->gameObject().SetActive(!affordable);
    ShowUpgradeCoinsValue->text = std::to_string(UpgradeCoinValue);
    // A stored level of 0 or below is still shown as "Lv 1".
    LevelText->text = "Lv " + std::to_string(std::max(1, UpgradeManager::GetValue(UpgradeBtnString, 1)));
}

void UpgradeBtnInfo::SetupShowCaseImages() {
    for (const Ref<Image>& image : AllShowingImages) image->gameObject().SetActive(false);
    // An empty list has no index to draw.
    if (AllShowingImages.empty()) return;
    ShowingImageIndex = Random::current().Range(0, static_cast<int>(AllShowingImages.size()));
    if (UpgradeManager::GetValue(UpgradeManager::UpgradeTutorialKey, 0) == 0) ShowingImageIndex = 0;
    AllShowingImages[static_cast<size_t>(ShowingImageIndex)]->gameObject().SetActive(true);
}

void UpgradeBtnInfo::ShowLeveledUp() { LeveledUpObject->SetActive(true); }

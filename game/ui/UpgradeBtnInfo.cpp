#include "game/ui/UpgradeBtnInfo.h"

#include <algorithm>

#include "game/ui/UpgradeManager.h"
#include "platform/engine/Random.h"

void UpgradeBtnInfo::ShowCaseBtns(int CurrentCashValue) {
    const bool affordable = CurrentCashValue >= UpgradeCoinValue;
    if (CashBtn) CashBtn->gameObject().SetActive(affordable);
    if (RewardBtn) RewardBtn->gameObject().SetActive(!affordable);
    if (ShowUpgradeCoinsValue) ShowUpgradeCoinsValue->text = std::to_string(UpgradeCoinValue);
    if (LevelText) LevelText->text = "Lv " + std::to_string(std::max(1, UpgradeManager::GetValue(UpgradeBtnString, 1)));
}

void UpgradeBtnInfo::SetupShowCaseImages() {
    for (const Ref<Image>& image : AllShowingImages)
        if (image) image->gameObject().SetActive(false);
    if (AllShowingImages.empty()) return;
    ShowingImageIndex = Random::Shared().Range(0, static_cast<int>(AllShowingImages.size()));
    if (UpgradeManager::GetValue(UpgradeManager::UpgradeTutorialKey, 0) == 0) ShowingImageIndex = 0;
    if (const Ref<Image>& image = AllShowingImages[static_cast<size_t>(ShowingImageIndex)])
        image->gameObject().SetActive(true);
}

void UpgradeBtnInfo::ShowLeveledUp() {
    if (LeveledUpObject) LeveledUpObject->SetActive(true);
}

/*
 * Keeps the last multiplier it was given and writes its product with the base value as text; with
 * 3 and a base of 50 the label reads 150.
 */
#include "game/ui/RewardMultiplier.h"

#include <string>

RewardMultiplier::RewardMultiplier() {
    Operation("OnClickMultiplyRewardBtn", [this] { OnClickMultiplyRewardBtn(); });
    Operation("GiveReward", [this] { GiveReward(); });
}

void RewardMultiplier::Multiplier(int multiplierX) {
    multiplier = multiplierX;
    if (rewardText) rewardText->text = std::to_string(GetRewardValue());
}

void RewardMultiplier::OnClickMultiplyRewardBtn() {
    if (multiplierAnimation) multiplierAnimation->SetEnabled(false);
}

void RewardMultiplier::GiveReward() {
    if (claimButton) claimButton->SetInteractable(false);
}

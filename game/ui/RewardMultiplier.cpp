/*
 * Keeps the factor and the amount shown in step: each Multiplier call stores the factor and
 * rewrites the text, so 3 over a base of 50 shows 150.
 */
#include "game/ui/RewardMultiplier.h"

#include <string>

RewardMultiplier::RewardMultiplier() {
    Operation("OnClickMultiplyRewardBtn", [this] { OnClickMultiplyRewardBtn(); });
    Operation("GiveReward", [this] { GiveReward(); });
}

void RewardMultiplier::Multiplier(int multiplierX) {
    multiplier = multiplierX;
    rewardText->text = std::to_string(GetRewardValue());
}

void RewardMultiplier::OnClickMultiplyRewardBtn() { multiplierAnimation->SetEnabled(false); }

void RewardMultiplier::GiveReward() { claimButton->SetInteractable(false); }

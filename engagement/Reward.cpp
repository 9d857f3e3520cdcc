/*
 * Pays a cash reward whether or not a burst animation or UI manager is present, but does nothing
 * without the game data handler.
 */
#include "engagement/Reward.h"

#include "engagement/RewardClaimAnimation.h"
#include "game/flow/GameDataHandler.h"
#include "game/ui/UIManager.h"

void Reward::Claim(const Transform& origin, int multiplier) {
    auto data = GameDataHandler::instance;
    if (type != RewardType::Cash || !data) return;
    const int amount = multiplier * value;
    // Read the balance before paying, so that the counter climbs from the old total.
    if (RewardClaimAnimation::Instance)
        RewardClaimAnimation::Instance->BurstAnimation(amount, data->GetCashValue(), origin.position(), icon);
    data->AddCashValue(amount);
    if (UIManager::Instance) UIManager::Instance->SetCashTextValues();
}

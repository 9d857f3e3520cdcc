/*
 * Pays a single cash reward, and does nothing for other types or without a GameDataHandler.
 */
#include "engagement/Reward.h"

#include "engagement/RewardClaimAnimation.h"
#include "game/flow/GameDataHandler.h"
#include "game/ui/UIManager.h"

void Reward::Claim(const Transform& origin, int multiplier) {
    GameDataHandler* data = GameDataHandler::instance.get();
    if (type != RewardType::Cash || !data) return;
    const int amount = multiplier * value;
    // Must come before AddCashValue, so the counter starts from the old amount.
    if (auto anim = RewardClaimAnimation::Instance)
        anim->BurstAnimation(amount, data->GetCashValue(), origin.position(), icon);
    data->AddCashValue(amount);
    if (auto ui = UIManager::Instance) ui->SetCashTextValues();
}

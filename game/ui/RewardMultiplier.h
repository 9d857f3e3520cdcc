#pragma once
// RewardMultiplier: a self-contained multiplier display, driven from the scene. Multiplier(x) shows
// x × baseRewardValue; the multiply button stops the animation and GiveReward takes the claim button out
// of play.

#include "platform/anim/ClipPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class RewardMultiplier : public Behaviour {
public:
    int multiplier = 0;
    int baseRewardValue = 0;
    Ref<Button> claimButton;
    Ref<Text> rewardText;
    Ref<ClipPlayer> multiplierAnimation;
    AuthoredReferences Authored() const override {
        return {{"claimButton", claimButton}, {"rewardText", rewardText}, {"multiplierAnimation", multiplierAnimation}};
    }

    RewardMultiplier();

    void Multiplier(int multiplier);
    int GetRewardValue() const { return multiplier * baseRewardValue; }
    void OnClickMultiplyRewardBtn();
    void GiveReward();
};

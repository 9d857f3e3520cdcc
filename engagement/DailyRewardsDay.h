#pragma once
// DailyRewardsDay: one day of the daily-reward calendar: its title, its cash value, its claim button and
// the count-down shown while it is the current day and not yet due. The calendar (DailyRewards) sets its
// state; a click on its button asks the calendar to claim it (OnSelect with multiplier 1).

#include <functional>
#include <memory>
#include <string>

#include "engagement/DailyRewardsDayState.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class DailyRewardsDay : public Behaviour {
public:
    // Set by the scene.
    std::string title;  // shown in upper case
    int value = 0;      // the cash paid, before the multiplier
    std::shared_ptr<const Sprite> icon;
    Ref<Text> m_value;
    Ref<Text> m_title;
    Ref<Text> m_timer;
    Ref<Image> m_base;
    Ref<::Button> m_button;
    bool ConstantBtnAlpha = true;           // disabled days keep the normal colour's alpha, so they are not faded
    std::shared_ptr<const Sprite> claim;    // background while due
    std::shared_ptr<const Sprite> locked;   // background while locked or not yet due
    std::shared_ptr<const Sprite> claimed;  // background once claimed
    Ref<ClipPlayer> claimAnimator;          // the attention animation, enabled only while due
    Ref<GameObject> animatorObject;         // what the attention animation scales
    AuthoredReferences Authored() const override {
        return {{"m_value", m_value},
                {"m_title", m_title},
                {"m_timer", m_timer},
                {"m_base", m_base},
                {"m_button", m_button},
                {"claimAnimator", claimAnimator},
                {"animatorObject", animatorObject}};
    }

    DailyRewardsDayState State = DailyRewardsDayState::next;
    std::function<void(Ref<DailyRewardsDay> day, int multiplier)> OnSelect;

    void UpdateUI();
    void SetState(DailyRewardsDayState state);
    void SetTimerText(const std::string& str);
    // Pays `multiplier` × value, shows the new cash, plays the coin burst from this day and marks it claimed.
    void ClaimReward(int multiplier);

private:
    bool clickRegistered_ = false;
};
